/*
 * Checks how the classic and alpha themes measure and paint dialogs, buttons and static texts.
 * Windows are built with a theme already in force, because a button takes its size from the skin
 * while it is constructed; skin options, borders and the default font are therefore set before the
 * window is made. Painting goes to a recording frame, and the tests find their answers by picture
 * source, rectangle, alpha or opacity. Toolkit state and the normal blit are shared by the whole
 * program, so some tests put values there or check that painting gives them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/blit/types/blit_normal.h"
#include "engine/core/messages/message_type.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/mapped_proxy_frames.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/dialogs/dialog.h"
#include "engine/ui/skins/alpha_skin_data.h"
#include "engine/ui/skins/alpha_theme.h"
#include "engine/ui/skins/skin_border.h"
#include "engine/ui/skins/skin_painter.h"
#include "engine/ui/tree/toolkit_state.h"
#include "tests/support/pictures/block_glyphs.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/pictures/recording_frame.h"
#include "tests/support/ui/skin_fixtures.h"
#include "tests/support/ui/window_test_tree.h"

namespace {

// A tree whose windows are built in a theme: the lender passes it on.
class SkinPainters : public ::testing::Test
{
protected:
    // The new window takes its theme from the lender during construction, so SetTheme has to come
    // before it. Setting the theme on the finished window would be too late for sizes measured in
    // the constructor. The lender can go at once, but the result belongs to the caller, who
    // destroys it or adds it to the tree.
    template <typename Window, typename... Arguments>
    Window* Make(CSkinTheme* theme, Arguments... arguments)
    {
        CJWindow* lender = new CJWindow(nullptr);
        lender->SetTheme(theme);
        Window* window = new Window(lender, arguments...);
        lender->Destroy();
        return window;
    }

    // The pointers lead into the recorded calls and are stale once those are cleared or added to.
    std::vector<const CRecordingFrame::Call*> BlitsOf(const CFrameInterface* source) const
    {
        std::vector<const CRecordingFrame::Call*> blits;
        for (const CRecordingFrame::Call& call : m_Recording.calls)
            if (call.kind == CRecordingFrame::BLIT && call.source == source)
                blits.push_back(&call);
        return blits;
    }

    CWindowTestTree m_Tree;
    SkinFrames m_Frames;
    CRecordingFrame m_Recording;
    CJWindowAlphaTheme m_Alpha;
};

TEST_F(SkinPainters, TheClassicTitleBarTextAndSeparatorFollowTheFontHeight)
{
    std::unique_ptr<CFrame> tile = std::make_unique<CFrame>();
    tile->Create(64, 32, 16);
    // The same tile serves as active and inactive title, so the result does not depend on whether
    // the dialog has the focus.
    GetToolkitState().m_pWindowTitleTile = tile.get();
    GetToolkitState().m_pInactiveWindowTitleTile = tile.get();
    CJDialog* dialog = Make<CJDialog>(CJWindowClassicTheme::GetDefault(), "OK");
    dialog->SetRect(CRect{0, 0, 200, 100});
    dialog->GetFramePainter()->Paint(m_Recording);

    ASSERT_EQ(BlitsOf(tile.get()).size(), 1u);
    // The bar lies 3 pixels inside the 200 wide dialog, from 3 to 197, and is 24 high.
    EXPECT_EQ(RectText(BlitsOf(tile.get())[0]->rect), "(3,3,197,27)");
    // Starts beyond any expected position, so that the minimum below finds the first glyph; if no
    // text were drawn, 1000 would remain and the checks would fail.
    int32_t textLeft = 1000;
    int32_t textTop = 1000;
    for (const CRecordingFrame::Call& call : m_Recording.calls)
        if (call.kind == CRecordingFrame::BLIT && call.source != tile.get())
        {
            textLeft = std::min(textLeft, call.rect.left);
            textTop = std::min(textTop, call.rect.top);
        }
    // "OK" is 16 wide, centred on x 100, from y 7.
    EXPECT_EQ(textLeft, 92);
    EXPECT_EQ(textTop, 7);
    std::vector<std::string> rows;
    // The separator is picked out by its width of 199, from 1 to 200; the limit on y leaves out
    // lines at the bottom of the 100 high dialog.
    for (const CRecordingFrame::Call& call : m_Recording.calls)
        if (call.kind == CRecordingFrame::FILL && call.rect.right - call.rect.left == 199 && call.rect.top < 50)
            rows.push_back(RectText(call.rect));
    EXPECT_EQ(rows, (std::vector<std::string>{"(1,28,200,29)", "(1,29,200,30)"}));
    dialog->Destroy();
    // The toolkit state outlives the local tile, so its pointers have to be cleared before the
    // tile is freed at the end of the test.
    GetToolkitState().m_pWindowTitleTile = nullptr;
    GetToolkitState().m_pInactiveWindowTitleTile = nullptr;
}

TEST_F(SkinPainters, AnAlphaButtonMeasuresItsCaptionWithoutWrapping)
{
    CBlockFont font(10);
    StoreBlockGlyphs(font, 32, 126, 10, 10);
    GetToolkitState().m_pDefaultFont = &font;
    // Set before the button is made, since its width and height are read right after construction.
    m_Alpha.m_pOptions->m_SpaceAroundText = 1;
    CJButton* button = Make<CJButton>(&m_Alpha, "OK");
    EXPECT_EQ(button->GetBevelWidth(), 2);
    // Two glyphs, a bevel and a pixel on each side, and the frame of the
    // skin's classic button border.
    EXPECT_EQ(button->GetWidth(), 20 + 2 * (2 + 1) + 2 * CLASSIC_BORDER_WIDTH);
    // The height gets the bevel and the space above and below, 2 * (2 + 1) = 6.
    EXPECT_EQ(button->GetHeight(), font.GetTextBlockHeight(CString("OK"), 2) + 6);
    EXPECT_FALSE(button->IsAlwaysOutlined());
    button->Destroy();
}

// The caption keeps clear of the frame a classic border draws inside the
// button, whichever of the three borders has one; alpha borders draw their
// frame where their pictures lie and add nothing.
TEST_F(SkinPainters, AnAlphaButtonWidensByTheFrameOfItsClassicBorders)
{
    CBlockFont font(10);
    StoreBlockGlyphs(font, 32, 126, 10, 10);
    GetToolkitState().m_pDefaultFont = &font;
    m_Alpha.m_pOptions->m_SpaceAroundText = 1;
    enum Kind
    {
        NONE,
        CLASSIC,
        ALPHA
    };
    struct Case
    {
        const char* name;
        Kind normal, pressed, hover;
        int32_t width;
    };
    // Two 10 pixel glyphs and 2 bevel pixels plus 1 of space on both sides: 26.
    const int32_t bare = 20 + 2 * (2 + 1);
    // One classic border in any of the three slots is enough to widen the button, even when the
    // other two are alpha borders. The button is sized for all its states at once, so the caption
    // does not shift when the state changes.
    const Case cases[] = {
        {"no borders", NONE, NONE, NONE, bare},
        {"a classic button border", CLASSIC, NONE, NONE, bare + 2 * CLASSIC_BORDER_WIDTH},
        {"only a classic hover border", NONE, NONE, CLASSIC, bare + 2 * CLASSIC_BORDER_WIDTH},
        {"alpha borders under a classic pressed one", ALPHA, CLASSIC, ALPHA, bare + 2 * CLASSIC_BORDER_WIDTH},
        {"alpha borders", ALPHA, ALPHA, ALPHA, bare},
    };
    CAlphaSkinData& skin = *m_Alpha.m_pOptions;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Pointers to the skin's own slots, so the loop below exchanges the borders in the skin
        // itself.
        std::pair<CSkinBorder**, Kind> slots[] = {{&skin.m_pButtonBorder, c.normal},
                                                  {&skin.m_pPressedButtonBorder, c.pressed},
                                                  {&skin.m_pHoverButtonBorder, c.hover}};
        for (auto& [slot, kind] : slots)
        {
            // The skin holds its borders by plain pointers: the old one is deleted before the slot
            // is reused, and the null keeps NONE from leaving a freed border behind.
            delete *slot;
            *slot = nullptr;
            if (kind == CLASSIC)
                *slot = new CClassicSkinBorder();
            else if (kind == ALPHA)
                *slot = new CAlphaSkinBorder();
        }
        // Made anew for each case and after the slots are filled, because the width follows from
        // the borders found at construction.
        CJButton* button = Make<CJButton>(&m_Alpha, "OK");
        EXPECT_EQ(button->GetWidth(), c.width);
        button->Destroy();
    }
}

// A disabled image button in either theme: its disabled image at full
// opacity, its image at 0.4, and "Normal" back where it was afterwards.
TEST_F(SkinPainters, DisabledImagesDimOnlyForTheImageAndGiveTheOpacityBack)
{
    int32_t image = m_Frames.Add("image", CRect{0, 0, 8, 8});
    int32_t disabled = m_Frames.Add("disabled", CRect{0, 0, 8, 8});
    // The casts give the list a single element type, so that both themes go through the same
    // steps.
    for (CSkinTheme* theme : {static_cast<CSkinTheme*>(CJWindowClassicTheme::GetDefault()),
                              static_cast<CSkinTheme*>(&m_Alpha)})
    {
        m_Recording.calls.clear();
        CJButton* button = Make<CJButton>(theme, "");
        button->SetImages(m_Frames.Get(image), false, false);
        button->SetDisabledImage(m_Frames.Get(disabled));
        button->SetEnabled(false);
        // The shared blit starts from a known opacity. Painting the image changes it to 0.4, and
        // if that were not undone, later normal blits anywhere would be dimmed too.
        GetBlitNormal().SetOpacity(1.0f);
        button->Draw(m_Recording);
        ASSERT_EQ(BlitsOf(m_Frames.Get(disabled)).size(), 1u);
        EXPECT_EQ(BlitsOf(m_Frames.Get(disabled))[0]->opacity, 1.0f);
        ASSERT_EQ(BlitsOf(m_Frames.Get(image)).size(), 1u);
        EXPECT_FLOAT_EQ(BlitsOf(m_Frames.Get(image))[0]->opacity, 0.4f);
        EXPECT_EQ(GetBlitNormal().GetOpacity(), 1.0f);
        button->Destroy();
    }
}

// The clip given to the painter is the dialog's own rectangle, in which a title at y -15 would be
// cut away. The painter therefore has to widen the clip for the title and restore it afterwards.
TEST_F(SkinPainters, TheAlphaTitleMayRiseAboveTheDialogAndTheClipComesBack)
{
    m_Alpha.m_pOptions->m_HeadingOffset = -20;
    CJDialog* dialog = Make<CJDialog>(&m_Alpha, "Title");
    dialog->SetRect(CRect{0, 0, 100, 50});
    m_Tree.Root().AddChild(dialog);
    // At y 100 in the root there is room above the dialog: the title's -15 is y 85 there.
    dialog->SetRect(CRect{100, 100, 200, 150});
    m_Recording.bounds = CRect{-1000, -1000, 1000, 1000};
    COffsetClippedProxyFrame proxy(&m_Recording);
    proxy.SetClipRect(CRect{0, 0, 100, 50});
    dialog->GetFramePainter()->Paint(proxy);
    EXPECT_EQ(RectText(proxy.GetClipRect()), "(0,0,100,50)");
    int32_t textTop = 1000;
    for (const CRecordingFrame::Call& call : m_Recording.calls)
        if (call.kind == CRecordingFrame::BLIT)
            textTop = std::min(textTop, call.rect.top);
    // Drawn at y = -15, above the dialog.
    EXPECT_EQ(textTop, -15);
    EXPECT_EQ(dialog->GetFramePainter()->GetTitleFont(), m_Alpha.GetSkinData().GetHeadingFont());
    dialog->Destroy();
}

// An alpha button whose border is a recognisable colour for each state.
class AlphaButtons : public SkinPainters
{
protected:
    // The three default borders give way to classic ones whose background alphas, 11 for normal,
    // 22 for pressed and 33 for hover, tell in a recording which one was drawn. The button is put
    // in the tree so that mouse events reach it; (20, 20) is inside it and (300, 300) is not.
    AlphaButtons()
    {
        CAlphaSkinData& skin = *m_Alpha.m_pOptions;
        for (auto [border, alpha] : {std::pair{&skin.m_pButtonBorder, 11}, {&skin.m_pPressedButtonBorder, 22},
                                      {&skin.m_pHoverButtonBorder, 33}})
        {
            delete *border;
            CClassicSkinBorder* classic = new CClassicSkinBorder;
            classic->m_BackgroundColor = CColor(0, 0, 0, static_cast<uint8_t>(alpha));
            *border = classic;
        }
        m_pButton = Make<CJButton>(&m_Alpha, "Go");
        m_pButton->SetRect(CRect{10, 10, 90, 40});
        m_Tree.Root().AddChild(m_pButton);
    }

    // The alpha of the background fill, 0 for none.
    int32_t BorderShown()
    {
        // Draws the whole button and returns the first fill that starts at 0, 0 and spans its
        // width of 80. Being first matters: the classic border's outer top line has the same start
        // and width but comes after the background.
        m_Recording.calls.clear();
        m_pButton->Draw(m_Recording);
        for (const CRecordingFrame::Call& call : m_Recording.calls)
            if (call.kind == CRecordingFrame::FILL && call.rect.left == 0 && call.rect.top == 0 &&
                call.rect.right == 80)
                return call.alpha;
        return 0;
    }

    CJButton* m_pButton;
};

TEST_F(AlphaButtons, TheBorderFollowsTheState)
{
    EXPECT_EQ(BorderShown(), 11);
    m_Tree.MoveMouse(20, 20);
    EXPECT_EQ(BorderShown(), 33);
    m_Tree.Press(0, 20, 20);
    EXPECT_EQ(BorderShown(), 22);
    // Let go away from the button, so that the press ends and the pointer has left before the
    // button is greyed.
    m_Tree.Release(0, 300, 300);
    m_pButton->SetGreyed(true);
    m_Tree.MoveMouse(20, 20);
    // A greyed button keeps the normal border although the pointer is over it again.
    EXPECT_EQ(BorderShown(), 11);
    // Without a pressed border the normal one stays.
    m_pButton->SetGreyed(false);
    delete m_Alpha.m_pOptions->m_pPressedButtonBorder;
    // Without the null the painter would still find the deleted border.
    m_Alpha.m_pOptions->m_pPressedButtonBorder = nullptr;
    m_Tree.Press(0, 20, 20);
    // The pointer is on the button, so the border that remains during the press is the hover one,
    // 33.
    EXPECT_EQ(BorderShown(), 33);
    m_Tree.Release(0, 20, 20);
}

// Having an overlay is enough to drop the border, so no fill is found even while the overlay
// itself is not shown.
TEST_F(AlphaButtons, AnOverlayReplacesTheBorderAndShowsOnlyUnderThePointer)
{
    int32_t overlay = m_Frames.Add("overlay", CRect{0, 0, 8, 8});
    m_pButton->SetOverlayImage(m_Frames.Get(overlay));
    EXPECT_EQ(BorderShown(), 0);
    EXPECT_TRUE(BlitsOf(m_Frames.Get(overlay)).empty());
    m_Tree.MoveMouse(20, 20);
    EXPECT_EQ(BorderShown(), 0);
    // Looks at the drawing made by BorderShown just before, as that call clears the recording and
    // draws again.
    EXPECT_EQ(BlitsOf(m_Frames.Get(overlay)).size(), 1u);
}

TEST_F(AlphaButtons, RemoveButtonBorderMakesTheButtonAndItsChildrenBare)
{
    // Linked before the query is sent, so that the button has a child to pass the change on to.
    CJWindow* child = new CJWindow(m_pButton);
    m_pButton->AddChild(child);
    CMessage other("Something Else");
    // The painter answers true for a message it handles and false for another, and the unknown one
    // must leave the border alone.
    EXPECT_FALSE(m_pButton->PainterQuery(other));
    CMessage remove("Remove Button Border");
    EXPECT_TRUE(m_pButton->PainterQuery(remove));
    EXPECT_EQ(BorderShown(), 0);
    EXPECT_TRUE(m_pButton->IsTransparent());
    EXPECT_TRUE(child->IsTransparent());
}

TEST_F(AlphaButtons, WithoutTheTextOffsetOnlyTheImageMovesWhenPressed)
{
    m_Alpha.m_pOptions->m_ApplyTextOffsetWhenPressed = false;
    int32_t image = m_Frames.Add("image", CRect{0, 0, 8, 8});
    m_pButton->SetImages(m_Frames.Get(image), false, false);
    m_pButton->SetCaptionOverImage(true);
    m_pButton->SetRect(CRect{10, 10, 90, 40});
    // BorderShown is called here for its fresh drawing; the alpha it returns is not needed.
    auto positions = [&] {
        BorderShown();
        std::vector<std::string> out;
        for (const CRecordingFrame::Call& call : m_Recording.calls)
            if (call.kind == CRecordingFrame::BLIT)
                out.push_back(RectText(call.rect));
        return out;
    };
    // The caption drawn once before: a text drawn again is blitted whole,
    // so both pictures below draw it the same way.
    BorderShown();
    std::vector<std::string> up = positions();
    m_Tree.Press(0, 20, 20);
    std::vector<std::string> down = positions();
    ASSERT_EQ(up.size(), down.size());
    // At least the image and one piece of caption are needed, or the loop over the captions would
    // pass without comparing anything.
    ASSERT_GE(up.size(), 2u);
    // The image moves one pixel, the caption stays.
    EXPECT_NE(up.front(), down.front());
    // The image is blitted first, so the caption begins at index 1.
    for (size_t i = 1; i < up.size(); i++)
        EXPECT_EQ(up[i], down[i]);
    m_Tree.Release(0, 20, 20);
}

TEST_F(SkinPainters, AnAlphaStaticTextTakesTheSkinsStaticTextFont)
{
    CBlockFont font(12);
    StoreBlockGlyphs(font, 32, 126, 6, 12);
    // The static text is built after this and must come back with this very font object, compared
    // by address.
    GetToolkitState().m_pDefaultFont = &font;
    CJStaticText* text = Make<CJStaticText>(&m_Alpha, "Label");
    EXPECT_EQ(text->GetFont(), &font);
    text->Destroy();
}

} // namespace
