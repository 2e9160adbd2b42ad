/*
 * Starts a session on a script that holds at the menu, and reads play counts from the sound list.
 */
#include "tests/support/sessions/held_menu_session.h"

#include <gtest/gtest.h>

#include "engine/app/sound/sound_list.h"

namespace {

const char* const kHoldScript = "wait-until state 1\nwait 100000\n";

} // namespace

CHeldMenuSession::CHeldMenuSession(int32_t settlePasses,
                                   const std::function<void(const std::string& folder)>& prepare)
{
    if (prepare)
        prepare(m_Session.Folder());
    m_Session.AddFile("hold.txt", kHoldScript);
    EXPECT_TRUE(m_Session.Start(m_Session.Folder() + "hold.txt"));
    Passes(settlePasses);
}

void CHeldMenuSession::Passes(int32_t count)
{
    // Once the program has asked to end, the remaining passes do nothing.
    for (int32_t i = 0; i < count; i++)
        m_Session.Pass();
}

CGameController& CHeldMenuSession::Controller() const
{
    // Needs a running game: without a controller there is nothing to refer to.
    return *m_Session.GetController();
}

uint32_t TimesSoundPlayed(const char* name)
{
    CSoundList& sounds = GetSoundList();
    const int32_t index = sounds.FindSound(name, -1);
    // A name the list does not know counts as 0 plays.
    return index < 0 ? 0u : static_cast<uint32_t>(sounds.GetUsage(static_cast<uint32_t>(index)).m_TotalUses);
}
