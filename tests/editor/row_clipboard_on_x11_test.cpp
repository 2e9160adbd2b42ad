#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/object/class_info.h"
#include "engine/object/properties/property.h"
#include "engine/object/properties/property_editor.h"
#include "engine/ui/controls/tab_control.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/layout/brick_layout.h"
#include "tests/support/sessions/editor_on_x_test.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/window_centre.h"

extern char** environ;

// The level editor on a real X server, worked with the real pointer and
// keys: the round's window opened with "m", the label of its "Background
// Type" row clicked and Ctrl+C typed, over a round whose background is
// named beyond ASCII. Another program (xclip, as a person pastes into a
// browser) reads the X clipboard: the background's name as spelt, in UTF-8,
// not its bytes read as Latin-1.

namespace {

// Backgrounds named in Western letters beyond ASCII and in Cyrillic, UTF-8.
const char* const kBackgroundNames[] = {"Caf\xC3\xA9", "\xD0\xA3\xD1\x80\xD0\xBE\xD0\xB2\xD0\xBD\xD0\xB8"};
// The passes the program is given to answer the other program's request.
constexpr int32_t kAnswering = 2000;

class RowClipboardOnX : public EditorOnXTest
{
protected:
    RowClipboardOnX()
        : EditorOnXTest({"xdotool", "xclip"})
    {
    }

    // What xclip reads from the X clipboard, the program running its passes
    // meanwhile: the clipboard's owner, it answers xclip's request in them.
    std::string ReadTheClipboardElsewhere()
    {
        const std::string file = m_Session.Folder() + "pasted.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string display = Display();
        const char* const arguments[] = {"xclip",      "-display",  display.c_str(), "-o",
                                         "-selection", "clipboard", nullptr};
        pid_t reader = -1;
        const int spawned = posix_spawnp(&reader, "xclip", &actions, nullptr, const_cast<char**>(arguments), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
            return "(xclip did not start)";
        int status = -1;
        for (int32_t pass = 0; pass < kAnswering && waitpid(reader, &status, WNOHANG) == 0; pass++)
            m_Session.Pass();
        if (waitpid(reader, &status, WNOHANG) == 0)
        {
            kill(reader, SIGKILL);
            waitpid(reader, &status, 0);
            return "(xclip had no answer)";
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return "(xclip failed)";
        return m_Session.ReadFile("pasted.txt");
    }
};

} // namespace

TEST_F(RowClipboardOnX, ABackgroundsNameCopiedFromItsRowIsReadElsewhereAsSpelt)
{
    const std::string backgrounds = m_Session.Folder() + "Data/Resources/Backgrounds/";
    for (const char* name : kBackgroundNames)
        std::filesystem::copy_file(backgrounds + "Arena.Background", backgrounds + name + ".Background");
    ScopedMessageBoxCapture boxes;
    ASSERT_NO_FATAL_FAILURE(OpenTheEditor());

    CBrickLayout* round = GetLevelEditor()->GetRound();
    const Property* row = round->GetClassInfo()->FindProperty("Background Type");
    ASSERT_NE(row, nullptr);
    for (const char* name : kBackgroundNames)
    {
        SCOPED_TRACE(name);
        const std::string spelt = std::string("Backgrounds/") + name;
        const int32_t background = GetBackgroundLibrary().Find(spelt.c_str(), -1);
        ASSERT_GE(background, 0) << "the background copied in is not listed";
        round->m_Background = background;
        if (GetOpenPropertyWindow() == nullptr)
        {
            // A click on a brick gives the field the keys; "m" opens the
            // round's window.
            CPoint over{};
            ASSERT_NE(PickableBrick(over), nullptr);
            ASSERT_TRUE(ClickAt(over));
            ASSERT_TRUE(Send("key m"));
        }
        CPropertyWindow* window = GetOpenPropertyWindow();
        ASSERT_TRUE(window != nullptr && window->GetObject() == round) << "\"m\" opened no round's window";
        CJTabControl* tabs = window->GetTabControl();
        for (int32_t i = 0; i < tabs->GetPageCount(); i++)
        {
            if (tabs->GetPage(i)->GetText().Compare("General") == 0 && tabs->GetCurrentPage() != i)
            {
                ASSERT_TRUE(ClickAt(TabCentreOf(*tabs, i)));
            }
        }
        PropertyEditor* editor = FindOpenPropertyEditor(round, row, 0);
        ASSERT_TRUE(editor != nullptr && editor->GetLabelWindow() != nullptr) << "no window shows the row";
        ASSERT_TRUE(ClickAt(CentreOf(editor->GetLabelWindow())));
        ASSERT_TRUE(Send("key ctrl+c"));

        EXPECT_EQ(ReadTheClipboardElsewhere(), spelt)
            << "another program reads the clipboard otherwise than the background's name in UTF-8";
    }

    CloseOpenPropertyWindow();
    m_Session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}
