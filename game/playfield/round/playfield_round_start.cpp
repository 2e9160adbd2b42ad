/*
 * Starts games and rounds. NewGame sets up the reserve, the statistics and the ship, then passes
 * to StartRound, which empties the last round's sprite lists, hands the layout to the brick layer
 * and copies the statistics for a later suspend. NextRound and the bonus tally enter at
 * StartRound, so the score, the reserve and the ship carry over. BeginPlay belongs after the
 * laying: it finishes the read-ahead, serves a ball and tells the bricks that the round is on.
 */
#include "game/playfield/round/playfield.h"

#include "engine/app/sound/sound_list.h"
#include "engine/graphics/screen/on_screen_message.h"
#include "engine/object/editor_hooks.h"
#include "engine/object/libraries/general_objects.h"
#include "engine/platform/files/file_time.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layer/brick_layer.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/playfield/ball/ball_ai.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/ship/player_ship_ai.h"
#include "game/playfield/round/playfield_hooks.h"
#include "game/playfield/round/playfield_texts.h"
#include "game/playfield/effects/tessivue_display.h"
#include "game/records/stats.h"

namespace {

const Vector2 kShipStart = {320.0f, 560.0f};

// "Round" and the round's number: the first line of the box at a round's
// start and when its play begins.
CString RoundLine(int32_t roundIndex)
{
    CString number;
    FormatRoundNumber(number, roundIndex);
    CString line = g_TextRound.GetText();
    line.Append(" ");
    line.Append(number);
    return line;
}

} // namespace

// The round is looked up before this method changes any field, so false for an unknown round
// leaves the game's own state as it was. With resuming set, the current game's statistics must
// already be filled in, as ResumeGame does, because they are not reset here.
bool CPlayfield::NewGame(int32_t round, int32_t difficulty, bool resuming, bool editorTestPlay, bool showMarkers,
                         bool standAlone)
{
    if (FetchRound(round, standAlone) == nullptr)
        return false;
    m_EditorTestPlay = editorTestPlay;
    m_ShowMarkers = showMarkers;
    // A title left on screen belongs to what came before.
    GetOnScreenMessage()->Show(CString());
    // The ball served when play begins is not taken from the reserve, so difficulty 0 starts with
    // five balls altogether and the others with three. ResumeGame overwrites this number after
    // NewGame returns.
    m_BallsInReserve = difficulty == 0 ? 4 : 2;
    m_GameOver = false;
    if (!resuming)
    {
        CStats& stats = GetStats();
        stats.ResetCurrentGame();
        CGameStats& game = stats.GetCurrentGame();
        game.m_PointsScored = 0;
        game.m_LevelOfDifficulty = static_cast<uint32_t>(difficulty);
        game.m_StartingRoundNumber = standAlone ? 0 : static_cast<uint32_t>(round);
        game.m_StartTime = static_cast<int64_t>(GetFileTimeNow());
        game.m_SecondsPlayed = 0.0f;
        game.m_UsedCheat = false;
    }
    // StartRound does not empty the ship's list, so the old ship has to go here or two would stand
    // in it.
    m_pShip->DeleteAll();
    if (m_pBrickLayer == nullptr)
        m_pBrickLayer = static_cast<CBrickLayer*>(
            GetCheckedGeneralObject("Brick Layer", CBrickLayer::SGetClassInfo(), m_BrickLayerIndex));
    CGameSprite* ship = new CGameSprite;
    ship->SetPosition(kShipStart);
    // The controls are fetched once and kept by the new behaviour; with the default hook table the
    // ship is given null.
    ship->AddAI(
        new CPlayerShipAI(ship, GetPlayfieldHooks().GetPlayerControls(0), GetStats().GetCurrentPlayer()->m_ShipArt));
    m_pShip->Append(ship);
    return StartRound(round, standAlone);
}

// Zero in a countdown means that it is not running. Update would otherwise go on counting a
// leftover one and end or tally the new round early.
void CPlayfield::ResetRoundFields()
{
    m_ResumeGuard = 0.0f;
    m_SpeedSamples = 0.0f;
    m_SpeedSum = 0.0f;
    m_LastSpeed = 0.0f;
    m_RoundStarted = false;
    // A picture asked for is the round's that was shown, not this one's.
    m_ThumbnailAsked = false;
    m_LevelEndingCountdown = 0;
    m_TallyCountdown = 0;
    m_RoundCleared = false;
    m_FirstCompletion = false;
    m_RoundTime = 0.0f;
    m_RingsThisRound = 0;
}

// Returns false before touching the running round when there is no layout for the index.
bool CPlayfield::StartRound(int32_t round, bool standAlone)
{
    CBrickLayout* layout = FetchRound(round, standAlone);
    if (layout == nullptr)
        return false;
    ResetRoundFields();
    SetRoundRef(round, standAlone);
    // Read over the laying steps, not on the frames that first draw them:
    // on a cold cache those frames took several times their share.
    m_RoundReadAhead.Start(*layout, m_pBrickLayer);
    // The ship's list is left out on purpose: the same ship plays on in the next round.
    for (CSpriteList* list : {m_pBallsInPlay, m_pLooseBalls, m_pFallingPowerUps, m_pShots, m_pBricks,
                              m_pBackgroundSprites, m_pBackEffects, m_pFrontEffects})
        list->DeleteAll();
    // Comes after the lists are emptied, so that nothing the layer adds is deleted with the old
    // sprites.
    if (m_pBrickLayer != nullptr)
        m_pBrickLayer->Start(layout);
    if (!IsNonGameRound() && !GetEditorHooks().IsLevelEditorOpen())
        GetSoundList().PlayByName("Start Round.wav");

    CSprite* ship = GetShipSprite();
    CPlayerShipAI* shipAI = GetShipAI();
    // Behind the menus the ship is switched off; ServeBall switches it on again in a played round.
    if (ship != nullptr && IsNonGameRound())
        ship->SetActive(false);
    else if (shipAI != nullptr)
        shipAI->Reset(ship, false);
    if (shipAI != nullptr)
        shipAI->ClearPendingStarfish();

    ShowRoundTitle();

    CStats& stats = GetStats();
    // PutGameAside stores this copy, not the live statistics, so points made later in the round
    // are not in a suspended game. The lives are set separately because the reserve is kept in the
    // playfield.
    stats.GetSuspendScratch().CopyFrom(stats.GetCurrentGame());
    stats.GetSuspendScratch().m_BallsLeft = m_BallsInReserve;
    return true;
}

void CPlayfield::ShowRoundTitle()
{
    ShowRoundInBox();
    GetPlayfieldHooks().SetRoundBanner();
}

void CPlayfield::ShowRoundInBox()
{
    const CBrickLayout* layout = GetCurrentRound();
    if (CTessivueDisplay* box = GetHudDisplay(); box != nullptr && layout != nullptr)
    {
        box->ShowText(RoundLine(ShownRoundIndex()), CTessivueDisplay::kAlternateFont, 0.0f, false);
        box->AddText(layout->m_DisplayName.m_Shown, CTessivueDisplay::kNormalFont);
    }
}

bool CPlayfield::NextRound()
{
    return StartRound(m_RoundIndex + 1, false);
}

// A round behind the menus gets no ball and is not marked as started, but its bricks are told all
// the same.
void CPlayfield::BeginPlay()
{
    m_RoundReadAhead.Finish();
    if (!IsNonGameRound())
    {
        ServeBall(false);
        GetSoundList().PlayByName("Ball In Play.wav");
        m_RoundStarted = true;
    }
    // A brick may add sprites when told; the walk reads the next link first.
    for (CSprite* sprite = m_pBricks->GetHead(); sprite != nullptr;)
    {
        CSprite* next = sprite->GetNext();
        if (CBrickBase* brick = FirstBehaviourAs<CBrickBase>(sprite))
            brick->OnRoundStart();
        sprite = next;
    }
    CBrickLayout* layout = GetCurrentRound();
    const CString name = layout != nullptr ? layout->m_DisplayName.m_Shown : CString();
    if (CTessivueDisplay* box = GetHudDisplay())
    {
        box->ShowText(RoundLine(ShownRoundIndex()), CTessivueDisplay::kAlternateFont, kMessageSeconds, false);
        box->AddText(name, CTessivueDisplay::kNormalFont);
        box->AddText(g_TextBegin.GetText(), CTessivueDisplay::kAlternateFont);
    }
    // The rounds behind the menus are not played: their names are no
    // title for anyone.
    if (!IsNonGameRound())
        GetOnScreenMessage()->Show(name);
}

// The reserve is not checked here: a caller that takes a life must make sure it is above 0, as
// CheckLostBall does.
void CPlayfield::ServeBall(bool takeLife)
{
    if (takeLife)
    {
        GetStats().GetCurrentGame().m_BallsLost++;
        m_BallsInReserve--;
    }
    // With the list emptied first, the ball that AddBall appends is both its head and its tail,
    // and the tail is what the ship is given to hold below.
    m_pBallsInPlay->DeleteAll();
    AddBall();
    CSprite* ship = GetShipSprite();
    // Without a ship the new ball stays in play unheld, and the layout's automatic power-ups are
    // not given.
    if (ship == nullptr)
        return;
    ship->SetActive(true);
    if (CPlayerShipAI* shipAI = GetShipAI())
    {
        shipAI->Reset(ship, false);
        shipAI->HoldBall(ship, m_pBallsInPlay->GetTail(), true);
    }
    if (CBrickLayout* layout = GetCurrentRound())
        layout->GiveAutomaticPowerUps(ship);
}

// The ball starts without speed. Its sprite belongs to the list once appended, and DeleteAll on
// that list deletes it.
CBallAI* CPlayfield::AddBall()
{
    CGameSprite* sprite = new CGameSprite;
    sprite->m_Velocity = {0.0f, 0.0f};
    CBallAI* ball = new CBallAI;
    ball->Launch(sprite, nullptr, false);
    if (GetDifficulty() == 3)
        ball->MakeSmall();
    m_pBallsInPlay->Append(sprite);
    return ball;
}
