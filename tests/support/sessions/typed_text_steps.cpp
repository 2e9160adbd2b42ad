/*
 * Enters text into edit boxes and finds rows in list boxes, comparing everything as UTF-16 so that
 * narrow and wide strings with the same characters match. Typing goes through injected text in
 * small groups with passes between them, and pasting goes through the program's clipboard.
 * ClickRowNamed relies on FirstColumns keeping the list's row order.
 */
#include "tests/support/sessions/typed_text_steps.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/clipboard.h"
#include "engine/core/strings/text_characters.h"
#include "engine/platform/files/text_encoding.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/controls/list_box.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/list_row_point.h"
#include "tests/support/ui/window_centre.h"

namespace {
// The set-1 scan code of "A": Ctrl+A selects a box's whole text.
constexpr int32_t kSelectAllScan = 30;
// Characters typed between two passes: the program keeps nine.
constexpr uint32_t kCharactersAPass = 8;
} // namespace

std::u16string Units(const CString& text)
{
    // Widening changes the string itself, so it is done on a copy and the caller's text stays as
    // it was.
    CString wide(text);
    wide.MakeWide();
    return std::u16string(wide.GetWideText(), wide.GetLength());
}

std::string Shown(const std::u16string& text)
{
    return testing::PrintToString(text);
}

std::string Shown(const CString& text)
{
    return Shown(Units(text));
}

void ClickOn(CGameSessionDriver& session, const CJWindow* window)
{
    ASSERT_NE(window, nullptr);
    ClickAt(session, CentreOf(window), kLeftButton);
    RunPasses(session, 5);
}

void TypeOrPaste(CGameSessionDriver& session, CJEditBox* box, const std::u16string& text, bool typed)
{
    ClickAt(session, CentreOf(box), kLeftButton);
    Tap(session, kCtrlScan, kSelectAllScan);
    if (!typed)
    {
        GetClipboard().SetText(CString(text.c_str()));
        Tap(session, kCtrlScan, kVScan);
        return;
    }
    const CString wide(text.c_str());
    const uint32_t length = wide.GetLength();
    uint32_t characters = 0;
    // CodePointAt sets units to the length of the character at this position, so a surrogate pair
    // moves on by two and is sent as one text. An empty text skips the loop, and nothing follows
    // the selection.
    for (uint32_t at = 0, units = 0; at < length; at += units)
    {
        // One character a text, as an input method sends it.
        std::string utf8;
        AppendUtf8(utf8, CodePointAt(wide.GetUnits(), length, at, units));
        InjectText(utf8.c_str());
        // Passes run after every eighth character and after the last: ten characters get them
        // after the eighth and the tenth, so nothing is left waiting on return.
        if (++characters % kCharactersAPass == 0 || at + units == length)
            RunPasses(session, 2);
    }
}

std::vector<std::u16string> FirstColumns(CJListBox& list)
{
    std::vector<std::u16string> names;
    for (int32_t row = 0; row < list.GetRowCount(); row++)
    {
        CString text;
        list.GetRowText(text, row);
        const std::u16string units = Units(text);
        // A row without a tab gives npos here, and substr then takes the whole text.
        names.push_back(units.substr(0, units.find(u'\t')));
    }
    return names;
}

void ClickRowNamed(CGameSessionDriver& session, CJListBox& list, const std::u16string& name)
{
    const std::vector<std::u16string> names = FirstColumns(list);
    // When several rows have the same name, the first is clicked.
    const auto found = std::find(names.begin(), names.end(), name);
    ASSERT_NE(found, names.end()) << "no row reads " << Shown(name);
    const int32_t row = static_cast<int32_t>(found - names.begin());
    const CRect band = RowOnScreen(list, row);
    ClickAt(session, CPoint{(band.left + band.right) / 2, (band.top + band.bottom) / 2}, kLeftButton);
    RunPasses(session, 2);
}
