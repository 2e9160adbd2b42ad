#pragma once

#include <cstdint>

#include "engine/core/geometry/point.h"

class CJWindow;

// A press belongs to the windows that stood under the pointer when it
// began. A window that opened since, over the place pressed, did not see
// the press and was not seen by the person pressing: it takes no part in
// the press, nor in its release, nor in the second press of the double
// click the press began. The root names the press it routes for as long as
// it routes it; windows are dated by the mouse's press count when they
// open (CJWindow::GetOpenedAtPress).
class CRoutedPressScope
{
public:
    // pressCount: the mouse's press count when the press was taken (for a
    // double click's second press, when its first was).
    CRoutedPressScope(uint64_t pressCount, CPoint point);
    ~CRoutedPressScope();

    CRoutedPressScope(const CRoutedPressScope&) = delete;
    CRoutedPressScope& operator=(const CRoutedPressScope&) = delete;
};

// True while the root routes a press, or its release.
bool IsRoutingPress();
// True while the root routes a press and the window opened since that
// press began.
bool OpenedSinceRoutedPress(const CJWindow& window);
// The same, the window lying over the place pressed.
bool OpenedOverRoutedPress(const CJWindow& window);
