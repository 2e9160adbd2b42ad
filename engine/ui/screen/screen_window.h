#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/ui/tree/window.h"
#include "engine/ui/tree/window_weak_pointer.h"

class CFrameInterface;
class COffsetClippedProxyFrame;

// The root of the window tree: it covers the screen frame, owns every
// top-level window and is the only window that reads the input devices.
// Once per update it polls the mouse and keyboard and turns what changed
// into calls of the tree's operations (moves, presses, double clicks,
// button repeats, releases, wheel steps, typed keys, Alt hotkeys,
// clipboard keys); once per draw it draws the tree through its one
// offset-and-clip proxy, then the tooltip box it keeps for every window.
//
// The first root constructed is registered as the toolkit's root until it
// goes. It never grows to contain a child.
class CScreenWindow : public CJWindow
{
public:
    static constexpr int32_t BUTTON_COUNT = 5;

    // A non-null font becomes the toolkit's default font. The pointer is
    // shown; its earlier visibility comes back when the root goes.
    CScreenWindow(CFrameInterface& screenFrame, CFont* font);
    ~CScreenWindow() override;

    // Nothing at all while input is suspended; else the input pass, then
    // every window's update.
    void Update(float step) override;
    // The tree, then the tooltip; a frame whose size changed (a new display
    // mode) gives the root its new rect first. The argument is not used:
    // the root draws into its screen frame.
    void Draw(CFrameInterface& frame) override;
    // The focus chain, a hotkey letter without Alt, the game's listeners on
    // the message bus, then the clipboard keys.
    bool KeyDown(int32_t key) override;
    // A letter, with Alt or without, is a hotkey of the window in front
    // only: the one the person is working in. A window behind it (the main
    // menu behind a dialog) never hears it.
    bool Hotkey(int32_t key) override;
    bool IsScreenWindow() const override;
    void GrowToContain(CJWindow* child, int32_t margin) override;
    // Nothing under a window claimed the hover: no tooltip.
    bool OnHover(CPoint point) override;

    // Whether the game leaves its own keys alone: a modal window stands
    // anywhere (a box, a menu, a popup list), or the window in front is not
    // a screen of the game (a dialog, an input-capture screen, the
    // statistics, the controls window), modal or not. With no window in
    // front the play has them.
    bool KeepsKeysFromGame() const;

    // Draws the tree while the root is visible.
    void DrawAll();

    // Re-evaluates the pointer after a window moved it.
    void UpdateMouseMove();
    // The current button's press repeats on the window while the button is
    // held over it; 0 for the first delay or the interval takes the
    // system's key repeat timing.
    void ScheduleRepeat(CJWindow* window, int32_t firstDelayMs, int32_t intervalMs);
    bool IsRepeatPress() const;
    // Where the keys are for a window opening in front now, the place it
    // gives them back to: the last window of the focus chain, or, while a
    // press or a key that moved them within one window is routed (a click
    // on a dialog's "Save" after a name was typed, a menu's title pressed
    // on the field's toolbar), where they were before it. Null when no
    // window has them.
    CJWindow* WhereTheKeysAreForAWindowOpening();
    // A press, a release, a double click or a key is being routed.
    bool IsRoutingInput() const { return m_RoutingInput; }
    // The keys the leaving window opened in front had (it goes, or gives
    // them up) go to the first place of its way back that still stands
    // shown outside it, where they can be typed into; false when none does
    // or the window has no way back.
    bool GiveKeysBackFrom(const CJWindow* leaving);

    // x -1 places the tooltip below the pointer; an empty text removes it.
    void SetTooltip(bool fromHover, CJWindow* window, int32_t hotkeyPosition, const CString& text, int32_t x, int32_t y,
                    int32_t hotkeyLength);
    void ClearTooltip();
    // A window going away takes its own tooltip with it, and only that.
    void ForgetTooltipOf(const CJWindow* window);
    // A status line that shows tooltip texts in place of the box.
    void SetTooltipTarget(CJWindow* window, bool takesHoverTexts);
    CJWindow* GetTooltipTarget() const { return m_pTooltipTarget; }
    const CString& GetTooltipText() const { return m_TooltipText; }
    const CString& GetWrappedTooltipText() const { return m_WrappedTooltip; }
    const CRect& GetTooltipBox() const { return m_TooltipBox; }
    // What the box is drawn with: its fill, and the font whose colour the text takes.
    const CColor& GetTooltipBoxColour() const { return m_TooltipBoxColour; }
    CFont* GetTooltipFont() const { return m_pTooltipFont; }

    // The tree stops: no input, no updates, no closes; drawing goes on. The
    // pointer hides meanwhile, and keys typed meanwhile are dropped.
    void SuspendInput();
    void ResumeInput();
    bool IsInputEnabled() const { return m_InputEnabled; }

    // Called as a window is destroyed: no repeat and no tooltip target may
    // keep pointing into its subtree.
    void ForgetWindow(const CJWindow* window);
    // True while the root destroys its top-level windows: cancelled
    // captures then leave the pointer alone.
    bool IsTearingDown() const { return m_TearingDown; }

protected:
    void TearDown() override;

private:
    struct RepeatRecord
    {
        CJWindow* window = nullptr;
        uint32_t nextTick = 0;
        uint32_t interval = 0;
        bool repeat = false;
    };
    // A button's latest press that reached the windows.
    struct PressRecord
    {
        bool taken = false;
        // The window under the pointer that the press reached first.
        CWindowWeakPointer<CJWindow> aimedAt;
        CPoint point{0, 0};
        // The mouse's press count when the press was taken, and when its
        // gesture began: a double click's second press goes on the first's.
        uint64_t pressCount = 0;
        uint64_t gestureCount = 0;
        // The last window of the focus chain before the press moved the
        // keys: its release opens windows from there too.
        CWindowWeakPointer<CJWindow> keysBefore;
    };

    void PollMouseButtons(CPoint point);
    // A double click's second press, when its first press reached the
    // windows, goes where the first went or nowhere: the window the first
    // was aimed at must still be the one under the first press's place
    // (its click closed or opened nothing there) or under the pointer.
    bool IsStillAimedAt(const PressRecord& first, CPoint point);
    // The button's press, aimed at what is under the pointer now.
    void PressButton(int32_t button, CPoint point, uint64_t pressCount, uint64_t gestureCount);
    // The button's MouseUp, and its repeats end.
    void ReleaseButton(int32_t button, CPoint point);
    void PollTypedKeys();
    // Routes one input, the keys having been at the window given before it.
    template <typename Route>
    void RouteInput(CJWindow* keysBefore, Route route);
    // MouseMove at the last pointer position after an event, for the
    // pointer shape the tree now wants.
    void RefreshCursor();
    void ApplyCursor(const CSequence* cursor);
    void DrawTooltip();

    std::unique_ptr<COffsetClippedProxyFrame> m_pProxy;
    CFrameInterface* m_pScreenFrame;
    CRect m_FrameBounds;
    bool m_InputEnabled;
    bool m_SavedPointerVisible;
    CFont* m_pTooltipFont;
    CColor m_TooltipBoxColour;
    CColor m_TooltipOutlineColour;
    CString m_TooltipText;
    // The window the tooltip shows for; compared, never followed.
    const CJWindow* m_pTooltipWindow = nullptr;
    CString m_WrappedTooltip;
    CRect m_TooltipBox;
    bool m_Underline;
    int32_t m_UnderlineY;
    int32_t m_UnderlineLeft;
    int32_t m_UnderlineRight;
    CJWindow* m_pTooltipTarget;
    bool m_TargetTakesHoverTexts;
    CPoint m_LastPointer;
    std::array<RepeatRecord, BUTTON_COUNT> m_Repeats;
    std::array<PressRecord, BUTTON_COUNT> m_Presses;
    int32_t m_CurrentButton;
    uint32_t m_PreviousDown;
    bool m_TearingDown;
    // While an input is routed: the last window of the focus chain before it.
    CWindowWeakPointer<CJWindow> m_KeysBeforeInput;
    bool m_RoutingInput = false;
};

// The registered root, or null.
CScreenWindow* GetScreenWindow();
