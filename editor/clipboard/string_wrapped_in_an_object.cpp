/*
 * Exposes m_String as the one property this class registers, so the object code can handle the
 * text like any other property, and gives the text itself as the description.
 */
#include "editor/clipboard/string_wrapped_in_an_object.h"

#include "engine/object/properties/scalars/text_property.h"

VP_IMPLEMENT_CLASS(CStringWrappedInAnObject, CObject, 1.0f)

void CStringWrappedInAnObject::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new TextProperty("String", VP_MEMBER(m_String), EDITOR_EDITABLE, ""));
}

CStringWrappedInAnObject::CStringWrappedInAnObject()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CStringWrappedInAnObject::CStringWrappedInAnObject(const CString& text)
    : CStringWrappedInAnObject()
{
    // Set after the delegated constructor, whose SetDefaults would otherwise replace the text.
    m_String = text;
}

CStringWrappedInAnObject::~CStringWrappedInAnObject()
{
    DestroyProperties(SGetClassInfo());
}

void CStringWrappedInAnObject::GetDescription(CString& out, const char*) const
{
    out = m_String;
}
