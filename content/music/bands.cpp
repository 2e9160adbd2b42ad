#include "content/music/bands.h"

// clang-format off
//                                     saw   sq    tri   detune  cutoff rise  res    attack  decay  sus    release pan     spread gain
const CBand kClubBand = {
    /* lead */                        {0.5f, 0.4f, 0.0f, 1.004f, 1400,  2500, 0.35f, 0.008f, 0.25f, 0.55f, 0.12f,  0.1f,   0.3f,  0.22f},
    /* bass */                        {0.7f, 0.0f, 0.5f, 0.5f,   300,   900,  0.4f,  0.004f, 0.18f, 0.6f,  0.06f,  0.0f,   0.0f,  0.35f},
    /* chords */                      {0.6f, 0.0f, 0.3f, 1.006f, 900,   400,  0.1f,  0.35f,  1.0f,  0.8f,  0.6f,   0.0f,   0.8f,  0.09f},
    /* arpeggio */                    {0.0f, 0.5f, 0.6f, 1.002f, 1200,  3000, 0.2f,  0.002f, 0.12f, 0.0f,  0.08f,  -0.25f, 0.4f,  0.14f},
    //                                 kick low, sweep, snare tone, rattle, hats closed and open
    /* drums */                       {45.0f, 115.0f, 185.0f, 2600.0f, 0.05f, 0.45f},
    0.3f};

const CBand kGlassBand = {
    /* lead */                        {0.0f, 0.15f, 0.9f, 2.0f,  2200,  800,  0.1f,  0.06f,  0.4f,  0.8f,  0.3f,   -0.15f, 0.2f,  0.26f},
    /* bass */                        {0.2f, 0.0f, 1.0f, 0.5f,   220,   300,  0.2f,  0.01f,  0.3f,  0.8f,  0.12f,  0.0f,   0.0f,  0.4f},
    /* chords */                      {0.5f, 0.2f, 0.2f, 1.01f,  700,   200,  0.05f, 0.8f,   1.5f,  0.9f,  1.0f,   0.0f,   0.9f,  0.1f},
    /* arpeggio */                    {0.0f, 0.3f, 0.7f, 3.0f,   3000,  2000, 0.3f,  0.001f, 0.35f, 0.0f,  0.3f,   0.3f,   0.5f,  0.12f},
    /* drums */                       {50.0f, 70.0f, 240.0f, 4000.0f, 0.03f, 0.25f},
    0.45f};

const CBand kBrassBand = {
    /* lead */                        {0.8f, 0.1f, 0.0f, 1.008f, 900,   3500, 0.2f,  0.03f,  0.2f,  0.7f,  0.08f,  -0.1f,  0.4f,  0.2f},
    /* bass */                        {0.3f, 0.6f, 0.0f, 0.5f,   400,   1500, 0.5f,  0.002f, 0.12f, 0.3f,  0.05f,  0.0f,   0.0f,  0.33f},
    /* chords */                      {0.0f, 0.5f, 0.5f, 2.0f,   1500,  0,    0.0f,  0.01f,  0.5f,  0.85f, 0.15f,  0.0f,   0.6f,  0.07f},
    /* arpeggio */                    {0.0f, 0.0f, 1.0f, 4.0f,   2500,  1500, 0.1f,  0.001f, 0.18f, 0.0f,  0.1f,   0.25f,  0.3f,  0.18f},
    /* drums */                       {55.0f, 160.0f, 200.0f, 1800.0f, 0.04f, 0.3f},
    0.2f};
// clang-format on
