/*
 * Asks the server for the pointer over a short connection of its own, which is closed before the
 * answer is judged so that neither outcome leaves it open.
 */
#include "tests/support/x_server/x_pointer.h"

#include <X11/Xlib.h>

std::optional<CPoint> XPointerPosition(const std::string& display)
{
    Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr)
        return std::nullopt;
    Window root = 0, child = 0;
    int x = 0, y = 0, inWindowX = 0, inWindowY = 0;
    unsigned int buttons = 0;
    // Measured from the root window's corner.
    const bool queried = XQueryPointer(connection, DefaultRootWindow(connection), &root, &child, &x, &y, &inWindowX,
                                       &inWindowY, &buttons) != False;
    XCloseDisplay(connection);
    if (!queried)
        return std::nullopt;
    return CPoint{x, y};
}
