#include "game/frontend/controller/game_controller.h"

#include "engine/app/demo_recorder.h"
#include "engine/app/input/mouse_state.h"
#include "engine/app/sound/music_player.h"
#include "engine/blit/types/blit_normal.h"
#include "engine/core/localization/version_text.h"
#include "engine/core/messages/engine_messages.h"
#include "engine/core/program/profiler.h"
#include "engine/core/settings/settings.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/fonts/font_library.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/mapped_proxy_frames.h"
#include "engine/graphics/screen/on_screen_message.h"
#include "engine/graphics/screen/screen_frame.h"
#include "engine/object/editor_hooks.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/autopilot/autopilot.h"
#include "game/frontend/commercials/commercial.h"
#include "game/frontend/controller/controller_rules.h"
#include "game/frontend/controller/update_step_trace.h"
#include "game/frontend/menus/main_menu.h"
#include "game/frontend/menus/pause_menu.h"
#include "game/frontend/score_board/advertisement_rotator.h"
#include "game/frontend/score_board/score_board.h"
#include "game/frontend/score_board/ui_layout.h"
#include "game/frontend/tutorial/show_tutorial.h"
#include "game/playfield/effects/tessivue_display.h"
#include "game/playfield/round/delayed_call_queue.h"
#include "game/playfield/round/music_mixer.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/ship/player_controls.h"
#include "game/playfield/ship/player_ship_ai.h"

namespace {

constexpr int32_t kTimeoutAction = 1;
constexpr int32_t kShootAction = 0;

// Compared each draw with the screen's back-buffer count plus one.
uint32_t s_CachedBufferCount = 1;
// The first frame at full brightness was drawn; never cleared again.
bool s_FullBrightnessDrawn = false;

CProfileSection s_ErasingSection("EreasingMouse", 0, 2.0f);

} // namespace

void CGameController::Update(float step)
{
    TraceUpdateStep("frame time");
    MarkUpdateStart();
    if (CAutopilot* autopilot = CAutopilot::Get())
        autopilot->Step();
    TraceUpdateStep("delayed calls");
    GetDelayedCallQueue().Update(step);
    TraceUpdateStep("cursor animation");
    GetMouseState().AdvanceCursorAnimation(step);
    if (m_pRunningCommercial != nullptr)
    {
        TraceUpdateStep("commercial text");
        m_pRunningCommercial->UpdateText(step);
    }
    const bool windowOpen = QueryScreenWindow(0);
    static const char* const kPollSteps[] = {"player 0 controls", "player 1 controls", "player 2 controls"};
    for (int32_t player = 0; player < 3; player++)
    {
        if (m_pPlayerControls[player] == nullptr)
            continue;
        TraceUpdateStep(kPollSteps[player]);
        m_pPlayerControls[player]->Poll(windowOpen);
    }
    if (m_pAdvertisementRotator != nullptr)
    {
        TraceUpdateStep("advertisements");
        m_pAdvertisementRotator->Update(step);
    }
    if (COnScreenMessage* message = GetOnScreenMessage())
    {
        TraceUpdateStep("message box");
        message->Update(step);
    }
    if (m_pTessivue != nullptr)
    {
        TraceUpdateStep("Tessivue display");
        // Over the level editor the box names the edited round between its
        // notices (a thumbnail taken, a file written).
        if (m_pTessivue->Update(step) && GetEditorHooks().IsLevelEditorOpen())
            m_pPlayfield->ShowRoundInBox();
    }
    if (m_State == STATE_PLAYING)
        UpdatePlayState(step, windowOpen);
    else if (m_State == STATE_MAIN_MENU)
    {
        TraceUpdateStep("menu music");
        GetMusicPlayer();
        CMusicMixer& mixer = GetMusicMixer();
        mixer.SetSong(CMusicMixer::kAmbient, GetMusicList().Find("Theme.ogg", -1));
        mixer.RequestLevel(CMusicMixer::kAmbient);
        TraceUpdateStep("playfield");
        m_pPlayfield->Update(step);
        TraceUpdateStep("round pictures read ahead");
        m_PictureReadAhead.Step();
    }
    TraceUpdateStep("music mixer");
    GetMusicMixer().Update(step);
    TraceUpdateStep("file notices");
    TellFileNotices();
    TraceUpdateStep("base update");
    CGameBase::Update(step);
}

void CGameController::UpdatePlayState(float step, bool windowOpen)
{
    CDemoRecorder& recorder = CDemoRecorder::Get();
    if (!recorder.IsPlaying())
    {
        TraceUpdateStep("music level");
        ChooseMusicLevel();
    }
    TraceUpdateStep("banner scroll");
    m_RoundBannerScroll = AdvanceRoundBannerScroll(m_RoundBannerScroll, m_RoundBannerWidth);
    if (windowOpen)
    {
        TraceUpdateStep("slow balls");
        m_pPlayfield->SlowBallsAfterPause();
    }
    else
    {
        TraceUpdateStep("playfield");
        m_pPlayfield->Update(step);
    }
    CPlayerControls* player = m_pPlayerControls[0];
    if (player == nullptr)
        return;
    if (recorder.IsPlaying() && (player->IsActionDown(kTimeoutAction) || player->IsActionDown(kShootAction)))
    {
        TraceUpdateStep("stop demo");
        recorder.StopPlaying();
    }
    // Stopping a demo may have returned to the main menu. A game control's
    // key acts on the game only while the game has the keys: a window in
    // front has them (a question's box answering its letters, the controls
    // window, the level editor, where a letter bound to "Timeout" is typed
    // into a name), and a window opened this step has them already. A
    // tutorial page waiting for any key takes the key as one: Pause types
    // nothing the page could hear through the windows.
    if (!player->IsActionDown(kTimeoutAction) || m_State == STATE_MAIN_MENU)
        return;
    if (QueryScreenWindow(0))
        PressAnyKeyOnTutorialPageInFront();
    else
    {
        TraceUpdateStep("pause");
        PauseWithSound();
    }
}

void CGameController::PauseWithSound()
{
    if (OpenPauseMenu())
    {
        CPlaySoundMessage sound("Timeout.wav");
        BroadcastMessage(sound);
    }
}

void CGameController::ChooseMusicLevel()
{
    const int32_t shown = GetShownBallSpeed(m_pPlayfield->m_LastSpeed);
    CPlayerShipAI* ship = m_pPlayfield->GetShipAI();
    const bool accessory = ship != nullptr && ship->GetAccessory() != nullptr;
    const uint32_t balls = static_cast<uint32_t>(m_pPlayfield->m_pBallsInPlay->Count());
    GetMusicMixer().RequestLevel(ChooseMusicLevelFor(shown, accessory, balls, QueryScreenWindow(0)));
}

bool CGameController::Draw()
{
    CScreenFrame* screen = GetScreenFrame();
    const float fade = screen->GetFadeFactor();
    if (fade != 1.0f || !s_FullBrightnessDrawn)
    {
        if (fade == 1.0f)
            s_FullBrightnessDrawn = true;
        m_pDirtyRectFrame->InvalidateAll();
    }
    const uint32_t buffers = screen->GetBackBufferCount() + 1;
    if (buffers != s_CachedBufferCount)
    {
        s_CachedBufferCount = buffers;
        m_pDirtyRectFrame->SetBufferCount(buffers);
        m_pDirtyRectFrame->InvalidateAll();
    }
    // A picture held still in the frame stands behind the pause menu that
    // stopped the game for it; once that menu is gone, or when none came
    // with it, the round is drawn again, whole.
    if (m_pDirtyRectFrame->IsHoldingStill() && CPauseMenu::GetOpenMenu() == nullptr)
        m_pDirtyRectFrame->ReleaseStill();
    PaintDirtyArea();
    {
        // The pointer, like every sprite, is drawn into the picture itself:
        // it goes by restoring the cells the last frame drew over.
        CProfileScope erasing(s_ErasingSection);
        m_pDirtyRectFrame->RestoreDirtyCells();
    }
    // Windows show the pointer, unless the root's input is suspended (a
    // binding is being captured).
    CScreenWindow* root = GetScreenWindow();
    GetMouseState().SetPointerVisible(QueryScreenWindow(0) && root != nullptr && root->IsInputEnabled());
    MarkDrawStart();
    DrawPlayfieldPart();
    DrawWindows();
    GetMouseState().DrawCursor(*m_pDirtyRectFrame);
    // Each copy locks the screen itself, so the screen knows where it drew
    // and the display looks at just those parts.
    m_pDirtyRectFrame->PresentDirty(screen, &GetBlitNormal());
    const bool presented = CGameBase::Draw();
    if (presented)
        m_pDirtyRectFrame->NextBuffer();
    const CRect& fpsLine = GetFpsLineRect();
    if (fpsLine.right > fpsLine.left)
        AddRedrawRect(fpsLine);
    return presented;
}

void CGameController::DrawPlayfieldPart()
{
    CDemoRecorder& recorder = CDemoRecorder::Get();
    recorder.PlayFrame();
    COnScreenMessage* message = GetOnScreenMessage();
    if (recorder.IsPlaying())
    {
        if (m_pTessivue != nullptr)
        {
            const CPoint corner = PlaybackTextBoxCorner();
            m_pTessivue->MoveTo(corner.x, corner.y);
            m_pTessivue->Draw(*m_pDirtyRectFrame);
        }
    }
    else if (!m_pDirtyRectFrame->IsHoldingStill())
    {
        // A picture held still covers the round and its board.
        m_pPlayfield->Draw(m_pDirtyRectFrame);
        if (m_pPlayfield->m_ScoreBoardShown)
            DrawScoreBoardValues(*m_pDirtyRectFrame);
        m_pPlayfield->DrawOverlays(m_pDirtyRectFrame);
    }
    if (message != nullptr)
        message->Draw(*m_pDirtyRectFrame);
    if (CAutopilot* autopilot = CAutopilot::Get())
        autopilot->AfterDraw(*m_pDirtyRectFrame);
    recorder.EndFrame();
}

CPoint CGameController::PlaybackTextBoxCorner() const
{
    const CTessivueLayout& layout = GetTessivueLayout();
    if (m_ScoreBoardPainted)
        return CPoint{layout.m_Position.x, layout.m_Position.y};
    return CPoint{m_MenuColumnMiddle.x - m_pTessivue->GetWidth() / 2,
                  m_MenuColumnMiddle.y - m_pTessivue->GetHeight() / 2};
}

void CGameController::PaintDirtyArea()
{
    if (m_PendingRedraw.left == m_PendingRedraw.right)
        return;
    if (m_pDirtyRectFrame->GetBackgroundFrame() == nullptr)
        m_pDirtyRectFrame->SetBackgroundFrame(m_pBackgroundFrame);
    CClippedProxyFrame clipped(m_pBackgroundFrame);
    clipped.SetClipRect(m_PendingRedraw);
    clipped.FillRect(m_PendingRedraw, CColor(0, 0, 0, 255));
    m_pPlayfield->DrawBackground(&clipped);
    m_ScoreBoardPainted = m_pPlayfield->m_ScoreBoardShown;
    if (m_ScoreBoardPainted)
        DrawScoreBoardFrame(clipped);
    if (m_State == STATE_MAIN_MENU)
        DrawVersionText(clipped);
    m_pDirtyRectFrame->AddDirtyRect(m_PendingRedraw);
    m_PendingRedraw = CRect{0, 0, 0, 0};
}

void CGameController::DrawVersionText(CFrameInterface& frame)
{
    CFont* font = GetFontLibrary().FindFont("Small Blue");
    if (font == nullptr)
        return;
    CString version;
    GetVersionText(version);
    CString suffix;
    GetChannelSettings().ReadString("Version Number Suffix", suffix);
    CString text("Version ");
    text.Append(version);
    text.Append(suffix);
    font->DrawText(frame, m_pBackgroundFrame->GetWidth() - 6,
                   m_pBackgroundFrame->GetHeight() - font->GetPointSize() + 2, text, JUSTIFY_RIGHT);
}

void CGameController::AddRedrawRect(const CRect& rect)
{
    UnionRect(m_PendingRedraw, rect);
}

void CGameController::InvalidateScreen()
{
    CRect bounds;
    m_pBackgroundFrame->GetBounds(bounds);
    AddRedrawRect(bounds);
}

void CGameController::InvalidateScreenB(int32_t)
{
    InvalidateScreen();
}

void CGameController::ExtendRedrawArea()
{
    InvalidateScreen();
    RequestMainMenuRebuild();
}

void CGameController::OnScreenBuffersChanged()
{
    CScreenFrame* screen = GetScreenFrame();
    m_pDirtyRectFrame->Create(screen->GetWidth(), screen->GetHeight(), screen->GetBitsPerPixel());
    m_pDirtyRectFrame->SetBufferCount(screen->GetBackBufferCount() + 1);
    m_pDirtyRectFrame->InvalidateAll();
}

bool CGameController::SetAppActive(bool active)
{
    if (active)
        m_pPlayfield->SlowBallsAfterPause();
    if (!CGameBase::SetAppActive(active))
        return false;
    if (m_LoadingComplete)
        m_pDirtyRectFrame->InvalidateAll();
    return true;
}
