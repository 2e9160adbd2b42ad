/*
 * Finds the files of the library's sequences, loads them, and hands out playing references to
 * them. A reference asked for by index gets its sequence from the library, and LoadItemFile fills
 * a new sequence through a private copy of the load steps. The code also ties an optional object
 * of per-frame points to sequences, as a dynamic property that GetSequenceCoordinates reads and,
 * where needed, fills.
 */
#include "engine/graphics/sequences/sequence_list.h"

#include "engine/core/settings/paths.h"
#include "engine/graphics/sequences/sequence_ref.h"
#include "engine/object/properties/compound/array_property.h"
#include "engine/object/properties/compound/object_pointer_property.h"
#include "engine/object/properties/scalars/point_property.h"
#include "engine/file_layer_only/system_call_bytes.h"

namespace {

ObjectPointerProperty* s_pCoordinatesProperty =
    new ObjectPointerProperty("Sequence of Coordinates", DynamicValueMember<CObject*>(),
                              CSequenceOfCoordinates::SGetClassInfo(), EDITOR_EDITABLE, nullptr);
// Must stay below the property: statics of one file are initialised from top to bottom, and this
// one takes the pointer's value.
AttachDynamicProperty s_AttachCoordinates(s_pCoordinatesProperty, CSequence::SGetClassInfo(), 0, nullptr);

const ArrayProperty* GetCoordinatesArray()
{
    // Looked up once, by the name RegisterProperties gives the array. The two strings must match,
    // and the cast is unchecked, so that name must stay an ArrayProperty.
    static const auto* s_pArray =
        static_cast<const ArrayProperty*>(CSequenceOfCoordinates::SGetClassInfo()->FindProperty("Coordinates"));
    return s_pArray;
}

} // namespace

CSequenceList::CSequenceList()
    : CResourceLibrary<CSequence>(LIBRARY_SEQUENCES)
    , m_LoadStepsSet(false)
{
}

// Items are folders: the item A/B is the folder <folder>/A/-B.
void CSequenceList::GetItemFilePath(uint32_t index, CString& out)
{
    EnsureEnumerated();
    out.Empty();
    // An index past the end leaves the path empty; it does not fall back to item 0 as
    // CreateReference does.
    if (index >= GetCount())
        return;
    const char* itemName = CSystemCallBytes::Of(GetName(index).SystemBytes());
    const char* namePart = GetFileNamePart(itemName);
    CString path;
    path.Assign(itemName, static_cast<uint32_t>(namePart - itemName));
    out.AssignPath(GetFolder(), path.GetText());
    out.AppendPath("-");
    // A plain append, so the dash and the name form one folder name: "A/B" splits into "A/" and
    // "B" and ends as "-B" inside A.
    out += namePart;
    out.AppendPath("Properties.txt");
}

CObject* CSequenceList::LoadItemFile(const char* folder, const char* name, CObject** out)
{
    CSequence* sequence = new CSequence;
    // Set before the load, so the caller's pointer already holds the sequence while LoadSequence
    // runs.
    if (out != nullptr)
        *out = sequence;
    // The defaults are copied at the first load only.
    if (!m_LoadStepsSet)
    {
        GetDefaultSequenceLoadSteps()->CopyStepsInto(m_LoadSteps);
        m_LoadStepsSet = true;
    }
    // LoadSequence takes a chain it may change, as a build in compressed-storage mode removes
    // steps, so each item gets a fresh copy.
    CImageFilterChain chain;
    m_LoadSteps.CopyStepsInto(chain);
    // Defaults first: a sequence whose load fails still has a frame rate,
    // a blit type and options that make sense.
    sequence->SetDefaults();
    sequence->LoadSequence(folder, name, &chain);
    return sequence;
}

ReferenceFactory CSequenceList::GetReferenceFactory()
{
    return &CSequenceList::CreateReference;
}

// Null outside compressed-storage mode when the display depth is not 8, 16, 24 or 32.
const char* CSequenceList::GetFallbackExtension()
{
    return CSequence::GetCacheKeyword();
}

// The library's own get-by-index runs the enumeration, takes item 0 for an
// index past the end, reports an item that asks for itself while loading,
// loads it and records its use.
CResourceRef* CSequenceList::CreateReference(VirtualArray* list, int32_t index)
{
    auto* sequences = static_cast<CSequenceList*>(list);
    // A negative index turns into a huge unsigned one, so -1 also counts as past the end.
    CSequence* sequence = sequences->GetItemObject(static_cast<uint32_t>(index));
    return new CSequenceRef(list, index, sequence);
}

CSequenceList& GetSequenceList()
{
    static CSequenceList s_SequenceList;
    return s_SequenceList;
}

VP_IMPLEMENT_CLASS(CSequenceOfCoordinates, CObject, 0.0f)

void CSequenceOfCoordinates::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new ArrayProperty(
        "Coordinates", VP_MEMBER(m_Count), VP_MEMBER(m_Capacity), VP_MEMBER(m_pCoordinates), "m_Coordinates", true,
        new PointProperty("Coordinate", ArrayElementMember<CPoint>(), EDITOR_EDITABLE, nullptr, nullptr),
        EDITOR_EDITABLE));
}

CSequenceOfCoordinates::CSequenceOfCoordinates()
    : m_pCoordinates(nullptr)
    , m_Count(0)
    , m_Capacity(0)
{
    ConstructProperties(SGetClassInfo());
}

CSequenceOfCoordinates::~CSequenceOfCoordinates()
{
    DestroyProperties(SGetClassInfo());
}

// Never shrinks: with 8 points held, a count of 5 changes nothing.
void CSequenceOfCoordinates::ExtendTo(uint32_t count)
{
    if (m_Count >= count)
        return;
    // Room for exactly the frames first, so a long sequence does not grow
    // its points one by one.
    if (m_Capacity < count)
        GetCoordinatesArray()->SetCount(this, count, -1, true);
    else
        GetCoordinatesArray()->SetCount(this, count);
}

CSequenceOfCoordinates* GetSequenceCoordinates(CSequence* sequence)
{
    if (sequence == nullptr || !s_pCoordinatesProperty->HasValue(sequence))
        return nullptr;
    CObject* coordinates = s_pCoordinatesProperty->GetValue(sequence);
    if (coordinates == nullptr)
    {
        coordinates = new CSequenceOfCoordinates;
        coordinates->SetDefaults();
        // Stored in the sequence, so later calls find the same object. A caller that only reads,
        // such as CSequenceRef::Draw, can cause this too.
        s_pCoordinatesProperty->SetValue(sequence, coordinates);
    }
    return static_cast<CSequenceOfCoordinates*>(coordinates);
}
