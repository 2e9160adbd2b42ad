#pragma once

#include <cstdint>

#include "engine/app/game_base.h"
#include "engine/app/game_services.h"
#include "engine/core/geometry/point.h"
#include "engine/core/geometry/rect.h"
#include "engine/core/memory/dynamic_array.h"
#include "engine/core/files/file_name.h"
#include "engine/core/strings/ref_string.h"
#include "engine/platform/files/save_result.h"
#include "game/frontend/controller/file_notice_box.h"
#include "game/frontend/controller/round_picture_read_ahead.h"

class CAdvertisementRotator;
class CCommandCallback;
class CCommercial;
class CDirtyRectFrame;
class CFrame;
class CFrameInterface;
class CLocalizedString;
class CMessage;
class CPlayerControls;
class CPlayfield;
class CSlideShow;
class CTessivueDisplay;

// The game's one top-level object: it loads every library of the game, runs
// the main menu over an attract round, hands each step to the playfield and
// draws the whole picture into a dirty-rectangle frame that copies only the
// changed cells to the screen.
//
// States: 0 playing (a game, a commercial or a demo), 1 main menu, 2 other
// (start-up and the screens that cover the menu).
class CGameController : public CGameBase
{
public:
    enum EState
    {
        STATE_PLAYING = 0,
        STATE_MAIN_MENU = 1,
        STATE_OTHER = 2
    };

    // Builds the one controller over a loading slide show, loads the game
    // and opens the main menu over the attract round. With "/exit" on the
    // command line the process ends with code 0 after the loading instead.
    static void Create();

    explicit CGameController(CSlideShow* slideShow);
    ~CGameController() override;

    void LoadResources(CSlideShow* slideShow) override;
    // The command keys: the playfield's keys first; any key stops a demo
    // or commercial that plays back; then the function keys and the demo
    // keys. True when the key was taken.
    bool OnCharacterTyped(int32_t keyCode) override;
    // Screen changes, gamma changes and the statistics window closing.
    bool ReceiveMessage(CMessage& message) override;
    void Update(float step) override;
    bool Draw() override;
    void OnScreenBuffersChanged() override;
    bool SetAppActive(bool active) override;

    CPlayerControls* GetPlayerControls(int32_t player) const;
    bool IsPlaying() const { return m_State == STATE_PLAYING; }
    bool IsInMainMenuState() const { return m_State == STATE_MAIN_MENU; }
    int32_t GetState() const { return m_State; }

    // The pending redraw rectangle: what the next draw rebuilds from the
    // background.
    void InvalidateScreen();
    void InvalidateScreenB(int32_t ignored);
    void AddRedrawRect(const CRect& rect);
    void ExtendRedrawArea();
    const CRect& GetPendingRedrawRect() const { return m_PendingRedraw; }

    CDirtyRectFrame* GetDirtyRectFrame() const { return m_pDirtyRectFrame; }
    CFrame* GetBackgroundFrame() const { return m_pBackgroundFrame; }
    CPlayfield* GetPlayfield() const { return m_pPlayfield; }
    CTessivueDisplay* GetTessivueDisplay() const { return m_pTessivue; }

    int32_t GetBackgroundDetailLevel() const { return m_BackgroundDetailLevel; }
    // Stores the level (clamped to 0..2) in the settings and rebuilds the
    // current round's background at it.
    void SetBackgroundDetailLevel(int32_t level);

    // The music mixer's level for this playing step.
    void ChooseMusicLevel();

    void GoToMainMenu();
    void ShowMainMenu();
    // A demo or commercial that ends, is stopped or does not start goes
    // back to where it was asked for: the main menu, or the level editor it
    // played over, on the round that editor holds.
    void EndPlayback();
    // Both answer whether the playfield started the round; on false the
    // state, the screen and the background stay as they were.
    bool StartNewGame(uint32_t difficulty, int32_t startingRound);
    bool ResumeGame();
    void ShowAttractRound(int32_t round);
    void SetStateOther() { m_State = STATE_OTHER; }
    // Remembers the commercial as the running one, whose lines every update
    // step shows from now on, and starts its clips into the dirty-rectangle
    // frame; answers what CCommercial::Play answers.
    bool PlayCommercial(CCommercial& commercial);

    // The pause menu opens over the screen, "Timeout.wav" sounding only
    // when it did.
    void PauseWithSound();

    // The main menu's window opens over the attract round (centred).
    void CreateMainMenu();
    // The attract round becomes a main-menu brick pattern whose name holds
    // the keyword (any pattern without one), other than the one playing;
    // "Main Menu Start" when none fits. Only in the main menu state.
    void ShowBrickPatternFor(const char* keyword);
    void ShuffleBrickPatterns();

    // Saves the frame (the composed screen when none) under the first free
    // name of the pattern, as a JPEG file when the name says so, else as a
    // 32-bit TGA file, and tells the player the name.
    void TakeScreenshot(const char* pattern, CFrameInterface* frame);
    // Into the level editor from play or from the menus. True when it
    // acted during play (the editor opened or a confirmation shows).
    bool ToggleEditMode();
    // The answer to the question "@", "#" or the edit key (F6, F7, the
    // options' "Edit Round (F6)") asked during a player's game: the game
    // ends as the pause menu's "End Game" ends it (into the statistics and
    // the high scores, saved), then the key acts: the show plays, or the
    // level editor opens over the round.
    void EndGameThenAct(int32_t keyCode);

    // The score board: its still part goes into the background, its values
    // into the dirty-rectangle frame every draw.
    void DrawScoreBoardFrame(CFrameInterface& target);
    void DrawScoreBoardValues(CFrameInterface& target);
    // The scrolling banner of the current round, from its start.
    void SetRoundBanner();
    const CString& GetRoundBanner() const { return m_RoundBanner; }
    int32_t GetRoundBannerScroll() const { return m_RoundBannerScroll; }
    // The banner text's width in the level-name font: where the scroll wraps.
    int32_t GetRoundBannerWidth() const { return m_RoundBannerWidth; }
    CAdvertisementRotator* GetAdvertisementRotator() const { return m_pAdvertisementRotator; }

    // A notice about a file of the person's started waiting for the screen.
    void NoteFileNoticeArose();

    // What the score board multiplies shown point amounts by: 1 or 57.
    static int32_t GetPointsDisplayFactor();
    static void SetPointsDisplayFactor(int32_t factor);

private:
    void SwitchBackgroundDetail();
    void SwitchDemoRecording();
    // Stores the finished recording and says so; a failure tells the player
    // why and keeps the recording for the next "!" to store again.
    void SaveDemo();
    // The program ends: a recording under way, or one kept after its save
    // failed, is stored as "!" stores it.
    void SaveDemoLeftAtTheEnd();
    // The program ends during a player's game: it is suspended, to be
    // resumed at the next "Play Game"; a failed save says, before the
    // game is lost, that it would be, and offers to try again.
    void SuspendGameLeftAtTheEnd();
    // The score board's box tells of a file written: the message and the
    // file's name (its folder is the player's, named in the README and by
    // "--help"; the box's letters are capitals, which would misspell it).
    // Where no score board is on screen a passing notice tells as well.
    void ShowFileWritten(const CLocalizedString& message, const CFileName& path);
    // A headline and a line under it in the score board's box for four
    // seconds; where no score board is on screen, as a passing notice.
    void ShowPassingNote(const CLocalizedString& headline, const CString& detail);
    // The main menu shows no score board, nor its box.
    bool IsScoreBoardOnScreen() const { return !IsInMainMenuState(); }
    void TellNotSaved(const CLocalizedString& headline, const CFileName& file, const SaveResult& failed,
                      const CLocalizedString* nextStep, float seconds);
    void PlayDemoFile();
    void PlayLastCommercial();
    // Leaves the menus for a demo or commercial that plays back, and shows
    // the player how to leave it.
    void EnterPlayback();
    // The running commercial's lines end: the one shown goes, none comes.
    void StopCommercialLines();
    // A player's game: not the attract round, a playback or the editor's
    // test play, and not over.
    bool IsPlayersGameInProgress() const;
    // The modal "End Game Confirmation" over the game: "Continue Playing"
    // leaves it as it is, the action's button runs the command.
    void AskToEndGame(const CLocalizedString& question, const CLocalizedString& action, CCommandCallback* command);
    bool IsModalWindowOpenBesidesMainMenu() const;
    // A game, a test play, a demo or a commercial on the screen, not the
    // editor nor the menus.
    bool IsPlayInProgress() const;
    // Shows the notices about the person's files that wait, once the first
    // window stands and while the windows take input (no key is being
    // bound).
    void TellFileNotices();
    void StartEditingFromMenus();
    // Leaves the state for the main menu and starts the attract round.
    void EnterMainMenu();
    void PaintDirtyArea();
    void DrawVersionText(CFrameInterface& frame);
    void UpdatePlayState(float step, bool windowOpen);
    void DrawPlayfieldPart();
    // Where the text box stands during a playback: on the score board, or,
    // when the picture on the screen has none (a recording of the main
    // menu's attract round, or the main menu's own picture the frame before
    // a replay's first picture is painted), over the main menu's button
    // column, whose plate the picture keeps empty while the menu is closed.
    CPoint PlaybackTextBoxCorner() const;
    void LoadLibraries(CSlideShow* slideShow);
    void ShowChannelAndSplash(CSlideShow* slideShow);
    void PreloadEverythingFromArchives();
    void SetUpCursors();
    void SetUpScreenFrames();

    CAdvertisementRotator* m_pAdvertisementRotator;
    CDirtyRectFrame* m_pDirtyRectFrame;
    int32_t m_BackgroundDetailLevel;
    CFrame* m_pBackgroundFrame;
    CRect m_PendingRedraw;
    CPlayfield* m_pPlayfield;
    CTessivueDisplay* m_pTessivue;
    CPlayerControls* m_pPlayerControls[3];
    int32_t m_State;
    CCommercial* m_pRunningCommercial;
    CString m_RoundBanner;
    int32_t m_RoundBannerWidth;
    int32_t m_RoundBannerScroll;
    CDynamicArray<int32_t> m_BrickPatterns;
    int32_t m_BrickPatternCursor;
    bool m_LoadingComplete;
    CRoundPictureReadAhead m_PictureReadAhead;
    CFileNoticeBox m_FileNotices;
    // A finished recording that could not be stored yet.
    bool m_DemoUnsaved = false;
    // The middle of the main menu's button column when a playback last
    // closed the menu; the screen's middle before.
    CPoint m_MenuColumnMiddle{400, 300};
    // The picture last painted on the screen has the score board.
    bool m_ScoreBoardPainted = false;
};

// The one controller; none before it is built and after it is gone.
CGameController* GetGameController();

// The game's services: the game set-up is the controller's.
class CGameControllerServices : public CGameServices
{
public:
    void CreateGame() override;
};
