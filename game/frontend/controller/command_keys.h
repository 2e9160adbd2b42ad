#pragma once

#include <cstdint>

// The engine key codes of the controller's command keys.
constexpr int32_t kKeyF5 = 2;
constexpr int32_t kKeyF1 = 19;
constexpr int32_t kKeyF7 = 21;
constexpr int32_t kKeyF10 = 25;
constexpr int32_t kKeyF11 = 26;
constexpr int32_t kKeyF6 = 28;
constexpr int32_t kKeyF9 = 29;
constexpr int32_t kKeyExclamationMark = 33;
constexpr int32_t kKeyNumberSign = 35;
constexpr int32_t kKeyAtSign = 64;
constexpr int32_t kKeyTilde = 126;
