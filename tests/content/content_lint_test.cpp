#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/demo_recorder.h"
#include "engine/core/lists/list_registry.h"
#include "engine/core/settings/paths.h"
#include "engine/graphics/frames/frame.h"
#include "engine/object/libraries/library_catalogue.h"
#include "engine/object/object_files.h"
#include "game/bricks/backgrounds/background_definition.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/kinds/brick_nearly_indestructible.h"
#include "game/bricks/kinds/brick_normal.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "tests/content/hand_edited_round.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/generated_content.h"

namespace {

constexpr const char* kFixtureRound = "Lint Fixture Round";
constexpr const char* kFixtureRoundFile = "Resources/Lint Fixture Round.Vantrell";
constexpr const char* kFixtureSet = "Lint Fixture Set";
constexpr const char* kFixtureSetFile = "Resources/Lint Fixture Set.VantrellZK";

struct LintRun
{
    int exitCode = -1;
    std::string output;
};

LintRun RunLint(const std::string& dataFolder)
{
    const std::string command = std::string("'") + VP_CONTENT_LINT_PROGRAM + "' '" + dataFolder + "' '" +
                                VP_CONTENT_ITEM_TABLE + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    LintRun run;
    char buffer[512];
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe))
        run.output += buffer;
    const int status = pipe != nullptr ? pclose(pipe) : -1;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// What breaks a copy: a change to the data folder.
typedef std::function<void(const std::filesystem::path& data)> Breakage;

Breakage Removing(const char* file)
{
    return [file](const std::filesystem::path& data) { ASSERT_TRUE(std::filesystem::remove(data / file)) << file; };
}

Breakage Writing(const char* file, const char* text)
{
    return [file, text](const std::filesystem::path& data) {
        std::FILE* out = std::fopen((data / file).c_str(), "wb");
        ASSERT_NE(out, nullptr) << file;
        std::fputs(text, out);
        std::fclose(out);
    };
}

// Cuts a file's text from the first "from" up to the next "upTo" after it,
// as a designer deleting a block in a text editor would.
Breakage CuttingOut(const char* file, const char* from, const char* upTo)
{
    return [file, from, upTo](const std::filesystem::path& data) {
        std::ifstream in(data / file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        const size_t start = text.find(from);
        ASSERT_NE(start, std::string::npos) << file;
        const size_t end = text.find(upTo, start + std::strlen(from));
        ASSERT_NE(end, std::string::npos) << file;
        text.erase(start, end - start);
        std::ofstream(data / file, std::ios::binary) << text;
    };
}

// The first text in the file replaced by another, as a person editing it.
Breakage Replacing(const char* file, const char* text, const char* by)
{
    return [file, text, by](const std::filesystem::path& data) {
        std::ifstream in(data / file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        const size_t at = bytes.find(text);
        ASSERT_NE(at, std::string::npos) << file;
        bytes.replace(at, std::strlen(text), by);
        std::ofstream(data / file, std::ios::binary) << bytes;
    };
}

// One file of the folder put in another's place, as a person swapping a
// song for one of their own would.
Breakage CopyingOver(const char* from, const char* to)
{
    return [from, to](const std::filesystem::path& data) {
        std::filesystem::copy_file(data / from, data / to, std::filesystem::copy_options::overwrite_existing);
    };
}

// How the fixture round and set are written; each broken case changes one.
struct FixtureRules
{
    const char* background = "Backgrounds/Arena";
    bool automaticThumbnail = false;
    bool ownThumbnail = true;
    bool normalBricks = true;
    bool withRounds = true;
};

// A copy of the generated data folder holding one round set of one round,
// written by the object model as the level editor saves them, with the two
// backgrounds the round may name (the content's own where it has them).
class ContentLint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_PreviousDataFolder = GetDataFolder();
        CopyGeneratedContent(m_Folder.Path(), Conversions::Kept);
        SetDataFolder(Data().c_str());
    }

    void TearDown() override
    {
        GetListRegistry().DisarmAll();
        SetDataFolder(m_PreviousDataFolder.c_str());
    }

    std::string Data() const { return m_Folder.Path() + "Data"; }

    void WriteBackground(const char* name, bool showScoreboard)
    {
        const std::string file = std::string("Resources/") + name + ".Background";
        if (std::filesystem::exists(Data() + "/" + file))
            return;
        CBackgroundDefinition background;
        background.SetDefaults();
        background.m_ShowScoreboard = showScoreboard;
        ASSERT_TRUE(SaveObjectToFile(&background, file.c_str(), 0));
    }

    void WriteFixture(const FixtureRules& rules)
    {
        WriteBackground("Backgrounds/Arena", true);
        WriteBackground("Backgrounds/Menu", false);
        InitCatalogueLibrary(GetBackgroundLibrary(), LIBRARY_BACKGROUND_DEFINITION);
        InitCatalogueLibrary(GetBrickStyleSheetLibrary(), LIBRARY_BRICK_STYLE_SHEET);
        const int32_t background = GetBackgroundLibrary().Find(rules.background, -1);
        const int32_t blue = GetBrickStyleSheetLibrary().Find("Common/Blue", -1);
        const int32_t steel = GetBrickStyleSheetLibrary().Find("Common/Steel", -1);
        ASSERT_NE(background, -1);
        ASSERT_NE(blue, -1);
        ASSERT_NE(steel, -1);

        CBrickLayout level;
        level.SetDefaults();
        level.m_Background = background;
        level.m_AutomaticThumbnail = rules.automaticThumbnail;
        for (int32_t i = 0; i < 4; i++)
        {
            CBrickBase* brick = rules.normalBricks && i < 3 ? static_cast<CBrickBase*>(new CBrickNormal)
                                                            : new CBrickNearlyIndestructible;
            brick->SetDefaults();
            brick->m_StyleSheet = rules.normalBricks && i < 3 ? blue : steel;
            brick->m_StartPosition = Vector2{80.0f + 46.0f * static_cast<float>(i), 160.0f};
            level.AppendBrick(brick);
        }
        if (rules.ownThumbnail)
        {
            CFrame* picture = new CFrame;
            picture->Create(105, 80, 32);
            level.SetThumbnail(picture);
        }
        ASSERT_TRUE(SaveObjectToFile(&level, kFixtureRoundFile, 0));
        m_Folder.WriteFile(std::string("Data/") + kFixtureSetFile,
                           std::string("CRoundSetSeparateFiles\r\n{\r\n") +
                               (rules.withRounds ? std::string("\tRound=") + kFixtureRound + "\r\n" : "") + "}\r\n");
    }

    // A clip of three empty frames, as the recorder saves one, and a
    // commercial playing it.
    void WriteClipAndCommercial()
    {
        CDemoRecorder& recorder = CDemoRecorder::Get();
        recorder.StartRecording();
        for (int32_t i = 0; i < 3; i++)
            recorder.EndFrame();
        recorder.StopRecording();
        ASSERT_TRUE(recorder.Save("Resources/Lint Fixture.Demo", 0));
        m_Folder.WriteFile("Data/Resources/Lint Fixture.Commercial",
                           "CCommercial\r\n{\r\n\tDemo Clip=Lint Fixture.Demo\r\n}\r\n");
    }

    ScopedTempFolder m_Folder;
    std::string m_PreviousDataFolder;
};

TEST_F(ContentLint, TheGeneratedFolderWithASoundSetPasses)
{
    WriteFixture(FixtureRules{});
    WriteClipAndCommercial();
    const LintRun run = RunLint(Data());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("0 problem(s)"), std::string::npos) << run.output;
}

// A round a person edited by hand: a key the game does not know, a note
// and a value it cannot read are each reported on a line of their own, and
// reading the round to check it keeps the person's bytes (in the file, or
// in the copy beside it when the file is brought up to date).
TEST_F(ContentLint, AHandEditedRoundIsReportedLineByLineAndKeepsItsBytes)
{
    WriteFixture(FixtureRules{});
    const char* round = "Resources/Rounds/Main Menu Brick Patterns/Start.Vantrell";
    const std::string edited = WithHandEdits(m_Folder.ReadFile(std::string("Data/") + round));
    m_Folder.WriteFile(std::string("Data/") + round, edited);
    GetListRegistry().DisposeAll();

    const LintRun run = RunLint(Data());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    for (const char* line : kHandEditedRoundLines)
    {
        EXPECT_NE(run.output.find(std::string(round) + ": Rounds/Main Menu Brick Patterns/Start: \"" + line +
                                  "\" is lost when the item is read"),
                  std::string::npos)
            << line << "\n" << run.output;
    }
    EXPECT_NE(run.output.find("3 problem(s)"), std::string::npos) << run.output;
    const std::string after = m_Folder.ReadFile(std::string("Data/") + round);
    EXPECT_EQ(after == edited ? after : m_Folder.ReadFile(std::string("Data/") + round + ".before-update-1"), edited);
}

// A broken copy of the content: what is broken, how, and the report it
// must give.
struct BrokenCopy
{
    const char* what;
    FixtureRules rules;
    Breakage breakIt;
    // The start of the line that reports it: "file: item: ".
    const char* reported;
    const char* because;
};

const Breakage kNothingMore = [](const std::filesystem::path&) {};

const BrokenCopy kBrokenCopies[] = {
    {"PlaceholderStyleRemoved", {}, Removing("Resources/Brick Style Sheets/!None.BrickStyleSheet"),
     "Resources/Brick Style Sheets/Arena/Gold.BrickStyleSheet: Arena/Gold: ",
     "is not its placeholder \"!None\""},
    {"PlaceholderPageRemoved", {}, Removing("Resources/!None.Tutorial.txt"),
     "Resources/Blue Destroyed.Tutorial.txt: Blue Destroyed: ", "is not its placeholder \"!None\""},
    {"SilenceRemoved", {}, Removing("Sounds/!Silence.wav"), "Sounds/Ball In Play.wav: Ball In Play.wav: ",
     "is not its placeholder \"!Silence.wav\""},
    {"RoundNamingAMissingStyle", {}, Removing("Resources/Brick Style Sheets/Common/Steel.BrickStyleSheet"),
     "Resources/Lint Fixture Round.Vantrell: Lint Fixture Round: ", "\"Common/Steel\""},
    {"SetRoundOnTheMenuBackground", {.background = "Backgrounds/Menu"}, kNothingMore,
     "Resources/Lint Fixture Round.Vantrell: Lint Fixture Round: ", "\"Show Scoreboard\" is off"},
    {"AutomaticThumbnail", {.automaticThumbnail = true}, kNothingMore,
     "Resources/Lint Fixture Round.Vantrell: Lint Fixture Round: ", "\"Automatic Thumbnail\" is on"},
    {"SetRoundWithoutAThumbnail", {.ownThumbnail = false}, kNothingMore,
     "Resources/Lint Fixture Round.Vantrell: Lint Fixture Round: ", "has no 105 x 80 thumbnail of its own"},
    {"PageWithoutText", {},
     Replacing("Resources/Starfish.Tutorial.txt", "\tText=A starfish clings", "\tNo Text=A starfish clings"),
     "Resources/Starfish.Tutorial.txt: Starfish: ", "the page has no text"},
    {"PageArtMissing", {}, Replacing("Resources/Starfish.Tutorial.txt", "\tArt=Tutorial/Starfish\r\n", ""),
     "Resources/Starfish.Tutorial.txt: Starfish: ", "the page has no picture"},
    // A new player would meet the ball held on the ship without a word of
    // how to launch it.
    {"FirstRoundShowingAnotherPage", {},
     Replacing("Resources/Rounds/Standard/Round 01.Vantrell", "Tutorial=Launch", "Tutorial=Starfish"),
     "Resources/Rounds/Standard/Round 01.Vantrell: Rounds/Standard/Round 01: ",
     "the standard set's first round shows no page \"Launch\""},
    {"RoundWithNoBrickToDestroy", {.normalBricks = false}, kNothingMore,
     "Resources/Lint Fixture Round.Vantrell: Lint Fixture Round: ", "no brick must be destroyed"},
    {"SetWithoutRounds", {.withRounds = false}, kNothingMore,
     "Resources/Lint Fixture Set.VantrellZK: Lint Fixture Set: ", "the set has no round"},
    {"OldBrickFile", {}, Writing("Resources/Old Wall.Brick", "CBrickInfo\r\n{\r\n}\r\n"),
     "Resources/Old Wall.Brick: Old Wall: ", "an old brick definition"},
    {"CoinRoundWithFourCoins", {}, CuttingOut("Resources/Rounds/Five Rings.Vantrell", "Brick=CBrickCoin", "Brick="),
     "Resources/Rounds/Five Rings.Vantrell: Rounds/Five Rings: ", "the round holds 4 coins"},
    {"CreditsNamingAMissingPicture", {}, Writing("Credits.txt", "_Cast\r\nFRAME:Credits/Nobody\r\n"),
     "Credits.txt: Credits/Nobody: ", "\"Frames\" holds no picture of this name"},
    {"CommercialNamingAMissingClip", {},
     Writing("Resources/Lint Fixture.Commercial", "CCommercial\r\n{\r\n\tDemo Clip=Missing.Demo\r\n}\r\n"),
     "Resources/Lint Fixture.Commercial: Lint Fixture: ", "\"Missing.Demo\""},
    {"DamagedDemo", {}, Writing("Resources/Damaged.Demo", "\x01\x02\x03 not a recording"),
     "Resources/Damaged.Demo: Damaged.Demo: ", "refuses the record"},
    {"ListedNameMissing", {}, Removing("Sounds/Brick Placed.wav"),
     "Sounds/Brick Placed.wav: Sounds/Brick Placed.wav: ", "the data folder does not hold it"},
    // Start-up would go on without it, unstamped: the lint is what keeps it shipped.
    {"ModuleEntryMissing", {}, Removing("Resources/TheGame.modinfo"),
     "Resources/TheGame.modinfo: Resources/TheGame.modinfo: ", "the data folder does not hold it"},
    {"UnreadableValue", {},
     Replacing("Resources/Fonts/Big White.FONT.TXT", "\tPoint Size=22\r\n", "\tPoint Size=twenty-two\r\n"),
     "Resources/Fonts/Big White.FONT.TXT: Fonts/Big White: ", "\"Point Size=twenty-two\" is lost when the item is read"},
    {"EmptyItemFile", {}, Writing("Resources/Fonts/Big White.FONT.TXT", ""),
     "Resources/Fonts/Big White.FONT.TXT: Fonts/Big White: ", "is empty or cannot be read"},
    // The songs the music mixer plays: a mono song in the rounds' ambient
    // place, a short song there, a song of another length among a theme's
    // three, and a theme that is no song at all.
    {"MonoSong", {}, CopyingOver("Sounds/Bounce.wav", "Music/Night Ambient.ogg"),
     "Resources/Backgrounds/Arena Night.Background: Backgrounds/Arena Night: ",
     "the song \"Music/Night Ambient.ogg\" is 22050 Hz, 1 channel(s), 16 bits; songs are 44100 Hz, 2 channels"},
    {"ShortSong", {}, CopyingOver("Music/Intro.wav", "Music/Arena Ambient.ogg"),
     "Resources/Backgrounds/Arena.Background: Backgrounds/Arena: ",
     "the song \"Music/Arena Ambient.ogg\" lasts 4 s; songs last a minute or more"},
    {"SongsOfTwoLengths", {}, CopyingOver("Music/Theme.ogg", "Music/Arena Medium Mix.ogg"),
     "Resources/Ocean/Reef Life.Background: Ocean/Reef Life: ",
     "the songs \"Arena Full Mix.ogg\" and \"Arena Medium Mix.ogg\" differ in format or length"},
    {"ThemeIsNoSong", {}, Writing("Music/Theme.ogg", "a person's notes"), "Music/Theme.ogg: Theme.ogg: ",
     "the song \"Music/Theme.ogg\" does not read as a WAVE or Ogg Vorbis track"},
    // Every level of a background names a song the music folder holds: a
    // level left out, or naming a song that is not there, would play
    // whichever song the folder lists first.
    {"BackgroundNamingNoAmbientSong", {},
     CuttingOut("Resources/Backgrounds/Shallows.Background", "\t\tAmbient Song=", "\t}"),
     "Resources/Backgrounds/Shallows.Background: Backgrounds/Shallows: ",
     "the background names no song for the music's ambient level"},
    {"BackgroundNamingAMissingSong", {},
     Replacing("Resources/Backgrounds/Arena Night.Background", "Night Full Mix.ogg", "Nocturne.ogg"),
     "Resources/Backgrounds/Arena Night.Background: Backgrounds/Arena Night: ",
     "the background's full mix level names \"Nocturne.ogg\", which \"Music/\" does not hold"},
};

class ContentLintBroken : public ContentLint, public ::testing::WithParamInterface<BrokenCopy>
{
};

TEST_P(ContentLintBroken, FailsNamingTheFileAndItem)
{
    const BrokenCopy& c = GetParam();
    WriteFixture(c.rules);
    c.breakIt(Data());
    GetListRegistry().DisposeAll();
    const LintRun run = RunLint(Data());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // One file may have more than one problem (a cut-out brick also leaves
    // its list's count wrong): one of its lines says why.
    const std::string lines = "\n" + run.output;
    bool said = false;
    for (size_t line = lines.find(std::string("\n") + c.reported); line != std::string::npos && !said;
         line = lines.find(std::string("\n") + c.reported, line + 1))
        said = lines.substr(line + 1, lines.find('\n', line + 1) - line - 1).find(c.because) != std::string::npos;
    EXPECT_TRUE(said) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Copies, ContentLintBroken, ::testing::ValuesIn(kBrokenCopies),
                         [](const ::testing::TestParamInfo<BrokenCopy>& info) { return info.param.what; });

} // namespace
