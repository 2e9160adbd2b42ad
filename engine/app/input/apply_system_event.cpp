#include "engine/app/input/apply_system_event.h"

#include "engine/app/input/keyboard_state.h"
#include "engine/app/input/mouse_state.h"
#include "engine/app/input/translate_virtual_key.h"

namespace {

// An auto-repeat of a key whose press was cleared while it was held (the
// press that skipped a slide, a key held while the window came to the
// front) is no press until the key is let go: it neither types nor counts
// as down. Its character follows its key-down.
bool s_RepeatRefused = false;

} // namespace

void ApplySystemEvent(const SystemEvent& event)
{
    CKeyboardState& keyboard = GetKeyboardState();
    CMouseState& mouse = GetMouseState();
    switch (event.kind)
    {
    case SystemEventKind::KeyDown:
    {
        const int32_t key = event.scanCode & 0x1FF;
        s_RepeatRefused = event.character != 0 && !keyboard.IsKeyDown(key);
        if (s_RepeatRefused)
            break;
        keyboard.PutTypedChar(TranslateVirtualKey(event.virtualKey));
        keyboard.SetKeyDown(key);
        break;
    }
    case SystemEventKind::KeyUp:
        s_RepeatRefused = false;
        keyboard.SetKeyUp(event.scanCode & 0x1FF);
        break;
    case SystemEventKind::TypedCharacter:
        if (!s_RepeatRefused)
            keyboard.PutTypedChar(event.character, event.scanCode);
        s_RepeatRefused = false;
        break;
    case SystemEventKind::MouseMove:
        mouse.SetPositionFromSystem(event.x < 0 ? 0 : event.x, event.y < 0 ? 0 : event.y);
        break;
    case SystemEventKind::MouseButtonDown:
        mouse.SetButtonDown(event.button);
        break;
    case SystemEventKind::MouseButtonUp:
        mouse.SetButtonUp(event.button);
        break;
    case SystemEventKind::MouseDoubleClick:
        mouse.SetDoubleClick(event.button);
        break;
    case SystemEventKind::MouseWheel:
        mouse.AddWheelSteps(event.wheelSteps);
        break;
    case SystemEventKind::WindowActivated:
    case SystemEventKind::WindowMovedOrSized:
    case SystemEventKind::WindowExposed:
    case SystemEventKind::WindowClose:
    case SystemEventKind::SwitchFullScreen:
        break; // the window's own, for the window procedure
    }
}
