// Pasted text comes from any program on the desktop: any bytes, valid UTF-8
// or not, and blocks of 16-bit text of any length, terminated or not. Pasting
// either way gives a string no longer than what was put there, without
// reading outside the block. Every row of a property window (a brick's, with
// its style list, and one with every scalar kind) pastes the text into its
// value. The object clipboard takes the same bytes as
// text and as a "CObject" block: it answers an object or null, never a
// report, and a pasted brick selection can join a round. The polygon point
// editor pastes the block over a closed and an open polygon with none, two
// and all points selected: at most 300 points stay, every one finite.

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/clipboard/object_clipboard.h"
#include "editor/properties/property_history.h"
#include "editor/properties/property_window.h"
#include "editor/properties/property_window_hooks.h"
#include "editor/selection/selected_bricks.h"
#include "engine/app/clipboard.h"
#include "engine/object/class_info.h"
#include "engine/object/editor_hooks.h"
#include "engine/object/properties/property_editor.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/toolkit_state.h"
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/fuzz_screen.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/kinds/brick_normal.h"
#include "game/bricks/layout/brick_layout.h"
#include "tests/object/every_kind_object.h"
#include "tests/support/ui/plain_point_editor.h"

namespace {

// Every row of the object's window pastes the clipboard's text into its
// value, as Ctrl+V on the row does.
void PasteIntoEveryRow(CObject& object)
{
    static const bool s_Hooked = (InstallPropertyWindowHooks(GetEditorHooks()), true);
    (void)s_Hooked;
    ResetToolkitState();
    {
        CDeferredDestroyScope scope;
        CScreenWindow* root = new CScreenWindow(FuzzScreenFrame(), nullptr);
        RunReader([&] {
            CPropertyWindow* window = OpenPropertyWindow(root, &object, nullptr, false);
            for (uint32_t i = 0; i < window->GetEditorCount(); i++)
                window->GetEditor(i)->Paste(false);
            CloseOpenPropertyWindow();
        });
        CloseOpenPropertyWindow();
        root->Destroy();
    }
    CPropertyHistory::Get().Clear();
    ResetToolkitState();
}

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

void PastePoints()
{
    static CPlainPointEditor* editor = new CPlainPointEditor();
    for (bool closed : {true, false})
    {
        for (int32_t selected : {0, 2, 4})
        {
            Polygon2D square;
            for (const Vector2& point : {Vector2{0, 0}, Vector2{40, 0}, Vector2{40, 30}, Vector2{0, 30}})
                square.InsertPoint(point.x, point.y, -1);
            if (closed)
                square.Close();
            CKeptPolygonOwner owner;
            owner.m_Polygon = square;
            editor->SetTarget(&owner);
            std::vector<int32_t> selection;
            for (int32_t i = 0; i < selected; i++)
                selection.push_back(i);
            editor->SetPointSelection(selection);
            editor->Paste(true);
            const Polygon2D& polygon = editor->GetEditedPolygon();
            FuzzCheck(polygon.GetCount() <= POLYGON2D_MAX_POINTS, "a paste passed the point limit");
            for (uint32_t i = 0; i < polygon.GetCount(); i++)
                FuzzCheck(std::isfinite(polygon.GetPoint(i).x) && std::isfinite(polygon.GetPoint(i).y),
                          "a pasted point is not finite");
            editor->SetTarget(nullptr);
        }
    }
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
    CBrickNormal brick;
    brick.SetDefaults();
    PasteIntoEveryRow(brick);
    CTestEveryKind everyKind;
    everyKind.SetDefaults();
    PasteIntoEveryRow(everyKind);
    PasteObjects();

    // As our own copy of a wide block.
    SetClipboardData("UnicodeText", data, static_cast<uint32_t>(size));
    if (GetClipboard().GetText(pasted))
        FuzzCheck(pasted.GetLength() <= size, "pasted wide text longer than its block");

    // As our own copy of an object.
    SetClipboardData("CObject", data, static_cast<uint32_t>(size));
    PasteObjects();
    PastePoints();
    return 0;
}
