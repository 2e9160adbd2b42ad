#include <gtest/gtest.h>

#include "engine/core/lists/list_folder_tree.h"
#include "engine/graphics/fonts/font.h"
#include "engine/ui/controls/column_header.h"
#include "engine/ui/controls/list_box.h"
#include "tests/support/files/test_name_list.h"
#include "tests/support/pictures/font_test_folder.h"
#include "tests/support/ui/window_test_tree.h"

// A four-column header over the list it sorts, in the classic look with
// DejaVu Sans, checked by the CRC of the screenshot file: each title is
// clipped to its column at an inset of 3 (left), centred or at an inset of
// 3 from the right; lines mark the resizable borders at offset + width - 1
// and run along the bottom. A scene that differs is kept in <build>/test-out
// for a look.

namespace {
class ColumnHeaderScreenshot : public FontTestFolder
{
protected:
    CFont m_Font;
};
} // namespace

TEST_F(ColumnHeaderScreenshot, FourColumnsOverAListLookAsBefore)
{
    CWindowTestTree tree(260, 110);
    CProbeWindow* holder = tree.AddProbe(&tree.Root(), "holder", tree.Root().GetRect());
    holder->SetFont(&m_Font);
    holder->Paint().fills = true;
    holder->Paint().fill = CColor(120, 120, 120, 255);
    CJHeader* header = new CJHeader(holder);
    holder->AddChild(header);
    // "Property" is wider than its column: its title is cut at the border.
    header->AddColumn("Type", 50, nullptr, 0, true, false);
    header->AddColumn("Name", 70, nullptr, 1, true, false);
    header->AddColumn("Property", 40, nullptr, 2, true, false);
    header->AddColumn("Path", 60, nullptr, 0, true, false);
    header->SetColumnResizable(3, false);
    header->SetRectXYWH(8, 6, 240, header->GetHeight());

    CTestNameList names(
        {"Brick\tBlue\tStyle\tCommon Blue", "Round\tFirst\tSheet\tRound 01", "Sound\tBounce\tHit\tBounce.wav"});
    CListFolderTree folders(&names);
    CJListBox* list = new CJListBox(holder, &folders, nullptr, 60, true);
    holder->AddChild(list);
    list->SetRectXYWH(8, 6 + header->GetHeight(), 240, 80);
    list->SetBackgroundColorRGB(40, 40, 40);
    list->SetHeader(header);
    header->SetSortColumn(1);
    tree.DrawTree();
    EXPECT_EQ(FrameTgaCrc(tree.Frame(), "column_header_over_list", 2749947336u), 2749947336u);
}
