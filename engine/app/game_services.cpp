/*
 * Passes the runtime's sound and music calls on to the sound layer and holds the pointer that
 * decides which services object answers. A call goes from GetGameServices to a virtual method and
 * from there to the sound layer; no sound state is kept here.
 */
#include "engine/app/game_services.h"

#include "engine/app/sound/music_player.h"
#include "engine/app/sound/sound_list.h"
#include "engine/app/sound/sound_manager.h"
#include "engine/app/sound/sound_startup.h"

CGameServices::~CGameServices() = default;

void CGameServices::CreateGame()
{
}

bool CGameServices::StartSound(const char* introTrack)
{
    // The leading :: reaches the sound layer's free function; without it the method would call
    // itself without end.
    return ::StartSound(introTrack);
}

void CGameServices::StartIntroTrack()
{
    GetMusicPlayer().UpdatePlayback();
}

void CGameServices::TickSound()
{
    GetSoundManager().Tick();
}

void CGameServices::UpdateMusic(float step)
{
    GetMusicPlayer().Update(step);
}

void CGameServices::DoMusicIdleProcessing()
{
    GetMusicPlayer().UpdatePlayback();
}

void CGameServices::PlaySoundByName(const char* name)
{
    GetSoundList().PlayByName(name);
}

void CGameServices::StopAllSounds()
{
    GetSoundManager().StopAllSounds();
}

void CGameServices::StopSoundCallbacks()
{
    ::StopSoundCallbacks();
}

void CGameServices::ShutDownSound()
{
    ::ShutDownSound();
}

static CGameServices s_BaseServices;
static CGameServices* s_pServices = &s_BaseServices;

CGameServices& GetGameServices()
{
    return *s_pServices;
}

CGameServices* SetGameServices(CGameServices* services)
{
    CGameServices* previous = s_pServices;
    // Null puts the base object back, so GetGameServices can dereference the pointer unchecked.
    s_pServices = services ? services : &s_BaseServices;
    return previous;
}
