#pragma once

#include <cstdint>

#include "engine/core/memory/dynamic_array.h"
#include "engine/core/messages/member_callback_listener.h"
#include "engine/ui/dialogs/dialog.h"

class CBrickBase;
class CJButton;
class CJCheckBox;
class CJDropDown;
class CJMenuBar;
class CJStaticText;
class CJToggleButton;
class CLevelEditorWindow;

// The editor's floating palette, at the top right of the screen: the menu
// bar, the round with buttons to the previous and next round, the round's
// background, the count of selected bricks, the "Ed.Poly" switch of the
// polygon tool, the "Snap Tool" switch of the vertex snap (kept in the
// settings at once), and one button per brick style; the chosen one is the
// style that placing, restyling and Insert use. Every style has its button
// whatever the background, so that no button moves or goes from under the
// pointer when the background changes: a style the background does not
// offer is greyed, and its tooltip names the background that does.
//
// A style button shows the first frame of its style sheet's "Editor Button
// Sequence" as the sequence library holds it, not a copy: the buttons take
// their pictures again whenever a sequence is rebuilt, which frees the
// frames it had, and whenever a value changes in the property window,
// where a style's sequence is chosen.
class CEditorToolPalette : public CJToolWindow
{
public:
    static constexpr int32_t kStyleButtonWidth = 41;
    static constexpr int32_t kStyleButtonHeight = 25;
    static constexpr int32_t kStyleButtonsPerRow = 4;

    explicit CEditorToolPalette(CLevelEditorWindow* editor);

    void Update(float step) override;
    void OnCommand(CJWindow* source, int32_t code) override;
    // The palette is the field's toolbar: a press on a style cell, a round
    // button, a switch, a label, the background's box or an empty part
    // does what it shows and leaves the keys where the person works (the
    // field, or the window that has them). Only the menu bar's menus take
    // them; the background's list has them while it is open, and gives
    // them back as it closes.
    bool TakesKeysOnPress(CPoint point) const override;
    // A press on the toolbar while the palette has the keys (shown again
    // in front after a target was picked) gives them to the field.
    bool MouseDown(int32_t button, CPoint point) override;
    // The arrows do nothing while the palette has the keys: they are the
    // field's, which nudge the selected bricks.
    bool KeyDown(int32_t key) override;
    // The hotkeys of the palette's own controls, while it has the keys: its
    // menu's rows are the field's commands, which the field's keys reach.
    bool HotkeyOfItsControls(int32_t key);

    // Every style bricks can be laid of, in palette order: sorted as the
    // editor opens, and in the order the last palette showed while the
    // person stays in it.
    void CollectStyles();
    // The editor is left for the menus: its next palette is sorted afresh.
    static void ForgetKeptStyleOrder();
    // The buttons again from the style list, greyed where the round's
    // background does not offer the style; the button of the style asked
    // for is clicked when it is offered, else the first offered.
    void BuildStylePalette(int32_t chosenStyle = -1);
    // Palette order of two style sheets: the common ones first, then by the
    // class name of the bricks they make, then by library index.
    static bool CompareStyleSheetsForPalette(int32_t a, int32_t b);

    // The edited round's display name under the round buttons; true when
    // it differs from the one shown before.
    bool ShowRoundName();
    // The round's background in the background's box, and the style
    // buttons greyed where it does not offer their style, however the
    // background was chosen (the box's list, the round's window).
    void ShowRoundBackground();
    void SetQuantityText(uint32_t count);
    const CString& GetQuantityText() const;
    // Each style button takes its style sheet's button picture again, or
    // shows its name where the style has none.
    void ShowStylePictures();
    // The style of the brick becomes the chosen one when the round's
    // background offers it.
    void SelectStyleOf(const CBrickBase& brick);
    // The chosen style's library index; -1 when none is offered.
    int32_t GetSelectedStyleIndex() const;
    const CDynamicArray<int32_t>& GetStyleIndexes() const { return m_StyleIndexes; }
    const CDynamicArray<CJToggleButton*>& GetStyleButtons() const { return m_StyleButtons; }
    bool IsSnapOn() const { return m_Snap != 0; }
    void SetSnap(bool on);
    // How near a dragged brick's corner must come to a neighbour's to jump.
    int32_t GetSnapRadius() const { return m_SnapRadius; }

    CLevelEditorWindow* GetEditor() const { return m_pEditor; }
    CJMenuBar* GetMenuBar() const { return m_pMenuBar; }
    void SetMenuBar(CJMenuBar* menuBar) { m_pMenuBar = menuBar; }
    CJButton* GetPreviousRoundButton() const { return m_pPreviousRound; }
    CJButton* GetRoundNumberButton() const { return m_pRoundNumber; }
    CJButton* GetNextRoundButton() const { return m_pNextRound; }
    CJDropDown* GetBackgroundDropDown() const { return m_pBackground; }
    CJCheckBox* GetPolygonBox() const { return m_pPolygonBox; }
    CJCheckBox* GetSnapBox() const { return m_pSnapBox; }

    // Whether the buttons to the neighbouring rounds may be used now.
    static bool CanStepToPreviousRound();
    static bool CanStepToNextRound();

private:
    void BuildRoundRow();
    void RefreshRoundButtons();
    void ShowRoundNumber(int32_t round);
    void BuildBackgroundAndSwitches();
    void ChangeBackground();
    void SwitchPolygonTool();
    void StepToRound(int32_t step);
    void AddStyleButton(uint32_t position);
    bool IsOffered(int32_t styleIndex) const;
    void ShowStylePicture(uint32_t position);
    static bool OnSequenceRebuilt(void* palette, CMessage& message);
    static bool OnStyleAdded(void* palette, CMessage& message);

    CLevelEditorWindow* m_pEditor;
    CJMenuBar* m_pMenuBar;
    CJButton* m_pPreviousRound;
    CJButton* m_pRoundNumber;
    CJButton* m_pNextRound;
    CJStaticText* m_pRoundName;
    CJStaticText* m_pBackgroundLabel;
    CJDropDown* m_pBackground;
    CJStaticText* m_pQuantityLabel;
    CJStaticText* m_pQuantityText;
    CJCheckBox* m_pPolygonBox;
    CJCheckBox* m_pSnapBox;
    uint8_t m_Snap;
    uint8_t m_PolygonOn;
    CDynamicArray<int32_t> m_StyleIndexes;
    CDynamicArray<CJToggleButton*> m_StyleButtons;
    int32_t m_SelectedStyle;
    // The background the box and the style buttons show.
    int32_t m_ShownBackground;
    int32_t m_SnapRadius;
    CMemberCallbackListener m_SequenceRebuiltListener;
    CMemberCallbackListener m_StyleAddedListener;
};
