#include "game/frontend/controller/game_controller.h"

#include <cstdlib>

#include "engine/blit/routines/cpu_info.h"
#include "engine/core/localization/localized_string.h"
#include "engine/core/program/error_report.h"
#include "engine/core/program/person_notices.h"
#include "engine/core/settings/command_line.h"
#include "engine/core/settings/settings.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/slides/slide_show.h"
#include "engine/object/editor_hooks.h"
#include "engine/app/sound/music_player.h"
#include "engine/app/sound/sound_list.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/controller/controller_hooks.h"
#include "game/frontend/controller/controller_rules.h"
#include "game/frontend/score_board/advertisement_rotator.h"
#include "game/frontend/score_board/flashing_number.h"
#include "game/frontend/score_board/ui_layout.h"
#include "game/playfield/effects/tessivue_display.h"
#include "game/playfield/round/delayed_call_queue.h"
#include "game/playfield/round/music_mixer.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/ship/player_controls.h"
#include "game/records/stats.h"

namespace {

CGameController* g_pGameController = nullptr;
CSlideShow* g_pLoadingSlideShow = nullptr;

CLocalizedString s_NotSuspendedTitle("Game Not Suspended");
CLocalizedString s_NotSuspendedText("Your game could not be kept for later: the player records could not be saved.");

} // namespace

CGameController* GetGameController()
{
    return g_pGameController;
}

namespace {

// Before the controller's screen exists (the engine's start reads the
// settings) what arises waits for the main menu.
void NoteFileNoticeWaiting()
{
    if (CGameController* controller = GetGameController())
        controller->NoteFileNoticeArose();
}

} // namespace

void CGameController::Create()
{
    // From the start, so that the settings' notices wait for the screen.
    SetPersonNoticeHook(&NoteFileNoticeWaiting);
    g_pLoadingSlideShow = new CSlideShow;
    CGameController* controller = new CGameController(g_pLoadingSlideShow);
    controller->LoadResources(g_pLoadingSlideShow);
    g_pLoadingSlideShow = nullptr;
    if (HasCommandLineSwitch("/exit"))
    {
        // Shut down as a closed window does: the music streams and their
        // refill timer must be gone before the process's own statics are.
        delete controller;
        std::exit(0);
    }
    if (controller->m_State != STATE_MAIN_MENU)
        controller->EnterMainMenu();
}

CGameController::CGameController(CSlideShow* slideShow)
    : CGameBase(1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 12.0f, slideShow, "Intro.wav"),
      m_pAdvertisementRotator(nullptr),
      m_pDirtyRectFrame(nullptr),
      m_BackgroundDetailLevel(0),
      m_pBackgroundFrame(nullptr),
      m_PendingRedraw{0, 0, 0, 0},
      m_pPlayfield(nullptr),
      m_pTessivue(nullptr),
      m_pPlayerControls{nullptr, nullptr, nullptr},
      m_State(STATE_OTHER),
      m_pRunningCommercial(nullptr),
      m_RoundBannerWidth(0),
      m_RoundBannerScroll(0),
      m_BrickPatternCursor(0),
      m_LoadingComplete(false)
{
    g_pGameController = this;
    // A new controller reads its data afresh: a layout of an earlier data
    // folder and flashes of an earlier game are gone.
    ForgetUILayout();
    ResetFlashingNumbers();
    const int32_t defaultLevel = GetDefaultBackgroundDetailLevel(GetCpuInfo().GetSpeedClass());
    m_BackgroundDetailLevel = ClampBackgroundDetailLevel(
        ReadSettingInt(GetGeneralSettings().GetFileName(), "Options", "Background Detail Level", defaultLevel));
    m_pBackgroundFrame = new CFrame;
    m_pDirtyRectFrame = new CDirtyRectFrame;
    m_pDirtyRectFrame->SetBackgroundFrame(m_pBackgroundFrame);
    m_pPlayfield = new CPlayfield;
    InstallControllerHooks();

    GetMusicPlayer();
    CMusicMixer& mixer = GetMusicMixer();
    mixer.SetSong(CMusicMixer::kAmbient, GetMusicList().Find("Theme.ogg", -1));
    mixer.RequestLevel(CMusicMixer::kAmbient);
    mixer.Update(0.0f);
}

CGameController::~CGameController()
{
    SuspendGameLeftAtTheEnd();
    SaveDemoLeftAtTheEnd();
    delete m_pAdvertisementRotator;
    m_pAdvertisementRotator = nullptr;
    GetEditorHooks().CloseLevelEditorTools();
    SetHudDisplay(nullptr);
    delete m_pTessivue;
    delete m_pDirtyRectFrame;
    delete m_pBackgroundFrame;
    delete m_pPlayfield;
    // What the game still had queued (a ring bonus counting up) names its
    // library objects, which go with it: a program started again in the
    // process must not fire it.
    GetDelayedCallQueue().DropAll();
    for (CPlayerControls*& controls : m_pPlayerControls)
    {
        delete controls;
        controls = nullptr;
    }
    RemoveControllerHooks();
    // A game started again in the process (a test's next session) tells
    // its notices afresh.
    SetPersonNoticeHook(nullptr);
    g_pGameController = nullptr;
}

// The window closed during a game (its close box, Alt+F4, the desktop's end
// of the session): the person means to come back to it, so it is put aside
// as the pause menu's "Suspend Game" puts it, not ended into the records.
// A save that fails asks, once, before anything is lost; only a records file
// that refuses every save (one not opened, or damaged and not kept aside)
// asks nothing, and the game's windows going, the system's box says the
// game is not kept.
void CGameController::SuspendGameLeftAtTheEnd()
{
    if (!IsPlayersGameInProgress() || m_pPlayfield->SuspendGameAsTheProgramEnds() || !GetStats().AreSavesRefused())
        return;
    ShowSystemMessageBox(s_NotSuspendedTitle.GetText(), s_NotSuspendedText.GetText());
}

CPlayerControls* CGameController::GetPlayerControls(int32_t player) const
{
    return player >= 0 && player < 3 ? m_pPlayerControls[player] : nullptr;
}

void CGameController::NoteFileNoticeArose()
{
    m_FileNotices.NoteArose(IsPlayInProgress());
}

bool CGameController::IsPlayInProgress() const
{
    return m_State == STATE_PLAYING && !GetEditorHooks().IsLevelEditorOpen();
}

void CGameController::TellFileNotices()
{
    CScreenWindow* root = GetScreenWindow();
    if (root != nullptr && m_LoadingComplete && root->IsInputEnabled())
        m_FileNotices.Step(*root, IsPlayInProgress());
}

void CGameControllerServices::CreateGame()
{
    CGameController::Create();
}
