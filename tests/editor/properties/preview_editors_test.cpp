/*
 * Checks the preview panes that the property window adds for pictures, sequences and fonts, by
 * opening small generated objects and working the panes' buttons and picture. Each test finds its
 * preview among the window's extras by type and then follows a click or a press to the state
 * behind it: the playing reference, the stored coordinates or the drawn picture. The font tests
 * also replace the root window's font with one of their own, and must close the window and put the
 * fixture's font back before their fonts go out of scope.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "editor/properties/previews/font_preview_editor.h"
#include "editor/properties/previews/image_preview_editor.h"
#include "editor/properties/previews/sequence_preview_editor.h"
#include "engine/core/color/color.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/graphics/sequences/sequence_ref.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/check_box.h"
#include "engine/ui/controls/tab_control.h"
#include "engine/ui/controls/windowed_browsable_image.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/menus/menu_item.h"
#include "engine/ui/controls/picture_window.h"
#include "tests/editor/properties/property_window_fixture.h"
#include "tests/support/pictures/block_glyphs.h"
#include "tests/support/pictures/sequence_fixtures.h"

namespace {
class PreviewEditors : public PropertyWindowFixture
{
protected:
    // Gives the first extra of the wanted type, or null when the window has none, which the tests
    // assert against before using it.
    template <typename Extra>
    Extra* FindExtra(CPropertyWindow* window)
    {
        for (uint32_t i = 0; i < window->GetExtraCount(); i++)
            if (Extra* extra = dynamic_cast<Extra*>(window->GetExtra(i)))
                return extra;
        return nullptr;
    }

    // Looks at the page's direct children only and gives null when none carries that exact text.
    static CJWindow* PreviewLabelOn(CJWindow* page)
    {
        for (CJWindow* child = page->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
            if (std::string(child->GetText().GetText()) == "Preview:")
                return child;
        return nullptr;
    }

    void Click(CJButton* button)
    {
        CDeferredDestroyScope scope;
        button->Click();
    }

    // Every code gets a glyph, so no face is ever asked for one; the size
    // first, as a new size forgets the glyphs made for the old one.
    static void GiveAllGlyphs(CFont& font, uint32_t width, uint32_t height, float pointSize)
    {
        font.SetPointSize(pointSize);
        StoreBlockGlyphs(font, 0, 255, width, height);
    }

    // The edited font at 14 points, its glyphs 8 wide but one of the given
    // width, under a page font at 10 points with glyphs 6 wide.
    CPropertyWindow* OpenFontWithWidestGlyph(CFont& pageFont, CFont& edited, uint32_t widest)
    {
        GiveAllGlyphs(pageFont, 6, 10, 10.0f);
        GiveAllGlyphs(edited, 8, 14, 14.0f);
        // Stored after the fill, so that it takes the place of the 8-wide glyph 'W' already has.
        StoreBlockGlyph(edited, 'W', widest, 14);
        // The root keeps a pointer to a font the test owns. Both fonts are set up before the
        // window opens, as the preview measures and draws with them.
        m_pTree->Root().SetFont(&pageFont);
        return Open(&edited);
    }
};
} // namespace

TEST_F(PreviewEditors, AFrameShowsItsPictureBesidePreview)
{
    std::unique_ptr<CFrame> frame(MakeTestFrame(40, 30));
    CPropertyWindow* window = Open(frame.get());
    CImagePreviewEditor* preview = FindExtra<CImagePreviewEditor>(window);
    ASSERT_NE(preview, nullptr);
    CJWindow* page = preview->GetView()->GetParent();
    EXPECT_STREQ(page->GetText().GetText(), "General");
    CJWindow* label = PreviewLabelOn(page);
    ASSERT_NE(label, nullptr);
    // The picture begins at or after the label's right edge, so the two cannot overlap.
    EXPECT_GE(preview->GetView()->GetRect().left, label->GetRect().right);
    EXPECT_EQ(preview->GetView()->GetImageBounds().right - preview->GetView()->GetImageBounds().left, 40);
    // The preview leaves this event from its own view unhandled.
    EXPECT_FALSE(preview->OnControlEvent(preview->GetView(), 0));
}

TEST_F(PreviewEditors, ASequencePlaysAndStepsWrapWhilePaused)
{
    std::unique_ptr<CSequence> sequence(ReadTestSequence({}));
    for (int32_t i = 0; i < 3; i++)
        sequence->AddFrame(MakeTestFrame(10 + i, 10), false, false);
    CPropertyWindow* window = Open(sequence.get());
    CSequencePreviewEditor* preview = FindExtra<CSequencePreviewEditor>(window);
    ASSERT_NE(preview, nullptr);
    EXPECT_STREQ(preview->GetView()->GetParent()->GetText().GetText(), "Image");
    // A sequence read without a coordinates object has no points to edit, so the box for them is
    // not made.
    EXPECT_EQ(preview->GetCoordinatesBox(), nullptr);
    CSequenceRef* reference = preview->GetReference();
    EXPECT_TRUE(reference->IsPlaying());
    EXPECT_NE(preview->GetPlayButton()->GetChecked(), 0);
    EXPECT_STREQ(preview->GetPlayButton()->GetTooltipText().GetText(), "Play");
    EXPECT_EQ(preview->GetPreviousButton()->GetHotkeyChar(), 11);
    EXPECT_EQ(preview->GetNextButton()->GetHotkeyChar(), 12);

    // Stepping also pauses: the sequence was playing until now, and the whole positions checked
    // below depend on its standing still.
    Click(preview->GetNextButton());
    EXPECT_FALSE(reference->IsPlaying());
    EXPECT_NE(preview->GetPauseButton()->GetChecked(), 0);
    EXPECT_EQ(preview->GetPlayButton()->GetChecked(), 0);
    EXPECT_EQ(reference->GetPosition(), 1.0f);
    // From frame 1 the two steps back go to 0 and then wrap to 2, the last of the three frames.
    // The step forward after them wraps from 2 to 0.
    Click(preview->GetPreviousButton());
    Click(preview->GetPreviousButton());
    EXPECT_EQ(reference->GetPosition(), 2.0f);
    Click(preview->GetNextButton());
    EXPECT_EQ(reference->GetPosition(), 0.0f);

    Click(preview->GetPlayButton());
    EXPECT_TRUE(reference->IsPlaying());
    Click(preview->GetHotSpotBox());
    EXPECT_NE(preview->GetHotSpotBox()->GetChecked(), 0);

    // The sequence's own menu rides on the window's menu bar.
    bool saveAsAvi = false;
    // The submenu is read from the item that stores it, without opening the menu, and "Save As
    // AVI" has to be its first row.
    for (CJWindow* menu = window->GetMenuBar()->GetFrontChild(); menu != nullptr; menu = menu->GetNextSibling())
        if (std::string(menu->GetText().GetText()) == "File")
            saveAsAvi =
                std::string(static_cast<CJMenuItem*>(menu)->GetStoredSubmenu()->GetFrontChild()->GetText().GetText()) ==
                "Save As AVI";
    EXPECT_TRUE(saveAsAvi);
}

// With "Show Coordinates" ticked and the sequence stopped on a frame, a
// press in the picture stores the pressed point, relative to the frame's
// hot spot, as that frame's coordinate; while it plays a press stores
// nothing.
TEST_F(PreviewEditors, APressInThePausedPictureStoresTheShownFramesCoordinate)
{
    // The extra lines give the sequence a coordinates object, without which the preview has no box
    // to tick.
    std::unique_ptr<CSequence> sequence(
        ReadTestSequence({"Sequence of Coordinates=CSequenceOfCoordinates", "{", "}"}));
    for (int32_t i = 0; i < 3; i++)
        sequence->AddFrame(MakeTestFrame(20, 20), false, false);
    CPropertyWindow* window = Open(sequence.get());
    CSequencePreviewEditor* preview = FindExtra<CSequencePreviewEditor>(window);
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview->GetCoordinatesBox(), nullptr);
    // The view's page must be in front and the tree updated before the rectangles are read and
    // presses are sent; on a hidden page the view would not get them.
    window->GetTabControl()->SelectPageWindow(preview->GetView()->GetParent());
    m_pTree->UpdateTree();
    const CSequenceOfCoordinates* coordinates = GetSequenceCoordinates(sequence.get());
    ASSERT_NE(coordinates, nullptr);

    CWindowedBrowsableImage* view = preview->GetView();
    // The view shows the picture in its middle, so half of the space left over on each axis leads
    // to the picture's first pixel. A view 100 wide with a picture 20 wide would begin it 40
    // pixels in.
    const CRect& screen = view->GetScreenRect();
    const CRect& bounds = view->GetImageBounds();
    // The frame's upper-left pixel on the screen, then 7 right and 5 down.
    const CPoint origin{screen.left + (view->GetWidth() - (bounds.right - bounds.left)) / 2,
                        screen.top + (view->GetHeight() - (bounds.bottom - bounds.top)) / 2};
    Click(preview->GetCoordinatesBox());
    ASSERT_NE(preview->GetCoordinatesBox()->GetChecked(), 0);
    ASSERT_TRUE(preview->GetReference()->IsPlaying());
    m_pTree->Press(0, origin.x + 7, origin.y + 5);
    m_pTree->Release(0, origin.x + 7, origin.y + 5);
    // The box is ticked but the sequence still plays, so the press must not have added a point.
    EXPECT_EQ(coordinates->GetCount(), 0u);

    Click(preview->GetNextButton());
    Click(preview->GetNextButton());
    ASSERT_EQ(preview->GetReference()->GetPosition(), 2.0f);
    m_pTree->Press(0, origin.x + 7, origin.y + 5);
    m_pTree->Release(0, origin.x + 7, origin.y + 5);
    // Two steps lead to frame 2, and storing its point makes the list three long. Frames 0 and 1
    // had none and are filled in with zeros.
    ASSERT_EQ(coordinates->GetCount(), 3u);
    // The bounds are relative to the hot spot, so adding their left and top edges turns a distance
    // from the picture's corner into one from the hot spot.
    EXPECT_EQ(coordinates->GetCoordinate(2).x, 7 + bounds.left);
    EXPECT_EQ(coordinates->GetCoordinate(2).y, 5 + bounds.top);
    EXPECT_EQ(coordinates->GetCoordinate(0).x, 0);
    EXPECT_EQ(coordinates->GetCoordinate(1).y, 0);

    // Unticked, a press leaves the stored point alone.
    Click(preview->GetCoordinatesBox());
    // Pressed at another pixel on purpose: if it were stored, x would become 1 + bounds.left and
    // the check would fail.
    m_pTree->Press(0, origin.x + 1, origin.y + 1);
    m_pTree->Release(0, origin.x + 1, origin.y + 1);
    EXPECT_EQ(coordinates->GetCoordinate(2).x, 7 + bounds.left);
}

TEST_F(PreviewEditors, AFontShowsEveryGlyphOverThePageFontsOne)
{
    CBlockFont pageFont(10);
    CBlockFont edited(14);
    CPropertyWindow* window = OpenFontWithWidestGlyph(pageFont, edited, 12);
    CFontPreviewEditor* preview = FindExtra<CFontPreviewEditor>(window);
    ASSERT_NE(preview, nullptr);
    CJPictureWindow* shown = preview->GetPictureWindow();
    ASSERT_NE(shown, nullptr);
    EXPECT_STREQ(shown->GetParent()->GetText().GetText(), "Load");
    CFrame* picture = preview->GetPicture();
    ASSERT_NE(picture, nullptr);
    // The 256 codes stand in a grid of 16 by 16. A cell is as wide as the widest glyph, 12, and as
    // tall as the edited glyph and the page font's together, 14 + 10 = 24. That makes 16 * 12 =
    // 192 by 16 * 24 = 384.
    EXPECT_EQ(picture->GetWidth(), 192);
    EXPECT_EQ(picture->GetHeight(), 384);
    // The window takes the picture's size and cannot be dragged away.
    EXPECT_EQ(shown->GetRect().right - shown->GetRect().left, 192);
    EXPECT_EQ(shown->GetRect().bottom - shown->GetRect().top, 384);
    const CSequence* cursor = nullptr;
    EXPECT_FALSE(shown->TrackMouse(CPoint{5, 5}, CPoint{3, 0}, 1, cursor));
    // The corner of a narrow glyph's cell stays white; the widest glyph
    // fills its cell's corner.
    CColor corner;
    // The first pixel of the cell in column 3, row 2, at 36, 48. A glyph 8 wide does not fill a
    // cell 12 wide.
    ASSERT_TRUE(picture->GetPixel(12 * 3, 24 * 2, corner));
    EXPECT_EQ(corner.m_Red, 255);
    EXPECT_EQ(corner.m_Green, 255);
    EXPECT_EQ(corner.m_Blue, 255);
    // The checksum covers the whole picture, so a change to the layout, the glyphs or the colours
    // shows up here even where the single pixel above still matches.
    EXPECT_EQ(FrameTgaCrc(*picture, "font_preview", 1079252570u), 1079252570u);
    // The order matters: the window shows the local fonts and the root points at one of them, so
    // both must let go before the fonts are destroyed at the end of the test.
    Close();
    m_pTree->Root().SetFont(m_pTree->Font());
}

// With a glyph 300 wide the same grid would need 16 * 300 = 4800 pixels across. The preview then
// makes neither the picture nor its window, so code using it has to expect null from both.
TEST_F(PreviewEditors, AFontTooBigToPictureShowsTheLabelAlone)
{
    CBlockFont pageFont(10);
    CBlockFont edited(14);
    CPropertyWindow* window = OpenFontWithWidestGlyph(pageFont, edited, 300);
    CFontPreviewEditor* preview = FindExtra<CFontPreviewEditor>(window);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetPicture(), nullptr);
    EXPECT_EQ(preview->GetPictureWindow(), nullptr);
    Close();
    m_pTree->Root().SetFont(m_pTree->Font());
}
