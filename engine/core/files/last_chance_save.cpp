/*
 * Runs a save, and repeats it while it fails and the person chooses to try again.
 */
#include "engine/core/files/last_chance_save.h"

#include "engine/core/localization/localized_string.h"
#include "engine/core/program/main_window.h"
#include "engine/core/strings/utf8_text.h"
#include "engine/platform/display/message_box.h"

namespace {

CLocalizedString s_TryAgain("Try Again", "The button that saves again what could not be saved as the game ends");
CLocalizedString s_LoseIt("Quit Without Saving", "The button that ends the game and loses what could not be saved");

} // namespace

SaveResult SaveAsTheLastChance(const CString& caption, const std::function<SaveResult()>& save,
                               const std::function<CString(const SaveResult&)>& lossText)
{
    SaveResult saved = save();
    // The result is tested before the question, so a save that succeeds asks nothing. lossText is
    // called anew for each failure, so the message describes the latest one.
    while (!saved && AskPlatformTryAgain(GetMainWindow(), ShownAsUtf8(caption).c_str(), ShownAsUtf8(lossText(saved)).c_str(),
                                         ShownAsUtf8(s_TryAgain.GetText()).c_str(), ShownAsUtf8(s_LoseIt.GetText()).c_str()))
        saved = save();
    return saved;
}
