/*
 * Holds what concrete round sets share: two text properties, the shown name, and ring and
 * checkpoint counts worked out afresh from the virtual round accessors on each call.
 */
#include "game/bricks/round_sets/round_set.h"

#include "engine/core/files/file_name_text.h"
#include "engine/object/properties/scalars/text_property.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/round_sets/round_set_texts.h"

VP_IMPLEMENT_ABSTRACT_CLASS(CRoundSet, CObject, 1.0f)

namespace {

const char kNoRingsMarker[] = "No Rings";

} // namespace

void CRoundSet::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(
        new TextProperty("Display Name", VP_MEMBER(m_DisplayName), EDITOR_EDITABLE, "", TextBound::kName));
    classInfo->AddProperty(new TextProperty("Author", VP_MEMBER(m_Author), EDITOR_EDITABLE, "", TextBound::kName));
}

CRoundSet::CRoundSet()
{
    ConstructProperties(SGetClassInfo());
}

CRoundSet::~CRoundSet()
{
    DestroyProperties(SGetClassInfo());
}

void CRoundSet::GetDisplayName(CString& out)
{
    // Cleared first, because a set with neither a name nor a library entry assigns nothing below.
    out.Empty();
    if (m_DisplayName.HasText())
    {
        out = m_DisplayName;
    }
    else
    {
        CResourceLibrary<CRoundSet>& library = GetRoundSetLibrary();
        const int32_t index = library.IndexOfObject(this);
        if (index != -1)
            out = TextOfFileName(library.GetName(static_cast<uint32_t>(index)).FilePart());
    }
    LimitShownLength(out);
}

bool BeginsWithNoRingsMarker(const CString& text)
{
    // The array's size includes its terminating zero, so one less compares just the marker's 8
    // characters and lets other text follow.
    return text.CompareNoCaseN(kNoRingsMarker, sizeof(kNoRingsMarker) - 1) == 0;
}

uint32_t CRoundSet::GetRingTotal() const
{
    const uint32_t count = GetRoundCount();
    if (count == 0)
        return 0;
    uint32_t total = 5 * count;
    const CBrickLayout* first = GetRound(0);
    // Three rounds give 15 rings, or 10 when the first is marked; a first round that is null
    // counts as unmarked.
    if (first != nullptr && BeginsWithNoRingsMarker(first->m_Note1))
        total -= 5;
    return total;
}

uint32_t CRoundSet::GetCheckpointCount() const
{
    const uint32_t count = GetRoundCount();
    // Rounds up: 10 rounds give 9 / 10 + 1 = 1, and 11 give 2. Zero is handled apart because the
    // unsigned count - 1 would wrap.
    return count == 0 ? 0 : (count - 1) / kRoundsPerCheckpoint + 1;
}
