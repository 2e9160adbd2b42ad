#pragma once

#include <cstdint>

#include "editor/properties/containers/slot_array.h"
#include "engine/object/properties/property_editor.h"

class CJButton;
class CJStaticText;

// The count row of an array (of values or of objects): the count and two
// buttons that delete the selected slot or insert one before it. The
// selection follows the window's focus: whichever slot's row is current.
// After a change the window is built again and shows the row of the
// remembered property in the slot now selected.
class ArrayCountEditor : public PropertyEditor
{
public:
    ArrayCountEditor(const Property* property, const Property* groupProperty, CPropertyWindow* window,
                     void* object);

    void CreateControl(bool enabled) override;
    bool OnControlEvent(CJWindow* source, int32_t code) override;
    void SetEnabled(bool enabled) override;
    void Refresh() override;

    int32_t GetSelection() const { return m_Selection; }
    const Property* GetRememberedProperty() const { return m_pRemembered; }
    CJStaticText* GetCountText() const { return m_pCountText; }
    CJButton* GetDeleteButton() const { return m_pDeleteButton; }
    CJButton* GetInsertButton() const { return m_pInsertButton; }

private:
    void FollowFocus();
    void DeleteSelected();
    void InsertBeforeSelected();
    void RebuildShowing(int32_t selection);
    void UpdateButtons();

    CSlotArray m_Slots;
    int32_t m_Selection = -1;
    const Property* m_pRemembered;
    bool m_Enabled = false;
    CJStaticText* m_pCountText = nullptr;
    CJButton* m_pDeleteButton = nullptr;
    CJButton* m_pInsertButton = nullptr;
};

// The button under an array's rows that appends a slot and shows its row.
class ArrayAppendEditor : public PropertyEditor
{
public:
    ArrayAppendEditor(const Property* property, const Property* groupProperty, CPropertyWindow* window,
                      void* object);

    void CreateControl(bool enabled) override;
    bool OnControlEvent(CJWindow* source, int32_t code) override;
    void SetEnabled(bool enabled) override;
    void Refresh() override;

    CJButton* GetButton() const { return m_pButton; }

private:
    CSlotArray m_Slots;
    CJButton* m_pButton = nullptr;
};

// After the window was built again: the row of the property in the slot,
// or, with no slot, the array's append row.
void ShowSlotRow(const CSlotArray& slots, int32_t slot, const Property* property, const Property* arrayProperty,
                 void* arrayOwner);
