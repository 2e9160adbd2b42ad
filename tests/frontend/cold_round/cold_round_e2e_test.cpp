#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/libraries/resource_library.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/controller/game_controller.h"
#include "game/playfield/round/playfield.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/shown_window.h"

namespace {

// The guest's first game, on a program folder whose compiled caches do not
// exist yet.
bool StartOnANewInstallation(CGameSessionDriver& session)
{
    std::filesystem::remove_all(session.Folder() + "Data/Cache");
    session.AddFile("cold_round_session.txt", ReadFixtureFile("autopilot/cold_round_session.txt"));
    return session.Start(session.Folder() + "cold_round_session.txt");
}

// In the game's own round, not the menus' round behind them.
bool IsPlayingTheGame(const CGameController& controller)
{
    const CPlayfield* playfield = controller.GetPlayfield();
    return controller.IsPlaying() && playfield != nullptr && playfield->m_StandAloneRound == -1;
}

// The items of the picture libraries read so far.
uint64_t PicturesRead()
{
    uint64_t read = 0;
    CObjectLibrary* const lists[] = {&GetFrameList(), &GetSequenceList()};
    for (CObjectLibrary* list : lists)
        for (uint32_t i = 0; i < list->GetCount(); i++)
            read += list->IsItemLoaded(i) ? 1 : 0;
    return read;
}

} // namespace

// The first round of a new installation, whose compiled caches do not exist
// yet. Under the fake clock a frame's time is the work it does, and the
// costly work is reading an item's file (building its cache on the way).
// Neither the pass that starts the round nor any laying pass reads more
// than a few items, and once play begins no frame reads one, while the
// ball follower plays for ten seconds. Here the menus read much of what
// the round draws ahead of it; that a round's reading is spread over its
// laying steps is shown where nothing was read before it:
// PlayedRoundTest.ARoundLaidOverUnreadLibrariesReadsAFewItemsALayingStep
// (tests/content/content_played_round_test.cpp).
TEST(ColdRound, TheFirstRoundReadsWhatItDrawsWhileItIsLaidAndNothingOnceItPlays)
{
    // The pass that starts the round reads the most: the background and the
    // score board's frame its first frame shows, and the tutorial's options
    // (the menus read the bricks' styles).
    constexpr uint64_t kMostItemsInAPass = 3;

    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    ASSERT_TRUE(StartOnANewInstallation(session));
    CGameController* controller = session.GetController();
    ASSERT_NE(controller, nullptr);

    int32_t layingPasses = 0;
    int32_t playPasses = 0;
    int32_t playPassesReadingItems = 0;
    uint64_t itemsReadWhileLaying = 0;
    uint64_t mostItemsReadInAPass = 0;
    bool wasPlaying = false;
    bool wasLaying = false;
    uint64_t readBefore = GetLibraryItemReadCount();
    const int exitCode = session.RunToEnd(5000, [&] {
        const uint64_t read = GetLibraryItemReadCount() - readBefore;
        readBefore += read;
        const bool playing = IsPlayingTheGame(*controller);
        const bool laying = playing && controller->GetPlayfield()->IsLayingBricks();
        // The pass in which play begins reads what laying left unread.
        if (playing && (!wasPlaying || laying || wasLaying))
        {
            layingPasses++;
            itemsReadWhileLaying += read;
            mostItemsReadInAPass = std::max(mostItemsReadInAPass, read);
        }
        else if (playing)
        {
            playPasses++;
            playPassesReadingItems += read != 0 ? 1 : 0;
        }
        wasPlaying = playing;
        wasLaying = laying;
    });
    session.ShutDown();
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_GT(layingPasses, 1);
    EXPECT_GT(itemsReadWhileLaying, 0u);
    EXPECT_LE(mostItemsReadInAPass, kMostItemsInAPass);
    EXPECT_GT(playPasses, 60);
    EXPECT_EQ(playPassesReadingItems, 0) << "of " << playPasses << " frames of play";
}

// The menus read the first round's brick styles ahead, beside its frame
// pictures, while they wait for the person: the pass that starts the round
// reads only the background and the score board's frame its first frame
// shows and the tutorial's options, whatever colours the round's bricks
// come in (laying the round out binds every brick to its picture).
TEST(ColdRound, ThePassThatStartsTheRoundReadsNoBrickStyle)
{
    constexpr uint64_t kItemsTheStartReads = 3;

    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    ASSERT_TRUE(StartOnANewInstallation(session));
    CGameController* controller = session.GetController();
    ASSERT_NE(controller, nullptr);

    uint64_t readBefore = GetLibraryItemReadCount();
    uint64_t readByTheStart = 0;
    bool started = false;
    ASSERT_TRUE(session.RunUntil(5000, [&] {
        if (started)
            return true;
        readByTheStart = GetLibraryItemReadCount() - readBefore;
        readBefore += readByTheStart;
        started = IsPlayingTheGame(*controller);
        return started;
    }));
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_LE(readByTheStart, kItemsTheStartReads);
}

// Every window is drawn with the game's skin, whose pictures a new
// installation has yet to build (30-60 ms of work), and "New Game Options"
// puts a lock over each closed checkpoint, built from its images (4-5 ms):
// they are read with the rest of the game at loading. The frame that first
// shows "Select Player" reads no item at all; the one that first shows "New
// Game Options" reads the rounds its checkpoints' pictures show, but no
// picture.
TEST(ColdRound, TheFirstDialogsOverTheMenuReadNoPicture)
{
    struct DialogCase
    {
        const char* dialog;
        const char* counted;
        uint64_t (*count)();
    };
    const DialogCase cases[] = {
        {"Select Player", "items", GetLibraryItemReadCount},
        {"New Game Options", "pictures", PicturesRead},
    };
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    ASSERT_TRUE(StartOnANewInstallation(session));

    // The session's script opens one dialog after the other.
    for (const DialogCase& c : cases)
    {
        uint64_t before = c.count();
        ASSERT_TRUE(session.RunUntil(600, [&] {
            const bool shown = FindShownWindow(GetScreenWindow(), c.dialog) != nullptr;
            const uint64_t read = c.count() - before;
            before += read;
            EXPECT_TRUE(!shown || read == 0)
                << read << " " << c.counted << " read in the pass that showed " << c.dialog;
            return shown;
        })) << c.dialog;
    }
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}
