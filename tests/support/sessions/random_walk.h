#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

// A seeded walk through the program's windows by steps drawn at random
// among those that can be taken now, as a person new to it clicks and
// types. It keeps the steps it took, said as a person would, so that a
// failure tells the road that led there and the seed walks it again.
class CRandomWalk
{
public:
    // One step: what it does, and the doing, which answers false, having
    // done nothing, where the step cannot be taken now.
    struct Step
    {
        std::string what;
        std::function<bool()> take;
    };

    // A new walk from the seed, its first step already taken.
    void Begin(uint32_t seed, const std::string& first)
    {
        m_Seed = seed;
        m_Random.seed(seed);
        m_Taken = {first};
    }

    uint32_t Draw() { return m_Random(); }
    std::mt19937& Random() { return m_Random; }

    // One of the steps that can be taken now, each as likely: the first,
    // in an order drawn at random, that is taken; false when none is.
    bool TakeOneOf(std::vector<Step> steps)
    {
        std::shuffle(steps.begin(), steps.end(), m_Random);
        for (Step& step : steps)
            if (step.take())
            {
                m_Taken.push_back(step.what);
                return true;
            }
        return false;
    }

    // What went wrong, in the words of the failure: the walk's seed and
    // the steps taken to get there.
    std::string Told(const std::string& why) const
    {
        std::string steps;
        for (const std::string& step : m_Taken)
            steps += "\n  " + step;
        return "walk " + std::to_string(m_Seed) + ": " + why + " after" + steps;
    }

private:
    uint32_t m_Seed = 0;
    std::mt19937 m_Random;
    std::vector<std::string> m_Taken;
};
