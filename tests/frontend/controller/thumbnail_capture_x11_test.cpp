#include <gtest/gtest.h>


#include "tests/support/sessions/editor_thumbnail_check.h"
#include "tests/support/sessions/held_menu_session.h"
#include "tests/support/x_server/x_server_fixture.h"

namespace {

class ThumbnailCaptureOnX : public XServerTest
{
protected:
    ThumbnailCaptureOnX()
        : XServerTest({"xdotool"})
    {
    }
};

} // namespace

// The round's picture taken with F9 typed on a real X keyboard, the program
// shown on a server of its own (no window manager: the keys go to the
// window under the pointer, which rests on the field): in the level editor
// it leaves the palette out.
TEST_F(ThumbnailCaptureOnX, F9TypedInTheEditorPicturesTheRoundWithoutThePalette)
{
    ShowThisProcessOnTheServer();
    CHeldMenuSession session(120);
    CheckF9InTheEditorPicturesTheRoundWithoutThePalette(session, [this, &session](ThumbnailKey key) {
        EXPECT_TRUE(SendInputToThisProcess(std::string("mousemove --sync 400 300 key ") +
                                           (key == ThumbnailKey::F9 ? "F9" : "F6")));
        session.Passes(2);
    });
}
