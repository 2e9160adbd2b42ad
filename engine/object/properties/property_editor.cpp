/*
 * Carries out the clipboard commands and the shared plumbing of the property window's editors,
 * handling a value only as text through its property. Copy and Clear both begin by checking that
 * the clipboard is on and the value has text, and Cut chains the two. Changes go in through
 * FromText and are followed by Refresh, while the clipboard and the window are reached through the
 * editor hooks.
 */
#include "engine/object/properties/property_editor.h"

#include "engine/core/strings/ref_string.h"
#include "engine/object/editor_hooks.h"
#include "engine/object/properties/property.h"

PropertyEditor::PropertyEditor(const Property* property, const Property* groupProperty, CPropertyWindow* window,
                               void* object)
    : m_pLabelWindow(nullptr)
    , m_pWindow(window)
    , m_pObject(object)
    , m_pProperty(property)
    , m_pGroupProperty(groupProperty)
{
}

PropertyEditor::~PropertyEditor() = default;

bool PropertyEditor::Cut(bool testOnly)
{
    // When Copy declines, the value is left uncleared.
    if (!Copy(testOnly))
        return false;
    Clear(testOnly);
    return true;
}

bool PropertyEditor::GetClipboardValueText(CString& text) const
{
    if (!IsClipboardEnabled())
        return false;
    m_pProperty->ToPersonText(m_pObject, text);
    return !text.IsEmpty();
}

bool PropertyEditor::Copy(bool testOnly)
{
    CString text;
    if (!GetClipboardValueText(text))
        return false;
    if (!testOnly)
        GetEditorHooks().SetClipboardText(text);
    return true;
}

bool PropertyEditor::Paste(bool testOnly)
{
    if (!IsClipboardEnabled())
        return false;
    CString text;
    // Fetched even for a test, since whether the clipboard yields text is part of the answer.
    if (!GetEditorHooks().GetClipboardText(text))
        return false;
    if (!testOnly)
    {
        ApplyText(text);
        Refresh();
    }
    return true;
}

bool PropertyEditor::Clear(bool testOnly)
{
    CString text;
    if (!GetClipboardValueText(text))
        return false;
    if (!testOnly)
    {
        // Without a stream, a block-valued kind has no further lines to read.
        m_pProperty->FromText(m_pObject, "", nullptr);
        Refresh();
    }
    return true;
}

bool PropertyEditor::IsClipboardEnabled() const
{
    // Off by default, which makes the base clipboard operations return false; a kind editor
    // overrides this to turn them on.
    return false;
}

void PropertyEditor::OnValueChanged()
{
}

void PropertyEditor::SetRange(float, float)
{
}

int32_t PropertyEditor::GetRowGrowth() const
{
    return 0;
}

void PropertyEditor::ApplyText(const CString& text)
{
    CString encoded;
    m_pProperty->FromText(m_pObject, text.EncodeForText(encoded).GetText(), nullptr);
}

void PropertyEditor::ReopenWindow()
{
    GetEditorHooks().ReopenPropertyWindow(m_pWindow);
}

CJWindow* PropertyEditor::GetPageClient()
{
    return GetEditorHooks().GetPageClient(m_pWindow, this);
}

void AddPropertyEditorOfKind(PropertyEditorKind kind, const Property* property, const Property* groupProperty,
                             CPropertyWindow* window, void* object, const char* label)
{
    const CEditorHooks& hooks = GetEditorHooks();
    // The hook may return null, and then no row is added.
    if (PropertyEditor* editor = hooks.CreatePropertyEditor(kind, property, groupProperty, window, object))
        hooks.AddLabelledField(window, editor, label);
}
