/*
 * Checks the skin library's preview, which builds a sample dialog in the skin, rebuilds it as time
 * passes and draws it without leaving it in the window tree. The fixture obtains the preview
 * through the library's factory, from the library and the item's index. Tests advance it with
 * Update and then ask for the sample again, since a rebuild replaces the dialog.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/graphics/frames/frame.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/dialogs/dialog.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/skins/alpha_skin_data.h"
#include "engine/ui/skins/alpha_theme.h"
#include "engine/ui/skins/skin_library.h"
#include "engine/ui/skins/skin_preview.h"
#include "tests/support/ui/window_test_tree.h"

namespace {

// A skin library holding one alpha skin, and the preview of it its
// factory makes.
class SkinPreview : public ::testing::Test
{
protected:
    SkinPreview()
    {
        // The library is shared by the whole program, so it is emptied to leave the sample as its
        // one item.
        GetSkinLibrary().DeleteAllItems();
        m_pSkin = new CJWindowAlphaTheme;
        m_Index = GetSkinLibrary().AddItemWithObject(m_pSkin, "Sample");
        ReferenceFactory factory = GetSkinLibrary().GetReferenceFactory();
        m_pPreview.reset(static_cast<CSkinPreview*>(factory(&GetSkinLibrary(), m_Index)));
    }
    ~SkinPreview() override
    {
        // The preview goes first, because its sample dialog uses the skin that lives in the
        // library.
        m_pPreview.reset();
        GetSkinLibrary().DeleteAllItems();
    }

    CWindowTestTree m_Tree;
    CJWindowAlphaTheme* m_pSkin;
    int32_t m_Index;
    std::unique_ptr<CSkinPreview> m_pPreview;
};

TEST_F(SkinPreview, ASampleDialogInTheSkinRebuiltOnTheThirdTenthOfASecond)
{
    CJDialog* first = m_pPreview->GetSample();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTheme(), m_pSkin);
    EXPECT_STREQ(first->GetText().GetText(), "Window");
    EXPECT_EQ(first->GetParent(), nullptr);
    // Marked, so that a new sample shows even at the same address.
    first->SetText(CString("Marked"));
    m_pPreview->Update(0.1f);
    m_pPreview->Update(0.1f);
    EXPECT_STREQ(m_pPreview->GetSample()->GetText().GetText(), "Marked");
    // Now 0.3 seconds have added up and the marked dialog is replaced. The sample is fetched
    // again, as the pointer in first may no longer be valid.
    m_pPreview->Update(0.1f);
    EXPECT_STREQ(m_pPreview->GetSample()->GetText().GetText(), "Window");
}

TEST_F(SkinPreview, AnEditedSkinShowsAfterTheNextRebuild)
{
    // The present sample took its margin when it was built, so the edit reaches the next sample
    // and not this one.
    m_pSkin->m_pOptions->m_Margin = 20;
    EXPECT_NE(m_pPreview->GetSample()->GetMargin(), 20);
    m_pPreview->Update(0.3f);
    EXPECT_EQ(m_pPreview->GetSample()->GetMargin(), 20);
}

// The sample's own top left corner is the origin of the bounds.
TEST_F(SkinPreview, BoundsLeaveFiftyPixelsAround)
{
    CRect bounds;
    m_pPreview->GetBounds(bounds);
    CJDialog* sample = m_pPreview->GetSample();
    EXPECT_EQ(RectText(bounds),
              RectText(CRect{-50, -50, sample->GetWidth() + 50, sample->GetHeight() + 50}));
}

// The preview draws inside the root's own draw, linking and unlinking its
// sample there; a tooltip shown meanwhile stays through the rebuilds.
class PreviewWindow : public CJWindow
{
public:
    PreviewWindow(CJWindow* parent, CSkinPreview& preview)
        : CJWindow(parent)
        , m_Preview(preview)
    {
    }
    // The preview draws after the window itself and straight on the frame beneath the proxies, so
    // 300, 200 are coordinates of that frame and not of this window. The cast requires it to be a
    // CFrame.
    void Draw(CFrameInterface& frame) override
    {
        CJWindow::Draw(frame);
        m_Preview.Draw(static_cast<CFrame*>(frame.GetRealFrame()), CPoint{300, 200});
    }

private:
    // A reference, so the preview has to live at least as long as this window draws.
    CSkinPreview& m_Preview;
};

TEST_F(SkinPreview, DrawnInsideTheRootsDrawItLeavesTheTreeAndTheTooltipAsTheyWere)
{
    PreviewWindow* host = new PreviewWindow(nullptr, *m_pPreview);
    host->SetRect(CRect{0, 0, 100, 100});
    m_Tree.Root().AddChild(host);
    CJButton* tipped = new CJButton(&m_Tree.Root(), "Tip");
    tipped->SetRect(CRect{10, 10, 60, 30});
    m_Tree.Root().AddChild(tipped);
    m_Tree.Root().SetTooltip(false, tipped, -1, CString("A tip"), 20, 40, 0);
    ASSERT_STREQ(m_Tree.Root().GetTooltipText().GetText(), "A tip");
    // Noted once the tooltip is up, so that the comparison at the end covers the child list with
    // everything the test put there.
    const CJWindow* front = m_Tree.Root().GetFrontChild();
    const CJWindow* back = m_Tree.Root().GetBackChild();
    for (int32_t rebuild = 0; rebuild < 4; rebuild++)
    {
        // Four steps make one second, more than the 0.3 that bring a rebuild, so the tree is drawn
        // with replaced samples too.
        m_pPreview->Update(0.25f);
        m_Tree.DrawTree();
        EXPECT_EQ(m_pPreview->GetSample()->GetParent(), nullptr);
        EXPECT_STREQ(m_Tree.Root().GetTooltipText().GetText(), "A tip") << rebuild;
    }
    EXPECT_EQ(m_Tree.Root().GetFrontChild(), front);
    EXPECT_EQ(m_Tree.Root().GetBackChild(), back);
}

} // namespace
