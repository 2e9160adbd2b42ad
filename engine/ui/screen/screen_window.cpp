/*
 * Sets up the root window over the screen frame, draws the tree and ends it in a fixed order.
 * Construction and destruction also change the shared mouse, keyboard and toolkit state. Drawing
 * enters through DrawAll, then Draw follows the frame's size, sets up the one proxy, and draws the
 * windows before the tooltip. Suspending input flips a flag that the update pass tests first,
 * while drawing does not look at it.
 */
#include "engine/ui/screen/screen_window.h"

#include "engine/app/input/keyboard_state.h"
#include "engine/app/input/mouse_state.h"
#include "engine/graphics/frames/frame_interface.h"
#include "engine/graphics/frames/mapped_proxy_frames.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/toolkit_state.h"

namespace {
CRect BoundsOf(const CFrameInterface& frame)
{
    CRect bounds;
    frame.GetBounds(bounds);
    return bounds;
}
} // namespace

// ShowPointer both shows the pointer and returns the visibility saved here, which the destructor
// puts back.
CScreenWindow::CScreenWindow(CFrameInterface& screenFrame, CFont* font)
    : CJWindow(nullptr, "~CScreenWindow")
    , m_pProxy(std::make_unique<COffsetClippedProxyFrame>(&screenFrame))
    , m_pScreenFrame(&screenFrame)
    , m_FrameBounds(BoundsOf(screenFrame))
    , m_InputEnabled(true)
    , m_SavedPointerVisible(GetMouseState().ShowPointer())
    , m_pTooltipFont(nullptr)
    , m_TooltipBox{0, 0, 0, 0}
    , m_Underline(false)
    , m_UnderlineY(0)
    , m_UnderlineLeft(0)
    , m_UnderlineRight(0)
    , m_pTooltipTarget(nullptr)
    , m_TargetTakesHoverTexts(false)
    , m_LastPointer{0, 0}
    , m_CurrentButton(0)
    , m_PreviousDown(0)
    , m_TearingDown(false)
{
    CToolkitState& toolkit = GetToolkitState();
    if (toolkit.m_pScreenWindow == nullptr)
        toolkit.m_pScreenWindow = this;
    if (font != nullptr)
    {
        toolkit.m_pDefaultFont = font;
        SetFont(font);
    }
    m_Focused = true;
    GetKeyboardState().ClearAll(true);
    GetKeyboardState().ClearTypedQueue(true);
    // A click made before the tree existed is no click on it.
    GetMouseState().TakeButtonsPressed();
    SetRect(CRect{0, 0, m_FrameBounds.right - m_FrameBounds.left, m_FrameBounds.bottom - m_FrameBounds.top});
}

CScreenWindow::~CScreenWindow()
{
    // Called here because the base destructor could no longer reach this class's override, and the
    // proxy would already be gone.
    TearDown();
    GetMouseState().SetPointerVisible(m_SavedPointerVisible);
    GetKeyboardState().ClearAll(true);
    GetKeyboardState().ClearTypedQueue(true);
    m_pProxy.reset();
    CToolkitState& toolkit = GetToolkitState();
    // A second root made while the first stands was never registered, so its end must leave the
    // first one's registration alone.
    if (toolkit.m_pScreenWindow == this)
        toolkit.m_pScreenWindow = nullptr;
}

// The top-level windows go first, while the root, its proxy and its
// registration still stand: their destructors clear the tooltip, restore
// windows they replaced and cancel captures. Marked dying, the root takes
// every window destroyed meanwhile along with the tree instead of queuing
// it for later.
void CScreenWindow::TearDown()
{
    CDeferredDestroyScope scope;
    // GiveKeysBackFrom refuses while this is set, so windows going down with the tree do not pass
    // the keys among themselves.
    m_TearingDown = true;
    m_Dying = true;
    CJWindow::TearDown();
}

bool CScreenWindow::IsScreenWindow() const
{
    return true;
}

void CScreenWindow::GrowToContain(CJWindow*, int32_t)
{
}

bool CScreenWindow::OnHover(CPoint)
{
    ClearTooltip();
    return true;
}

void CScreenWindow::DrawAll()
{
    if (!m_Visible)
        return;
    CDeferredDestroyScope scope;
    Draw(*m_pScreenFrame);
}

void CScreenWindow::Draw(CFrameInterface&)
{
    CRect bounds = BoundsOf(*m_pScreenFrame);
    // Only the size counts: a frame going from 0..640 to 10..650 is still 640 wide and causes no
    // new layout.
    if (bounds.right - bounds.left != m_FrameBounds.right - m_FrameBounds.left ||
        bounds.bottom - bounds.top != m_FrameBounds.bottom - m_FrameBounds.top)
    {
        m_FrameBounds = bounds;
        SetRect(CRect{0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top});
        m_pProxy->SetTarget(m_pScreenFrame);
    }
    m_pProxy->SetOffset(-m_ScreenRect.left, -m_ScreenRect.top);
    m_pProxy->SetClipRect(CRect{0, 0, m_ContentWidth, m_ContentHeight});
    CJWindow::Draw(*m_pProxy);
    // Windows drawn through the same proxy may leave their own offset and clip on it, and the
    // tooltip box is in root coordinates.
    m_pProxy->SetOffset(-m_ScreenRect.left, -m_ScreenRect.top);
    m_pProxy->SetClipRect(CRect{0, 0, m_ContentWidth, m_ContentHeight});
    DrawTooltip();
}

void CScreenWindow::SuspendInput()
{
    // Suspends do not nest: after two of them, one ResumeInput turns input on again.
    if (!m_InputEnabled)
        return;
    m_InputEnabled = false;
    GetMouseState().HidePointer();
}

void CScreenWindow::ResumeInput()
{
    if (m_InputEnabled)
        return;
    m_InputEnabled = true;
    GetMouseState().ShowPointer();
    // Clicks made meanwhile are dropped with the keys.
    GetMouseState().TakeButtonsPressed();
    GetKeyboardState().ClearAll(true);
    GetKeyboardState().ClearTypedQueue(true);
}

void CScreenWindow::ForgetWindow(const CJWindow* window)
{
    // Records of descendants are cleared too; PollMouseButtons tests the pointer again after
    // MouseRepeat and relies on finding null here.
    for (RepeatRecord& record : m_Repeats)
        if (record.window != nullptr && IsInSubtree(record.window, window))
            record = RepeatRecord{};
    // Without a target, later texts go to the tooltip box again.
    if (m_pTooltipTarget != nullptr && IsInSubtree(m_pTooltipTarget, window))
        m_pTooltipTarget = nullptr;
}

CScreenWindow* GetScreenWindow()
{
    return GetToolkitState().m_pScreenWindow;
}
