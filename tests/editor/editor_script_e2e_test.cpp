#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "editor/window/level_editor_window.h"
#include "engine/core/files/crc32.h"
#include "tests/support/files/saved_round_text.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/autopilot_program_run.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/message_box_capture.h"

namespace {

constexpr const char* kScript = "editor_drag_copy_paste.txt";
constexpr const char* kRound = "Data/Resources/Rounds/Standard/Round 01.Vantrell";
const char* const kShots[] = {"0 Editor.tga", "1 Pasted.tga", "2 Band.tga"};

uint32_t Crc(const std::string& bytes)
{
    return Crc32(bytes.data(), bytes.size());
}

} // namespace

// The editor session written as a script, as a person would replay it:
// standard round 01 from the menu's "Level Editor", brick A clicked and
// dragged 25 pixels with Shift, copied and pasted at (500, 400), a band
// over A and the copy, Escape. The saved round is the generated one with A
// moved (25, 0) and one brick more, A's copy at the point less (34, 23);
// every other byte is kept. The program run twice by scripts/autopilot.sh
// writes the same bytes and takes the same pictures.
TEST(LevelEditorScriptSession, TheScriptedEditSavesTheSameRoundEveryRun)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    const std::string generated = session.ReadFile(kRound);
    ASSERT_FALSE(generated.empty());
    session.AddFile(kScript, ReadFixtureFile(std::string("autopilot/") + kScript));
    ASSERT_TRUE(session.Start(session.Folder() + kScript));

    bool editorSeen = false;
    uint32_t mostSelected = 0;
    const int exitCode = session.RunToEnd(3000, [&] {
        if (CLevelEditorWindow* editor = GetLevelEditor())
        {
            editorSeen = true;
            mostSelected = std::max(mostSelected, editor->GetSelection().GetCount());
        }
    });
    session.ShutDown();
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(editorSeen);
    EXPECT_GE(mostSelected, 2u) << "the band holds A and its copy";
    EXPECT_FALSE(IsLevelEditorOpen());
    EXPECT_TRUE(boxes.Boxes().empty());

    const std::string saved = session.ReadFile(kRound);
    ASSERT_NE(saved, generated);
    // Taken apart again, the edit leaves the generated round.
    // (Object text ends its lines with CR LF.)
    std::string undone = saved;
    const size_t copy = undone.rfind("\t\tBrick=CBrickNormal\r\n");
    ASSERT_NE(copy, std::string::npos);
    const std::string copyBlock = TakeOutBrickBlock(undone, copy);
    ASSERT_FALSE(copyBlock.empty());
    EXPECT_NE(copyBlock.find("Name=Brick#101\r\n"), std::string::npos) << copyBlock;
    EXPECT_NE(copyBlock.find("Brick Position=466.000000,377.000000\r\n"), std::string::npos) << copyBlock;
    ReplaceOnce(undone, "Item Count=25\r\n", "Item Count=24\r\n");
    ReplaceOnce(undone, "Brick Position=182.000000,89.000000\r\n", "Brick Position=157.000000,89.000000\r\n");
    EXPECT_EQ(undone, generated);

    for (int run = 0; run < kAutopilotProgramRuns; run++)
    {
        SCOPED_TRACE(run);
        ScopedTempFolder folder;
        folder.CopyFixture(std::string("autopilot/") + kScript);
        EXPECT_EQ(RunAutopilotProgram(VP_PROGRAM_PATH, folder.Path() + "autopilot/" + kScript, folder.Path()), 0)
            << folder.ReadFile("autopilot.errors");
        EXPECT_EQ(folder.ReadFile("Round 01.Vantrell"), saved);
        for (const char* shot : kShots)
            EXPECT_EQ(Crc(folder.ReadFile(shot)), Crc(session.ReadFile(shot))) << shot;
    }
}
