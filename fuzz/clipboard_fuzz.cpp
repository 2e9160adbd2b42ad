// Pasted text comes from any program on the desktop: any bytes, valid UTF-8
// or not, and blocks of 16-bit text of any length, terminated or not. Pasting
// either way gives a string no longer than what was put there, without
// reading outside the block. The object clipboard takes the same bytes as
// text and as a "CObject" block: it answers an object or null, never a
// report, and a pasted brick selection can join a round.

#include <SDL.h>

#include <cstdint>
#include <string>

#include "editor/clipboard/object_clipboard.h"
#include "editor/selection/selected_bricks.h"
#include "engine/app/clipboard.h"
#include "engine/object/class_info.h"
#include "fuzz/support/fuzz_input.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"

namespace {

void PasteObjects()
{
    CObjectClipboard& clipboard = CObjectClipboard::Get();
    const CClassInfo* peeked = clipboard.PeekClass();
    clipboard.HoldsClass(CSelectedBricks::SGetClassInfo());
    clipboard.HoldsClass(CBrickBase::SGetClassInfo());
    CObject* pasted = clipboard.Paste(true);
    FuzzCheck(peeked == nullptr || pasted != nullptr, "a block whose class was answered did not paste");
    if (pasted != nullptr && pasted->IsKindOf(CSelectedBricks::SGetClassInfo()))
    {
        CSelectedBricks* bricks = static_cast<CSelectedBricks*>(pasted);
        CBrickLayout round;
        for (uint32_t i = 0; i < bricks->GetCount(); i++)
        {
            if (bricks->Get(i) != nullptr)
                round.AppendBrick(static_cast<CBrickBase*>(bricks->Get(i)->CreateSameClass()));
        }
    }
    delete pasted;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = (SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy"), SDL_InitSubSystem(SDL_INIT_VIDEO) == 0);
    FuzzCheck(started, "SDL's video did not start");

    // As another program's copy: the system text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    SDL_SetClipboardText(text.c_str());
    CString pasted("unchanged");
    if (GetClipboard().GetText(pasted))
        FuzzCheck(pasted.GetLength() <= text.size(), "pasted text longer than the copy");
    PasteObjects();

    // As our own copy of a wide block.
    SetClipboardData("UnicodeText", data, static_cast<uint32_t>(size));
    if (GetClipboard().GetText(pasted))
        FuzzCheck(pasted.GetLength() <= size, "pasted wide text longer than its block");

    // As our own copy of an object.
    SetClipboardData("CObject", data, static_cast<uint32_t>(size));
    PasteObjects();
    return 0;
}
