/*
 * Implements a brick that wears down through a series of images, and the style sheet that supplies
 * those images, the sounds and the kind of each edge. A hit enters through OnHit, which picks the
 * edge from the normal and then either adds to the edge counter or moves the brick on to its next
 * image. OnHit answers 0 when the hit only makes a sound, 1 when a damage image is shown and 2
 * when the brick is to be destroyed. The length of the style sheet's image array sets the hits
 * needed, so two images make a three-hit brick.
 */
#include "game/bricks/kinds/brick_n_hit_side.h"

#include <algorithm>

#include "engine/app/sound/sound_list.h"
#include "engine/core/lists/named_value_list.h"
#include "engine/core/localization/localized_string.h"
#include "engine/core/maths/random_r250.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/compound/array_property.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"
#include "game/bricks/base/brick_first_part.h"
#include "game/bricks/base/brick_info.h"
#include "game/bricks/base/brick_style_references.h"
#include "game/bricks/base/brick_style_sheet_as.h"
#include "game/bricks/base/brick_type_table.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/hitter_of_bricks.h"
#include "game/playfield/sprites/sprite_sound.h"

VP_IMPLEMENT_CLASS(CBrickNHitSide, CBrickBasicDestructible, 0.0f)
VP_IMPLEMENT_CLASS(CBrickStyleSheetNHitSide, CBrickStyleSheetBasicDestructible, 0.0f)

namespace {

CLocalizedString s_TextNHitSide("N Hit Side",
                                "The kind of brick that takes several hits and may have a nearly indestructible edge");

CNamedValueList& GetEdgeNames()
{
    // Being local to the function, the list is built on the first call, whatever order static
    // initialisers run in. The count test fills it once, so later callers share the same two
    // entries.
    static CNamedValueList names;
    if (names.GetCount() == 0)
    {
        names.Add("Normal Edge", CBrickStyleSheetNHitSide::NORMAL_EDGE);
        names.Add("Nearly Indestructible Edge", CBrickStyleSheetNHitSide::NEARLY_INDESTRUCTIBLE_EDGE);
    }
    return names;
}

// Built by a static initialiser, so the table exists before any class
// registers against it.
[[maybe_unused]] CNamedValueList& g_EdgeNames = GetEdgeNames();

// Describes one array of sequence list indexes. The count, capacity and data arguments must name
// the three members of the same array, since the property grows and reads the array through them.
ArrayProperty* HitImages(const char* name, CPropertyMember<uint32_t> count, CPropertyMember<uint32_t> capacity,
                         CArrayDataMember data, const char* memberName)
{
    return new ArrayProperty(name, count, capacity, data, memberName, true,
                             new LibraryItemProperty("Hit Image", ArrayElementMember<int32_t>(), &GetSequenceList(),
                                                     EDITOR_EDITABLE, nullptr, nullptr, false),
                             EDITOR_EDITABLE);
}


} // namespace

void CBrickNHitSide::RegisterProperties(CClassInfo* classInfo)
{
    // Each counter is marked as omitted at its default, which is zero for all three, before it is
    // registered.
    auto add = [classInfo](Property* property) {
        property->SetOmitWhenDefault(true);
        classInfo->AddProperty(property);
    };
    add(new UnsignedIntProperty("Debug/Hit Count", VP_MEMBER(m_HitCount), EDITOR_EDITABLE, 0, nullptr, 0, 0));
    add(new FloatProperty("Debug/Partial Hit Accumulation", VP_MEMBER(m_PartialHitAccumulation), EDITOR_EDITABLE,
                          0.0f, nullptr, 0.0f, 0.0f, 0.1f));
    add(new UnsignedIntProperty("Debug/Indestructible Hit Count", VP_MEMBER(m_IndestructibleHitCount),
                                EDITOR_EDITABLE, 0, nullptr, 0, 0));
}

CBrickNHitSide::CBrickNHitSide()
    : m_HitCount(0)
    , m_PartialHitAccumulation(0.0f)
    , m_IndestructibleHitCount(0)
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickNHitSide::~CBrickNHitSide()
{
    DestroyProperties(SGetClassInfo());
}

const CString& CBrickNHitSide::GetTypeDisplayName() const
{
    return s_TextNHitSide.GetText();
}

bool CBrickNHitSide::MustBeDestroyedToFinish() const
{
    return true;
}

// Tells whether something at the given point could hurt the brick, with y growing downwards. For a
// brick at y 200 with a nearly indestructible bottom, a point at y 180 gives dy 20 and is refused,
// while y 170 gives dy 30 and passes. With a hard top the point must be at y 230 or lower on the
// screen. If both edges are hard, no point meets both conditions. Without a style sheet or sprite
// the answer is true.
bool CBrickNHitSide::IsVulnerableFrom(const Vector2& point) const
{
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetNHitSide>(*this);
    if (styleSheet == nullptr || GetSprite() == nullptr)
        return true;
    const float dy = GetSprite()->m_Position.y - point.y;
    if (styleSheet->m_Bottom == CBrickStyleSheetNHitSide::NEARLY_INDESTRUCTIBLE_EDGE && dy < kVulnerableDistance)
        return false;
    if (styleSheet->m_Top == CBrickStyleSheetNHitSide::NEARLY_INDESTRUCTIBLE_EDGE && dy > -kVulnerableDistance)
        return false;
    return true;
}

CClassInfo* CBrickNHitSide::GetStyleSheetClass() const
{
    return CBrickStyleSheetNHitSide::SGetClassInfo();
}

int32_t CBrickNHitSide::OnHit(CHitterOfBricks* hitter, const Vector2& normal)
{
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetNHitSide>(*this);
    if (styleSheet == nullptr)
        return 2;
    // A negative y means the hit landed on the top. Everything else uses the bottom edge's
    // setting, including a purely sideways normal whose y is 0.
    const int32_t edge = normal.y < 0.0f ? styleSheet->m_Top : styleSheet->m_Bottom;
    if (edge == CBrickStyleSheetNHitSide::NEARLY_INDESTRUCTIBLE_EDGE)
    {
        // The counter stops at 25, so a brick loaded with 25 or more is destroyed by its next edge
        // hit instead of counting on. Hits 1 to 24 bounce with a sound. If both edges are hard
        // they share this one counter.
        if (m_IndestructibleHitCount < kEdgeHitsToDestroy)
            m_IndestructibleHitCount++;
        if (m_IndestructibleHitCount >= kEdgeHitsToDestroy)
            return 2;
        PlaySpriteSound(styleSheet->m_IndestructibleSound);
        return 0;
    }
    const uint32_t images = styleSheet->m_HitSequenceCount;
    // Partial damage applies only when there are images to step through and a hitter to ask for
    // its strength. Without either, the hit counts in full.
    if (images > 0 && hitter != nullptr)
    {
        // With a strength of 0.5 the first hit brings the sum to 0.5 and ends here with a sound,
        // and the second reaches 1.0 and goes on as one counted hit.
        m_PartialHitAccumulation += hitter->GetHitStrength();
        if (m_PartialHitAccumulation < 1.0f)
        {
            PlaySpriteSound(styleSheet->m_SmallBallDidPartialDamageSound);
            return 0;
        }
    }
    // Capping the count at images + 1 keeps it from growing without limit. With two images, hits
    // one and two leave counts 1 and 2 and show entries 0 and 1, and hit three makes the count 3
    // and destroys. With no images the first hit gives 1 and destroys.
    if (m_HitCount <= images)
        m_HitCount++;
    // Any excess over 1.0 is dropped, not carried over: two hits of 0.75 make one counted hit and
    // the next starts from zero.
    m_PartialHitAccumulation = 0.0f;
    // A saved count at or past the images (a level saved before its style
    // lost images, or edited by hand) destroys rather than showing an image
    // past the end.
    if (m_HitCount >= images + 1)
        return 2;
    PlaySpriteSound(styleSheet->m_DamagedSound);
    ShowOnFirstPart(*this, PickHitImage(m_HitCount - 1), PartStart::Kept);
    return 1;
}

// Needs a style sheet with at least one image, because the pointer is not tested and images - 1
// would wrap around at zero. OnHit ensures both, having returned 2 earlier in either case.
int32_t CBrickNHitSide::PickHitImage(uint32_t d) const
{
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetNHitSide>(*this);
    const uint32_t images = styleSheet->m_HitSequenceCount;
    d = std::min(d, images - 1);
    // Variation A must match the main array in length before any variation is used. If it doesn't,
    // the main image is shown even when variation B would match.
    if (styleSheet->m_HitSequenceVariationACount != images)
        return styleSheet->m_HitSequenceIndexes[d];
    // A draw of 1 takes variation A and a draw of 2 takes variation B if its length matches.
    // Otherwise 2 falls back to the main image, just as 0 does. The length tests also keep d
    // inside whichever array is read.
    const uint32_t r = GameRandom().Below(3);
    if (styleSheet->m_HitSequenceVariationBCount == images && r == 2)
        return styleSheet->m_HitSequenceVariationBIndexes[d];
    return r == 1 ? styleSheet->m_HitSequenceVariationAIndexes[d] : styleSheet->m_HitSequenceIndexes[d];
}

void CBrickStyleSheetNHitSide::RegisterProperties(CClassInfo* classInfo)
{
    // ConvertFromBrickInfo looks this property up by the name "Hit Image", so the two strings must
    // change together.
    classInfo->AddProperty(HitImages("Hit Image", VP_MEMBER(m_HitSequenceCount), VP_MEMBER(m_HitSequenceCapacity),
                                     VP_MEMBER(m_HitSequenceIndexes), "m_HitSequenceIndexes"));
    classInfo->AddProperty(HitImages("Hit Image Variation A", VP_MEMBER(m_HitSequenceVariationACount),
                                     VP_MEMBER(m_HitSequenceVariationACapacity),
                                     VP_MEMBER(m_HitSequenceVariationAIndexes), "m_HitSequenceVariationAIndexes"));
    classInfo->AddProperty(HitImages("Hit Image Variation B", VP_MEMBER(m_HitSequenceVariationBCount),
                                     VP_MEMBER(m_HitSequenceVariationBCapacity),
                                     VP_MEMBER(m_HitSequenceVariationBIndexes), "m_HitSequenceVariationBIndexes"));
    classInfo->AddProperty(
        new LibraryItemProperty("Top", VP_MEMBER(m_Top), &GetEdgeNames(), EDITOR_EDITABLE, "Normal Edge", nullptr, false));
    classInfo->AddProperty(new LibraryItemProperty("Bottom", VP_MEMBER(m_Bottom), &GetEdgeNames(), EDITOR_EDITABLE,
                                                   "Normal Edge", nullptr, false));
    AddListReference(classInfo, "Damaged Sound", VP_MEMBER(m_DamagedSound), &GetSoundList(),
             "Played when a 3 hit brick is hit the first or second time");
    AddListReference(classInfo, "Indestructible Sound", VP_MEMBER(m_IndestructibleSound), &GetSoundList());
    AddListReference(classInfo, "Small Ball Did Partial Damage Sound", VP_MEMBER(m_SmallBallDidPartialDamageSound), &GetSoundList());
}

CBrickStyleSheetNHitSide::CBrickStyleSheetNHitSide()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickStyleSheetNHitSide::~CBrickStyleSheetNHitSide()
{
    DestroyProperties(SGetClassInfo());
}

bool CBrickStyleSheetNHitSide::ConvertFromBrickInfo(const CBrickInfo& info)
{
    // Maps each old type to its edges. The first two rows name the hard edge, but the last two
    // name the edge that takes the three hits, so the hard edge is the opposite one.
    static const struct
    {
        int32_t brickType;
        Edge top;
        Edge bottom;
    } kinds[] = {{BRICK_TYPE_INDESTRUCTIBLE_TOP, NEARLY_INDESTRUCTIBLE_EDGE, NORMAL_EDGE},
                 {BRICK_TYPE_INDESTRUCTIBLE_BOTTOM, NORMAL_EDGE, NEARLY_INDESTRUCTIBLE_EDGE},
                 {BRICK_TYPE_THREE_HIT, NORMAL_EDGE, NORMAL_EDGE},
                 {BRICK_TYPE_THREE_HIT_BOTTOM, NEARLY_INDESTRUCTIBLE_EDGE, NORMAL_EDGE},
                 {BRICK_TYPE_THREE_HIT_TOP, NORMAL_EDGE, NEARLY_INDESTRUCTIBLE_EDGE}};
    for (const auto& kind : kinds)
    {
        if (kind.brickType != info.m_BrickType)
            continue;
        CBrickStyleSheetBasicDestructible::ConvertFromBrickInfo(info);
        const auto* hitImages = static_cast<const ArrayProperty*>(SGetClassInfo()->FindProperty("Hit Image"));
        // The two sequences are appended, not assigned, so the three-hit result relies on the
        // array being empty beforehand. The property handles the growth of the array and returns
        // the address of the new element.
        for (int32_t sequence : {info.m_Sequence2, info.m_Sequence3})
            *static_cast<int32_t*>(hitImages->AppendElement(this)) = sequence;
        m_Top = kind.top;
        m_Bottom = kind.bottom;
        m_DamagedSound = info.m_DamagedSound;
        m_IndestructibleSound = info.m_IndestructibleSound;
        // Partial damage borrows the bounce sound, so a converted brick sounds the same for a weak
        // hit as for a hit on its hard edge.
        m_SmallBallDidPartialDamageSound = info.m_IndestructibleSound;
        return true;
    }
    return false;
}

CClassInfo* CBrickStyleSheetNHitSide::GetBrickClass() const
{
    return CBrickNHitSide::SGetClassInfo();
}
