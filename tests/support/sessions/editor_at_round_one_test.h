#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/message_box_capture.h"

// The program on to the editor over round 1; at the end closed as the
// close box does, no message box having been shown.
class EditorAtRoundOneTest : public testing::Test
{
protected:
    void SetUp() override { StartEditorAtRoundOne(m_Session, Script()); }
    // The script that keeps the program running while the test drives it.
    virtual std::string Script() const { return ReadFixtureFile("autopilot/editor_session.txt"); }

    void TearDown() override
    {
        m_Session.ShutDown();
        EXPECT_TRUE(m_Boxes.Boxes().empty());
    }

    ScopedMessageBoxCapture m_Boxes;
    CGameSessionDriver m_Session;
};
