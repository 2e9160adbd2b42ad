// The reference row's clipboard keys: they work on the item's name, and
// choose through the drop-down's own path (ChooseIndex).

#include "editor/properties/editors/object_reference_editor.h"

#include "engine/core/files/file_name_text.h"
#include "engine/core/lists/virtual_array.h"
#include "engine/core/localization/localized_string.h"
#include "engine/object/editor_hooks.h"

namespace {
CLocalizedString s_PastedNamesNoItem("The text pasted names no item of the %s list.",
                                     "Refused in the property window: Ctrl+V on a reference row whose list holds no "
                                     "item of the name on the clipboard; %s is the row's name");
CLocalizedString s_CannotBeLeftEmpty("%s cannot be left empty: choose another in its list.",
                                     "Refused in the property window: Delete on a reference row whose list has no "
                                     "none item; %s is the row's name");
} // namespace

bool CObjectReferenceEditor::RefuseClear()
{
    if (!GetList()->IsNoneItem(0))
    {
        RefuseNamingTheRow(s_CannotBeLeftEmpty);
        return true;
    }
    return RefuseItemNotOffered(0);
}

void CObjectReferenceEditor::RefuseNamingTheRow(const CLocalizedString& words)
{
    CString why;
    why.Format(words.GetText().GetText(), GetProperty()->GetName());
    Refuse(why);
}

bool CObjectReferenceEditor::IsClipboardEnabled() const
{
    return m_pDropDown != nullptr;
}

// Nothing to clear where the none item is the value already.
bool CObjectReferenceEditor::Clear(bool testOnly)
{
    if (!IsClipboardEnabled() || (GetCurrentIndex() == 0 && GetList()->IsNoneItem(0)))
        return false;
    if (!testOnly && !RefuseClear())
    {
        ChooseIndex(0);
        Refresh();
    }
    return true;
}

bool CObjectReferenceEditor::Cut(bool testOnly)
{
    if (!Copy(true) || !Clear(true))
        return false;
    if (!testOnly && !RefuseClear())
    {
        Copy(false);
        Clear(false);
    }
    return true;
}

// A name with blanks around it (copied from a line of text) names the
// item all the same; a clipboard holding no text, or only blanks, gives
// the row nothing to take.
bool CObjectReferenceEditor::Paste(bool testOnly)
{
    CString name;
    if (!IsClipboardEnabled() || !GetEditorHooks().GetClipboardText(name) || name.IsBlank())
        return false;
    if (testOnly)
        return true;
    name.TrimLeft();
    name.TrimRight();
    // A pasted text names a file as a typed one does.
    const int32_t index = GetList()->FindName(FileNameOfText(name));
    if (index < 0)
        RefuseNamingTheRow(s_PastedNamesNoItem);
    else
    {
        ChooseIndex(index);
        Refresh();
    }
    return true;
}
