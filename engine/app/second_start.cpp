#include "engine/app/second_start.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>

#include "engine/core/program/error_report.h"
#include "engine/core/program/main_window.h"
#include "engine/platform/display/window_to_front.h"
#include "engine/platform/files/file_system.h"
#include "engine/platform/files/player_files.h"
#include "engine/platform/system/single_instance.h"

namespace {

const char* const kLockName = "QorCurrentlyRunningMutex.lock";
// Beside the person's files: hidden, as a file of the program's own.
const char* const kFilesLockName = ".in-use.lock";
// The word of a copy that holds the lock and has no window yet.
const char* const kStartingWord = "starting";
const char* const kCaption = "Program Already Running";
const char* const kBroughtText = "This program is already running.  Its window has been brought to the front.";
const char* const kFindItText = "This program is already running.  Switch to its window with Alt+Tab, or with its "
                                "button on the desktop's panel, to use it.";
const char* const kFilesInUseText = "This program is already running with your files, in another login or on "
                                    "another computer that shares your home folder.  End it there first: two "
                                    "copies would each save over what the other saved.";
// A copy that is starting shows its window within a second or two, after
// its display is set up; real time, whatever clock the program reads.
constexpr int32_t kStartingWaitTries = 50;
constexpr auto kStartingWaitStep = std::chrono::milliseconds(100);

bool BringRunningCopyToFront()
{
    for (int32_t tries = 0; tries < kStartingWaitTries; tries++)
    {
        const std::string word = ReadSingleInstanceNote(kLockName);
        if (word.empty())
            return false;
        if (word != kStartingWord)
        {
            const WindowToFront answer = BringWindowToFront(word);
            if (answer != WindowToFront::NOT_SHOWN_YET)
                return answer == WindowToFront::BROUGHT;
        }
        std::this_thread::sleep_for(kStartingWaitStep);
    }
    return false;
}

} // namespace

SingleInstance TakeSingleInstanceLock()
{
    if (!AcquireSingleInstanceLock(kLockName))
        return SingleInstance::kRunningHere;
    SetSingleInstanceNote(kStartingWord);
    for (const std::string& folder : GetPlayerFileFolders(FindGameFolder(GetProgramFilePath())))
    {
        if (!AcquireFolderLock(folder, kFilesLockName))
            return SingleInstance::kRunningOnTheseFiles;
    }
    return SingleInstance::kTaken;
}

void NameMainWindowToSecondStarts()
{
    SetSingleInstanceNote(DescribeWindowForOtherCopies(GetMainWindow()));
}

void AnswerSecondStart(SingleInstance refused)
{
    if (refused == SingleInstance::kRunningHere && BringRunningCopyToFront())
    {
        std::fprintf(stderr, "%s\n%s\n", kCaption, kBroughtText);
        std::fflush(stderr);
        return;
    }
    const char* const text = refused == SingleInstance::kRunningHere ? kFindItText : kFilesInUseText;
    ShowSystemMessageBox(CString(kCaption), CString(text));
}
