"""What the cases of the program's own picture share: where the picture lies on the desktop, the comb
figure of a band of it, the moving square's place, and the screen filmed at a high rate, so that pictures
shown for a field's time are seen at all.

The virtual card's test card at the capture format: the caption box from 1/8 to 3/8 of the height, the
grey steps from 1/2 to 5/8, the frame stamp from 11/16 to 12/16, and the white square moving along 3/4 to
7/8 from left to right once every 50 frames, its first field's rows (even, from the top) at the frame's
place and its second field's rows half a frame further (virtualcard/capture/FramePainter.cpp).
"""
import glob
import os
import subprocess
import tempfile

from viewing_e2e import read_png

MAIN = {"cls": "Zelo 2.11"}
PICTURE_WINDOW = "ZeloPicture"
CAPTURE_SIZE = 40003
DEINTERLACE_FIRST = 40460  # + the setting: 0 Off, 1 Weave, 2 Bob, 3 Blend, 4 Motion adaptive
MODES = {"Off": 0, "Weave": 1, "Bob": 2, "Blend": 3, "Motion adaptive": 4}
SQUARE_BAND = (0.75, 0.875)
STILL_BAND = (0.125, 0.625)     # the caption box and the grey steps, the same in both fields
SQUARE_FRAMES_PER_CROSSING = 50


def luma(rgb):
    r, g, b = rgb[:3]
    return (77 * r + 150 * g + 29 * b) >> 8


def picture_box(zelo, main):
    """(left, top, width, height) of the program's picture window on the desktop; None while it is hidden."""
    window = zelo.probe.info(hwnd=main["hwnd"], child_class=PICTURE_WINDOW)
    if not window["visible"]:
        return None
    left, top, right, bottom = window["rect"]
    return left, top, right - left, bottom - top


def comb_figure(image, box, band):
    """The mean difference between each line and the average of its neighbours, over a band of the picture:
    a woven moving edge gives combs, whose lines differ from both neighbours."""
    left, top, width, height = box
    total, count = 0.0, 0
    for y in range(top + int(height * band[0]), top + int(height * band[1])):
        for x in range(left, left + width):
            above, line, below = (luma(image.pixel(x, y + d)) for d in (-1, 0, 1))
            total += abs(line - (above + below) / 2)
            count += 1
    return total / count


def band_difference(a, b, box, band):
    """The mean difference of two pictures' luma over a band."""
    left, top, width, height = box
    rows = range(top + int(height * band[0]), top + int(height * band[1]))
    diffs = [abs(luma(a.pixel(x, y)) - luma(b.pixel(x, y))) for y in rows for x in range(left, left + width)]
    return sum(diffs) / len(diffs)


def square_left(image, box, row_fraction=0.8):
    """Where the square's left edge lies on a line of the square's band, in picture pixels; None if unseen."""
    left, top, width, height = box
    y = top + int(height * row_fraction)
    return next((x - left for x in range(left, left + width) if luma(image.pixel(x, y)) > 240), None)


def square_places(frame, picture_width, side):
    """The square's left edge in frame's first and second field, as the card draws it."""
    travel = picture_width - side
    half_steps = (frame % SQUARE_FRAMES_PER_CROSSING) * 2
    last = (SQUARE_FRAMES_PER_CROSSING - 1) * 2
    return half_steps * travel // last, min(travel, (half_steps + 1) * travel // last)


def film(zelo, box, seconds=1.0, rate=100):
    """The picture's part of the screen as ffmpeg's X11 grabber films it, frame after frame."""
    origin_x, origin_y = zelo.desktop_origin()
    left, top, width, height = box
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run(["ffmpeg", "-loglevel", "error", "-f", "x11grab", "-framerate", str(rate),
                        "-video_size", f"{width}x{height}", "-i",
                        f"{zelo.env['DISPLAY']}+{origin_x + left},{origin_y + top}",
                        "-frames:v", str(int(seconds * rate)), os.path.join(folder, "f%04d.png")],
                       env=zelo.env, check=True, timeout=60)
        return [read_png(path) for path in sorted(glob.glob(os.path.join(folder, "f*.png")))]
