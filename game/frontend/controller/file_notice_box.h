#pragma once

#include <deque>

#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/tree/window_weak_pointer.h"

// What the game read with a stand-in or did without among the person's own
// files (engine/core/program/person_notices.h) told on the screen, where a
// person who started the game from the desktop's menu reads it: what waits
// goes into one box as soon as the screen takes one, a new box only once
// the last is closed. Play in progress is not stopped by a box for what
// arose before it (that waits for the play to end), only for what arose in
// it.
class CFileNoticeBox
{
public:
    // A notice started waiting, during play in progress or not.
    void NoteArose(bool inPlay);
    // Each update while the screen's windows take input: shows what waits,
    // as a modal box over the root's windows, when it may.
    void Step(CJWindow& root, bool playInProgress);

private:
    void TakeWaitingNotices();
    CString NextBoxText();

    std::deque<CString> m_Waiting;
    bool m_AroseInPlay = false;
    CWindowWeakPointer<CJMessageBox> m_Box;
};
