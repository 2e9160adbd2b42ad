#!/usr/bin/env python3
"""picture_pair.py BEFORE.TGA AFTER.TGA OUT.png: writes the two pictures side
by side with a third beside them that shows where they differ (the pixels
that differ in red over a dimmed copy of the later picture), and prints how
many pixels differ and the rectangle they lie in. Reads pictures with the
README picture's own reader, so it needs nothing but the standard library."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs", "screenshot"))
from tga_to_png import read_tga, write_png  # noqa: E402

GAP = 8
GAP_COLOUR = (255, 255, 255)
DIFFERS = (255, 0, 0)


def read_or_none(path):
    # A damaged or foreign picture is told of, not a reason to stop.
    try:
        return read_tga(path)
    except (SystemExit, IndexError, ValueError, OSError) as error:
        print(f"{path}: cannot be read as a picture ({error})")
        return None


def pixel(rows, width, height, x, y):
    return rows[y][x] if x < width and y < height else (0, 0, 0)


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: picture_pair.py BEFORE.TGA AFTER.TGA OUT.png")
    before = read_or_none(sys.argv[1])
    after = read_or_none(sys.argv[2])
    if before is None or after is None:
        return
    (bw, bh, brows), (aw, ah, arows) = before, after
    width, height = max(bw, aw), max(bh, ah)
    gap = [GAP_COLOUR] * GAP
    out = []
    count = 0
    left, top, right, bottom = width, height, -1, -1
    for y in range(height):
        difference = []
        for x in range(width):
            b = pixel(brows, bw, bh, x, y)
            a = pixel(arows, aw, ah, x, y)
            if a != b:
                count += 1
                left, top, right, bottom = min(left, x), min(top, y), max(right, x), max(bottom, y)
                difference.append(DIFFERS)
            else:
                grey = (a[0] + a[1] + a[2]) // 9
                difference.append((grey, grey, grey))
        row_before = [pixel(brows, bw, bh, x, y) for x in range(width)]
        row_after = [pixel(arows, aw, ah, x, y) for x in range(width)]
        out.append(row_before + gap + row_after + gap + difference)
    write_png(sys.argv[3], width * 3 + GAP * 2, height, out)
    sizes = "" if (bw, bh) == (aw, ah) else f"; {bw}x{bh} before, {aw}x{ah} after"
    where = f" in ({left},{top})-({right},{bottom})" if count else ""
    print(f"{count} pixels differ{where}{sizes}")


if __name__ == "__main__":
    main()
