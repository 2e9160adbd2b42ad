#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/files/crc32.h"
#include "engine/core/settings/settings.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/frames/frame.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/score_board/advertisement_rotator.h"
#include "game/frontend/score_board/score_board_look.h"
#include "game/frontend/score_board/ui_layout.h"
#include "game/playfield/effects/tessivue_display.h"
#include "game/playfield/round/playfield.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/pictures/recording_frame.h"
#include "tests/support/sessions/fake_clock_rerun.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/message_box_capture.h"

namespace {

uint32_t Word(const std::string& bytes, size_t at)
{
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8;
}

// An 800 x 600 24-bit TGA shot, read pixel by pixel (rows bottom first).
class CShot
{
public:
    explicit CShot(std::string bytes)
        : m_Bytes(std::move(bytes))
    {
    }

    bool IsScreen() const
    {
        return m_Bytes.size() == 18u + 800u * 600u * 3u && Word(m_Bytes, 12) == 800u && Word(m_Bytes, 14) == 600u;
    }

    uint32_t Pixel(uint32_t x, uint32_t y) const
    {
        // Bit 5 of the descriptor: the first row is the top one.
        const bool topFirst = (static_cast<uint8_t>(m_Bytes[17]) & 0x20) != 0;
        const size_t at = 18 + ((topFirst ? y : 599 - y) * 800 + x) * 3;
        return static_cast<uint8_t>(m_Bytes[at]) | static_cast<uint32_t>(static_cast<uint8_t>(m_Bytes[at + 1])) << 8 |
               static_cast<uint32_t>(static_cast<uint8_t>(m_Bytes[at + 2])) << 16;
    }

    // Pixels in the rectangle brighter than the panel's dark wells.
    uint32_t InkIn(uint32_t left, uint32_t top, uint32_t right, uint32_t bottom) const
    {
        uint32_t lit = 0;
        for (uint32_t y = top; y < bottom; y++)
        {
            for (uint32_t x = left; x < right; x++)
            {
                const uint32_t p = Pixel(x, y);
                lit += ((p & 0xff) + ((p >> 8) & 0xff) + ((p >> 16) & 0xff)) > 300;
            }
        }
        return lit;
    }

    uint32_t Crc() const { return Crc32(m_Bytes.data(), m_Bytes.size()); }

private:
    std::string m_Bytes;
};

// The number texts the score board draws now, in its drawing order (score,
// rings of the game, Quellorbs, rings of the round, speed, time), read from
// the glyphs of the numbers fonts blitted into a recording frame, or their
// joined lines.
std::vector<std::string> DrawnNumbers(CGameController& controller)
{
    const CScoreBoardLook look = ResolveScoreBoardLook(GetScoreBoardLayout());
    CRecordingFrame frame;
    frame.bounds = CRect{0, 0, 800, 600};
    controller.DrawScoreBoardValues(frame);
    std::vector<std::string> texts;
    const CFont* lastFont = nullptr;
    float lastY = -1.0f;
    for (const CRecordingFrame::Call& call : frame.calls)
    {
        const CFont* font = nullptr;
        char code = 0;
        for (CFont* candidate : {look.numbers, look.highlighted})
        {
            for (uint32_t c = 32; c <= 126 && font == nullptr && call.kind == CRecordingFrame::BLIT; c++)
            {
                if (call.source == static_cast<const CFrameInterface*>(candidate->GetDrawableGlyph(c)))
                {
                    font = candidate;
                    code = static_cast<char>(c);
                }
            }
        }
        if (font == nullptr)
        {
            lastFont = nullptr;
            // A text drawn before is blitted whole, as its joined line.
            for (CFont* candidate : {look.numbers, look.highlighted})
            {
                if (const std::u16string* line = call.kind == CRecordingFrame::BLIT
                                                     ? candidate->FindJoinedLineText(call.source)
                                                     : nullptr)
                    texts.emplace_back(line->begin(), line->end());
            }
            continue;
        }
        if (font != lastFont || call.y0 != lastY)
            texts.emplace_back();
        texts.back() += code;
        lastFont = font;
        lastY = call.y0;
    }
    return texts;
}

// Passes until the script has written the file.
void PassUntilWritten(CGameSessionDriver& session, const std::string& name)
{
    ASSERT_TRUE(session.RunUntil(20000, [&] { return std::filesystem::exists(session.Folder() + name); }));
}

} // namespace

// The shipped program started in-process from generated data: a game
// started from the main menu shows the score board beside the round, with
// the first advertisement, the labels and the starting values; once points
// are scored the score and the scrolling banner are inked.
TEST(ScoreBoardSession, TheBoardShowsDuringPlay)
{
    if (!IsFakeClockFromStart())
    {
        EXPECT_EQ(RunCurrentTestOnTheFakeClock(), 0);
        return;
    }
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    session.AddFile("score_board_shot.txt", ReadFixtureFile("autopilot/score_board_shot.txt"));
    ASSERT_TRUE(session.Start(session.Folder() + "score_board_shot.txt"));
    CGameController* controller = session.GetController();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(session.RunUntil(600, [&] { return controller->IsInMainMenuState(); }));
    // Start-up recorded where the game lives in the settings file, as the
    // machine's key, without a trailing "/".
    CString installPath;
    ReadSettingString(GetGeneralSettings().GetFileName(),
                      "HKEY_LOCAL_MACHINE\\SOFTWARE\\Molvarant Entertainment\\Vantrell Pellucine", "InstallPath",
                      installPath);
    std::string folder = session.Folder();
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    EXPECT_EQ(std::string(installPath.GetText()), folder);
    ASSERT_TRUE(controller->StartNewGame(1, 0));
    // The generated data's two advertisement frames, and no channel files.
    ASSERT_NE(controller->GetAdvertisementRotator(), nullptr);
    EXPECT_EQ(controller->GetAdvertisementRotator()->GetPictureCount(), 2u);
    // What the board shows at each shot: the values it reads from the game,
    // drawn as texts.
    PassUntilWritten(session, "Score Board Start.tga");
    CPlayfield& playfield = *controller->GetPlayfield();
    EXPECT_EQ(playfield.GetScore(), 0u);
    EXPECT_EQ(playfield.m_BallsInReserve, 2u);
    EXPECT_EQ(playfield.m_RingsThisRound, 0u);
    const std::vector<std::string> startNumbers = DrawnNumbers(*controller);
    // Score, rings of the game, Quellorbs, rings of the round, speed and the
    // time of a round whose ball is not yet served.
    EXPECT_EQ(startNumbers, (std::vector<std::string>{"0", "0", "2", "0/5", "0", "0:00:00"}));
    EXPECT_STREQ(controller->GetRoundBanner().GetText(), "Round 1: First Wall   Round 1: First Wall   ");
    // The first advertisement's pixels, kept past the program's end.
    const CFrame* shownPicture = controller->GetAdvertisementRotator()->GetPicture(0);
    std::vector<CColor> firstAdvertisement(144 * 146);
    for (int32_t y = 0; y < 146; y++)
    {
        for (int32_t x = 0; x < 144; x++)
            ASSERT_TRUE(shownPicture->GetPixel(x, y, firstAdvertisement[y * 144 + x]));
    }
    PassUntilWritten(session, "Score Board Scored.tga");
    const std::vector<std::string> scoredNumbers = DrawnNumbers(*controller);
    ASSERT_EQ(scoredNumbers.size(), 6u);
    std::string digits;
    for (const char c : scoredNumbers[0])
    {
        if (c != ',')
            digits += c;
    }
    EXPECT_GT(playfield.GetScore(), 0u);
    EXPECT_EQ(digits, std::to_string(playfield.GetScore()));
    EXPECT_EQ(session.RunToEnd(20000), 0);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());

    const CShot start(session.ReadFile("Score Board Start.tga"));
    ASSERT_TRUE(start.IsScreen());
    // The first advertisement fills its box.
    uint32_t adPixels = 0;
    for (uint32_t y = 16; y < 162; y++)
    {
        for (uint32_t x = 649; x < 793; x++)
            adPixels += start.Pixel(x, y) != 0;
    }
    EXPECT_GT(adPixels, 144u * 146u * 9 / 10);
    // ... with the first advertisement's own pixels.
    uint32_t otherPixels = 0;
    for (int32_t y = 0; y < 146; y++)
    {
        for (int32_t x = 0; x < 144; x++)
        {
            const CColor& expected = firstAdvertisement[y * 144 + x];
            const uint32_t shown = start.Pixel(static_cast<uint32_t>(649 + x), static_cast<uint32_t>(16 + y));
            otherPixels += (shown & 0xff) != expected.m_Blue || ((shown >> 8) & 0xff) != expected.m_Green ||
                           ((shown >> 16) & 0xff) != expected.m_Red;
        }
    }
    EXPECT_EQ(otherPixels, 0u);
    // The five labels, right-aligned at x 780 in the blue label font.
    for (uint32_t labelTop : {191u, 230u, 270u, 309u, 348u})
        EXPECT_GT(start.InkIn(700, labelTop, 781, labelTop + 10), 0u) << labelTop;
    // "0" at the score, "2" Quellorbs, "0/5" rings of the round.
    EXPECT_GT(start.InkIn(760, 240, 781, 254), 0u);
    EXPECT_GT(start.InkIn(760, 319, 781, 333), 0u);
    EXPECT_GT(start.InkIn(650, 358, 681, 372), 0u);
    // The picture is the same on every run (fake clock, seeded play).
    EXPECT_EQ(start.Crc(), 1191580672u);

    const CShot scored(session.ReadFile("Score Board Scored.tga"));
    ASSERT_TRUE(scored.IsScreen());
    // More digits at the score, and the banner inked inside its box.
    EXPECT_GT(scored.InkIn(700, 240, 781, 254), start.InkIn(700, 240, 781, 254));
    EXPECT_GT(scored.InkIn(661, 372, 780, 420), 0u);
}

// While "!" records a demo the board shows "REC" (the text box's note is
// soon replaced by the round's own messages); "!" again stores the demo,
// the mark goes and the box says the demo is saved, by the file's name.
TEST(ScoreBoardSession, ARecordingIsMarkedOnTheBoardAndItsSaveIsTold)
{
    if (!IsFakeClockFromStart())
    {
        EXPECT_EQ(RunCurrentTestOnTheFakeClock(), 0);
        return;
    }
    CGameSessionDriver session;
    session.AddFile("hold.txt", "wait-until state 1 600\nwait-until state 0 100000\nwait 100000\n");
    ASSERT_TRUE(session.Start(session.Folder() + "hold.txt"));
    CGameController* controller = session.GetController();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(session.RunUntil(600, [&] { return controller->IsInMainMenuState(); }));
    ASSERT_TRUE(controller->StartNewGame(1, 0));
    for (int32_t pass = 0; pass < 120; pass++)
        ASSERT_TRUE(session.Pass());
    auto marked = [&controller] {
        const std::vector<std::string> texts = DrawnNumbers(*controller);
        return std::find(texts.begin(), texts.end(), "REC") != texts.end();
    };
    EXPECT_FALSE(marked());

    controller->OnCharacterTyped('!');
    for (int32_t pass = 0; pass < 300; pass++)
        ASSERT_TRUE(session.Pass());
    EXPECT_TRUE(marked()) << "no mark while recording";

    controller->OnCharacterTyped('!');
    ASSERT_TRUE(session.Pass());
    EXPECT_FALSE(marked());
    CTessivueDisplay& box = *controller->GetTessivueDisplay();
    std::string told;
    for (uint32_t i = 0; i < box.GetLineCount(); i++)
        told += (i == 0 ? "" : " ") + std::string(box.GetLine(i).GetText());
    EXPECT_EQ(told, "Demo saved Demo.Demo");
    EXPECT_FALSE(session.ReadFile("Data/Demo.Demo").empty());
    session.ShutDown();
}

namespace {

// The lines the text box holds now, joined by blanks.
std::string BoxText(const CTessivueDisplay& box)
{
    std::string text;
    for (uint32_t i = 0; i < box.GetLineCount(); i++)
        text += (i == 0 ? "" : " ") + std::string(box.GetLine(i).GetText());
    return text;
}

} // namespace

// F9 on a round whose file cannot be written, as the installed set's: the
// box says so, names the file and tells where a round can be kept, every
// word of it in the box, and keeps it whole until its time is up.
TEST(ScoreBoardSession, F9OnARoundThatCannotBeWrittenIsToldWholeForAsLongAsItShows)
{
    if (!IsFakeClockFromStart())
    {
        EXPECT_EQ(RunCurrentTestOnTheFakeClock(), 0);
        return;
    }
    CGameSessionDriver session;
    std::filesystem::permissions(session.Folder() + "Data/Resources/Rounds/Standard/Round 01.Vantrell",
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    // Space ends the laying of the bricks; F9 comes once the ball waits on
    // the ship.
    session.AddFile(
        "thumbnail.txt",
        "wait-until state 0 100000\ntutorials dismiss\nwait 60\nkey Space\nwait 300\nkey F9\nwait 100000\n");
    ASSERT_TRUE(session.Start(session.Folder() + "thumbnail.txt"));
    CGameController* controller = session.GetController();
    ASSERT_NE(controller, nullptr);
    for (int32_t pass = 0; pass < 600 && !controller->IsInMainMenuState(); pass++)
        ASSERT_TRUE(session.Pass());
    ASSERT_TRUE(controller->StartNewGame(1, 0));
    const CTessivueDisplay& box = *controller->GetTessivueDisplay();
    auto told = [&box] { return box.GetLineCount() > 0 && BoxText(box).starts_with("Thumbnail not saved"); };
    ASSERT_TRUE(session.RunUntil(2000, told)) << "the box says \"" << BoxText(box) << "\"";
    const std::string whole = BoxText(box);
    EXPECT_EQ(whole, "Thumbnail not saved \"Round 01.Vantrell\": Permission denied. Make a round set of your own "
                     "with File > Select/Create Round Set and copy the round into it");
    const float firstTimeout = box.GetTimeout();
    float lastTimeout = firstTimeout;
    for (int32_t pass = 0; pass < 2000 && told(); pass++)
    {
        if (BoxText(box) != whole)
        {
            ADD_FAILURE() << "\"" << BoxText(box) << "\" " << lastTimeout << " s before its end";
            break;
        }
        lastTimeout = box.GetTimeout();
        ASSERT_TRUE(session.Pass());
    }
    EXPECT_GE(firstTimeout - lastTimeout, 9.0f) << "shown for " << firstTimeout - lastTimeout << " s only";
    session.ShutDown();
}
