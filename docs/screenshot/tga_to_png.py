#!/usr/bin/env python3
"""tga_to_png.py IN.TGA OUT.png [SCALE]: writes a true-colour TGA (raw or
run-length, 16, 24 or 32 bits) as an 8-bit RGB PNG, shrunk by the whole
factor SCALE (the mean of each SCALE x SCALE block), with nothing but the
standard library, so the README's picture needs no image tool."""
import struct
import sys
import zlib


def read_tga(path):
    data = open(path, "rb").read()
    id_length, colour_map_type, image_type = data[0], data[1], data[2]
    map_length, map_entry_bits = struct.unpack_from("<HB", data, 5)
    width, height, bits, descriptor = struct.unpack_from("<HHBB", data, 12)
    if colour_map_type != 0 or image_type not in (2, 10) or bits not in (16, 24, 32):
        sys.exit(f"{path}: not a true-colour TGA")
    pos = 18 + id_length + map_length * ((map_entry_bits + 7) // 8)
    size = bits // 8
    count = width * height
    pixels = []
    if image_type == 2:
        raw = data[pos:pos + count * size]
        pixels = [raw[i:i + size] for i in range(0, len(raw), size)]
    else:
        while len(pixels) < count:
            header = data[pos]
            pos += 1
            run = (header & 0x7F) + 1
            if header & 0x80:
                pixels.extend([data[pos:pos + size]] * run)
                pos += size
            else:
                pixels.extend(data[pos + i * size:pos + (i + 1) * size] for i in range(run))
                pos += run * size

    def rgb(p):
        if size == 2:
            v = p[0] | p[1] << 8
            return ((v >> 10 & 31) * 255 // 31, (v >> 5 & 31) * 255 // 31, (v & 31) * 255 // 31)
        return (p[2], p[1], p[0])

    rows = [[rgb(pixels[y * width + x]) for x in range(width)] for y in range(height)]
    if not descriptor & 0x20:  # stored bottom row first
        rows.reverse()
    return width, height, rows


def shrink(width, height, rows, scale):
    out = []
    for y in range(0, height - scale + 1, scale):
        line = []
        for x in range(0, width - scale + 1, scale):
            block = [rows[y + j][x + i] for j in range(scale) for i in range(scale)]
            line.append(tuple(sum(c[k] for c in block) // len(block) for k in range(3)))
        out.append(line)
    return len(out[0]), len(out), out


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4):
        sys.exit("usage: tga_to_png.py IN.TGA OUT.png [SCALE]")
    scale = int(sys.argv[3]) if len(sys.argv) == 4 else 1
    write_png(sys.argv[2], *shrink(*read_tga(sys.argv[1]), scale))
