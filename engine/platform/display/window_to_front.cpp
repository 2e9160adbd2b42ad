#include "engine/platform/display/window_to_front.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

const char* const kX11Mark = "x11 ";
// ICCCM's state of a window its manager has minimised.
constexpr long kIconicState = 3;
// EWMH: the request comes from a pager or task bar, a person's choice,
// which a manager's focus-stealing guard lets through.
constexpr long kSourceIsPager = 2;

// A window gone, or a number that is no window, is an error the X library
// would otherwise end the process for.
int s_XErrors = 0;

int CountXError(Display*, XErrorEvent*)
{
    s_XErrors++;
    return 0;
}

struct DisplayCloser
{
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// The first 32-bit value of a window's property of that name and type;
// false when the window has no such property.
bool ReadFirstValue(Display* display, Window window, const char* name, Atom type, long& value)
{
    const Atom property = XInternAtom(display, name, True);
    if (property == None)
        return false;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    const bool read = XGetWindowProperty(display, window, property, 0, 1, False, type, &actualType, &format, &count,
                                         &left, &data) == Success &&
                      data != nullptr && format == 32 && count == 1;
    if (read)
        value = reinterpret_cast<const long*>(data)[0];
    if (data != nullptr)
        XFree(data);
    return read;
}

bool IsIconified(Display* display, Window window)
{
    long state = 0;
    return ReadFirstValue(display, window, "WM_STATE", AnyPropertyType, state) && state == kIconicState;
}

// A manager that follows the desktop's common rules (EWMH) names a window
// of its own on the root.
bool HasWindowManager(Display* display)
{
    long checkWindow = 0;
    return ReadFirstValue(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, checkWindow);
}

void AskManagerToActivate(Display* display, Window window)
{
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = kSourceIsPager;
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

WindowToFront BringX11WindowToFront(Display* display, Window window)
{
    XWindowAttributes attributes = {};
    if (!XGetWindowAttributes(display, window, &attributes) || s_XErrors > 0)
        return WindowToFront::OUT_OF_REACH;
    // Unmapped and not minimised by a manager: its program has not shown it
    // yet, and mapping it now would show it before its first picture.
    if (attributes.map_state == IsUnmapped && !IsIconified(display, window))
        return WindowToFront::NOT_SHOWN_YET;
    if (HasWindowManager(display))
        AskManagerToActivate(display, window);
    else
    {
        // No one to ask: the server raises the window and gives it the
        // keyboard, which the window typed into (a terminal) holds.
        XMapRaised(display, window);
        if (attributes.map_state == IsViewable)
            XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    }
    XSync(display, False);
    return s_XErrors > 0 ? WindowToFront::OUT_OF_REACH : WindowToFront::BROUGHT;
}

} // namespace

std::string DescribeWindowForOtherCopies(WindowHandle window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return std::string();
    return kX11Mark + std::string(DisplayString(info.info.x11.display)) + " " +
           std::to_string(static_cast<uint64_t>(info.info.x11.window));
}

WindowToFront BringWindowToFront(const std::string& description)
{
    const std::string mark = kX11Mark;
    const size_t lastBlank = description.rfind(' ');
    if (description.compare(0, mark.size(), mark) != 0 || lastBlank < mark.size())
        return WindowToFront::OUT_OF_REACH;
    const std::string displayName = description.substr(mark.size(), lastBlank - mark.size());
    char* end = nullptr;
    const unsigned long long number = std::strtoull(description.c_str() + lastBlank + 1, &end, 10);
    if (end == nullptr || *end != '\0' || number == 0)
        return WindowToFront::OUT_OF_REACH;
    // This process's display: a copy running on another one is out of the
    // person's sight here.
    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display || displayName != DisplayString(display.get()))
        return WindowToFront::OUT_OF_REACH;
    s_XErrors = 0;
    XErrorHandler previous = XSetErrorHandler(CountXError);
    const WindowToFront answer = BringX11WindowToFront(display.get(), static_cast<Window>(number));
    XSetErrorHandler(previous);
    return answer;
}
