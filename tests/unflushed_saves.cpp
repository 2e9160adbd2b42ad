#include "engine/platform/files/durable_save.h"

// Every test program saves only into temporary folders that no one reads
// after a power cut, and flushing each save to the disk would cost most of
// the suite's time; the tests of the flush put in a stand-in of their own.
namespace {

struct UnflushedSaves
{
    UnflushedSaves()
    {
        SetFileSyncCall([](int) { return 0; });
    }
};

const UnflushedSaves s_UnflushedSaves;

} // namespace
