#include "game/records/stats.h"

// Test programs run side by side in one working folder and only borrow the
// player records: were each to save them at its exit, they would write one
// file from many processes at once. The tests of the exit save turn it on
// again in the child processes they start.
namespace {

struct RecordsLeftAtExit
{
    RecordsLeftAtExit()
    {
        SetRecordsSavedAtExit(false);
    }
};

const RecordsLeftAtExit s_RecordsLeftAtExit;

} // namespace
