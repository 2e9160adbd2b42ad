#pragma once

#include <cstdint>

#include "engine/core/memory/dynamic_array.h"
#include "engine/ui/dialogs/dialog.h"

class CBrickBase;
class CJCheckBox;
class CJStaticText;
class CLevelEditorWindow;

// The editor's floating palette: the count of selected bricks, the
// "Ed.Poly" switch of the polygon tool, the "Snap Tool" switch of the vertex snap (kept in the settings at once), and the
// brick style that placing, restyling and Insert use.
class CEditorToolPalette : public CJToolWindow
{
public:
    explicit CEditorToolPalette(CLevelEditorWindow* editor);

    void Update(float step) override;
    void OnCommand(CJWindow* source, int32_t code) override;

    void SetQuantityText(uint32_t count);
    const CString& GetQuantityText() const;
    // The style of the brick becomes the chosen one when it is offered.
    void SelectStyleOf(const CBrickBase& brick);
    // The chosen style's library index; -1 when none is offered.
    int32_t GetSelectedStyleIndex() const;
    const CDynamicArray<int32_t>& GetStyleIndexes() const { return m_StyleIndexes; }
    bool IsSnapOn() const { return m_Snap != 0; }
    void SetSnap(bool on);
    // How near a dragged brick's corner must come to a neighbour's to jump.
    int32_t GetSnapRadius() const { return m_SnapRadius; }

private:
    void CollectStyles();
    // "Ed.Poly" ticked attaches the polygon tool, unticked detaches it.
    void SwitchPolygonTool();

    CJStaticText* m_pQuantityLabel;
    CJStaticText* m_pQuantityText;
    CJCheckBox* m_pPolygonBox;
    CJCheckBox* m_pSnapBox;
    CLevelEditorWindow* m_pEditor;
    uint8_t m_PolygonOn;
    uint8_t m_Snap;
    CDynamicArray<int32_t> m_StyleIndexes;
    int32_t m_SelectedStyle;
    int32_t m_SnapRadius;
};
