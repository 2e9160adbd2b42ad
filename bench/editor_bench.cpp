// The level editor's work per edit on round 1 of the generated standard set,
// padded to 100 and 300 bricks: laying the round out again for editing
// beside laying it out for play (what a round start costs), each a share
// of a 16.67 ms frame; the vertex snap of 20 selected bricks among 300; and
// the clipboard's class query for a copied 300-brick selection, answered
// from its cache and read afresh as after every change of the clipboard.
#include <benchmark/benchmark.h>

#include "bench/support/editor_session.h"
#include "editor/clipboard/object_clipboard.h"
#include "editor/window/level_editor_window.h"
#include "engine/platform/display/clipboard.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/frontend/controller/game_controller.h"
#include "game/playfield/round/playfield.h"

namespace {

using bench_editor::GetSession;

// Pads the round with copies of its bricks in a grid, or drops the last
// ones, to the count, and lays it out again.
CBrickLayout* RoundOfBricks(uint32_t count)
{
    CBrickLayout* round = GetPlayfield()->GetCurrentRound();
    round->DetachBrickAIs();
    const uint32_t original = round->GetBrickCount();
    while (round->GetBrickCount() > count)
        round->RemoveBrick(round->GetBrick(round->GetBrickCount() - 1));
    for (uint32_t i = round->GetBrickCount(); i < count; i++)
    {
        CBrickBase* copy = static_cast<CBrickBase*>(round->GetBrick(i % original)->CreateSameClass());
        copy->m_StartPosition = Vector2{static_cast<float>(20 + (i % 15) * 40), static_cast<float>(40 + (i / 15) * 20)};
        round->AppendBrick(copy);
    }
    GetSession().editor->RelayRound(false);
    return round;
}

bool Ready(benchmark::State& state)
{
    if (GetSession().editor == nullptr)
    {
        state.SkipWithError("the editor did not open");
        return false;
    }
    return true;
}

void BM_RelayRound(benchmark::State& state)
{
    if (!Ready(state))
        return;
    RoundOfBricks(static_cast<uint32_t>(state.range(0)));
    for (auto _ : state)
        GetSession().editor->RelayRound(true);
}
BENCHMARK(BM_RelayRound)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_InstantiateForPlay(benchmark::State& state)
{
    if (!Ready(state))
        return;
    CBrickLayout* round = RoundOfBricks(static_cast<uint32_t>(state.range(0)));
    for (auto _ : state)
    {
        // The editor's sprites carry the round's own bricks: they are let go
        // first, as the editor does before anything else lays the round out.
        round->DetachBrickAIs();
        round->InstantiateForPlay(false);
    }
    GetSession().editor->RelayRound(false);
}
BENCHMARK(BM_InstantiateForPlay)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

void SelectFirst(CBrickLayout* round, uint32_t count)
{
    CDynamicArray<CObject*> objects;
    for (uint32_t i = 0; i < count; i++)
        objects.Add(round->GetBrick(i));
    GetSession().editor->SetSelection(objects);
}

void BM_SnapSelection(benchmark::State& state)
{
    if (!Ready(state))
        return;
    CBrickLayout* round = RoundOfBricks(300);
    SelectFirst(round, 20);
    int32_t direction = 1;
    for (auto _ : state)
    {
        GetSession().editor->SnapSelection(direction, 0, 6);
        direction = -direction;
    }
    GetSession().editor->RelayRound(false);
}
BENCHMARK(BM_SnapSelection)->Unit(benchmark::kMicrosecond);

void PeekClass(benchmark::State& state, bool cached)
{
    if (!Ready(state))
        return;
    CBrickLayout* round = RoundOfBricks(300);
    SelectFirst(round, 300);
    GetSession().editor->Copy(true);
    for (auto _ : state)
    {
        if (!cached)
            NoteClipboardChanged();
        benchmark::DoNotOptimize(CObjectClipboard::Get().PeekClass());
    }
    GetSession().editor->RelayRound(false);
}

void BM_PeekClassCached(benchmark::State& state)
{
    PeekClass(state, true);
}
BENCHMARK(BM_PeekClassCached);

void BM_PeekClassUncached(benchmark::State& state)
{
    PeekClass(state, false);
}
BENCHMARK(BM_PeekClassUncached)->Unit(benchmark::kMicrosecond);

} // namespace
