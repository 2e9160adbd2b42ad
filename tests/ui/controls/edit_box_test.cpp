/*
 * Checks how an edit box turns keys, pointer moves and clipboard calls into a text, a caret and a
 * selection. AddBox puts a box on a probe panel in a window tree; input then goes in through the
 * tree or straight to the box, and results are read from the box, the panel's log and the sounds
 * played. Two tables run one body each over many short key lists, one on plain text and one on
 * pasted text whose characters take several UTF-16 units. Clipboard tests need the video session
 * running first, and the drawing tests build trees of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/clipboard.h"
#include "engine/core/color/color.h"
#include "engine/graphics/frames/frame.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/tree/key_codes.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/sdl_input_events.h"
#include "tests/support/ui/window_test_tree.h"

// The edit box through the harness: keys typed into the focus chain, the
// pointer pressed on the box, the clipboard kept in process by the dummy
// video driver. The harness font is 15 high with every character 8 wide.

namespace {
// In a key list: hold or let go of Shift.
constexpr int32_t SHIFT_DOWN = -1;
constexpr int32_t SHIFT_UP = -2;
const char* const ERROR_SOUND = "Player Error.wav";

class EditBoxes : public testing::Test
{
protected:
    EditBoxes() { m_pPanel = m_Tree.AddProbe(&m_Tree.Root(), "panel", {0, 0, 400, 100}); }

    // BringToFront puts the new box where typed keys reach it, so a test can type at once. The log
    // is cleared last, so nothing logged during the set-up enters a count. Each box goes to the
    // same place, which is why pointer tests write x as 10 plus an offset into the text.
    CJEditBox* AddBox(const char* text)
    {
        CJEditBox* box = new CJEditBox(m_pPanel, text);
        m_pPanel->AddChild(box);
        box->MoveTo(10, 10);
        m_pPanel->BringToFront(box);
        m_Tree.ClearLog();
        return box;
    }

    // Shift stays held for the entries between the two markers, so {SHIFT_DOWN, KEY_LEFT,
    // KEY_LEFT, SHIFT_UP} selects two characters. A list without SHIFT_UP would end with the key
    // still held.
    void TypeKeys(const std::vector<int32_t>& keys)
    {
        for (int32_t key : keys)
        {
            if (key == SHIFT_DOWN)
                m_Tree.HoldKey(kShiftScan);
            else if (key == SHIFT_UP)
                m_Tree.ReleaseKey(kShiftScan);
            else
                m_Tree.Type(key);
        }
    }

    int64_t ErrorSounds() const { return std::count(m_Tree.Sounds().begin(), m_Tree.Sounds().end(), ERROR_SOUND); }
    int64_t ChangeCommands() { return std::count(m_Tree.Log().begin(), m_Tree.Log().end(), "panel.OnCommand(?,1)"); }

    CWindowTestTree m_Tree;
    CProbeWindow* m_pPanel;
};

// A table case's name as a test's: every character but letters and digits
// an underscore.
template <typename Case>
std::string CaseTestName(const testing::TestParamInfo<Case>& info)
{
    std::string name = info.param.name;
    // GoogleTest takes only letters, digits and underscores in such a name and needs each to be
    // unique in its suite, so two case names that differ just in punctuation would clash.
    // "shift+home, backspace" becomes "shift_home__backspace".
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
    return name;
}

std::string Text(const CJEditBox& box)
{
    return box.GetText().GetText();
}

struct TypingCase
{
    const char* name;
    const char* text;
    // A plain function pointer, so a lambda given here cannot capture anything. It runs once the
    // box exists and before the first key.
    void (*setUp)(CJEditBox& box);
    std::vector<int32_t> keys;
    const char* expected;
    int32_t caret;
    int64_t errorSounds;
    // Counts notifications, not changes: a Backspace that deletes a character sends 2, a typed
    // character sends 1, and Delete at the end sends 1 though the text stays.
    int64_t changeCommands;
};

// For cases that need no preparation, so the tests can call setUp without checking for null.
void Plain(CJEditBox&)
{
}

// A new box starts with its whole text selected, so a list that opens with a character replaces
// everything; to edit in place it first moves the caret with Home or End. In the page key case End
// gives 26, Page Up goes to 6, and 'X' leaves the caret at 7. A range is checked against the text
// the key would make: '5' after 15 makes 155, above 20, and '5' over the selected 15 makes 5,
// below 10, so both are refused.
const TypingCase TYPING_CASES[] = {
    {"a whole selected text is replaced", "abc", Plain, {'x'}, "x", 1, 0, 1},
    {"overwrite in the middle",
     "abc",
     [](CJEditBox& box) { box.SetInsertMode(false); },
     {KEY_HOME, KEY_RIGHT, 'x'},
     "axc",
     2,
     0,
     1},
    {"overwrite at the end appends",
     "abc",
     [](CJEditBox& box) { box.SetInsertMode(false); },
     {KEY_END, 'd'},
     "abcd",
     4,
     0,
     1},
    {"insert in the middle", "abc", Plain, {KEY_HOME, KEY_RIGHT, 'x'}, "axbc", 2, 0, 1},
    {"backspace at 0 does nothing", "abc", Plain, {KEY_HOME, KEY_BACKSPACE}, "abc", 0, 0, 0},
    {"backspace deletes the selection only",
     "abcd",
     Plain,
     {KEY_END, KEY_LEFT, SHIFT_DOWN, KEY_LEFT, KEY_LEFT, SHIFT_UP, KEY_BACKSPACE},
     "ad",
     1,
     0,
     2},
    {"end, shift+home, backspace empties the box",
     "abc",
     Plain,
     {KEY_END, SHIFT_DOWN, KEY_HOME, SHIFT_UP, KEY_BACKSPACE},
     "",
     0,
     0,
     2},
    {"backspace before the caret", "abc", Plain, {KEY_END, KEY_BACKSPACE}, "ab", 2, 0, 2},
    {"delete under the caret", "abc", Plain, {KEY_HOME, KEY_DELETE}, "bc", 0, 0, 2},
    {"delete at the end changes nothing", "abc", Plain, {KEY_END, KEY_DELETE}, "abc", 3, 0, 1},
    {"a numeric box refuses a letter",
     "12",
     [](CJEditBox& box) { box.SetNumericOnly(true); },
     {KEY_END, 'a'},
     "12",
     2,
     1,
     0},
    {"a full box refuses a character but notifies",
     "abc",
     [](CJEditBox& box) { box.SetMaximumLength(3); },
     {KEY_END, 'd'},
     "abc",
     3,
     1,
     1},
    {"one keystroke out of range is refused",
     "15",
     [](CJEditBox& box) { box.SetRange(10.0f, 20.0f); },
     {KEY_END, '5'},
     "15",
     2,
     1,
     0},
    {"typing a new number into a range starts out of it",
     "15",
     [](CJEditBox& box) { box.SetRange(10.0f, 20.0f); },
     {'5'},
     "15",
     2,
     1,
     0},
    {"upper case", "", [](CJEditBox& box) { box.SetUpperCase(true); }, {'a', 'B'}, "AB", 2, 0, 2},
    {"a refused character",
     "ab",
     [](CJEditBox& box) { box.SetRefusedCharacters("/x"); },
     {KEY_END, 'x'},
     "ab",
     2,
     1,
     0},
    {"a read-only box swallows typing",
     "ab",
     [](CJEditBox& box) { box.SetEditable(false); },
     {KEY_END, 'x', KEY_BACKSPACE},
     "ab",
     1,
     0,
     1},
    {"select all", "abc", Plain, {KEY_END, KEY_SELECT_ALL, 'z'}, "z", 1, 0, 1},
    {"page keys move twenty",
     "abcdefghijklmnopqrstuvwxyz",
     Plain,
     {KEY_END, KEY_PAGE_UP, 'X'},
     "abcdefXghijklmnopqrstuvwxyz",
     7,
     0,
     1},
    {"page down stops at the end", "abc", Plain, {KEY_HOME, KEY_PAGE_DOWN, 'd'}, "abcd", 4, 0, 1},
    {"'&' is an ordinary character", "a", Plain, {KEY_END, '&', 'b'}, "a&b", 3, 0, 2},
};

class TypingTable : public EditBoxes, public testing::WithParamInterface<TypingCase>
{
};
} // namespace

TEST_P(TypingTable, TypingEditsTheTextAsTheKeysSay)
{
    const TypingCase& test = GetParam();
    CJEditBox* box = AddBox(test.text);
    test.setUp(*box);
    TypeKeys(test.keys);
    EXPECT_EQ(Text(*box), test.expected);
    EXPECT_EQ(box->GetCaret(), test.caret);
    EXPECT_EQ(box->GetSelectionEnd(), box->GetCaret());
    EXPECT_EQ(ErrorSounds(), test.errorSounds);
    EXPECT_EQ(ChangeCommands(), test.changeCommands);
}

INSTANTIATE_TEST_SUITE_P(EditBox, TypingTable, testing::ValuesIn(TYPING_CASES), CaseTestName<TypingCase>);

TEST_F(EditBoxes, ANewBoxIsSizedByItsTextAndStartsWhollySelected)
{
    CJEditBox* box = AddBox("abc");
    int32_t bevel = box->GetBevelWidth();
    // Three characters of 8 give the 24. The bevel counts once in the width but twice in the
    // height.
    EXPECT_EQ(box->GetWidth(), 24 + bevel + 32 + 1);
    EXPECT_EQ(box->GetHeight(), 15 + 2 * bevel + 2);
    EXPECT_EQ(box->GetAnchor(), 0);
    EXPECT_EQ(box->GetCaret(), 3);
    EXPECT_EQ(AddBox("")->GetWidth(), 12 * 8);
}

TEST_F(EditBoxes, GainingTheFocusSelectsTheWholeText)
{
    CJEditBox* box = AddBox("hello");
    // Home drops the selection a new box starts with; without it the last two checks would pass
    // even if gaining the focus selected nothing.
    m_Tree.Type(KEY_HOME);
    EXPECT_EQ(box->GetCaret(), 0);
    box->SetFocused(false);
    box->SetFocused(true);
    EXPECT_EQ(box->GetAnchor(), 0);
    EXPECT_EQ(box->GetCaret(), 5);
}

TEST_F(EditBoxes, ThePointerPlacesTheCaretAndShiftExtendsAndTheDragFollows)
{
    CJEditBox* box = AddBox("abcdef");
    // Character k ends at 8k; the caret goes after it once the pointer is
    // past 8k - 2.
    m_Tree.Press(0, 10 + 15, 15);
    m_Tree.Release(0, 10 + 15, 15);
    // Offset 15 is past 14 (8 * 2 - 2) but not past 22 (8 * 3 - 2), so the caret goes after the
    // second character.
    EXPECT_EQ(box->GetCaret(), 2);
    EXPECT_EQ(box->GetAnchor(), 2);
    m_Tree.HoldKey(kShiftScan);
    m_Tree.Press(0, 10 + 31, 15);
    m_Tree.Release(0, 10 + 31, 15);
    m_Tree.ReleaseKey(kShiftScan);
    EXPECT_EQ(box->GetAnchor(), 2);
    EXPECT_EQ(box->GetCaret(), 4);

    // Without Shift a press moves both ends: 7 is past 6, so caret and anchor are 1. The drag
    // below then moves the caret alone.
    m_Tree.Press(0, 10 + 7, 15);
    EXPECT_EQ(box->GetCaret(), 1);
    m_Tree.MoveMouse(10 + 23, 15);
    EXPECT_EQ(box->GetAnchor(), 1);
    EXPECT_EQ(box->GetCaret(), 3);
    // Past the right edge the caret goes to 0.
    m_Tree.MoveMouse(10 + box->GetWidth() + 5, 15);
    EXPECT_EQ(box->GetCaret(), 0);
    m_Tree.Release(0, 10 + box->GetWidth() + 5, 15);

    // Only the left button places the caret.
    EXPECT_FALSE(box->MouseDown(1, CPoint{10 + 31, 15}));
}

TEST_F(EditBoxes, InsertTogglesTheBoxsOwnModeAndLeavesShiftAndCtrlInsertToTheRoot)
{
    CJEditBox* box = AddBox("ab");
    CJEditBox* other = AddBox("cd");
    ASSERT_TRUE(box->IsInsertMode());
    // Insert goes straight to each box through KeyDown, so it does not matter which one has the
    // focus. True means that the box has used the key.
    EXPECT_TRUE(box->KeyDown(KEY_INSERT));
    EXPECT_FALSE(box->IsInsertMode());
    EXPECT_TRUE(other->IsInsertMode()) << "Insert pressed in one box turned overwrite on in another";
    CJEditBox* later = AddBox("ef");
    EXPECT_TRUE(later->IsInsertMode()) << "a box made after Insert was pressed elsewhere starts overwriting";
    EXPECT_TRUE(other->KeyDown(KEY_INSERT));
    EXPECT_FALSE(other->IsInsertMode());
    EXPECT_TRUE(box->KeyDown(KEY_INSERT));
    EXPECT_TRUE(box->IsInsertMode());

    m_Tree.HoldKey(kShiftScan);
    EXPECT_FALSE(box->KeyDown(KEY_INSERT));
    // A read-only box takes Shift+Insert itself where an editable one leaves it. Ctrl+Insert is
    // left even by the read-only box.
    box->SetEditable(false);
    EXPECT_TRUE(box->KeyDown(KEY_INSERT));
    m_Tree.ReleaseKey(kShiftScan);
    m_Tree.HoldKey(kCtrlScan);
    EXPECT_FALSE(box->KeyDown(KEY_INSERT));
    m_Tree.ReleaseKey(kCtrlScan);
    EXPECT_TRUE(box->IsInsertMode());

    // Keys the box does not edit with go on to the parent.
    for (int32_t key : {KEY_UP, KEY_DOWN, KEY_TAB, KEY_ENTER, KEY_ESCAPE})
        EXPECT_FALSE(box->KeyDown(key)) << key;
}

class EditBoxClipboard : public EditBoxes
{
protected:
    // A failed ASSERT in SetUp keeps GoogleTest from running the test body, so no clipboard test
    // goes on without a running session.
    void SetUp() override { ASSERT_TRUE(m_Video.IsRunning()); }

    CScopedSdlEvents m_Video;
};

TEST_F(EditBoxClipboard, CopyCutAndPasteAreAskedAndDone)
{
    CJEditBox* box = AddBox("hello");
    TypeKeys({KEY_HOME, SHIFT_DOWN, KEY_RIGHT, KEY_RIGHT, SHIFT_UP});
    // With false the call only asks whether the action is possible; with true it carries it out.
    EXPECT_TRUE(box->Copy(false));
    EXPECT_TRUE(box->Copy(true));
    CString clip;
    ASSERT_TRUE(GetClipboard().GetText(clip));
    EXPECT_EQ(clip.Compare("he"), 0);

    EXPECT_TRUE(box->Cut(true));
    EXPECT_EQ(Text(*box), "llo");
    EXPECT_FALSE(box->Copy(false));
    EXPECT_FALSE(box->Cut(false));

    m_Tree.Type(KEY_END);
    // Asking must not paste: if this call put the text in as well, the result would be "llohehe".
    EXPECT_TRUE(box->Paste(false));
    EXPECT_TRUE(box->Paste(true));
    EXPECT_EQ(Text(*box), "llohe");

    box->SetClipboardAllowed(false);
    // With the whole text selected, the refusal to copy comes from the clipboard being disallowed
    // and not from an empty selection.
    box->SelectAll();
    EXPECT_FALSE(box->Copy(false));
    EXPECT_FALSE(box->Paste(false));
}

// Greyed, or in a greyed control, a box shows a value that cannot be
// changed there: the root's Delete, Cut and Paste, which go to the first
// visible box whether it is greyed or not, are taken and change nothing, as
// in a read-only box; Copy still copies.
TEST_F(EditBoxClipboard, AGreyedBoxTakesTheClipboardKeysAndKeepsItsText)
{
    struct Case
    {
        const char* what;
        // A lambda converts to this pointer only if it returns exactly CJWindow*, so the one that
        // returns the box itself has to spell out its return type.
        CJWindow* (*greyed)(CJEditBox& box);
    };
    const Case cases[] = {
        {"the box greyed", [](CJEditBox& box) -> CJWindow* { return &box; }},
        {"its control greyed", [](CJEditBox& box) { return box.GetParent(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CJEditBox* box = AddBox("10");
        c.greyed(*box)->SetEnabled(false);
        GetClipboard().SetText(CString("7"));
        box->SelectAll();
        EXPECT_TRUE(box->Delete(true));
        EXPECT_EQ(Text(*box), "10");
        box->SelectAll();
        EXPECT_TRUE(box->Paste(true));
        EXPECT_EQ(Text(*box), "10");
        box->SelectAll();
        // Cut reports true and keeps the text, yet still does its copying half: the clipboard held
        // "7" and must hold "10" afterwards.
        EXPECT_TRUE(box->Cut(true));
        EXPECT_EQ(Text(*box), "10");
        CString clip;
        ASSERT_TRUE(GetClipboard().GetText(clip));
        EXPECT_EQ(clip.Compare("10"), 0);
        // Both cases share the panel, so it is enabled again for the next one; the box, greyed
        // itself in the first case, is destroyed instead.
        m_pPanel->SetEnabled(true);
        box->Destroy();
    }
}

TEST_F(EditBoxClipboard, PasteTypesOnlyPrintableCharactersUpToTheLimit)
{
    CJEditBox* box = AddBox("");
    // The backspace code is dropped with one error sound and the tab comes in as a space, so six
    // characters give five.
    GetClipboard().SetText(CString("ab\bc\td"));
    EXPECT_TRUE(box->Paste(true));
    EXPECT_EQ(Text(*box), "abc d");
    EXPECT_EQ(ErrorSounds(), 1);

    std::string huge(100000, 'x');
    GetClipboard().SetText(CString(huge.c_str()));
    // The paste has to replace the five characters already there, or the length would not be that
    // of the pasted text alone.
    box->SelectAll();
    box->Paste(true);
    EXPECT_EQ(box->GetText().GetLength(), CJEditBox::PASTE_LIMIT);
    EXPECT_EQ(ErrorSounds(), 2);
}

TEST_F(EditBoxClipboard, APastedNumericTextKeepsItsDigitsAndWideTextStaysWide)
{
    CJEditBox* numeric = AddBox("");
    numeric->SetNumericOnly(true);
    GetClipboard().SetText(CString("12a"));
    numeric->Paste(true);
    EXPECT_EQ(Text(*numeric), "12");
    EXPECT_EQ(ErrorSounds(), 1);

    CJEditBox* box = AddBox("");
    GetClipboard().SetText(CString(u"\u0416\u0436"));
    box->Paste(true);
    ASSERT_TRUE(box->GetText().IsWide());
    EXPECT_EQ(box->GetText().GetLength(), 2u);
    EXPECT_EQ(box->GetText().GetAt(0), u'\u0416');
    EXPECT_EQ(box->GetText().GetAt(1), u'\u0436');
}

namespace {

std::u16string Units(const CJEditBox& box)
{
    // Widening a copy leaves the box's own text in the form it has, and lets a narrow text be
    // compared with the same UTF-16 literals as a wide one.
    CString wide(box.GetText());
    wide.MakeWide();
    return std::u16string(wide.GetWideText(), wide.GetLength());
}

// A text pasted into an empty box, then keys; what the box holds after.
struct WholeCharacterCase
{
    const char* name;
    std::u16string pasted;
    void (*setUp)(CJEditBox& box);
    std::vector<int32_t> keys;
    std::u16string expected;
    // Counted in UTF-16 units, not in visible characters: behind "x", an emoji and "Q" it is 1 + 2
    // + 1 = 4.
    int32_t caret;
};

// A failing case is named, not dumped byte by byte.
void PrintTo(const WholeCharacterCase& test, std::ostream* out)
{
    *out << test.name;
}

void Overwriting(CJEditBox& box)
{
    box.SetInsertMode(false);
}

// One more than the twenty characters a page key moves, so Page Up from the end stops behind the
// first emoji, at unit 2, and 'Q' brings the caret to 3.
std::u16string TwentyOneEmoji()
{
    std::u16string text;
    for (int32_t i = 0; i < 21; i++)
        text += u"\U0001F600";
    return text;
}

// Letters with a decomposed accent and thumbs with a skin tone, in turn.
std::u16string AccentsAndSkinTones(int32_t count)
{
    // The two kinds take 2 and 4 units, so a page counted in units or code points would land
    // elsewhere. Twenty characters make 10 * 2 + 10 * 4 = 60 units, which is why Page Down and 'Q'
    // end at 61.
    std::u16string text;
    for (int32_t i = 0; i < count; i++)
        text += i % 2 == 0 ? u"e\u0301" : u"\U0001F44D\U0001F3FD";
    return text;
}

// The paste leaves the caret at the end, so a list may start with Backspace or Left. Regional
// indicators pair up from the start of their run: behind "Z" two flags end at unit 9, Left goes to
// 5, and 'Q' leaves the caret at 6. Deleting the "x" between two jamo joins them around position
// 1, so the caret moves back to 0 before 'Q' is typed. An emoji needs two units, so with "ab" in a
// box limited to 3 it is refused although one unit is free.
const WholeCharacterCase WHOLE_CHARACTER_CASES[] = {
    {"backspace takes the emoji whole", u"ab\U0001F600", Plain, {KEY_BACKSPACE}, u"ab", 2},
    {"right steps over the emoji", u"x\U0001F600y", Plain, {KEY_HOME, KEY_RIGHT, KEY_RIGHT, 'Q'},
     u"x\U0001F600Qy", 4},
    {"left steps back over the emoji", u"x\U0001F600y", Plain, {KEY_LEFT, KEY_LEFT, 'Q'}, u"xQ\U0001F600y", 2},
    {"delete takes the emoji whole", u"x\U0001F600y", Plain, {KEY_HOME, KEY_RIGHT, KEY_DELETE}, u"xy", 1},
    {"shift and left select the emoji whole", u"x\U0001F600", Plain, {SHIFT_DOWN, KEY_LEFT, SHIFT_UP, 'Q'}, u"xQ",
     2},
    {"overwriting replaces the emoji whole", u"x\U0001F600y", Overwriting, {KEY_HOME, KEY_RIGHT, 'Q'}, u"xQy", 2},
    {"overwriting replaces a letter with its accent", u"e\u0301x", Overwriting, {KEY_HOME, 'Q'}, u"Qx", 1},
    {"the accent stays with its letter", u"e\u0301x", Plain, {KEY_HOME, KEY_RIGHT, 'Q'}, u"e\u0301Qx", 3},
    {"backspace takes the letter and its accent", u"ae\u0301", Plain, {KEY_BACKSPACE}, u"a", 1},
    {"page up counts characters", TwentyOneEmoji(), Plain, {KEY_PAGE_UP, 'Q'},
     u"\U0001F600Q" + TwentyOneEmoji().substr(2), 3},
    {"an emoji that would pass the limit is refused whole", u"ab\U0001F600",
     [](CJEditBox& box) { box.SetMaximumLength(3); }, {}, u"ab", 2},
    {"a line break becomes a space", u"line one\nline two", Plain, {}, u"line one line two", 17},
    {"a Windows line break and a tab become a space each", u"a\r\nb\tc", Plain, {}, u"a b c", 5},
    {"every kind of line break becomes a space", u"a\u000Bb\u000Cc\u0085d\u2028e\u2029f\r", Plain, {},
     u"a b c d e f ", 12},
    {"DEL and the other control codes are dropped", u"a\u007Fb\u0080c\u009Fd\u0001e", Plain, {}, u"abcde", 5},
    {"backspace takes a flag whole", u"Z\U0001F1EB\U0001F1F7", Plain, {KEY_BACKSPACE}, u"Z", 1},
    {"left steps over the flag its regional indicators make", u"Z\U0001F1EB\U0001F1F7\U0001F1EB\U0001F1F7", Plain,
     {KEY_LEFT, 'Q'}, u"Z\U0001F1EB\U0001F1F7Q\U0001F1EB\U0001F1F7", 6},
    {"delete takes the first flag of two", u"\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA", Plain, {KEY_HOME, KEY_DELETE},
     u"\U0001F1E9\U0001F1EA", 0},
    {"right steps over an emoji with its skin tone", u"x\U0001F44D\U0001F3FDy", Plain,
     {KEY_HOME, KEY_RIGHT, KEY_RIGHT, 'Q'}, u"x\U0001F44D\U0001F3FDQy", 6},
    {"a skin tone typed in overwrite mode joins its emoji", u"\U0001F44Dx", Overwriting,
     {KEY_HOME, KEY_RIGHT, 0x1F3FD}, u"\U0001F44D\U0001F3FDx", 4},
    {"backspace takes a family joined by zero-width joiners", u"a\U0001F468\u200D\U0001F469\u200D\U0001F467", Plain,
     {KEY_BACKSPACE}, u"a", 1},
    {"backspace takes a letter with its spacing vowel sign", u"x\u0915\u093F", Plain, {KEY_BACKSPACE}, u"x", 1},
    {"shift and right select a letter with its spacing vowel sign", u"x\u0915\u093Fy", Plain,
     {KEY_HOME, KEY_RIGHT, SHIFT_DOWN, KEY_RIGHT, SHIFT_UP, 'Q'}, u"xQy", 2},
    {"left steps over a Hangul syllable typed as its jamo", u"a\u1100\u1161\u11A8", Plain, {KEY_LEFT, 'Q'},
     u"aQ\u1100\u1161\u11A8", 2},
    {"delete between jamo that then make one syllable leaves the caret before it", u"\u1100x\u1161", Plain,
     {KEY_HOME, KEY_RIGHT, KEY_DELETE, 'Q'}, u"Q\u1100\u1161", 1},
    {"page down counts accented letters and emoji with skin tones", AccentsAndSkinTones(21), Plain,
     {KEY_HOME, KEY_PAGE_DOWN, 'Q'}, AccentsAndSkinTones(20) + u"Q" + u"e\u0301", 61},
    {"shift and page down select twenty whole characters", AccentsAndSkinTones(21), Plain,
     {KEY_HOME, SHIFT_DOWN, KEY_PAGE_DOWN, SHIFT_UP, 'Q'}, u"Qe\u0301", 1},
};

class WholeCharacterTable : public EditBoxes, public testing::WithParamInterface<WholeCharacterCase>
{
protected:
    void SetUp() override { ASSERT_TRUE(m_Video.IsRunning()); }

    CScopedSdlEvents m_Video;
};

} // namespace

TEST_P(WholeCharacterTable, APastedTextIsEditedByWholeCharacters)
{
    const WholeCharacterCase& test = GetParam();
    CJEditBox* box = AddBox("");
    // Runs ahead of the paste, so a length limit set here already applies to the pasted text.
    test.setUp(*box);
    GetClipboard().SetText(CString(test.pasted.c_str()));
    ASSERT_TRUE(box->Paste(true));
    TypeKeys(test.keys);
    EXPECT_EQ(Units(*box), test.expected) << "the box holds " << testing::PrintToString(Units(*box));
    EXPECT_EQ(box->GetCaret(), test.caret) << "the caret stands inside a character";
    EXPECT_EQ(box->GetAnchor(), box->GetCaret());
}

INSTANTIATE_TEST_SUITE_P(EditBox, WholeCharacterTable, testing::ValuesIn(WHOLE_CHARACTER_CASES),
                         CaseTestName<WholeCharacterCase>);

// Each unit of the emoji has a cell of its own in the harness font, as a
// face draws a box for half a pair, and the emoji a cell of its own.
TEST_F(EditBoxClipboard, ThePointerSelectsAnEmojiWhole)
{
    for (uint32_t code : {0xD83Du, 0xDE00u, 0x1F600u})
    {
        CFrame* glyph = new CFrame();
        glyph->Create(8, 15, 32);
        m_Tree.Font()->StoreGlyph(code, glyph);
    }
    CJEditBox* box = AddBox("");
    GetClipboard().SetText(CString(u"x\U0001F600y"));
    box->Paste(true);
    // From the left of "x" to just right of the middle of the emoji's cell.
    m_Tree.Press(0, 10 + 1, 15);
    // Offset 15 is past 14, two short of the end of the second cell. If each half of the emoji,
    // the first two codes above, were measured in a cell of its own, this would be the end of the
    // first half and the caret would go to 2, inside the emoji.
    m_Tree.MoveMouse(10 + 15, 15);
    m_Tree.Release(0, 10 + 15, 15);
    EXPECT_EQ(box->GetCaret(), 3) << "the pointer put the caret inside the emoji";
    m_Tree.Type('Q');
    EXPECT_EQ(Units(*box), u"Qy") << "the box holds " << testing::PrintToString(Units(*box));
}

TEST(EditBoxDrawing, TheCaretBlinksOnBitEightOfTheTickCount)
{
    CWindowTestTree tree(80, 40);
    CProbeWindow* panel = tree.AddProbe(&tree.Root(), "panel", {0, 0, 80, 40});
    CJEditBox* box = new CJEditBox(panel, "ab");
    panel->AddChild(box);
    box->MoveTo(0, 0);
    panel->BringToFront(box);
    tree.Type(KEY_END);
    ASSERT_TRUE(box->IsFocused());

    // The word the frame's own fill writes for the highlight colour.
    CFrame swatch;
    // Filling a frame and reading it back gives the colour as a pixel, so the test need not know
    // how colours are packed.
    swatch.Create(1, 1, 16);
    swatch.FillRect(CRect{0, 0, 1, 1}, box->GetHighlightColor());
    const uint32_t highlight = ReadPixel(swatch, 0, 0);
    const int32_t caretX = 16;
    const int32_t middleY = box->GetHeight() / 2;
    // The harness clock starts at 1000 ms, where bit 8 is set.
    tree.DrawTree();
    EXPECT_EQ(ReadPixel(tree.Frame(), caretX, middleY), highlight);
    EXPECT_NE(ReadPixel(tree.Frame(), caretX + 1, middleY), highlight);
    // Without this the caret from the first draw would still be in the frame.
    tree.Frame().Clear();
    // 1000 + 24 = 1024, where bit 8 is clear, so the caret is off.
    tree.AdvanceClock(24);
    tree.DrawTree();
    EXPECT_NE(ReadPixel(tree.Frame(), caretX, middleY), highlight);

    // Overwriting shows a block over the character under the caret.
    box->SetInsertMode(false);
    tree.Type(KEY_HOME);
    // 1024 + 256 = 1280, where bit 8 is set again.
    tree.AdvanceClock(256);
    tree.Frame().Clear();
    tree.DrawTree();
    EXPECT_EQ(ReadPixel(tree.Frame(), 0, middleY), highlight);
    // Pixels 0 and 7 are the two ends of the first character's cell, so the block is as wide as
    // the character.
    EXPECT_EQ(ReadPixel(tree.Frame(), 7, middleY), highlight);
}

TEST(EditBoxDrawing, ALongTextScrollsToKeepTheCaretInView)
{
    CWindowTestTree tree(200, 40);
    CProbeWindow* panel = tree.AddProbe(&tree.Root(), "panel", {0, 0, 200, 40});
    CJEditBox* box = new CJEditBox(panel, "");
    panel->AddChild(box);
    panel->BringToFront(box);
    box->SetWidth(40);
    for (int32_t i = 0; i < 10; ++i)
        tree.Type('a' + i);
    // The offset is read after a draw both times, so the checks hold whether it is worked out on
    // the key or while drawing.
    tree.DrawTree();
    // 80 pixels of text and the caret's pixel in a 40 wide area.
    EXPECT_EQ(box->GetScrollOffset(), 80 + 1 - 40 + 1);
    tree.Type(KEY_HOME);
    tree.DrawTree();
    EXPECT_EQ(box->GetScrollOffset(), 0);
}
