/*
 * Keeps one owned object behind a pointer slot and moves it between memory, text, XML and binary.
 * Every change of the slot except construction and TakeOut goes through Replace, which installs
 * the new object and then deletes the old one. Text arrives at ReadNameValue, which settles which
 * object the slot holds, and ReadPointedObject then fills it in the order BeforeLoad, SetDefaults,
 * ReadText, AfterLoad. A bad class name ends the program when it comes from text, but only makes
 * ReadBinary answer false.
 */
#include "engine/object/properties/compound/object_pointer_property.h"

#include <cstring>

#include "engine/core/program/error_report.h"
#include "engine/core/lists/virtual_array.h"
#include "engine/core/program/notice_text.h"
#include "engine/object/class_info.h"
#include "engine/object/class_registry.h"
#include "engine/object/editor_hooks.h"
#include "engine/object/object_stream.h"
#include "engine/object/properties/property_reading.h"
#include "engine/object/typed_object_receiver.h"

namespace
{
// Class names in the binary form are at most 99 bytes.
const uint32_t BINARY_CLASS_NAME_BUFFER = 100;

// Callers use the class pointer straight after their checks, so this must not return. The advice
// is appended to the caller's own text.
[[noreturn]] void ReportInvalidClass(CString& text)
{
    AppendUnusableClassAdvice(text);
    ShowErrorReport(CString("Invalid class type"), text);
    ExitAfterFatalError();
}
}

ObjectPointerProperty::ObjectPointerProperty(const char* fullName, CObjectPointerMember member,
                                             const CClassInfo* baseClass, int32_t editorMode,
                                             const CClassInfo* defaultClass)
    : Property(fullName, nullptr, member.offset, member.size, editorMode)
    , m_pBaseClass(baseClass)
    , m_pDefaultClass(defaultClass)
    , m_AllowNone(true)
    , m_ClassChangeable(true)
{
}

// Reading creates no storage: an owner without a value gives null, the same answer as a value that
// holds null.
CObject* ObjectPointerProperty::GetValue(const CObject* owner) const
{
    const void* storage = owner->GetDynamicValue(this);
    return storage != nullptr ? ValueAt<CObject*>(storage) : nullptr;
}

void ObjectPointerProperty::SetValue(CObject* owner, CObject* pointed) const
{
    Replace(GetValueStorage(owner), pointed);
}

// The history is told while the object is still alive; after the delete it could be left with a
// dangling pointer.
void ObjectPointerProperty::DeletePointed(CObject* pointed)
{
    GetEditorHooks().ForgetObjectInPropertyHistory(pointed);
    delete pointed;
}

void ObjectPointerProperty::Replace(void* object, CObject* pointed) const
{
    // The new object is in place before the old one goes, so nothing the
    // old one's destruction sets off can find a dying object through it.
    CObject*& value = ValueAt<CObject*>(object);
    CObject* old = value;
    value = pointed;
    // Storing the object that is already held deletes nothing, so the slot never ends up pointing
    // at freed memory.
    if (old != nullptr && old != pointed)
        DeletePointed(old);
}

// Clears the slot without deleting, so a later Replace or DestroyValue finds null and the caller
// alone must free the object.
CObject* ObjectPointerProperty::TakeOut(void* object) const
{
    CObject*& value = ValueAt<CObject*>(object);
    CObject* pointed = value;
    value = nullptr;
    return pointed;
}

void ObjectPointerProperty::CreateEditor(CPropertyWindow* window, void* object, const Property* groupProperty,
                                         const char* label) const
{
    AddPropertyEditorOfKind(PropertyEditorKind::ObjectPointer, this, groupProperty, window, object, label);
}

Property* ObjectPointerProperty::Clone() const
{
    return new ObjectPointerProperty(*this);
}

bool ObjectPointerProperty::HasSingleLineValue() const
{
    return true;
}

void ObjectPointerProperty::CopyValue(void* destination, const void* source, const Property* sourceProperty) const
{
    // The source is read through its own property, because the pointer may lie at a different
    // offset there than in the destination.
    const CObject* pointed = sourceProperty->ValueAt<CObject*>(source);
    // The new object is made before Replace deletes the old one, so the source is still alive even
    // if both sides are the same slot.
    Replace(destination, pointed != nullptr ? pointed->CreateSameClass() : nullptr);
}

bool ObjectPointerProperty::ValuesEqual(const void* objectA, const void* objectB, const Property* propertyOfB) const
{
    const CObject* a = ValueAt<CObject*>(objectA);
    const CObject* b = propertyOfB->ValueAt<CObject*>(objectB);
    // Two nulls are equal, while null against an object is not; past this line both pointers can
    // be dereferenced.
    if (a == nullptr || b == nullptr)
        return a == b;
    return a->AllPropertiesEqual(*b);
}

void ObjectPointerProperty::ConstructValue(void* object) const
{
    // The slot is raw memory at this point. Going through Replace would read whatever lies there
    // as an old object and delete it.
    ValueAt<CObject*>(object) = nullptr;
}

void ObjectPointerProperty::DestroyValue(void* object) const
{
    Replace(object, nullptr);
}

void ObjectPointerProperty::SetDefault(void* object) const
{
    CObject* pointed = nullptr;
    if (m_pDefaultClass != nullptr)
    {
        // The default object is complete before it enters the slot. Without a default class the
        // value becomes null instead.
        pointed = m_pDefaultClass->CreateObject();
        pointed->SetDefaults();
    }
    Replace(object, pointed);
}

void ObjectPointerProperty::AfterLoad(void* object, bool withReceiver) const
{
    CObject*& pointed = ValueAt<CObject*>(object);
    if (pointed == nullptr)
        return;
    if (withReceiver)
    {
        // The receiver gets the address of the slot itself, since pointed is a reference and not a
        // copy.
        CTypedObjectReceiver receiver(&pointed, m_pBaseClass);
        pointed->AfterLoad(&receiver);
    }
    else
    {
        pointed->AfterLoad(nullptr);
    }
}

// Null becomes empty text, which ReadNameValue turns back into null.
void ObjectPointerProperty::ToText(const void* object, CString& out) const
{
    const CObject* pointed = ValueAt<CObject*>(object);
    if (pointed != nullptr)
        out = pointed->GetClassInfo()->GetClassName();
    else
        out.Empty();
}

void ObjectPointerProperty::FromText(void* object, const char* text, CObjectStream* stream) const
{
    // The null name selects the class-name branch, so the line start of -1 is never used for
    // seeking.
    ReadNameValue(object, nullptr, text, stream, -1);
}

// The lookup result is tested for null first because both later checks dereference it. Each failed
// check ends the program, so a returning call has passed all three.
CObject* ObjectPointerProperty::CreateNamedClass(const char* className) const
{
    const CClassInfo* classInfo = GetClassRegistry().Find(className);
    const char* baseName = m_pBaseClass->GetClassName();
    CString text;
    if (classInfo == nullptr)
    {
        FormatNotice(text, {CurrentFileName()},
                     "Tried to use an unknown class \"%s\" for a \"%s\" (%s). Last file opened = \"%s\"", className,
                     GetName(), baseName, kFileNamePlace);
        ReportInvalidClass(text);
    }
    if (!classInfo->IsKindOf(m_pBaseClass))
    {
        FormatNotice(text, {CurrentFileName()},
                     "Tried to use a %s for a %s when a %s is expected. Last file opened = \"%s\"",
                     classInfo->GetClassName(), GetName(), baseName, kFileNamePlace);
        ReportInvalidClass(text);
    }
    if (classInfo->IsAbstract())
    {
        FormatNotice(text, {CurrentFileName()},
                     "Tried to use the abstract class \"%s\" for a \"%s\" (%s). Last file opened = \"%s\"",
                     classInfo->GetClassName(), GetName(), baseName, kFileNamePlace);
        ReportInvalidClass(text);
    }
    return classInfo->CreateObject();
}

void ObjectPointerProperty::ReadNameValue(void* object, const char* name, const char* value, CObjectStream* stream,
                                          int32_t lineStart) const
{
    CObject* pointed = ValueAt<CObject*>(object);
    // A name other than the property's own means the line belongs to the pointed object. An object
    // already held is kept, whatever its class; otherwise one of the base class is made.
    if (name != nullptr && !HasName(name))
    {
        // An abstract base class gives no object to hold lines written
        // inline; such a line is dropped.
        if (pointed == nullptr)
        {
            pointed = m_pBaseClass->CreateObject();
            if (pointed == nullptr)
                return;
            Replace(object, pointed);
        }
        if (stream != nullptr)
            ReadPointedObject(object, *stream, true, lineStart);
        return;
    }

    if (value[0] == '\0')
    {
        Replace(object, nullptr);
        return;
    }
    // A held object of the named class is reused and reset to defaults below; only a different
    // class, or an empty slot, brings a new object.
    if (pointed == nullptr || CompareItemNames(pointed->GetClassInfo()->GetClassName(), value) != 0)
    {
        Replace(object, CreateNamedClass(value));
    }
    if (stream != nullptr)
    {
        ReadPointedObject(object, *stream, false, lineStart);
    }
    else
    {
        // The editor's choice of a class: a fresh, defaulted object.
        CObject* chosen = ValueAt<CObject*>(object);
        chosen->BeforeLoad();
        chosen->SetDefaults();
    }
}

// The slot must already hold an object. Properties the text doesn't mention keep their defaults,
// because these are set before reading.
void ObjectPointerProperty::ReadPointedObject(void* object, CObjectStream& stream, bool isInline,
                                              int32_t lineStart) const
{
    CObject* pointed = ValueAt<CObject*>(object);
    pointed->BeforeLoad();
    pointed->SetDefaults();
    {
        // The braces end this context before AfterLoad runs.
        CPropertyFileContext context(*this);
        if (isInline)
        {
            // The claimed line has already been consumed, so the stream goes back to its start and
            // the object reads that line itself.
            stream.Seek(static_cast<uint32_t>(lineStart));
            pointed->ReadText(stream, true);
        }
        else if (NextLineOpensBlock(stream))
        {
            // With no block after the class name, the object simply stays at its defaults.
            pointed->ReadText(stream, false);
        }
    }
    AfterLoad(object, true);
}

bool ObjectPointerProperty::ShouldWrite(const void* object) const
{
    return ValueAt<CObject*>(object) != nullptr || GetAlwaysWrite();
}

bool ObjectPointerProperty::IsDefault(const void* object) const
{
    const CObject* pointed = ValueAt<CObject*>(object);
    // If either is null, only both being null counts as default: an empty slot is not the default
    // when a default class exists.
    if (m_pDefaultClass == nullptr || pointed == nullptr)
        return m_pDefaultClass == nullptr && pointed == nullptr;
    // What SetDefault makes: an object of the default class, all defaults.
    return pointed->GetClassInfo() == m_pDefaultClass && pointed->AllPropertiesDefault();
}

void ObjectPointerProperty::WriteValueLine(const void* object, CObjectStream& stream) const
{
    CObject* pointed = ValueAt<CObject*>(object);
    if (pointed != nullptr)
        pointed->WriteText(stream, true);
    else
        stream.WriteLine("");
}

void ObjectPointerProperty::WriteValueInline(const void* object, CObjectStream& stream) const
{
    CObject* pointed = ValueAt<CObject*>(object);
    if (pointed != nullptr)
        pointed->WriteXml(stream);
}

void ObjectPointerProperty::WriteBinary(const void* object, CObjectStream& stream) const
{
    CObject* pointed = ValueAt<CObject*>(object);
    // An empty name stands for null and nothing follows it; ReadBinary stops at the same point.
    stream.WriteCountedString(pointed != nullptr ? pointed->GetClassInfo()->GetClassName() : "");
    if (pointed != nullptr)
        pointed->WriteBinary(stream);
}

bool ObjectPointerProperty::ReadBinary(void* object, CObjectStream& stream) const
{
    // The old object goes first, so a failure before creation leaves the slot null. If the
    // object's own ReadBinary fails, the partly read object stays in the slot.
    Replace(object, nullptr);
    char className[BINARY_CLASS_NAME_BUFFER];
    stream.ReadCountedStringInto(className, sizeof className);
    if (stream.HasReadCameShort())
        return false;
    if (className[0] == '\0')
        return true;
    const CClassInfo* classInfo = GetClassRegistry().Find(className);
    // Checked before creation, with null first, so no object of an unusable class is ever made.
    if (classInfo == nullptr || classInfo->IsAbstract() || !classInfo->IsKindOf(m_pBaseClass))
        return false;
    CObject* pointed = classInfo->CreateObject();
    Replace(object, pointed);
    CPropertyFileContext context(*this);
    pointed->BeforeLoad();
    pointed->SetDefaults();
    return pointed->ReadBinary(stream);
}

bool ObjectPointerProperty::ClaimsName(const char* name) const
{
    // Index 1 exists only from two properties up; a base class with a single property claims no
    // name.
    return m_pBaseClass->GetPropertyCount() >= 2 &&
           CompareItemNames(name, m_pBaseClass->GetProperty(1)->GetName()) == 0;
}

void ObjectPointerProperty::VisitReferences(void* object, CReferenceVisitor& visitor) const
{
    CObject* pointed = ValueAt<CObject*>(object);
    if (pointed != nullptr)
        pointed->VisitReferences(visitor);
}
