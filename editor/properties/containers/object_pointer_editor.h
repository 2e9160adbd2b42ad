#pragma once

#include <cstdint>

#include "editor/properties/containers/choice_list.h"
#include "engine/core/lists/list_folder_tree.h"
#include "engine/core/memory/dynamic_array.h"
#include "engine/object/properties/property_editor.h"

class CClassInfo;
class CJButton;
class CJDropDown;
class CJStaticText;
class CObject;
class CObjectConverter;
class ObjectPointerProperty;

// The row of an owned object pointer. Without an object: a drop-down of the
// classes the pointer may hold, grouped by category, "(none)" first when an
// empty pointer is allowed. With one: a button that opens the object in
// the window (saving into the same file), "Delete", the object's comment
// and the conversions offered for it. The clipboard works on the object
// itself. Every change builds the window again.
class ObjectPointerEditor : public PropertyEditor
{
public:
    ObjectPointerEditor(const ObjectPointerProperty* property, const Property* groupProperty,
                        CPropertyWindow* window, void* object);
    ~ObjectPointerEditor() override;

    void CreateControl(bool enabled) override;
    bool OnControlEvent(CJWindow* source, int32_t code) override;
    bool Cut(bool testOnly) override;
    bool Copy(bool testOnly) override;
    bool Paste(bool testOnly) override;
    bool Clear(bool testOnly) override;
    bool IsClipboardEnabled() const override;
    void SetEnabled(bool enabled) override;
    void Refresh() override;
    int32_t GetRowGrowth() const override;

    CObject* GetPointed() const;
    CJDropDown* GetClassChooser() const { return m_pClassChooser; }
    CJButton* GetObjectButton() const { return m_pObjectButton; }
    CJButton* GetDeleteButton() const { return m_pDeleteButton; }
    CJStaticText* GetCommentText() const { return m_pCommentText; }
    CJDropDown* GetConvertChooser() const { return m_pConvertChooser; }
    // The class behind a chooser entry; null for "(none)" and folders.
    const CClassInfo* GetChoiceClass(int32_t id) const;
    CChoiceList& GetClassChoices() { return m_ClassChoices; }
    CChoiceList& GetConversions() { return m_Conversions; }

private:
    void ListClasses();
    void ListConversions();
    void CreateClassChooser(CJWindow* page, bool enabled);
    void CreateObjectRow(CJWindow* page, bool enabled);
    void ChooseClass();
    void Convert();
    // The pointed object is going: not while the level editor shows it.
    bool MayLosePointed() const;

    const ObjectPointerProperty* m_pPointer;
    CString m_Comment;
    CChoiceList m_ClassChoices;
    CDynamicArray<const CClassInfo*> m_ChoiceClasses;
    CListFolderTree m_ClassTree;
    CChoiceList m_Conversions;
    CDynamicArray<CObjectConverter*> m_Converters;
    CJDropDown* m_pClassChooser = nullptr;
    CJButton* m_pObjectButton = nullptr;
    CJButton* m_pDeleteButton = nullptr;
    CJStaticText* m_pCommentText = nullptr;
    CJDropDown* m_pConvertChooser = nullptr;
};
