/*
 * Sets up a whole playfield for tests without the game's own data, screen or menus. Sounds,
 * sequences and general objects are made on the spot, rounds are lists of brick kinds, and a
 * simple laying machine puts those bricks on the field and then begins play. Calls that the
 * playfield makes upward go through hooks that write to a static log or answer from static fields.
 * The set-up builds the playfield last, after what it looks up, and the tear-down removes it
 * first. Tests then advance it with Step and read sounds, text lines and bricks.
 */
#include "tests/support/playfield/playfield_fixtures.h"

#include "engine/app/input/mouse_state.h"
#include "engine/app/sound/sound_list.h"
#include "engine/app/sound/sound_manager.h"
#include "engine/core/color/color.h"
#include "engine/core/lists/resource_usage.h"
#include "engine/core/strings/ref_string.h"
#include "engine/object/editor_hooks.h"
#include "engine/object/libraries/general_objects.h"
#include "engine/object/libraries/library_catalogue.h"
#include "game/bricks/kinds/brick_optional.h"
#include "game/bricks/round_sets/round_library.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/playfield/round/playfield_hooks.h"
#include "game/records/stats.h"
#include "tests/support/files/sound_fixtures.h"
#include "tests/support/playfield/sprite_fixtures.h"

VP_IMPLEMENT_CLASS(CTestBrickLayer, CBrickLayer, 0.0f)

bool CTestBrickLayer::s_Stepped = false;

void CTestBrickLayer::RegisterProperties(CClassInfo*)
{
}

CTestBrickLayer::CTestBrickLayer()
{
    ConstructProperties(SGetClassInfo());
}

CTestBrickLayer::~CTestBrickLayer()
{
    DestroyProperties(SGetClassInfo());
}

void CTestBrickLayer::Start(CBrickLayout* round)
{
    m_Starts++;
    // Set before either kind of round is laid, because Update and FinishNow do nothing without it.
    m_Laying = true;
    // A round read from a level file lays its own bricks, hidden.
    const CTestRound* testRound = dynamic_cast<const CTestRound*>(round);
    // The cast gives null for a round that is not a CTestRound; such a round makes its own bricks,
    // and Update shows them in the same way as the others.
    if (testRound == nullptr)
    {
        round->InstantiateForPlay(true);
        return;
    }
    CPlayfield* playfield = GetPlayfield();
    // Bricks stand in one row 40 apart: three of them are at x = 50, 90 and 130, all at y = 100.
    float x = 50.0f;
    for (TestBrickKind kind : testRound->m_Bricks)
    {
        CTestImageSprite* sprite = new CTestImageSprite(x, 100.0f);
        x += 40.0f;
        if (kind == TestBrickKind::Optional)
            sprite->AddAI(new CBrickOptional);
        else
            sprite->AddAI(new CTestBrick(kind == TestBrickKind::Required));
        // Hidden until Update or Finish shows them, so a brick's active flag tells whether it has
        // been laid.
        sprite->SetActive(false);
        playfield->m_pBricks->Append(sprite);
    }
    playfield->SetBackground(testRound->m_pBackground);
}

void CTestBrickLayer::Update()
{
    if (!m_Laying)
        return;
    // Stepped laying shows one hidden brick a call. With three bricks, the first two calls return
    // early; the third shows the last brick, leaves the loop and finishes in the same call.
    // Without stepping, the first call shows them all.
    if (s_Stepped)
    {
        for (CSprite* sprite = GetPlayfield()->m_pBricks->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
        {
            if (!sprite->IsActive())
            {
                sprite->SetActive(true);
                if (sprite->GetNext() != nullptr)
                    return;
                break;
            }
        }
    }
    Finish();
}

void CTestBrickLayer::FinishNow()
{
    // A call after laying has ended is not counted, so the counter tells how often laying was
    // really cut short.
    if (!m_Laying)
        return;
    m_FinishedNow++;
    Finish();
}

void CTestBrickLayer::Finish()
{
    for (CSprite* sprite = GetPlayfield()->m_pBricks->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
        sprite->SetActive(true);
    // Cleared before play begins, so an Update or FinishNow that comes from within BeginPlay
    // returns at once and cannot begin play twice.
    m_Laying = false;
    GetPlayfield()->BeginPlay();
}

CTestImageSprite::CTestImageSprite(float x, float y)
{
    m_Image.Create(16, 16, 16);
    m_Image.Fill(ColorWhite);
    // Half the size, negated, puts the picture's centre on the sprite's position: at x = 50 it
    // covers 42 to 57.
    m_Image.SetUpperLeftOffset(-8, -8);
    SetPosition({x, y});
}

Polygon2D TestSquare(float half)
{
    // The corners run round the square in one direction and Close joins the last to the first. A
    // half of 8 gives sides of 16.
    Polygon2D square;
    square.InsertPoint(-half, -half, -1);
    square.InsertPoint(half, -half, -1);
    square.InsertPoint(half, half, -1);
    square.InsertPoint(-half, half, -1);
    square.Close();
    return square;
}

// The hooks below capture nothing, so what they log and answer is kept in statics. These are
// shared by the whole test program, and two of these objects alive at once would mix their calls.
std::vector<std::string> ScopedPlayfieldHooks::s_Calls;
int32_t ScopedPlayfieldHooks::s_PointsFactor = 1;
bool ScopedPlayfieldHooks::s_EditorOpen = false;
std::unique_ptr<CPlayerControls> ScopedPlayfieldHooks::s_pControls;
int32_t ScopedPlayfieldHooks::s_DetailLevel = 2;
bool ScopedPlayfieldHooks::s_InPlay = true;
CDirtyRectFrame* ScopedPlayfieldHooks::s_pDrawFrame = nullptr;
uint32_t ScopedPlayfieldHooks::s_StatisticsDifficulty = 0;
CGameStats* ScopedPlayfieldHooks::s_pStatisticsGame = nullptr;
std::string ScopedPlayfieldHooks::s_StatisticsMessage;

// Whole copies of both hook tables, so that hooks which a test replaces itself are put back too.
struct ScopedPlayfieldHooks::Saved
{
    CPlayfieldHooks playfield;
    CEditorHooks editor;
};

ScopedPlayfieldHooks::ScopedPlayfieldHooks()
    : m_pSaved(new Saved{GetPlayfieldHooks(), GetEditorHooks()})
{
    // Statics keep their values from one test to the next, so each is put back to its starting
    // value here.
    s_Calls.clear();
    s_PointsFactor = 1;
    s_EditorOpen = false;
    s_pControls = MakeShootKeyControls();
    s_DetailLevel = 2;
    s_InPlay = true;
    s_pDrawFrame = nullptr;
    s_StatisticsDifficulty = 0;
    s_pStatisticsGame = nullptr;
    s_StatisticsMessage.clear();
    CPlayfieldHooks& hooks = GetPlayfieldHooks();
    hooks.InvalidateScreen = [] { s_Calls.push_back("InvalidateScreen"); };
    hooks.SetRoundBanner = [] { s_Calls.push_back("SetRoundBanner"); };
    hooks.ShowNextMenuPattern = [] { s_Calls.push_back("ShowNextMenuPattern"); };
    hooks.GoToMainMenu = [] { s_Calls.push_back("GoToMainMenu"); };
    hooks.GetPointsDisplayFactor = [] { return s_PointsFactor; };
    hooks.RestartBallCountIndication = [] { s_Calls.push_back("RestartBallCountIndication"); };
    hooks.ShowTutorialPage = [](const char* page) { s_Calls.push_back(std::string("ShowTutorialPage ") + page); };
    hooks.ShowTutorial = [](int32_t page, bool forced) {
        s_Calls.push_back("ShowTutorial " + std::to_string(page) + (forced ? " forced" : ""));
    };
    // Only player 0 has controls; other players get null. The pointer stays owned by the static
    // and is good until the next object replaces it.
    hooks.GetPlayerControls = [](int32_t player) -> CPlayerControls* { return player == 0 ? s_pControls.get() : nullptr; };
    hooks.GetBackgroundDetailLevel = [] { return s_DetailLevel; };
    hooks.GetDrawFrame = [] { return s_pDrawFrame; };
    hooks.IsInPlayState = [] { return s_InPlay; };
    hooks.LeavePlay = [] { s_Calls.push_back("LeavePlay"); };
    hooks.OpenStatisticsWindow = [](uint32_t difficulty, CGameStats* game, const CString& message) {
        s_Calls.push_back("OpenStatisticsWindow");
        s_StatisticsDifficulty = difficulty;
        s_pStatisticsGame = game;
        s_StatisticsMessage = message.GetText();
    };
    hooks.SaveScreenshot = [](const char* pattern, CFrameInterface*) {
        s_Calls.push_back(std::string("SaveScreenshot ") + pattern);
    };
    hooks.DrawChannelLogo = [](CFrameInterface*) { s_Calls.push_back("DrawChannelLogo"); };
    hooks.DrawBackgroundEditorMarks = [](CFrameInterface*, int32_t layer) {
        s_Calls.push_back("DrawBackgroundEditorMarks " + std::to_string(layer));
    };
    hooks.FlashSpeedNumber = [] { s_Calls.push_back("FlashSpeedNumber"); };
    hooks.FlashRingCounter = [] { s_Calls.push_back("FlashRingCounter"); };
    hooks.FlashRoundRingCount = [] { s_Calls.push_back("FlashRoundRingCount"); };
    hooks.FlashReserveCounter = [] { s_Calls.push_back("FlashReserveCounter"); };
    hooks.OpenPauseMenu = [] { s_Calls.push_back("OpenPauseMenu"); };
    GetEditorHooks().IsLevelEditorOpen = [] { return s_EditorOpen; };
    GetEditorHooks().OpenLevelEditor = [] { s_Calls.push_back("OpenLevelEditor"); };
}

ScopedPlayfieldHooks::~ScopedPlayfieldHooks()
{
    // Only the hooks are restored. The log and the other statics keep their last values until the
    // next object is made.
    GetPlayfieldHooks() = m_pSaved->playfield;
    GetEditorHooks() = m_pSaved->editor;
}

void AddPlayfieldSequences(ListedSequences& sequences)
{
    // Entry 0 stands for none, as in the game's data.
    sequences.Add("!None", MakeSolidSequence(1, 1, 1, 0));
    sequences.Add("Ship", MakeSolidSequence(2, 64, 16, 0x1000));
    sequences.Add("Ball", MakeSolidSequence(1, 16, 16, 0x2000));
    sequences.Add("Small Ball", MakeSolidSequence(1, 6, 6, 0x3000));
    // Each sequence from here on takes the next value: the shields 0x4000 to 0x4004, the gore
    // 0x4005 and the four parts 0x4006 to 0x4009. Inserting a name shifts the values of those
    // after it.
    uint16_t value = 0x4000;
    for (const char* shield : {"RS Small Shield", "RS Small Shield 2", "RS Normal Shield", "RS Long Shield",
                               "RS Biggest Shield"})
        sequences.Add(shield, MakeSolidSequence(1, 40, 4, value++));
    // The tally's mark on what it cashes in, long enough to outlast a tally.
    sequences.Add("Small Gore", MakeSolidSequence(100, 2, 2, value++));
    for (const char* part : {"Player Parts/Thrust Left", "Player Parts/Thrust Right", "RS Small Guns Recoil Left",
                             "RS Small Guns"})
        sequences.Add(part, MakeSolidSequence(3, 4, 4, value++));
}

void PlayfieldTest::SetUp()
{
    ArchiveTestFolder::SetUp();
    ASSERT_TRUE(GetSoundManager().Init());
    GetSoundManager().SetSoundLimit(16);
    // Fifty samples at 22050 a second last a little over 2 ms, enough for a valid file that can be
    // played and counted.
    const std::string wave = PcmWave(1, 22050, 16, Samples16(std::vector<int16_t>(50, 500)));
    const char* const sounds[] = {"Start Round.wav",  "Ball In Play.wav", "Lost Ball.wav",
                                  "Game Over.wav",    "Level Ending Tune.wav", "Score.wav",
                                  "Bounce.wav",       "Thrust.wav",       "Electric/Can Catch.wav",
                                  "Electric/Hold.wav", "Electric/Catch.wav"};
    for (const char* name : sounds)
        m_Folder.WriteFile(std::string("Data/Sounds/") + name, wave);
    // The count must match the table exactly, so a file that was not listed stops the set-up here
    // and not in some later test.
    ASSERT_EQ(GetSoundList().Mount("Sound List", "Sounds", ".wav", ".ogg"), std::size(sounds));
    AddPlayfieldSequences(m_Sequences);
    GetMouseState().SetPosition(0, 0);
    // The object file names the test's class, so the general object "Brick Layer" is a
    // CTestBrickLayer. Both files must be written before the library below reads the folder.
    m_Folder.WriteFile("Data/Resources/Brick Layer.Object.txt", "CTestBrickLayer\r\n{\r\n}\r\n");
    m_Folder.WriteFile("Data/Resources/Power Up Text Display Options.Object.txt",
                       "CPowerUpTextDisplayOptions\r\n{\r\n}\r\n");
    InitCatalogueLibrary(GetGeneralObjectList(), LIBRARY_GENERAL_OBJECTS);
    // The flag is static, so a test that turned stepping on would otherwise pass it on to the next
    // one.
    CTestBrickLayer::s_Stepped = false;

    // The characters 32 to 126, the printable ASCII ones, get glyphs of one pixel, so that long
    // lines fit into the wide text box made next.
    for (CBlockFont& font : m_Fonts)
        StoreBlockGlyphs(font, 32, 126, 1, 1);
    m_pBox = std::make_unique<CTessivueDisplay>(&m_Fonts[0], &m_Fonts[1], &m_Fonts[2], 0, 0, 4000, 1000);
    SetHudDisplay(m_pBox.get());

    m_NoScoreBoard.m_ShowScoreboard = false;
    m_Rounds.push_back(std::make_unique<CTestRound>(
        "Gates", std::vector<TestBrickKind>{TestBrickKind::Required, TestBrickKind::Required}));
    // "Moat" is the one round given the score board options, and the one with a brick that need
    // not be destroyed.
    m_Rounds.push_back(std::make_unique<CTestRound>(
        "Moat", std::vector<TestBrickKind>{TestBrickKind::Required, TestBrickKind::Optional}, &m_WithScoreBoard));
    m_Rounds.push_back(std::make_unique<CTestRound>("Keep", std::vector<TestBrickKind>{TestBrickKind::Required}));
    m_pRoundSet = MakeCurrentTestRoundSet("Test Set");
    // The set gets plain pointers while m_Rounds keeps the rounds, so m_Rounds must outlast the
    // set. "Attract" below is handed to the round library instead and is not kept here.
    for (const auto& round : m_Rounds)
        m_pRoundSet->AddRound(round.get());
    GetRoundLibrary().AddItemWithObject(new CTestRound("Attract", std::vector<TestBrickKind>{TestBrickKind::Required}),
                                         "Attract");

    CStats& stats = GetStats();
    // The statistics are global, so a fresh copy wipes what earlier tests recorded. The rules are
    // applied and the difficulty chosen after it, or the copy would undo them.
    stats.CopyFrom(CStats());
    stats.ApplyPlayerRules();
    stats.GetCurrentPlayer()->m_LastSelectedDifficulty = 1;
    m_pPlayfield = std::make_unique<CPlayfield>();
}

void PlayfieldTest::TearDown()
{
    // The playfield goes while the libraries, the sounds and the text box it uses still exist.
    m_pPlayfield.reset();
    // The box itself lives as long as the fixture, but the global display pointer must not outlast
    // it.
    SetHudDisplay(nullptr);
    GetRoundSetLibrary().DeleteAllItems();
    GetRoundLibrary().DeleteAllItems();
    GetGeneralObjectList().DeleteAllItems();
    // Mounting a folder that the set-up does not fill replaces the sound list's entries before the
    // sound manager shuts down.
    GetSoundList().Mount("Sound List", "No Sounds", ".wav", ".ogg");
    GetSoundManager().Shutdown();
    ArchiveTestFolder::TearDown();
}

void PlayfieldTest::Step(int32_t n)
{
    // Fixed steps of kStepSeconds, so n steps are n * kStepSeconds of play, whatever the machine's
    // speed.
    for (int32_t i = 0; i < n; i++)
        m_pPlayfield->Update(CPlayfield::kStepSeconds);
}

int32_t PlayfieldTest::SoundPlays(const char* name)
{
    const int32_t index = GetSoundList().FindSound(name, -1);
    // An unlisted sound answers -1 and a listed one that has not played answers 0, so a misspelt
    // name does not pass for silence.
    return index == -1 ? -1 : static_cast<int32_t>(GetSoundList().GetUsage(static_cast<uint32_t>(index)).m_TotalUses);
}

std::vector<std::string> PlayfieldTest::BoxLines() const
{
    std::vector<std::string> lines;
    for (uint32_t i = 0; i < m_pBox->GetLineCount(); i++)
        lines.push_back(m_pBox->GetLine(i).GetText());
    return lines;
}

std::vector<CBrickBase*> PlayfieldTest::Bricks() const
{
    std::vector<CBrickBase*> bricks;
    // Hidden bricks are included. The cast is unchecked, so each sprite in this list must have a
    // brick as its AI.
    for (CSprite* sprite = m_pPlayfield->m_pBricks->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
        bricks.push_back(static_cast<CBrickBase*>(sprite->GetAI()));
    return bricks;
}

void PlayfieldTest::KillRequiredBricks()
{
    // The next sprite is read after Kill, so the walk relies on Kill leaving the sprite linked in
    // the list.
    for (CSprite* sprite = m_pPlayfield->m_pBricks->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
    {
        // Optional bricks are spared: in "Moat" one of the two bricks is killed, in "Gates" both.
        if (static_cast<CBrickBase*>(sprite->GetAI())->MustBeDestroyedToFinish())
            sprite->Kill();
    }
}
