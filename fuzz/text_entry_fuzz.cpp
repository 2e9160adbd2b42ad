// Pasted text comes from any program on the desktop. Whatever the clipboard
// holds and however the receiving box is set up, pasting into an edit box
// and into a spin box, then drawing them, keeps the caret, the anchor and
// the selection end inside the text, lets no control code in, and keeps the
// length limit.
//
// Then a person edits a text of any characters: a box set up the same way
// starts from the clipboard's text and takes a sequence of steps (every
// editing key with and without Shift, the insert key that switches to
// overwriting, typing any code, typing or pasting a character of the
// classes that build clusters, cut, copy, paste, the pointer, a draw).
// After every step the text is still valid (no half of a surrogate pair)
// and the caret and the anchor stand on grapheme cluster boundaries.
//
// The input: a header block (numeric only, upper case, maximum length,
// three refused characters, a range, the insert mode, a selection), the
// clipboard block's length and the block, as 8-bit "Text" or 16-bit
// "UnicodeText" by a header bit, then the steps, a byte each (the high bit
// holds Shift) and the bytes a step reads.

#include <SDL.h>
#include <utf8proc.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "engine/app/clipboard.h"
#include "engine/app/input/keyboard_state.h"
#include "engine/core/strings/text_characters.h"
#include "engine/graphics/fonts/font_bitmap.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/controls/spin_box.h"
#include "engine/ui/tree/toolkit_state.h"
#include "fuzz/support/fuzz_input.h"

namespace {

struct Header
{
    uint8_t flags;
    uint8_t maximumLength;
    char refused[3];
    int8_t minimum;
    int8_t maximum;
    uint8_t anchor;
    uint8_t caret;
};

constexpr int32_t SCAN_SHIFT = 42;
constexpr uint8_t NUMERIC_ONLY = 1;
constexpr uint8_t UPPER_CASE = 2;
constexpr uint8_t OVERWRITE = 4;
constexpr uint8_t WIDE_TEXT = 8;

CFrame& ScreenFrame()
{
    static CFrame* s_pFrame = [] {
        InitPixelFormatTables(nullptr, nullptr);
        CFrame* frame = new CFrame();
        frame->Create(320, 120, 16);
        return frame;
    }();
    return *s_pFrame;
}

// Blank 8-pixel cells for the printable ASCII codes. A bitmap font has no
// face to render other characters, and asking for one would end the
// process: every other code is drawn with the cell of '?', as a face draws
// its box for a character it lacks, so that positions past them measure.
class CAsciiCellFont : public CFontBitmap
{
public:
    CAsciiCellFont()
    {
        CFrame strip;
        strip.Create((LAST - FIRST + 1) * 8, 15, 32);
        SetFixedWidth(true);
        SetCodeRange(FIRST, LAST);
        BuildGlyphs(strip);
    }

    CFrame* GetGlyphFrame(uint32_t code) override
    {
        if (code < FIRST)
            return nullptr;
        return CFontBitmap::GetGlyphFrame(code <= LAST ? code : '?');
    }

private:
    static constexpr uint32_t FIRST = 32;
    static constexpr uint32_t LAST = 126;
};

CFont* CellFont()
{
    static CFont* s_pFont = new CAsciiCellFont();
    return s_pFont;
}

void CheckBox(const CJEditBox& box, uint8_t maximumLength, uint32_t lengthBefore)
{
    const CString& text = box.GetText();
    int32_t length = static_cast<int32_t>(text.GetLength());
    for (int32_t position : {box.GetCaret(), box.GetAnchor(), box.GetSelectionEnd()})
        FuzzCheck(position >= 0 && position <= length, "a caret or selection end outside the text");
    FuzzCheck(box.GetCaret() == box.GetSelectionEnd(), "the caret left the selection end");
    for (uint32_t i = 0; i < text.GetLength(); ++i)
    {
        const uint32_t unit = text.GetAt(i);
        FuzzCheck(unit >= 32 && (unit < 0x7F || unit > 0x9F), "a control code entered the text");
        FuzzCheck(unit != 0x2028 && unit != 0x2029, "a line or paragraph separator entered the text");
    }
    if (maximumLength != 0)
        FuzzCheck(text.GetLength() <= std::max<uint32_t>(maximumLength, lengthBefore), "the length limit broke");
}

// Checked on its own, without the box's idea of a character: no unit of a
// pair stands without its other half.
// The units are read in place: GetAt measures the text on every call, and
// a text pasted again and again grows long.
bool IsValidText(const CString& text)
{
    const uint32_t length = text.GetLength();
    const CTextView units = text.GetUnits();
    for (uint32_t i = 0; i < length; ++i)
    {
        const uint32_t unit = units[i];
        if (IsHighSurrogate(unit) && (i + 1 == length || !IsLowSurrogate(units[i + 1])))
            return false;
        if (IsLowSurrogate(unit) && (i == 0 || !IsHighSurrogate(units[i - 1])))
            return false;
    }
    return true;
}

// A grapheme cluster boundary by the library's rules, walked from the
// text's start, as the box's own search does not: no position splits a
// pair, parts a mark, a skin tone, a joined emoji or a jamo from what it
// belongs to, or cuts a flag.
bool StandsBetweenCharacters(const CString& text, int32_t position)
{
    const uint32_t at = static_cast<uint32_t>(position);
    const uint32_t length = text.GetLength();
    if (at == 0 || at >= length)
        return true;
    const CTextView units = text.GetUnits();
    utf8proc_int32_t state = 0;
    uint32_t taken = 0;
    uint32_t before = CodePointAt(units, length, 0, taken);
    uint32_t index = taken;
    for (; index < at; index += taken)
    {
        const uint32_t after = CodePointAt(units, length, index, taken);
        utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(before), static_cast<utf8proc_int32_t>(after),
                                         &state);
        before = after;
    }
    if (index != at)
        return false;
    const uint32_t after = CodePointAt(units, length, at, taken);
    return utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(before),
                                            static_cast<utf8proc_int32_t>(after), &state);
}

void CheckCharacters(const CJEditBox& box)
{
    const CString& text = box.GetText();
    FuzzCheck(IsValidText(text), "the text holds half of a surrogate pair");
    FuzzCheck(StandsBetweenCharacters(text, box.GetCaret()), "the caret stands inside a character");
    FuzzCheck(StandsBetweenCharacters(text, box.GetAnchor()), "the selection's anchor stands inside a character");
    FuzzCheck(StandsBetweenCharacters(text, box.GetSelectionEnd()), "the selection's end stands inside a character");
}

// The clipboard's text as a person's valid text: half a pair becomes the
// replacement character.
CString ValidTextOf(CString text)
{
    text.MakeWide();
    for (uint32_t i = 0; i < text.GetLength(); ++i)
    {
        const uint32_t unit = text.GetAt(i);
        if (IsHighSurrogate(unit) && i + 1 < text.GetLength() && IsLowSurrogate(text.GetAt(i + 1)))
            ++i;
        else if (IsSurrogate(unit))
            text.SetAt(i, u'\uFFFD');
    }
    return text;
}

enum EStep : uint8_t
{
    STEP_TYPE = 10,
    STEP_CLUSTER_PART,
    STEP_PASTE,
    STEP_COPY,
    STEP_CUT,
    STEP_POINTER,
    STEP_DRAW,
    STEP_COUNT
};

// The editing keys of the steps below STEP_TYPE, in step order.
constexpr int32_t STEP_KEYS[STEP_TYPE] = {KEY_HOME,      KEY_END,       KEY_LEFT,   KEY_RIGHT,  KEY_PAGE_UP,
                                          KEY_PAGE_DOWN, KEY_BACKSPACE, KEY_DELETE, KEY_INSERT, KEY_SELECT_ALL};

// A character of each class that builds or ends grapheme clusters: regional
// indicators, emoji with skin tones, the zero-width joiner and a variation
// selector, an accent, a letter and its spacing vowel sign, Hangul jamo of
// each kind and syllables, a prepended sign, and the controls and
// separators a paste turns into spaces or drops.
constexpr uint32_t CLUSTER_PARTS[] = {
    0x1F1EB, 0x1F1F7, 0x1F1E9, 0x1F44D, 0x1F3FB, 0x1F3FD, 0x1F468, 0x1F469, 0x1F467, 0x200D, 0x2764, 0xFE0F,
    0x0301,  0x0915,  0x093F,  0x094D,  0x1100,  0x1161,  0x11A8,  0xAC00,  0xAC01,  0x0600, 'a',    ' ',
    '\r',    '\n',    '\t',    0x0B,    0x7F,    0x85,    0x9F,    0x2028,  0x2029,  0x200C, 0x0E33, 0x1F600,
};

// Runs the steps over the box, checking after each one; answers when the
// input runs out.
void EditByTheSteps(CScreenWindow& root, CJEditBox& box, const uint8_t* steps, size_t size)
{
    CKeyboardState& keyboard = GetKeyboardState();
    size_t at = 0;
    // Every character typed or pasted copies and measures the text: pasted
    // again and again, a text of tens of thousands of characters would
    // spend the input's time on copies. The steps stop once the text is
    // longer than one full paste.
    while (at < size && box.GetText().GetLength() <= CJEditBox::PASTE_LIMIT)
    {
        const uint8_t step = steps[at++];
        const bool shift = (step & 0x80) != 0;
        if (shift)
            keyboard.SetKeyDown(SCAN_SHIFT);
        const uint8_t kind = (step & 0x7F) % STEP_COUNT;
        if (kind < STEP_TYPE)
            box.KeyDown(STEP_KEYS[kind]);
        else if (kind == STEP_TYPE && at + 3 <= size)
        {
            // Any code point, halves of pairs among them; codes below the
            // space are the keys' own commands.
            const uint32_t code = ((steps[at] << 16) | (steps[at + 1] << 8) | steps[at + 2]) % 0x110000;
            at += 3;
            if (code >= KEY_SPACE)
                box.KeyDown(static_cast<int32_t>(code));
        }
        else if (kind == STEP_CLUSTER_PART && at < size)
        {
            // Typed where the keyboard can type it, or pasted (with the
            // byte's high bit): the controls come only by paste.
            const uint8_t choice = steps[at++];
            const uint32_t code = CLUSTER_PARTS[(choice & 0x7F) % std::size(CLUSTER_PARTS)];
            if ((choice & 0x80) != 0)
            {
                GetClipboard().SetText(CodePointText(code));
                box.Paste(true);
            }
            else if (code >= KEY_SPACE)
                box.KeyDown(static_cast<int32_t>(code));
        }
        else if (kind == STEP_PASTE)
            box.Paste(true);
        else if (kind == STEP_COPY)
            box.Copy(true);
        else if (kind == STEP_CUT)
            box.Cut(true);
        else if (kind == STEP_POINTER && at < size)
        {
            // A press, or with Shift a drag, over the box.
            const CSequence* cursor = nullptr;
            box.TrackMouse(CPoint{box.GetScreenRect().left + steps[at++] % (box.GetWidth() + 8), 5}, CPoint{0, 0}, 1,
                           cursor);
        }
        else if (kind == STEP_DRAW)
            root.DrawAll();
        if (shift)
            keyboard.SetKeyUp(SCAN_SHIFT);
        CheckCharacters(box);
    }
}

void SetUp(CJEditBox& box, const Header& header, const char* start)
{
    box.SetNumericOnly((header.flags & NUMERIC_ONLY) != 0);
    box.SetUpperCase((header.flags & UPPER_CASE) != 0);
    box.SetMaximumLength(header.maximumLength);
    char refused[4] = {header.refused[0], header.refused[1], header.refused[2], 0};
    box.SetRefusedCharacters(refused);
    box.SetRange(header.minimum, header.maximum);
    box.SetInsertMode((header.flags & OVERWRITE) == 0);
    box.SetText(CString(start));
    // Left moves the anchor along; with Shift held it leaves it, so the
    // selection runs leftwards from there.
    for (int32_t step = 0; step < header.anchor % 8; ++step)
        box.KeyDown(KEY_LEFT);
    CKeyboardState& keyboard = GetKeyboardState();
    keyboard.SetKeyDown(SCAN_SHIFT);
    for (int32_t step = 0; step < header.caret % 8; ++step)
        box.KeyDown(KEY_LEFT);
    keyboard.SetKeyUp(SCAN_SHIFT);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = (SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy"), SDL_InitSubSystem(SDL_INIT_VIDEO) == 0);
    FuzzCheck(started, "SDL's video did not start");
    Header header{};
    if (size < sizeof(header))
        return 0;
    std::memcpy(&header, data, sizeof(header));
    const uint8_t* block = data + sizeof(header);
    size_t rest = size - sizeof(header);
    uint32_t blockSize = rest == 0 ? 0 : std::min<uint32_t>(block[0], static_cast<uint32_t>(rest - 1));
    block += rest == 0 ? 0 : 1;
    const uint8_t* steps = block + blockSize;
    const size_t stepCount = data + size - steps;
    SetClipboardData((header.flags & WIDE_TEXT) != 0 ? "UnicodeText" : "Text", block, blockSize);

    ResetToolkitState();
    CDeferredDestroyScope scope;
    CScreenWindow* root = new CScreenWindow(ScreenFrame(), CellFont());
    CJEditBox* box = new CJEditBox(root, "12.5");
    root->AddChild(box);
    CJSpinBox* spin = new CJSpinBox(root);
    root->AddChild(spin, 0);
    spin->MoveTo(0, 60);
    root->BringToFront(box);

    SetUp(*box, header, "12.5");
    uint32_t boxBefore = box->GetText().GetLength();
    box->Paste(true);
    CheckBox(*box, header.maximumLength, boxBefore);

    CJEditBox* spinEdit = spin->GetEditBox();
    SetUp(*spinEdit, header, "7");
    uint32_t spinBefore = spinEdit->GetText().GetLength();
    spinEdit->Paste(true);
    CheckBox(*spinEdit, header.maximumLength, spinBefore);
    // A step writes the number whole, whatever the typing limits.
    spin->Step(1.0f);

    // Drawing scrolls the caret into view and must keep every index.
    root->DrawAll();
    CheckBox(*box, header.maximumLength, boxBefore);

    CString start;
    GetClipboard().GetText(start);
    CJEditBox* edited = new CJEditBox(root, "");
    root->AddChild(edited);
    edited->MoveTo(0, 30);
    root->BringToFront(edited);
    SetUp(*edited, header, "");
    edited->SetText(ValidTextOf(start));
    CheckCharacters(*edited);
    EditByTheSteps(*root, *edited, steps, stepCount);
    root->Destroy();
    return 0;
}
