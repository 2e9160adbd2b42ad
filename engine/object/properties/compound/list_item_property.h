#pragma once

#include <cstdint>

#include "engine/object/properties/property.h"
#include "engine/object/reflection.h"

class CClassInfo;
class CObject;
class VirtualArray;

// A member that refers to an item of a named list (a sound, a library item,
// a frame): in memory the item's index, in files the item's name, so lists
// may gain and lose items between runs. Index 0 also stands for the first
// item and for a blank name.
//
// A name missing from the list is fatal, naming the file and the property,
// unless the property falls back to its default, or the file is a person's
// (read inside RunRefusingReports) or the property stands in wherever it is
// read (SetStandsInWherever): there the default stands in and a
// notice says once which item is missing. A default missing from its list
// is fatal too, unless the property allows it: then it stands for index 0,
// quietly (for a list whose default item the program makes sure of
// elsewhere, once, rather than at each object made).
//
// A default stood in for a missing name is the program's choice of the
// moment, not the person's: a property given a member to keep the name in
// writes the name it read back into files, until a value is stored in its
// place, so that the choice comes back with the item.
class ListItemProperty : public Property
{
public:
    using Setter = void (*)(void* object, int32_t index);

    // A null or empty default name means index 0.
    ListItemProperty(const char* fullName, CPropertyMember<int32_t> member, int32_t editorMode, const char* defaultName,
                     Setter setter, bool reopenOption);

    // The list whose items the member indexes.
    virtual VirtualArray* GetList(const void* object) const = 0;
    // Whether the object may refer to the item at the index, where it may
    // not refer to every item of the list: the reference's editor offers
    // only those, and refuses another chosen where every item shows. Null
    // (the default) where every item will do.
    using ChooserFilter = bool (*)(const void* object, uint32_t index);
    // Why the object may not refer to an item the filter leaves out, in
    // the words the refusal shows the person; given with every filter.
    using RefusalText = CString (*)(const void* object, uint32_t index);
    virtual ChooserFilter GetChooserFilter() const;
    RefusalText GetRefusalText() const { return m_pRefusalText; }
    void SetChooserFilter(ChooserFilter filter, RefusalText why)
    {
        m_pChooserFilter = filter;
        m_pRefusalText = why;
    }

    // The class a new item made from the reference's "New" starts as: the
    // kind the object can take, where the list holds items of several.
    using NewItemClassOf = CClassInfo* (*)(const void* object);
    void SetNewItemClassOf(NewItemClassOf classOf) { m_pNewItemClassOf = classOf; }
    // Null where the list's own class stands.
    CClassInfo* GetNewItemClass(const void* object) const
    {
        return m_pNewItemClassOf != nullptr ? m_pNewItemClassOf(object) : nullptr;
    }

    // How a new item made from the reference's "New" starts, where not as
    // its class's defaults: filled from the object (a brick's new style
    // from the one the brick wears). Null: the defaults stand.
    using NewItemStart = void (*)(const void* object, CObject& item);
    void SetNewItemStart(NewItemStart start) { m_pNewItemStart = start; }
    NewItemStart GetNewItemStart() const { return m_pNewItemStart; }

    void SetFallbackToDefault(bool fallback) { m_FallbackToDefault = fallback; }
    void SetDefaultMayBeMissing(bool allowed) { m_DefaultMayBeMissing = allowed; }
    // A name missing from the list stands in as in a person's file, in the
    // data's own files too: for a reference a person sets in files the
    // editor saves in place (a brick's style in a round of the game's own
    // set, in a program folder the person may write), so that no edit
    // stops the game from starting.
    void SetStandsInWherever(bool standsIn) { m_StandsInWherever = standsIn; }
    // Whether those properties stand in at all (by default they do): the
    // content linter holds the data the game ships to the strict rule, so
    // that a missing item it names is reported there.
    static void AllowStandInsWherever(bool allowed);
    // Only an item spelt as the name, byte for byte, is the one it names;
    // one found in another letter case stands for none, as a missing one
    // does: for a reference whose owner finds the file it meant by rules of
    // its own (the chosen round set, renamed or one of several reading
    // alike).
    void SetNamesExactly(bool exactly) { m_NamesExactly = exactly; }
    // The member, beside the index, that keeps the missing name a fallback
    // stands in for (empty while the index is what the file named).
    void KeepMissingNameIn(CPropertyMember<CString> member) { m_MissingNameOffset = member.offset; }
    // The name kept for the fallback, or null without one.
    const CString* GetMissingName(const void* object) const;
    // The check such a property leaves to the program: a default missing
    // from its list is the fatal not-found report.
    void RequireDefault(const void* object) const;
    void SetEditButton(bool shown) { m_EditButton = shown; }
    void SetNewButton(bool shown) { m_NewButton = shown; }
    void SetChooserWidth(int32_t width) { m_ChooserWidth = width; }
    bool GetReopenOption() const { return m_ReopenOption; }
    bool GetEditButton() const { return m_EditButton; }
    bool GetNewButton() const { return m_NewButton; }
    int32_t GetChooserWidth() const { return m_ChooserWidth; }
    const char* GetDefaultName() const { return m_pDefaultName; }
    // The editor's choice goes through the setter like a read value, and
    // takes the place of a kept missing name.
    void Store(void* object, int32_t index) const;

    void CreateEditor(CPropertyWindow* window, void* object, const Property* groupProperty,
                      const char* label) const override;
    bool HasSingleLineValue() const override;
    void CopyValue(void* destination, const void* source, const Property* sourceProperty) const override;
    bool ValuesEqual(const void* objectA, const void* objectB, const Property* propertyOfB) const override;
    void SetDefault(void* object) const override;
    void ToText(const void* object, CString& out) const override;
    void ToPersonText(const void* object, CString& out) const override;
    void FromText(void* object, const char* text, CObjectStream* stream) const override;
    bool ShouldWrite(const void* object) const override;
    bool IsDefault(const void* object) const override;
    // A kept missing name in place of the index's.
    void WriteValueLine(const void* object, CObjectStream& stream) const override;
    void WriteValueInline(const void* object, CObjectStream& stream) const override;
    // An index that names no item is written as the empty name, which reads
    // back as index 0 in both forms.
    void WriteBinary(const void* object, CObjectStream& stream) const override;
    // A name the list does not hold makes the cache unusable (false).
    bool ReadBinary(void* object, CObjectStream& stream) const override;
    // Delta forms on the recorded-call stream (delta_list_item.cpp).
    void WriteDelta(const void* object, CMessageStream& stream, const void* reference) const override;
    void ReadDelta(void* object, CMessageStream& stream) const override;
    void VisitReferences(void* object, CReferenceVisitor& visitor) const override;

protected:
    ListItemProperty(const ListItemProperty& other) = default;

private:
    // standsIn is given for a name read from a file, and set when the
    // default stands in for it.
    int32_t ResolveName(const void* object, const char* text, bool* standsIn = nullptr) const;
    void TellMissingItem(VirtualArray* list, const char* name) const;
    CString* MissingNameMember(void* object) const;
    // The default's index; a default missing from its list is fatal,
    // reported against the program's built-in values, unless allowed.
    int32_t ResolveDefault(const void* object) const;
    // The default's index in the list, or the index 0 a missing default
    // stands for, without any report.
    int32_t FindDefault(VirtualArray* list) const;
    bool HasDefaultName() const;

    const char* m_pDefaultName;
    bool m_ReopenOption;
    bool m_EditButton;
    bool m_NewButton;
    Setter m_pSetter;
    ChooserFilter m_pChooserFilter;
    RefusalText m_pRefusalText = nullptr;
    NewItemClassOf m_pNewItemClassOf = nullptr;
    NewItemStart m_pNewItemStart = nullptr;
    int32_t m_ChooserWidth;
    bool m_FallbackToDefault;
    bool m_DefaultMayBeMissing;
    bool m_StandsInWherever = false;
    bool m_NamesExactly = false;
    // -1 without a member for the missing name.
    int32_t m_MissingNameOffset;
};

// The list-item property of nearly every reference: its list is fixed when
// the property is made ("Destroyed Sound" over the sound list).
class LibraryItemProperty : public ListItemProperty
{
public:
    LibraryItemProperty(const char* fullName, CPropertyMember<int32_t> member, VirtualArray* list, int32_t editorMode,
                        const char* defaultName, Setter setter, bool reopenOption);

    VirtualArray* GetList(const void* object) const override;
    Property* Clone() const override;

private:
    VirtualArray* m_pList;
};
