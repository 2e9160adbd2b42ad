#pragma once

#include <cstdint>

#include "engine/object/properties/property_editor.h"

class CJEditBox;

// An edit box over a property whose value is one line of text (a heap
// string, a text, a translatable text). Every change is applied as it is
// typed.
class StringPropertyEditor : public PropertyEditor
{
public:
    using PropertyEditor::PropertyEditor;

    void CreateControl(bool enabled) override;
    bool OnControlEvent(CJWindow* source, int32_t code) override;
    void SetEnabled(bool enabled) override;
    void Refresh() override;

    CJEditBox* GetEditBox() const { return m_pEditBox; }

private:
    CJEditBox* m_pEditBox = nullptr;
};
