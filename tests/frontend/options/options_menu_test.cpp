#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/localization/localized_string.h"
#include "engine/core/program/outside_programs.h"
#include "engine/core/settings/settings.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/dialogs/sound_options_window.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/key_codes.h"
#include "game/frontend/credits/credits_window.h"
#include "game/frontend/options/options_menu.h"
#include "game/frontend/options/video_options_dialog.h"
#include "tests/support/files/archive_test_folder.h"
#include "tests/support/ui/window_test_tree.h"
#include "tests/support/ui/wrapped_text.h"

namespace {

// The options menu opened over a menu screen of the root, as the main menu
// and the pause menu open it, over a settings file of the test's own.
class OptionsMenuTest : public ArchiveTestFolder
{
protected:
    void SetUp() override
    {
        ArchiveTestFolder::SetUp();
        // Copied before the name is replaced, so that TearDown can point the shared settings back
        // at the earlier file.
        m_PreviousSettings = GetGeneralSettings().GetFileName();
        GetGeneralSettings().SetFileName(Absolute("Game.CFG").c_str());
        m_pTree = std::make_unique<CWindowTestTree>();
        m_pMenu = new CJInputCaptureWindow(&m_pTree->Root(), "Menu");
        m_pMenu->SetSize(200, 100);
        m_pTree->Root().AddChildFront(m_pMenu, 6);
    }

    void TearDown() override
    {
        // The windows go first, while the settings still name the test's own file.
        m_pTree.reset();
        GetGeneralSettings().SetFileName(m_PreviousSettings.c_str());
        ArchiveTestFolder::TearDown();
    }

    // The scope ends only after the return expression has been evaluated, so the whole opening
    // runs inside it.
    COptionsMenu* Open()
    {
        CDeferredDestroyScope scope;
        return OpenOptionsMenuOver(*m_pMenu);
    }

    // Calls the button directly, with no mouse input. The click may close the window the button
    // belongs to, so callers look at Front() or open the menu anew afterwards.
    static void Click(CJButton* button)
    {
        CDeferredDestroyScope scope;
        button->Click();
    }

    // The window in front of the root.
    CJWindow* Front() { return m_pTree->Root().GetFrontChild(); }

    std::unique_ptr<CWindowTestTree> m_pTree;
    CJInputCaptureWindow* m_pMenu = nullptr;
    std::string m_PreviousSettings;
};

TEST_F(OptionsMenuTest, SixButtonsOfOneWidthStandInOrderAboveDoneWhichIsDefaultAndCancel)
{
    COptionsMenu* options = Open();
    EXPECT_STREQ(options->GetText().GetText(), "Options");
    EXPECT_EQ(Front(), options);
    EXPECT_FALSE(m_pMenu->IsVisible());
    CJButton* column[] = {options->GetSoundButton(),  options->GetVideoButton(),     options->GetControlsButton(),
                          options->GetManualButton(), options->GetEditRoundButton(), options->GetCreditsButton()};
    // Captions read back without the ampersands of the registered texts: "Edit Round (&F6&)" shows
    // as "Edit Round (F6)".
    const char* captions[] = {"Configure Sound", "Configure Video", "Configure Controls",
                              "User Manual",     "Edit Round (F6)", "Credits"};
    int32_t widest = 0;
    for (CJButton* button : column)
    {
        // A button without a parent takes the width of its own caption; the widest of the six is
        // the width all of them must share.
        CJButton alone(nullptr, button->GetText());
        widest = std::max(widest, alone.GetWidth());
    }
    for (size_t i = 0; i < std::size(column); i++)
    {
        EXPECT_STREQ(column[i]->GetText().GetText(), captions[i]) << i;
        EXPECT_EQ(column[i]->GetWidth(), widest) << i;
        EXPECT_EQ(column[i]->GetRect().left, column[0]->GetRect().left) << i;
        if (i > 0)
        {
            // Neighbours may touch but not overlap, whereas Done below must leave a gap.
            EXPECT_GE(column[i]->GetRect().top, column[i - 1]->GetRect().bottom) << i;
        }
    }
    CJButton* done = options->GetDoneButton();
    EXPECT_STREQ(done->GetText().GetText(), "Done");
    EXPECT_GT(done->GetRect().top, column[5]->GetRect().bottom);
    // Both halvings round down, hence the tolerance of 1: edges 50 and 151 give 100, while a
    // window 203 wide gives 101.
    const int32_t centre = (done->GetRect().left + done->GetRect().right) / 2;
    EXPECT_NEAR(centre, options->GetWidth() / 2, 1);
    EXPECT_EQ(options->GetFrontChild(), done);

    // Escape (the cancel button) brings back the menu the options covered.
    EXPECT_TRUE(m_pTree->Type(KEY_ESCAPE));
    EXPECT_EQ(Front(), m_pMenu);
    EXPECT_TRUE(m_pMenu->IsVisible());
    // The menu opened first is gone after Escape, so each way of closing gets a fresh one and the
    // old pointers are not used again.
    Click(Open()->GetDoneButton());
    EXPECT_EQ(Front(), m_pMenu);
    EXPECT_TRUE(m_pMenu->IsVisible());
    // Enter (the default button) as well.
    Open();
    EXPECT_TRUE(m_pTree->Type(KEY_ENTER));
    EXPECT_EQ(Front(), m_pMenu);
    EXPECT_TRUE(m_pMenu->IsVisible());
}

// Each window opens in the menu's place and gives it back on closing.
TEST_F(OptionsMenuTest, EachButtonOpensItsWindowOverTheMenu)
{
    struct Case
    {
        // A getter rather than a button, because every case opens a new menu with new buttons.
        CJButton* (COptionsMenu::*button)() const;
        const char* title;
    };
    const Case cases[] = {
        {&COptionsMenu::GetSoundButton, "Sound Options"},
        {&COptionsMenu::GetVideoButton, "Configure Video"},
        {&COptionsMenu::GetCreditsButton, "Credits"},
    };
    for (const Case& c : cases)
    {
        COptionsMenu* options = Open();
        Click((options->*c.button)());
        CJInputCaptureWindow* opened = dynamic_cast<CJInputCaptureWindow*>(Front());
        ASSERT_NE(opened, nullptr) << c.title;
        EXPECT_STREQ(opened->GetText().GetText(), c.title);
        EXPECT_EQ(opened->GetReturnWindow(), options) << c.title;
        EXPECT_FALSE(options->IsVisible()) << c.title;
        {
            // The inner block ends the scope before the front window is examined.
            CDeferredDestroyScope scope;
            opened->Close();
        }
        EXPECT_EQ(Front(), options) << c.title;
        EXPECT_TRUE(options->IsVisible()) << c.title;
        Click(options->GetDoneButton());
        EXPECT_EQ(Front(), m_pMenu) << c.title;
    }
}

TEST_F(OptionsMenuTest, EditRoundDropsTheMenuItCameFromAndCloses)
{
    COptionsMenu* options = Open();
    Click(options->GetEditRoundButton());
    // Neither the options nor the menu behind them stay: the editor takes
    // the screen.
    EXPECT_EQ(Front(), nullptr);
}

// The desktop's opener tells nobody when it cannot open the manual: the
// menu says so itself, naming the file; without an opener at all it says
// that none was found.
TEST_F(OptionsMenuTest, AManualThatCannotBeOpenedIsReportedWithItsFullPath)
{
    const char* savedPath = std::getenv("PATH");
    // Copied at once, since setenv may invalidate the pointer getenv returned.
    const std::string previousPath = savedPath != nullptr ? savedPath : "";
    setenv("PATH", Absolute("no-programs").c_str(), 1);
    COptionsMenu* options = Open();
    Click(options->GetManualButton());
    // Restored before the first ASSERT, which would leave the test early and keep the changed PATH
    // for later ones.
    setenv("PATH", previousPath.c_str(), 1);

    CJMessageBox* box = dynamic_cast<CJMessageBox*>(Front());
    ASSERT_NE(box, nullptr);
    char folder[1024] = "";
    ASSERT_TRUE(GetProgramFolder(folder, sizeof(folder)));
    std::string text;
    // Joins the message from every child that is not a button, with nothing put between the
    // pieces; ReadsAsWrapped then allows for the line breaks. The expected text adds "readme.htm"
    // straight to the folder, which must therefore end in a separator.
    for (CJWindow* child = box->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (dynamic_cast<CJButton*>(child) == nullptr)
            text += child->GetText().GetText();
    }
    EXPECT_TRUE(ReadsAsWrapped(text, "No program to open web pages was found. The user manual is the file \"" +
                                         std::string(folder) + "readme.htm\": open it in a web browser."))
        << text;
    // The options stay open behind the box.
    EXPECT_EQ(box->GetNextSibling(), options);
}

// Every text the options, the video options and the credits show can be
// translated, their leading and trailing blanks kept.
TEST(OptionsTexts, EveryTextIsLocalizableBlanksIncluded)
{
    std::vector<std::string> registered;
    LocalizedStringRegistry& registry = GetLocalizedStringRegistry();
    // No window is opened beforehand, so the texts must already be registered.
    for (uint32_t i = 0; i < registry.GetCount(); i++)
        registered.push_back(registry[i].pText->GetText());
    // Compared exactly, ampersands, %s and blanks included: "&Done", " Done " and " DONE " are
    // three separate entries.
    for (const char* text :
         {"Options", "Configure &Sound", "Configure &Video", "Configure &Controls", "&User Manual",
          "Edit Round (&F6&)", "C&redits", "&Done", "User Manual", "The user manual \"%s\" could not be opened.",
          "No program to open web pages was found. The user manual is the file \"%s\": open it in a web browser.",
          "Configure Video", "General", "Info", "   Brightness:", "Background:", "No Background Image",
          "Still Background Image", "Animated Background", "Pixel Format:", " Legacy Mode", "Back Buffers:",
          "In Video memory", "In System memory", " Done ", "Credits", " DONE "})
        EXPECT_NE(std::find(registered.begin(), registered.end(), text), registered.end()) << '"' << text << '"';
}

} // namespace
