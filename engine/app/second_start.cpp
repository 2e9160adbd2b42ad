#include "engine/app/second_start.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/program/error_report.h"
#include "engine/core/program/main_window.h"
#include "engine/core/program/notice_text.h"
#include "engine/core/program/person_notices.h"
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
// A lock file this copy could not hold; the words say what is still
// guaranteed, by the lock on the folder itself.
const char* const kFileLockNotHeldText =
    "The lock that keeps a second copy of the game off your files cannot be taken on \"%s\": %s. A second copy "
    "started on this computer is still turned away, but one started on another computer that shares your home "
    "folder would not be, and the two would each save over what the other saved. Remove \"%s\" (the game makes "
    "it again), and the next start takes the lock.";
const char* const kNoLockHeldText =
    "The lock that keeps a second copy of the game off your files cannot be taken on \"%s\": %s. A second copy "
    "started on your files would not be turned away, and the two would each save over what the other saved. "
    "Remove \"%s\" (the game makes it again), and the next start takes the lock.";
// The same for the box on the screen, which shows a few lines.
const char* const kFileLockNotHeldForPerson =
    "The lock file of your files, \"%s\", cannot be used: %s. A second copy of the game started on another "
    "computer that shares your home folder would not be turned away. Remove it, and the next start makes it again.";
const char* const kNoLockHeldForPerson =
    "The lock file of your files, \"%s\", cannot be used: %s. A second copy of the game started on your files "
    "would not be turned away. Remove it, and the next start makes it again.";
// A copy that is starting shows its window within a second or two, after
// its display is set up; real time, whatever clock the program reads.
constexpr int32_t kStartingWaitTries = 50;
constexpr auto kStartingWaitStep = std::chrono::milliseconds(100);

// What TakeSingleInstanceLock could not hold, told on stderr at once; the
// person's words wait here for the screen, until the game can show them.
std::vector<CString>& LocksNotHeldNotices()
{
    static std::vector<CString> notices;
    return notices;
}

void TellLockNotHeld(const FolderLock& lock)
{
    const CFileNameView path(lock.filePath.c_str());
    const std::string reason = SystemErrorText(lock.fileRefusal);
    CString notice;
    FormatNotice(notice, {path, path}, lock.folderHeld ? kFileLockNotHeldText : kNoLockHeldText, kFileNamePlace,
                 reason.c_str(), kFileNamePlace);
    ShowDataNotice(notice);
    CString forPerson;
    FormatNotice(forPerson, {path}, lock.folderHeld ? kFileLockNotHeldForPerson : kNoLockHeldForPerson, kFileNamePlace,
                 reason.c_str());
    LocksNotHeldNotices().push_back(forPerson);
}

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
        const FolderLock lock = AcquireFolderLock(folder, kFilesLockName);
        if (lock.heldElsewhere)
            return SingleInstance::kRunningOnTheseFiles;
        if (lock.fileRefusal != 0)
            TellLockNotHeld(lock);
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

void KeepLocksNotHeldForThePerson()
{
    for (const CString& notice : LocksNotHeldNotices())
        KeepNoticeForPerson(notice);
    LocksNotHeldNotices().clear();
}
