#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "editor/palette/editor_tool_palette.h"
#include "editor/window/level_editor_window.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/round_set.h"
#include "game/bricks/round_sets/round_set_editor_window.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/frontend/controller/game_controller.h"
#include "game/playfield/effects/tessivue_display.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/round/playfield_hooks.h"
#include "tests/support/sessions/editor_at_round_one_test.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/ink_contrast.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/ui/window_centre.h"
#include "tests/support/ui/window_text_fits.h"

// The score board's round box over the level editor: a notice passes, and
// the box names the edited round again; the round list renumbers the
// edited round, and the box and the banner name it by its new number.

namespace {

constexpr int32_t kThumbnailKeyScan = 67;
// Ten seconds of notice, with room to spare.
constexpr int32_t kNoticePasses = 900;

std::string BoxLines(const CTessivueDisplay& box)
{
    std::string lines;
    for (uint32_t i = 0; i < box.GetLineCount(); i++)
        lines += std::string(box.GetLine(i).GetText()) + "\n";
    return lines;
}

// The box's lines as the last pass drew them: each line's ink reads on the
// screen where the box puts it.
void ExpectBoxLinesDrawn(const CTessivueDisplay& box)
{
    const CDirtyRectFrame* screen = GetPlayfieldHooks().GetDrawFrame();
    ASSERT_NE(screen, nullptr);
    for (uint32_t i = 0; i < box.GetLineCount(); i++)
    {
        const std::optional<double> contrast =
            InkContrast(*screen, box.GetLineRect(i), box.GetLineFont(i)->GetGeneratedColor());
        ASSERT_TRUE(contrast.has_value()) << "\"" << box.GetLine(i).GetText() << "\" is not drawn";
        EXPECT_GE(*contrast, kLeastInkContrast) << box.GetLine(i).GetText();
    }
}

class EditorRoundBox : public EditorAtRoundOneTest
{
};

} // namespace

// F9 in the editor over round 1 stores the round's picture, and the box
// shows it with "Thumbnail Updated" and the stored size; once that notice
// has gone, the box shows "ROUND 1" over the round's name again, in its
// lines and on the screen, pass after pass, as before F9.
TEST_F(EditorRoundBox, NamesTheRoundAgainOnceTheThumbnailNoticeGoes)
{
    CTessivueDisplay& box = *m_Session.GetController()->GetTessivueDisplay();
    CBrickLayout* round = GetLevelEditor()->GetRound();
    ASSERT_NE(round, nullptr);
    ASSERT_TRUE(round->IsCurrentRoundSavable());
    // The heading font draws "Round 1" in capitals.
    const std::string title = "Round 1\n" + std::string(round->m_DisplayName.m_Shown.GetText()) + "\n";
    ASSERT_EQ(BoxLines(box), title) << "the editor opened without the round's title";

    Tap(m_Session, 0, kThumbnailKeyScan);
    ASSERT_NE(box.GetPicture(), nullptr) << "F9 showed no picture";
    EXPECT_EQ(BoxLines(box), "Thumbnail Updated\n" + std::to_string(round->m_CompressedThumbnailSize) + " bytes\n");
    ExpectBoxLinesDrawn(box);

    ASSERT_TRUE(m_Session.RunUntil(kNoticePasses, [&] { return box.GetPicture() == nullptr; })) << "the notice stayed";
    for (int32_t pass = 0; pass < 3; pass++)
    {
        SCOPED_TRACE(pass);
        ASSERT_EQ(BoxLines(box), title) << "the box does not name the round";
        ExpectBoxLinesDrawn(box);
        ASSERT_TRUE(m_Session.Pass());
    }
}

namespace {

struct CRoundListChange
{
    const char* press;
    CJWindow* (*button)(RoundSetEditorWindow& rounds);
    int32_t number;
};

} // namespace

// The round list's moves, Insert and Delete give the edited round, round 1,
// another number: the box's first line and the banner say the new one at
// once, as the palette does, with the round's name still under it.
TEST_F(EditorRoundBox, NamesTheRoundByTheNumberTheRoundListGivesIt)
{
    CTessivueDisplay& box = *m_Session.GetController()->GetTessivueDisplay();
    CBrickLayout* edited = GetLevelEditor()->GetRound();
    ASSERT_NE(edited, nullptr);
    const std::string name = edited->m_DisplayName.m_Shown.GetText();
    ClickAt(m_Session, CentreOf(GetLevelEditor()->GetToolPalette()->GetRoundNumberButton()), kLeftButton);
    auto* rounds = dynamic_cast<RoundSetEditorWindow*>(GetLevelEditor()->GetFrontChild());
    ASSERT_NE(rounds, nullptr);
    ASSERT_TRUE(rounds->IsEditable());
    // The new round holds bricks: Delete asks, and its box's Delete
    // deletes.
    const CRoundListChange changes[] = {
        {"Move Down on the round's row",
         [](RoundSetEditorWindow& list) -> CJWindow* { return list.GetMoveDownButton(); }, 2},
        {"Move Up on the round's row", [](RoundSetEditorWindow& list) -> CJWindow* { return list.GetMoveUpButton(); },
         1},
        {"Insert on the round's row", [](RoundSetEditorWindow& list) -> CJWindow* { return ButtonOf(&list, "Insert"); },
         2},
        {"Delete on the new round's row",
         [](RoundSetEditorWindow& list) -> CJWindow* { return ButtonOf(&list, "Delete"); }, 2},
        {"Delete in the box that asks",
         [](RoundSetEditorWindow& list) -> CJWindow* { return ButtonOf(FrontMessageBox(&list), "Delete"); }, 1},
    };
    for (const CRoundListChange& change : changes)
    {
        SCOPED_TRACE(change.press);
        CJWindow* button = change.button(*rounds);
        ASSERT_NE(button, nullptr);
        ClickAt(m_Session, CentreOf(button), kLeftButton);
        ASSERT_EQ(GetPlayfield()->m_RoundIndex, change.number - 1);
        ASSERT_EQ(GetCurrentRoundSet()->GetRound(static_cast<uint32_t>(change.number - 1)), edited);
        const std::string title = "Round " + std::to_string(change.number);
        EXPECT_EQ(BoxLines(box), title + "\n" + name + "\n");
        const std::string banner = title + ": " + name + "   ";
        EXPECT_EQ(std::string(m_Session.GetController()->GetRoundBanner().GetText()), banner + banner);
    }
    rounds->Close();
    RunPasses(m_Session, 2);
}
