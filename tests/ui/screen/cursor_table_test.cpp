/*
 * Checks which cursor sequence the toolkit's table gives for an entry number, from a table still
 * empty to stored, unknown and out-of-range entries.
 */
#include <gtest/gtest.h>

#include "engine/graphics/sequences/sequence.h"
#include "engine/object/libraries/resource_library.h"
#include "engine/ui/screen/cursor_table.h"
#include "engine/ui/tree/toolkit_state.h"
#include "engine/ui/tree/window.h"

namespace {
const CLibraryParameters kCursors = {"Sequence", "property", false, nullptr, 0, false};
}

TEST(CursorTable, EmptyOrOutsideEntriesAnswerTheArrowAndUnknownNamesStoreTheLibrarysFirstItem)
{
    // The table outlasts a test, so it is reset before the first lookup and again at the end.
    ResetToolkitState();
    CResourceLibrary<CSequence> library{kCursors};
    CSequence* arrow = new CSequence();
    CSequence* text = new CSequence();
    ASSERT_EQ(library.AddItemWithObject(arrow, "MouseCursor"), 0);
    ASSERT_EQ(library.AddItemWithObject(text, "Text Cursor"), 1);
    EXPECT_EQ(GetCursorFromTable(0), nullptr);

    SetCursorTableEntry(0, "MouseCursor", &library);
    SetCursorTableEntry(1, "Text Cursor", &library);
    // The name is looked up in the library here, and a miss falls back to item 0, the arrow.
    SetCursorTableEntry(2, "No Such Cursor", &library);
    SetCursorTableEntry(40, "Text Cursor", &library);
    EXPECT_EQ(GetCursorFromTable(0), arrow);
    EXPECT_EQ(GetCursorFromTable(1), text);
    EXPECT_EQ(GetCursorFromTable(2), arrow);
    for (int32_t entry : {15, 40, -1})
        EXPECT_EQ(GetCursorFromTable(entry), arrow) << entry;
    // A window with no cursor of its own answers with the arrow too.
    CJWindow* window = new CJWindow(nullptr);
    EXPECT_EQ(window->GetCursor(CPoint{0, 0}), arrow);
    window->Destroy();
    ResetToolkitState();
}
