#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/files/crc32.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/tga_file_io.h"
#include "engine/object/object_files.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/round_set.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/sessions/autopilot_program_run.h"
#include "tests/support/sessions/fake_clock_rerun.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/files/name_bytes.h"

// The editor's palette and menu bar worked by a script through the real
// program, in-process as scripts/autopilot.sh runs it and then by that
// script itself: the shots F10 takes are checked by CRC and by what stands
// where, and the saved round by its bricks.

namespace {

// A shot as the screenshot key writes it (a run-length TGA of 32 bits),
// read back by the engine's own reader.
class CShot
{
public:
    explicit CShot(const std::string& bytes)
        : m_Crc(Crc32(bytes.data(), bytes.size()))
    {
        CTGAFileIO reader;
        m_Read = reader.Read(m_Frame, reinterpret_cast<const uint8_t*>(bytes.data()),
                             static_cast<uint32_t>(bytes.size()), "shot", 32) >= 0;
    }

    bool IsScreen() const
    {
        return m_Read && m_Frame.GetPixels() != nullptr && m_Frame.GetWidth() == 800 && m_Frame.GetHeight() == 600 &&
               m_Frame.GetBytesPerPixel() == 4;
    }

    // The editor windows' dark grey: the three channels within a few steps
    // of each other, neither black nor light.
    bool IsGrey(int32_t x, int32_t y) const
    {
        const uint32_t p = ReadPixel(m_Frame, x, y);
        const int32_t c0 = static_cast<int32_t>((p >> 16) & 0xff), c1 = static_cast<int32_t>((p >> 8) & 0xff),
                      c2 = static_cast<int32_t>(p & 0xff);
        return std::abs(c0 - c1) < 12 && std::abs(c1 - c2) < 12 && c0 > 30 && c0 < 100;
    }

    uint32_t Crc() const { return m_Crc; }

private:
    CFrame m_Frame;
    bool m_Read = false;
    uint32_t m_Crc;
};

// The saved round as its file holds it.
CBrickLayout* ReadSavedRound()
{
    CObject* saveObject = GetCurrentRoundSet()->GetSaveObject(0);
    CFileName path;
    if (!GetObjectFileName(saveObject, path))
        return nullptr;
    CObject* reread = saveObject->CreateSameClass();
    if (!ReadObjectFromFile(reread, BytesOf(path), 0) || !reread->IsKindOf(CBrickLayout::SGetClassInfo()))
    {
        delete reread;
        return nullptr;
    }
    return static_cast<CBrickLayout*>(reread);
}

} // namespace

TEST(EditorScriptedSession, PaletteStylesAlignMenuAndPointEditor)
{
    if (!IsFakeClockFromStart())
    {
        EXPECT_EQ(RunCurrentTestOnTheFakeClock(), 0);
        return;
    }
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    session.AddFile("editor_palette_menu_session.txt", ReadFixtureFile("autopilot/editor_palette_menu_session.txt"));
    ASSERT_TRUE(session.Start(session.Folder() + "editor_palette_menu_session.txt"));
    const int32_t steel = GetBrickStyleSheetLibrary().Find("Common/Steel", 0);
    ASSERT_GT(steel, 0);
    CBrickStyleSheet* steelStyle = GetBrickStyleSheetLibrary().GetItemObject(static_cast<uint32_t>(steel));
    ASSERT_NE(steelStyle, nullptr);
    const Polygon2D shapeBefore = steelStyle->m_CollisionPoly;
    CFileName steelFile;
    ASSERT_TRUE(GetObjectFileName(steelStyle, steelFile));
    EXPECT_EQ(session.RunToEnd(5000), 0);

    // The point editor's drag moved one corner of Steel's shape 5 pixels
    // right (a closed shape keeps its first corner again at its end); its
    // file holds the moved corner and the others as they were.
    CObject* savedSteel = steelStyle->CreateSameClass();
    ASSERT_TRUE(ReadObjectFromFile(savedSteel, BytesOf(steelFile), 0));
    const Polygon2D& shapeAfter = static_cast<CBrickStyleSheet*>(savedSteel)->m_CollisionPoly;
    ASSERT_EQ(shapeAfter.GetCount(), shapeBefore.GetCount());
    std::vector<Vector2> moved;
    for (uint32_t i = 0; i < shapeAfter.GetCount(); i++)
    {
        const Vector2& before = shapeBefore.GetPoint(i);
        const Vector2& after = shapeAfter.GetPoint(i);
        if (before.x != after.x || before.y != after.y)
        {
            moved.push_back(before);
            EXPECT_EQ(after.x - before.x, 5.0f) << i;
            EXPECT_EQ(after.y, before.y) << i;
        }
    }
    ASSERT_FALSE(moved.empty());
    for (const Vector2& corner : moved)
        EXPECT_TRUE(corner.x == moved[0].x && corner.y == moved[0].y) << "one corner only";
    delete savedSteel;

    // Two Steel bricks were placed at the pointer (their positions stand
    // 34, 23 from it), at y 400 and 430, and aligned to the top one's y.
    CBrickLayout* saved = ReadSavedRound();
    ASSERT_NE(saved, nullptr);
    std::vector<Vector2> steels;
    for (uint32_t i = 0; i < saved->GetBrickCount(); i++)
    {
        if (saved->GetBrick(i)->m_StyleSheet == steel)
            steels.push_back(saved->GetBrick(i)->m_StartPosition);
    }
    ASSERT_EQ(steels.size(), 2u);
    EXPECT_EQ(steels[0].x, 66.0f);
    EXPECT_EQ(steels[1].x, 216.0f);
    EXPECT_EQ(steels[0].y, 377.0f);
    EXPECT_EQ(steels[1].y, 377.0f);
    delete saved;
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());

    // The editor as it opens: the palette at the top right, its first row
    // of four style buttons (coloured slabs in grey frames) and nothing
    // beyond the fourth.
    const CShot opened(session.ReadFile("Vantrell Screen Shot 00.TGA"));
    ASSERT_TRUE(opened.IsScreen());
    EXPECT_TRUE(opened.IsGrey(790, 60)) << "the palette's body at the top right";
    EXPECT_FALSE(opened.IsGrey(100, 60)) << "the round at the top left";
    for (int32_t x : {495, 537, 580, 623})
        EXPECT_FALSE(opened.IsGrey(x, 181)) << x;
    EXPECT_TRUE(opened.IsGrey(700, 181));
    // The "Align" menu open under its bar item.
    const CShot menu(session.ReadFile("Vantrell Screen Shot 01.TGA"));
    ASSERT_TRUE(menu.IsScreen());
    EXPECT_TRUE(menu.IsGrey(623, 181)) << "the popup over the fourth style button";
    // The point editor attached to the brick.
    const CShot points(session.ReadFile("Vantrell Screen Shot 02.TGA"));
    ASSERT_TRUE(points.IsScreen());

    // The same pictures on every run (fake clock, seeded play).
    EXPECT_EQ(opened.Crc(), 112465896u);
    EXPECT_EQ(menu.Crc(), 1188286255u);
    EXPECT_EQ(points.Crc(), 363229740u);

    // The shipped program run by scripts/autopilot.sh does the same: the
    // same shots, the same round and style files.
    const std::string round = session.ReadFile("Data/Resources/Rounds/Standard/Round 01.Vantrell");
    const std::string style = session.ReadFile("Data/Resources/Brick Style Sheets/Common/Steel.BrickStyleSheet");
    ASSERT_FALSE(round.empty());
    ASSERT_FALSE(style.empty());
    for (int run = 0; run < kAutopilotProgramRuns; run++)
    {
        SCOPED_TRACE(run);
        ScopedTempFolder folder;
        folder.CopyFixture("autopilot/editor_palette_menu_session.txt");
        EXPECT_EQ(RunAutopilotProgram(VP_PROGRAM_PATH, folder.Path() + "autopilot/editor_palette_menu_session.txt",
                                      folder.Path()),
                  0)
            << folder.ReadFile("autopilot.errors");
        EXPECT_EQ(folder.ReadFile("Round 01.Vantrell"), round);
        EXPECT_EQ(folder.ReadFile("Steel.BrickStyleSheet"), style);
        EXPECT_EQ(CShot(folder.ReadFile("Vantrell Screen Shot 00.TGA")).Crc(), opened.Crc());
        EXPECT_EQ(CShot(folder.ReadFile("Vantrell Screen Shot 01.TGA")).Crc(), menu.Crc());
        EXPECT_EQ(CShot(folder.ReadFile("Vantrell Screen Shot 02.TGA")).Crc(), points.Crc());
    }
}
