// The score board's per-frame values: drawn with nothing changing and with
// all four flashing numbers mid-flash, beside the same six texts drawn by
// CFont::DrawText alone; and one repaint of the advertisement box in the
// middle of a turn (twelve "Normal Scale" blits and twelve fills) beside
// SDL_BlitScaled of the same twelve strips.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>

#include "engine/graphics/fonts/font.h"
#include "engine/graphics/frames/frame.h"
#include "game/frontend/score_board/advertisement_rotator.h"
#include "game/frontend/score_board/flashing_number.h"
#include "game/frontend/score_board/score_board.h"
#include "game/frontend/score_board/score_board_look.h"
#include "game/frontend/score_board/ui_layout.h"
#include "tests/support/ui/score_board_text.h"

namespace {

struct CBoardScene
{
    CBoardScene()
    {
        screen.Create(800, 600, 16);
        look.numbers = &numbers;
        look.labels = &labels;
        look.highlighted = &highlighted;
        look.levelName = &levelName;
        values.shownScore = 70370319;
        values.ringsOfGame = 1234;
        values.quellorbs = 3;
        values.ringsOfRound = 4;
        values.shownSpeed = 69;
        values.roundTime = 125.5f;
    }

    CFrame screen;
    CScoreBoardTestFont numbers;
    CScoreBoardTestFont labels;
    CScoreBoardTestFont highlighted;
    CScoreBoardTestFont levelName;
    CScoreBoardLook look;
    CScoreBoardLayout layout;
    CScoreBoardValues values;
};

void BM_ScoreBoardValuesSteady(benchmark::State& state)
{
    CBoardScene scene;
    ResetFlashingNumbers();
    for (auto _ : state)
        DrawScoreBoardNumbers(scene.screen, scene.layout, scene.look, scene.values);
}
BENCHMARK(BM_ScoreBoardValuesSteady);

void BM_ScoreBoardValuesAllFlashing(benchmark::State& state)
{
    CBoardScene scene;
    ResetFlashingNumbers();
    for (auto _ : state)
    {
        // Every flash starts again before it ends, so all four keep going.
        if (GetFlashingNumber(EFlashingNumber::kBallSpeed).GetCounter() == -1 ||
            GetFlashingNumber(EFlashingNumber::kBallSpeed).GetCounter() > 100)
        {
            for (EFlashingNumber which : {EFlashingNumber::kRingsOfGame, EFlashingNumber::kQuellorbs,
                                          EFlashingNumber::kRingsOfRound, EFlashingNumber::kBallSpeed})
                GetFlashingNumber(which).Start();
        }
        DrawScoreBoardNumbers(scene.screen, scene.layout, scene.look, scene.values);
    }
}
BENCHMARK(BM_ScoreBoardValuesAllFlashing);

void BM_SixTextsByFontAlone(benchmark::State& state)
{
    CBoardScene scene;
    const CString texts[] = {"70,370,319", "1,234", "3", "4/5", "69", "2:05:50"};
    const int32_t ys[] = {240, 358, 319, 358, 280, 201};
    for (auto _ : state)
    {
        for (int32_t i = 0; i < 6; i++)
            scene.numbers.DrawText(scene.screen, i == 3 ? 680 : 780, ys[i], texts[i], JUSTIFY_RIGHT);
    }
}
BENCHMARK(BM_SixTextsByFontAlone);

std::unique_ptr<CFrame> MakePicture(uint8_t shade)
{
    auto picture = std::make_unique<CFrame>();
    picture->Create(CAdvertisementRotator::kWidth, CAdvertisementRotator::kHeight, 16);
    picture->Fill(CColor(shade, 255 - shade, 90, 255));
    return picture;
}

void BM_AdvertisementTurnRepaint(benchmark::State& state)
{
    CFrame screen;
    screen.Create(800, 600, 16);
    CAdvertisementRotator rotator(CPoint{649, 16}, 16, nullptr);
    rotator.AddImage(*MakePicture(40));
    rotator.AddImage(*MakePicture(200));
    rotator.Next();
    // Mid-turn: every slat is split, so all twelve halves are drawn.
    rotator.SetFade(0.55f);
    for (auto _ : state)
        rotator.Draw(screen);
}
BENCHMARK(BM_AdvertisementTurnRepaint);

void BM_SdlBlitScaledTwelveStrips(benchmark::State& state)
{
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
    SDL_Surface* before = SDL_CreateRGBSurfaceWithFormat(0, 144, 146, 16, SDL_PIXELFORMAT_RGB565);
    SDL_Surface* after = SDL_CreateRGBSurfaceWithFormat(0, 144, 146, 16, SDL_PIXELFORMAT_RGB565);
    SDL_FillRect(before, nullptr, 0x1234);
    SDL_FillRect(after, nullptr, 0x4321);
    // The split points of the slats at fade 0.55, as the rotator draws them.
    const int splits[6] = {6, 32, 58, 84, 108, 132};
    for (auto _ : state)
    {
        for (int slat = 0; slat < 6; slat++)
        {
            const int left = slat * 24;
            SDL_Rect source{left, 0, 24, 146};
            SDL_Rect oldPart{649 + left, 16, splits[slat] - left, 146};
            SDL_Rect newPart{649 + splits[slat], 16, left + 24 - splits[slat], 146};
            SDL_BlitScaled(before, &source, screen, &oldPart);
            SDL_BlitScaled(after, &source, screen, &newPart);
        }
    }
    SDL_FreeSurface(after);
    SDL_FreeSurface(before);
    SDL_FreeSurface(screen);
}
BENCHMARK(BM_SdlBlitScaledTwelveStrips);

} // namespace

