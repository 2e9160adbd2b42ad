/*
 * Defines the playfield's texts as localized strings, with the English wording as the source and,
 * for two ambiguous words, a note on the meaning.
 */
#include "game/playfield/round/playfield_texts.h"

CLocalizedString g_TextRound("Round", "Means level or stage as in Round 5");
CLocalizedString g_TextBegin("Begin");
CLocalizedString g_TextRoundComplete("Round Complete");
CLocalizedString g_TextNoShipBonus("No Ship Bonus");
CLocalizedString g_TextBonusPoints("Bonus Points");
CLocalizedString g_TextGameOver("Game Over");
CLocalizedString g_TextOutOfBoundsPenalty("Out of bounds penalty");
CLocalizedString g_TextYouAreCheating("You are cheating");
CLocalizedString g_TextPoints("Points", "means score");
CLocalizedString
    g_TextScoreNotHighEnough("Your score of %s is not high enough to qualify you for the high scores list.");
CLocalizedString
    g_TextScoreCheated("Your score of %s does not qualify you for the high scores list because you cheated.");
// The score comes first, as text, and the rank second, as an integer; callers must pass them so.
CLocalizedString g_TextScoreRanks("Your score of %s ranks number %d in the high scores list");
// Starts with a space so that it can follow another sentence.
CLocalizedString g_TextPersonalBest(" and is your personal best");
