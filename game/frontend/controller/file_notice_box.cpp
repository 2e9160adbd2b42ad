#include "game/frontend/controller/file_notice_box.h"

#include <cstring>

#include "engine/core/localization/localized_string.h"
#include "engine/core/program/person_notices.h"

namespace {

CLocalizedString s_Title("About Your Files", "the title of the box that tells what the game did with files of the "
                                             "player's that it could not read as they were");

// Notices are a few lines each, but one that names several files by their
// paths (the person's sets reading alike) runs longer, and is shown whole,
// or the person misses what the game did about them. A box taller than the
// screen would hide its OK button: a box holds what fits in so many
// characters, four notices of the usual length, and what does not fit
// waits for the next box.
constexpr uint32_t kMostCharactersInABox = 1600;
constexpr size_t kMostNoticesInABox = 4;
const char* const kBetweenNotices = "\n\n";
const char* const kCutShort = " ...";

// A notice longer than a box alone (a name read out of a damaged file may
// run on for pages): the box shows its start, stderr the whole.
CString ShownPart(const CString& notice)
{
    if (notice.GetLength() <= kMostCharactersInABox)
        return notice;
    const uint32_t room = kMostCharactersInABox - static_cast<uint32_t>(strlen(kCutShort));
    const int32_t blank = notice.FindChar(' ', room, false);
    CString shown;
    notice.Left(shown, blank >= 0 ? static_cast<uint32_t>(blank) : room);
    shown += kCutShort;
    return shown;
}

} // namespace

void CFileNoticeBox::NoteArose(bool inPlay)
{
    m_AroseInPlay = m_AroseInPlay || inPlay;
}

void CFileNoticeBox::Step(CJWindow& root, bool playInProgress)
{
    TakeWaitingNotices();
    const bool boxOpen = m_Box && !m_Box->IsDying();
    if (m_Waiting.empty() || boxOpen || (playInProgress && !m_AroseInPlay))
        return;
    m_Box.Set(ShowMessageBox(&root, s_Title.GetText(), NextBoxText()));
    if (m_Waiting.empty())
        m_AroseInPlay = false;
}

void CFileNoticeBox::TakeWaitingNotices()
{
    if (!ArePersonNoticesWaiting())
        return;
    for (const CString& notice : TakePersonNotices())
        m_Waiting.push_back(notice);
}

// A blank line between notices: each is about a file of its own.
CString CFileNoticeBox::NextBoxText()
{
    CString text = ShownPart(m_Waiting.front());
    m_Waiting.pop_front();
    for (size_t shown = 1; shown < kMostNoticesInABox && !m_Waiting.empty(); shown++)
    {
        const CString next = ShownPart(m_Waiting.front());
        if (text.GetLength() + strlen(kBetweenNotices) + next.GetLength() > kMostCharactersInABox)
            break;
        text += kBetweenNotices;
        text += next;
        m_Waiting.pop_front();
    }
    return text;
}
