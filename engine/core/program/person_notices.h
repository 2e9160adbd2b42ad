#pragma once

#include <vector>

#include "engine/core/strings/ref_string.h"

// What the game read with a stand-in or did without among a person's own
// files (a round set naming a style that is gone, a chosen set that no
// longer reads, a recording that breaks off, settings that start afresh)
// is told on stderr, which no one who starts the game from the desktop's
// menu sees. Such a notice (ShowDataNotice for NoticeFor::Person) is also
// kept here until the game can show it on the screen. The core shows no
// window: the game sets the hook while it runs and takes what waits when
// one of its windows is in front.
//
// Each text waits once a run, however often it is told. The texts are the
// engine's, a file's name in them as the person reads it. Main thread only.

// Called as a notice starts waiting. While one is set, notices are kept;
// without one (a tool, a test of the readers) there is no screen to tell
// and nothing is kept. Setting it, or none, starts afresh: nothing waits,
// nothing has been told on the screen.
typedef void (*PersonNoticeHook)();
void SetPersonNoticeHook(PersonNoticeHook hook);

// Keeps the text for the screen, unless it was kept before in this run.
void KeepNoticeForPerson(const CString& text);

bool ArePersonNoticesWaiting();
// What waits, in the order told; afterwards nothing waits.
std::vector<CString> TakePersonNotices();
