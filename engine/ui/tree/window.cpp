/*
 * Builds, links, sizes, scrolls and ends the windows of the toolkit's tree. Construction goes
 * through Initialise, and a window stays outside the tree until AddChild or AddChildFront sets its
 * parent. The sibling lists and the m_Focused flags are changed together, so that a focused parent
 * hands the keys to its front child unless it keeps them itself. Changes of position, size,
 * content and scroll offset end in SetRect, which derives the screen, visible and clip rectangles
 * from the parent's and repeats this down the subtree. Destroy either deletes at once through
 * DestroyNow, DeleteNow and TearDown, or marks the window as dying and queues it while a deferred
 * scope is open.
 */
#include "engine/ui/tree/window.h"

#include <algorithm>
#include <cstdio>

#include "engine/app/input/mouse_state.h"
#include "engine/ui/drawing/bevel.h"
#include "engine/ui/tree/choice_order.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/keys_way_back.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/controls/scroll_bar.h"
#include "engine/ui/controls/scroll_bar_layout.h"
#include "engine/ui/skins/skin_theme.h"
#include "engine/ui/tree/toolkit_state.h"
#include "engine/ui/tree/window_font.h"
#include "engine/ui/tree/window_weak_pointer.h"

namespace {
// Margin and spacing before the theme or the font fill them.
constexpr int32_t METRIC_UNSET = INT32_MIN;

// Rectangles that miss each other or only touch give all zeros, never a rectangle with swapped
// edges: {0, 0, 10, 10} and {10, 0, 20, 10} meet at left 10 and right 10, which counts as empty.
CRect Intersect(const CRect& a, const CRect& b)
{
    CRect result = {a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                    a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
    if (result.left >= result.right || result.top >= result.bottom)
        return CRect{0, 0, 0, 0};
    return result;
}
} // namespace

// FreeScrollStateWhenEmpty deletes the state on this answer. A field added to the struct must be
// tested here as well, or its value is lost whenever the other fields are zero.
bool CWindowScrollState::IsAllZero() const
{
    return m_ScrollX == 0 && m_ScrollY == 0 && m_ContentWidth == 0 && m_ContentHeight == 0 && !m_ScrollBarsEnabled &&
           m_pVerticalBar == nullptr && m_pHorizontalBar == nullptr;
}

int32_t UpperCaseKey(int32_t key)
{
    return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
}

bool SameRect(const CRect& a, const CRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool RectContains(const CRect& rect, CPoint point)
{
    // Right and bottom are exclusive: in {0, 0, 10, 10} a point at x 9 is inside and one at x 10
    // is not, so two windows sharing an edge never both claim a point.
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

CScreenWindow* GetScreenWindowOf(CJWindow* window)
{
    if (window == nullptr)
        return nullptr;
    CJWindow* root = window->GetRootWindow();
    // The cast relies on IsScreenWindow answering true for CScreenWindow objects alone. A subtree
    // that is not linked under the screen gives null, so callers have to test the result.
    return root->IsScreenWindow() ? static_cast<CScreenWindow*>(root) : nullptr;
}

bool IsInSubtree(const CJWindow* window, const CJWindow* top)
{
    // The walk starts at the window itself, so a window lies in its own subtree. A null window
    // gives false.
    for (const CJWindow* up = window; up != nullptr; up = up->GetParent())
        if (up == top)
            return true;
    return false;
}

CJWindow::CJWindow(CJWindow* parent)
{
    Initialise(parent);
}

CJWindow::CJWindow(CJWindow* parent, const CString& text)
{
    // Must follow Initialise, which sets the m_ParseAmpersand that SetText reads. During
    // construction the virtual call reaches CJWindow::SetText, even when a derived class overrides
    // it.
    Initialise(parent);
    SetText(text);
}

CJWindow::CJWindow(CJWindow* parent, const char* text)
{
    Initialise(parent);
    SetText(CString(text));
}

// The order matters: first the font, theme and default colours, then the theme's own settings,
// then the tree links and flags, and last the metrics measured from whatever font the theme left.
void CJWindow::Initialise(CJWindow* parent)
{
    CToolkitState& toolkit = GetToolkitState();
    FillBevelShades();
    m_HotkeyPosition = NO_HOTKEY_POSITION;
    m_HotkeyLength = 0;
    m_HotkeyLetter = 0;
    m_CloseRequested = false;
    m_pFont = toolkit.m_pDefaultFont;
    m_pTheme = nullptr;

    if (parent != nullptr)
        SetTheme(parent->GetTheme());
    // Reached without a parent and also when the parent has no theme. If no default theme exists
    // yet, the classic one becomes the default for later windows too; m_pTheme is called through a
    // few lines below and so must be set here.
    if (m_pTheme == nullptr)
    {
        if (CSkinTheme::GetDefaultTheme() == nullptr)
            CSkinTheme::SetDefaultTheme(CJWindowClassicTheme::GetDefault());
        SetTheme(CSkinTheme::GetDefaultTheme());
    }

    // The unset mark lets the code at the end tell a margin or spacing chosen by the theme, even
    // one of 0, from one that was left alone.
    m_Margin = METRIC_UNSET;
    m_Spacing = METRIC_UNSET;
    SetBackgroundColorRGB(186, 186, 186);
    SetTextColorRGB(0, 0, 0);
    SetFocusOutlineColorRGB(96, 86, 79);
    SetFifthColorRGB(101, 91, 85);
    SetOutlineColorRGB(0, 0, 0);
    SetHighlightColor(toolkit.m_HighlightColor);

    // Comes after the default colours so that the theme can replace them. The parent and child
    // links and m_pScrollState have no value yet, so a theme must not call anything here that
    // reads them, such as SetRect. Flags it sets that are assigned below are overwritten.
    m_pTheme->ApplyToWindow(this, parent);

    m_ParseAmpersand = true;
    m_HasPlacementName = false;
    m_PersistSize = false;
    m_PlacementSaved = false;
    m_Rect = m_VisibleRect = m_ScreenRect = m_ClipRect = CRect{0, 0, 0, 0};
    m_ContentWidth = m_ContentHeight = 0;
    m_pScrollState = nullptr;
    m_pParent = m_pFrontChild = m_pBackChild = m_pNextSibling = m_pPrevSibling = nullptr;
    m_Focused = m_TabStop = m_HoverWithChildren = m_OwnHotkey = false;
    m_KeepsKeysFromChildren = m_OpenedInFront = false;
    m_MovesWhenDisabled = m_AlwaysOutlined = m_Modal = m_PassesKeysToGame = false;
    m_Visible = true;
    m_Enabled = true;
    m_Opacity = 1.0f;
    m_Transparent = parent != nullptr && parent->m_Transparent;
    m_Layer = 0;
    m_FirstShown = false;
    m_CapturedButtons = 0;
    m_PressPoint = CPoint{0, 0};
    m_DragDistance = 0;
    m_Dying = false;
    m_TornDown = false;
    MarkOpened();
    m_pFirstWatch = nullptr;

    // Measured only now, since the theme may have changed the font. A font 15 high gives a unit of
    // 3, and with it a margin and spacing of 12 where the theme set none.
    int32_t unit = GetDialogUnit();
    if (m_Margin == METRIC_UNSET)
        m_Margin = unit * 4;
    if (m_Spacing == METRIC_UNSET)
        m_Spacing = unit * 4;
    // The first window to get here fixes the shared bevel width from its own font, for example 6
    // with a unit of 3. Later windows copy that width whatever their font, until SetBevelUnits
    // changes it.
    if (!toolkit.m_BevelWidthSet)
    {
        toolkit.m_BevelWidth = unit * 2;
        toolkit.m_BevelWidthSet = true;
    }
    m_BevelWidth = toolkit.m_BevelWidth;
}

CJWindow::~CJWindow()
{
    // The list head is read anew on each pass, and Watch(nullptr) is relied on to unlink the watch
    // from it. Weak pointers are thus cleared before any part of the window is taken down.
    while (CWindowWatch* watch = m_pFirstWatch)
    {
        watch->Watch(nullptr);
        watch->OnWindowGone();
    }
    // After DeleteNow this returns at once, because m_TornDown is set. It does the work for a
    // window deleted in another way, but from a destructor only CJWindow's own version runs, not
    // an override.
    TearDown();
    delete m_pScrollState;
}

void CJWindow::TearDown()
{
    if (m_TornDown)
        return;
    // Set before the work starts, so that a second call, from the destructor or from something the
    // children set off, finds it done.
    m_TornDown = true;
    if (CScreenWindow* root = GetScreenWindow())
        root->ForgetTooltipOf(this);
    SaveOwnPlacement();
    // Each child unlinks itself through RemoveChild, which moves m_pFrontChild on and so ends the
    // loop. DestroyNow is used rather than Destroy because the children must be gone before their
    // parent, even inside a deferred scope. This window is unlinked after them, so that they can
    // still climb to the root as they go.
    while (m_pFrontChild != nullptr)
        m_pFrontChild->DestroyNow();
    if (m_pParent != nullptr)
        m_pParent->RemoveChild(this);
}

void CJWindow::DeleteNow()
{
    // Called before delete, while the object still has its full type, so that a derived class's
    // TearDown runs. From the destructor the virtual call would no longer reach it.
    TearDown();
    delete this;
}

void CJWindow::DestroyNow()
{
    // The capture ends while the window is still whole and linked to its parents.
    if (m_CapturedButtons != 0)
        CancelMouseCapture();
    DeleteNow();
}

void CJWindow::SetTheme(CSkinTheme* theme)
{
    m_pTheme = theme;
}

CSkinTheme* CJWindow::GetTheme() const
{
    return m_pTheme;
}

void CJWindow::Update(float step)
{
    for (CJWindow* child = m_pFrontChild; child != nullptr;)
    {
        // Read before the child's Update, which may close and delete that child. Dying children
        // are still linked but are passed over.
        CJWindow* next = child->m_pNextSibling;
        if (!child->m_Dying)
            child->Update(step);
        child = next;
    }
    if (m_pScrollState != nullptr && m_pScrollState->m_ScrollBarsEnabled)
        UpdateScrollBars();
    // Must stay the last step: outside a deferred scope Close deletes this window, and no member
    // may be touched afterwards.
    if (m_CloseRequested && !m_Dying)
        Close();
}

bool CJWindow::IsGreyed() const
{
    return false;
}

void CJWindow::RequestClose()
{
    m_CloseRequested = true;
}

bool CJWindow::Close()
{
    Destroy();
    return true;
}

void CJWindow::Destroy()
{
    // A queued window stays in the tree until its scope ends, so Destroy can reach it again;
    // without this test it would be queued twice.
    if (m_Dying)
        return;
    if (CScreenWindow* root = GetScreenWindowOf(this))
        root->ForgetWindow(this);
    // With no scope open the window is deleted before Destroy returns, so neither the caller nor
    // an override may use it after the call.
    if (!CDeferredDestroyScope::IsOpen())
    {
        DestroyNow();
        return;
    }
    // Stored now, as the person left it: hidden while it waits, it would be
    // stored hidden and open unseen next time, and whoever closed it may
    // open the next one of its name in this same pass.
    SaveOwnPlacement();
    // Hidden without a notice or a focus move: the window is only waiting
    // for the scope's end, and must neither take input nor stop routing.
    m_Dying = true;
    m_Visible = false;
    m_Modal = false;
    if (m_CapturedButtons != 0)
        CancelMouseCapture();
    // Closed by an input, it gives the keys back now, not once the scope
    // ends: a key typed next in this pass acts where the person worked
    // before the window opened. Closed in an update, it waits: the updates
    // walk the lists of windows the way back reorders.
    if (CScreenWindow* root = GetScreenWindowOf(this); root != nullptr && root->IsRoutingInput())
        GiveKeysBack();
    CDeferredDestroyScope::Queue(this);
}

void CJWindow::OnShowChanged(bool)
{
}

void CJWindow::Show(bool visible, bool activate)
{
    // A dying window was hidden by Destroy and must stay so until it is deleted. Asking for the
    // state it already has sends no notice and moves no focus.
    if (m_Dying || m_Visible == visible)
        return;
    m_Visible = visible;
    if (visible)
        MarkOpened();
    OnShowChanged(visible);
    if (!activate || m_pParent == nullptr)
        return;
    // Showing raises the window. Hiding raises its next sibling, which rotates the list: with A,
    // B, C from the front, hiding A leaves B, C, A. The last window in the list has no next
    // sibling, and hiding it moves nothing.
    if (visible)
        m_pParent->BringToFront(this);
    else if (m_pNextSibling != nullptr)
        m_pParent->BringToFront(m_pNextSibling);
}

bool CJWindow::IsVisible() const
{
    return m_Visible;
}

bool CJWindow::IsVisibleInTree() const
{
    return m_Visible && (m_pParent == nullptr || m_pParent->IsVisibleInTree());
}

void CJWindow::RefreshState()
{
    for (CJWindow* child = m_pFrontChild; child != nullptr;)
    {
        CJWindow* next = child->m_pNextSibling;
        child->RefreshState();
        child = next;
    }
}

bool CJWindow::IsActive() const
{
    // Climbs to the root and answers with the root's focus flag, unless an override on the way
    // decides otherwise. A window's own m_Focused therefore plays no part below the root.
    return m_pParent != nullptr ? m_pParent->IsActive() : m_Focused;
}

bool CJWindow::IsEnabledInTree() const
{
    return m_Enabled && (m_pParent == nullptr || m_pParent->m_Enabled);
}

void CJWindow::SetTransparent(bool transparent)
{
    m_Transparent = transparent;
    for (CJWindow* child = m_pFrontChild; child != nullptr; child = child->m_pNextSibling)
        child->SetTransparent(transparent);
}

// Tree ------------------------------------------------------------------

void CJWindow::FocusFirstTabStopOf(CJWindow* child)
{
    // Runs before the child is linked. The child has no focus and no parent then, so BringToFront
    // only turns its list until the chosen control is in front, and that control gets the keys
    // once the child is focused.
    CJWindow* tabStop = ChildTheKeysOpenOn(*child);
    if (tabStop == child->m_pFrontChild)
        return;
    CToolkitState& toolkit = GetToolkitState();
    // The flag is shared by the whole toolkit, so the value found is put back after the call.
    bool outline = toolkit.m_FocusOutline;
    toolkit.m_FocusOutline = true;
    child->BringToFront(tabStop);
    toolkit.m_FocusOutline = outline;
}

void CJWindow::PlaceLinked(CJWindow* child, int32_t code, CJWindow* anchor, int32_t x, int32_t y, int32_t flags)
{
    // Code 0 still needs the SetRect: the screen and visible rectangles were worked out without
    // this parent and become right only once m_pParent is set. Both callers link the child first
    // for that reason.
    if (code != 0)
        child->Place(code, anchor, x, y, flags);
    else
        child->SetRect(child->m_Rect);
}

// The child must not be linked elsewhere, since the links of old siblings are not repaired here;
// SendToBack calls RemoveChild first. Linking precedes placing, and placing precedes growth,
// because each step reads what the one before it set.
void CJWindow::AddChild(CJWindow* child, int32_t code, CJWindow* anchor, int32_t x, int32_t y, int32_t flags)
{
    FocusFirstTabStopOf(child);
    // Read before linking. A child added at the back is also the front one only in an empty list,
    // so only then may it take the focus of a focused parent.
    bool wasEmpty = m_pFrontChild == nullptr;
    // A window added at the back counts as a part of its parent from here on. That also holds for
    // one opened in front earlier and sent back with SendToBack: its way back for the keys is
    // dropped.
    child->m_OpenedInFront = false;
    child->m_pKeysWayBack.reset();
    child->MarkOpened();
    child->m_pParent = this;
    child->m_pPrevSibling = m_pBackChild;
    child->m_pNextSibling = nullptr;
    if (m_pBackChild != nullptr)
        m_pBackChild->m_pNextSibling = child;
    else
        m_pFrontChild = child;
    m_pBackChild = child;
    PlaceLinked(child, code, anchor, x, y, flags);
    if ((flags & PLACE_NO_GROWTH) == 0)
        GrowToContain(child, (flags & PLACE_GROW_WITHOUT_MARGIN) != 0 ? 0 : DEFAULT_GAP);
    if (wasEmpty && m_Focused && !m_KeepsKeysFromChildren)
        child->SetFocused(true);
}

void CJWindow::LinkFront(CJWindow* child)
{
    child->MarkOpened();
    child->m_pParent = this;
    child->m_pPrevSibling = nullptr;
    child->m_pNextSibling = m_pFrontChild;
    if (m_pFrontChild != nullptr)
        m_pFrontChild->m_pPrevSibling = child;
    else
        m_pBackChild = child;
    m_pFrontChild = child;
}

void CJWindow::AddChildFront(CJWindow* child, int32_t code, CJWindow* anchor, int32_t x, int32_t y, int32_t flags)
{
    // Where the keys are as it opens is where it gives them back.
    CScreenWindow* root = GetScreenWindowOf(this);
    // Asked before the lists change, because afterwards the focus chain may already lead into the
    // new window. Without a screen window above there is no place to note.
    CJWindow* keysAt = root != nullptr ? root->WhereTheKeysAreForAWindowOpening() : nullptr;
    // Keeps the place together with the way back of the window holding it. With a box opened over
    // a dialog, the keys can then go past the dialog if that has gone too.
    child->m_pKeysWayBack = std::make_unique<CKeysWayBack>(
        keysAt, keysAt != nullptr ? WindowHoldingKeysAt(keysAt)->GetKeysWayBack() : nullptr);
    FocusFirstTabStopOf(child);
    CJWindow* oldFront = m_pFrontChild;
    child->m_OpenedInFront = true;
    LinkFront(child);
    PlaceLinked(child, code, anchor, x, y, flags);
    child->KeepWholeOnTheScreen();
    // A window opened in front is where the person works next; it gives
    // the keys back as it goes (Destroy, RemoveChild).
    m_KeepsKeysFromChildren = false;
    // The old front window loses the focus before the new one gets it, so that two siblings do not
    // hold it together.
    if (m_Focused)
    {
        if (oldFront != nullptr)
            oldFront->SetFocused(false);
        child->SetFocused(true);
    }
}

// Only unlinks: the child stays alive and belongs to the caller. If it had the keys they are
// handed on here, with the list already repaired, so that the child cannot be chosen again.
void CJWindow::RemoveChild(CJWindow* child)
{
    if (child->m_pPrevSibling != nullptr)
        child->m_pPrevSibling->m_pNextSibling = child->m_pNextSibling;
    else
        m_pFrontChild = child->m_pNextSibling;
    if (child->m_pNextSibling != nullptr)
        child->m_pNextSibling->m_pPrevSibling = child->m_pPrevSibling;
    else
        m_pBackChild = child->m_pPrevSibling;
    child->m_pParent = child->m_pNextSibling = child->m_pPrevSibling = nullptr;
    if (!child->m_Focused)
        return;
    // The keys a window opened in front had go back along its way back:
    // to the field a key opened it from, the window a box was opened over.
    // A part of a window (a control rebuilt) leaves them to its front
    // sibling, and a window going with its parent to the parent.
    CScreenWindow* root = m_Dying ? nullptr : GetScreenWindowOf(this);
    const bool givenBack = root != nullptr && !root->IsTearingDown() && root->GiveKeysBackFrom(child);
    // The fallback when no way back was taken: the new front child gets the keys, but only if this
    // window is focused and lets its children have them.
    if (!givenBack && m_pFrontChild != nullptr && m_Focused && !m_KeepsKeysFromChildren)
        m_pFrontChild->SetFocused(true);
    child->SetFocused(false);
}

void CJWindow::BringToFront(CJWindow* child)
{
    // Focus runs along front children, so a child that has it is in front already.
    if (child->m_Focused)
        return;
    // Activates the whole chain above; a window not linked yet has none.
    if (!m_Focused && m_pParent != nullptr)
        m_pParent->BringToFront(this);
    // Comes after the windows above were raised. That may have given this window the focus, and
    // RaiseChild then passes it down to the child.
    RaiseChild(child);
}

void CJWindow::RaiseChild(CJWindow* child)
{
    m_KeepsKeysFromChildren = false;
    // In front already, it may lack the keys: this window held them, or the
    // window that had them in front of it went.
    if (m_pFrontChild == child)
    {
        if (m_Focused && !child->m_Focused)
            child->SetFocused(true);
        return;
    }
    // Done while the old front child is still in front; afterwards m_pFrontChild names another
    // window.
    if (m_Focused)
        m_pFrontChild->SetFocused(false);
    // Closes the list to a ring and cuts it open before the child. Raising C in A, B, C, D gives
    // C, D, A, B, so the ring order is unchanged. The early return above guarantees that a
    // previous sibling exists here.
    CJWindow* before = child->m_pPrevSibling;
    m_pBackChild->m_pNextSibling = m_pFrontChild;
    m_pFrontChild->m_pPrevSibling = m_pBackChild;
    before->m_pNextSibling = nullptr;
    m_pBackChild = before;
    child->m_pPrevSibling = nullptr;
    m_pFrontChild = child;
    if (m_Focused)
        child->SetFocused(true);
}

void CJWindow::SendToBack(CJWindow* child)
{
    // With one child or none there is nothing to reorder. Past this point another child remains
    // after RemoveChild, so the keys can go to it and AddChild does not hand them straight back.
    if (m_pFrontChild == m_pBackChild)
        return;
    // A step back in the z-order, not an opening.
    const uint64_t openedAtPress = child->m_OpenedAtPress;
    RemoveChild(child);
    // Code 0 keeps the rectangle, and without growth this window keeps its size: only the order
    // changes.
    AddChild(child, 0, nullptr, DEFAULT_GAP, DEFAULT_GAP, PLACE_NO_GROWTH);
    child->m_OpenedAtPress = openedAtPress;
}

void CJWindow::MarkOpened()
{
    m_OpenedAtPress = GetMouseState().GetPressCount();
}

void CJWindow::SendCommand(int32_t code)
{
    if (m_pParent != nullptr)
        m_pParent->OnCommand(this, code);
}

void CJWindow::OnCommand(CJWindow* source, int32_t code)
{
    // The source stays the window that sent the command, however far it climbs, so an ancestor can
    // tell its controls apart.
    if (code != 2 && m_pParent != nullptr)
        m_pParent->OnCommand(source, code);
}

bool CJWindow::IsScreenWindow() const
{
    return false;
}

bool CJWindow::IsInputCaptureWindow() const
{
    return false;
}

bool CJWindow::HasChildren() const
{
    return m_pFrontChild != nullptr;
}

void CJWindow::DropReturnWindow()
{
}

CJWindow* CJWindow::GetRootWindow()
{
    CJWindow* window = this;
    while (window->m_pParent != nullptr)
        window = window->m_pParent;
    return window;
}

void CJWindow::OpenWindow(CJWindow* window, int32_t code)
{
    CJWindow* target = m_pParent != nullptr ? m_pParent : this;
    target->AddChildFront(window, code, nullptr, DEFAULT_GAP, DEFAULT_GAP, 0);
}

void CJWindow::OpenModalWindow(CJWindow* window, int32_t code)
{
    // Set first, so that the window is already modal when AddChildFront links and focuses it.
    window->SetModal(true);
    OpenWindow(window, code);
}

CJWindow* CJWindow::FindChildByText(const CString& text) const
{
    // Looks at direct children only, and the front one wins among equal texts. The stored text has
    // lost its hotkey marks: a child given "&Open" is found as "Open".
    for (CJWindow* child = m_pFrontChild; child != nullptr; child = child->m_pNextSibling)
        if (child->m_Text.Compare(text) == 0)
            return child;
    return nullptr;
}

CJWindow* CJWindow::FindVisibleChildAt(CPoint point) const
{
    // The children's rectangles do not contain the parent's scroll offset, so the point must have
    // it added, as ToContent does. Where children overlap, the one nearer the front is found.
    for (CJWindow* child = m_pFrontChild; child != nullptr; child = child->m_pNextSibling)
        if (child->m_Visible && RectContains(child->m_Rect, point))
            return child;
    return nullptr;
}

// Text ------------------------------------------------------------------

void CJWindow::StoreHotkeySpan(int32_t position, int32_t length, int32_t letter)
{
    m_HotkeyPosition = position;
    m_HotkeyLength = length;
    m_HotkeyLetter = letter;
}

bool CJWindow::ClearHotkey()
{
    StoreHotkeySpan(NO_HOTKEY_POSITION, 0, 0);
    return false;
}

void CJWindow::SetHotkeyChar(int32_t letter)
{
    // Changes the letter but not the underlined span, so a letter can work without being marked in
    // the text.
    m_HotkeyLetter = UpperCaseKey(letter);
}

int32_t CJWindow::GetHotkeyChar() const
{
    return m_HotkeyLetter;
}

void CJWindow::SetText(const CString& text)
{
    // The old text and hotkey go first, so that each early return below leaves no hotkey behind
    // from the previous text.
    m_Text.Empty();
    ClearHotkey();
    if (text.IsEmpty())
        return;
    m_Text = text;
    if (!m_ParseAmpersand)
        return;
    int32_t position = m_Text.FindChar(u'&', 0, true);
    if (position < 0)
        return;
    // Positions are counted in the text without its marks. "Save &As" becomes "Save As" with a
    // hotkey at position 5, length 1, letter A.
    m_Text.Delete(static_cast<uint32_t>(position), 1);
    // Settings strings mark each character with a byte 1.
    if (m_Text.GetAt(static_cast<uint32_t>(position)) == 1)
        m_Text.Delete(static_cast<uint32_t>(position), 1);
    // The first mark is already gone, so the distance between the two is the length of the span.
    // "Edit Round (&F6&)" becomes "Edit Round (F6)" with position 12, length 14 - 12 = 2 and
    // letter 0.
    int32_t closing = m_Text.FindChar(u'&', 0, true);
    if (closing < 0)
    {
        StoreHotkeySpan(position, 1, UpperCaseKey(m_Text.GetAt(static_cast<uint32_t>(position))));
        return;
    }
    m_Text.Delete(static_cast<uint32_t>(closing), 1);
    StoreHotkeySpan(position, closing - position, 0);
}

void CJWindow::SetText(const char* text)
{
    SetText(CString(text));
}

void CJWindow::ClearText()
{
    SetText(CString());
}

void CJWindow::SetTextChar(char16_t character)
{
    SetText(CString(character, 1));
}

const CString& CJWindow::GetText() const
{
    return m_Text;
}

int32_t CJWindow::GetTextAsInt() const
{
    return m_Text.ToInt();
}

float CJWindow::GetTextAsFloat() const
{
    return static_cast<float>(m_Text.ToFloat());
}

void CJWindow::SetTextInt(int32_t value)
{
    CString text;
    text.FromInt(value);
    SetText(text);
}

void CJWindow::SetTextFloat(float value)
{
    CString text;
    text.Format("%f", static_cast<double>(value));
    SetText(text);
}

CFont* CJWindow::GetFont() const
{
    return m_pFont;
}

void CJWindow::SetFont(CFont* font)
{
    // Margin, spacing and bevel width were measured at construction and keep their values;
    // GetDialogUnit follows the new font from now on.
    m_pFont = font;
}

void CJWindow::FitWidthToText(const CString& text)
{
    int32_t width = GetFontTextWidth(m_pFont, text);
    if (GetWidth() > width)
        SetSize(width, GetHeight());
}

// Colours ---------------------------------------------------------------

void CJWindow::SetTextColor(const CColor& colour)
{
    m_TextColor = colour;
}

// The setters taking red, green and blue fix alpha at 255; another alpha has to come in through a
// setter that takes a CColor.
void CJWindow::SetTextColorRGB(int32_t red, int32_t green, int32_t blue)
{
    m_TextColor.SetRGBA(red, green, blue, 255);
}

const CColor& CJWindow::GetTextColor() const
{
    return m_TextColor;
}

void CJWindow::SetBackgroundColorRGB(int32_t red, int32_t green, int32_t blue)
{
    m_BackgroundColor.SetRGBA(red, green, blue, 255);
}

void CJWindow::SetHighlightColor(const CColor& colour)
{
    m_HighlightColor = colour;
}

const CColor& CJWindow::GetHighlightColor() const
{
    return m_HighlightColor;
}

void CJWindow::SetFocusOutlineColorRGB(int32_t red, int32_t green, int32_t blue)
{
    m_FocusOutlineColor.SetRGBA(red, green, blue, 255);
}

void CJWindow::SetFifthColorRGB(int32_t red, int32_t green, int32_t blue)
{
    m_FifthColor.SetRGBA(red, green, blue, 255);
}

void CJWindow::SetOutlineColorRGB(int32_t red, int32_t green, int32_t blue)
{
    m_OutlineColor.SetRGBA(red, green, blue, 255);
}

// Geometry --------------------------------------------------------------

void CJWindow::SetRect(const CRect& rect)
{
    m_Rect = rect;
    // A stored content width or height of 0 stands for the window's own, so that side of the
    // content follows each resize. The two sides are decided separately.
    bool hasContentSize = m_pScrollState != nullptr && m_pScrollState->m_ContentWidth != 0;
    m_ContentWidth = hasContentSize ? m_pScrollState->m_ContentWidth : GetWidth();
    hasContentSize = m_pScrollState != nullptr && m_pScrollState->m_ContentHeight != 0;
    m_ContentHeight = hasContentSize ? m_pScrollState->m_ContentHeight : GetHeight();

    m_ScreenRect = rect;
    m_VisibleRect = rect;
    if (m_pParent != nullptr)
    {
        // Scrolling the parent moves its children the other way. With the parent's screen corner
        // at (100, 50) and a vertical scroll of 20, a child at {10, 30, 60, 50} lands on the
        // screen at {110, 60, 160, 80}.
        int32_t dx = m_pParent->m_ScreenRect.left;
        int32_t dy = m_pParent->m_ScreenRect.top;
        if (const CWindowScrollState* scroll = m_pParent->m_pScrollState)
        {
            dx -= scroll->m_ScrollX;
            dy -= scroll->m_ScrollY;
        }
        m_ScreenRect = CRect{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
        m_VisibleRect = Intersect(m_ScreenRect, m_pParent->ViewOf(this));
    }
    int32_t scrollX = m_pScrollState != nullptr ? m_pScrollState->m_ScrollX : 0;
    int32_t scrollY = m_pScrollState != nullptr ? m_pScrollState->m_ScrollY : 0;
    // The visible part in the window's own content coordinates. If only the top 10 rows show, the
    // clip runs from 0 to 10, or from 40 to 50 once the window itself is scrolled down by 40. A
    // window with nothing visible gets an empty clip.
    m_ClipRect =
        CRect{m_VisibleRect.left - m_ScreenRect.left + scrollX, m_VisibleRect.top - m_ScreenRect.top + scrollY,
              m_VisibleRect.right - m_ScreenRect.left + scrollX, m_VisibleRect.bottom - m_ScreenRect.top + scrollY};
    // Comes before the children, since a bar added or dropped here changes the area ViewOf leaves
    // them.
    if (m_pScrollState != nullptr && m_pScrollState->m_ScrollBarsEnabled)
        UpdateScrollBars();
    // The children's own rectangles stay the same; setting them again makes each child work out
    // its screen rectangles from the new ones here, and so on down the tree.
    for (CJWindow* child = m_pFrontChild; child != nullptr; child = child->m_pNextSibling)
        child->SetRect(child->m_Rect);
}

// The parent's scroll bars stand over its content: what of a child lies
// under them is hidden and takes no press, or a row wider or longer than
// its page would cover the bar that scrolls to it.
CRect CJWindow::ViewOf(const CJWindow* child) const
{
    const CWindowScrollState* scroll = m_pScrollState;
    // The bars are exempt, or each would be cut off at its own edge and have nothing left to show.
    if (scroll == nullptr || child == scroll->m_pVerticalBar || child == scroll->m_pHorizontalBar)
        return m_VisibleRect;
    CRect view = m_VisibleRect;
    if (scroll->m_pVerticalBar != nullptr)
        view.right = std::min(view.right, scroll->m_pVerticalBar->m_ScreenRect.left);
    if (scroll->m_pHorizontalBar != nullptr)
        view.bottom = std::min(view.bottom, scroll->m_pHorizontalBar->m_ScreenRect.top);
    return view;
}

const CRect& CJWindow::GetRect() const
{
    return m_Rect;
}

void CJWindow::SetSize(int32_t width, int32_t height)
{
    SetRect(CRect{m_Rect.left, m_Rect.top, m_Rect.left + width, m_Rect.top + height});
}

int32_t CJWindow::GetTitleHeight() const
{
    return 0;
}

int32_t CJWindow::GetLeftInset() const
{
    return 0;
}

void CJWindow::MoveTo(int32_t x, int32_t y)
{
    SetRectXYWH(x, y, GetWidth(), GetHeight());
}

void CJWindow::SetX(int32_t x)
{
    MoveTo(x, m_Rect.top);
}

void CJWindow::SetY(int32_t y)
{
    MoveTo(m_Rect.left, y);
}

void CJWindow::SetWidth(int32_t width)
{
    SetSize(width, GetHeight());
}

void CJWindow::SetHeight(int32_t height)
{
    SetSize(GetWidth(), height);
}

void CJWindow::SetRectXYWH(int32_t x, int32_t y, int32_t width, int32_t height)
{
    SetRect(CRect{x, y, x + width, y + height});
}

void CJWindow::CentreHorizontallyInParent()
{
    // A window wider than its parent sticks out on both sides: 150 in 100 gives x -25.
    if (m_pParent != nullptr)
        SetX((m_pParent->GetWidth() - GetWidth()) / 2);
}

void CJWindow::AlignRightInParent()
{
    // Leaves the parent's margin free at the right: a width of 50 in a parent of 200 with margin
    // 12 gives x 138.
    if (m_pParent != nullptr)
        SetX(m_pParent->GetWidth() - m_pParent->m_Margin - GetWidth());
}

int32_t CJWindow::GetClientWidth() const
{
    bool verticalBar = m_pScrollState != nullptr && m_pScrollState->m_pVerticalBar != nullptr;
    // The vertical bar takes 15 pixels of the width, as the horizontal one does of the height
    // below. SetScrollPosition counts with the same number, so the two have to change together.
    return GetWidth() - (verticalBar ? 15 : 0) - GetLeftInset();
}

int32_t CJWindow::GetClientHeight() const
{
    bool horizontalBar = m_pScrollState != nullptr && m_pScrollState->m_pHorizontalBar != nullptr;
    return GetHeight() - (horizontalBar ? 15 : 0) - GetTitleHeight();
}

int32_t CJWindow::GetDialogUnit() const
{
    // Whole-number division rounds down: a font height of 14 gives 2, and one below 5 gives 0,
    // which makes every metric derived from it 0.
    return GetFontHeight(m_pFont) / 5;
}

void CJWindow::SetBevelUnits(int32_t units)
{
    // Units come from skin files: the width is kept in a byte's range.
    int64_t width = int64_t{units} * GetDialogUnit();
    // The product is formed in 64 bits so that a large unit count cannot overflow before it is
    // limited: 50 units of 3 pixels make 150 and are cut to 127. The shared width reaches windows
    // constructed later; those that exist keep theirs.
    m_BevelWidth = static_cast<int32_t>(width < INT8_MIN ? INT8_MIN : width > INT8_MAX ? INT8_MAX : width);
    CToolkitState& toolkit = GetToolkitState();
    toolkit.m_BevelWidth = m_BevelWidth;
    toolkit.m_BevelWidthSet = true;
}

// Scroll state ----------------------------------------------------------

CWindowScrollState& CJWindow::GetScrollState()
{
    // The reference holds only until the state is freed. A call that ends in
    // FreeScrollStateWhenEmpty, such as SetScrollPosition, may delete it, so ask again afterwards.
    if (m_pScrollState == nullptr)
        m_pScrollState = new CWindowScrollState();
    return *m_pScrollState;
}

void CJWindow::FreeScrollStateWhenEmpty()
{
    if (m_pScrollState != nullptr && m_pScrollState->IsAllZero())
    {
        delete m_pScrollState;
        m_pScrollState = nullptr;
    }
}

CPoint CJWindow::ToContent(CPoint screenPoint) const
{
    const int32_t scrollX = m_pScrollState != nullptr ? m_pScrollState->m_ScrollX : 0;
    const int32_t scrollY = m_pScrollState != nullptr ? m_pScrollState->m_ScrollY : 0;
    // The reverse of how SetRect places children: a screen y of 200 in a window whose top is at
    // 150, scrolled by 40, is content y 90.
    return CPoint{screenPoint.x - m_ScreenRect.left + scrollX, screenPoint.y - m_ScreenRect.top + scrollY};
}

void CJWindow::SetContentSize(int32_t width, int32_t height)
{
    CWindowScrollState& scroll = GetScrollState();
    // Compared before the values are stored, and kept in a local because the state may be deleted
    // two lines further on.
    bool changed = scroll.m_ContentWidth != width || scroll.m_ContentHeight != height;
    scroll.m_ContentWidth = width;
    scroll.m_ContentHeight = height;
    FreeScrollStateWhenEmpty();
    if (changed)
        SetRect(m_Rect);
}

void CJWindow::SetScrollPosition(int32_t x, int32_t y)
{
    CWindowScrollState& scroll = GetScrollState();
    int32_t verticalBar = scroll.m_pVerticalBar != nullptr ? 15 : 0;
    int32_t horizontalBar = scroll.m_pHorizontalBar != nullptr ? 15 : 0;
    // Stops where the end of the content meets the end of the client area. Content 300 wide in a
    // window of 100 with a vertical bar and no left inset allows at most 300 + 15 - 100 = 215, so
    // a request for 250 becomes 215. A content size of 0 sets no upper limit.
    if (scroll.m_ContentWidth != 0 && scroll.m_ContentWidth < GetWidth() + x - verticalBar - GetLeftInset())
        x = scroll.m_ContentWidth + verticalBar + GetLeftInset() - GetWidth();
    if (scroll.m_ContentHeight != 0 && scroll.m_ContentHeight < GetHeight() + y - horizontalBar - GetTitleHeight())
        y = scroll.m_ContentHeight + horizontalBar + GetTitleHeight() - GetHeight();
    // The lower limit comes last: content smaller than the window makes the sum above negative,
    // and the offset then has to be 0.
    scroll.m_ScrollX = x < 0 ? 0 : x;
    scroll.m_ScrollY = y < 0 ? 0 : y;
    FreeScrollStateWhenEmpty();
    SetRect(m_Rect);
}

void CJWindow::SetScrollX(int32_t x)
{
    int32_t y = m_pScrollState != nullptr ? m_pScrollState->m_ScrollY : 0;
    // Compares without GetScrollState, so that setting an offset of 0 on a window that never
    // scrolled does not create a state.
    if (x != (m_pScrollState != nullptr ? m_pScrollState->m_ScrollX : 0))
        SetScrollPosition(x, y);
}

void CJWindow::SetScrollY(int32_t y)
{
    int32_t x = m_pScrollState != nullptr ? m_pScrollState->m_ScrollX : 0;
    if (y != (m_pScrollState != nullptr ? m_pScrollState->m_ScrollY : 0))
        SetScrollPosition(x, y);
}

void CJWindow::EnableScrollBars(bool enable)
{
    if (enable)
    {
        // Only the flag is set here; the bars themselves appear when SetRect or Update next calls
        // UpdateScrollBars.
        GetScrollState().m_ScrollBarsEnabled = true;
        return;
    }
    if (m_pScrollState == nullptr)
        return;
    m_pScrollState->m_ScrollBarsEnabled = false;
    for (CJWindow** bar : {&m_pScrollState->m_pVerticalBar, &m_pScrollState->m_pHorizontalBar})
    {
        // The slot is emptied before Destroy, which may delete the bar at once, so that nothing
        // running meanwhile finds a pointer to it.
        CJWindow* window = *bar;
        *bar = nullptr;
        if (window != nullptr)
            window->Destroy();
    }
    FreeScrollStateWhenEmpty();
}

void CJWindow::UpdateScrollBars()
{
    if (m_pScrollState == nullptr)
        return;
    CScrollBarLayout layout =
        LayOutScrollBars(GetWidth(), GetHeight(), m_ContentWidth, m_ContentHeight, GetTitleHeight(), GetLeftInset());
    // Noted for the SetRect at the end, which calls back into this method. The slot is empty by
    // then, so the same layout finds nothing more to remove and the recursion stops.
    bool removed = false;
    for (bool vertical : {true, false})
    {
        CJWindow*& slot = vertical ? m_pScrollState->m_pVerticalBar : m_pScrollState->m_pHorizontalBar;
        bool shown = vertical ? layout.m_Vertical : layout.m_Horizontal;
        if (!shown && slot != nullptr)
        {
            CJWindow* bar = slot;
            slot = nullptr;
            bar->Destroy();
            (vertical ? m_pScrollState->m_ScrollY : m_pScrollState->m_ScrollX) = 0;
            removed = true;
        }
        else if (shown && slot == nullptr)
        {
            CJScrollBar* bar = new CJScrollBar(this, vertical ? CJScrollBar::VERTICAL : CJScrollBar::HORIZONTAL);
            // Linked without growth, so that a bar cannot enlarge the window it serves. Its proper
            // rectangle is set further down, once both slots are settled.
            AddChild(bar, 0, nullptr, 0, 0, PLACE_NO_GROWTH | PLACE_GROW_WITHOUT_MARGIN);
            slot = bar;
            bar->SetTarget(this);
            bar->SyncFromTarget(this);
        }
    }
    // The bars stay in view: their rects move with the scroll offset.
    CWindowScrollState& scroll = *m_pScrollState;
    auto fit = [&scroll](CJWindow* window, const CRect& rect, int32_t maximum, int32_t value) {
        if (window == nullptr)
            return;
        // The loop above fills the slots with CJScrollBar objects, which is what makes this cast
        // hold.
        CJScrollBar* bar = static_cast<CJScrollBar*>(window);
        // SetRect subtracts the scroll offset from every child, so adding it here cancels out: at
        // a scroll of 40 a bar laid out at top 0 gets top 40 and stays at the same place on the
        // screen.
        CRect moved = OffsetRect(rect, scroll.m_ScrollX, scroll.m_ScrollY);
        if (!SameRect(moved, bar->GetRect()))
            bar->SetRect(moved);
        bar->SetRange(0.0f, static_cast<float>(maximum));
        bar->SetValue(static_cast<float>(value), true);
    };
    fit(scroll.m_pVerticalBar, layout.m_VerticalRect, layout.m_VerticalMaximum, scroll.m_ScrollY);
    fit(scroll.m_pHorizontalBar, layout.m_HorizontalRect, layout.m_HorizontalMaximum, scroll.m_ScrollX);
    // A bar gone takes its scroll with it: the children must be placed for
    // the reset offset now, not at some later move.
    if (removed)
        SetRect(m_Rect);
}
