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
constexpr size_t kLongestNoticeShown = 400;

std::string ShownPart(const std::string& notice)
{
    if (notice.size() <= kLongestNoticeShown)
        return notice;
    const size_t blank = notice.rfind(' ', kLongestNoticeShown);
    return notice.substr(0, blank == std::string::npos ? kLongestNoticeShown : blank) + " ...";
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
    const std::string text = NextBoxText();
    m_Box.Set(ShowMessageBox(&root, s_Title.GetText(), CString(text.c_str())));
    if (m_Waiting.empty())
        m_AroseInPlay = false;
}

void CFileNoticeBox::TakeWaitingNotices()
{
    if (!ArePersonNoticesWaiting())
        return;
    for (std::string& notice : TakePersonNotices())
        m_Waiting.push_back(std::move(notice));
}

// A blank line between notices: each is about a file of its own.
std::string CFileNoticeBox::NextBoxText()
{
    std::string text;
    for (size_t shown = 0; shown < kMostNoticesInABox && !m_Waiting.empty(); shown++)
    {
        if (!text.empty())
            text += "\n\n";
        text += ShownPart(m_Waiting.front());
        m_Waiting.pop_front();
    }
    return text;
}
