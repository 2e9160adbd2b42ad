#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/editors/check_box_property_editor.h"
#include "editor/properties/editors/named_number_editor.h"
#include "editor/properties/editors/string_property_editor.h"
#include "editor/properties/property_history.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/core/files/crc32.h"
#include "engine/core/lists/object_file_name_hooks.h"
#include "engine/object/class_info.h"
#include "engine/object/class_registry.h"
#include "engine/object/editor_hooks.h"
#include "engine/object/properties/scalars/bool_property.h"
#include "engine/object/properties/scalars/int_property.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/check_box.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/controls/spin_box.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/tutorial/show_tutorial.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/game_sprite.h"
#include "tests/support/files/killed_saves.h"
#include "tests/support/files/saved_round_text.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/pictures/window_shot_crc.h"
#include "tests/support/sessions/autopilot_program_run.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/fake_clock_rerun.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/generated_content.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/scoped_fatal_throw.h"
#include "tests/support/ui/window_centre.h"
#include "tests/support/x_server/x_server_screen.h"
#include "tests/support/files/name_bytes.h"

namespace {


void Tap(CGameSessionDriver& session, int32_t key)
{
    InjectKey(key, true);
    InjectKey(key, false);
    RunPasses(session, 2);
}

void ClickAt(CGameSessionDriver& session, CPoint point)
{
    InjectPointerMove(point.x, point.y);
    InjectButton(kLeftButton, true, 1);
    RunPasses(session, 1);
    InjectButton(kLeftButton, false, 1);
    RunPasses(session, 1);
}

// Each half in a pass of its own, as a person's hand is slower than a frame.
void DoubleClickAt(CGameSessionDriver& session, CPoint point)
{
    ClickAt(session, point);
    InjectButton(kLeftButton, true, 2);
    RunPasses(session, 1);
    InjectButton(kLeftButton, false, 2);
    RunPasses(session, 1);
}

// The program started with a script that only keeps it running, at its
// main menu.
void StartAtMainMenu(CGameSessionDriver& session)
{
    session.AddFile("editor_session.txt", ReadFixtureFile("autopilot/editor_session.txt"));
    ASSERT_TRUE(session.Start(session.Folder() + "editor_session.txt"));
    ASSERT_TRUE(session.RunUntil(
        300, [&] { return session.GetController()->GetState() == CGameController::STATE_MAIN_MENU; }));
}

// A new game from the main menu, then F6 in play opens the editor over
// the set's first round (the menu itself takes the keys while it is open).
void OpenEditorWithF6(CGameSessionDriver& session)
{
    // The next sibling is taken first: a closed window leaves the tree.
    for (CJWindow* child = GetScreenWindow()->GetFrontChild(); child != nullptr;)
    {
        CJWindow* next = child->GetNextSibling();
        if (child->IsInputCaptureWindow())
            child->Close();
        child = next;
    }
    ASSERT_TRUE(session.GetController()->StartNewGame(1, 0));
    RunPasses(session, 5);
    Tap(session, kF6Scan);
    ASSERT_TRUE(session.RunUntil(300, [] { return IsLevelEditorOpen(); }));
    DismissTutorialPages();
    RunPasses(session, 2);
}

std::string ObjectFileOf(CObject* object)
{
    CFileName path;
    EXPECT_TRUE(GetObjectFileName(object, path));
    return BytesOf(path);
}

// The lines of the second text that the first lacks.
std::vector<std::string> NewLines(const std::string& before, const std::string& after)
{
    std::multiset<std::string> old;
    std::istringstream a(before);
    for (std::string line; std::getline(a, line);)
        old.insert(line);
    std::vector<std::string> added;
    std::istringstream b(after);
    for (std::string line; std::getline(b, line);)
    {
        auto found = old.find(line);
        if (found != old.end())
            old.erase(found);
        else
            added.push_back(line);
    }
    return added;
}

std::string Trimmed(std::string line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    const size_t start = line.find_first_not_of("\t ");
    return start == std::string::npos ? std::string() : line.substr(start);
}

// Set in the program's second start: the folder holding what the first
// left behind.
constexpr const char* kRestartFolderVariable = "VP_PROPERTY_WINDOW_RESTART_FROM";

// Every file the first start left, kept after its session ends.
void KeepProgramFolder(const std::string& folder, const ScopedTempFolder& kept)
{
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    {
        if (entry.is_regular_file())
            kept.CopyFileIn(entry.path().string(), fs::relative(entry.path(), folder).string());
    }
}

// The second start's folder made the one the first left: each file that
// differs from the freshly generated one, and each the first made.
void StartOnTheFolderLeft(CGameSessionDriver& session, const std::string& left)
{
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(left))
    {
        if (!entry.is_regular_file())
            continue;
        const std::string name = fs::relative(entry.path(), left).string();
        const std::string bytes = ReadBytes(entry.path().string());
        if (session.ReadFile(name) != bytes)
            session.AddFile(name, bytes);
    }
}

// The program started again on the folder the session left: the brick reads
// and shows its new name and cleared flag, the style its score, and leaving
// again writes the same bytes.
void SecondStartShowsTheEdits(const std::string& left)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartOnTheFolderLeft(session, left);
    StartAtMainMenu(session);
    CBrickStyleSheet* blue = GetBrickStyleSheetLibrary().GetByName("Common/Blue");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->m_Score, 13);
    OpenEditorWithF6(session);
    CPoint overBrick{};
    CBrickBase* brick = PickableBrick(overBrick);
    ASSERT_NE(brick, nullptr);
    EXPECT_STREQ(brick->GetName().GetText(), "Gate");
    EXPECT_FALSE(brick->m_SpawnedByBrickLayer);
    const std::string roundFile = ObjectFileOf(GetEditedRoundSaveObject());
    const std::string blueFile = ObjectFileOf(blue);
    const std::string roundRead = session.ReadFile("Data/" + roundFile);
    const std::string blueRead = session.ReadFile("Data/" + blueFile);

    DoubleClickAt(session, overBrick);
    ASSERT_NE(GetOpenPropertyWindow(), nullptr);
    ASSERT_EQ(GetOpenPropertyWindow()->GetObject(), brick);
    const CClassInfo* brickClass = brick->GetClassInfo();
    auto* name = static_cast<StringPropertyEditor*>(FindOpenPropertyEditor(brick, brickClass->FindProperty("Name"), 0));
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name->GetEditBox()->GetText().GetText(), "Gate");
    auto* spawned = static_cast<CheckBoxPropertyEditor<BoolProperty>*>(
        FindOpenPropertyEditor(brick, brickClass->FindProperty("Spawned by Brick Layer"), 0));
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->GetCheckBox()->GetChecked(), 0);

    GetEditorHooks().OpenObjectProperties(blue, blue);
    RunPasses(session, 2);
    ASSERT_NE(GetOpenPropertyWindow(), nullptr);
    ASSERT_EQ(GetOpenPropertyWindow()->GetObject(), blue);
    auto* score =
        static_cast<IntPropertyEditor*>(FindOpenPropertyEditor(blue, blue->GetClassInfo()->FindProperty("Score"), 0));
    ASSERT_NE(score, nullptr);
    EXPECT_STREQ(score->GetSpinBox()->GetText().GetText(), "13");

    Tap(session, kEscapeScan);
    EXPECT_FALSE(IsPropertyWindowOpen());
    Tap(session, kEscapeScan);
    EXPECT_FALSE(IsLevelEditorOpen());
    RunPasses(session, 2);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(session.ReadFile("Data/" + roundFile), roundRead);
    EXPECT_EQ(session.ReadFile("Data/" + blueFile), blueRead);
}

} // namespace

// The editor's session through the real program: a brick's name and flag
// changed in its window, a style's score stepped up in a second window, Back
// to the brick, the windows and the editor closed. Only those values reach
// the files.
TEST(PropertyWindowSession, EditsReachTheFilesAndNothingElse)
{
    // One program start per process: the second runs in a child.
    if (const char* left = std::getenv(kRestartFolderVariable))
    {
        SecondStartShowsTheEdits(left);
        return;
    }
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartAtMainMenu(session);
    OpenEditorWithF6(session);
    CPoint overBrick{};
    CBrickBase* brick = PickableBrick(overBrick);
    ASSERT_NE(brick, nullptr);
    CObject* round = GetEditedRoundSaveObject();
    ASSERT_NE(round, nullptr);
    const std::string roundFile = ObjectFileOf(round);
    CBrickStyleSheet* blue = GetBrickStyleSheetLibrary().GetByName("Common/Blue");
    ASSERT_NE(blue, nullptr);
    const std::string blueFile = ObjectFileOf(blue);
    const std::string roundBefore = session.ReadFile("Data/" + roundFile);
    const std::string blueBefore = session.ReadFile("Data/" + blueFile);
    ASSERT_FALSE(roundBefore.empty()) << roundFile;
    ASSERT_FALSE(blueBefore.empty()) << blueFile;

    DoubleClickAt(session, overBrick);
    CPropertyWindow* window = GetOpenPropertyWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetObject(), brick);
    std::vector<CRect> shotRects{window->GetScreenRect()};
    Tap(session, kF10Scan);

    const CClassInfo* brickClass = brick->GetClassInfo();
    auto* name = static_cast<StringPropertyEditor*>(FindOpenPropertyEditor(brick, brickClass->FindProperty("Name"), 0));
    ASSERT_NE(name, nullptr);
    ClickAt(session, CentreOf(name->GetLabelWindow()));
    ASSERT_TRUE(name->GetEditBox()->IsFocused());
    name->GetEditBox()->SelectAll();
    InjectText("Gate");
    RunPasses(session, 2);
    EXPECT_STREQ(brick->GetName().GetText(), "Gate");
    auto* spawned = static_cast<CheckBoxPropertyEditor<BoolProperty>*>(
        FindOpenPropertyEditor(brick, brickClass->FindProperty("Spawned by Brick Layer"), 0));
    ASSERT_NE(spawned, nullptr);
    ASSERT_NE(spawned->GetCheckBox()->GetChecked(), 0);
    // As at the keyboard: the row's label gives the box the focus, Space
    // unticks it.
    ClickAt(session, CentreOf(spawned->GetLabelWindow()));
    ASSERT_TRUE(spawned->GetCheckBox()->IsFocused());
    // The system gives a space as a typed character.
    InjectText(" ");
    RunPasses(session, 2);
    EXPECT_FALSE(brick->m_SpawnedByBrickLayer);

    // The style's window, opened by a double-click on the palette's "Blue"
    // button: a history of two.
    const CEditorToolPalette& palette = *GetLevelEditor()->GetToolPalette();
    const int32_t blueIndex = GetBrickStyleSheetLibrary().IndexOfObject(blue);
    CJWindow* blueButton = nullptr;
    for (uint32_t i = 0; i < palette.GetStyleIndexes().GetCount(); i++)
    {
        if (palette.GetStyleIndexes()[i] == blueIndex)
            blueButton = palette.GetStyleButtons()[i];
    }
    ASSERT_NE(blueButton, nullptr);
    ASSERT_TRUE(blueButton->IsVisible());
    DoubleClickAt(session, CentreOf(blueButton));
    RunPasses(session, 2);
    window = GetOpenPropertyWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetObject(), blue);
    EXPECT_EQ(CPropertyHistory::Get().GetCount(), 2);
    ASSERT_NE(window->GetBackButton(), nullptr);
    shotRects.push_back(window->GetScreenRect());
    Tap(session, kF10Scan);
    auto* score =
        static_cast<IntPropertyEditor*>(FindOpenPropertyEditor(blue, blue->GetClassInfo()->FindProperty("Score"), 0));
    ASSERT_NE(score, nullptr);
    window->ShowEditor(score);
    for (int32_t i = 0; i < 3; i++)
        ClickAt(session, CentreOf(score->GetSpinBox()->GetUpButton()));
    EXPECT_EQ(blue->m_Score, 13);

    ClickAt(session, CentreOf(window->GetBackButton()));
    window = GetOpenPropertyWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetObject(), brick);
    EXPECT_EQ(window->GetBackButton(), nullptr);
    shotRects.push_back(window->GetScreenRect());
    Tap(session, kF10Scan);

    Tap(session, kEscapeScan);
    EXPECT_FALSE(IsPropertyWindowOpen());
    Tap(session, kEscapeScan);
    EXPECT_FALSE(IsLevelEditorOpen());
    RunPasses(session, 2);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());

    std::vector<std::string> roundChanges;
    for (const std::string& line : NewLines(roundBefore, session.ReadFile("Data/" + roundFile)))
        roundChanges.push_back(Trimmed(line));
    EXPECT_EQ(roundChanges, (std::vector<std::string>{"Name=Gate", "Spawned by Brick Layer=0"}));
    std::vector<std::string> blueChanges;
    for (const std::string& line : NewLines(blueBefore, session.ReadFile("Data/" + blueFile)))
        blueChanges.push_back(Trimmed(line));
    EXPECT_EQ(blueChanges, std::vector<std::string>{"Score=13"});
    const ScopedTempFolder left;
    KeepProgramFolder(session.Folder(), left);

    // The window's tabs, labels and controls, and the Back button.
    const uint32_t shots[] = {1200424162u, 3581400655u, 1406031978u};
    for (int32_t i = 0; i < 3; i++)
        EXPECT_EQ(WindowShotCrc(session, i, shotRects[static_cast<size_t>(i)], shots[i], "property_window_"), shots[i]) << i;

    EXPECT_EQ(RunCurrentTestOnTheFakeClock(std::string(kRestartFolderVariable) + "='" + left.Path() + "'"), 0);
}

// The same session as a script run by scripts/autopilot.sh on the shipped
// program: the round and the style it saves are the generated ones but for
// the brick's name and flag and the style's score, and each run takes the
// same pictures of the brick's window, the style's with its Back button,
// and the brick's again.
TEST(PropertyWindowSession, TheScriptOnTheShippedProgramSavesOnlyTheEdits)
{
    const std::string script = "autopilot/property_window_session.txt";
    const std::string roundFile = "Data/Resources/Rounds/Standard/Round 01.Vantrell";
    const std::string blueFile = "Data/Resources/Brick Style Sheets/Common/Blue.BrickStyleSheet";
    const std::string generated = GeneratedContentFolder();
    std::string round = ReadBytes(generated + roundFile);
    std::string blue = ReadBytes(generated + blueFile);
    const size_t name = round.find("Name=Brick#107\r\n");
    ASSERT_NE(name, std::string::npos);
    round.replace(name, 14, "Name=Gate");
    const std::string spawned = "Spawned by Brick Layer=1";
    const size_t flag = round.find(spawned, name);
    ASSERT_NE(flag, std::string::npos);
    round.replace(flag, spawned.size(), "Spawned by Brick Layer=0");
    ReplaceOnce(blue, "Score=10\r\n", "Score=13\r\n");

    const uint32_t shots[] = {1446918327u, 1148508054u, 261549501u};
    for (int run = 0; run < kAutopilotProgramRuns; run++)
    {
        SCOPED_TRACE(run);
        ScopedTempFolder folder;
        folder.CopyFixture(script);
        EXPECT_EQ(RunAutopilotProgram(VP_PROGRAM_PATH, folder.Path() + script, folder.Path()), 0);
        EXPECT_EQ(folder.ReadFile("autopilot.errors"), "") << "the program reported nothing";
        EXPECT_EQ(folder.ReadFile("Round 01.Vantrell"), round);
        EXPECT_EQ(folder.ReadFile("Blue.BrickStyleSheet"), blue);
        for (int32_t i = 0; i < 3; i++)
        {
            const std::string shot = folder.ReadFile("Vantrell Screen Shot 0" + std::to_string(i) + ".TGA");
            EXPECT_EQ(Crc32(shot.data(), shot.size()), shots[i]) << i;
        }
    }
}

// The brick's window saves the round when it closes, through the durable
// writer: a program killed during that save leaves the round's old or new
// bytes, never a part.
TEST(PropertyWindowSession, KilledDuringTheClosesSaveTheRoundHoldsOldOrNewBytes)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartAtMainMenu(session);
    OpenEditorWithF6(session);
    CPoint overBrick{};
    CBrickBase* brick = PickableBrick(overBrick);
    ASSERT_NE(brick, nullptr);
    CObject* round = GetEditedRoundSaveObject();
    ASSERT_NE(round, nullptr);
    const std::string roundFile = "Data/" + ObjectFileOf(round);
    auto editAndClose = [&](bool spawned) {
        CDeferredDestroyScope scope;
        GetEditorHooks().OpenObjectProperties(brick, round);
        brick->m_SpawnedByBrickLayer = spawned;
        CloseOpenPropertyWindow();
    };
    std::string texts[2];
    for (int32_t state = 0; state < 2; state++)
    {
        editAndClose(state == 1);
        texts[state] = session.ReadFile(roundFile);
    }
    ASSERT_NE(texts[0], texts[1]);
    std::mt19937 random(5);
    std::uniform_int_distribution<uint32_t> delay(0, 30000);
    for (int32_t kill = 0; kill < 10; kill++)
    {
        ASSERT_TRUE(KillWhileSaving([&](uint32_t pass) { editAndClose(pass % 2 == 1); }, delay(random)));
        const std::string held = session.ReadFile(roundFile);
        EXPECT_TRUE(held == texts[0] || held == texts[1]) << "kill " << kill << ": " << held.size() << " bytes";
    }
    Tap(session, kEscapeScan);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Every class the program can create by name, made and defaulted as the
// class chooser does, gets its window opened over the editor and closed:
// each property kind builds its editor without a report.
TEST(PropertyWindowSession, EveryCreatableClassOpensItsWindow)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartAtMainMenu(session);
    OpenEditorWithF6(session);
    std::vector<std::string> refused;
    uint32_t opened = 0;
    CClassRegistry& registry = GetClassRegistry();
    for (uint32_t i = 0; i < registry.GetCount(); i++)
    {
        CClassInfo* classInfo = registry.GetAt(i);
        // A second screen frame made by name gives the display up when it
        // goes: the next program started in this process finds none.
        if (classInfo->IsAbstract() || std::string(classInfo->GetClassName()) == "CScreenFrame")
            continue;
        std::unique_ptr<CObject> object(classInfo->CreateObject());
        object->SetDefaults();
        {
            ScopedFatalThrow fatal;
            try
            {
                CDeferredDestroyScope scope;
                GetEditorHooks().OpenObjectProperties(object.get(), nullptr);
                if (GetOpenPropertyWindow() == nullptr || GetOpenPropertyWindow()->GetObject() != object.get())
                    refused.push_back(classInfo->GetClassName());
                else
                    opened++;
                CloseOpenPropertyWindow();
            }
            catch (const FatalReportThrown&)
            {
                refused.push_back(classInfo->GetClassName());
            }
        }
        RunPasses(session, 1);
    }
    EXPECT_EQ(refused, std::vector<std::string>{});
    EXPECT_GT(opened, 100u);
    Tap(session, kEscapeScan);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// A brick the editor deletes while a window of another object has it in
// its history: the history forgets it, so neither the Back button nor the
// fourth mouse button reaches the deleted brick.
TEST(PropertyWindowSession, BackNeverReachesABrickTheEditorDeleted)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartAtMainMenu(session);
    OpenEditorWithF6(session);
    CPoint overBrick{};
    CBrickBase* brick = PickableBrick(overBrick);
    ASSERT_NE(brick, nullptr);
    DoubleClickAt(session, overBrick);
    ASSERT_NE(GetOpenPropertyWindow(), nullptr);
    CBrickStyleSheet* blue = GetBrickStyleSheetLibrary().GetByName("Common/Blue");
    ASSERT_NE(blue, nullptr);
    GetEditorHooks().OpenObjectProperties(blue, blue);
    RunPasses(session, 2);
    CPropertyWindow* window = GetOpenPropertyWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetBackButton(), nullptr);

    // The editor deletes the selected brick while the style's window stays;
    // the selection holds nothing of it afterwards (the palette's update
    // asks the selection each frame).
    ASSERT_EQ(GetLevelEditor()->GetFirstSelected(), brick);
    GetLevelEditor()->DeleteSelectedBricks();
    EXPECT_EQ(GetLevelEditor()->GetFirstSelected(), nullptr);
    EXPECT_EQ(CPropertyHistory::Get().GetCount(), 0);
    ClickAt(session, CentreOf(window->GetBackButton()));
    EXPECT_EQ(GetOpenPropertyWindow(), window);
    const CPoint inside = CentreOf(window);
    InjectPointerMove(inside.x, inside.y);
    // The fourth button, as a mask.
    InjectButton(8, true, 1);
    RunPasses(session, 1);
    InjectButton(8, false, 1);
    RunPasses(session, 1);
    EXPECT_EQ(GetOpenPropertyWindow(), window);
    EXPECT_EQ(window->GetObject(), blue);
    GetEditorHooks().SetSelection(CDynamicArray<CObject*>());
    GetLevelEditor()->RelayRound(false);
    Tap(session, kEscapeScan);
    Tap(session, kEscapeScan);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The brick whose own window is open deleted by the editor: the window
// closes with it, and the fourth mouse button (Back) reaches nothing of it.
TEST(PropertyWindowSession, DeletingTheInspectedBrickLeavesNoWindowOnIt)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartAtMainMenu(session);
    OpenEditorWithF6(session);
    CPoint overBrick{};
    CBrickBase* brick = PickableBrick(overBrick);
    ASSERT_NE(brick, nullptr);
    DoubleClickAt(session, overBrick);
    ASSERT_NE(GetOpenPropertyWindow(), nullptr);
    ASSERT_EQ(GetOpenPropertyWindow()->GetObject(), brick);
    ASSERT_EQ(GetLevelEditor()->GetFirstSelected(), brick);

    GetLevelEditor()->DeleteSelectedBricks();
    RunPasses(session, 3);
    EXPECT_EQ(CPropertyHistory::Get().GetCount(), 0);
    EXPECT_EQ(GetOpenPropertyWindow(), nullptr);
    // The fourth button, as a mask, where the window stood: nothing opens.
    InjectPointerMove(100, 100);
    InjectButton(8, true, 1);
    RunPasses(session, 1);
    InjectButton(8, false, 1);
    RunPasses(session, 1);
    EXPECT_FALSE(IsPropertyWindowOpen());
    Tap(session, kEscapeScan);
    EXPECT_FALSE(IsLevelEditorOpen());
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}
