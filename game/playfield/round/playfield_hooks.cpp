/*
 * Keeps the one table of hooks and hands it out by mutable reference, so an entry replaced by one
 * caller is what later callers reach.
 */
#include "game/playfield/round/playfield_hooks.h"

namespace {

// Entries fill the struct by position, so their order must follow the header's.
constinit CPlayfieldHooks s_PlayfieldHooks = {
    []() {},
    []() {},
    []() {},
    []() {},
    []() -> int32_t { return 1; },
    []() {},
    [](const char*) {},
    [](int32_t, bool) {},
    [](int32_t) -> CPlayerControls* { return nullptr; },
    []() -> int32_t { return 2; },
    []() -> CDirtyRectFrame* { return nullptr; },
    []() { return false; },
    []() {},
    [](uint32_t, CGameStats*, const CString&) {},
    [](const char*, CFrameInterface*) {},
    [](CFrameInterface*) {},
    [](CFrameInterface*, int32_t) {},
    []() {},
    []() {},
    []() {},
    []() {},
    []() {},
};

} // namespace

CPlayfieldHooks& GetPlayfieldHooks()
{
    return s_PlayfieldHooks;
}
