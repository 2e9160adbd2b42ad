#pragma once

#include "engine/ui/dialogs/dialog.h"
#include "engine/ui/tree/window_weak_pointer.h"

// The base of the game's menu screens and front-end dialogs: keyboard
// navigation of its buttons, a default and a cancel button, and the window
// it replaced, which it gives back where it was when it goes.
//
// The return window: a window is the return window of the one screen that
// replaced it (OpenOver), detached from the tree and hidden; that screen
// owns it and alone gives it back (when it goes), passes it on
// (PassReturnWindowTo) or drops it with the chain behind it. It stops being
// a return window at the first of these, or when anything else ends it or
// links it into the tree again: the game closes its main menu when a game,
// the editor or a show takes the screen, whichever screen waits behind the
// dialogs. The screen watches its return window, so it finds one that went
// that way gone and forgets it: it never gives back, hands on or deletes a
// window that is no longer waiting for it.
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

    void SetDefaultButton(CJWindow* button) { m_pDefaultButton = button; }
    void SetCancelButton(CJWindow* button) { m_pCancelButton = button; }
    CJWindow* GetReturnWindow() const { return m_ReturnWindow.Get(); }

protected:
    // Gives the return window back before the children and the link go.
    void TearDown() override;

private:
    void Init();
    void TakeReturnWindow(CJWindow* window, const CRect& rect);
    // Ends this window's hold on its return window: the window when it still
    // waits for it, else null.
    CJWindow* ReleaseReturnWindow();
    // At parent, or at the root when there is none.
    static void AddInFront(CJWindow* parent, CJWindow* window, bool centred);

    CWindowWeakPointer<CJWindow> m_ReturnWindow;
    CJWindow* m_pDefaultButton = nullptr;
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
