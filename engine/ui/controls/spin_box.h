#pragma once

#include <cstdint>

#include "engine/ui/tree/window.h"

class CCommandCallback;
class CJButton;
class CJEditBox;

// A numeric edit box with two repeating arrow buttons. The value steps by
// the arrows, the wheel, Up and Down, and a right-button drag (upwards
// increases); an optional range clamps it with the error sound. The text
// operations go to the edit box, which keeps the focus whatever child is
// brought to the front. Every change runs the change command and reports
// code 1 to the parent.
//
// A number typed is checked when it is complete (the box left by Tab, a
// click anywhere outside it, Enter, Escape), not a keystroke at a time:
// the digits of 300 pass through 3 and 30 on the way, below a range from
// 105. While it is typed, a change is reported only when the text is a
// number within the range. Once complete, such a number is reported
// again, so that the owner shows what it kept; any other text (emptied, a
// sign alone) gives way to what the box showed before the typing, which is
// reported in its place, and a number out of the range is refused with the
// error sound first. A box whose window is closing checks nothing: the
// last number reported stays.
class CJSpinBox : public CJWindow
{
public:
    explicit CJSpinBox(CJWindow* parent);
    // The name is the spin box's own window text; the template's width
    // sets the edit box's.
    CJSpinBox(CJWindow* parent, const CString& name, const CString& widthTemplate);
    CJSpinBox(CJWindow* parent, const char* name, const char* widthTemplate);
    ~CJSpinBox() override;

    bool TrackMouse(CPoint point, CPoint movement, uint32_t buttons, const CSequence*& cursor) override;
    bool MouseWheel(int32_t steps, CPoint point) override;
    // Enter and Escape also complete a number being typed, and go on.
    bool KeyDown(int32_t key) override;
    // Losing the keys completes a number being typed, and so does a press
    // anywhere outside the box, which may leave them here.
    void SetFocused(bool focused) override;
    void OnPressOutside() override;
    void OnCommand(CJWindow* source, int32_t code) override;
    void BringToFront(CJWindow* child) override;
    bool TakeKeysFromLabel() override;
    void SetText(const CString& text) override;
    using CJWindow::SetText;
    const CString& GetText() const override;
    float GetTextAsFloat() const override;
    // Written so that it reads back as the same value.
    void SetTextFloat(float value) override;
    bool OnHover(CPoint point) override;

    // The value moves by delta, clamped into the range when there is one.
    // A whole number is written with every digit, a fraction in the fewest
    // digits that read back as the same float: the owners read whole
    // numbers digit by digit, and "1e+06" would read as 1.
    void Step(double delta);
    // Both 0: unbounded. Doubles hold every 32-bit count exactly.
    void SetRange(double minimum, double maximum);
    void SetStep(double step) { m_Step = step; }
    // Changed by typing since the owner or an arrow last wrote it, and not
    // yet complete: the owner leaves the text to the person meanwhile.
    bool IsBeingTyped() const { return m_BeingTyped; }
    // A digit, not only a sign or a point: what the box showed before the
    // typing may hold none (a named value's empty box).
    bool HoldsNumber() const;
    // Owned; replaces and deletes the previous one.
    void SetChangeCommand(CCommandCallback* command);
    void SetTooltip(const CString& text, int32_t fromHover);

    CJEditBox* GetEditBox() const { return m_pEditBox; }
    CJButton* GetUpButton() const { return m_pUpButton; }
    CJButton* GetDownButton() const { return m_pDownButton; }

private:
    void Init(const CString& widthTemplate);
    void RunChangeCommand();
    void ShowNumber(double value);
    void WriteText(const CString& text);
    bool HoldsNumberInRange() const;
    void CompleteTyping();

    CJEditBox* m_pEditBox;
    CJButton* m_pUpButton;
    CJButton* m_pDownButton;
    double m_Minimum;
    double m_Maximum;
    double m_Step;
    bool m_BeingTyped;
    // What the box showed before the person began to type.
    CString m_TextBeforeTyping;
    CCommandCallback* m_pChangeCommand;
    CString m_TooltipText;
    int32_t m_TooltipFromHover;
};
