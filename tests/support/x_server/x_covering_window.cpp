/*
 * Opens a connection of its own to the display, shows a window as large as the screen and gives it
 * the keyboard; the destructor takes window and connection back. Both live in one private struct,
 * which keeps Xlib's header out of the class's header. A null display marks a failed opening, and
 * the destructor and the front check test for it before they call Xlib.
 */
#include "tests/support/x_server/x_covering_window.h"

#include <X11/Xlib.h>

struct ScopedCoveringWindow::Connection
{
    Display* display = nullptr;
    Window window = 0;
};

ScopedCoveringWindow::ScopedCoveringWindow(const std::string& display)
    : m_pConnection(std::make_unique<Connection>())
{
    Connection& c = *m_pConnection;
    c.display = XOpenDisplay(display.c_str());
    if (c.display == nullptr)
        return;
    const int screen = DefaultScreen(c.display);
    c.window = XCreateSimpleWindow(c.display, RootWindow(c.display, screen), 0, 0,
                                   static_cast<unsigned>(DisplayWidth(c.display, screen)),
                                   static_cast<unsigned>(DisplayHeight(c.display, screen)), 0,
                                   BlackPixel(c.display, screen), WhitePixel(c.display, screen));
    // A terminal takes the keys typed into it.
    XSelectInput(c.display, c.window, KeyPressMask | KeyReleaseMask);
    XMapRaised(c.display, c.window);
    XSync(c.display, False);
    // The server refuses the focus to a window that is not viewable, so the mapping comes first.
    XSetInputFocus(c.display, c.window, RevertToPointerRoot, CurrentTime);
    // Xlib buffers requests; this round trip has the server act on them before the constructor
    // returns.
    XSync(c.display, False);
}

ScopedCoveringWindow::~ScopedCoveringWindow()
{
    Connection& c = *m_pConnection;
    if (c.display == nullptr)
        return;
    if (c.window != 0)
        XDestroyWindow(c.display, c.window);
    XCloseDisplay(c.display);
}

// The root's children come bottom to top.
bool ScopedCoveringWindow::IsInFront() const
{
    const Connection& c = *m_pConnection;
    if (c.display == nullptr || c.window == 0)
        return false;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(c.display, DefaultRootWindow(c.display), &root, &parent, &children, &count))
        return false;
    Window front = 0;
    // Looks from the top down and passes over unmapped windows: of three children, indexes 2, 1
    // and 0 are tried in turn.
    for (unsigned i = count; i > 0 && front == 0; i--)
    {
        XWindowAttributes attributes = {};
        if (XGetWindowAttributes(c.display, children[i - 1], &attributes) && attributes.map_state == IsViewable)
            front = children[i - 1];
    }
    if (children != nullptr)
        XFree(children);
    return front == c.window;
}
