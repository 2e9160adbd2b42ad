#include "engine/core/files/last_chance_save.h"

#include "engine/core/localization/localized_string.h"
#include "engine/core/program/main_window.h"
#include "engine/platform/display/message_box.h"

namespace {

CLocalizedString s_TryAgain("Try Again", "The button that saves again what could not be saved as the game ends");
CLocalizedString s_LoseIt("Quit Without Saving", "The button that ends the game and loses what could not be saved");

} // namespace

SaveResult SaveAsTheLastChance(const char* caption, const std::function<SaveResult()>& save,
                               const std::function<CString(const SaveResult&)>& lossText)
{
    SaveResult saved = save();
    while (!saved && AskPlatformTryAgain(GetMainWindow(), caption, lossText(saved).GetText(),
                                         s_TryAgain.GetText().GetText(), s_LoseIt.GetText().GetText()))
        saved = save();
    return saved;
}
