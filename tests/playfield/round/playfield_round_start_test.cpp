/*
 * Drives a whole playfield through the start of rounds: new games, the reset of lists and
 * counters, brick laying, serving the first ball, backgrounds, name look-ups and the keys that cut
 * laying short. A typical test calls NewGame or StartRound, which leaves the round in its laying
 * state, then calls Step to let laying end and play begin. What happened is read back from the
 * playfield's own members, the shared game stats, the text box, sound play counts and the call log
 * of the fixture's hooks. Much of that state is global or counted since earlier calls, so tests
 * compare against a value taken beforehand or put back what they changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <string>
#include <vector>

#include "engine/app/demo_recorder.h"
#include "engine/app/input/keyboard_state.h"
#include "engine/graphics/fonts/font_library.h"
#include "engine/graphics/screen/on_screen_message.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "game/bricks/kinds/brick_optional.h"
#include "game/bricks/round_sets/round_library.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/scripts/script_reference_to_target.h"
#include "game/playfield/ball/ball_ai.h"
#include "game/playfield/round/music_mixer.h"
#include "game/playfield/ship/player_ship_ai.h"
#include "game/playfield/sprites/animate_sprite_ai.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_part.h"
#include "game/records/stats.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/playfield/playfield_fixtures.h"

namespace {

using Lines = std::vector<std::string>;

TEST_F(PlayfieldTest, NewGameGivesReservesByDifficultyAndResetsTheGameUnlessResuming)
{
    // Only difficulty 0 gets four balls in reserve; 1, 2 and 3 get two. The resuming case must
    // keep all the values planted below, while the others must lose them.
    struct Case
    {
        int32_t difficulty;
        bool resuming;
        uint32_t reserves;
        uint32_t pointsAfter;
    };
    for (const Case& c : {Case{0, false, 4, 0}, Case{1, false, 2, 0}, Case{2, true, 2, 77}, Case{3, false, 2, 0}})
    {
        CGameStats& game = GetStats().GetCurrentGame();
        // Planted before each call so that a reset and a kept value cannot look alike: 9 is none
        // of the difficulties passed in, and 77 points can only survive if NewGame leaves the
        // score alone.
        game.m_PointsScored = 77;
        game.m_UsedCheat = true;
        game.m_LevelOfDifficulty = 9;
        ASSERT_TRUE(m_pPlayfield->NewGame(1, c.difficulty, c.resuming, false, false, false));
        EXPECT_EQ(m_pPlayfield->m_BallsInReserve, c.reserves);
        EXPECT_EQ(game.m_PointsScored, c.pointsAfter);
        EXPECT_EQ(game.m_UsedCheat, c.resuming);
        // When resuming, the difficulty argument (2 in that case) does not overwrite the stored
        // one, so the planted 9 is still there.
        EXPECT_EQ(game.m_LevelOfDifficulty, c.resuming ? 9u : static_cast<uint32_t>(c.difficulty));
        if (!c.resuming)
        {
            EXPECT_EQ(game.m_StartingRoundNumber, 1u);
            EXPECT_NE(game.m_StartTime, 0);
        }
        EXPECT_EQ(m_pPlayfield->m_RoundIndex, 1);
        EXPECT_FALSE(m_pPlayfield->m_GameOver);
    }
    // The last argument asks for a stand-alone round. The index 0 then goes to m_StandAloneRound
    // and m_RoundIndex becomes -1, though the stats still record 0 as the starting round.
    ASSERT_TRUE(m_pPlayfield->NewGame(0, 1, false, false, false, true));
    EXPECT_EQ(GetStats().GetCurrentGame().m_StartingRoundNumber, 0u);
    EXPECT_EQ(m_pPlayfield->m_StandAloneRound, 0);
    EXPECT_EQ(m_pPlayfield->m_RoundIndex, -1);
}

TEST_F(PlayfieldTest, TheShipStandsAtItsStartAndLastsFromRoundToRound)
{
    ASSERT_TRUE(m_pPlayfield->NewGame(0, 1, false, false, false, false));
    ASSERT_EQ(m_pPlayfield->m_pShip->Count(), 1);
    CSprite* ship = m_pPlayfield->GetShipSprite();
    CPlayerShipAI* shipAI = m_pPlayfield->GetShipAI();
    ASSERT_NE(shipAI, nullptr);
    EXPECT_EQ(ship->m_Position.x, 320.0f);
    EXPECT_EQ(ship->m_Position.y, 560.0f);
    EXPECT_EQ(ship->m_DrawnPosition.x, 320);
    EXPECT_EQ(ship->m_DrawnPosition.y, 560);
    EXPECT_EQ(shipAI->GetControls(), ScopedPlayfieldHooks::s_pControls.get());
    // The ship and its AI outlive the round, so anything they carry over has to be cleared
    // explicitly. One pending starfish is added here, and NextRound must bring the count back to 0
    // on the very same object.
    shipAI->AddPendingStarfish();
    ASSERT_TRUE(m_pPlayfield->NextRound());
    EXPECT_EQ(m_pPlayfield->GetShipSprite(), ship);
    EXPECT_EQ(m_pPlayfield->GetShipAI(), shipAI);
    EXPECT_EQ(shipAI->GetPendingStarfish(), 0);
    EXPECT_EQ(m_pPlayfield->m_RoundIndex, 1);
}

// The ship's body is the current player's chosen ship, whatever the
// sequence list holds before it.
TEST_F(PlayfieldTest, TheShipWearsTheCurrentPlayersShipArt)
{
    CSequenceList& sequences = GetSequenceList();
    CPlayerStats* player = GetStats().GetCurrentPlayer();
    // The player record is shared through GetStats, so the chosen art is kept here and put back at
    // the end.
    const int32_t chosenBefore = player->m_ShipArt;
    for (const char* name : {"Ball", "Small Ball"})
    {
        SCOPED_TRACE(name);
        const int32_t art = sequences.FindOrFail(name, -1);
        // Index 0 would prove nothing, as a ship that simply took the first sequence in the list
        // would pass too. Two different names also rule out one fixed entry.
        ASSERT_NE(art, 0);
        player->m_ShipArt = art;
        ASSERT_TRUE(m_pPlayfield->NewGame(0, 1, false, false, false, false));
        CGameSprite* ship = static_cast<CGameSprite*>(m_pPlayfield->GetShipSprite());
        EXPECT_EQ(ship->GetPart(0)->GetSequence(), sequences.GetItemObject(static_cast<uint32_t>(art)));
    }
    player->m_ShipArt = chosenBefore;
}

TEST_F(PlayfieldTest, RoundStartEmptiesEveryListButTheShipAndNamesTheRound)
{
    ASSERT_TRUE(m_pPlayfield->NewGame(0, 1, false, false, false, false));
    // This step ends laying and serves a ball, so m_pBallsInPlay has something for StartRound to
    // remove as well.
    Step();
    // Each of the other lists gets a sprite that is already killed but still listed. No Step runs
    // between here and the counts below, so StartRound itself has to take them out.
    for (CSpriteList* list :
         {m_pPlayfield->m_pLooseBalls, m_pPlayfield->m_pShots, m_pPlayfield->m_pFallingPowerUps,
          m_pPlayfield->m_pBackgroundSprites, m_pPlayfield->m_pBackEffects, m_pPlayfield->m_pFrontEffects})
    {
        CSprite* dying = new CSprite;
        dying->AddAI(new CAnimateSpriteAI(1.0f));
        dying->Kill();
        list->Append(dying);
    }
    // Leftovers of a finished round, all non-zero, which the next round must not inherit.
    m_pPlayfield->m_RoundCleared = true;
    m_pPlayfield->m_TallyCountdown = 7;
    m_pPlayfield->m_RoundTime = 12.0f;
    const int32_t startSounds = SoundPlays("Start Round.wav");
    GetStats().GetCurrentGame().m_PointsScored = 1234;
    m_pPlayfield->m_BallsInReserve = 3;
    ASSERT_TRUE(m_pPlayfield->StartRound(0, false));

    for (CSpriteList* list : {m_pPlayfield->m_pBallsInPlay, m_pPlayfield->m_pLooseBalls, m_pPlayfield->m_pShots,
                              m_pPlayfield->m_pFallingPowerUps, m_pPlayfield->m_pBackgroundSprites,
                              m_pPlayfield->m_pBackEffects, m_pPlayfield->m_pFrontEffects})
        EXPECT_EQ(list->Count(), 0);
    // The bricks are the round's own two, laid again rather than added to the two from before;
    // four would mean the old wall had stayed.
    EXPECT_EQ(m_pPlayfield->m_pBricks->Count(), 2);
    EXPECT_EQ(m_pPlayfield->m_pShip->Count(), 1);
    EXPECT_FALSE(m_pPlayfield->m_RoundCleared);
    EXPECT_EQ(m_pPlayfield->m_TallyCountdown, 0u);
    EXPECT_EQ(m_pPlayfield->m_RoundTime, 0.0f);
    EXPECT_EQ(SoundPlays("Start Round.wav"), startSounds + 1);
    // The shown number is the round index plus one, so index 0 reads as "Round 1", with the
    // round's name beneath it in the other font.
    EXPECT_EQ(BoxLines(), (Lines{"Round 1", "Gates"}));
    EXPECT_EQ(m_pBox->GetLineFont(0), &m_Fonts[1]);
    EXPECT_EQ(m_pBox->GetLineFont(1), &m_Fonts[0]);
    // The box has no timeout while bricks are being laid; it gets its 4 seconds when play begins.
    EXPECT_EQ(m_pBox->GetTimeout(), 0.0f);
    EXPECT_TRUE(m_pPlayfield->IsLayingBricks());

    // The round-start copy of the game that suspending keeps.
    const CSuspendedGameStats& scratch = GetStats().GetSuspendScratch();
    // The copy is taken during StartRound, so it holds the 3 balls and 1234 points set just before
    // that call, and the difficulty 1 given to NewGame.
    EXPECT_EQ(scratch.m_BallsLeft, 3u);
    EXPECT_EQ(scratch.m_PointsScored, 1234u);
    EXPECT_EQ(scratch.m_LevelOfDifficulty, 1u);
    // Two rounds have started by now, one inside NewGame and one by the direct StartRound call.
    EXPECT_EQ(std::count(ScopedPlayfieldHooks::s_Calls.begin(), ScopedPlayfieldHooks::s_Calls.end(),
                         std::string("SetRoundBanner")),
              2);
}

TEST_F(PlayfieldTest, StartSoundOnlyInAGameRoundWithTheEditorClosed)
{
    struct Case
    {
        bool editorOpen;
        bool standAlone;
        int32_t round;
        int32_t plays;
    };
    // The first case is the ordinary game round and plays the sound once; each of the other two
    // changes a single condition, and that alone silences it.
    for (const Case& c : {Case{false, false, 0, 1}, Case{true, false, 0, 0}, Case{false, true, 0, 0}})
    {
        ScopedPlayfieldHooks::s_EditorOpen = c.editorOpen;
        const int32_t before = SoundPlays("Start Round.wav");
        ASSERT_TRUE(m_pPlayfield->NewGame(c.round, 1, false, false, false, c.standAlone));
        EXPECT_EQ(SoundPlays("Start Round.wav") - before, c.plays);
    }
}

TEST_F(PlayfieldTest, BeginPlayServesABallOnTheShipAndTellsEveryBrick)
{
    // Beginning play also shows the round's name as an on-screen message, so this test supplies a
    // font under the name "Big White" and a clip rectangle the size of the screen.
    CBlockFont* bigWhite = new CBlockFont(2);
    StoreBlockGlyphs(*bigWhite, 32, 126, 1, 2);
    ASSERT_NE(GetFontLibrary().AddItemWithObject(bigWhite, "Big White"), -1);
    GetOnScreenMessage()->SetClipRect(CRect{0, 0, 800, 600});
    ASSERT_TRUE(m_pPlayfield->NewGame(0, 1, false, false, false, false));
    // Taken after NewGame and before the step, so the rise of one below belongs to the serve and
    // not to the start of the round.
    const int32_t servedSounds = SoundPlays("Ball In Play.wav");
    Step();
    EXPECT_FALSE(m_pPlayfield->IsLayingBricks());
    ASSERT_EQ(m_pPlayfield->m_pBallsInPlay->Count(), 1);
    EXPECT_EQ(m_pPlayfield->GetShipAI()->GetHeldBall(), m_pPlayfield->m_pBallsInPlay->GetHead());
    EXPECT_TRUE(m_pPlayfield->GetShipSprite()->IsActive());
    EXPECT_EQ(SoundPlays("Ball In Play.wav"), servedSounds + 1);
    EXPECT_TRUE(m_pPlayfield->m_RoundStarted);
    // The first ball is not paid for from the reserve: difficulty 1 gives two, and two are left
    // after the serve.
    EXPECT_EQ(m_pPlayfield->m_BallsInReserve, 2u);
    // Exactly one call per brick: none would leave a brick unaware that play began, and two would
    // run its start work again.
    for (CBrickBase* brick : Bricks())
        EXPECT_EQ(static_cast<CTestBrick*>(brick)->m_RoundStarts, 1);
    EXPECT_EQ(BoxLines(), (Lines{"Round 1", "Gates", "Begin"}));
    EXPECT_EQ(m_pBox->GetLineFont(2), &m_Fonts[1]);
    EXPECT_EQ(m_pBox->GetTimeout(), 4.0f);
    EXPECT_STREQ(GetOnScreenMessage()->GetText().GetText(), "Gates");
    EXPECT_EQ(GetOnScreenMessage()->GetTimeLeft(), 4.0f);
    // The message object and the font library are both shared, so the message is replaced with an
    // empty one before the fonts are deleted.
    GetOnScreenMessage()->Show(CString());
    GetFontLibrary().DeleteAllItems();
}

TEST_F(PlayfieldTest, StandAloneRoundHidesTheShipAndServesNothing)
{
    // The two counts are summed because play counts only rise, so an unchanged sum means that
    // neither sound was played.
    const int32_t sounds = SoundPlays("Start Round.wav") + SoundPlays("Ball In Play.wav");
    ASSERT_TRUE(m_pPlayfield->NewGame(0, 1, true, false, false, true));
    Step();
    EXPECT_TRUE(m_pPlayfield->IsNonGameRound());
    EXPECT_FALSE(m_pPlayfield->GetShipSprite()->IsActive());
    EXPECT_EQ(m_pPlayfield->m_pBallsInPlay->Count(), 0);
    EXPECT_EQ(SoundPlays("Start Round.wav") + SoundPlays("Ball In Play.wav"), sounds);
    EXPECT_FALSE(m_pPlayfield->m_GameOver);
    // A stand-alone index past the library's end plays its first round.
    ASSERT_TRUE(m_pPlayfield->StartRound(9, true));
    EXPECT_EQ(m_pPlayfield->GetCurrentRound(), GetRoundLibrary().GetItemObject(0));
}

TEST_F(PlayfieldTest, BackgroundWithoutScoreBoardWidensTheClipAndMakesANonGameRound)
{
    ASSERT_TRUE(m_pPlayfield->NewGame(0, 1, false, false, false, false));
    // With a score board the play area spans 11 to 626 across; without one it takes the full 0 to
    // 800.
    m_pPlayfield->SetBackground(&m_WithScoreBoard);
    EXPECT_EQ(m_pPlayfield->m_ClipRect.left, 11);
    EXPECT_EQ(m_pPlayfield->m_ClipRect.top, 10);
    EXPECT_EQ(m_pPlayfield->m_ClipRect.right, 626);
    EXPECT_EQ(m_pPlayfield->m_ClipRect.bottom, 600);
    EXPECT_FALSE(m_pPlayfield->IsNonGameRound());
    m_pPlayfield->SetBackground(&m_NoScoreBoard);
    EXPECT_EQ(m_pPlayfield->m_ClipRect.left, 0);
    EXPECT_EQ(m_pPlayfield->m_ClipRect.right, 800);
    EXPECT_FALSE(m_pPlayfield->m_ScoreBoardShown);
    EXPECT_TRUE(m_pPlayfield->IsNonGameRound());
    // None keeps the score-board flag of the last background.
    m_pPlayfield->SetBackground(nullptr);
    // The flag stays false from the previous background, yet the clip narrows again and the round
    // counts as a game round. With no background set, the flag therefore does not decide either of
    // them.
    EXPECT_FALSE(m_pPlayfield->m_ScoreBoardShown);
    EXPECT_EQ(m_pPlayfield->m_ClipRect.right, 626);
    EXPECT_FALSE(m_pPlayfield->IsNonGameRound());
    // One call comes from the round NewGame started and one from each of the three SetBackground
    // calls.
    EXPECT_EQ(std::count(ScopedPlayfieldHooks::s_Calls.begin(), ScopedPlayfieldHooks::s_Calls.end(),
                         std::string("InvalidateScreen")),
              4);

    // A round of the set with that background is laid at once and plays
    // like attract play.
    m_Rounds[1]->m_pBackground = &m_NoScoreBoard;
    // The round is started as an ordinary one, not stand-alone, so it is the background alone that
    // hides the ship and holds back the ball.
    ASSERT_TRUE(m_pPlayfield->StartRound(1, false));
    Step();
    EXPECT_FALSE(m_pPlayfield->IsLayingBricks());
    EXPECT_FALSE(m_pPlayfield->GetShipSprite()->IsActive());
    EXPECT_EQ(m_pPlayfield->m_pBallsInPlay->Count(), 0);
}

TEST_F(PlayfieldTest, InsaneBallsAreSmall)
{
    ASSERT_TRUE(m_pPlayfield->NewGame(0, 3, false, false, false, false));
    Step();
    const CBallAI* served = static_cast<CBallAI*>(m_pPlayfield->m_pBallsInPlay->GetHead()->GetAI());
    EXPECT_TRUE(served->IsSmall());
    EXPECT_TRUE(m_pPlayfield->AddBall()->IsSmall());
    // A ball's size follows the difficulty at the moment it is added. Lowering it from 3 to 2
    // makes the next ball full size, and the count of 3 below is the served ball plus the two
    // added here.
    GetStats().GetCurrentGame().m_LevelOfDifficulty = 2;
    EXPECT_FALSE(m_pPlayfield->AddBall()->IsSmall());
    EXPECT_EQ(m_pPlayfield->m_pBallsInPlay->Count(), 3);
}

TEST_F(PlayfieldTest, RoundsTheSetDoesNotHoldStartNothing)
{
    // The good round whose state must survive: index 0, two bricks, two balls in reserve and one
    // start of the layer.
    ASSERT_TRUE(m_pPlayfield->NewGame(0, 1, false, false, false, false));
    GetStats().GetCurrentGame().m_PointsScored = 300;
    const int32_t testSet = GetStats().GetRoundSet();
    // Making the new set also selects it, so the test set's index has to be read before this call
    // and the empty set's after it.
    MakeCurrentTestRoundSet("Empty");
    const int32_t emptySet = GetStats().GetRoundSet();
    struct Case
    {
        int32_t set;
        int32_t round;
    };
    // A set with no rounds, an index past the end and a negative index are each refused.
    for (const Case& c : {Case{emptySet, 0}, Case{testSet, 5}, Case{testSet, -1}})
    {
        SelectRoundSet(static_cast<uint32_t>(c.set));
        // Difficulty 0 would give four balls and wipe the score. The reserve staying at 2 and the
        // score at 300 show that the round is checked before anything is reset.
        EXPECT_FALSE(m_pPlayfield->NewGame(c.round, 0, false, false, false, false));
        EXPECT_FALSE(m_pPlayfield->StartRound(c.round, false));
        EXPECT_EQ(m_pPlayfield->m_RoundIndex, 0);
        EXPECT_EQ(m_pPlayfield->m_BallsInReserve, 2u);
        EXPECT_EQ(GetStats().GetCurrentGame().m_PointsScored, 300u);
        EXPECT_EQ(m_pPlayfield->m_pBricks->Count(), 2);
        EXPECT_EQ(Layer()->m_Starts, 1);
    }
    SelectRoundSet(static_cast<uint32_t>(testSet));
    // A stand-alone index past the end falls back to the library's first round, but an empty
    // library has none to fall back to, so the start fails.
    GetRoundLibrary().DeleteAllItems();
    EXPECT_FALSE(m_pPlayfield->StartRound(0, true));
}

TEST_F(PlayfieldTest, LookUpsByNameIgnoreCaseAndCacheMisses)
{
    ASSERT_TRUE(m_pPlayfield->NewGame(0, 1, false, false, false, false));
    std::vector<CBrickBase*> bricks = Bricks();
    // Named before the first look-up, because renaming a brick does not by itself refresh what the
    // look-up has cached.
    bricks[1]->m_Name = "Gate";
    CScriptReferenceToTarget reference;
    for (const char* name : {"gate", "Gate", "GATE"})
    {
        reference.m_Name = name;
        EXPECT_EQ(m_pPlayfield->FindBrickByReference(reference), bricks[1]) << name;
        // Both collectors get the same array and each appends its one match, so two entries also
        // show that neither clears what the caller passes in.
        CDynamicArray<CBrickBase*> found;
        m_pPlayfield->CollectBricksByReference(reference, found);
        m_pPlayfield->FindBricksByName(reference.m_Name, found);
        ASSERT_EQ(found.GetCount(), 2u);
        EXPECT_EQ(found[0], bricks[1]);
        EXPECT_EQ(found[1], bricks[1]);
    }
    reference.m_Name = "";
    CDynamicArray<CBrickBase*> none;
    m_pPlayfield->CollectBricksByReference(reference, none);
    m_pPlayfield->FindBricksByName(reference.m_Name, none);
    EXPECT_EQ(m_pPlayfield->FindBrickByReference(reference), nullptr);
    EXPECT_EQ(none.GetCount(), 0u);

    // A miss stays cached while no brick is made or deleted.
    reference.m_Name = "Tower";
    EXPECT_EQ(m_pPlayfield->FindBrickByReference(reference), nullptr);
    bricks[0]->m_Name = "Tower";
    EXPECT_EQ(m_pPlayfield->FindBrickByReference(reference), nullptr);
    // Making a brick drops the cached miss. The next look-up then searches again and finds the
    // brick renamed above, not the new one.
    CTestImageSprite* another = new CTestImageSprite;
    another->AddAI(new CTestBrick(true, "Wall"));
    m_pPlayfield->m_pBricks->Append(another);
    EXPECT_EQ(m_pPlayfield->FindBrickByReference(reference), bricks[0]);
}

TEST_F(PlayfieldTest, EnterOrSpaceWhileLayingFinishItAndAreConsumed)
{
    // Makes the test layer spread its work over steps, so laying is still going on when the key
    // arrives.
    CTestBrickLayer::s_Stepped = true;
    struct Case
    {
        int32_t key;
        bool consumed;
    };
    for (const Case& c : {Case{'A', false}, Case{13, true}, Case{32, true}})
    {
        ASSERT_TRUE(m_pPlayfield->NewGame(0, 1, false, false, false, false));
        // A typed character is left waiting so that its fate can be seen: a consumed key clears it
        // to 0, and a key that is passed on leaves the 'x'.
        GetKeyboardState().PutTypedChar('x');
        EXPECT_EQ(m_pPlayfield->HandleKey(c.key), c.consumed);
        EXPECT_EQ(m_pPlayfield->IsLayingBricks(), !c.consumed);
        EXPECT_EQ(GetKeyboardState().GetTypedChar(), c.consumed ? 0 : 'x');
        // No Step runs in this loop, so the ball was served within HandleKey itself as soon as
        // laying finished.
        EXPECT_EQ(m_pPlayfield->m_pBallsInPlay->Count(), c.consumed ? 1 : 0);
    }
    // Nothing is being laid: the key is someone else's.
    EXPECT_FALSE(m_pPlayfield->HandleKey(13));
}

TEST_F(PlayfieldTest, SteppedLayingFinishesEarlyWhenShootIsHeld)
{
    CTestBrickLayer::s_Stepped = true;
    // Four bricks are more than one step lays, so laying can only end on the second step because
    // Shoot cuts it short.
    m_Rounds[0]->m_Bricks.assign(4, TestBrickKind::Required);
    ASSERT_TRUE(m_pPlayfield->NewGame(0, 1, false, false, false, false));
    Step();
    EXPECT_TRUE(m_pPlayfield->IsLayingBricks());
    // The round clock stands still until laying is over.
    EXPECT_EQ(m_pPlayfield->m_RoundTime, 0.0f);
    PollShootKey(*ScopedPlayfieldHooks::s_pControls, true);
    Step();
    EXPECT_FALSE(m_pPlayfield->IsLayingBricks());
    EXPECT_EQ(Layer()->m_FinishedNow, 1);
    // Released before the next round, which would otherwise be finished early too.
    PollShootKey(*ScopedPlayfieldHooks::s_pControls, false);

    // Without shoot it lays one brick per step.
    ASSERT_TRUE(m_pPlayfield->NextRound());
    Step();
    EXPECT_TRUE(m_pPlayfield->IsLayingBricks());
    Step();
    EXPECT_FALSE(m_pPlayfield->IsLayingBricks());
    // Still the 1 from the first round: this time laying ran to its end without being told to
    // finish.
    EXPECT_EQ(Layer()->m_FinishedNow, 1);
}

} // namespace

namespace {

TEST_F(PlayfieldTest, ListCodesRoundNumbersAndTheOnePlayfield)
{
    CPlayfield& playfield = *m_pPlayfield;
    EXPECT_EQ(GetPlayfield(), &playfield);
    // The list pointers are copied here and used again after ClearAllLists, which empties the
    // lists but keeps the list objects.
    const std::pair<CSpriteList*, int32_t> codes[] = {
        {playfield.m_pBackgroundSprites, 0}, {playfield.m_pBackEffects, 1}, {playfield.m_pFrontEffects, 2},
        {playfield.m_pFallingPowerUps, 3},   {playfield.m_pShots, 4},       {playfield.m_pBricks, 5},
        {playfield.m_pLooseBalls, 6},        {playfield.m_pShip, 7},        {playfield.m_pBallsInPlay, 8}};
    for (const auto& [list, code] : codes)
        EXPECT_EQ(playfield.GetListCode(list), code);
    CSpriteList stranger;
    // An unknown list shares code 0 with the background sprites, so a code of 0 does not prove
    // which list was passed.
    EXPECT_EQ(playfield.GetListCode(&stranger), 0);

    // The text is the index plus one: 9 gives "10", and -1, the round index during a stand-alone
    // round, gives "0".
    for (const auto& [index, text] : {std::pair<int32_t, const char*>{0, "1"}, {9, "10"}, {-1, "0"}})
    {
        CString number;
        FormatRoundNumber(number, index);
        EXPECT_STREQ(number.GetText(), text);
    }

    ASSERT_TRUE(playfield.NewGame(0, 1, false, false, false, false));
    Step();
    // Unlike a round start, which keeps the ship, this empties all nine lists, the ship's
    // included.
    playfield.ClearAllLists();
    for (const auto& [list, code] : codes)
        EXPECT_EQ(list->Count(), 0) << code;

    // Destroying the playfield must also clear the global pointer to it. The local reference
    // dangles from here on and must not be used.
    m_pPlayfield.reset();
    EXPECT_EQ(GetPlayfield(), nullptr);
}

} // namespace

TEST_F(PlayfieldTest, BackgroundHandsItsMusicTracksToTheMixerUnlessADemoPlays)
{
    CBackgroundDefinition theme;
    theme.m_MusicTracks.m_NumSecondsToSwitch = 7.5f;
    m_pPlayfield->SetBackground(&theme);
    EXPECT_FLOAT_EQ(GetMusicMixer().GetMixerData().m_NumSecondsToSwitch, 7.5f);

    ScopedTempFolder folder;
    const std::string demo = folder.Path() + "Empty.Demo";
    CDemoRecorder& recorder = CDemoRecorder::Get();
    // One empty frame is enough for a file that can be played back, and playback is the only
    // condition this test needs.
    recorder.StartRecording();
    recorder.EndFrame();
    recorder.StopRecording();
    ASSERT_TRUE(recorder.Save(demo.c_str(), 0));
    recorder.PlayFile(recorder.GetTargetFrame(), demo.c_str(), 0);
    ASSERT_TRUE(recorder.IsPlaying());
    // A value different from the first, so that the mixer still holding 7.5 shows the second
    // hand-over was skipped.
    theme.m_MusicTracks.m_NumSecondsToSwitch = 2.0f;
    m_pPlayfield->SetBackground(&theme);
    // The recorder is a single shared object and would otherwise still be playing when the next
    // test starts.
    recorder.StopPlaying();
    EXPECT_FLOAT_EQ(GetMusicMixer().GetMixerData().m_NumSecondsToSwitch, 7.5f);
}
