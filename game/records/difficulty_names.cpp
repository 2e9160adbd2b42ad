/*
 * Maps difficulty numbers to localized names and back through one shared table, so both directions
 * follow the table's order and the current language.
 */
#include "game/records/difficulty_names.h"

#include "engine/core/localization/localized_string.h"

namespace {

CLocalizedString s_Easy("Easy");
CLocalizedString s_Normal("Normal");
CLocalizedString s_Hard("Hard");
CLocalizedString s_Insane("Insane");

} // namespace

const CLocalizedString* const kNames[] = {&s_Easy, &s_Normal, &s_Hard, &s_Insane};

const CString& DifficultyName(uint32_t difficulty)
{
    return (difficulty < 4 ? kNames[difficulty] : &s_Normal)->GetText();
}

uint32_t ParseDifficulty(const CString& text)
{
    // Should two names read alike, the lower number is returned.
    for (uint32_t difficulty = 0; difficulty < 4; difficulty++)
    {
        if (text.Compare(kNames[difficulty]->GetText()) == 0)
            return difficulty;
    }
    return 1;
}
