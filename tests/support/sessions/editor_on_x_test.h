#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "editor/window/level_editor_window.h"
#include "engine/core/geometry/point.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/x_server/x_server_fixture.h"

// The level editor of the test's own process shown on a real X server of
// its own, worked with the real pointer and keys (xdotool): each input is
// followed by the program's passes that read it.
class EditorOnXTest : public XServerTest
{
protected:
    explicit EditorOnXTest(std::vector<std::string> tools)
        : XServerTest(std::move(tools))
    {
    }

    // The program started on the server, F6 opening the editor over round
    // 1, its window up on the server before the pointer reaches it.
    void OpenTheEditor()
    {
        ShowThisProcessOnTheServer();
        m_Session.AddFile("editor_on_x.txt", "wait-until state 1 600\nwait 30\nkey F6\nwait 30\n"
                                             "tutorials dismiss\nwait 120\nwait 100000\n");
        ASSERT_TRUE(m_Session.Start(m_Session.Folder() + "editor_on_x.txt"));
        ASSERT_TRUE(m_Session.RunUntil(2000, [] { return IsLevelEditorOpen(); })) << "the editor did not open";
        for (int32_t pass = 0; pass < 200 && m_Session.Pass(); pass++)
        {
        }
    }

    bool Send(const std::string& input)
    {
        const bool sent = SendInputToThisProcess(input);
        for (int32_t pass = 0; pass < 20 && m_Session.Pass(); pass++)
        {
        }
        return sent;
    }

    bool ClickAt(CPoint point)
    {
        return Send("mousemove --sync " + std::to_string(point.x) + " " + std::to_string(point.y) + " click 1");
    }

    CGameSessionDriver m_Session;
};
