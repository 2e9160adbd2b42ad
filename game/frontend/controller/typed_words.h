#pragma once

// The typed cheat and debug words, matched in every state. Each plays
// "Score.wav" at its end, except "DropBallz". A word that acts on a ball,
// the ship or the round set changes nothing when there is none to act on
// (loading, the menu, between rounds), not even the cheat mark.
void RegisterTypedWords();

void OnTypedWordLoseBall();
void OnTypedWordToggleFps();
void OnTypedWordToggleSpeedDisplay();
void OnTypedWordBallRight();
void OnTypedWordBallLeft();
void OnTypedWordTogglePointsFactor();
void OnTypedWordReverseControls();
void OnTypedWordNextAdvertisement();
void OnTypedWordUnlockAll();
void OnTypedWordSkipRound();
