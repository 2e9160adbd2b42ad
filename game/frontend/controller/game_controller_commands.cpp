#include "game/frontend/controller/game_controller.h"

#include "engine/app/demo_recorder.h"
#include "engine/app/input/keyboard_state.h"
#include "engine/core/files/data_files.h"
#include "engine/core/files/loose_files.h"
#include "engine/core/files/file.h"
#include "engine/core/files/file_name_text.h"
#include "engine/core/files/save_failure_text.h"
#include "engine/core/localization/localized_string.h"
#include "engine/core/messages/engine_messages.h"
#include "engine/core/messages/message_type.h"
#include "engine/core/program/error_report.h"
#include "engine/core/program/executable_command.h"
#include "engine/core/program/notice_text.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/graphics/screen/on_screen_message.h"
#include "engine/object/editor_hooks.h"
#include "engine/platform/files/player_files.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/command_callback.h"
#include "engine/ui/tree/key_codes.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/frontend/commercials/commercial.h"
#include "game/frontend/controller/command_keys.h"
#include "game/frontend/controller/screenshot_files.h"
#include "game/frontend/controls/config_control_window.h"
#include "game/frontend/menus/main_menu.h"
#include "game/playfield/effects/tessivue_display.h"
#include "game/playfield/round/playfield.h"
#include "game/records/player_stats.h"
#include "game/records/stats.h"

namespace {

constexpr int32_t kHighestDetailLevel = 2;
constexpr float kDemoTextSeconds = 999.0f;
constexpr float kFileWrittenTextSeconds = 4.0f;
// Where, down the picture, a notice stands at the main menu: below the
// menu's buttons.
constexpr int32_t kMenuNoticeHeightPercent = 78;

const char* const kDemoFile = "Demo.Demo";
const char* const kTgaShotPattern = "Vantrell Screen Shot %02d.TGA";
const char* const kJpegShotPattern = "Vantrell Screen Shot %02d.jpg";

CLocalizedString s_RecordingDemoText("Recording Demo");
CLocalizedString s_DemoModeText("Demo Mode");
CLocalizedString s_PressAnyKeyText("Press any key to exit");
CLocalizedString s_ScreenshotSavedText("Screenshot saved");
CLocalizedString s_ScreenshotFailedText("Screenshot failed");
CLocalizedString s_EndGameTitle("End Game Confirmation");
CLocalizedString s_EndGameText("Do you really want to switch to edit mode? This will end the game in progress.");
CLocalizedString s_ContinuePlayingText("&Continue Playing");
CLocalizedString s_EditText("&Edit");
CLocalizedString s_EndGameForDemoText("Do you really want to play the demo? This will end the game in progress.");
CLocalizedString s_PlayDemoText("&Play Demo");
CLocalizedString s_EndGameForCommercialText(
    "Do you really want to play the commercial? This will end the game in progress.");
CLocalizedString s_PlayCommercialText("&Play Commercial");
CLocalizedString s_DemoSavedText("Demo saved");
CLocalizedString s_DemoNotSavedText("Demo not saved");
CLocalizedString s_NotSavedReason("\"%s\": %s.");
CLocalizedString s_DemoKeptText("Press \"!\" to save it again");
CLocalizedString s_NoDemoText("No demo yet");
CLocalizedString s_HowToRecordText("\"!\" records one, \"!\" again stops it");

void PlaySound(const char* name)
{
    CPlaySoundMessage sound(name);
    BroadcastMessage(sound);
}

class CEndPlaybackCommand : public CExecutableCommand
{
public:
    void Execute() override
    {
        if (CGameController* controller = GetGameController())
            controller->EndPlayback();
    }
};

// The person agreed to end the game for the show or the editor: it goes
// into the records, then the key acts again, no game standing in its way.
class CEndGameThenActCommand : public CCommandCallback
{
public:
    explicit CEndGameThenActCommand(int32_t keyCode)
        : m_KeyCode(keyCode)
    {
    }

    void Execute() override
    {
        if (CGameController* controller = GetGameController())
            controller->EndGameThenAct(m_KeyCode);
    }

private:
    int32_t m_KeyCode;
};

// The demo "!" records and "@" plays: in the data folder, or the player's
// own when the player may not write there.
CFileName DemoFile()
{
    return CFileName(GetPlayerFilePath(PlayerFileKind::Demos, kDemoFile));
}

bool DemoFileOpens()
{
    CFile file;
    return file.Open(DemoFile().SystemBytes(), OPEN_READ | OPEN_NO_REPORT);
}

// A demo that is there but does not open (another user's, a folder in its
// place) is no missing one: the person hears why, as of a damaged one, and
// its file stays as it is.
bool TellDemoUnopened()
{
    const CFileName file = DemoFile();
    const ReadRefusal refusal = FindDataFileRefusal(file.SystemBytes(), 0);
    if (!refusal)
        return false;
    CString notice;
    FormatNotice(notice, {file}, "The recording \"%s\" could not be read: %s. It is kept as it is.", kFileNamePlace,
                 refusal.Reason().c_str());
    ShowDataNotice(notice, NoticeFor::Person);
    return true;
}

} // namespace

bool CGameController::OnCharacterTyped(int32_t keyCode)
{
    // A window standing before the game (a dialog, the statistics, the
    // controls window, an open menu), modal or not, keeps the keys it does
    // not take: none may act behind it (start a demo or a commercial, which
    // close what it stands on, arm a recording unseen, open the editor or a
    // window over it). A screenshot changes nothing, and pictures the window
    // too.
    CScreenWindow* root = GetScreenWindow();
    if (root != nullptr && root->KeepsKeysFromGame() && keyCode != kKeyF10 && keyCode != kKeyF11)
        return CGameBase::OnCharacterTyped(keyCode);
    // The round under the level editor is laid out for editing, not played:
    // Enter and Space, which end the laying of its bricks and begin the
    // play, never reach it.
    if (m_pPlayfield != nullptr && !GetEditorHooks().IsLevelEditorOpen() && m_pPlayfield->HandleKey(keyCode))
        return true;
    CDemoRecorder& recorder = CDemoRecorder::Get();
    if (recorder.IsPlaying())
    {
        recorder.StopPlaying();
        GetKeyboardState().ClearAll(true);
        return true;
    }
    switch (keyCode)
    {
    case kKeyF1:
        // Capture allowed: the player binds keys right there. A controls
        // window already open, which a window the game opened since may
        // cover, comes to the front instead of a second one.
        if (CConfigControlWindow* open = CConfigControlWindow::GetOpenWindow(); open != nullptr)
        {
            if (CJWindow* parent = open->GetParent())
                parent->BringToFront(open);
        }
        else
            OpenConfigControlWindow(0, nullptr, true);
        break;
    case kKeyF5:
        SwitchBackgroundDetail();
        PlaySound("Button Switch.wav");
        break;
    case kKeyF6:
    case kKeyF7:
        if (ToggleEditMode())
            return true;
        break;
    case kKeyF10:
        TakeScreenshot(kTgaShotPattern, nullptr);
        PlaySound("Score.wav");
        break;
    case kKeyF11:
        TakeScreenshot(kJpegShotPattern, nullptr);
        PlaySound("Score.wav");
        break;
    case kKeyF9:
        m_pPlayfield->AskForThumbnail();
        PlaySound("Score.wav");
        break;
    case kKeyExclamationMark:
        SwitchDemoRecording();
        break;
    case kKeyNumberSign:
        PlayLastCommercial();
        break;
    case kKeyAtSign:
        PlayDemoFile();
        break;
    case kKeyTilde:
        ResetFrameTimers();
        break;
    case KEY_ESCAPE:
        // A game, a demo or a commercial pauses, never the menu itself.
        if (m_State != STATE_MAIN_MENU)
            PauseWithSound();
        break;
    default:
        break;
    }
    return CGameBase::OnCharacterTyped(keyCode);
}

// 2 becomes 1, 1 becomes 0 and 0 becomes 2 again.
void CGameController::SwitchBackgroundDetail()
{
    SetBackgroundDetailLevel(m_BackgroundDetailLevel == 0 ? kHighestDetailLevel : m_BackgroundDetailLevel - 1);
}

void CGameController::SwitchDemoRecording()
{
    CDemoRecorder& recorder = CDemoRecorder::Get();
    if (recorder.IsRecording())
    {
        m_pTessivue->Clear();
        recorder.StopRecording();
        SaveDemo();
        return;
    }
    // A kept recording is stored before a new one may start over it.
    if (m_DemoUnsaved)
    {
        m_pTessivue->Clear();
        SaveDemo();
        return;
    }
    m_pTessivue->ShowText(s_RecordingDemoText.GetText(), CTessivueDisplay::kAlternateFont, kDemoTextSeconds, true);
    recorder.StartRecording();
    // The recording begins with the background, so that it plays back the
    // same on any screen.
    if (CBrickLayout* round = m_pPlayfield->GetCurrentRound())
        CBrickLayout::ApplyBackgroundTheme(round->m_Background, false);
}

// Told where the game tells of its screenshots, over the play, until the
// next "!".
void CGameController::SaveDemo()
{
    const CFileName file = DemoFile();
    const SaveResult saved = CDemoRecorder::Get().Save(file.SystemBytes(), 0);
    m_DemoUnsaved = !saved;
    if (m_DemoUnsaved)
    {
        TellNotSaved(s_DemoNotSavedText, file, saved, &s_DemoKeptText, kDemoTextSeconds);
        return;
    }
    ShowFileWritten(s_DemoSavedText, file);
}

// The close box, Alt+F4 or Exit must not throw away what the person is
// recording.
void CGameController::SaveDemoLeftAtTheEnd()
{
    CDemoRecorder& recorder = CDemoRecorder::Get();
    if (!recorder.IsRecording() && !m_DemoUnsaved)
        return;
    recorder.StopRecording();
    SaveDemo();
}

// Where the score board is on screen its text box tells, else a message box;
// at the program's end, when the game's windows are going, the system's
// box.
void CGameController::TellNotSaved(const CLocalizedString& headline, const CFileName& file, const SaveResult& failed,
                                   const CLocalizedString* nextStep, float seconds)
{
    const CString reason = DescribeSaveFailure(s_NotSavedReason, file, failed);
    if (IsShuttingDown())
    {
        ShowSystemMessageBox(headline.GetText(), reason);
        return;
    }
    if (!IsScoreBoardOnScreen())
    {
        CString text(reason);
        if (nextStep != nullptr)
        {
            text += " ";
            text += nextStep->GetText();
            text += ".";
        }
        ShowMessageBox(GetScreenWindow(), headline.GetText(), text);
        return;
    }
    m_pTessivue->ShowText(headline.GetText(), CTessivueDisplay::kAlternateFont, seconds, false);
    m_pTessivue->AddText(reason, CTessivueDisplay::kAlternateFont);
    if (nextStep != nullptr)
        m_pTessivue->AddText(nextStep->GetText(), CTessivueDisplay::kAlternateFont);
}

// The round the level editor shows, and its test play, are no player's
// game.
bool CGameController::IsPlayersGameInProgress() const
{
    return m_State == STATE_PLAYING && !m_pPlayfield->m_GameOver && !m_pPlayfield->IsNonGameRound() &&
           !m_pPlayfield->m_EditorTestPlay && !GetEditorHooks().IsLevelEditorOpen() &&
           !CDemoRecorder::Get().IsPlaying();
}

void CGameController::EndGameThenAct(int32_t keyCode)
{
    if (IsPlayersGameInProgress())
        m_pPlayfield->EndGameIntoRecords();
    if (keyCode == kKeyNumberSign)
        PlayLastCommercial();
    else if (keyCode == kKeyAtSign)
        PlayDemoFile();
    else
        GetEditorHooks().OpenLevelEditor();
}

// Asked as the edit-mode key asks: one keystroke must not throw away a
// person's game.
void CGameController::AskToEndGame(const CLocalizedString& question, const CLocalizedString& action,
                                   CCommandCallback* command)
{
    CScreenWindow* root = GetScreenWindow();
    CJMessageBox* box = new CJMessageBox(root, s_EndGameTitle.GetText(), question.GetText(), root,
                                         &s_ContinuePlayingText.GetText(), nullptr);
    box->SetModal(true);
    box->AddButton(action.GetText(), command);
}

void CGameController::EnterPlayback()
{
    if (m_State == STATE_MAIN_MENU)
        m_State = STATE_OTHER;
    if (const CMainMenu* menu = GetOpenMainMenu())
    {
        const CRect top = menu->GetPlayGameButton()->GetScreenRect();
        const CRect bottom = menu->GetExitButton()->GetScreenRect();
        m_MenuColumnMiddle = CPoint{(top.left + top.right) / 2, (top.top + bottom.bottom) / 2};
    }
    CloseMainMenu();
    m_pTessivue->ShowText(s_DemoModeText.GetText(), CTessivueDisplay::kAlternateFont, kDemoTextSeconds, true);
    m_pTessivue->AddText(s_PressAnyKeyText.GetText(), CTessivueDisplay::kAlternateFont);
    m_State = STATE_PLAYING;
    m_pPlayfield->ClearAllLists();
    CDemoRecorder::Get().SetFinishCallback(new CEndPlaybackCommand);
}

// The editor is laid out afresh on its round: the playback emptied the
// playfield it had lent that round's bricks to. The main menu must not
// come under an open editor: its attract round would take the playfield's
// round, and the editor's commands that work on "the playfield's round"
// (the round list's guard against deleting the edited round among them)
// would work on another round than the one the editor holds.
void CGameController::EndPlayback()
{
    StopCommercialLines();
    if (!GetEditorHooks().IsLevelEditorOpen())
    {
        ShowMainMenu();
        return;
    }
    m_pTessivue->Clear();
    GetEditorHooks().EditRoundIndex(m_pPlayfield->m_RoundIndex);
}

// Refused, with nothing changed, while the recorder is busy or without a
// demo to play; without one, the person hears how to make one. A recording
// that could not be stored is the last demo: it plays, not the older file,
// which would take its place in the recorder and be what the next "!"
// stores.
void CGameController::PlayDemoFile()
{
    CDemoRecorder& recorder = CDemoRecorder::Get();
    if (recorder.IsRecording() || recorder.IsPlaying())
    {
        PlaySound("Player Error.wav");
        return;
    }
    if (!m_DemoUnsaved && !DemoFileOpens())
    {
        PlaySound("Player Error.wav");
        if (!TellDemoUnopened())
            ShowPassingNote(s_NoDemoText, s_HowToRecordText.GetText());
        return;
    }
    if (IsPlayersGameInProgress())
    {
        AskToEndGame(s_EndGameForDemoText, s_PlayDemoText, new CEndGameThenActCommand(kKeyAtSign));
        return;
    }
    EnterPlayback();
    const CFileName file = DemoFile();
    const bool playing = m_DemoUnsaved ? recorder.PlayHeld(m_pDirtyRectFrame, file.SystemBytes())
                                       : recorder.PlayFile(m_pDirtyRectFrame, file.SystemBytes(), 0, NoticeFor::Person);
    if (!playing)
        EndPlayback();
}

// Refused as "@" is while the recorder is busy, and also while a recording
// that could not be stored is kept: the commercial's clips would take its
// place in the recorder, and the next "!" would store them as the demo.
void CGameController::PlayLastCommercial()
{
    CDemoRecorder& recorder = CDemoRecorder::Get();
    CResourceLibrary<CCommercial>& commercials = GetCommercialLibrary();
    const uint32_t count = commercials.GetCount();
    CCommercial* commercial = count > 0 ? commercials.GetItemObject(count - 1) : nullptr;
    if (recorder.IsRecording() || recorder.IsPlaying() || m_DemoUnsaved || commercial == nullptr)
    {
        PlaySound("Player Error.wav");
        return;
    }
    if (IsPlayersGameInProgress())
    {
        AskToEndGame(s_EndGameForCommercialText, s_PlayCommercialText, new CEndGameThenActCommand(kKeyNumberSign));
        return;
    }
    EnterPlayback();
    if (!PlayCommercial(*commercial))
        EndPlayback();
}

void CGameController::TakeScreenshot(const char* pattern, CFrameInterface* frame)
{
    if (frame == nullptr)
        frame = m_pDirtyRectFrame;
    // In the program folder, or the player's own when the player may not
    // write there; never in an archive.
    CString unused;
    FindUnusedFileName(unused, GetPlayerFilePath(PlayerFileKind::Pictures, pattern).c_str());
    const CFileName name(unused.GetText());
    const SaveResult written = WriteScreenshotFile(name.SystemBytes(), *frame);
    // Shown after the capture, so the message is not in the picture.
    if (!written)
    {
        TellNotSaved(s_ScreenshotFailedText, name, written, nullptr, kFileWrittenTextSeconds);
        return;
    }
    ShowFileWritten(s_ScreenshotSavedText, name);
}

void CGameController::ShowFileWritten(const CLocalizedString& message, const CFileName& path)
{
    ShowPassingNote(message, TextOfFileName(path.FilePart()));
}

void CGameController::ShowPassingNote(const CLocalizedString& headline, const CString& detail)
{
    m_pTessivue->ShowText(headline.GetText(), CTessivueDisplay::kAlternateFont, kFileWrittenTextSeconds, false);
    m_pTessivue->AddText(detail, CTessivueDisplay::kAlternateFont);
    if (IsScoreBoardOnScreen())
        return;
    // No news to answer: the notice passes as the box's would, below the
    // main menu, which covers the picture's middle.
    COnScreenMessage* notice = GetOnScreenMessage();
    const CRect& area = notice->GetArea();
    CString text(headline.GetText());
    text += ": ";
    text += detail;
    notice->Show(text, kFileWrittenTextSeconds, (area.bottom - area.top) * kMenuNoticeHeightPercent / 100);
}

bool CGameController::ReceiveMessage(CMessage& message)
{
    static const int32_t s_FullScreenOpen = GetMessageTypeId("Full Screen Window Open");
    static const int32_t s_FullScreenNotOpen = GetMessageTypeId("Full Screen Window Not Open");
    static const int32_t s_StatsClosing = GetMessageTypeId("Stats Window Closing");
    const int32_t type = message.GetTypeId();
    if (type == CChangedGammaMessage::GetClassTypeId() || type == s_FullScreenOpen || type == s_FullScreenNotOpen)
    {
        InvalidateScreen();
        return true;
    }
    if (type == s_StatsClosing)
    {
        if (m_State == STATE_OTHER)
            EnterMainMenu();
        return true;
    }
    return CGameBase::ReceiveMessage(message);
}

bool CGameController::IsModalWindowOpenBesidesMainMenu() const
{
    const CScreenWindow* root = GetScreenWindow();
    if (root == nullptr)
        return false;
    for (CJWindow* child = root->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (child->IsModal() && child != GetOpenMainMenu())
            return true;
    }
    return false;
}

bool CGameController::ToggleEditMode()
{
    if (IsModalWindowOpenBesidesMainMenu())
        return false;
    if (m_State != STATE_PLAYING)
    {
        StartEditingFromMenus();
        return false;
    }
    if (!m_pPlayfield->m_EditorTestPlay && m_pPlayfield->GetScore() != 0)
    {
        AskToEndGame(s_EndGameText, s_EditText, new CEndGameThenActCommand(kKeyF6));
        return true;
    }
    GetEditorHooks().OpenLevelEditor();
    return true;
}

// Round 0 of the current set starts at the player's last difficulty and
// the editor opens over it; a round that does not start brings the menu
// back instead.
void CGameController::StartEditingFromMenus()
{
    CloseMainMenu();
    CStats& stats = GetStats();
    const uint32_t difficulty = stats.GetPlayerCount() > 0 ? stats.GetCurrentPlayer()->m_LastSelectedDifficulty : 1;
    if (!StartNewGame(difficulty, 0))
    {
        if (m_State == STATE_MAIN_MENU)
            CreateMainMenu();
        else
            GoToMainMenu();
        PlaySound("Player Error.wav");
        return;
    }
    GetEditorHooks().OpenLevelEditor();
}
