/*
 * Pairs fixed names with the shared blit type objects their getters return, and turns a stored
 * index back into one of them, with "Normal" for an index outside the table.
 */
#include "engine/blit/types/blit_type_registry.h"

#include "engine/blit/types/blit_amplify_light.h"
#include "engine/blit/types/blit_black_bias.h"
#include "engine/blit/types/blit_normal.h"
#include "engine/blit/types/blit_normal_scale.h"
#include "engine/blit/types/blit_shadow.h"
#include "engine/blit/types/blit_transparent_mask.h"
#include "engine/blit/types/blit_type.h"
#include "engine/core/lists/named_value_table_members.h"

template class CNamedValueTable<CBlitType*>;

CBlitTypeRegistry::CBlitTypeRegistry()
{
    // The order of these calls sets the stored indices: "Normal" is 0 and "Blend Amplify Light" is
    // 6, so a new type goes at the end.
    Add("Normal", &GetBlitNormal());
    Add("Transparent Mask", &GetBlitTransparentMask());
    Add("Blend Black Bias", &GetBlitBlendBlackBias());
    Add("Blend Test Light", &GetBlitBlendTestLight());
    Add("Blit As Shadow", &GetBlitAsShadow());
    Add("Normal Scale", &GetBlitNormalScale());
    Add("Blend Amplify Light", &GetBlitBlendAmplifyLight());
}

CBlitType* CBlitTypeRegistry::GetBlitType(int32_t index)
{
    if (index < 0 || static_cast<uint32_t>(index) >= GetCount())
        return &GetBlitNormal();
    return GetEntry(static_cast<uint32_t>(index)).value;
}

CBlitTypeRegistry& GetBlitTypeRegistry()
{
    static CBlitTypeRegistry s_Registry;
    return s_Registry;
}
