#!/usr/bin/env python3
"""What an X server is asked to show, for the measuring scripts.

x_watch.py first-picture -- COMMAND...
    Starts COMMAND and prints the seconds from its start until one of its
    windows first shows a pixel that is not black.
x_watch.py pixels SECONDS WINDOW
    Prints the pixels the clients draw into the window WINDOW (an id, as
    xdotool gives it) and the windows inside it over SECONDS, and the
    drawing requests, a second:
    each rectangle the server reports damaged once (the DAMAGE extension,
    raw rectangles), so a request that draws a few pixels counts those.

Uses the X libraries through ctypes (no Python modules to install); the
display is $DISPLAY.
"""
import ctypes
import os
import select
import subprocess
import sys
import time

x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XDefaultScreen.argtypes = [ctypes.c_void_p]
x11.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.c_void_p]
x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p,
                           ctypes.c_void_p]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XSetErrorHandler.argtypes = [ctypes.c_void_p]

Z_PIXMAP = 2
ALL_PLANES = ctypes.c_ulong(-1).value
MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
RAW_RECTANGLES = 0


class XImageHead(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int)]


class XRectangle(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort)]


class DamageNotify(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("drawable", ctypes.c_ulong), ("damage", ctypes.c_ulong),
                ("level", ctypes.c_int), ("more", ctypes.c_int), ("timestamp", ctypes.c_ulong),
                ("area", XRectangle), ("geometry", XRectangle)]


class MapNotify(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("damage", DamageNotify), ("map", MapNotify), ("pad", ctypes.c_long * 24)]


def open_display():
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("x_watch.py: cannot open the display %s" % os.environ.get("DISPLAY", ""))
    return display


def load_damage(display):
    damage = ctypes.CDLL("libXdamage.so.1")
    damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                             ctypes.POINTER(ctypes.c_int)]
    damage.XDamageCreate.restype = ctypes.c_ulong
    damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
    event_base = ctypes.c_int()
    error_base = ctypes.c_int()
    if not damage.XDamageQueryExtension(display, ctypes.byref(event_base), ctypes.byref(error_base)):
        sys.exit("x_watch.py: the X server has no DAMAGE extension")
    return damage, event_base.value


# Ignores the errors of windows that went before they were looked at.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda display, error: 0)


def shows_something(display, window, area):
    image = x11.XGetImage(display, window, area.x, area.y, area.width, area.height, ALL_PLANES, Z_PIXMAP)
    if not image:
        return False
    head = XImageHead.from_address(image)
    data = ctypes.string_at(head.data, head.bytes_per_line * head.height)
    x11.XDestroyImage(image)
    return data.count(0) != len(data)


def watch_window_and_children(display, damage, window, watched):
    """Damage on the window and every window under it, and word of the
    windows mapped under them later."""
    if window in watched:
        return
    watched.add(window)
    x11.XSelectInput(display, window, SUBSTRUCTURE_NOTIFY_MASK)
    damage.XDamageCreate(display, window, RAW_RECTANGLES)
    root = ctypes.c_ulong()
    parent = ctypes.c_ulong()
    children = ctypes.POINTER(ctypes.c_ulong)()
    count = ctypes.c_uint()
    if x11.XQueryTree(display, window, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(children),
                      ctypes.byref(count)):
        for i in range(count.value):
            watch_window_and_children(display, damage, children[i], watched)
        if children:
            x11.XFree(children)


def first_picture(command):
    """The first time a window shows a pixel that is not black: each area a
    client draws into a window is read back until one is not all black."""
    display = open_display()
    x11.XSetErrorHandler(ERROR_HANDLER)
    damage, damage_event = load_damage(display)
    root = x11.XDefaultRootWindow(display)
    x11.XSelectInput(display, root, SUBSTRUCTURE_NOTIFY_MASK)
    x11.XSync(display, 0)
    connection = x11.XConnectionNumber(display)
    watched = set()
    event = XEvent()
    start = time.monotonic()
    program = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    seconds = None
    while seconds is None and time.monotonic() - start < 30 and program.poll() is None:
        select.select([connection], [], [], 0.1)
        while seconds is None and x11.XPending(display):
            x11.XNextEvent(display, ctypes.byref(event))
            if event.type == MAP_NOTIFY:
                watch_window_and_children(display, damage, event.map.window, watched)
            elif event.type == damage_event:
                drawn = time.monotonic() - start
                if shows_something(display, event.damage.drawable, event.damage.area):
                    seconds = drawn
    program.terminate()
    try:
        program.wait(5)
    except subprocess.TimeoutExpired:
        program.kill()
        program.wait()
    if seconds is None:
        sys.exit("x_watch.py: no picture within 30 seconds")
    print("%.3f" % seconds)


def pixels(seconds, window):
    display = open_display()
    damage, event_base = load_damage(display)
    x11.XSetErrorHandler(ERROR_HANDLER)
    watch_window_and_children(display, damage, window, set())
    # A window is reported drawn whole when its watch starts.
    x11.XSync(display, 0)
    event = XEvent()
    while x11.XPending(display):
        x11.XNextEvent(display, ctypes.byref(event))
    connection = x11.XConnectionNumber(display)
    total = 0
    requests = 0
    end = time.monotonic() + seconds
    while True:
        left = end - time.monotonic()
        if left <= 0:
            break
        select.select([connection], [], [], left)
        while x11.XPending(display):
            x11.XNextEvent(display, ctypes.byref(event))
            if event.type == event_base:
                area = event.damage.area
                total += area.width * area.height
                requests += 1
    print("%.0f %.1f" % (total / seconds, requests / seconds))


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "first-picture" and sys.argv[2] == "--":
        first_picture(sys.argv[3:])
    elif len(sys.argv) == 4 and sys.argv[1] == "pixels":
        pixels(float(sys.argv[2]), int(sys.argv[3], 0))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
