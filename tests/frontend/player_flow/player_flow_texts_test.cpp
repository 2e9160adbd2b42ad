#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/localization/localized_string.h"

namespace {

// Every text the player's dialogs and the tutorial show is offered to the
// translators: the registry holds each (as English while no table is
// loaded, which no test of this program does).
TEST(PlayerFlowTexts, EveryShownTextIsRegisteredForTranslation)
{
    std::set<std::string> registered;
    LocalizedStringRegistry& registry = GetLocalizedStringRegistry();
    for (uint32_t i = 0; i < registry.GetCount(); i++)
        registered.insert(registry[i].pText->GetText());
    for (const char* text :
         {"Select Player", "New Player", "Name:", "Reset Tutorial", "Save", "Cancel", "Incomplete Player",
          "You must enter a name for the new player.", "New Game Options", "&Difficulty:", "Easy", "Normal", "Hard",
          "Insane", "Round Set: ", "Change", "Round not enabled yet", "Only 1 ring collected",
          "Only %d[Rings] rings collected", "Every ring in this round set was collected",
          "Every ring on this round was collected", "Resume Game", "&Resume Play", "&Cancel",
          "This suspended game can not be resumed: its round set has changed.",
          "Click on the image of the round you would like to start from"})
        EXPECT_EQ(registered.count(text), 1u) << text;
}

} // namespace
