#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "editor/window/level_editor_window.h"
#include "engine/app/program_entry.h"
#include "game/frontend/controller/game_controller.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/sprite.h"
#include "game/playfield/sprites/sprite_list.h"
#include "tests/support/files/saved_round_text.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/guest_game_script.h"
#include "tests/support/ui/message_box_capture.h"

// Rounds are shared between players and edited by hand: a damaged copy of
// the generated data, a brick, a path's point, a scripted move's end or a
// style's outline put billions of pixels off the field, is played as a
// guest's game, opened in the level editor from the game, edited (a brick
// dragged with and without snapping, the path's points moved, a brick
// placed) and test-played, and the editor left, as a person would: the
// program never stops, and a brick a file put off the field comes back to
// its edge.

namespace {

constexpr const char* kFirstRound = "Data/Resources/Rounds/Standard/Round 01.Vantrell";
constexpr const char* kPathRound = "Data/Resources/Rounds/Standard/Round 09.Vantrell";
constexpr const char* kBlueStyle = "Data/Resources/Brick Style Sheets/Common/Blue.BrickStyleSheet";

// One script for every copy: what is not there to click is clicked on
// nothing, and the point editor's key "P" with no path chosen does nothing.
const std::string kFarOutScript = std::string("wait-until state 1 600\nwait 30\n") + kGuestGameScript +
                                  "tutorials dismiss\n"
                                  "follow-ball on\n"
                                  "wait-until score > 0 6000\n"
                                  "wait 300\n"
                                  "follow-ball off\n"
                                  "key F6\n"
                                  "wait-until window \"End Game Confirmation\" 120\n"
                                  "wait 5\n"
                                  "key Alt+E\n"
                                  "wait 30\n"
                                  "tutorials dismiss\n"
                                  "wait 120\n"
                                  "move 300 250\n"
                                  "wait 2\n"
                                  // The brick back at the right edge, dragged unsnapped.
                                  "click 606 112\n"
                                  "wait 2\n"
                                  "hold Shift\n"
                                  "drag 606 112 586 112 left 20\n"
                                  "release Shift\n"
                                  "wait 2\n"
                                  // A blue brick dragged, snapping to the others.
                                  "drag 271 112 276 118 left 20\n"
                                  "wait 2\n"
                                  // The track's points shown, a press where one stood,
                                  // the arrow key.
                                  "click 311 160\n"
                                  "wait 2\n"
                                  "key P\n"
                                  "wait 2\n"
                                  "click 471 120\n"
                                  "wait 2\n"
                                  "key Right 5\n"
                                  "wait 2\n"
                                  "key P\n"
                                  "wait 2\n"
                                  "click-window \"Steel\"\n"
                                  "wait 2\n"
                                  "click 100 400 right\n"
                                  "wait 2\n"
                                  "key F7\n"
                                  "wait 30\n"
                                  "follow-ball on\n"
                                  "wait 900\n"
                                  "follow-ball off\n"
                                  "key F6\n"
                                  "wait 30\n"
                                  "expect window \"Qty Selected:\"\n"
                                  "key Esc\n"
                                  "wait-until state 1 120\n"
                                  "wait 30\n"
                                  "quit\n";

// A text of a generated file replaced, the file written under a name.
struct Damage
{
    const char* file;
    const char* from;
    const char* generated;
    const char* damaged;
};

struct DamagedCopy
{
    const char* what;
    std::vector<Damage> damages;
    // Whether play drives a brick a billion pixels out.
    bool drivenFarOut;
    // Lines the round saved when the editor is left holds.
    std::vector<const char*> saved;
};

const DamagedCopy kFarOutCopies[] = {
    {"bricks of round 1 far past the right, the left and the top, and the bottom",
     {{kFirstRound, kFirstRound, "Brick Position=157.000000,89.000000", "Brick Position=99999999999.000000,89.000000"},
      {kFirstRound, kFirstRound, "Brick Position=197.000000,89.000000",
       "Brick Position=-99999999999.000000,-2147483648"},
      {kFirstRound, kFirstRound, "Brick Position=237.000000,89.000000", "Brick Position=237,1000000000"}},
     false,
     // Against the left and top edges (11, 10) and the bottom one (600).
     {"Brick Position=-3.000000,-2.000000\r\n", "Brick Position=237.000000,566.000000\r\n"}},
    {"round 1 a copy of round 9 whose track and scripted move lead far out",
     {{kFirstRound, kPathRound, "m_Polygon=-160, -40, 160, -40, 160, 40, -160, 40",
       "m_Polygon=-160, -40, 99999999999, -40, 160, 40, -2147483648, 40"},
      {kFirstRound, kPathRound, "Position=311.000000,376.000000", "Position=99999999999.000000,-99999999999.000000"}},
     true,
     {}},
    {"the blue bricks' outline and grid far out",
     {{kBlueStyle, kBlueStyle, "Collision Poly=-19.75, -11, 19.75, -11, 19.75, 11, -19.75, 11, -19.75, -11",
       "Collision Poly=99999999999, -11, 99999999999.75, -11, 99999999999.75, 11, 99999999999, 11"},
      {kBlueStyle, kBlueStyle, "Grid Polygon=-20, -12, 20, -12, 20, 12, -20, 12, -20, -12",
       "Grid Polygon=-20, -99999999999, 20, -12, 2147483647, 12, -20, 12, -20, -12"}},
     false,
     // The file's place: an outline past the integers tells none.
     {"Brick Position=157.000000,89.000000\r\n"}},
};

// The farthest any brick of the playfield stood from the origin along x.
float FarthestBrick()
{
    float farthest = 0.0f;
    const CPlayfield* playfield = GetGameController()->GetPlayfield();
    for (const CSprite* sprite = playfield->m_pBricks->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
        farthest = std::fmax(farthest, std::fabs(sprite->m_Position.x));
    return farthest;
}

} // namespace

TEST(FarOutBricks, ADamagedRoundIsPlayedEditedAndTestPlayedWithoutAStop)
{
    for (const DamagedCopy& copy : kFarOutCopies)
    {
        SCOPED_TRACE(copy.what);
        ScopedMessageBoxCapture boxes;
        CGameSessionDriver session;
        std::map<std::string, std::string> texts;
        for (const Damage& damage : copy.damages)
        {
            if (texts.count(damage.file) == 0)
                texts[damage.file] = session.ReadFile(damage.from);
            ReplaceOnce(texts[damage.file], damage.generated, damage.damaged);
        }
        for (const auto& [name, text] : texts)
            session.AddFile(name, text);
        session.AddFile("far.txt", kFarOutScript);
        ASSERT_TRUE(session.Start(session.Folder() + "far.txt"));

        bool played = false;
        bool edited = false;
        bool testPlayed = false;
        float farthest = 0.0f;
        const int exitCode = session.RunToEnd(40000, [&] {
            const CPlayfield* playfield = GetGameController()->GetPlayfield();
            const bool playing = GetGameController()->IsPlaying() && !IsLevelEditorOpen();
            played = played || (playing && !playfield->m_EditorTestPlay);
            testPlayed = testPlayed || (playing && playfield->m_EditorTestPlay);
            edited = edited || IsLevelEditorOpen();
            if (playing)
                farthest = std::fmax(farthest, FarthestBrick());
        });
        const std::string saved = session.ReadFile(kFirstRound);
        session.ShutDown();
        EXPECT_EQ(exitCode, 0);
        EXPECT_TRUE(played);
        EXPECT_TRUE(edited);
        EXPECT_TRUE(testPlayed);
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_EQ(farthest > 1.0e9f, copy.drivenFarOut) << farthest;
        for (const char* line : copy.saved)
            EXPECT_NE(saved.find(line), std::string::npos) << line;
        EXPECT_EQ(saved.find("Brick Position=99999"), std::string::npos);
        EXPECT_EQ(saved.find("Brick Position=-99999"), std::string::npos);
    }
}
