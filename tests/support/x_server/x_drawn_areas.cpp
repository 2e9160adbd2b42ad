/*
 * Counts the drawing on a display: it loads the damage library at run time, puts a watch on the
 * windows below the root and adds up the reported rectangles until the time is over. The set of
 * watched windows is shared by the first walk and the later map events, so that a window gets one
 * watch. Reports caused by starting the first watches are drained before the clock starts. A
 * missing library, function or extension leaves watched false and the counts at zero.
 */
#include "tests/support/x_server/x_drawn_areas.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <poll.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <set>

namespace {

// As the X damage library lays them out (its headers are not installed
// with the server).
using Damage = XID;
constexpr int DAMAGE_REPORT_RAW_RECTANGLES = 0;
constexpr int DAMAGE_NOTIFY = 0;
// The library's event arrives inside an XEvent and is read through a cast, so the order and types
// of these fields must stay as the library has them.
struct DamageNotifyEvent
{
    int type;
    unsigned long serial;
    Bool send_event;
    Display* display;
    Drawable drawable;
    Damage damage;
    int level;
    Bool more;
    Time timestamp;
    XRectangle area;
    XRectangle geometry;
};

struct DamageLibrary
{
    using QueryExtension = Bool (*)(Display*, int*, int*);
    using Create = Damage (*)(Display*, Drawable, int);

    // A function the library lacks becomes a null pointer, to be tested before use. The pointers
    // are good only while the library stays loaded.
    explicit DamageLibrary(void* library)
        : queryExtension(std::bit_cast<QueryExtension>(dlsym(library, "XDamageQueryExtension")))
        , create(std::bit_cast<Create>(dlsym(library, "XDamageCreate")))
    {
    }

    QueryExtension queryExtension;
    Create create;
};

// Windows that go while they are looked at are no error.
int IgnoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

void WatchTree(Display* display, const DamageLibrary& damage, Window window, std::set<Window>& watched)
{
    // A window hidden and shown again is already in the set; a second watch would report its
    // drawing twice.
    if (!watched.insert(window).second)
        return;
    // Asks for the map events of the window's children, through which windows shown later join the
    // watch.
    XSelectInput(display, window, SubstructureNotifyMask);
    damage.create(display, window, DAMAGE_REPORT_RAW_RECTANGLES);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0)
        return;
    for (unsigned int i = 0; i < count; i++)
        WatchTree(display, damage, children[i], watched);
    if (children)
        XFree(children);
}

} // namespace

DrawnAreas WatchDrawnAreas(const std::string& displayName, double seconds)
{
    DrawnAreas drawn;
    void* library = dlopen("libXdamage.so.1", RTLD_NOW | RTLD_LOCAL);
    Display* display = XOpenDisplay(displayName.c_str());
    if (!library || !display)
    {
        if (display)
            XCloseDisplay(display);
        if (library)
            dlclose(library);
        return drawn;
    }
    const DamageLibrary damage(library);
    int eventBase = 0;
    int errorBase = 0;
    if (damage.queryExtension && damage.create && damage.queryExtension(display, &eventBase, &errorBase))
    {
        drawn.watched = true;
        // Xlib's default handler would end the whole test process at the first error, such as a
        // request for a window just destroyed.
        XErrorHandler previous = XSetErrorHandler(IgnoreErrors);
        std::set<Window> watched;
        // The root's own damage is its background, not a client's drawing.
        Window root = DefaultRootWindow(display);
        watched.insert(root);
        XSelectInput(display, root, SubstructureNotifyMask);
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, root, &root, &parent, &children, &count) != 0)
        {
            for (unsigned int i = 0; i < count; i++)
                WatchTree(display, damage, children[i], watched);
            if (children)
                XFree(children);
        }
        // A window is reported drawn whole when its watch starts.
        XSync(display, False);
        while (XPending(display) > 0)
        {
            XEvent event;
            XNextEvent(display, &event);
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now())
        {
            // The time left is cut to whole milliseconds, so 0.4 ms would become 0 and the loop
            // would spin; the added one makes it a wait of 1 ms.
            pollfd connection = {ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1,
                 static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count()) + 1);
            while (XPending(display) > 0)
            {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == MapNotify)
                    WatchTree(display, damage, event.xmap.window, watched);
                else if (event.type == eventBase + DAMAGE_NOTIFY)
                {
                    const XRectangle& area = reinterpret_cast<const DamageNotifyEvent&>(event).area;
                    // Areas of 10x4 and 5x5 pixels count as 2 requests, 65 pixels and a largest of
                    // 40; overlapping areas are counted again.
                    const int64_t pixels = int64_t{area.width} * area.height;
                    drawn.requests++;
                    drawn.pixels += pixels;
                    drawn.largest = std::max(drawn.largest, pixels);
                }
            }
        }
        // Brings in the errors of the last requests while they are still ignored.
        XSync(display, False);
        XSetErrorHandler(previous);
    }
    XCloseDisplay(display);
    dlclose(library);
    return drawn;
}
