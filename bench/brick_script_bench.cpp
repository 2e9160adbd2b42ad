/*
 * Times one update of a field of bricks at three levels of cost. MakeBricks builds the sprite
 * list, with or without plug-ins on the bricks, and UpdateBricks advances that list once per
 * iteration, so subtracting the scriptless time from the scripted one gives the share of the
 * scripts. The plain loop keeps the same kind of state in a flat vector and serves as the floor
 * for both. Setup stays outside the timed loops, and state carries over from one iteration to the
 * next, as it does between frames.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/maths/maths_helpers.h"
#include "game/bricks/actions/action_multiple_actions.h"
#include "game/bricks/actions/action_play_sound.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/plug_ins/brick_movement_support.h"
#include "game/bricks/plug_ins/brick_plug_in_move_between_points.h"
#include "game/bricks/plug_ins/brick_plug_in_triggers.h"
#include "game/bricks/scripts/script_position.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_list.h"

// A round's scripts in one frame: 400 bricks each moving back and forth
// between two points while an every-second trigger fires two sound
// actions, beside the same bricks without scripts and beside a plain loop
// over 400 structs doing the same eased lerp and countdown. Items are
// bricks: ns per brick is the time per item.

namespace {

// Shared by the three benchmarks, so their times per item can be compared directly.
constexpr int32_t kBricks = 400;

// The least brick: no style, no look.
class CBenchBrick : public CBrickBase
{
public:
    const CString& GetTypeDisplayName() const override { return m_Name; }
    bool MustBeDestroyedToFinish() const override { return false; }
    CClassInfo* GetStyleSheetClass() const override { return nullptr; }
};

CBrickPlugIn* NewBetweenPoints()
{
    // SetDefaults runs before the bench's own values are assigned, so that it cannot overwrite
    // them.
    auto* move = new CBrickPlugInMoveBetweenPoints();
    move->SetDefaults();
    move->m_TimeToCompleteOneLeg = 1.5f;
    return move;
}

CBrickPlugIn* NewEveryXSecondsOfTwoSounds()
{
    auto* every = new CBrickPlugInTriggerActionEveryXSeconds();
    every->SetDefaults();
    every->m_TimeToWait = 1.0f;
    every->m_RepeatLimit = 0;
    auto* actions = new CActionSimultaneousActions();
    actions->SetDefaults();
    for (int32_t i = 0; i < 2; i++)
    {
        auto* sound = new CActionPlaySound();
        sound->SetDefaults();
        actions->AddAction(sound);
    }
    // Both sounds hang under one action, so a single firing of the trigger starts the pair.
    every->m_pAction = actions;
    return every;
}

std::unique_ptr<CSpriteList> MakeBricks(bool scripted)
{
    auto list = std::make_unique<CSpriteList>();
    for (int32_t i = 0; i < kBricks; i++)
    {
        auto* brick = new CBenchBrick();
        brick->SetDefaults();
        brick->m_StartPosition = Vector2{20.0f + 30.0f * static_cast<float>(i % 20), 20.0f + 25.0f * (i / 20.0f)};
        if (scripted)
        {
            brick->GetPlugIns().AddPlugIn(NewBetweenPoints());
            brick->GetPlugIns().AddPlugIn(NewEveryXSecondsOfTwoSounds());
        }
        // The list takes sprites, so a brick gets into it through the sprite it is attached to.
        auto* sprite = new CGameSprite();
        brick->AttachToSprite(sprite);
        list->Append(sprite);
    }
    return list;
}

void UpdateBricks(benchmark::State& state, bool scripted)
{
    std::unique_ptr<CSpriteList> bricks = MakeBricks(scripted);
    for (auto _ : state)
    {
        bricks->UpdateAndReap();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBricks);
}

void BM_ScriptedBricks(benchmark::State& state)
{
    UpdateBricks(state, true);
}
BENCHMARK(BM_ScriptedBricks);

void BM_BricksWithoutScripts(benchmark::State& state)
{
    UpdateBricks(state, false);
}
BENCHMARK(BM_BricksWithoutScripts);

struct PlainMover
{
    Vector2 p1;
    Vector2 p2;
    Vector2 position;
    // Linear share of the way from p1 to p2, kept between 0 and 1 by the turn at either end;
    // easing is applied only when the position is worked out.
    float fraction;
    // Either 1, towards p2, or -1, back towards p1.
    float direction;
    // Updates since the last firing.
    uint32_t updates;
    uint32_t fired;
};

void BM_PlainLerpAndCountdownLoop(benchmark::State& state)
{
    std::vector<PlainMover> movers(kBricks);
    for (int32_t i = 0; i < kBricks; i++)
    {
        const Vector2 start{54.0f + 30.0f * static_cast<float>(i % 20), 43.0f + 25.0f * (i / 20.0f)};
        // Starts at rest on p1 with direction 1, so the first update heads for p2, 100 units to
        // the right.
        movers[static_cast<size_t>(i)] = PlainMover{start, Vector2Add(start, Vector2{100.0f, 0.0f}), start, 0.0f,
                                                    1.0f, 0, 0};
    }
    // Uses the same 1.5 as the scripted bricks' leg time, and is worked out once because it is the
    // same for each mover.
    const float advance = ProgressPerUpdate(1.5f);
    for (auto _ : state)
    {
        for (PlainMover& mover : movers)
        {
            mover.fraction += advance * mover.direction;
            if (mover.fraction <= 0.0f || mover.fraction >= 1.0f)
            {
                // Overshoot is reflected rather than cut off, so no travel is lost at a turn: 1.01
                // becomes 0.99 and -0.01 becomes 0.01.
                mover.fraction = mover.fraction <= 0.0f ? -mover.fraction : 2.0f - mover.fraction;
                mover.direction = -mover.direction;
            }
            mover.position = LerpPointRound(mover.p1, mover.p2, EaseProgress(mover.fraction, 20.0f));
            // The elapsed time is the update count times the step, not a running sum, so rounding
            // errors do not pile up.
            if (1.0f - static_cast<float>(++mover.updates) * CBrickBase::kPlugInStep <= 0.0f)
            {
                mover.updates = 0;
                mover.fired += 2;
            }
        }
        // Nothing reads the movers afterwards; without these two calls the compiler could drop the
        // work being timed.
        benchmark::DoNotOptimize(movers.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBricks);
}
BENCHMARK(BM_PlainLerpAndCountdownLoop);

} // namespace
