/*
 * Ties words typed on the keyboard to cheat and debug actions. RegisterTypedWords gives each word
 * its handler, and the handlers reach the game through global lookups, since they take no
 * arguments. Those that act on the ball, the ship or the round go through GetPlayedField, which
 * yields a playfield only while a game is played, so its null result is what keeps them from
 * touching the attract round. The message box and the score sound are shared helpers.
 */
#include "game/frontend/controller/typed_words.h"

#include <cmath>

#include "engine/app/input/typed_word_triggers.h"
#include "engine/core/localization/localized_string.h"
#include "engine/core/messages/engine_messages.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/score_board/advertisement_rotator.h"
#include "game/playfield/effects/tessivue_display.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/ship/player_ship_ai.h"
#include "game/playfield/sprites/sprite.h"
#include "game/records/player_stats.h"
#include "game/records/stats.h"

namespace {

CLocalizedString g_TextBallSpeedDisplay("Ball speed display activated");
CLocalizedString g_TextCrazyPoints("Crazy points display");
CLocalizedString g_TextNormalPoints("Normal points display");
CLocalizedString g_TextControlsReversed("Controls reversed");
CLocalizedString g_TextAllCheckpoints("All Checkpoints Unlocked");

constexpr float kMessageSeconds = 4.0f;
constexpr int32_t kCrazyPointsFactor = 57;
constexpr uint32_t kEveryRound = 999;

void PlayScoreSound()
{
    CPlaySoundMessage sound("Score.wav");
    BroadcastMessage(sound);
}

// Without a HUD display, as before loading has created it, the message is dropped.
void ShowMessage(const CLocalizedString& text)
{
    if (CTessivueDisplay* box = GetHudDisplay())
        box->ShowText(text.GetText(), CTessivueDisplay::kAlternateFont, kMessageSeconds, false);
}

// The playfield while a game is played; none during loading, in the menus
// and in the attract round.
CPlayfield* GetPlayedField()
{
    CGameController* controller = GetGameController();
    if (controller == nullptr || !controller->IsPlaying())
        return nullptr;
    return controller->GetPlayfield();
}

CSprite* GetFirstBallInPlay()
{
    CPlayfield* playfield = GetPlayedField();
    return playfield != nullptr ? playfield->m_pBallsInPlay->GetHead() : nullptr;
}

// Turns the ball's whole speed sideways; direction is 1 for right and -1 for left. A velocity of
// (3, 4) has speed 5 and becomes (5, 0.02) or (-5, 0.02).
void SendFirstBallSideways(float direction)
{
    CSprite* ball = GetFirstBallInPlay();
    if (ball == nullptr)
        return;
    // The playfield cannot be null here: the ball was found through the same lookup a moment ago.
    GetPlayedField()->MarkCheatUsed(true);
    const float speed = std::hypot(ball->m_Velocity.x, ball->m_Velocity.y);
    ball->m_Velocity.x = direction * speed;
    // A small vertical part is kept, so that the ball does not travel exactly level.
    ball->m_Velocity.y = 0.02f;
}

} // namespace

void RegisterTypedWords()
{
    // The triggers live as long as the process and a controller may be
    // built again in it (a test, an in-process session): adding a word the
    // triggers hold already keeps its one entry, so no word acts twice.
    CTypedWordTriggers& words = GetTypedWordTriggers();
    words.Add("DropBallz", OnTypedWordLoseBall);
    words.Add("pingQRT", OnTypedWordToggleFps);
    words.Add("pingVNL", OnTypedWordToggleSpeedDisplay);
    words.Add("quimbletor", OnTypedWordBallRight);
    words.Add("quimblena", OnTypedWordBallLeft);
    words.Add("Warblonix", OnTypedWordTogglePointsFactor);
    words.Add("FlipWobbleGo", OnTypedWordReverseControls);
    words.Enable();
    words.Add("zorbek", OnTypedWordNextAdvertisement);
    words.Add("TrunkOpenEvery", OnTypedWordUnlockAll);
    words.Add("TrunkHopz", OnTypedWordSkipRound);
}

void OnTypedWordLoseBall()
{
    CSprite* ball = GetFirstBallInPlay();
    if (ball == nullptr)
        return;
    CPlayerShipAI* ship = GetPlayedField()->GetShipAI();
    // A ball the ship still holds is left alone; the word acts only on one that has been let go.
    if (ship != nullptr && ship->GetHeldBall() == ball)
        return;
    ball->SetPosition(Vector2{320.0f, 600.0f});
}

void OnTypedWordToggleFps()
{
    if (CGameBase* game = GetGameObject())
        game->SetDisplayFps(!game->IsDisplayingFps());
    PlayScoreSound();
}

void OnTypedWordToggleSpeedDisplay()
{
    static bool s_SpeedDisplay = false;
    // The flag lasts as long as the process. The message appears on every other use, when the flag
    // turns on.
    s_SpeedDisplay = !s_SpeedDisplay;
    if (s_SpeedDisplay)
        ShowMessage(g_TextBallSpeedDisplay);
    PlayScoreSound();
}

void OnTypedWordBallRight()
{
    SendFirstBallSideways(1.0f);
    PlayScoreSound();
}

void OnTypedWordBallLeft()
{
    SendFirstBallSideways(-1.0f);
    PlayScoreSound();
}

void OnTypedWordTogglePointsFactor()
{
    // Any factor other than 1 counts as crazy and goes back to 1, so repeated use gives 57, 1, 57
    // and so on.
    const bool crazy = CGameController::GetPointsDisplayFactor() == 1;
    CGameController::SetPointsDisplayFactor(crazy ? kCrazyPointsFactor : 1);
    ShowMessage(crazy ? g_TextCrazyPoints : g_TextNormalPoints);
    PlayScoreSound();
}

void OnTypedWordReverseControls()
{
    CPlayfield* playfield = GetPlayedField();
    CPlayerShipAI* ship = playfield != nullptr ? playfield->GetShipAI() : nullptr;
    if (ship != nullptr)
    {
        // Typing the word again restores the normal direction; the message is the same both ways.
        ship->m_Reversed = !ship->m_Reversed;
        ShowMessage(g_TextControlsReversed);
    }
    PlayScoreSound();
}

void OnTypedWordNextAdvertisement()
{
    if (CAdvertisementRotator* rotator = GetGameController()->GetAdvertisementRotator())
        rotator->Next();
    PlayScoreSound();
}

void OnTypedWordUnlockAll()
{
    // Goes by the current round set's records, not by the playfield, so it needs no game under
    // way.
    if (CPlayerStatsForRoundSet* set = GetStats().GetCurrentRoundSetStats())
        set->RaiseHighestRound(kEveryRound);
    ShowMessage(g_TextAllCheckpoints);
    PlayScoreSound();
}

void OnTypedWordSkipRound()
{
    // Only a round-set game moves on: the attract round behind the menu
    // would otherwise start the set's next round there.
    CPlayfield* playfield = GetPlayedField();
    // A StandAloneRound of -1 marks a round played as part of a set. The last test needs a
    // following round: in a set of 10, index 8 moves on to 9, while index 9 stays, as 10 is not
    // below 10.
    if (playfield != nullptr && playfield->m_StandAloneRound == -1 && !playfield->IsNonGameRound() &&
        static_cast<uint32_t>(playfield->m_RoundIndex + 1) < playfield->GetRoundCount())
    {
        playfield->MarkCheatUsed(true);
        playfield->NextRound();
    }
    PlayScoreSound();
}
