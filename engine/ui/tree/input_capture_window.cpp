#include "engine/ui/tree/input_capture_window.h"

#include "engine/core/program/profiler.h"
#include "engine/ui/tree/choice_order.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/modifier_keys.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/placement_codes.h"

namespace {
CProfileSection s_DropSection("FlushAllCachedWindows", 0, 0.1f);

// Where the keys are in the window as a screen opens over it, before the
// press or key being routed moved them; null when they are elsewhere.
CJWindow* KeysWithin(CJWindow& window)
{
    CScreenWindow* root = GetScreenWindowOf(&window);
    CJWindow* place = root != nullptr ? root->WhereTheKeysAreForAWindowOpening() : nullptr;
    for (CJWindow* up = place; up != nullptr; up = up->GetParent())
        if (up == &window)
            return place;
    return nullptr;
}

// Where the keys end in the window once it has them: down through the
// windows in front of it.
CJWindow* FrontLeaf(CJWindow& window)
{
    CJWindow* leaf = &window;
    while (leaf->GetFrontChild() != nullptr && !leaf->KeepsKeysFromChildren())
        leaf = leaf->GetFrontChild();
    return leaf;
}
} // namespace

CJInputCaptureWindow::CJInputCaptureWindow(CJWindow* parent)
    : CJDialog(parent)
{
    Init();
}

CJInputCaptureWindow::CJInputCaptureWindow(CJWindow* parent, const char* name)
    : CJDialog(parent, name)
{
    Init();
}

CJInputCaptureWindow::CJInputCaptureWindow(CJWindow* parent, const CString& name)
    : CJDialog(parent, name)
{
    Init();
}

void CJInputCaptureWindow::Init()
{
    SetMovable(false);
    // A screen's buttons are gone through with the arrows: Enter presses
    // the one they reached.
    AnswerEnter();
}

bool CJInputCaptureWindow::IsInputCaptureWindow() const
{
    return true;
}

bool CJInputCaptureWindow::KeyDown(int32_t key)
{
    if (CJDialog::KeyDown(key))
        return true;
    // The arrows and Tab go through every choice in reading order, each
    // button of a ring too; Enter presses the one they reached.
    if (key == KEY_UP || key == KEY_LEFT || (key == KEY_TAB && IsShiftHeld()))
        return StepToChoice(*this, false);
    if (key == KEY_DOWN || key == KEY_RIGHT || key == KEY_TAB)
        return StepToChoice(*this, true);
    if (key == KEY_ESCAPE)
    {
        if (m_pCancelButton == nullptr)
            return false;
        m_pCancelButton->ActivateByHotkey();
        return true;
    }
    return false;
}

void CJInputCaptureWindow::TakeReturnWindow(CJWindow* window, const CRect& rect, CJWindow* keysIn)
{
    if (CJWindow* previous = ReleaseReturnWindow())
        previous->Destroy();
    m_ReturnWindow.Watch(window);
    m_ReturnRect = rect;
    m_ReturnKeys.Set(keysIn);
    m_ReturnFrontAtLeaving.Set(window != nullptr ? FrontLeaf(*window) : nullptr);
}

CJWindow* CJInputCaptureWindow::ReleaseReturnWindow()
{
    CJWindow* window = m_ReturnWindow.GetWindow();
    m_ReturnWindow.Watch(nullptr);
    // Ended by another or back in the tree: no longer this window's.
    if (window == nullptr || window->IsDying() || window->GetParent() != nullptr)
        return nullptr;
    return window;
}

void CJInputCaptureWindow::AddInFront(CJWindow* parent, CJWindow* window, bool centred)
{
    if (parent == nullptr)
        parent = GetScreenWindow();
    if (parent == nullptr)
    {
        window->Destroy();
        return;
    }
    parent->AddChildFront(window, centred ? place::CENTRED : 0, nullptr, DEFAULT_GAP, DEFAULT_GAP, 0);
}

void CJInputCaptureWindow::OpenOver(CJInputCaptureWindow* other, bool centred)
{
    CDeferredDestroyScope scope;
    other->SetModal(IsModal());
    // Taken first: removing this window clears its parent and its keys.
    CJWindow* parent = m_pParent;
    if (parent == nullptr)
    {
        AddInFront(nullptr, other, centred);
        return;
    }
    CJWindow* keys = KeysWithin(*this);
    parent->RemoveChild(this);
    AddInFront(parent, other, centred);
    other->TakeReturnWindow(this, m_Rect, keys);
    Show(false, false);
}

void CJInputCaptureWindow::PassReturnWindowTo(CJInputCaptureWindow* other, bool centred)
{
    CDeferredDestroyScope scope;
    CJWindow* parent = m_pParent;
    // Handed on also while something else ends it: the next screen then
    // goes with it as this one would have.
    CJWindow* waiting = m_ReturnWindow.GetWindow();
    CJWindow* passed = ReleaseReturnWindow();
    other->TakeReturnWindow(waiting, passed != nullptr ? passed->GetRect() : CRect{}, m_ReturnKeys.Get());
    if (passed != nullptr)
        passed->Show(false, false);
    Close();
    AddInFront(parent, other, centred);
}

// The screens kept aside to come back to go, the whole chain at once.
void CJInputCaptureWindow::DropReturnWindow()
{
    CJWindow* dropped = ReleaseReturnWindow();
    if (dropped == nullptr)
        return;
    CProfileScope scope(s_DropSection);
    dropped->DropReturnWindow();
    dropped->Destroy();
}

void CJInputCaptureWindow::CloseWithoutReturn()
{
    DropReturnWindow();
    Close();
}

void CJInputCaptureWindow::TearDown()
{
    if (CJWindow* returning = ReleaseReturnWindow())
    {
        if (m_pParent != nullptr)
        {
            m_pParent->AddChildFront(returning, 0, nullptr, DEFAULT_GAP, DEFAULT_GAP, 0);
            returning->SetRect(m_ReturnRect);
            returning->Show(true, false);
            // Unless the window chose for itself where they go as it was
            // left (the pause menu's "Continue").
            CJWindow* keys = m_ReturnKeys.Get();
            if (keys != nullptr && returning->IsFocused() && FrontLeaf(*returning) == m_ReturnFrontAtLeaving.Get())
                keys->TakeFocusBelow(returning);
        }
        else
            returning->Destroy();
    }
    CJDialog::TearDown();
}
