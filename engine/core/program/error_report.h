#pragma once

#include "engine/core/strings/ref_string.h"

// Threads: a fatal report is raised on the main thread only. It shows a
// message box and ends the process, neither of which may happen under
// another thread's feet or from inside a C library that called us back (the
// audio callback, vorbisfile's reads, FreeType's and libjpeg's error
// handlers): such code answers an error to its caller instead, and the main
// thread, finding the error, shows the report.
//
// The one place that shows a data error to the player. It returns after the
// report was acknowledged; the caller then ends the program with
// ExitAfterFatalError(). Every report also goes to stderr; tests catch
// reports with SetMessageBoxSink (engine/platform/display/message_box.h).
//
// The reports and notices carry the engine's text, in which a file's name
// stands as the person reads it (TextOfFileName, file_name_text.h). A C
// string is refused: it may hold a name's bytes, which would read as
// Latin-1 ("CafÃ©"), so a fixed text is passed as a CString.
void ShowErrorReport(const CString& title, const CString& text);
void ShowErrorReport(const char* title, const char* text) = delete;
void ShowErrorReport(const char* title, const CString& text) = delete;
void ShowErrorReport(const CString& title, const char* text) = delete;

// Who is told of damaged data the program works around. Every notice goes
// to stderr. One about a person's own file (a set they made or were given,
// an item they made in the editor, their recording, their settings) is
// also kept for the screen (person_notices.h): the person may mend or
// restore it, and would otherwise meet the stand-in without a word. The
// game's own installed data, the clipboard and a file that tells of itself
// in its own box (the records) stay on stderr.
enum class NoticeFor
{
    Stderr,
    Person
};

// Damaged data the program works around (a setting it cannot use, an
// archive it skips): one line on stderr naming the file, and the program
// goes on. A player is not stopped by a box for what the program mends.
// Stderr keeps the text exactly, in the program's terms (paths, list
// names) for whoever mends data, written in UTF-8; a person's box shows
// the words for the person when they are given (which of the person's
// sets is affected, what is missing, what the game does meanwhile), else
// the same text. An empty forPerson gives none.
void ShowDataNotice(const CString& text, NoticeFor told = NoticeFor::Stderr, const CString& forPerson = CString());
// The same, told once a run: for a notice that every reader of the same
// file would raise again (a picture each screen asks for, a song the mixer
// restarts), where the second telling says nothing new.
void ShowDataNoticeOnce(const CString& text, NoticeFor told = NoticeFor::Stderr,
                        const CString& forPerson = CString());
// C strings refused, as for the reports above.
void ShowDataNotice(const char* text, NoticeFor told = NoticeFor::Stderr) = delete;
void ShowDataNotice(const char* text, NoticeFor told, const CString& forPerson) = delete;
void ShowDataNotice(const CString& text, NoticeFor told, const char* forPerson) = delete;
void ShowDataNoticeOnce(const char* text, NoticeFor told = NoticeFor::Stderr) = delete;
void ShowDataNoticeOnce(const char* text, NoticeFor told, const CString& forPerson) = delete;
void ShowDataNoticeOnce(const CString& text, NoticeFor told, const char* forPerson) = delete;

// A plain message box with an OK button on the main window. The texts are
// the engine's (8- or 16-bit), so a file's name in any letters reads as
// the person spells it.
void ShowSystemMessageBox(const CString& caption, const CString& text);
void ShowSystemMessageBox(const char* caption, const CString& text) = delete;
void ShowSystemMessageBox(const CString& caption, const char* text) = delete;
void ShowSystemMessageBox(const char* caption, const char* text) = delete;

// Ends the program with exit code -1 (255 to the shell), whoever reported.
// Static destructors still run after exit(), so the flag below is raised
// first: savers consult it so that half-loaded state never overwrites good
// records.
[[noreturn]] void ExitAfterFatalError();

bool IsFatalExitInProgress();

// Called by an exit handler before work that may raise a fatal report:
// exit may not be called again from inside the exit handlers, so from now
// on a fatal report ends the process at once (_Exit) with its code, after
// the exit cleanup below.
void EndFatalExitsAtOnce();

// What must stop before the process ends even after a fatal report: the
// engine's start-up installs stopping the music, whose decoder lives in
// blocks the exit would otherwise free under it. Runs just before the exit,
// after the exit hook below (which does not return).
void SetFatalExitCleanup(void (*cleanup)());

// Replaces the exit of ExitAfterFatalError while installed (none restores
// it). The fuzz targets feed one broken input after another to the readers,
// and a fatal report is the expected end of such an input, not of the
// process: their hook throws back into the target. A hook must not return;
// if one does, the program exits all the same. Answers the previous hook.
typedef void (*FatalExitHook)();
FatalExitHook SetFatalExitHook(FatalExitHook hook);

// A reader of files that belong to the player (his records) runs inside
// this scope: a report its data raises is not shown and ends nothing; the
// reader throws RefusedReport back to RunRefusingReports, which answers
// false, and the caller keeps the file aside and goes on with defaults.
// Losing the program to a damaged record file would lose every profile in
// it; a report would only tell the player what the caller says better.
// The caller says who hears what the reader works around in the file.
struct RefusedReport
{
};

// The scope's edges; RunRefusingReports pairs them. Entering answers who
// heard of the scope around, which leaving gives back.
NoticeFor EnterRefusingReports(NoticeFor told);
void LeaveRefusingReports(NoticeFor outerTold);
// Whether a person's file is being read: readers that can do without a
// value the file names (a missing library item) read on without it there.
bool IsRefusingReports();
// Who hears of what the file being read lacks: its scope's choice;
// stderr outside any.
NoticeFor NoticeForFileBeingRead();

// True when the reader ran to its end; false when its data would have
// raised a fatal report.
template <typename Reader>
bool RunRefusingReports(NoticeFor told, Reader reader)
{
    struct Scope
    {
        explicit Scope(NoticeFor told)
            : outerTold(EnterRefusingReports(told))
        {
        }
        ~Scope() { LeaveRefusingReports(outerTold); }
        const NoticeFor outerTold;
    } scope(told);
    try
    {
        return reader();
    }
    catch (const RefusedReport&)
    {
        return false;
    }
}
