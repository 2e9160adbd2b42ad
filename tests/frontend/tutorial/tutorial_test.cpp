/*
 * Opens tutorial pages through the index and name entry points and checks the windows, the
 * player's history, the sounds and the pointer that result. The fixture writes page and option
 * files into a folder, loads the libraries from them and builds a window tree; the tests then find
 * open pages among the children of its root. Time passes only as tests call a page's update or the
 * tree's, so fades and delays are counted in exact steps. Library, records, mouse state and
 * recorded hook calls are shared, so setup order and baselines matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/input/keyboard_state.h"
#include "engine/app/input/mouse_state.h"
#include "engine/object/libraries/general_objects.h"
#include "engine/object/libraries/library_catalogue.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/controls/windowed_browsable_image.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "game/bricks/actions/action_display_tutorial_page.h"
#include "game/frontend/tutorial/show_tutorial.h"
#include "game/frontend/tutorial/tutorial_display_options.h"
#include "game/frontend/tutorial/tutorial_page_window.h"
#include "game/playfield/round/playfield_hooks.h"
#include "game/playfield/round/tutorial.h"
#include "game/records/stats.h"
#include "tests/support/files/object_forms.h"
#include "tests/support/playfield/playfield_fixtures.h"
#include "tests/support/ui/window_test_tree.h"

namespace {

// At this step the one-second continue delay takes 60 updates and a 0.3 second fade takes 18.
constexpr float kStep = 1.0f / 60.0f;

// The fade times are passed as text, so a test can write values such as "NaN" into the file. The
// continue delay stays at one second.
std::string OptionsText(const char* fadeIn, const char* fadeOut)
{
    return std::string("CTutorialDisplayOptions\r\n{\r\n\tContinue Delay=1.0\r\n\tFade In Time=") + fadeIn +
           "\r\n\tOpen Sound=Bounce.wav\r\n\tFade Out Time=" + fadeOut + "\r\n\tClose Sound=Score.wav\r\n}\r\n";
}

// Two pages, "Blue" with a picture and "Plain" without, the display
// options and a window tree; the guest plays.
class TutorialTest : public PlayfieldTest
{
protected:
    // The page files must exist before the library is loaded, as the indexes are looked up in the
    // list made then. Both lookups must come out above 0: -1 is the fallback for a name not found,
    // and index 0 shows no page even when forced.
    void SetUp() override
    {
        PlayfieldTest::SetUp();
        m_Folder.WriteFile("Data/Resources/!None.Tutorial.txt", "CTutorial\r\n{\r\n}\r\n");
        m_Folder.WriteFile("Data/Resources/Blue.Tutorial.txt",
                           "CTutorial\r\n{\r\n\tArt=Ball\r\n\tText=Blue bricks break at one hit.\r\n}\r\n");
        m_Folder.WriteFile("Data/Resources/Plain.Tutorial.txt",
                           "CTutorial\r\n{\r\n\tText=Only words here.\r\n}\r\n");
        InitCatalogueLibrary(GetTutorialLibrary(), LIBRARY_TUTORIAL);
        UseOptions("0.3", "0.3");
        m_pTree = std::make_unique<CWindowTestTree>();
        m_Blue = GetTutorialLibrary().Find("Blue", -1);
        m_Plain = GetTutorialLibrary().Find("Plain", -1);
        ASSERT_GT(m_Blue, 0);
        ASSERT_GT(m_Plain, 0);
    }

    // The tree goes first, so that page windows are gone before the library and the base fixture
    // they were opened with.
    void TearDown() override
    {
        m_pTree.reset();
        GetTutorialLibrary().DeleteAllItems();
        PlayfieldTest::TearDown();
    }

    // The general objects are emptied and loaded again so that the next page opened reads the new
    // times. Call it before showing the page it is meant for.
    void UseOptions(const char* fadeIn, const char* fadeOut)
    {
        m_Folder.WriteFile("Data/Resources/Tutorial Display Options.Object.txt", OptionsText(fadeIn, fadeOut));
        GetGeneralObjectList().DeleteAllItems();
        InitCatalogueLibrary(GetGeneralObjectList(), LIBRARY_GENERAL_OBJECTS);
    }

    // Looks only at direct children of the root, front one first. The pointers are borrowed from
    // the tree and dangle once a page is closed, so fetch them again after that.
    std::vector<CTutorialPageWindow*> Pages()
    {
        std::vector<CTutorialPageWindow*> pages;
        for (CJWindow* child = m_pTree->Root().GetFrontChild(); child != nullptr; child = child->GetNextSibling())
            if (auto* page = dynamic_cast<CTutorialPageWindow*>(child))
                pages.push_back(page);
        return pages;
    }

    // Removes pages without waiting for the delay or the fade. Pages() returns a list of its own,
    // so deleting a window does not break the walk over siblings.
    void ClosePages()
    {
        for (CTutorialPageWindow* page : Pages())
            page->DeleteNow();
    }

    // Copies the used part of the current player's array, in the order the pages were first shown.
    std::vector<int32_t> History()
    {
        const CTutorialHistory& history = GetTutorialHistory(*GetStats().GetCurrentPlayer());
        return std::vector<int32_t>(history.m_TutorialIndexesHaveBeenDisplayed,
                                    history.m_TutorialIndexesHaveBeenDisplayed + history.m_Count);
    }

    // Steps the page's update n times.
    static void Step(CTutorialPageWindow* page, int32_t n)
    {
        for (int32_t i = 0; i < n; i++)
            page->Update(kStep);
    }

    std::unique_ptr<CWindowTestTree> m_pTree;
    int32_t m_Blue = 0;
    int32_t m_Plain = 0;
};

} // namespace

TEST_F(TutorialTest, APageIsShownOncePerPlayerUnlessForcedOrShiftIsHeld)
{
    ShowTutorial(0, true);
    EXPECT_TRUE(Pages().empty());

    // The second call comes while the first page is still open, so a page counts as seen when it
    // is shown, not when it is closed.
    ShowTutorial(m_Blue, false);
    ShowTutorial(m_Blue, false);
    EXPECT_EQ(Pages().size(), 1u);
    EXPECT_EQ(History(), (std::vector<int32_t>{m_Blue}));
    ClosePages();

    // Scan codes of the left and the right Shift key; either one brings back a page already seen.
    for (int32_t shift : {42, 54})
    {
        SCOPED_TRACE(shift);
        m_pTree->HoldKey(shift);
        ShowTutorial(m_Blue, false);
        m_pTree->ReleaseKey(shift);
        EXPECT_EQ(Pages().size(), 1u);
        ClosePages();
    }
    ShowTutorial(m_Blue, true);
    EXPECT_EQ(Pages().size(), 1u);
    ClosePages();
    // Three repeat showings later the index is still listed once.
    EXPECT_EQ(History(), (std::vector<int32_t>{m_Blue}));

    // Another player has a history of its own.
    CPlayerStats* other = new CPlayerStats;
    other->m_Name = "Other";
    // The added player becomes the current one, which is why the unforced call below shows Blue
    // again. The list keeps this very object, so the pointer stays usable for the reset further
    // down.
    GetStats().AddPlayer(other);
    ShowTutorial(m_Blue, false);
    EXPECT_EQ(Pages().size(), 1u);
    ClosePages();
    EXPECT_EQ(History(), (std::vector<int32_t>{m_Blue}));

    // With the history emptied, Blue may be shown unforced once more, and the new entries follow
    // the order of showing.
    GetTutorialHistory(*other).Reset();
    ShowTutorial(m_Plain, false);
    ShowTutorial(m_Blue, false);
    EXPECT_EQ(Pages().size(), 2u);
    EXPECT_EQ(History(), (std::vector<int32_t>{m_Plain, m_Blue}));
}

// A page the library does not give shows nothing and stays unseen, and no
// other page stands in for it: one the editor's refusal names but the
// library does not find by name (index -1), and one the library lists
// whose file is damaged, or was removed once the list was made. Each is
// shown in a child process, which says what went wrong: a page window built
// on no page would end the whole program.
TEST_F(TutorialTest, APageTheLibraryDoesNotGiveIsNotShownAndStaysUnseen)
{
    m_Folder.WriteFile("Data/Resources/Damaged.Tutorial.txt", "CTutorial\r\n{\r\n\tText=Cut short");
    m_Folder.WriteFile("Data/Resources/Removed.Tutorial.txt", "CTutorial\r\n{\r\n\tText=Gone.\r\n}\r\n");
    // The library is loaded again to list the two new files; from here on the test uses only
    // indexes found after this.
    GetTutorialLibrary().DeleteAllItems();
    InitCatalogueLibrary(GetTutorialLibrary(), LIBRARY_TUTORIAL);
    const struct
    {
        const char* what;
        int32_t page;
    } cases[] = {
        {"not found by name", -1},
        {"listed, its file damaged", GetTutorialLibrary().Find("Damaged", -1)},
        {"listed, its file removed", GetTutorialLibrary().Find("Removed", -1)},
    };
    // Removed only after the table above has looked up its index, so the library still lists a
    // page whose file is gone.
    std::filesystem::remove(m_Folder.Path() + "Data/Resources/Removed.Tutorial.txt");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Without this check a page missing from the list would give -1 and merely repeat the
        // first case.
        if (c.page != -1)
        {
            ASSERT_GT(c.page, 0) << "the library does not list the page";
        }
        // Exit code 1 means a page appeared, 2 that the history gained an entry, and 0 that
        // neither happened. The child's changes never reach this process, so each case starts with
        // no pages and an empty history.
        EXPECT_EXIT(
            {
                ShowTutorial(c.page, true);
                if (!Pages().empty())
                {
                    std::fputs("a page was shown in place of one the library does not give\n", stderr);
                    std::_Exit(1);
                }
                if (!History().empty())
                {
                    std::fputs("a page never shown counts as seen\n", stderr);
                    std::_Exit(2);
                }
                std::_Exit(0);
            },
            testing::ExitedWithCode(0), "")
            << "a page the library does not give was shown, counted as seen, or its window built on no page";
    }
}

TEST_F(TutorialTest, WithoutAPlayerNoPageIsShown)
{
    GetStats().CopyFrom(CStats());
    ASSERT_EQ(GetStats().m_PlayerCount, 0u);
    ShowTutorial(m_Blue, true);
    ShowTutorialPage("Plain");
    EXPECT_TRUE(Pages().empty());
    GetStats().ApplyPlayerRules();
}

TEST_F(TutorialTest, APageIsShownByNameAndTheHistoryGoesToTheRecordsFile)
{
    ShowTutorialPage("Plain");
    EXPECT_EQ(Pages().size(), 1u);
    // Reading into a fresh object proves that the index came from the file and not from memory.
    ASSERT_TRUE(GetStats().Save());
    CStats back;
    back.Reload();
    const CTutorialHistory& history = GetTutorialHistory(*back.GetPlayer(0));
    ASSERT_EQ(history.m_Count, 1u);
    EXPECT_EQ(history.m_TutorialIndexesHaveBeenDisplayed[0], m_Plain);
}

TEST_F(TutorialTest, ThePageFadesInAroundItsCentreWithTheSoundAndHoldsThePointer)
{
    // Set before the page opens, since this is the position the page holds the pointer to.
    GetMouseState().SetPosition(123, 45);
    const int32_t openSounds = SoundPlays("Bounce.wav");
    ShowTutorial(m_Blue, false);
    ASSERT_EQ(Pages().size(), 1u);
    CTutorialPageWindow* page = Pages()[0];
    EXPECT_EQ(SoundPlays("Bounce.wav"), openSounds + 1);
    EXPECT_TRUE(page->IsModal());
    EXPECT_NE(page->GetPicture(), nullptr);
    EXPECT_STREQ(page->GetPageText()->GetText().GetText(), "Blue bricks break at one hit.");
    const CRect rect = page->GetRect();
    // The centre is at 300, 300: a page 200 wide has its left edge at 200.
    EXPECT_EQ(rect.left, 300 - page->GetWidth() / 2);
    EXPECT_EQ(rect.top, 300 - page->GetHeight() / 2);
    EXPECT_GT(page->GetPageText()->GetRect().top, page->GetPicture()->GetRect().top);

    EXPECT_EQ(page->GetOpacity(), 0.0f);
    // 17 steps are about 0.283 of the 0.3 seconds; the 18th completes the fade.
    Step(page, 17);
    EXPECT_LT(page->GetOpacity(), 1.0f);
    // The pointer is moved away between two updates, and the next update puts it back at 123, 45.
    m_pTree->FeedMove(600, 500);
    Step(page, 1);
    EXPECT_EQ(page->GetOpacity(), 1.0f);
    EXPECT_EQ(GetMouseState().GetPosition().x, 123);
    EXPECT_EQ(GetMouseState().GetPosition().y, 45);
}

TEST_F(TutorialTest, KeysWaitForTheDelayThenFadeThePageOutAndCloseIt)
{
    ShowTutorial(m_Plain, false);
    CTutorialPageWindow* page = Pages()[0];
    EXPECT_EQ(page->GetPicture(), nullptr);
    EXPECT_FALSE(page->GetContinueText()->IsVisible());
    const int32_t closeSounds = SoundPlays("Score.wav");
    // 59 steps are about 0.983 seconds, just short of the delay: the page takes the key and the
    // click but does not start closing.
    Step(page, 59);
    EXPECT_TRUE(page->KeyDown('A'));
    EXPECT_TRUE(page->MouseDown(0, CPoint{300, 300}));
    EXPECT_FALSE(page->IsClosing());
    EXPECT_FALSE(page->GetContinueText()->IsVisible());
    Step(page, 1);
    EXPECT_TRUE(page->GetContinueText()->IsVisible());
    EXPECT_TRUE(page->KeyDown('A'));
    EXPECT_TRUE(page->IsClosing());
    EXPECT_EQ(SoundPlays("Score.wav"), closeSounds + 1);
    Step(page, 17);
    EXPECT_GT(page->GetOpacity(), 0.0f);
    Step(page, 1);
    // A small tolerance, because eighteen float steps of about 1/18 need not add up to exactly
    // one.
    EXPECT_LE(page->GetOpacity(), 1e-4f);
    EXPECT_FALSE(page->IsCloseRequested());
    // The update after the fade closes it.
    m_pTree->UpdateTree();
    EXPECT_TRUE(Pages().empty());
}

TEST_F(TutorialTest, AFadeTimeThatIsNotAPositiveNumberIsInstant)
{
    for (const char* time : {"0", "-0.3", "NaN"})
    {
        SCOPED_TRACE(time);
        UseOptions(time, time);
        // Forced, because from the second round on the player has already seen this page.
        ShowTutorial(m_Plain, true);
        ASSERT_EQ(Pages().size(), 1u);
        CTutorialPageWindow* page = Pages()[0];
        Step(page, 1);
        EXPECT_EQ(page->GetOpacity(), 1.0f);
        // Carries the page past its one-second delay, so that the key starts the fade out.
        Step(page, 60);
        page->KeyDown('A');
        Step(page, 1);
        EXPECT_EQ(page->GetOpacity(), 0.0f);
        m_pTree->UpdateTree();
        EXPECT_TRUE(Pages().empty());
    }
    // FadeStep gives the share of a fade that one step covers: 0.1 of 0.4 seconds is 0.25. An
    // infinite time counts as instant and gives the whole fade.
    EXPECT_EQ(FadeStep(kStep, std::numeric_limits<float>::infinity()), 1.0f);
    EXPECT_FLOAT_EQ(FadeStep(0.1f, 0.4f), 0.25f);
}

TEST_F(TutorialTest, TheScriptActionReadFromALevelShowsItsPageUnforced)
{
    // The page's name is turned into its library index while the text is read, so the library must
    // be loaded first.
    std::unique_ptr<CObject> object = ObjectFromText("CActionDisplayTutialPage\r\n{\r\n\tTutorial=Blue\r\n}\r\n");
    auto* action = dynamic_cast<CActionDisplayTutialPage*>(object.get());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->m_Tutorial, m_Blue);
    // The recorded calls are static and may hold entries from earlier work, so they are cleared
    // just before the action runs.
    ScopedPlayfieldHooks::s_Calls.clear();
    bool handled = false;
    action->Execute(handled);
    EXPECT_EQ(ScopedPlayfieldHooks::s_Calls, (std::vector<std::string>{"ShowTutorial " + std::to_string(m_Blue)}));
}

TEST_F(TutorialTest, ScriptedRunsDismissEveryPageAtOnce)
{
    ShowTutorial(m_Plain, false);
    ShowTutorial(m_Blue, false);
    ASSERT_EQ(Pages().size(), 2u);
    // Called with no time passed, so neither page has reached its continue delay; the windows are
    // gone after the next update of the tree.
    DismissTutorialPages();
    m_pTree->UpdateTree();
    EXPECT_TRUE(Pages().empty());
}
