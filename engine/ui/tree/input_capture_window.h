#pragma once

#include "engine/ui/dialogs/dialog.h"
#include "engine/ui/tree/window_tie.h"
#include "engine/ui/tree/window_weak_pointer.h"

// The base of the game's menu screens and front-end dialogs: keyboard
// navigation of its buttons, Enter on the button the arrows reached or the
// default button (the dialog's), a cancel button, and the window it
// replaced, which it gives back where it was when it goes.
//
// The return window: a window is the return window of the one screen that
// replaced it (OpenOver), detached from the tree and hidden; that screen
// owns it and alone gives it back (when it goes), passes it on
// (PassReturnWindowTo) or drops it with the chain behind it. The screen is
// opened for it and tied to it: when anything else ends the return window
// (the game closes its main menu when a game, the editor or a show takes the
// screen, whichever screen waits behind the dialogs), the screen goes too,
// and the screens opened over it after it, since none of them has a window
// to go back to and their commands would reach one that is gone. A return
// window that something linked into the tree again is no longer the
// screen's to give back or delete.
//
// The return window comes back with the keys where they were in it before
// the press or key that opened the screen over it: on the button the arrows
// had reached, else on its usual answer, never on the button clicked to
// leave it; unless the window moved them itself as it was left.
class CJInputCaptureWindow : public CJDialog
{
public:
    explicit CJInputCaptureWindow(CJWindow* parent);
    CJInputCaptureWindow(CJWindow* parent, const char* name);
    CJInputCaptureWindow(CJWindow* parent, const CString& name);

    bool KeyDown(int32_t key) override;
    bool IsInputCaptureWindow() const override;
    // The return window and the whole chain behind it are deleted.
    void DropReturnWindow() override;

    // Opens other in this window's place; this window comes back when
    // other goes.
    void OpenOver(CJInputCaptureWindow* other, bool centred);
    // Replaces this window by other, which takes over the return window.
    void PassReturnWindowTo(CJInputCaptureWindow* other, bool centred);
    void CloseWithoutReturn();

    void SetCancelButton(CJWindow* button) { m_pCancelButton = button; }
    CJWindow* GetReturnWindow() const { return m_ReturnWindow.GetWindow(); }

protected:
    // Gives the return window back before the children and the link go.
    void TearDown() override;

private:
    void Init();
    // The previous return window, when this window still held it, goes.
    void TakeReturnWindow(CJWindow* window, const CRect& rect, CJWindow* keysIn);
    // Ends this window's hold on its return window and the tie to it: the
    // window when it still waits for this one, else null.
    CJWindow* ReleaseReturnWindow();
    // At parent, or at the root when there is none.
    static void AddInFront(CJWindow* parent, CJWindow* window, bool centred);

    CWindowTie m_ReturnWindow{this};
    // Where in the return window its keys go back to; null leaves them to
    // its windows in front.
    CWindowWeakPointer<CJWindow> m_ReturnKeys;
    // Where its front windows led as it was left: moved since, the window
    // chose itself where its keys go.
    CWindowWeakPointer<CJWindow> m_ReturnFrontAtLeaving;
    CJWindow* m_pCancelButton = nullptr;
    CRect m_ReturnRect{};
};

// A hidden window without parent that only carries a skin of the skin
// library: windows built with it as their parent take that skin.
class CJSkinWindow : public CJWindow
{
public:
    explicit CJSkinWindow(int32_t skinIndex);
};
