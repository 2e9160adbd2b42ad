#include "content/lint/content_lint.h"

#include "content/lint/lint_credits.h"
#include "content/lint/lint_demos.h"
#include "content/lint/lint_fatal_catcher.h"
#include "content/lint/lint_files.h"
#include "content/lint/lint_libraries.h"
#include "content/lint/lint_music.h"
#include "content/lint/lint_placeholders.h"
#include "content/lint/lint_report.h"
#include "content/lint/lint_rounds.h"
#include "content/lint/lint_tutorials.h"
#include "engine/object/libraries/game_file_list.h"
#include "engine/core/settings/paths.h"
#include "engine/object/properties/compound/list_item_property.h"

void LintDataFolder(const std::filesystem::path& dataFolder, const std::string& itemTable, CLintReport& report)
{
    // Every file of a folder about to ship is the game's, listed in its
    // "Game Files.txt" yet or not: its faults are reported, never passed
    // over as a person's.
    TakeEveryDataFileForTheGames();
    // The folder as shipped, before the engine reads it: reading fills in
    // what some readers miss (a sequence's properties) and adds caches.
    LintOldBrickFiles(dataFolder, report);
    LintFixedNames(dataFolder, ReadFixedNames(itemTable), report);
    SetDataFolder(dataFolder.string().c_str());
    CLintFatalCatcher catcher;
    // The game plays a brick whose style is gone with a stand-in, for a
    // round of its own set may be a person's edit; the rounds it ships must
    // name only the styles it ships.
    ListItemProperty::AllowStandInsWherever(false);
    ArmGameLibraries();
    LintBackgroundSongNames(report);
    LintPlaceholders(report);
    LintEveryLibraryItem(catcher, report);
    LintRoundSets(catcher, report);
    LintLevels(catcher, report);
    LintDemoClips(report);
    LintTutorialPages(catcher, report);
    LintCreditsPictures(report);
    LintMusic(report);
}
