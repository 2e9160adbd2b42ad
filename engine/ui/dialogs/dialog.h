#pragma once

#include <cstdint>

#include "engine/ui/controls/panel.h"
#include "engine/ui/tree/window_tie.h"
#include "engine/ui/tree/window_weak_pointer.h"

class CFramePainter;
class CJButton;
class CJLatchButton;
class CJResizeControl;

// Edges of a dialog, as bits.
constexpr int32_t EDGE_LEFT = 1;
constexpr int32_t EDGE_TOP = 2;
constexpr int32_t EDGE_RIGHT = 4;
constexpr int32_t EDGE_BOTTOM = 8;

// The dialog frame: painted by the theme's frame painter, with a title,
// dragging by its body, resizing by its edges and corners down to a
// minimum size while it has a resize grip, and an optional close box and
// transparency switch. Presses never fall through it to windows behind.
//
// Enter presses one button, which stands framed from the moment the dialog
// shows: the push button in front in the dialog, the one the arrows or a
// click gave the keys, where a press acts on it; else the dialog's default
// button, which KEY_CONFIRM presses always. A dialog answers Enter once it
// names a default button, or from its start where it says so (the front
// end's screens, the message boxes); a control that takes Enter itself (a
// drop-down, a list that opens its row) has it first.
class CJDialog : public CJPanel
{
public:
    explicit CJDialog(CJWindow* parent);
    CJDialog(CJWindow* parent, const CString& title);
    CJDialog(CJWindow* parent, const char* title);
    ~CJDialog() override;

    void Draw(CFrameInterface& frame) override;
    bool DoubleClick(int32_t button, CPoint point, bool& continueAsPress) override;
    bool MouseDown(int32_t button, CPoint point) override;
    bool TrackMouse(CPoint point, CPoint movement, uint32_t buttons, const CSequence*& cursor) override;
    void OnCommand(CJWindow* source, int32_t code) override;
    bool KeyDown(int32_t key) override;
    CJButton* GetEnterButton() const override;
    // Its own focus, not its parent's.
    bool IsActive() const override;
    // Below the minimum size, while a grip exists, the right or bottom edge
    // moves out; the controls in the corners are placed again.
    void SetRect(const CRect& rect) override;
    // A title wider than the room its bar leaves it widens the dialog.
    void SetText(const CString& text) override;
    int32_t GetTitleHeight() const override;
    const CSequence* GetCursor(CPoint localPoint) override;
    virtual void DrawFrame(CFrameInterface& frame);

    // The button Enter presses while no push button in front takes it; the
    // dialog answers Enter from now on. Null names none. The keys start on
    // it unless a control other than a button has them.
    void SetDefaultButton(CJButton* button);
    CJButton* GetDefaultButton() const;

    // Each adds its control once.
    void AddCloseBox();
    void AddResizeGrip();
    void AddTransparencyToggle();

    // The edges (EDGE_ bits) a local point is near; corners widen them.
    int32_t EdgeHitTest(CPoint localPoint) const;
    // Sets the rect (the minimum applied) and moves the pointer so that it
    // stays on the edges being dragged.
    void ResizeTo(const CRect& rect, int32_t edges, CPoint pointer);

    // Opened for a window that does not hold it (a box beside the menu its
    // buttons call, the statistics over the main menu): the dialog goes when
    // that window goes. Null unties it.
    void GoWith(CJWindow* window) { m_OpenedFor.Watch(window); }

    void SetMovable(bool movable) { m_Movable = movable; }
    bool IsMovable() const { return m_Movable; }
    int32_t GetMinimumWidth() const { return m_MinimumWidth; }
    int32_t GetMinimumHeight() const { return m_MinimumHeight; }
    CJButton* GetCloseBox() const { return m_pCloseBox; }
    CJResizeControl* GetResizeGrip() const { return m_pResizeGrip; }
    CJLatchButton* GetTransparencySwitch() const { return m_pTransparencySwitch; }
    CFramePainter* GetFramePainter() const { return m_pFramePainter; }

protected:
    // Enter presses the push button in front before any default is named.
    void AnswerEnter() { m_AnswersEnter = true; }

private:
    void Init();
    // The default button while it shows and a press acts on it.
    CJButton* PressableDefaultButton() const;
    // Where the keys end in the dialog: down through the windows in front,
    // to a button, a dialog standing in it, a window holding them itself or
    // a control without children.
    CJWindow* FrontControl() const;
    // The same from the window given, down through the windows in front.
    static CJWindow* ControlFrom(CJWindow* front);
    void ApplyMinimumSize(CRect& rect) const;
    void PlaceCornerControls();
    // The part of the title bar the title may take: between the bar's ends
    // and the buttons standing in it, those left of the middle ("Back") and
    // those right of it (the close box, the transparency switch).
    CRect GetTitleRoom() const;
    // Widens the dialog, and its least width with it, until the title,
    // centred on the dialog, stands clear of the buttons on either side.
    void FitTitle();

    CJButton* m_pCloseBox = nullptr;
    CJResizeControl* m_pResizeGrip = nullptr;
    CJLatchButton* m_pTransparencySwitch = nullptr;
    bool m_Movable = true;
    int32_t m_MinimumWidth = 0;
    int32_t m_MinimumHeight = 0;
    CFramePainter* m_pFramePainter = nullptr;
    CWindowTie m_OpenedFor{this};
    CWindowWeakPointer<CJButton> m_DefaultButton;
    bool m_AnswersEnter = false;
};

// A dialog without title whose grip bar runs along its left (orientation
// 0) or top (1) edge; dragged by its body.
class CJToolWindow : public CJDialog
{
public:
    CJToolWindow(CJWindow* parent, int32_t orientation);

    int32_t GetTitleHeight() const override;
    int32_t GetLeftInset() const override;
    void DrawFrame(CFrameInterface& frame) override;

private:
    int32_t m_Orientation;
};
