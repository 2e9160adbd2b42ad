/*
 * Builds a scene of controls, draws it into the frame of a window tree and compares the picture
 * with a stored checksum. A test first asks the fixture for a tree of the wanted size, then for a
 * holder that gives the background and the font, places its controls, and brings them into the
 * wanted state through setters or simulated keys and mouse before the draw. The checksum covers
 * the whole frame, so a single changed pixel in any control fails the scene. The last test
 * compares two drawings with each other instead, and so needs no stored number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/lists/list_folder_tree.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/frames/frame.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/check_box.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/controls/scroll_bar.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/dialogs/dialog.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/menus/menu_item.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/toolkit_state.h"
#include "engine/ui/tree/window_font.h"
#include "tests/support/files/test_name_list.h"
#include "tests/support/pictures/font_test_folder.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/ui/window_test_tree.h"

// Whole scenes of the classic look drawn into small 16-bit frames, checked
// by the CRC of the screenshot file. The captions use DejaVu Sans, which
// also holds the grip and submenu glyphs. A scene that differs is kept in
// <build>/test-out for a look.

namespace {
// Keeps the tree, the font and the list of names as members because windows made in a test go on
// pointing at them until TearDown.
class ToolkitScreenshots : public FontTestFolder
{
protected:
    void SetUp() override { FontTestFolder::SetUp(); }
    void TearDown() override
    {
        // The tree goes first, while the font and the names its windows use still exist. Left to
        // the member destructors it would go last, as it is declared before them and members are
        // destroyed in reverse order.
        m_pTree.reset();
        FontTestFolder::TearDown();
    }

    CWindowTestTree& Tree(int32_t width, int32_t height)
    {
        // The fixture owns the tree and the test gets a reference. A second call in the same test
        // would end the first tree and leave its reference dangling.
        m_pTree = std::make_unique<CWindowTestTree>(width, height);
        return *m_pTree;
    }

    // A grey holder over the whole frame whose children take DejaVu: the
    // translucent bevel shades show on it.
    CProbeWindow* Holder(CWindowTestTree& tree)
    {
        CProbeWindow* holder = tree.AddProbe(&tree.Root(), "holder", tree.Root().GetRect());
        // Set before any child is built, since a window under the classic theme takes its parent's
        // current font at construction.
        holder->SetFont(&m_Font);
        holder->Paint().fills = true;
        holder->Paint().fill = CColor(120, 120, 120, 255);
        return holder;
    }

    // A drop-down of five sound names at (6, 6) on a holder over the frame.
    CJDropDown* SoundsDropDown(CWindowTestTree& tree)
    {
        // The drop-down ends up as the holder's front child, which is where typed keys go;
        // OpenDropDown depends on that.
        CProbeWindow* holder = Holder(tree);
        CJDropDown* dropDown = new CJDropDown(holder, static_cast<VirtualArray*>(&m_Sounds), 30, nullptr);
        holder->AddChild(dropDown);
        dropDown->MoveTo(6, 6);
        holder->BringToFront(dropDown);
        return dropDown;
    }

    std::unique_ptr<CWindowTestTree> m_pTree;
    CFont m_Font;
    // Rows count from 0, so the tests' choice 2 is "Ping" and choice 4 is "Zap", the last one.
    CTestNameList m_Sounds{{"Bounce", "Crash", "Ping", "Whoosh", "Zap"}};
};
} // namespace

TEST_F(ToolkitScreenshots, ClassicDialog)
{
    CWindowTestTree& tree = Tree(200, 120);
    // The holder serves as constructor parent for its font, but the dialog is added to the root
    // below and so becomes a neighbour of the holder, drawn in front of it.
    CJDialog* dialog = new CJDialog(Holder(tree), "Options");
    dialog->SetWidth(140);
    dialog->AddChild(new CJStaticText(dialog, "Volume"), 1);
    dialog->AddChild(new CJButton(dialog, "OK"), 12);
    dialog->AddCloseBox();
    dialog->AddTransparencyToggle();
    dialog->AddResizeGrip();
    tree.Root().AddChildFront(dialog, 6);
    tree.DrawTree();
    // The expected number stands twice: FrameTgaCrc takes it together with the picture's name, and
    // the expectation compares the result with it. Both copies must change together.
    EXPECT_EQ(FrameTgaCrc(tree.Frame(), "classic_dialog", 26982455u), 26982455u);
}

TEST_F(ToolkitScreenshots, ButtonStates)
{
    CWindowTestTree& tree = Tree(160, 60);
    CProbeWindow* holder = Holder(tree);
    CJButton* normal = new CJButton(holder, "Up");
    CJToggleButton* checked = new CJToggleButton(holder, "On", nullptr);
    CJButton* disabled = new CJButton(holder, "Off");
    CJButton* held = new CJButton(holder, "Held");
    CJCheckBox* box = new CJCheckBox(holder, "Box");
    // The order matters to the loop below: "held" closes the first row and "box" is alone in the
    // second.
    CJButton* buttons[] = {normal, checked, disabled, held, box};
    int32_t x = 4;
    for (CJButton* button : buttons)
    {
        holder->AddChild(button);
        button->MoveTo(x, button == box ? 34 : 4);
        // Leaves a gap of 4 pixels after a button: with a width of 40 the next one starts at 4 +
        // 40 + 4 = 48. After "held" x goes back to 4, so that the check box starts a new row at y
        // 34.
        x = button == held ? 4 : x + button->GetWidth() + 4;
    }
    checked->SetChecked(1);
    disabled->SetEnabled(false);
    box->SetChecked(1);
    // The middle of the button across. The y of 10 falls inside the first row, whose buttons start
    // at 4.
    CPoint centre{(held->GetScreenRect().left + held->GetScreenRect().right) / 2, 10};
    tree.Press(0, centre.x, centre.y);
    // Drawn between press and release, so "Held" appears pushed in. The release afterwards ends
    // the press without another draw, and the checksum still sees the held look.
    tree.DrawTree();
    tree.Release(0, centre.x, centre.y);
    EXPECT_EQ(FrameTgaCrc(tree.Frame(), "button_states", 2310422352u), 2310422352u);
}

TEST_F(ToolkitScreenshots, ThreeButtonMessageBox)
{
    CWindowTestTree& tree = Tree(240, 100);
    // No AddChild follows here, unlike in the other scenes: the holder is the constructor parent
    // and the root is handed over as an argument.
    CJMessageBox* box =
        new CJMessageBox(Holder(tree), CString("Save"), CString("Save the round?"), &tree.Root(), nullptr, nullptr);
    box->AddButton(CString("No"), nullptr);
    box->AddButton(CString("Cancel"), nullptr);
    tree.DrawTree();
    EXPECT_EQ(FrameTgaCrc(tree.Frame(), "message_box", 219606502u), 219606502u);
}

TEST_F(ToolkitScreenshots, BarWithTwoOpenPopups)
{
    CWindowTestTree& tree = Tree(200, 120);
    CProbeWindow* holder = Holder(tree);
    CJHorizontalMenuBar* bar = new CJHorizontalMenuBar(holder);
    holder->AddChild(bar);
    CJMenuItem* file = new CJMenuItem(bar, "&File", nullptr, 0);
    bar->AddItem(file);
    bar->AddItem(new CJMenuItem(bar, "&Edit", nullptr, 0));
    // Both popups are filled completely before they are attached to their items, and the inner one
    // is attached before the outer one.
    CJPopupMenu* popup = new CJPopupMenu(bar);
    popup->AddItem(new CJMenuItem(popup, "&Open", nullptr, 0));
    popup->AddSeparator();
    CJMenuItem* recent = new CJMenuItem(popup, "&Recent", nullptr, 0);
    popup->AddItem(recent);
    popup->AddItem(new CJMenuItem(popup, "Erase", nullptr, 17));
    CJPopupMenu* sub = new CJPopupMenu(popup);
    sub->AddItem(new CJMenuItem(sub, "First", nullptr, 0));
    sub->AddItem(new CJMenuItem(sub, "Second", nullptr, 0));
    recent->SetSubmenu(sub, true);
    file->SetSubmenu(popup, false);
    {
        // Windows destroyed inside this scope are deleted when it ends, not in the middle of an
        // Activate call. "File" has to come first, because its popup is the one that holds
        // "Recent"; both popups are still open when the tree is drawn.
        CDeferredDestroyScope scope;
        file->Activate();
        recent->Activate();
    }
    tree.DrawTree();
    EXPECT_EQ(FrameTgaCrc(tree.Frame(), "menu_popups", 2308573164u), 2308573164u);
}

// The well darkened inside its bevel, the value's ink over it.
TEST_F(ToolkitScreenshots, EditBoxWithSelectionAndCaret)
{
    CWindowTestTree& tree = Tree(160, 40);
    CProbeWindow* holder = Holder(tree);
    CJEditBox* box = new CJEditBox(holder, "Round 12");
    holder->AddChild(box);
    box->MoveTo(6, 6);
    holder->BringToFront(box);
    // "un" selected leftwards: the caret stands before it.
    tree.Type(KEY_HOME);
    // From the start of the text, four steps put the caret behind "Roun", at position 4.
    for (int32_t step = 0; step < 4; ++step)
        tree.Type(KEY_RIGHT);
    // While key 42 is held, the steps to the left extend a selection instead of just moving the
    // caret. Two of them go from position 4 to 2 and cover the letters at 2 and 3, "un".
    tree.HoldKey(42);
    tree.Type(KEY_LEFT);
    tree.Type(KEY_LEFT);
    tree.ReleaseKey(42);
    tree.DrawTree();
    EXPECT_EQ(FrameTgaCrc(tree.Frame(), "edit_box", 3107637815u), 3107637815u);
}

TEST_F(ToolkitScreenshots, SliderAndScrollBars)
{
    CWindowTestTree& tree = Tree(160, 120);
    CProbeWindow* holder = Holder(tree);
    CJSlider* slider = new CJSlider(holder, 10, 0);
    holder->AddChild(slider);
    // Width and place are given, but the height stays the one the slider chose for itself.
    slider->SetRectXYWH(6, 6, 120, slider->GetHeight());
    slider->SetValue(3, true);
    CJScrollBar* vertical = new CJScrollBar(holder, CJScrollBar::VERTICAL);
    holder->AddChild(vertical);
    vertical->SetRectXYWH(140, 4, 15, 110);
    vertical->SetValue(400.0f, true);
    CJScrollBar* horizontal = new CJScrollBar(holder, CJScrollBar::HORIZONTAL);
    holder->AddChild(horizontal);
    horizontal->SetRectXYWH(6, 90, 120, 15);
    // The range is set before the value, so that 50 is taken as its upper end and the thumb stands
    // at the end of the bar.
    horizontal->SetRange(0.0f, 50.0f);
    horizontal->SetValue(50.0f, true);
    tree.DrawTree();
    EXPECT_EQ(FrameTgaCrc(tree.Frame(), "slider_and_bars", 2851421414u), 2851421414u);
}

namespace {
// An icon of one colour with a dark border, so its place shows.
void MakeIcon(CFrame& icon, const CColor& colour)
{
    // The right and bottom edges of a rectangle are exclusive, so the first fill covers all 9 by 9
    // pixels. The second covers 7 by 7 inside it and leaves a dark line one pixel wide; in the
    // opposite order the colour would be painted over.
    icon.Create(9, 9, 16);
    icon.FillRect(CRect{0, 0, 9, 9}, CColor(20, 20, 20, 255));
    icon.FillRect(CRect{1, 1, 8, 8}, colour);
}
} // namespace

TEST_F(ToolkitScreenshots, TreeListWithIconsLinesSelectionAndSearch)
{
    CWindowTestTree& tree = Tree(200, 140);
    CFrame open;
    CFrame closed;
    CFrame file;
    MakeIcon(open, CColor(240, 200, 60, 255));
    MakeIcon(closed, CColor(160, 110, 20, 255));
    MakeIcon(file, CColor(230, 230, 230, 255));
    // The toolkit state is shared by the whole program, while the three icons are locals of this
    // test.
    CToolkitState& state = GetToolkitState();
    state.m_pFolderOpenIcon = &open;
    state.m_pFolderClosedIcon = &closed;
    state.m_pFileIcon = &file;
    // The parts before the slashes become folders, so the list shows files at two depths: three
    // below "Rounds" and its subfolders, one directly in "Sounds".
    CTestNameList names({"Rounds/Easy/One", "Rounds/Easy/Two", "Rounds/Hard/Three", "Sounds/Bounce"});
    CListFolderTree folders(&names);
    CProbeWindow* holder = Holder(tree);
    CJListBox* list = new CJListBox(holder, &folders, nullptr, 60, true);
    holder->AddChild(list);
    list->SetRectXYWH(6, 6, 180, 126);
    list->SetBackgroundColorRGB(40, 40, 40);
    holder->BringToFront(list);
    // The list is the front child and gets the letters. Of the file names, both "Two" and "Three"
    // begin with t, and the w narrows the search to "Two".
    tree.Type('t');
    tree.Type('w');
    tree.DrawTree();
    EXPECT_EQ(FrameTgaCrc(tree.Frame(), "tree_list", 553230039u), 553230039u);
    // Cleared before the icons go out of scope, or later lists would draw from dead frames. The
    // check above is an EXPECT, which lets the test run on after a failure, so these lines are
    // still reached.
    state.m_pFolderOpenIcon = nullptr;
    state.m_pFolderClosedIcon = nullptr;
    state.m_pFileIcon = nullptr;
}

// Down opens the list on the row after the choice; the box goes on showing
// the choice ("Ping") until a row is taken.
TEST_F(ToolkitScreenshots, OpenDropDown)
{
    CWindowTestTree& tree = Tree(160, 120);
    CJDropDown* dropDown = SoundsDropDown(tree);
    // With "Ping" at row 2 chosen, Down opens the list on row 3, "Whoosh".
    dropDown->SelectItem(2, true);
    tree.Type(KEY_DOWN);
    tree.DrawTree();
    EXPECT_EQ(FrameTgaCrc(tree.Frame(), "drop_down", 1947515647u), 1947515647u);
}

// A closed drop-down's box shows its one choice: under that row, down to
// the box's edge, it is drawn as it is under the last choice, which has
// no next one whose letters' tops could stand there.
TEST_F(ToolkitScreenshots, AClosedDropDownShowsItsOneChoiceAlone)
{
    CWindowTestTree& tree = Tree(160, 60);
    CJDropDown* dropDown = SoundsDropDown(tree);
    const CJListBox& box = *dropDown->GetDisplay();
    // Chooses a row, draws, and returns the pixels below the text row of the closed box, line by
    // line. The draw has to follow the choice because the pixels come from the frame.
    const auto underTheChoice = [&](int32_t choice) {
        dropDown->SelectItem(choice, true);
        tree.DrawTree();
        const CRect& at = box.GetScreenRect();
        // The first line below the row: the box's top, a fifth of the font height as space above
        // the text, the row itself and one more pixel. With a top of 6 and a font and row height
        // of 15 that is 6 + 3 + 15 + 1 = 25.
        const int32_t rowBottom = at.top + GetFontHeight(box.GetFont()) / 5 + box.GetRowHeight() + 1;
        // Stops before the arrow button where that covers the right part of the box.
        const int32_t right = std::min(at.right, dropDown->GetArrowButton()->GetScreenRect().left);
        std::vector<uint32_t> pixels;
        for (int32_t y = rowBottom; y < at.bottom; y++)
        {
            for (int32_t x = at.left; x < right; x++)
                pixels.push_back(ReadPixel(tree.Frame(), x, y));
        }
        return pixels;
    };
    const std::vector<uint32_t> underTheLast = underTheChoice(4);
    // Two empty lists would be equal, and the comparison below would pass without having looked at
    // a pixel.
    ASSERT_FALSE(underTheLast.empty()) << "the box is no taller than its row";
    // Compared inside EXPECT_TRUE so that a failure prints the message and not two long lists of
    // pixel values.
    EXPECT_TRUE(underTheChoice(2) == underTheLast) << "the next choice shows under \"Ping\"";
}
