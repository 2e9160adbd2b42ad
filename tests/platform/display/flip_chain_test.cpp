#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/platform/display/flip_chain.h"

namespace {

// What a step does to the chain: a change noted on the back alone, on every
// surface, on every surface but the back, or the back shown.
enum class ChainStep
{
    BACK,
    EVERY,
    OTHERS,
    TURN
};

struct ChainMove
{
    ChainStep step;
    char change;
};

struct ChainCase
{
    const char* name;
    size_t count;
    size_t firstBack;
    std::vector<ChainMove> moves;
    size_t back;
    // Each surface's record: the changes it was given, in order.
    std::vector<std::string> records;
};

// Each surface's record is the changes it was given, so a change that
// reaches a wrong surface, or misses one, shows in the record.
TEST(FlipChainTurns, EachChangeReachesTheSurfacesItIsFor)
{
    const ChainCase cases[] = {
        {"the back alone", 3, 0, {{ChainStep::BACK, 'a'}}, 0, {"a", "", ""}},
        {"the first back given", 3, 1, {{ChainStep::BACK, 'a'}}, 1, {"", "a", ""}},
        {"a first back past the end wraps", 3, 4, {{ChainStep::BACK, 'a'}}, 1, {"", "a", ""}},
        {"every surface", 3, 1, {{ChainStep::EVERY, 'a'}}, 1, {"a", "a", "a"}},
        {"all but the back", 3, 1, {{ChainStep::OTHERS, 'a'}}, 1, {"a", "", "a"}},
        {"a turn moves the back on",
         3,
         0,
         {{ChainStep::TURN, 0}, {ChainStep::BACK, 'a'}, {ChainStep::OTHERS, 'b'}},
         1,
         {"b", "a", "b"}},
        {"the last surface's turn comes round to the first",
         3,
         1,
         {{ChainStep::TURN, 0},
          {ChainStep::TURN, 0},
          {ChainStep::BACK, 'a'},
          {ChainStep::TURN, 0},
          {ChainStep::BACK, 'b'}},
         1,
         {"a", "b", ""}},
        {"a chain of one is always its own back",
         1,
         0,
         {{ChainStep::OTHERS, 'a'}, {ChainStep::TURN, 0}, {ChainStep::BACK, 'b'}, {ChainStep::EVERY, 'c'}},
         0,
         {"bc"}},
        {"no surfaces: nothing to change, and the back stays",
         0,
         0,
         {{ChainStep::EVERY, 'a'}, {ChainStep::TURN, 0}},
         0,
         {}},
    };
    for (const ChainCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        FlipChain<std::string> chain;
        chain.Start(c.count, std::string(), c.firstBack);
        for (const ChainMove& move : c.moves)
        {
            auto give = [&move](std::string& record) { record += move.change; };
            switch (move.step)
            {
            case ChainStep::BACK:
                give(chain.OfBack());
                break;
            case ChainStep::EVERY:
                chain.ForEach(give);
                break;
            case ChainStep::OTHERS:
                chain.ForOthers(give);
                break;
            case ChainStep::TURN:
                chain.Turn();
                break;
            }
        }
        EXPECT_EQ(chain.Back(), c.back);
        std::vector<std::string> records;
        for (size_t surface = 0; surface < chain.Count(); surface++)
            records.push_back(chain.Of(surface));
        EXPECT_EQ(records, c.records);
    }
}

// Starting again gives every surface the record given, and the back asked
// for, whatever the chain held before.
TEST(FlipChainTurns, StartingAgainForgetsTheOldChain)
{
    FlipChain<std::string> chain;
    chain.Start(3, "old", 0);
    chain.Turn();
    chain.OfBack() += "x";
    chain.Start(2, "new", 1);
    EXPECT_EQ(chain.Count(), 2u);
    EXPECT_EQ(chain.Back(), 1u);
    EXPECT_EQ(chain.Of(0), "new");
    EXPECT_EQ(chain.Of(1), "new");
}

} // namespace
