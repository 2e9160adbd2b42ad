/*
 * Moves a ball from an Entrance to a randomly drawn Exit of the same group. OnHit does the work:
 * it picks the Exit by searching the playfield's brick list, shifts the hitter's sprite, plays the
 * Entrance's sound and tells the Exit to show its activated sequence. m_Activated then makes
 * UpdateAppearance play that sequence once before it returns to the looping look. Type, group and
 * looks live in the style sheet, so teleporters sharing a sheet share all three.
 */
#include "game/bricks/spawning_kinds/brick_teleporter.h"

#include <vector>

#include "engine/app/sound/sound_list.h"
#include "engine/core/lists/named_value_list.h"
#include "engine/core/localization/localized_string.h"
#include "engine/core/maths/random_r250.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/scalars/text_property.h"
#include "game/bricks/base/brick_first_part.h"
#include "game/bricks/base/brick_shape_defaults.h"
#include "game/bricks/base/brick_style_references.h"
#include "game/bricks/base/brick_style_sheet_as.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "game/playfield/sprites/hitter_of_bricks.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/effects/particle_generator.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/sprite_list.h"
#include "game/playfield/sprites/sprite_part.h"
#include "game/playfield/sprites/sprite_sound.h"

VP_IMPLEMENT_CLASS(CBrickTeleporter, CBrickBase, 0.0f)
VP_IMPLEMENT_CLASS(CBrickStyleSheetTeleporter, CBrickStyleSheet, 0.0f)

namespace {

CLocalizedString s_TextTeleporter("Teleporter", "The kind of brick that sends a ball to another teleporter");

CNamedValueList& GetTeleporterTypeNames()
{
    // Built on first use, so it does not depend on the order in which static objects of different
    // source files are initialized. The count test keeps later calls from adding the names again.
    static CNamedValueList names;
    if (names.GetCount() == 0)
    {
        names.Add("Entrance", CBrickStyleSheetTeleporter::ENTRANCE);
        names.Add("Exit", CBrickStyleSheetTeleporter::EXIT);
    }
    return names;
}

// Live Exit teleporters in the brick list's order, of the group when one
// is given; a random one of them, drawn from the round's generator.
CGameSprite* PickExit(const CString* group)
{
    const CPlayfield* playfield = GetPlayfield();
    if (playfield == nullptr)
        return nullptr;
    std::vector<CGameSprite*> exits;
    for (CSprite* sprite = playfield->m_pBricks->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
    {
        const CBrickTeleporter* teleporter = FirstBehaviourAs<CBrickTeleporter>(sprite);
        // The brick list holds other kinds too, for which the cast gives null, and may still hold
        // destroyed bricks.
        if (teleporter == nullptr || teleporter->IsDestroyed())
            continue;
        const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetTeleporter>(*teleporter);
        if (styleSheet == nullptr || styleSheet->m_Type != CBrickStyleSheetTeleporter::EXIT)
            continue;
        // A null group accepts any Exit. With a group, "Cave" and "CAVE" match.
        if (group != nullptr && styleSheet->m_TeleporterGroupName.CompareNoCase(*group) != 0)
            continue;
        exits.push_back(teleporter->GetSprite());
    }
    // Must come before the draw, which needs at least one Exit to choose from.
    if (exits.empty())
        return nullptr;
    // The list order and the number drawn together decide the Exit: with three candidates the draw
    // picks index 0, 1 or 2.
    return exits[GameRandom().Below(static_cast<uint32_t>(exits.size()))];
}

} // namespace

void CBrickTeleporter::RegisterProperties(CClassInfo*)
{
}

CBrickTeleporter::CBrickTeleporter()
    : m_Activated(false)
{
    ConstructProperties(SGetClassInfo());
}

CBrickTeleporter::~CBrickTeleporter()
{
    DestroyProperties(SGetClassInfo());
}

void CBrickTeleporter::OnAcidHit(AcidHitQuery& query)
{
    // Acid would otherwise dissolve a brick that is meant to last the whole round.
    query.refuse = true;
}

const CString& CBrickTeleporter::GetTypeDisplayName() const
{
    return s_TextTeleporter.GetText();
}

bool CBrickTeleporter::LetsBallPassThrough(CHitterOfBricks*) const
{
    return true;
}

bool CBrickTeleporter::MustBeDestroyedToFinish() const
{
    return false;
}

CClassInfo* CBrickTeleporter::GetStyleSheetClass() const
{
    return CBrickStyleSheetTeleporter::SGetClassInfo();
}

void CBrickTeleporter::ApplyStyleSheet()
{
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetTeleporter>(*this);
    if (styleSheet == nullptr || GetSprite() == nullptr)
        return;
    GetSprite()->AddPart(GetSequenceList().GetItemObject(static_cast<uint32_t>(styleSheet->m_PrimarySequence)));
    GetFirstPart(*this)->RandomizeProgress();
}

// Loops the current look until ShowActivated sets the flag, then advances the activated sequence
// without looping and goes back to the primary one when it ends.
void CBrickTeleporter::UpdateAppearance()
{
    CSpritePart* part = GetFirstPart(*this);
    if (part == nullptr)
        return;
    if (!m_Activated)
    {
        part->AdvanceLooping();
        return;
    }
    if (!part->AdvanceOnce())
        return;
    if (const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetTeleporter>(*this))
        ShowOnFirstPart(*this, styleSheet->m_PrimarySequence, PartStart::FromStart);
    // Cleared even when the style sheet is missing, so the next update returns to looping.
    m_Activated = false;
}

// The hitter is moved, not bounced: it keeps its velocity exactly and only
// its position jumps by the distance between the teleporters. An Exit the
// ball then overlaps does nothing, so it cannot be sent straight back.
int32_t CBrickTeleporter::OnHit(CHitterOfBricks* hitter, const Vector2&)
{
    if (hitter == nullptr || IsExit())
        return 0;
    CGameSprite* exit = PickExitInGroup();
    CSprite* hitterSprite = hitter->GetSprite();
    // With no Exit in the group the Entrance does nothing at all: the ball flies on, without a
    // jump or a sound.
    if (exit == nullptr || hitterSprite == nullptr)
        return 0;
    // With the Entrance at (100, 50) and the Exit at (300, 200) the jump is (200, 150). A ball at
    // (95, 42) lands at (295, 192), still 5 left of and 8 above the centre.
    const Vector2 jump = Vector2Subtract(exit->m_Position, GetSprite()->m_Position);
    hitterSprite->SetPosition(Vector2Add(hitterSprite->m_Position, jump));
    if (const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetTeleporter>(*this))
        PlaySpriteSound(styleSheet->m_TeleportSound);
    // Needs no null check, because PickExit collects sprites found through this same cast.
    FirstBehaviourAs<CBrickTeleporter>(exit)->ShowActivated();
    return 0;
}

bool CBrickTeleporter::BlocksBricks() const
{
    return false;
}

int32_t CBrickTeleporter::OnDestroyed(const BrickDestroyInfo&)
{
    // 2 refuses the destruction, the same answer a splitter gives while its sequence plays.
    return 2;
}

CGameSprite* CBrickTeleporter::PickExitInGroup() const
{
    const CString* group = GetGroupName();
    // The null test matters: PickExit reads a null group as "any group", so a teleporter without a
    // style sheet would otherwise send balls to unrelated Exits.
    return group != nullptr ? PickExit(group) : nullptr;
}

CGameSprite* CBrickTeleporter::PickAnyExit()
{
    return PickExit(nullptr);
}

// A second ball arriving during the sequence starts it again from the beginning.
void CBrickTeleporter::ShowActivated()
{
    m_Activated = true;
    if (const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetTeleporter>(*this))
        ShowOnFirstPart(*this, styleSheet->m_ActivatedSequence, PartStart::FromStart);
}

// Without a style sheet this is false and OnHit goes on, but PickExitInGroup then finds no group
// and the hit has no effect.
bool CBrickTeleporter::IsExit() const
{
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetTeleporter>(*this);
    return styleSheet != nullptr && styleSheet->m_Type == CBrickStyleSheetTeleporter::EXIT;
}

// Points into the style sheet, so use the result at once and do not keep it beyond the sheet's
// life.
const CString* CBrickTeleporter::GetGroupName() const
{
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetTeleporter>(*this);
    return styleSheet != nullptr ? &styleSheet->m_TeleporterGroupName : nullptr;
}

void CBrickStyleSheetTeleporter::RegisterProperties(CClassInfo* classInfo)
{
    SetRectangleShapeDefaults(classInfo, 10.875f, 11.0f, 11.0f, 20.0f);
    // The stored number is the value paired with the name in GetTeleporterTypeNames, so it can be
    // compared directly with ENTRANCE and EXIT.
    classInfo->AddProperty(new LibraryItemProperty("Type", VP_MEMBER(m_Type), &GetTeleporterTypeNames(),
                                                   EDITOR_EDITABLE, "Entrance", nullptr, false));
    classInfo->AddProperty(new TextProperty("Teleporter Group Name", VP_MEMBER(m_TeleporterGroupName), EDITOR_EDITABLE,
                                            "", TextBound::kName));
    AddListReference(classInfo, "Primary Sequence", VP_MEMBER(m_PrimarySequence), &GetSequenceList());
    AddListReference(classInfo, "Activated Sequence", VP_MEMBER(m_ActivatedSequence), &GetSequenceList(),
                     "Played once on an Exit when a ball arrives");
    AddListReference(classInfo, "Teleport Sound", VP_MEMBER(m_TeleportSound), &GetSoundList(),
                     "Played by the Entrance a ball goes into");
    AddListReference(classInfo, "Teleport Particle Gen", VP_MEMBER(m_TeleportParticleGen), &GetParticleGeneratorList());
}

CBrickStyleSheetTeleporter::CBrickStyleSheetTeleporter()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickStyleSheetTeleporter::~CBrickStyleSheetTeleporter()
{
    DestroyProperties(SGetClassInfo());
}

CClassInfo* CBrickStyleSheetTeleporter::GetBrickClass() const
{
    return CBrickTeleporter::SGetClassInfo();
}
