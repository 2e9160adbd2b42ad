#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/game_base.h"
#include "engine/app/game_services.h"
#include "engine/app/main_window_proc.h"
#include "engine/blit/routines/antialiased_lines.h"
#include "engine/core/lists/list_registry.h"
#include "engine/core/lists/resource_usage.h"
#include "engine/core/program/main_window.h"
#include "engine/core/settings/paths.h"
#include "engine/graphics/fonts/font_file_list.h"
#include "engine/graphics/fonts/font_library.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/graphics/images/frame_cache_files.h"
#include "engine/graphics/screen/screen_frame.h"
#include "engine/graphics/slides/frame_overlay.h"
#include "engine/graphics/slides/slide_show.h"
#include "tests/support/files/archive_test_folder.h"
#include "tests/support/files/test_zip_writer.h"
#include "tests/support/pictures/fake_display_device.h"
#include "tests/support/pictures/font_strip_files.h"
#include "tests/support/pictures/font_test_folder.h"
#include "tests/support/pictures/quick_slide_shows.h"
#include "tests/support/pictures/test_palettes.h"
#include "tests/support/sessions/sdl_input_events.h"

namespace fs = std::filesystem;

namespace {

// Whether the anti-aliased lines' channel tables hold the current palette
// (white at entry 1 under the test palette).
bool LineTablesBuilt()
{
    return PaletteChannelTables[0][1] == 255 && PaletteChannelTables[1][1] == 255 && PaletteChannelTables[2][1] == 255;
}

// Says what the start-up asked of the world outside the runtime, whether
// the line tables, built after the sound starts, already stood, and which
// of the interface libraries were armed by then;
// the sound is "there" and the music folder always holds the intro.
class CRecordingServices : public CGameServices
{
public:
    bool StartSound(const char* introTrack) override
    {
        log.push_back(std::string("start sound ") + (introTrack ? introTrack : "(none)") +
                      (LineTablesBuilt() ? " after the line tables" : ""));
        armedLibraries = {GetFrameList().GetListName().GetText(), GetFrameOverlayLibrary().GetListName().GetText(),
                          GetFontLibrary().GetListName().GetText()};
        return introTrack != nullptr;
    }
    void StartIntroTrack() override
    {
        log.push_back("intro sounding");
        if (quitWhileLoading)
        {
            SDL_Event quit = {};
            quit.type = SDL_QUIT;
            PushSdlEvent(quit);
        }
    }
    void StopSoundCallbacks() override { log.push_back("stop sound callbacks"); }
    void ShutDownSound() override { log.push_back("shut down sound"); }

    std::vector<std::string> log;
    std::vector<std::string> armedLibraries;
    bool quitWhileLoading = false;
};

class CStartedGame : public CGameBase
{
public:
    CStartedGame()
        : CGameBase(1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 12.0f, nullptr, "Intro.wav")
    {
    }
};

// A game whose start-up shows the company logo on the slide show given.
class CGameWithLogo : public CGameBase
{
public:
    explicit CGameWithLogo(CSlideShow* show)
        : CGameBase(1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 12.0f, show, nullptr)
    {
    }
};

// A list that notes, when the start-up points it at its folder, whether
// the company logo stood on the screen by then.
class CLogoWitnessList : public CResourceLibraryBase
{
public:
    explicit CLogoWitnessList(const CSlideShow& show)
        : m_Show(show)
    {
    }

    void Init(const char*, const char*, int32_t) override
    {
        pointedAtItsFolder = true;
        logoShownBefore = m_Show.GetCurrentSlide() != nullptr;
    }
    CFileNameView GetName(uint32_t) override { return CFileNameView(""); }
    uint32_t GetCount() override { return 0; }
    bool IsItemLoaded(uint32_t) override { return false; }
    CResourceUsage& GetUsage(uint32_t) override { return m_Usage; }
    CObject* GetItemEnsured(uint32_t) override { return nullptr; }
    void UnloadItem(uint32_t) override {}

    bool pointedAtItsFolder = false;
    bool logoShownBefore = false;

private:
    const CSlideShow& m_Show;
    CResourceUsage m_Usage;
};

class GameStartupTest : public ArchiveTestFolder
{
protected:
    void SetUp() override
    {
        ArchiveTestFolder::SetUp();
        // The start-up mounts the data itself.
        SetDataFolder(".");
        setenv("XDG_CONFIG_HOME", Absolute("config").c_str(), 1);
        m_PreviousServices = SetGameServices(&m_Services);
        // The start-up refuses a data folder without a font.
        m_Folder.WriteFile("Data/Resources/Fonts/Plain.FONT.TXT", "");
        SetNoLossyFrameImages(false);
        m_Display.SetModes({{640, 480, 16}, {800, 600, 16}, {800, 600, 32}});
        std::memset(PaletteChannelTables, 0, sizeof PaletteChannelTables);
    }

    void TearDown() override
    {
        if (m_MadeUnwritable)
            fs::permissions(Absolute("."), fs::perms::owner_write, fs::perm_options::add);
        SetGameServices(m_PreviousServices);
        SetCommandLineArguments(0, nullptr);
        ArchiveTestFolder::TearDown();
    }

    void CommandLine(std::vector<const char*> arguments)
    {
        arguments.insert(arguments.begin(), "vantrell");
        SetCommandLineArguments(static_cast<int>(arguments.size()), arguments.data());
    }

    // A program folder without write permission (the start-up honours the
    // bits even for root); the per-user folder beside it is made first.
    void MakeProgramFolderUnwritable()
    {
        fs::create_directories(Absolute("config"));
        fs::permissions(Absolute("."), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        m_MadeUnwritable = true;
    }

    ScopedTestPalette m_Palette;
    CRecordingServices m_Services;
    CGameServices* m_PreviousServices = nullptr;
    FakeDisplayDevice m_Display;
    bool m_MadeUnwritable = false;
};

TEST_F(GameStartupTest, WritableFolderKeepsTheSettingsBesideTheProgramAndStartsTheIntroWhileLoading)
{
    {
        CStartedGame game;
        EXPECT_EQ(GetGameObject(), &game);
        EXPECT_EQ(m_Services.log, (std::vector<std::string>{"start sound Intro.wav", "intro sounding"}));
        EXPECT_EQ(m_Services.armedLibraries, (std::vector<std::string>{"Frames", "Frame Overlay Options", "Fonts"}));
        EXPECT_TRUE(LineTablesBuilt());
        EXPECT_EQ(GetScreenFrame()->GetWidth(), 800);
        EXPECT_FALSE(fs::exists(Absolute("TestSave.dat")));
    }
    EXPECT_EQ(GetGameObject(), nullptr);
    const std::string settings = FileBytes("Vantrell Pellucine.CFG");
    EXPECT_NE(settings.find("Screen Width=800\r\n"), std::string::npos);
    EXPECT_NE(settings.find("Screen Height=600\r\n"), std::string::npos);
    EXPECT_EQ(settings.find("Screen Bit Depth"), std::string::npos);
    EXPECT_EQ(m_Services.log.back(), "shut down sound");
}

TEST_F(GameStartupTest, ReadOnlyFolderMovesTheSettingsToTheConfigFolderAndKeepsTheIntroQueued)
{
    MakeProgramFolderUnwritable();
    {
        CStartedGame game;
    }
    EXPECT_TRUE(fs::exists(Absolute("config/Vantrell Pellucine/Vantrell PellucineCD.INI")));
    EXPECT_FALSE(fs::exists(Absolute("Vantrell Pellucine.CFG")));
    EXPECT_EQ(std::count(m_Services.log.begin(), m_Services.log.end(), "start sound Intro.wav"), 1);
    EXPECT_EQ(std::count(m_Services.log.begin(), m_Services.log.end(), "intro sounding"), 0);
}

TEST_F(GameStartupTest, ALooseArtistFileTurnsJpegOffOneInsideTheDataArchiveDoesNot)
{
    WriteZip("Data/Data.zip", NamedMembers({"Artist.txt"}));
    {
        CStartedGame game;
        EXPECT_FALSE(GetNoLossyFrameImages());
    }
    m_Folder.WriteFile("Artist.txt", "");
    {
        CStartedGame game;
        EXPECT_TRUE(GetNoLossyFrameImages());
    }
}

// The first picture does not wait for the whole data: the logo needs only
// the interface libraries and fades in before the other lists are pointed
// at their folders.
TEST_F(GameStartupTest, TheCompanyLogoIsShownBeforeTheListsAreLoaded)
{
    // The fixture's font is a TrueType one of the default family, in a
    // font file list built afresh over this folder.
    fs::copy_file(kDejaVuSansPath, Absolute("Data/Resources/Fonts/!default.ttf"));
    ForgetFontFileList();
    WriteCompanyLogo(Absolute("Data"));
    ScopedQuickSlideShows quick;
    CSlideShow show;
    CLogoWitnessList witness(show);
    GetListRegistry().Register("Logo Witness", "Resources", &witness, nullptr);
    {
        CGameWithLogo game(&show);
        EXPECT_NE(show.GetCurrentSlide(), nullptr);
    }
    GetListRegistry().Unregister(&witness);
    ForgetFontFileList();
    EXPECT_TRUE(witness.pointedAtItsFolder);
    EXPECT_TRUE(witness.logoShownBefore);
}

TEST_F(GameStartupTest, SwitchesChooseTheModeForThisRunOnly)
{
    CommandLine({"/ScreenWidth", "640", "/ScreenHeight", "480", "/NoCompression"});
    {
        CStartedGame game;
        EXPECT_EQ(GetScreenFrame()->GetWidth(), 640);
        EXPECT_EQ(GetScreenFrame()->GetHeight(), 480);
        EXPECT_FALSE(IsCompressedStorageMode());
    }
    SetCompressedStorageMode(true);
    const std::string settings = FileBytes("Vantrell Pellucine.CFG");
    EXPECT_NE(settings.find("Screen Width=800\r\n"), std::string::npos);
}

// A hand-edited brightness that is no finite number would reach the
// screen's final copy: the start-up reads it as the plain picture, and
// keeps any finite one.
TEST_F(GameStartupTest, TheStoredBrightnessReachesTheScreenOnlyWhenFinite)
{
    struct Case
    {
        const char* stored;
        float brightness;
    };
    const Case cases[] = {{"nan", 1.0f}, {"inf", 1.0f}, {"-inf", 1.0f}, {"0.5", 0.5f}, {"1.37", 1.37f}};
    for (const Case& c : cases)
    {
        m_Folder.WriteFile("Vantrell Pellucine.CFG", std::string("[Options]\r\nScreen Brightness=") + c.stored + "\r\n");
        {
            CStartedGame game;
            EXPECT_EQ(GetScreenFrame()->GetBrightness(), c.brightness) << c.stored;
        }
        GetScreenFrame()->SetBrightness(1.0f);
    }
}

TEST_F(GameStartupTest, A24BitModeRefusedIsTriedAt32)
{
    CommandLine({"/ScreenBitDepth", "24"});
    CStartedGame game;
    EXPECT_EQ(GetScreenFrame()->GetBitsPerPixel(), 32);
}

TEST_F(GameStartupTest, AltEnterSwitchesBetweenFullScreenAndAWindowAndExposuresShowTheWindowAgain)
{
    CStartedGame game;
    CScreenFrame* screen = GetScreenFrame();
    const bool startedFullScreen = screen->IsFullScreen();
    SystemEvent enterUp = {};
    enterUp.kind = SystemEventKind::KeyUp;
    enterUp.virtualKey = 0x0D;
    SystemEvent altEnter = {};
    altEnter.kind = SystemEventKind::SwitchFullScreen;
    SystemEvent exposed = {};
    exposed.kind = SystemEventKind::WindowExposed;
    for (int toggle = 0; toggle < 2; toggle++)
    {
        const bool before = screen->IsFullScreen();
        MainWindowProc(enterUp); // Enter alone switches nothing
        EXPECT_EQ(screen->IsFullScreen(), before);
        MainWindowProc(altEnter);
        EXPECT_EQ(screen->IsFullScreen(), !before);

        // Only a windowed screen is shown again when the window is exposed.
        m_Display.ResetCounts();
        MainWindowProc(exposed);
        EXPECT_EQ(m_Display.windowedPresents, screen->IsFullScreen() ? 0 : 1);
    }
    EXPECT_EQ(screen->IsFullScreen(), startedFullScreen);
}

// A size in the settings file that no mode shows starts the game at 800 x
// 600, with one notice naming the file and both keys, and leaves the
// player's values in the file.
TEST_F(GameStartupTest, AnUnshowableSizeInTheSettingsStartsAtEightHundredBySixHundred)
{
    const struct
    {
        const char* width;
        const char* height;
    } cases[] = {{"4000", "3000"}, {"99999", "600"}, {"-5", "-5"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        m_Folder.WriteFile("Vantrell Pellucine.CFG", std::string("[Options]\r\nScreen Width=") + c.width +
                                                         "\r\nScreen Height=" + c.height + "\r\n");
        testing::internal::CaptureStderr();
        {
            CStartedGame game;
            EXPECT_EQ(GetScreenFrame()->GetWidth(), 800);
            EXPECT_EQ(GetScreenFrame()->GetHeight(), 600);
        }
        const std::string notices = testing::internal::GetCapturedStderr();
        const std::string notice = std::string("Vantrell Pellucine.CFG: \"Screen Width\"=") + c.width +
                                   " and \"Screen Height\"=" + c.height + " cannot be shown; starting at 800 x 600.\n";
        EXPECT_NE(notices.find(notice), std::string::npos) << notices;
        EXPECT_EQ(notices.find(notice), notices.rfind(notice)) << notices;
        const std::string settings = FileBytes("Vantrell Pellucine.CFG");
        EXPECT_NE(settings.find(std::string("Screen Width=") + c.width + "\r\n"), std::string::npos) << settings;
    }
}

// A depth the engine cannot show, in the settings file, starts at 16 bits
// with one notice naming the file as the system spells it and the key;
// the file keeps what the player wrote.
TEST_F(GameStartupTest, AnUnshowableBitDepthInTheSettingsStartsAtSixteenBits)
{
    for (const char* depth : {"0", "7", "8", "15", "64", "abc"})
    {
        SCOPED_TRACE(depth);
        const std::string settings = std::string("[Options]\r\nScreen Bit Depth=") + depth + "\r\n";
        m_Folder.WriteFile("Vantrell Pellucine.CFG", settings);
        testing::internal::CaptureStderr();
        {
            CStartedGame game;
            EXPECT_EQ(GetScreenFrame()->GetBitsPerPixel(), 16);
        }
        const std::string notices = testing::internal::GetCapturedStderr();
        EXPECT_EQ(notices, std::string("./Vantrell Pellucine.CFG: \"Screen Bit Depth\"=") + depth +
                               " cannot be shown; starting at 16 bits.\n");
        EXPECT_EQ(FileBytes("Vantrell Pellucine.CFG").rfind(settings, 0), 0u);
    }
}

TEST_F(GameStartupTest, NoModeAtAllIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CommandLine({"/ScreenBitDepth", "24"});
    m_Display.SetModes({{800, 600, 16}});
    EXPECT_EXIT({ CStartedGame game; }, ::testing::ExitedWithCode(255), "Couldn't set resolution");
}

TEST_F(GameStartupTest, QuitWhileTheIntroStartsEndsTheProcessWithoutTouchingTheHalfBuiltGame)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    m_Services.quitWhileLoading = true;
    EXPECT_EXIT(
        {
            CScopedSdlEvents events;
            new CStartedGame;
            std::abort(); // the quit ends the process inside the constructor
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
