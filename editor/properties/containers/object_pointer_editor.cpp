/*
 * Builds and serves the property row of an owned object pointer. The constructor lists classes for
 * an empty pointer and conversions for a filled one, and CreateControl picks its controls by the
 * same test. Choosing, converting, pasting and clearing change the pointer through the property
 * and then reopen the window, because the controls fit only the state they were built for. Steps
 * that would drop the present object first ask MayLosePointed. Each list of choices runs in step
 * with an array of classes or converters, so a selected id leads to what it stands for.
 */
#include "editor/properties/containers/object_pointer_editor.h"

#include "editor/properties/containers/edited_round_guard.h"
#include "editor/properties/property_window.h"
#include "engine/core/localization/localized_string.h"
#include "engine/graphics/fonts/font.h"
#include "engine/object/class_info.h"
#include "engine/object/class_registry.h"
#include "engine/object/dynamic_property_table.h"
#include "engine/object/editor_hooks.h"
#include "engine/object/object_converter.h"
#include "engine/object/properties/compound/object_pointer_property.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/tree/placement_codes.h"

namespace {
CLocalizedString s_None("(none)");
CLocalizedString s_Delete("Delete");
CLocalizedString s_ConvertTo(".Convert to...");
// The button and the comment take the width of these samples, whatever
// their text.
const char* const BUTTON_SAMPLE = "Max Button Width Example Text. Testing, testing, 123";
const char* const COMMENT_SAMPLE = "Max Button Width Example Text";
constexpr int32_t CHOOSER_WIDTH_UNITS = 100;

// The text stays empty when there is no object, no dynamic property table, no property named
// "Comment" in it, or no value set for it on this object.
CString CommentOf(const CObject* object)
{
    if (object == nullptr)
        return CString();
    CDynamicPropertyTable* table = object->GetClassInfo()->GetDynamicPropertyTable();
    const Property* comment = table != nullptr ? table->FindByName("Comment") : nullptr;
    if (comment == nullptr || !object->HasDynamicValue(comment))
        return CString();
    CString text;
    comment->ToText(object->GetDynamicValue(comment), text);
    return text;
}

// "Category/Display Name", or the display name alone at the top.
CString ChoiceName(const CClassInfo* classInfo)
{
    CString display;
    classInfo->GetDisplayName(display);
    if (classInfo->GetCategoryPath().IsEmpty())
        return display;
    // The slash makes the category a folder in the chooser's tree: the path "Bricks/Special" and
    // the display name "Bomb" give "Bricks/Special/Bomb".
    CString name(classInfo->GetCategoryPath());
    name.Append("/");
    name.Append(display);
    return name;
}

// "Name: what it does", empty for a class without a help text.
CString HelpLine(const CClassInfo* classInfo)
{
    if (classInfo->GetHelpText().IsEmpty())
        return CString();
    CString line(classInfo->GetNameWithoutPrefix());
    line.Append(": ");
    line.Append(classInfo->GetHelpText());
    return line;
}
} // namespace

ObjectPointerEditor::ObjectPointerEditor(const ObjectPointerProperty* property, const Property* groupProperty,
                                         CPropertyWindow* window, void* object)
    : PropertyEditor(property, groupProperty, window, object)
    , m_pPointer(property)
    , m_Comment(CommentOf(GetPointed()))
    , m_ClassTree(&m_ClassChoices)
{
    // Declaration order matters to the initialisers above: m_pPointer must come before m_Comment,
    // which already calls GetPointed, and m_ClassChoices before the tree that takes its address.
    if (GetPointed() == nullptr)
        ListClasses();
    else
        ListConversions();
}

ObjectPointerEditor::~ObjectPointerEditor() = default;

CObject* ObjectPointerEditor::GetPointed() const
{
    return m_pPointer->ValueAt<CObject*>(GetObject());
}

void ObjectPointerEditor::ListClasses()
{
    if (m_pPointer->GetAllowNone())
    {
        m_ClassChoices.Add(s_None.GetText(), CString());
        // The null entry keeps both arrays in step: with "(none)" at index 0, the first class is
        // at index 1 in each.
        m_ChoiceClasses.Add(nullptr);
    }
    CDynamicArray<CClassInfo*> classes;
    ListCreatableClasses(m_pPointer->GetBaseClass(), classes);
    for (const CClassInfo* classInfo : classes)
    {
        m_ClassChoices.Add(ChoiceName(classInfo), HelpLine(classInfo));
        m_ChoiceClasses.Add(classInfo);
    }
    // The tree was constructed over a list that was still empty, so it is rebuilt once all entries
    // are in.
    m_ClassTree.Rebuild(&m_ClassChoices);
}

void ObjectPointerEditor::ListConversions()
{
    CObject* pointed = GetPointed();
    for (CObjectConverter* converter = GetFirstObjectConverter(); converter != nullptr;
         converter = converter->GetNext())
    {
        // Reset for each converter, so one that names no result class is skipped below rather than
        // judged by its predecessor's.
        CClassInfo* resultClass = nullptr;
        const char* label = converter->GetLabel(pointed, resultClass);
        // The result goes back into this same pointer, so a conversion is offered only if its
        // class is the pointer's base class or derived from it.
        if (label == nullptr || resultClass == nullptr || !resultClass->IsKindOf(m_pPointer->GetBaseClass()))
            continue;
        // The caption is added just before the first accepted converter. The list therefore stays
        // empty when nothing fits, and otherwise converter 0 is entry 1.
        if (m_Converters.GetCount() == 0)
            m_Conversions.Add(s_ConvertTo.GetText(), CString());
        m_Conversions.Add(CString(label), CString());
        m_Converters.Add(converter);
    }
}

const CClassInfo* ObjectPointerEditor::GetChoiceClass(int32_t id) const
{
    // An id outside the class array gives null, the same answer as for "(none)", and ChooseClass
    // then does nothing.
    if (id < 0 || static_cast<uint32_t>(id) >= m_ChoiceClasses.GetCount())
        return nullptr;
    return m_ChoiceClasses[static_cast<uint32_t>(id)];
}

int32_t ObjectPointerEditor::GetRowGrowth() const
{
    CFont* font = GetWindow() != nullptr ? GetWindow()->GetFont() : nullptr;
    // The comment stands on a line of its own below the button, so the row grows by the font's
    // point size: 12 for a 12-point font, 0 without a comment.
    return m_Comment.HasText() && font != nullptr ? font->GetPointSize() : 0;
}

void ObjectPointerEditor::CreateControl(bool enabled)
{
    CJWindow* page = GetPageClient();
    if (page == nullptr)
        return;
    if (GetPointed() == nullptr)
        CreateClassChooser(page, enabled);
    else
        CreateObjectRow(page, enabled);
}

void ObjectPointerEditor::CreateClassChooser(CJWindow* page, bool enabled)
{
    m_pClassChooser = new CJDropDown(page, &m_ClassTree, CHOOSER_WIDTH_UNITS, nullptr);
    // Entry 0 is "(none)" only when an empty pointer is allowed. Otherwise nothing is preselected,
    // as the first entry would not describe the empty pointer.
    if (m_pPointer->GetAllowNone())
        m_pClassChooser->SelectItem(0, true);
    m_pClassChooser->SetEnabled(enabled && m_pPointer->GetClassChangeable());
    page->AddChild(m_pClassChooser, place::RIGHT_OF_PREVIOUS);
}

void ObjectPointerEditor::CreateObjectRow(CJWindow* page, bool enabled)
{
    CObject* pointed = GetPointed();
    m_pObjectButton = new CJButton(page, BUTTON_SAMPLE);
    // The width is measured while the sample is still the button's text and set again after the
    // real description, so that long and short descriptions give equally wide buttons.
    const int32_t width = m_pObjectButton->GetWidth();
    CString baseName;
    m_pPointer->GetBaseClass()->GetDisplayName(baseName);
    CString description;
    pointed->GetDescription(description, baseName.GetText());
    m_pObjectButton->SetText(description);
    m_pObjectButton->SetWidth(width);
    page->AddChild(m_pObjectButton, place::RIGHT_OF_PREVIOUS);
    // These are the conditions Clear tests as well; without them the button would be shown but do
    // nothing.
    if (m_pPointer->GetAllowNone() && m_pPointer->GetClassChangeable())
    {
        m_pDeleteButton = new CJButton(page, s_Delete.GetText());
        m_pDeleteButton->SetEnabled(enabled);
        page->AddChild(m_pDeleteButton, place::RIGHT_OF_PREVIOUS);
    }
    if (m_Converters.GetCount() != 0)
    {
        m_pConvertChooser = new CJDropDown(page, &m_Conversions, CHOOSER_WIDTH_UNITS, nullptr);
        m_pConvertChooser->SelectItem(0, true);
        m_pConvertChooser->SetEnabled(enabled);
        page->AddChild(m_pConvertChooser, place::RIGHT_OF_PREVIOUS);
    }
    if (m_Comment.HasText())
    {
        m_pCommentText = new CJStaticText(page, COMMENT_SAMPLE);
        const int32_t commentWidth = m_pCommentText->GetWidth();
        m_pCommentText->SetText(m_Comment);
        m_pCommentText->SetWidth(commentWidth);
        // Placed relative to the object button, not to the last control added, which may be
        // "Delete" or the conversion chooser.
        page->AddChild(m_pCommentText, place::BELOW_PREVIOUS, m_pObjectButton);
    }
}

bool ObjectPointerEditor::OnControlEvent(CJWindow* source, int32_t code)
{
    // The null test also protects the comparisons below: controls that were not created are null
    // members, and a null source would match the first of them.
    if (source == nullptr || code != 0)
        return false;
    if (source == m_pClassChooser)
        ChooseClass();
    else if (source == m_pObjectButton)
        GetEditorHooks().OpenObjectProperties(GetPointed(), GetWindow()->GetFileContext());
    else if (source == m_pDeleteButton)
        Clear(false);
    else if (source == m_pConvertChooser)
        Convert();
    else
        return false;
    return true;
}

void ObjectPointerEditor::ChooseClass()
{
    const CClassInfo* chosen = GetChoiceClass(m_pClassChooser->GetSelectedId());
    // Folders and "(none)" leave the empty pointer as it is.
    if (chosen == nullptr)
        return;
    m_pPointer->FromText(GetObject(), chosen->GetClassName(), nullptr);
    ReopenWindow();
}

void ObjectPointerEditor::Convert()
{
    // The first entry is the chooser's caption.
    const int32_t id = m_pConvertChooser->GetSelectedId();
    // With two converters, ids 1 and 2 pass and lead to indexes 0 and 1. The range is tested
    // before MayLosePointed, so picking the caption never plays the refusal sound.
    if (id < 1 || static_cast<uint32_t>(id) > m_Converters.GetCount() || !MayLosePointed())
        return;
    // The object is taken out of the pointer before it is handed to the converter, and the
    // converter's result then fills the same pointer.
    CObject* taken = m_pPointer->TakeOut(GetObject());
    m_pPointer->Store(GetObject(), m_Converters[static_cast<uint32_t>(id) - 1]->Convert(taken));
    ReopenWindow();
}

bool ObjectPointerEditor::MayLosePointed() const
{
    // An empty pointer passes too, so pasting into one is not refused here.
    return !RefuseToLoseEditedRound(GetPointed());
}

bool ObjectPointerEditor::IsClipboardEnabled() const
{
    return true;
}

bool ObjectPointerEditor::Copy(bool testOnly)
{
    CObject* pointed = GetPointed();
    if (pointed == nullptr)
        return false;
    // A test only reports that there is an object to copy and leaves the clipboard as it is.
    if (!testOnly)
        GetEditorHooks().CopyObjectToClipboard(pointed);
    return true;
}

// Copy then Clear; a pointer that may not be emptied is not copied either.
bool ObjectPointerEditor::Cut(bool testOnly)
{
    // Clear in test mode checks that the pointer is filled and may be emptied, without changing
    // it.
    if (!Clear(true))
        return false;
    if (testOnly)
        return true;
    // Asked before copying, so that a refused cut leaves the clipboard's contents alone. Clear
    // asks again below, but by then the answer is known to be yes.
    if (!MayLosePointed())
        return false;
    // Copy must come first: once Clear has stored null there is no object left to copy.
    Copy(false);
    return Clear(false);
}

bool ObjectPointerEditor::Paste(bool testOnly)
{
    if (!GetEditorHooks().ClipboardHoldsClass(m_pPointer->GetBaseClass()))
        return false;
    if (testOnly)
        return true;
    // Asked before the object is made from the clipboard, so a refusal leaves no new object to
    // dispose of.
    if (!MayLosePointed())
        return false;
    CObject* pasted = GetEditorHooks().PasteObjectFromClipboard(false);
    if (pasted == nullptr)
        return false;
    if (!pasted->IsKindOf(m_pPointer->GetBaseClass()))
    {
        // Nothing owns the pasted object until Store, so one of an unfitting class has to be
        // deleted here.
        delete pasted;
        return false;
    }
    m_pPointer->Store(GetObject(), pasted);
    ReopenWindow();
    return true;
}

bool ObjectPointerEditor::Clear(bool testOnly)
{
    // An empty pointer also gives false, so neither Clear nor Cut is offered when there is nothing
    // to remove.
    if (GetPointed() == nullptr || !m_pPointer->GetAllowNone() || !m_pPointer->GetClassChangeable())
        return false;
    if (testOnly)
        return true;
    if (!MayLosePointed())
        return false;
    m_pPointer->Store(GetObject(), nullptr);
    ReopenWindow();
    return true;
}

void ObjectPointerEditor::SetEnabled(bool enabled)
{
    // Only the controls made for the current state exist; the others are null. The object button
    // is left as it is, so a disabled row still lets the object be opened.
    if (m_pClassChooser != nullptr)
        m_pClassChooser->SetEnabled(enabled && m_pPointer->GetClassChangeable());
    if (m_pDeleteButton != nullptr)
        m_pDeleteButton->SetEnabled(enabled);
    if (m_pConvertChooser != nullptr)
        m_pConvertChooser->SetEnabled(enabled);
}

// Nothing is read again here: the description and comment are taken when the row is built, and
// changes made through this row reopen the window.
void ObjectPointerEditor::Refresh()
{
}
