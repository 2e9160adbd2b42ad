// The lock that turns a second copy of the program away holds a note from
// the running copy: how to reach its window. The file lies in the person's
// runtime folder, where any of their programs may write anything. Whatever
// it holds, a second start reads at most a bounded note and either reaches
// a window or finds it out of reach, without a crash, an overflow or a
// wait. The target has no X display, so no window of a developer's desktop
// is raised by an input that happens to name one.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/display/window_to_front.h"
#include "engine/platform/system/single_instance.h"
#include "fuzz/support/fuzz_input.h"

namespace {

const char* const kLockName = "second start.lock";
// The reader's bound: a note is a line or two.
constexpr size_t kLargestNote = 4096;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("XDG_RUNTIME_DIR", GetFuzzFolder().c_str(), 1);
    unsetenv("DISPLAY");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteFuzzFile(kLockName, data, size);
    const std::string note = ReadSingleInstanceNote(kLockName);
    FuzzCheck(note.size() <= kLargestNote && note.size() <= size, "the note read more than the file's first bytes");
    FuzzCheck(note == std::string(reinterpret_cast<const char*>(data), note.size()),
              "the note is not the file's first bytes");
    FuzzCheck(BringWindowToFront(note) == WindowToFront::OUT_OF_REACH, "a window was reached without a display");
    return 0;
}
