/*
 * Turns a power-up library item into a falling capsule and handles its being caught. Launch ties
 * the behaviour to a sprite and sets it falling, Update animates it and removes it below the
 * field, and CollectByShip runs the virtual Activate before it kills the sprite. The base Activate
 * only passes on to GiveFeedback, which reports the pickup and adds the score. m_pSprite separates
 * the two roles: it is null until Launch, so Update, CollectByShip and GiveFeedback check it. The
 * karma table and the library are shared and built on first use.
 */
#include "game/playfield/power_ups/power_up_base.h"

#include "engine/app/sound/sound_list.h"
#include "engine/core/localization/localized_string.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/scalars/bool_property.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/scalars/int_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/scalars/text_property.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"
#include "game/playfield/ball/ball_plug_in.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/round/playfield_hooks.h"
#include "game/playfield/power_ups/print_power_up_text_ai.h"
#include "game/playfield/sprites/sprite_part.h"
#include "game/playfield/sprites/sprite_sound.h"
#include "game/playfield/effects/tessivue_display.h"
#include "game/playfield/round/tutorial.h"

VP_IMPLEMENT_CLASS(CPowerUpBase, CSpriteAI, 0.0f)

namespace {

CLocalizedString s_PowerUpLine("Power Up");

// Capsules below this line have left the field.
constexpr float kFieldBottom = 600.0f;
// How long the kind's name stays in the text box, in seconds.
constexpr float kNameTimeout = 4.0f;

} // namespace

// The registered fields have no initialisers in the class, so they start from the defaults given
// here. m_LibraryIndex and m_pSprite are not registered and start from their initialisers in the
// class, -1 and null.
void CPowerUpBase::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new TextProperty("Name", VP_MEMBER(m_Name), EDITOR_EDITABLE, "", TextBound::kName));
    classInfo->AddProperty(new TextProperty("Description", VP_MEMBER(m_Description), EDITOR_EDITABLE, ""));
    classInfo->AddProperty(
        new BoolProperty("Is A Level Breaker", VP_MEMBER(m_IsALevelBreaker), EDITOR_EDITABLE, false, nullptr));
    classInfo->GetLastProperty()->SetHelpText(
        "Level Breakers are power-ups suck as Big Missiles, Fire Ball, Rail Ball, Bomb Ball, or anything that can "
        "destroy otherwise indestructible bricks. Or it could be anything else what has a high chance of running a "
        "carefully planned level.");
    classInfo->AddProperty(new TextProperty("Force Feedback Effect Name", VP_MEMBER(m_ForceFeedbackEffectName),
                                            EDITOR_EDITABLE, "PowerUp", TextBound::kName));
    classInfo->AddProperty(new LibraryItemProperty("Primary Sequence", VP_MEMBER(m_PrimarySequence),
                                                   &GetSequenceList(), EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(new LibraryItemProperty("Activation Sound", VP_MEMBER(m_ActivationSound), &GetSoundList(),
                                                   EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(
        new BoolProperty("Call a Power-up in HUD", VP_MEMBER(m_CallAPowerUpInHUD), EDITOR_EDITABLE, true, nullptr));
    classInfo->AddProperty(new LibraryItemProperty("Tutorial", VP_MEMBER(m_Tutorial), &GetTutorialLibrary(),
                                                   EDITOR_EDITABLE, nullptr, nullptr, false));
    // The default is given by name, so it has to match one of the names GetPowerUpKarmaTable adds.
    classInfo->AddProperty(new LibraryItemProperty("Karma Type", VP_MEMBER(m_KarmaType), &GetPowerUpKarmaTable(),
                                                   EDITOR_EDITABLE, "Neutral Effect", nullptr, false));
    classInfo->AddProperty(
        new IntProperty("Collection Score", VP_MEMBER(m_CollectionScore), EDITOR_EDITABLE, 100, nullptr, 0, 0));
    classInfo->AddProperty(new FloatProperty("Drop Speed", "Pixels/Sec", VP_MEMBER(m_DropSpeed), EDITOR_EDITABLE,
                                             100.0f, nullptr, 0.0f, 0.0f, 1.0f));
    classInfo->AddProperty(new UnsignedIntProperty("Occurrence Frequency Weighting",
                                                   VP_MEMBER(m_OccurrenceFrequencyWeighting), EDITOR_EDITABLE, 10,
                                                   nullptr, 0, 0));
}

CPowerUpBase::CPowerUpBase()
{
    // Pairs with DestroyProperties in the destructor, which must be given the same class info.
    // SetDefaults comes second because it fills the members constructed here.
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CPowerUpBase::~CPowerUpBase()
{
    DestroyProperties(SGetClassInfo());
}

void CPowerUpBase::Update(CSprite* sprite, int32_t)
{
    // Part 0 is the one Launch adds from the primary sequence.
    if (m_pSprite != nullptr)
        m_pSprite->GetPart(0)->AdvanceLooping();
    // The end of a cleared round waits for the falling capsules: one that
    // does not fall (a drop speed of 0 or less) would hold it for ever.
    const CPlayfield* playfield = GetPlayfield();
    // The negated comparison also counts a speed that is not a number as stalled. While the round
    // still runs, a capsule that does not fall is left where it is and can still be caught.
    const bool stalled = !(m_DropSpeed > 0.0f) && playfield != nullptr && playfield->m_RoundCleared;
    if (sprite->m_Position.y > kFieldBottom || stalled)
        sprite->Kill();
}

void CPowerUpBase::Launch(CGameSprite* sprite)
{
    m_pSprite = sprite;
    sprite->AddAI(this);
    // Turns pixels per second into pixels per step, at sixty steps a second. The default drop
    // speed of 100 gives about 1.67 a step, so a capsule that starts at y 300 passes the bottom
    // line at 600 after about 180 steps, or three seconds.
    sprite->m_Velocity = Vector2{0.0f, m_DropSpeed * 0.016666668f};
    // The fall keeps its speed.
    sprite->m_Damping = 1.0f;
    sprite->AddPart(GetSequenceList().GetItemObject(static_cast<uint32_t>(m_PrimarySequence)));
}

void CPowerUpBase::CollectByShip(CSprite* shipSprite)
{
    const PowerUpCollectContext context{shipSprite, false};
    // Attract play behind the menus teaches nobody.
    if (!GetPlayfield()->IsNonGameRound())
        GetPlayfieldHooks().ShowTutorial(m_Tutorial, false);
    // Runs before the capsule is killed, because the feedback places the floating name at the
    // capsule's position. The call is virtual, so the collected kind's own effect happens here.
    Activate(context);
    if (m_pSprite != nullptr)
        m_pSprite->Kill();
}

// Balls do nothing to an ordinary capsule; a kind that reacts to them overrides this.
void CPowerUpBase::HitByBall(CBallAI*)
{
}

void CPowerUpBase::Activate(const PowerUpCollectContext& context)
{
    GiveFeedback(context, kActivationSound);
}

void CPowerUpBase::DrawIcon(int32_t x, int32_t y, CFrameInterface* frame)
{
    // Reads only the sequence index, never m_pSprite, so a library item that was never launched
    // can draw its icon too.
    DrawSequenceOverlay(frame, m_PrimarySequence, x, y);
}

int32_t CPowerUpBase::GetKarmaType() const
{
    return m_KarmaType;
}

void CPowerUpBase::GiveFeedback(const PowerUpCollectContext& context, int32_t soundMode)
{
    // Leaves before the score as well as the text and sound, so a quiet activation changes nothing
    // here and does not need a playfield.
    if (context.quiet)
        return;
    // Without a text box only the lines are skipped; the score and sound below still happen.
    if (CTessivueDisplay* display = GetHudDisplay())
    {
        display->ShowText(m_Name.m_Shown, CTessivueDisplay::kAlternateFont, kNameTimeout, false);
        if (m_CallAPowerUpInHUD)
            display->AddText(s_PowerUpLine.GetText(), CTessivueDisplay::kNormalFont);
    }
    // Used without a null check: an activation that is not quiet needs a playfield.
    CPlayfield* playfield = GetPlayfield();
    playfield->AddScore(m_CollectionScore);
    // A mode other than these two plays nothing, which is how a caller asks for silence.
    if (soundMode == kActivationSound)
        PlaySpriteSound(m_ActivationSound);
    else if (soundMode == kScoreSound)
        PlaySpriteSound("Score.wav");
    // The switch holds back only the extra line and the floating name. The name in the text box,
    // the score and the sound have been given by now.
    if (!m_CallAPowerUpInHUD)
        return;
    // A library item activated directly has no capsule: its name rises
    // from the ship, and with no ship (menus, demos) nowhere.
    const CSprite* origin = m_pSprite != nullptr ? m_pSprite : playfield->GetShipSprite();
    if (origin != nullptr)
        SpawnFloatingText(origin->m_Position, m_Name.m_Shown);
}

CNamedValueList& GetPowerUpKarmaTable()
{
    // Built once, on the first call, and never deleted, so references to it stay valid until the
    // program ends, even while other static objects are being destroyed.
    static CNamedValueList* table = [] {
        CNamedValueList* made = new CNamedValueList;
        // The rows are added in the order of the enum's values, so row 0, 1 or 2 in m_KarmaType is
        // also the matching POWER_UP_KARMA value.
        made->Add("Neutral Effect", POWER_UP_KARMA_NEUTRAL);
        made->Add("Good Effect", POWER_UP_KARMA_GOOD);
        made->Add("Bad Effect", POWER_UP_KARMA_BAD);
        return made;
    }();
    return *table;
}

CResourceLibrary<CPowerUpBase>& GetPowerUpLibrary()
{
    // Constructed on the first call, so code that runs during static initialisation can use the
    // library whatever the order of the source files.
    static CResourceLibrary<CPowerUpBase> library(LIBRARY_POWER_UP);
    return library;
}
