#include <gtest/gtest.h>

#include <ostream>

#include "editor/window/level_editor_window.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/tutorial/show_tutorial.h"
#include "game/frontend/tutorial/tutorial_page_window.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/message_box_capture.h"

// A button held on the level editor's field while a modal page opens over
// the editor: the page did not see the press, so it keeps its release from
// no one, whether it opened over the place pressed or beside it. The
// editor hears the release and lets go of the button; left holding it, it
// would take every later move for a drag.

namespace {

struct HeldPressCase
{
    const char* name;
    // Where the field is pressed; the page opens centred on the screen.
    CPoint press;
    bool underThePage;
};

const HeldPressCase kHeldPressCases[] = {
    {"UnderThePage", {400, 300}, true},
    {"BesideThePage", {60, 560}, false},
};

void PrintTo(const HeldPressCase& c, std::ostream* out)
{
    *out << c.name;
}

CTutorialPageWindow* FrontPage()
{
    return dynamic_cast<CTutorialPageWindow*>(GetScreenWindow()->GetFrontChild());
}

class ReleaseThroughAPage : public testing::TestWithParam<HeldPressCase>
{
};

} // namespace

TEST_P(ReleaseThroughAPage, ReachesTheEditorThatSawThePress)
{
    const HeldPressCase& c = GetParam();
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
    CLevelEditorWindow* editor = GetLevelEditor();
    ASSERT_NE(editor, nullptr);
    InjectPointerMove(c.press.x, c.press.y);
    RunPasses(session, 2);
    InjectButton(kLeftButton, true, 1);
    RunPasses(session, 2);
    ASSERT_EQ(editor->GetCapturedButtons(), kLeftButton) << "the press did not reach the field";

    ShowTutorialPage("Editor Cannot Modify");
    RunPasses(session, 2);
    CTutorialPageWindow* page = FrontPage();
    ASSERT_NE(page, nullptr) << "no page opened";
    ASSERT_TRUE(page->IsModal());
    ASSERT_EQ(RectContains(page->GetVisibleRect(), c.press), c.underThePage);
    InjectButton(kLeftButton, false, 1);
    RunPasses(session, 2);
    EXPECT_EQ(editor->GetCapturedButtons(), 0u) << "the page kept the release from the editor";
    EXPECT_FALSE(editor->IsRubberBandActive());
    EXPECT_EQ(FrontPage(), page);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(HeldPresses, ReleaseThroughAPage, testing::ValuesIn(kHeldPressCases),
                         [](const testing::TestParamInfo<HeldPressCase>& info) { return info.param.name; });
