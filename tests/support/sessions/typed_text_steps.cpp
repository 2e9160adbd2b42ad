#include "tests/support/sessions/typed_text_steps.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/clipboard.h"
#include "engine/core/strings/text_characters.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/controls/list_box.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/window_centre.h"

namespace {
// The set-1 scan code of "A": Ctrl+A selects a box's whole text.
constexpr int32_t kSelectAllScan = 30;
// Characters typed between two passes: the program keeps nine.
constexpr uint32_t kCharactersAPass = 8;

// The UTF-8 text an input method sends for one character.
std::string Utf8Of(uint32_t code)
{
    std::string text;
    if (code < 0x80)
        return text += static_cast<char>(code);
    if (code < 0x800)
        text += static_cast<char>(0xC0 | (code >> 6));
    else
    {
        if (code < 0x10000)
            text += static_cast<char>(0xE0 | (code >> 12));
        else
        {
            text += static_cast<char>(0xF0 | (code >> 18));
            text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        }
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    }
    return text += static_cast<char>(0x80 | (code & 0x3F));
}
} // namespace

std::u16string Units(const CString& text)
{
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
    for (uint32_t at = 0, units = 0; at < length; at += units)
    {
        InjectText(Utf8Of(CodePointAt(wide.GetUnits(), length, at, units)).c_str());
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
        names.push_back(units.substr(0, units.find(u'\t')));
    }
    return names;
}
