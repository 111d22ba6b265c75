"""Reads the virtual card's frame stamp: the number each frame carries when the capture driver runs with
`stamp=1` (`ZELO_VC_CAPTURE_STAMP=1`), from a screenshot of the picture or from a recorded file's frame.

The stamp is a row of 28 black and white cells in the band from 11/16 to 12/16 of the picture's height,
from its left edge; cell i spans i/40 to (i+1)/40 of the width. Cell 0 is white, cell 1 black, cells 2 to
25 the number's 24 bits from the highest (white for 1), cell 26 the parity (white when the 24 bits hold an
odd number of ones), cell 27 black. The number is the frame's place in its stream: in a capture sequence
the frame's index from the sequence's start (so its VIDEOHDR time is the number times the frame period,
and a frame the card skipped or lost leaves its number out), in the driver's own overlay or preview the
card's frames since the capture window was made.

Each cell is read as the mean luma of the middle half of the cell each way, so the stamp reads the same
after the picture is scaled (by two either way, and the program's zooms), converted to YUV and back, or
deinterlaced. It lies inside what 16:9 Zoom shows.

    box = (left, top, width, height)   # where the picture lies in the screenshot
    number = read_stamp(shot.pixel, box)                        # None when no stamp reads there
    number = read_stamp_rgb24(frame_bytes, width, height)       # a whole frame, e.g. from ffmpeg -f rawvideo

Both return None when the markers or the parity do not hold: no stamp there, a picture cut off, the wrong
box, or a cell misread.
"""

CELLS_ACROSS = 40
BITS = 24
CELLS = 2 + BITS + 2
BAND_TOP = 11 / 16
BAND_HEIGHT = 1 / 16
WHITE_ABOVE = 128


def _luma(rgb):
    r, g, b = rgb[:3]
    return (77 * r + 150 * g + 29 * b) >> 8


def _cell_luma(pixel, box, cell):
    left, top, width, height = box
    x0 = left + width * (cell + 0.25) / CELLS_ACROSS
    x1 = left + width * (cell + 0.75) / CELLS_ACROSS
    y0 = top + height * (BAND_TOP + BAND_HEIGHT * 0.25)
    y1 = top + height * (BAND_TOP + BAND_HEIGHT * 0.75)
    xs = sorted({int(x0 + (x1 - x0) * i / 2) for i in range(3)})
    ys = sorted({int(y0 + (y1 - y0) * i / 2) for i in range(3)})
    values = [_luma(pixel(x, y)) for y in ys for x in xs]
    return sum(values) / len(values)


def read_stamp(pixel, box):
    """The stamp's number in the picture at box = (left, top, width, height) of an image whose pixel(x, y)
    gives (red, green, blue), or None."""
    bits = [_cell_luma(pixel, box, cell) > WHITE_ABOVE for cell in range(CELLS)]
    if not bits[0] or bits[1] or bits[CELLS - 1]:
        return None
    number = 0
    for bit in bits[2:2 + BITS]:
        number = number * 2 + int(bit)
    if bin(number).count("1") % 2 != int(bits[2 + BITS]):
        return None
    return number


def read_stamp_rgb24(data, width, height):
    """The stamp of a whole frame given as rows of red, green and blue bytes, top row first."""
    def pixel(x, y):
        i = (y * width + x) * 3
        return data[i], data[i + 1], data[i + 2]
    return read_stamp(pixel, (0, 0, width, height))
