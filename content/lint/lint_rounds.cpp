/*
 * Checks round sets and levels in two passes that can run independently. LintRoundSets looks at
 * each round as part of its set: its background, its thumbnail and, for the standard set, its
 * launch page. LintLevels looks at the level itself, first through "Rounds" and then through the
 * sets, and remembers the levels seen so that a shared one is checked once. PlaceOfSetRound
 * decides which file gets the blame for a set's round. The work on each set or level runs inside
 * the catcher under that item's file and name.
 */
#include "content/lint/lint_rounds.h"

#include <set>
#include <string>

#include "content/lint/lint_fatal_catcher.h"
#include "content/lint/lint_libraries.h"
#include "content/lint/lint_report.h"
#include "engine/object/class_info.h"
#include "engine/object/reference_visitor.h"
#include "game/bricks/actions/action_display_tutorial_page.h"
#include "game/bricks/backgrounds/background_definition.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/round_library.h"
#include "game/bricks/round_sets/round_set.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/round/tutorial.h"
#include "game/records/stats.h"

namespace {

// The coin kind's style says how many coins a round of it holds; the
// linter asks by property name so it needs no kind of its own.
constexpr const char* kCoinsPerLevel = "Coins Per Level";
// Text, because the style's property is compared in its written form. LintCoins also counts the
// bricks against a plain number 5, so the two must change together.
constexpr const char* kCoinsARoundHolds = "5";
// The page a new player's first round shows: how to launch the ball that
// waits on the ship, and how to pause.
constexpr const char* kLaunchPage = "Launch";

// Where a level is reported: its own file in "Rounds", or the file of the
// set that carries it inside.
struct CLevelPlace
{
    std::string file;
    std::string item;
};

// A level found among the objects of "Rounds" is reported under its own file, even though it was
// reached through a set. Otherwise the set's file is named, with the round counted from 1: index 2
// reads as "round 3".
CLevelPlace PlaceOfSetRound(uint32_t setIndex, uint32_t round, CBrickLayout* level)
{
    CResourceLibrary<CBrickLayout>& rounds = GetRoundLibrary();
    const int32_t index = rounds.IndexOfObject(level);
    if (index >= 0)
        return {GetLintItemFile(rounds, static_cast<uint32_t>(index)),
                GetLintItemName(rounds, static_cast<uint32_t>(index))};
    return {GetLintItemFile(GetRoundSetLibrary(), setIndex),
            GetLintItemName(GetRoundSetLibrary(), setIndex) + " round " + std::to_string(round + 1)};
}

void LintSetRoundBackground(CBrickLayout& level, const CLevelPlace& place, CLintReport& report)
{
    CResourceLibrary<CBackgroundDefinition>& backgrounds = GetBackgroundLibrary();
    const CBackgroundDefinition* background = backgrounds.GetItemObject(static_cast<uint32_t>(level.m_Background));
    if (background == nullptr)
    {
        report.Add(place.file, place.item, "the round names no background, and none exists");
        // The scoreboard test below needs a background to look at.
        return;
    }
    if (!background->m_ShowScoreboard)
        report.Add(place.file, place.item,
                   "the round of a set is played on \"" +
                       GetLintItemName(backgrounds, static_cast<uint32_t>(level.m_Background)) +
                       "\", whose \"Show Scoreboard\" is off");
}

// The new-game options and the starting-round picker show each round of a
// set by its own picture; a round without one shows the folder.
void LintSetRoundThumbnail(const CBrickLayout& level, const CLevelPlace& place, CLintReport& report)
{
    if (!level.HasOwnThumbnail())
        report.Add(place.file, place.item,
                   "the round has no 105 x 80 thumbnail of its own, so the round choosers show the folder");
}

void LintCoins(CBrickLayout& level, const CLevelPlace& place, CLintReport& report)
{
    uint32_t coins = 0;
    for (uint32_t i = 0; i < level.GetBrickCount(); i++)
    {
        CBrickStyleSheet* style = level.GetBrick(i)->GetStyleSheet();
        // Having this property is what makes a brick a coin here; a brick without a style, or
        // whose style's class lacks it, is passed over.
        const Property* perLevel = style != nullptr ? style->GetClassInfo()->FindProperty(kCoinsPerLevel) : nullptr;
        if (perLevel == nullptr)
            continue;
        // The coin counts even if its style holds a wrong value, so the two checks stay
        // independent. Five coins sharing a style that says 4 give five reports about the style
        // and none about the count.
        coins++;
        CString value;
        style->AppendPropertyText(perLevel, value, false);
        if (value.Compare(kCoinsARoundHolds) != 0)
            report.Add(place.file, place.item,
                       "a coin's style has \"" + std::string(kCoinsPerLevel) + "\" " + value.GetText() + ", not " +
                           kCoinsARoundHolds);
    }
    // No coins at all is allowed; 4 or 6 are reported.
    if (coins != 0 && coins != 5)
        report.Add(place.file, place.item,
                   "the round holds " + std::to_string(coins) + " coins; a round with coins holds exactly 5");
}

void LintLevel(CBrickLayout& level, const CLevelPlace& place, CLintReport& report)
{
    bool mustBeDestroyed = false;
    // One such brick is enough, and once it is found the remaining bricks are not asked. A level
    // without bricks leaves the flag false and is reported.
    for (uint32_t i = 0; i < level.GetBrickCount(); i++)
        mustBeDestroyed = mustBeDestroyed || level.GetBrick(i)->MustBeDestroyedToFinish();
    if (!mustBeDestroyed)
        report.Add(place.file, place.item, "no brick must be destroyed, so the round can never be cleared");
    if (level.m_AutomaticThumbnail)
        report.Add(place.file, place.item, "\"Automatic Thumbnail\" is on: playing the round would rewrite its file");
    LintCoins(level, place, report);
}

// Finds the actions of a level's scripts that show a given page.
class CPageActionFinder : public CReferenceVisitor
{
public:
    explicit CPageActionFinder(int32_t page)
        : m_Page(page)
    {
    }

    void VisitObject(CObject* object) override
    {
        const auto* action = dynamic_cast<const CActionDisplayTutialPage*>(object);
        // Earlier finds are kept, so an object visited later cannot clear the answer. An object of
        // another class fails the cast and changes nothing.
        m_Found = m_Found || (action != nullptr && action->m_Tutorial == m_Page);
    }
    // A page is recognised by the action object that shows it, so list references are of no use
    // here.
    void VisitListReference(int32_t, const Property*, void*) override {}

    bool Found() const { return m_Found; }

private:
    int32_t m_Page;
    bool m_Found = false;
};

// A new player meets a ball held on the ship: the first round of the
// standard set says how to launch it and how to pause.
void LintFirstRoundShowsLaunchPage(CBrickLayout& level, const CLevelPlace& place, CLintReport& report)
{
    // Find answers -1 if the page is missing. The test for more than 0 also rules out index 0, the
    // placeholder, which an action without a page would match. In both cases the scripts are not
    // searched and the problem is reported.
    const int32_t page = GetTutorialLibrary().Find(kLaunchPage, -1);
    CPageActionFinder finder(page);
    if (page > 0)
        level.VisitReferences(finder);
    if (!finder.Found())
        report.Add(place.file, place.item,
                   std::string("the standard set's first round shows no page \"") + kLaunchPage +
                       "\", so a new player is not told how to launch the ball and how to pause");
}

} // namespace

void LintRoundSets(CLintFatalCatcher& catcher, CLintReport& report)
{
    CResourceLibrary<CRoundSet>& sets = GetRoundSetLibrary();
    for (uint32_t s = 0; s < sets.GetCount(); s++)
    {
        const std::string file = GetLintItemFile(sets, s);
        const std::string name = GetLintItemName(sets, s);
        catcher.Run(report, file, name, [&] {
            CRoundSet* set = sets.GetItemObject(s);
            // Leaves the lambda, not the loop: the next set is still checked.
            if (set == nullptr)
                return;
            if (set->GetRoundCount() == 0)
                report.Add(file, name, "the set has no round");
            for (uint32_t r = 0; r < set->GetRoundCount(); r++)
            {
                CBrickLayout* level = set->GetRound(r);
                // A round without a level is skipped but keeps its number, so the rounds after it
                // are still reported under their right position.
                if (level == nullptr)
                    continue;
                const CLevelPlace place = PlaceOfSetRound(s, r, level);
                LintSetRoundBackground(*level, place, report);
                LintSetRoundThumbnail(*level, place, report);
                if (r == 0 && name == kStandardRoundSet)
                    LintFirstRoundShowsLaunchPage(*level, place, report);
            }
        });
    }
}

void LintLevels(CLintFatalCatcher& catcher, CLintReport& report)
{
    // Levels are told apart by address, which works across both passes as long as a set hands out
    // the same object as "Rounds" does. If a set has 10 rounds and 8 of them were checked as items
    // of "Rounds", the second pass checks the other 2.
    std::set<CBrickLayout*> linted;
    CResourceLibrary<CBrickLayout>& rounds = GetRoundLibrary();
    for (uint32_t i = 0; i < rounds.GetCount(); i++)
    {
        const CLevelPlace place{GetLintItemFile(rounds, i), GetLintItemName(rounds, i)};
        catcher.Run(report, place.file, place.item, [&] {
            CBrickLayout* level = rounds.GetItemObject(i);
            // insert answers false in second for a level already there, so the test and the
            // marking are one step.
            if (level != nullptr && linted.insert(level).second)
                LintLevel(*level, place, report);
        });
    }
    // Rounds a set carries inside its own file.
    CResourceLibrary<CRoundSet>& sets = GetRoundSetLibrary();
    for (uint32_t s = 0; s < sets.GetCount(); s++)
    {
        catcher.Run(report, GetLintItemFile(sets, s), GetLintItemName(sets, s), [&] {
            CRoundSet* set = sets.GetItemObject(s);
            // The null test stands in the loop's condition, ahead of the call on the set, so a set
            // that gave no object has no rounds to visit.
            for (uint32_t r = 0; set != nullptr && r < set->GetRoundCount(); r++)
            {
                CBrickLayout* level = set->GetRound(r);
                if (level != nullptr && linted.insert(level).second)
                    LintLevel(*level, PlaceOfSetRound(s, r, level), report);
            }
        });
    }
}
