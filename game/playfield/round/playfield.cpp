/*
 * Holds the playfield's nine sprite lists and answers what other code asks about them and the
 * round: which list a code names, which round is current, which bricks a script means. The current
 * round is kept in two indices, of which SetRoundRef sets one and puts -1 in the other; FetchRound
 * then reads the current round set or the round library accordingly. SetBackground gives the round
 * its look, clip rectangle and songs. The constructor publishes the object for GetPlayfield, and
 * the destructor withdraws it.
 */
#include "game/playfield/round/playfield.h"

#include "engine/app/demo_recorder.h"
#include "engine/app/input/keyboard_state.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "game/bricks/backgrounds/background_definition.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layer/brick_layer.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/base/named_object_table.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/round_sets/round_library.h"
#include "game/bricks/scripts/script_reference_to_target.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "game/playfield/round/music_mixer.h"
#include "game/playfield/ship/player_ship_ai.h"
#include "game/playfield/round/playfield_hooks.h"
#include "game/playfield/sprites/sprite.h"

namespace {

CPlayfield* s_pPlayfield = nullptr;

constexpr CRect kScoreBoardClip = {11, 10, 626, 600};
constexpr CRect kWholeScreenClip = {0, 0, 800, 600};

constexpr int32_t kKeyEnter = 13;
constexpr int32_t kKeySpace = 32;

} // namespace

CPlayfield::CPlayfield()
    : m_pBallsInPlay(new CSpriteList)
    , m_pLooseBalls(new CSpriteList)
    , m_pShots(new CSpriteList)
    , m_pShip(new CSpriteList)
    , m_pFallingPowerUps(new CSpriteList)
    , m_pBricks(new CSpriteList)
    , m_pBackgroundSprites(new CSpriteList)
    , m_pBackEffects(new CSpriteList)
    , m_pFrontEffects(new CSpriteList)
    , m_pForegroundImage(nullptr)
    , m_pMidgroundSequence(nullptr)
    , m_pBackgroundImage(nullptr)
    , m_ScoreBoardShown(true)
    , m_pBackgroundDefinition(nullptr)
    , m_RoundIndex(0)
    , m_StandAloneRound(-1)
    , m_pBrickLayer(nullptr)
    , m_BallsInReserve(0)
    , m_GameOver(false)
    , m_GameOverDelay(0.0f)
    , m_RoundTime(0.0f)
    , m_RingsThisRound(0)
    , m_RingsPromised(0)
    , m_LevelEndingCountdown(0)
    , m_TallyCountdown(0)
    , m_BonusTitlePending(false)
    , m_RoundCleared(false)
    , m_FirstCompletion(false)
    , m_SpeedSamples(0.0f)
    , m_SpeedSum(0.0f)
    , m_LastSpeed(0.0f)
    , m_ClipRect(kScoreBoardClip)
    , m_ResumeGuard(0.0f)
    , m_EditorTestPlay(false)
    , m_ShowMarkers(false)
    , m_RoundStarted(false)
    , m_BrickLayerIndex(-1)
{
    // A playfield made later takes this place over.
    s_pPlayfield = this;
}

CPlayfield::~CPlayfield()
{
    // The sprites go before the lists that hold them, and while they are being deleted
    // GetPlayfield still returns this object.
    ClearAllLists();
    for (CSpriteList* list : {m_pBallsInPlay, m_pLooseBalls, m_pShots, m_pShip, m_pFallingPowerUps, m_pBricks,
                              m_pBackgroundSprites, m_pBackEffects, m_pFrontEffects})
        delete list;
    // Withdraws only its own registration: if another playfield has registered since, that one
    // stays reachable.
    if (s_pPlayfield == this)
        s_pPlayfield = nullptr;
}

int32_t CPlayfield::GetListCode(const CSpriteList* list) const
{
    // The inverse of GetListByCode, found by trying the codes in turn. The 0 for a list that is
    // not one of the nine is also the code of the background sprites, so a caller cannot tell the
    // two apart.
    for (int32_t code = 0; code < 9; code++)
    {
        if (GetListByCode(code) == list)
            return code;
    }
    return 0;
}

CSpriteList* CPlayfield::GetListByCode(int32_t code) const
{
    // The order must match EListCode: m_pBricks stands at index 5 because LIST_BRICKS is 5.
    // Recorded calls name lists by these numbers, so a reordering would send them to the wrong
    // lists.
    CSpriteList* const byCode[] = {m_pBackgroundSprites, m_pBackEffects, m_pFrontEffects,
                                   m_pFallingPowerUps,   m_pShots,       m_pBricks,
                                   m_pLooseBalls,        m_pShip,        m_pBallsInPlay};
    return code >= 0 && code < 9 ? byCode[code] : nullptr;
}

void CPlayfield::ClearAllLists()
{
    for (CSpriteList* list : {m_pBallsInPlay, m_pLooseBalls, m_pShots, m_pShip, m_pFallingPowerUps, m_pBricks,
                              m_pBackgroundSprites, m_pBackEffects, m_pFrontEffects})
        list->DeleteAll();
}

void CPlayfield::SetRoundRef(int32_t value, bool standAlone)
{
    // Round 4 of the library gives 4 here and -1 in m_RoundIndex; round 4 of a set gives the
    // reverse. The other methods test m_StandAloneRound against -1 to tell which kind is played.
    m_StandAloneRound = standAlone ? value : -1;
    m_RoundIndex = standAlone ? -1 : value;
}

CBrickLayout* CPlayfield::FetchRound(int32_t round, bool standAlone) const
{
    if (!standAlone)
    {
        const CRoundSet* set = GetCurrentRoundSet();
        // The sign is tested before the cast, which would turn -1 into a huge index. A negative
        // round of a set therefore gives null, unlike one of the library, which gives the first
        // round.
        return set != nullptr && round >= 0 ? set->GetRound(static_cast<uint32_t>(round)) : nullptr;
    }
    CResourceLibrary<CBrickLayout>& rounds = GetRoundLibrary();
    const uint32_t count = rounds.GetCount();
    // Tested first because the fallback below relies on an entry 0 being there.
    if (count == 0)
        return nullptr;
    // An index past the library's end plays its first round.
    const uint32_t index = round >= 0 && static_cast<uint32_t>(round) < count ? static_cast<uint32_t>(round) : 0;
    return rounds.GetItemObject(index);
}

int32_t CPlayfield::ShownRoundIndex() const
{
    return m_StandAloneRound != -1 ? m_StandAloneRound : m_RoundIndex;
}

CBrickLayout* CPlayfield::GetCurrentRound() const
{
    return m_StandAloneRound != -1 ? FetchRound(m_StandAloneRound, true) : FetchRound(m_RoundIndex, false);
}

uint32_t CPlayfield::GetRoundCount() const
{
    const CRoundSet* set = GetCurrentRoundSet();
    return set != nullptr ? set->GetRoundCount() : 0;
}

bool CPlayfield::IsNonGameRound() const
{
    // With no background set, only a stand-alone round counts as a non-game round.
    return m_StandAloneRound != -1 ||
           (m_pBackgroundDefinition != nullptr && !m_pBackgroundDefinition->m_ShowScoreboard);
}

bool CPlayfield::IsLayingBricks() const
{
    return m_pBrickLayer != nullptr && m_pBrickLayer->IsLaying();
}

bool CPlayfield::HandleKey(int32_t keyCode)
{
    // Outside the laying the keys are left unused, so the caller may give them another meaning.
    if ((keyCode != kKeyEnter && keyCode != kKeySpace) || !IsLayingBricks())
        return false;
    m_pBrickLayer->FinishNow();
    // Forgets the keys noted so far, so that the press that finished the laying is not read again
    // from the keyboard state as the round begins.
    GetKeyboardState().ClearAll(false);
    return true;
}

void CPlayfield::SetBackground(CBackgroundDefinition* definition)
{
    m_pBackgroundDefinition = definition;
    // The narrow clip is the default, also without a definition; only a background that hides the
    // score board widens it below.
    m_ClipRect = kScoreBoardClip;
    if (definition != nullptr)
    {
        CStandAloneFrameList& frames = GetFrameList();
        // Index 0 stands for no image here and in the two lookups below, so entry 0 of the lists
        // is never fetched for a background.
        m_pForegroundImage = definition->m_ForegroundImage != 0
                                 ? frames.GetItemObject(static_cast<uint32_t>(definition->m_ForegroundImage))
                                 : nullptr;
        m_pMidgroundSequence =
            definition->m_MidgroundImage != 0
                ? GetSequenceList().GetItemObject(static_cast<uint32_t>(definition->m_MidgroundImage))
                : nullptr;
        m_pBackgroundImage = definition->m_BackgroundImage != 0
                                 ? frames.GetItemObject(static_cast<uint32_t>(definition->m_BackgroundImage))
                                 : nullptr;
        m_ScoreBoardShown = definition->m_ShowScoreboard;
        // A replayed demo keeps the music of the game that shows it.
        if (!CDemoRecorder::Get().IsPlaying())
            GetMusicMixer().SetSongs(definition->m_MusicTracks);
        if (!m_ScoreBoardShown)
            m_ClipRect = kWholeScreenClip;
    }
    else
    {
        m_pForegroundImage = nullptr;
        m_pMidgroundSequence = nullptr;
        m_pBackgroundImage = nullptr;
    }
    // Needed in both cases: the images were swapped or removed, and what is on the screen still
    // shows the old ones.
    GetPlayfieldHooks().InvalidateScreen();
}

CPlayerShipAI* CPlayfield::GetShipAI() const
{
    CSprite* ship = GetShipSprite();
    // Null also when the ship's behaviour is of another class, so callers must test the result
    // even while a ship is in play.
    return ship != nullptr ? dynamic_cast<CPlayerShipAI*>(ship->GetAI()) : nullptr;
}

void CPlayfield::CollectBricksByReference(const CScriptReferenceToTarget& reference, CDynamicArray<CBrickBase*>& out)
{
    // A reference without a name selects no brick. Matches are appended, so what the caller
    // already has in the array stays.
    if (reference.m_Name.IsEmpty())
        return;
    for (CSprite* sprite = m_pBricks->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
    {
        // Sprites whose behaviour is not a brick give null and are passed over.
        CBrickBase* brick = FirstBehaviourAs<CBrickBase>(sprite);
        if (brick != nullptr && reference.Matches(brick))
            out.Add(brick);
    }
}

CBrickBase* CPlayfield::FindBrickByReference(const CScriptReferenceToTarget& reference)
{
    if (reference.m_Name.IsEmpty())
        return nullptr;
    CBrickBase* found = nullptr;
    // The table is asked before the list is walked. An entry found there is returned as it is,
    // even if it is null.
    if (GetNamedObjectTable().Find(reference.m_Name, found))
        return found;
    // Stops at the first match, so of several matching bricks the one nearest the list's head is
    // taken.
    for (CSprite* sprite = m_pBricks->GetHead(); sprite != nullptr && found == nullptr; sprite = sprite->GetNext())
    {
        CBrickBase* brick = FirstBehaviourAs<CBrickBase>(sprite);
        if (brick != nullptr && reference.Matches(brick))
            found = brick;
    }
    // A null result is filed as well, so the table can answer for a name no brick bears without
    // another walk through the list.
    GetNamedObjectTable().Add(reference.m_Name, found);
    return found;
}

void CPlayfield::FindBricksByName(const CString& name, CDynamicArray<CBrickBase*>& out)
{
    if (name.IsEmpty())
        return;
    for (CSprite* sprite = m_pBricks->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
    {
        CBrickBase* brick = FirstBehaviourAs<CBrickBase>(sprite);
        // Compares the plain name without regard to case, so "Door" also finds "DOOR". It walks
        // the whole list at each call and uses neither the table nor the reference's own matching.
        if (brick != nullptr && brick->GetName().CompareNoCase(name) == 0)
            out.Add(brick);
    }
}

CPlayfield* GetPlayfield()
{
    return s_pPlayfield;
}

void FormatRoundNumber(CString& out, int32_t roundIndex)
{
    // Index 0 prints as "1"; the -1 of an index not in use would print as "0".
    out.Format("%d", roundIndex + 1);
}
