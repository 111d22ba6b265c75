#!/usr/bin/env python3
"""Draws the program's three icons (the set, stop, record) at every size Windows asks for and writes them as
.ico files: 16 to 64 pixels as 32-bit bitmaps, 256 pixels as PNG. Each size is drawn for itself: the small
ones get fewer, wider strokes laid on whole pixels, the large ones finer detail."""
import math
import struct
import sys
import zlib
from pathlib import Path


def blend(under, over):
    """Porter-Duff 'over' for (r, g, b, a) tuples with 0..255 components."""
    a = over[3] / 255.0
    b = under[3] / 255.0
    out = a + b * (1 - a)
    if out == 0:
        return (0, 0, 0, 0)
    mix = [(over[i] * a + under[i] * b * (1 - a)) / out for i in range(3)]
    return tuple(int(round(c)) for c in mix) + (int(round(out * 255)),)


def render(size, shapes, samples=4):
    """shapes: functions (x, y) -> colour or None in a unit square; drawn in order, supersampled."""
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) / size
                    y = (py + (sy + 0.5) / samples) / size
                    colour = (0, 0, 0, 0)
                    for shape in shapes:
                        c = shape(x, y)
                        if c:
                            colour = blend(colour, c)
                    for i in range(4):
                        acc[i] += colour[i] * (colour[3] if i < 3 else 1)
            n = samples * samples
            alpha = acc[3] / n
            if alpha == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(int(round(acc[i] / acc[3])) for i in range(3)) + (int(round(alpha)),))
        pixels.append(row)
    return pixels


def rounded_rect(x0, y0, x1, y1, r, colour):
    def shape(x, y):
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return colour if (x - cx) ** 2 + (y - cy) ** 2 <= r * r and x0 <= x <= x1 and y0 <= y <= y1 else None
    return shape


def disc(cx, cy, r, colour):
    return lambda x, y: colour if (x - cx) ** 2 + (y - cy) ** 2 <= r * r else None


def bars(x0, y0, x1, y1, colours):
    def shape(x, y):
        if x0 <= x < x1 and y0 <= y < y1:
            return colours[min(int((x - x0) / (x1 - x0) * len(colours)), len(colours) - 1)]
        return None
    return shape


def line(xa, ya, xb, yb, width, colour):
    def shape(x, y):
        dx, dy = xb - xa, yb - ya
        t = max(0.0, min(1.0, ((x - xa) * dx + (y - ya) * dy) / (dx * dx + dy * dy)))
        return colour if math.hypot(x - (xa + t * dx), y - (ya + t * dy)) <= width / 2 else None
    return shape


SIZES = (16, 20, 24, 32, 40, 48, 64, 256)
PNG_SIZES = (256,)

BAR_COLOURS = [(235, 235, 235, 255), (235, 235, 0, 255), (0, 235, 235, 255), (0, 235, 0, 255),
               (235, 0, 235, 255), (235, 0, 0, 255), (0, 0, 235, 255)]


def snap(value, size):
    """A coordinate of the unit square moved onto the nearest pixel edge of a size-pixel image."""
    return round(value * size) / size


def tv(size):
    """A television set with a colour-bar picture and two antenna rods: the program."""
    rod = max(0.06, 1.6 / size)  # never thinner than a pixel and a half, or the rods vanish at 16
    bars_shown = BAR_COLOURS if size >= 24 else BAR_COLOURS[::2]  # four bars stay apart at 16 and 20
    frame = [snap(v, size) for v in (0.04, 0.22, 0.96, 0.92)]
    screen = [snap(v, size) for v in (0.12, 0.30, 0.88, 0.84)]
    shapes = [
        line(0.50, 0.24, 0.30, 0.04, rod, (60, 60, 70, 255)),
        line(0.50, 0.24, 0.72, 0.06, rod, (60, 60, 70, 255)),
        rounded_rect(*frame, 0.10, (40, 44, 56, 255)),
        bars(*screen, bars_shown),
    ]
    if size >= 48:  # a stand and a glint on the glass where there are pixels for them
        shapes.insert(2, rounded_rect(0.30, 0.88, 0.70, 0.97, 0.03, (60, 60, 70, 255)))
        shapes.append(line(0.16, 0.36, 0.30, 0.33, 0.02, (255, 255, 255, 110)))
    return shapes


def record(size):
    """A red disc: record."""
    shapes = [disc(0.5, 0.5, 0.42, (120, 0, 0, 255)), disc(0.5, 0.5, 0.42 - max(0.06, 1.0 / size), (230, 30, 30, 255))]
    if size >= 20:
        shapes.append(disc(0.40, 0.38, 0.10, (255, 170, 170, 160)))
    return shapes


def stop(size):
    """A dark square: stop."""
    outer = [snap(v, size) for v in (0.12, 0.12, 0.88, 0.88)]
    inset = max(0.06, 1.0 / size)
    return [rounded_rect(*outer, 0.08, (30, 30, 30, 255)),
            rounded_rect(outer[0] + inset, outer[1] + inset, outer[2] - inset, outer[3] - inset, 0.05,
                         (90, 90, 100, 255))]


def bmp_entry(pixels):
    size = len(pixels)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(pixels) for (r, g, b, a) in row)
    stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(pixels):
        bits = bytearray(stride)
        for x, p in enumerate(row):
            if p[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + colour + bytes(mask)


def png_entry(pixels):
    """The image as a PNG file (RGBA, 8 bits a channel), as icon directories hold their 256-pixel entry."""
    size = len(pixels)
    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def write_ico(path, draw):
    images = []
    for s in SIZES:
        pixels = render(s, draw(s))
        images.append(png_entry(pixels) if s in PNG_SIZES else bmp_entry(pixels))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for s, data in zip(SIZES, images):
        out += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(data), offset)  # 0 means 256
        offset += len(data)
    Path(path).write_bytes(out + b"".join(images))


if __name__ == "__main__":
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "res")
    write_ico(folder / "zelo.ico", tv)
    write_ico(folder / "record.ico", record)
    write_ico(folder / "stop.ico", stop)
