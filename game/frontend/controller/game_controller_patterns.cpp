/*
 * Picks the round shown behind the main menu. The library indices of the pattern rounds are
 * gathered once into m_BrickPatterns, shuffled, and dealt out through m_BrickPatternCursor, with a
 * new shuffle whenever the cursor reaches the end.
 */
#include "game/frontend/controller/game_controller.h"

#include <utility>

#include "engine/core/maths/random_r250.h"
#include "game/bricks/round_sets/round_library.h"
#include "game/playfield/round/playfield.h"

namespace {

const char* const kPatternFolder = "/Main Menu Brick Patterns/";

bool NameHolds(CFileNameView name, const char* keyword)
{
    return name.ContainsNoCase(keyword);
}

} // namespace

void CGameController::ShuffleBrickPatterns()
{
    const uint32_t count = m_BrickPatterns.GetCount();
    for (uint32_t i = 0; i < count; i++)
        std::swap(m_BrickPatterns[i], m_BrickPatterns[GameRandom().Below(count)]);
    m_BrickPatternCursor = 0;
}

void CGameController::ShowBrickPatternFor(const char* keyword)
{
    if (m_State != STATE_MAIN_MENU)
        return;
    auto& rounds = GetRoundLibrary();
    // Built on first use; without any pattern round, tried again each time.
    if (m_BrickPatterns.GetCount() == 0)
    {
        for (uint32_t i = 0; i < rounds.GetCount(); i++)
        {
            if (NameHolds(rounds.GetName(i), kPatternFolder))
                m_BrickPatterns.Add(static_cast<int32_t>(i));
        }
        ShuffleBrickPatterns();
    }
    const uint32_t count = m_BrickPatterns.GetCount();
    int32_t accepted = -1;
    // The limit ends the search when no pattern fits. With one pattern that is already showing,
    // both tries skip it and "Main Menu Start" is used instead.
    for (uint32_t tries = 0; tries < 2 * count && accepted < 0; tries++)
    {
        const int32_t round = m_BrickPatterns[static_cast<uint32_t>(m_BrickPatternCursor)];
        // The cursor moves on before the round is judged, so rejected rounds are used up too and
        // the cursor stays a valid index.
        if (++m_BrickPatternCursor >= static_cast<int32_t>(count))
            ShuffleBrickPatterns();
        if (round == m_pPlayfield->m_StandAloneRound)
            continue;
        if (keyword == nullptr || NameHolds(rounds.GetName(static_cast<uint32_t>(round)), keyword))
            accepted = round;
    }
    if (accepted < 0)
        accepted = rounds.Find("Main Menu Start", -1);
    if (accepted >= 0)
        ShowAttractRound(accepted);
}
