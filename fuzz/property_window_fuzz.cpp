// The property window builds an editor for every shown property of
// whatever object it is given, and object files are edited by hand. An
// object read from any text (the test classes hold one property of every
// kind; the game's classes come along) gets its window in a headless tree:
// every array gets one slot more through its append row (each append builds
// the window again), every editor shows its value again and answers the
// clipboard's questions, the window's own clipboard is asked, and the
// window closes, without a crash, a sanitizer report or a leak.

#include <cstdint>
#include <memory>
#include <set>
#include <utility>

#include "editor/properties/containers/array_slot_editors.h"
#include "editor/properties/property_history.h"
#include "editor/properties/property_window.h"
#include "editor/properties/property_window_hooks.h"
#include "engine/object/editor_hooks.h"
#include "engine/object/object.h"
#include "engine/object/object_files.h"
#include "engine/object/properties/property_editor.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/toolkit_state.h"
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/fuzz_screen.h"
#include "fuzz/support/fuzz_object_text.h"
#include "tests/object/every_kind_object.h"
#include "tests/object/properties/composite_kinds_object.h"

namespace {

// Every editor shows the value again and is asked what it could do with
// the clipboard; nothing is done.
void AskEveryEditor(CPropertyWindow* window)
{
    for (uint32_t i = 0; i < window->GetEditorCount(); i++)
    {
        PropertyEditor* editor = window->GetEditor(i);
        editor->Refresh();
        editor->IsClipboardEnabled();
        editor->Cut(true);
        editor->Copy(true);
        editor->Paste(true);
        editor->Clear(true);
    }
    window->Cut(false);
    window->Copy(false);
    window->Paste(false);
    window->Delete(false);
}

// Presses the append row of every array shown, once each; every press
// builds the window again, so the search starts over in the new one. A
// slot that moves looks new, so the presses are also counted.
CPropertyWindow* AppendToEveryArray(CPropertyWindow* window)
{
    const size_t MOST_PRESSES = 32;
    std::set<std::pair<const void*, const Property*>> appended;
    for (bool pressed = true; pressed && window != nullptr && appended.size() < MOST_PRESSES;)
    {
        pressed = false;
        for (uint32_t i = 0; i < window->GetEditorCount() && !pressed; i++)
        {
            auto* append = dynamic_cast<ArrayAppendEditor*>(window->GetEditor(i));
            if (append == nullptr || append->GetButton() == nullptr ||
                !appended.emplace(append->GetObject(), append->GetProperty()).second)
                continue;
            append->OnControlEvent(append->GetButton(), 0);
            window = GetOpenPropertyWindow();
            pressed = true;
        }
    }
    return window;
}

// Every element of an array gets its own row of controls: inputs that
// declare more than this many elements in all are left to the tests, so
// that the fuzzer looks for what is slow for its size.
const uint64_t FUZZ_ELEMENT_BUDGET = 200;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (AcceptedDeclaredElements(data, size) > FUZZ_ELEMENT_BUDGET)
        return 0;
    static const bool s_Hooked = (InstallPropertyWindowHooks(GetEditorHooks()), true);
    (void)s_Hooked;
    std::unique_ptr<CObject> object(CreateObjectFromTextRefusing(data, static_cast<uint32_t>(size)));
    if (!object)
        return 0;
    ResetToolkitState();
    {
        CDeferredDestroyScope scope;
        CScreenWindow* root = new CScreenWindow(FuzzScreenFrame(), nullptr);
        RunReader([&] {
            CPropertyWindow* window = OpenPropertyWindow(root, object.get(), nullptr, false);
            window = AppendToEveryArray(window);
            AskEveryEditor(window);
            window->Update(0.0f);
            CloseOpenPropertyWindow();
        });
        CloseOpenPropertyWindow();
        root->Destroy();
    }
    CPropertyHistory::Get().Clear();
    ResetToolkitState();
    return 0;
}
