#pragma once

#include <cstdint>

// The input a test sends through the program's injected input: keys by their
// set-1 scan codes, as the keyboard sends them (extended keys with 0x100),
// and mouse buttons by their bits in the pointer's button mask.
constexpr int32_t kEscapeScan = 1;
constexpr int32_t kBackspaceScan = 14;
constexpr int32_t kTabScan = 15;
constexpr int32_t kEnterScan = 28;
constexpr int32_t kCtrlScan = 29;
constexpr int32_t kShiftScan = 42;
constexpr int32_t kAltScan = 56;
constexpr int32_t kSpaceScan = 57;
// The backquote key, which opens the round list in the level editor.
constexpr int32_t kBackquoteScan = 41;
// F1 opens the controls window in a game; F5 changes the background's detail.
constexpr int32_t kF1Scan = 59;
constexpr int32_t kF5Scan = 63;
constexpr int32_t kF6Scan = 64;
constexpr int32_t kF10Scan = 68;
// The player's "Timeout" key.
constexpr int32_t kPauseScan = 69;
constexpr int32_t kDeleteScan = 0x153;
constexpr int32_t kInsertScan = 0x152;
constexpr int32_t kHomeScan = 0x147;
constexpr int32_t kEndScan = 0x14F;
constexpr int32_t kPageUpScan = 0x149;
constexpr int32_t kPageDownScan = 0x151;
constexpr int32_t kUpScan = 0x148;
constexpr int32_t kDownScan = 0x150;
constexpr int32_t kLeftScan = 0x14B;
constexpr int32_t kRightScan = 0x14D;
// The clipboard's letters, typed with Ctrl held: cut, copy, paste.
constexpr int32_t kXScan = 45;
constexpr int32_t kCScan = 46;
constexpr int32_t kVScan = 47;
// "m", the level editor's letter for the round's window.
constexpr int32_t kRoundWindowScan = 50;

constexpr uint32_t kLeftButton = 1;
constexpr uint32_t kRightButton = 2;
constexpr uint32_t kMiddleButton = 4;
