// The brick patterns the main menu swaps in behind itself while a button
// is hovered: each is named for the button it answers (its name holds the
// keyword) and has one Exit teleporter for the menu's ball launches.

#include <string>

#include "content/content_items.h"
#include "content/rounds/round_text.h"

namespace {

using namespace round_parts;

// A run of bricks in one row from column first to column last; a single brick has both equal, as
// in Exit's {4, 3, 3}.
struct PatternRow
{
    int32_t row;
    int32_t first;
    int32_t last;
};

struct Pattern
{
    const char* item;
    const char* name;
    // Always three: a row left out would be filled with zeros and still be passed to AddBrickRow.
    PatternRow rows[3];
    int32_t exitColumn;
};

const Pattern kPatterns[] = {
    {"Resources/Rounds/Main Menu Brick Patterns/Start.Vantrell", "Start", {{2, 6, 8}, {3, 5, 9}, {4, 4, 10}}, 7},
    {"Resources/Rounds/Main Menu Brick Patterns/Score.Vantrell", "Score", {{2, 2, 12}, {4, 2, 12}, {6, 2, 12}}, 1},
    {"Resources/Rounds/Main Menu Brick Patterns/Other Games.Vantrell",
     "Other Games",
     {{2, 2, 5}, {2, 9, 12}, {5, 5, 9}},
     7},
    {"Resources/Rounds/Main Menu Brick Patterns/Options.Vantrell", "Options", {{3, 1, 4}, {3, 10, 13}, {6, 6, 8}}, 13},
    {"Resources/Rounds/Main Menu Brick Patterns/Exit.Vantrell", "Exit", {{2, 3, 11}, {4, 3, 3}, {4, 11, 11}}, 7},
    {"Resources/Rounds/Main Menu Brick Patterns/Molvarant.Vantrell",
     "Molvarant",
     {{2, 4, 10}, {4, 3, 11}, {6, 4, 10}},
     2},
};

void MakePattern(CContentTree& tree, const char* item)
{
    for (const Pattern& pattern : kPatterns)
    {
        // Compares the text, since comparing two char pointers would only compare addresses. An
        // item that matches no pattern adds nothing.
        if (std::string(pattern.item) != item)
            continue;
        CRoundPlan plan{pattern.name, "Backgrounds/Menu"};
        for (const PatternRow& row : pattern.rows)
            AddBrickRow(plan, kNormal, kBlue, row.row, row.first, row.last);
        // Here the column comes before the row, the reverse of AddBrickRow. Row 8 lies below every
        // pattern's bricks, whose last row is 6.
        plan.bricks.push_back({"CBrickTeleporter", "Common/Teleporter Exit", pattern.exitColumn, 8});
        AddRound(tree, item, plan);
    }
}

// Taking the path from the table keeps it equal to what MakePattern looks for. A new pattern needs
// its own registration line as well.
CContentItemRegistration s_Start(kPatterns[0].item, MakePattern, CONTENT_ROUNDS);
CContentItemRegistration s_Score(kPatterns[1].item, MakePattern, CONTENT_ROUNDS);
CContentItemRegistration s_OtherGames(kPatterns[2].item, MakePattern, CONTENT_ROUNDS);
CContentItemRegistration s_OptionsPattern(kPatterns[3].item, MakePattern, CONTENT_ROUNDS);
CContentItemRegistration s_Exit(kPatterns[4].item, MakePattern, CONTENT_ROUNDS);
CContentItemRegistration s_Molvarant(kPatterns[5].item, MakePattern, CONTENT_ROUNDS);

} // namespace
