/*
 * Implements a push button with toggle and latch variants. Mouse, key and hotkey input lead to
 * Click, which plays a sound, flips the checked state where the variant has one, and ends in Fire;
 * Fire runs the owned command or, without one, sends code 0 to the parent. Buttons may be linked
 * into a ring, a circular list in which checking one member unchecks the others and moves the tab
 * stop to it. A painter made by the theme draws the button and sets the room for its caption.
 * After Click or Fire the button may be gone, so callers must not touch it again.
 */
#include "engine/ui/controls/button.h"

#include <cstdint>

#include "engine/core/messages/engine_messages.h"
#include "engine/core/messages/message_bus.h"
#include "engine/graphics/frames/frame_interface.h"
#include "engine/object/editor_hooks.h"
#include "engine/ui/tree/command_callback.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/window_font.h"
#include "engine/ui/skins/skin_painter.h"
#include "engine/ui/skins/skin_theme.h"

namespace {
constexpr int32_t LEFT_BUTTON = 0;
constexpr int32_t RIGHT_BUTTON = 1;
// A press turns into a drag beyond 4 pixels.
constexpr int64_t DRAG_START_DISTANCE = 16;

// The slot owns its command: the old one is deleted, and null just empties the slot. The caller
// hands over a different object from the one already held.
void Replace(CCommandCallback*& slot, CCommandCallback* command)
{
    delete slot;
    slot = command;
}
} // namespace

const char* const BUTTON_ACTION_SOUND = "UI/Button Action.wav";
const char* const BUTTON_SWITCH_SOUND = "UI/Button Switch.wav";

void PlayToolkitSound(const char* name)
{
    CPlaySoundMessage message(name);
    BroadcastMessage(message);
}

void PlayRefusalSound()
{
    PlayToolkitSound("Player Error.wav");
}

CJButton::CJButton(CJWindow* parent)
    : CJWindow(parent)
{
    Init(nullptr);
}

CJButton::CJButton(CJWindow* parent, const CString& caption, CJButton* ringMember)
    : CJWindow(parent, caption)
{
    Init(ringMember);
}

CJButton::CJButton(CJWindow* parent, const char* caption, CJButton* ringMember)
    : CJWindow(parent, caption)
{
    Init(ringMember);
}

CJButton::CJButton(CJWindow* parent, const CString* caption, CJButton* ringMember)
    : CJWindow(parent, caption != nullptr ? *caption : CString())
{
    Init(ringMember);
}

// Shared by all constructors. The plain fields are set before the painter is made, because the
// painter is given this button and may read them.
void CJButton::Init(CJButton* ringMember)
{
    m_Draggable = false;
    m_Greyed = false;
    m_Held = false;
    m_PointerInside = false;
    m_Clicked = false;
    m_Flash = false;
    m_Checked = 0;
    m_Justification = 1;
    m_pNextInRing = nullptr;
    m_pImage = nullptr;
    m_pShapedImage = nullptr;
    m_pOverlayImage = nullptr;
    m_pDisabledImage = nullptr;
    m_CentreImage = false;
    m_TooltipFromHover = 1;
    m_TooltipHotkeyPosition = NO_HOTKEY_POSITION;
    m_TooltipHotkeyLength = 0;
    m_AutoRepeat = false;
    m_pCommand = nullptr;
    m_pDoubleClickCommand = nullptr;
    m_pRightClickCommand = nullptr;
    m_CaptionOverImage = false;
    m_HitTestByShape = true;
    // Outlined unless the painter says otherwise: it is made after.
    SetAlwaysOutlined(true);
    m_pPainter = GetTheme()->CreateButtonPainter(this);
    PainterMetrics();

    SetHoverWithChildren(true);
    SetOwnHotkey(true);
    TakeKeyNamedInCaption();
    // A button that joins a ring starts without a tab stop and takes it from the member it joins;
    // SetChecked later gives it to the checked one.
    SetTabStop(ringMember == nullptr);
    if (ringMember == nullptr)
        return;
    ringMember->SetTabStop(false);
    // Inserts this button right after the given member. If A is alone, B points back to A, giving
    // A, B; joining C to A then gives A, C, B.
    m_pNextInRing = ringMember->m_pNextInRing;
    ringMember->m_pNextInRing = this;
    if (m_pNextInRing == nullptr)
        m_pNextInRing = ringMember;
}

CJButton::~CJButton()
{
    // Comes first, so that no other member is left pointing at a destroyed button.
    UnlinkFromRing();
    delete m_pCommand;
    delete m_pDoubleClickCommand;
    delete m_pRightClickCommand;
    delete m_pPainter;
}

void CJButton::SetText(const CString& text)
{
    CJWindow::SetText(text);
    TakeKeyNamedInCaption();
}

void CJButton::TakeKeyNamedInCaption()
{
    // A hotkey already set is kept; only a button without one takes the key its caption names.
    if (GetHotkeyChar() == 0)
        SetHotkeyChar(KeyNamedByHotkeySpan());
}

// The ring links forward only, so the member before this one is found by walking round until one
// points here. Null outside a ring.
CJButton* CJButton::FindPreviousInRing() const
{
    if (m_pNextInRing == nullptr)
        return nullptr;
    CJButton* member = m_pNextInRing;
    while (member->m_pNextInRing != this)
        member = member->m_pNextInRing;
    return member;
}

// Walks one turn at most, starting here, and falls back on this button when none is checked.
// Outside a ring the next pointer is null and the walk ends after one step.
CJButton* CJButton::CheckedInRing()
{
    for (CJButton* member = this; member != nullptr;)
    {
        if (member->m_Checked != 0)
            return member;
        member = member->m_pNextInRing != this ? member->m_pNextInRing : nullptr;
    }
    return this;
}

void CJButton::UnlinkFromRing()
{
    CJButton* previous = FindPreviousInRing();
    if (previous == nullptr)
        return;
    // A ring of two leaves a button alone, which is no ring at all.
    previous->m_pNextInRing = m_pNextInRing == previous ? nullptr : m_pNextInRing;
    m_pNextInRing = nullptr;
}

bool CJButton::PainterQuery(CMessage& message)
{
    return m_pPainter->HandleMessage(message);
}

void CJButton::PainterMetrics()
{
    m_pPainter->UpdateMetrics();
}

void CJButton::SetTextJustification(int32_t justification)
{
    m_Justification = justification;
}

void CJButton::SetChecked(int32_t value)
{
    m_Checked = value;
    if (!IsInRing())
        return;
    // Unchecking does not pick a successor: if this was the checked member, the ring is left with
    // none checked.
    if (value == 0)
    {
        SetTabStop(false);
        return;
    }
    SetTabStop(true);
    // The nested call passes 0 and returns in the branch above, so the recursion goes one level
    // deep.
    for (CJButton* member = m_pNextInRing; member != this; member = member->m_pNextInRing)
        if (member->GetChecked() != 0)
            member->SetChecked(0);
}

int32_t CJButton::GetChecked() const
{
    return m_Checked;
}

// Reading clears the flag, so several clicks between two calls are reported as one.
bool CJButton::TakeClicked()
{
    bool clicked = m_Clicked;
    m_Clicked = false;
    return clicked;
}

void CJButton::Click()
{
    PlayClickSound();
    Fire();
}

void CJButton::Fire()
{
    m_Clicked = true;
    // Draw clears the flash after one paint. Set on a hidden button, it would wait and show when
    // the button next appears.
    if (IsVisibleInTree())
        m_Flash = true;
    // Last: the command or the parent may destroy this button.
    if (m_pCommand != nullptr)
        m_pCommand->Execute();
    else
        SendCommand(0);
}

bool CJButton::HitImage(CPoint localPoint, CFrameInterface* frame) const
{
    return frame->HitTestPixel(localPoint.x, localPoint.y);
}

void CJButton::PlayClickSound()
{
    PlayToolkitSound(BUTTON_ACTION_SOUND);
}

void CJButton::OnPointerEnter()
{
}

bool CJButton::IsGreyed() const
{
    return m_Greyed;
}

// The rectangle is tested first, so the pixel test gets no point outside the button's size. The
// shape decides only when both the shaped and the overlay image are set; otherwise the whole
// rectangle counts.
bool CJButton::HitsButton(CPoint screenPoint) const
{
    CPoint local = ToContent(screenPoint);
    if (local.x < 0 || local.y < 0 || local.x >= GetWidth() || local.y >= GetHeight())
        return false;
    if (m_pShapedImage != nullptr && m_pOverlayImage != nullptr && m_HitTestByShape)
        return HitImage(local, m_pShapedImage);
    return true;
}

bool CJButton::MouseDown(int32_t button, CPoint point)
{
    // A second press while held is swallowed, so the press point and the repeat schedule do not
    // start afresh.
    if (button == LEFT_BUTTON && m_Held)
        return true;
    if (CJWindow::MouseDown(button, point))
        return true;
    if (button == RIGHT_BUTTON)
    {
        // The right button acts on the press, not the release; without a command the press is
        // answered as not taken.
        if (m_pRightClickCommand == nullptr)
            return false;
        m_pRightClickCommand->Execute();
        return true;
    }
    if (button != LEFT_BUTTON || !HitsButton(point))
        return false;
    // Kept in content coordinates, the ones MouseMove measures the drag distance in.
    m_ButtonPressPoint = ToContent(point);
    m_Held = true;
    m_PointerInside = true;
    if (m_AutoRepeat)
        ScheduleRepeat(0, 0);
    return true;
}

bool CJButton::MouseRepeat(int32_t, CPoint)
{
    // Each repeat is a full click, with its sound and command.
    Click();
    return true;
}

bool CJButton::MouseUp(int32_t button, CPoint point)
{
    bool routed = CJWindow::MouseUp(button, point);
    if (button != LEFT_BUTTON || !m_Held)
        return routed;
    // Cleared before Click, since the click may destroy this button.
    m_Held = false;
    // Releasing outside the button cancels the press. A repeat press gets its clicks from
    // MouseRepeat, so the release adds none.
    if (m_PointerInside && !IsRepeatPress())
        Click();
    return true;
}

bool CJButton::MouseMove(CPoint point, CPoint movement, const CSequence*& cursor)
{
    if (CJWindow::MouseMove(point, movement, cursor))
        return true;
    bool wasInside = m_PointerInside;
    // Updated on each move that reaches here, so a held pointer that leaves and comes back still
    // clicks on release.
    m_PointerInside = HitsButton(point);
    if (m_PointerInside && !wasInside && IsEnabledInTree())
        OnPointerEnter();
    if (m_Draggable && GetCapturedButtons() == 0 && m_Held)
    {
        CPoint content = ToContent(point);
        // The distance is compared squared, which saves a root: a move of (4, 0) gives 16 and is
        // still a press, while (3, 3) gives 18 and starts a drag.
        int64_t dx = content.x - m_ButtonPressPoint.x;
        int64_t dy = content.y - m_ButtonPressPoint.y;
        if (dx * dx + dy * dy > DRAG_START_DISTANCE)
        {
            m_PressPoint = point;
            if (TrackMouse(point, CPoint{0, 0}, 1, cursor))
            {
                // The drag takes the place of the press: the release no longer clicks, and the
                // left button's bit in the captured buttons keeps this block from starting a
                // second drag.
                m_Held = false;
                m_CapturedButtons |= 1;
            }
        }
    }
    return false;
}

void CJButton::ClickRingMember(CJButton* member)
{
    // Brought forward before the click, which may destroy the member. Keys go on working from the
    // new member because KeyDown asks for the parent's front child.
    if (CJWindow* parent = member->GetParent())
        parent->BringToFront(member);
    member->Click();
}

bool CJButton::KeyDown(int32_t key)
{
    // Space clicks only the button that holds the focus: the front child
    // of its parent. A focus flag left on a window behind the front one
    // must not let a button take the blank typed into an edit box.
    const bool holdsFocus = IsFocused() && (m_pParent == nullptr || m_pParent->GetFrontChild() == this);
    // Space and the arrows are handled here only while the level editor is open; at other times
    // the base class gets the key.
    if (!GetEditorHooks().IsLevelEditorOpen() || !holdsFocus)
        return CJWindow::KeyDown(key);
    if (key == KEY_SPACE)
    {
        Click();
        return true;
    }
    if (IsInRing() && key == KEY_RIGHT)
    {
        ClickRingMember(m_pNextInRing);
        return true;
    }
    if (IsInRing() && key == KEY_LEFT)
    {
        // The ring has no ends, and in a ring of two Left and Right reach the same button.
        ClickRingMember(FindPreviousInRing());
        return true;
    }
    return CJWindow::KeyDown(key);
}

bool CJButton::ActivateByHotkey()
{
    if (!TakesKeyPress())
        return false;
    Click();
    return true;
}

bool CJButton::TakesKeyPress() const
{
    return IsEnabled();
}

bool CJButton::TakeKeysFromLabel()
{
    if (!IsInRing())
        return false;
    // With none checked this is the button itself. The member is only brought to the front of its
    // parent; nothing is clicked and no checked state changes.
    CJButton* checked = CheckedInRing();
    if (checked->m_pParent == nullptr || !checked->IsVisible() || !checked->IsEnabled())
        return false;
    checked->m_pParent->BringToFront(checked);
    return true;
}

bool CJButton::DoubleClick(int32_t button, CPoint point, bool& continueAsPress)
{
    if (CJWindow::DoubleClick(button, point, continueAsPress))
        return true;
    // Without a command the answer is false, and continueAsPress stays as the base class left it.
    if (button != LEFT_BUTTON || m_pDoubleClickCommand == nullptr)
        return false;
    m_pDoubleClickCommand->Execute();
    return true;
}

void CJButton::RefreshState()
{
    // A command that can answer whether it is enabled rules the button: each refresh overwrites a
    // state set by hand.
    if (m_pCommand != nullptr && m_pCommand->HasEnableQuery())
        SetEnabled(m_pCommand->IsEnabled());
    CJWindow::RefreshState();
}

bool CJButton::OnHover(CPoint point)
{
    if (!HitsButton(point))
        return CJWindow::OnHover(point);
    // A cut caption is told in full, with the button's own tooltip on the line below it.
    if (GetShownCaption().Compare(m_Text) != 0)
    {
        CString whole = m_Text;
        if (!m_TooltipText.IsEmpty())
        {
            whole += "\n";
            whole += m_TooltipText;
        }
        // The stored hotkey position counts within the tooltip text alone, so it is not passed for
        // this joined text.
        ShowTooltipAt(m_TooltipFromHover != 0, -1, whole, -1, -1, 0);
        return true;
    }
    if (!m_TooltipText.IsEmpty())
    {
        ShowTooltipAt(m_TooltipFromHover != 0, m_TooltipHotkeyPosition, m_TooltipText, -1, -1, m_TooltipHotkeyLength);
        return true;
    }
    return CJWindow::OnHover(point);
}

CString CJButton::GetShownCaption() const
{
    // Blanks around a caption widen the button its painter sizes to it; they
    // are no text to keep, so a caption whose letters fit is drawn as given,
    // and one whose letters do not shows the start of its letters.
    CString letters = m_Text;
    letters.TrimLeft();
    letters.TrimRight();
    const CString shown = FitTextToWidth(m_pFont, letters, GetCaptionRoom());
    return shown.Compare(letters) == 0 ? m_Text : shown;
}

bool CJButton::DrawsCaption() const
{
    return (m_pImage == nullptr && m_pShapedImage == nullptr) || m_CaptionOverImage;
}

int32_t CJButton::GetCaptionRoom() const
{
    // A caption that is not drawn has unlimited room, so it never counts as cut and OnHover goes
    // on to the plain tooltip.
    return DrawsCaption() ? m_pPainter->GetCaptionRoom() : INT32_MAX;
}

void CJButton::DrawCaption(CFrameInterface& frame, int32_t x, int32_t y, int32_t justification)
{
    const CString shown = GetShownCaption();
    const bool whole = shown.Compare(m_Text) == 0;
    // The hotkey's place counts the caption's characters from its first; a
    // cut caption starts at its first letter, so a leading blank moves it.
    const bool hotkeyInPlace = whole || m_Text.GetAt(0) == shown.GetAt(0);
    // The last argument is how many characters of the shown text stand where the caption has them.
    // The cut mark is no part of the caption and is left out; a cut " Open file" starts at "O"
    // instead of the blank and passes 0.
    DrawTextOf(frame, x, y, justification, shown,
               whole           ? shown.GetLength()
               : hotkeyInPlace ? shown.GetLength() - kCutMarkLength
                               : 0);
}

bool CJButton::WantsAutoHotkey() const
{
    return true;
}

void CJButton::Draw(CFrameInterface& frame)
{
    // The painter goes first, so what the base class draws lands on top, and it sees the flash
    // before the flag is cleared.
    m_pPainter->Paint(frame);
    m_Flash = false;
    CJWindow::Draw(frame);
}

void CJButton::SetCommand(CCommandCallback* command)
{
    Replace(m_pCommand, command);
}

void CJButton::SetDoubleClickCommand(CCommandCallback* command)
{
    Replace(m_pDoubleClickCommand, command);
}

void CJButton::SetRightClickCommand(CCommandCallback* command)
{
    Replace(m_pRightClickCommand, command);
}

// The images are not owned: the destructor leaves them alone, so they must outlive their use here.
void CJButton::SetImages(CFrameInterface* frame, bool shaped, bool centre)
{
    m_CentreImage = centre;
    (shaped ? m_pShapedImage : m_pImage) = frame;
    // Null empties the slot and leaves size, bevel and outline as they were.
    if (frame == nullptr)
        return;
    if (shaped)
    {
        SetAlwaysOutlined(false);
        // Must precede the size below, so that a shaped button is exactly as large as its image.
        // Otherwise a 40 x 20 image with a bevel of 2 makes a 44 x 24 button.
        m_BevelWidth = 0;
    }
    SetSize(frame->GetWidth() + 2 * m_BevelWidth, frame->GetHeight() + 2 * m_BevelWidth);
    // A button built before it is added has no parent to grow yet; adding
    // it grows the parent then.
    if (m_pParent != nullptr)
        m_pParent->GrowToContain(this, DEFAULT_GAP);
    // An image takes the caption's place unless the caption is drawn over it, so the caption and
    // its hotkey position become the tooltip. A tooltip set earlier is kept.
    if (m_TooltipText.IsEmpty() && !m_Text.IsEmpty())
    {
        m_TooltipText = m_Text;
        m_TooltipFromHover = 1;
        m_TooltipHotkeyPosition = m_HotkeyPosition;
        m_TooltipHotkeyLength = 1;
    }
}

void CJButton::SetTooltip(const char* text, bool fromHover)
{
    m_TooltipText = text;
    m_TooltipFromHover = fromHover ? 1 : 0;
    // The position taken from the caption in SetImages would mark a wrong letter in this text.
    m_TooltipHotkeyPosition = NO_HOTKEY_POSITION;
}

void CJButton::SetTooltipText(const CString* text, bool fromHover)
{
    if (text != nullptr)
        m_TooltipText = *text;
    else
        m_TooltipText = CString();
    m_TooltipFromHover = fromHover ? 1 : 0;
    m_TooltipHotkeyPosition = NO_HOTKEY_POSITION;
}

CJToggleButton::CJToggleButton(CJWindow* parent, const char* caption, CJButton* ringMember)
    : CJButton(parent, caption, ringMember)
{
}

CJToggleButton::CJToggleButton(CJWindow* parent, const CString& caption, CJButton* ringMember)
    : CJButton(parent, caption, ringMember)
{
}

CJToggleButton::CJToggleButton(CJWindow* parent, const CString* caption, CJButton* ringMember)
    : CJButton(parent, caption, ringMember)
{
}

void CJToggleButton::Click()
{
    // A checked radio button cannot be unchecked by the user.
    if (GetChecked() != 0 && IsInRing())
        return;
    PlayClickSound();
    // Changed before Fire, so the command or the parent already reads the new state.
    SetChecked(GetChecked() == 0 ? 1 : 0);
    Fire();
}

bool CJToggleButton::TakesKeyPress() const
{
    // A checked toggle declines its hotkey, so the key can turn it on but not off; outside a ring
    // a mouse click still turns it off.
    return GetChecked() == 0 && CJButton::TakesKeyPress();
}

void CJToggleButton::PlayClickSound()
{
    PlayToolkitSound(BUTTON_SWITCH_SOUND);
}

CJLatchButton::CJLatchButton(CJWindow* parent, const CString* caption, CJButton* ringMember)
    : CJButton(parent, caption, ringMember)
{
}

// Has no ring test, unlike the toggle button: clicking a checked latch in a ring unchecks it and
// leaves none checked.
void CJLatchButton::Click()
{
    PlayClickSound();
    SetChecked(GetChecked() == 0 ? 1 : 0);
    Fire();
}

void CJLatchButton::PlayClickSound()
{
    PlayToolkitSound(BUTTON_SWITCH_SOUND);
}
