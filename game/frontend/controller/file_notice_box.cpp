#include "game/frontend/controller/file_notice_box.h"

#include "engine/core/localization/localized_string.h"
#include "engine/core/program/person_notices.h"

namespace {

CLocalizedString s_Title("About Your Files", "the title of the box that tells what the game did with files of the "
                                             "player's that it could not read as they were");

// Notices are a few lines each; a box taller than the screen would hide
// its OK button. More wait for the next box.
constexpr size_t kMostNoticesInABox = 4;
// A name read out of a damaged file may run on for pages: the box shows
// its start, stderr the whole.
constexpr uint32_t kLongestNoticeShown = 400;

CString ShownPart(const CString& notice)
{
    if (notice.GetLength() <= kLongestNoticeShown)
        return notice;
    const int32_t blank = notice.FindChar(' ', kLongestNoticeShown, false);
    CString shown;
    notice.Left(shown, blank >= 0 ? static_cast<uint32_t>(blank) : kLongestNoticeShown);
    shown += " ...";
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
    CString text;
    for (size_t shown = 0; shown < kMostNoticesInABox && !m_Waiting.empty(); shown++)
    {
        if (text.HasText())
            text += "\n\n";
        text += ShownPart(m_Waiting.front());
        m_Waiting.pop_front();
    }
    return text;
}
