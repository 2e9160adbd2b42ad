#pragma once

#include "engine/app/game_services.h"

// Game services without a sound device, for tests that build a game object.
class CSilentServices : public CGameServices
{
public:
    bool StartSound(const char*) override { return false; }
    void StopSoundCallbacks() override {}
    void ShutDownSound() override {}
};
