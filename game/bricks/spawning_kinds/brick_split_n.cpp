/*
 * Breaks a brick into several others in two stages, with m_SplitState remembering the stage
 * between calls. The first OnDestroyed call starts the sound, sequence and particles through
 * StartSplitting, and refuses the destruction if a sequence has to play. UpdateAppearance then
 * watches that sequence and, once it is over, calls Destroy again, which brings OnDestroyed to
 * SpawnChildren. Looks, sound and the list of children come from the style sheet, so the brick
 * itself holds just its state.
 */
#include "game/bricks/spawning_kinds/brick_split_n.h"

#include "engine/app/sound/sound_list.h"
#include "engine/core/localization/localized_string.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/compound/array_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/compound/object_pointer_property.h"
#include "game/bricks/base/brick_first_part.h"
#include "game/bricks/base/brick_shape_defaults.h"
#include "game/bricks/spawning_kinds/brick_split_n_child.h"
#include "game/bricks/base/brick_style_sheet_as.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/effects/particle_generator.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/sprite_list.h"
#include "game/playfield/sprites/sprite_part.h"
#include "game/playfield/sprites/sprite_sound.h"

VP_IMPLEMENT_CLASS(CBrickSplitN, CBrickBase, 0.0f)
VP_IMPLEMENT_CLASS(CBrickStyleSheetSplitN, CBrickStyleSheet, 0.0f)

namespace {

CLocalizedString s_TextSplitN("Splitter", "The kind of brick that breaks into several smaller bricks");

} // namespace

void CBrickSplitN::RegisterProperties(CClassInfo*)
{
}

// The state is no registered property, so the initializer list has to set it; ConstructProperties
// would leave it alone.
CBrickSplitN::CBrickSplitN()
    : m_SplitState(WHOLE)
{
    ConstructProperties(SGetClassInfo());
}

CBrickSplitN::~CBrickSplitN()
{
    DestroyProperties(SGetClassInfo());
}

const CString& CBrickSplitN::GetTypeDisplayName() const
{
    return s_TextSplitN.GetText();
}

bool CBrickSplitN::MustBeDestroyedToFinish() const
{
    return true;
}

CClassInfo* CBrickSplitN::GetStyleSheetClass() const
{
    return CBrickStyleSheetSplitN::SGetClassInfo();
}

void CBrickSplitN::ApplyStyleSheet()
{
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetSplitN>(*this);
    if (styleSheet == nullptr || GetSprite() == nullptr)
        return;
    GetSprite()->AddPart(GetSequenceList().GetItemObject(static_cast<uint32_t>(styleSheet->m_PrimarySequence)));
    // Bricks sharing a sequence start at different points, so they do not animate in step. This
    // has to follow AddPart, because the first part is used without a null check.
    GetFirstPart(*this)->RandomizeProgress();
}

void CBrickSplitN::UpdateAppearance()
{
    if (GetSprite() == nullptr)
        return;
    CSpritePart* part = GetFirstPart(*this);
    switch (m_SplitState)
    {
    case SPLITTING:
        // A missing part counts as a finished sequence. Otherwise the brick would stay in
        // SPLITTING and refuse destruction for good.
        if (part == nullptr || part->AdvanceOnce())
            m_SplitState = READY_TO_SPLIT;
        break;
    case READY_TO_SPLIT:
        // Reached one update after the sequence ended. With the state at READY_TO_SPLIT,
        // OnDestroyed passes both of its tests and spawns the children.
        Destroy(BrickDestroyInfo{this, false});
        break;
    case WHOLE:
        if (part != nullptr)
            part->AdvanceLooping();
        break;
    }
}

// The second test is no "else", because it must see the state StartSplitting has just set. With
// m_SplittingSeq 0 a whole brick becomes READY_TO_SPLIT, spawns its children and returns 0 within
// one call. With a sequence it becomes SPLITTING and returns 2, the refusal. Further calls during
// the sequence also return 2, without restarting the sound or the burst.
int32_t CBrickSplitN::OnDestroyed(const BrickDestroyInfo&)
{
    if (m_SplitState == WHOLE)
        StartSplitting();
    if (m_SplitState == SPLITTING)
        return 2;
    SpawnChildren();
    return 0;
}

void CBrickSplitN::StartSplitting()
{
    // Set before the checks so that a brick without style sheet or sprite still goes at once.
    // SPLITTING is entered further down, when there is a sequence whose end can move the state on.
    m_SplitState = READY_TO_SPLIT;
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetSplitN>(*this);
    CGameSprite* sprite = GetSprite();
    if (styleSheet == nullptr || sprite == nullptr)
        return;
    PlaySpriteSound(styleSheet->m_SplitSound);
    if (styleSheet->m_SplittingSeq != 0)
    {
        ShowOnFirstPart(*this, styleSheet->m_SplittingSeq, PartStart::FromStart);
        m_SplitState = SPLITTING;
    }
    CPlayfield* playfield = GetPlayfield();
    // The burst belongs to the start of the split, so with a splitting sequence it shows well
    // before the children appear.
    if (styleSheet->m_BreakParticleGen != 0 && playfield != nullptr)
        playfield->SpawnBreakParticles(sprite, styleSheet->m_BreakParticleGen, nullptr);
}

// Does nothing when the style sheet, playfield or sprite is missing, but OnDestroyed still returns
// 0, so the splitter then goes without leaving children.
void CBrickSplitN::SpawnChildren()
{
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetSplitN>(*this);
    CPlayfield* playfield = GetPlayfield();
    CGameSprite* sprite = GetSprite();
    if (styleSheet == nullptr || playfield == nullptr || sprite == nullptr)
        return;
    const Vector2 place = sprite->m_Position;
    for (uint32_t i = 0; i < styleSheet->m_ChildCount; i++)
    {
        const CBrickSplitNChild* entry = styleSheet->m_pChildren[i];
        // An unfilled entry is passed over and the rest of the list still spawns.
        if (entry == nullptr || entry->m_pChildBrick == nullptr)
            continue;
        // The listed brick stays with the style sheet as a pattern; a new object goes into play,
        // so other splitters with the same sheet can use the entry again.
        CObject* copy = entry->m_pChildBrick->CreateSameClass();
        if (copy == nullptr || !copy->IsKindOf(CBrickBase::SGetClassInfo()))
        {
            // Also reached with a null copy, for which delete does nothing. The class test must
            // come before the static_cast below, which checks nothing at run time.
            delete copy;
            continue;
        }
        auto* child = static_cast<CBrickBase*>(copy);
        auto* childSprite = new CGameSprite;
        child->AttachToSprite(childSprite);
        // The child's own start position serves as an offset here: a splitter at (100, 200) and a
        // child at (-10, 5) give (90, 205).
        childSprite->SetPosition(Vector2Add(place, child->m_StartPosition));
        childSprite->SetActive(true);
        CombineMotion(child, entry->m_DriftVelocity);
        // Appended last, when the sprite already has its brick, position and motion and is active.
        playfield->m_pBricks->Append(childSprite);
    }
}

void CBrickStyleSheetSplitN::RegisterProperties(CClassInfo* classInfo)
{
    SetRectangleShapeDefaults(classInfo, 39.5f, 22.0f, 40.0f, 40.0f);
    classInfo->AddProperty(new LibraryItemProperty("Primary Sequence", VP_MEMBER(m_PrimarySequence),
                                                   &GetSequenceList(), EDITOR_EDITABLE, nullptr, nullptr, false));
    // StartSplitting takes index 0 as no sequence and lets the brick split in the same call.
    classInfo->AddProperty(new LibraryItemProperty("Splitting Seq", VP_MEMBER(m_SplittingSeq), &GetSequenceList(),
                                                   EDITOR_EDITABLE, "!None", nullptr, false));
    classInfo->AddProperty(new LibraryItemProperty("Split Sound", VP_MEMBER(m_SplitSound), &GetSoundList(),
                                                   EDITOR_EDITABLE, "Pop Brick.wav", nullptr, false));
    classInfo->AddProperty(new LibraryItemProperty("Particles/Break Particle Gen", VP_MEMBER(m_BreakParticleGen),
                                                   &GetParticleGeneratorList(), EDITOR_EDITABLE, "!None", nullptr,
                                                   false));
    // Count, capacity and pointer describe one array and have to be passed together in this order.
    // The elements are entries rather than bricks, since each pairs a brick with its drift.
    classInfo->AddProperty(new ArrayProperty(
        "Split Into/Children", VP_MEMBER(m_ChildCount), VP_MEMBER(m_ChildCapacity), VP_MEMBER(m_pChildren),
        "m_ChildSplitList", true,
        new ObjectPointerProperty("Child to Spawn", ArrayElementMember<CBrickSplitNChild*>(),
                                  CBrickSplitNChild::SGetClassInfo(), EDITOR_EDITABLE, nullptr),
        EDITOR_EDITABLE));
}

CBrickStyleSheetSplitN::CBrickStyleSheetSplitN()
{
    // Unlike the brick, the sheet registers properties of its own, so it also needs SetDefaults,
    // after the members have been constructed.
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickStyleSheetSplitN::~CBrickStyleSheetSplitN()
{
    DestroyProperties(SGetClassInfo());
}

CClassInfo* CBrickStyleSheetSplitN::GetBrickClass() const
{
    return CBrickSplitN::SGetClassInfo();
}
