"""The main window's shape and place: dragging an edge or a corner keeps it at 4:3, moving it past the
screen's edge pins it there; and the About box: opened once, dragged by its body, closed only by OK."""

import subprocess
import time
import unittest

from zelo_e2e import Session, wait_for_value, wait_until
from program_e2e import ABOUT_BUILD_DATE, ABOUT_BUTTON, ABOUT_TITLE, CAPTURE_PAGE, MAIN, OK_BUTTON, PANEL

WINDOW = {"TVX": "100", "TVY": "50", "TVW": "400", "TVH": "300", "SettingsVisible": "0"}
ABOUT = {"title": "About ...", "visible": True}
# Nothing shows that a click or a key the About box ignores has been handled: time for it to be.
IGNORED_SETTLE_SECONDS = 1

# Sizing edges (WMSZ_*), a proposed outer rectangle, and the rectangle the window keeps.
SIZING = [
    (2, [100, 50, 580, 350], [100, 50, 580, 410]),      # right edge to 480 wide: 360 high
    (6, [100, 50, 500, 380], [100, 50, 540, 380]),      # bottom edge to 330 high: 440 wide
    (8, [100, 50, 600, 350], [100, 50, 600, 425]),      # bottom-right to 500 x 300: wider, so 375 high
    (8, [100, 50, 500, 450], [100, 50, 633, 450]),      # bottom-right to 400 x 400: 533 wide
    (4, [0, 0, 400, 300], [0, 0, 400, 300]),            # exactly 4:3 stays
    (4, [50, 10, 500, 350], [46, 10, 500, 350]),        # top-left at 450 x 340, narrower: 453 wide
    (5, [100, 0, 600, 350], [100, -25, 600, 350]),      # top-right at 500 x 350, wider: 375 high
    (9, [100, 50, 523, 351], [100, 50, 523, 351]),      # not an edge: as proposed
]


def drag(zelo, start, end, steps=3):
    """The left button pressed at start and released at end, moving in a few steps, as a hand does."""
    ox, oy = zelo.desktop_origin()
    points = [(start[0] + (end[0] - start[0]) * i // steps, start[1] + (end[1] - start[1]) * i // steps)
              for i in range(steps + 1)]
    commands = ["mousemove", "--sync", ox + points[0][0], oy + points[0][1], "mousedown", "1"]
    for x, y in points[1:]:
        commands += ["sleep", "0.1", "mousemove", "--sync", ox + x, oy + y]
    commands += ["sleep", "0.1", "mouseup", "1"]
    subprocess.run(["xdotool", *map(str, commands)], env=zelo.env, check=True, capture_output=True, timeout=30)


def settled(read, interval=0.3, timeout=10.0):
    """A rectangle once a drag's last moves have reached the window: the same in two reads in a row."""
    previous = read()
    def same():
        nonlocal previous
        current, previous = previous, read()
        return current == previous and previous
    return wait_until(same, timeout, interval, what="the window to keep still after the drag")


def is_four_by_three(rect):
    width, height = rect[2] - rect[0], rect[3] - rect[1]
    return height == int(width * 0.75) or width == int(height * 4 / 3)


class Geometry(unittest.TestCase):
    def test_dragged_edges_and_corners_keep_four_by_three_and_the_screen(self):
        with Session("program-geometry", ini={"Main": WINDOW}) as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            hwnd = main["hwnd"]
            rect = lambda: zelo.probe.info(hwnd=hwnd)["rect"]

            drag(zelo, (498, 200), (578, 200))  # the right sizing border, 80 pixels further
            # The drag's first moves make the window narrower than 560: wait for the last one.
            wait_until(lambda: rect()[2] > 560, what="the window widened by the drag")
            after = settled(rect)
            self.assertEqual(after[:2], [100, 50])
            self.assertGreater(after[2], 560)
            self.assertTrue(is_four_by_three(after), after)

            drag(zelo, (after[2] - 2, after[3] - 2), (after[2] + 60, after[3] - 40))  # the bottom-right corner
            wait_until(lambda: rect() != after, what="the window sized by the corner")
            corner = settled(rect)
            self.assertEqual(corner[:2], [100, 50])
            self.assertNotEqual(corner, after)
            self.assertTrue(is_four_by_three(corner), corner)

            for edge, proposed, kept in SIZING:
                self.assertEqual(zelo.probe.sizing(edge, proposed, hwnd=hwnd), kept, f"edge {edge} {proposed}")

            # The picture dragged like a caption, past the left and top edges: pinned at 0, 0, size kept.
            size = [corner[2] - corner[0], corner[3] - corner[1]]
            drag(zelo, (200, 150), (20, 100))
            moved = wait_for_value(rect, [0, 0, size[0], size[1]])
            self.assertEqual(moved, [0, 0, size[0], size[1]])
            self.assertEqual(zelo.probe.moving([900, 700, 1100, 850], hwnd=hwnd), [824, 618, 1024, 768])

            zelo.probe.close(hwnd=hwnd)
            zelo.wait_exit()
            saved = zelo.settings()["Main"]
            self.assertEqual([int(saved[k]) for k in ("TVX", "TVY", "TVW", "TVH")], [0, 0, *size])

    def test_the_about_box(self):
        with Session("program-about", ini={"Main": {"SettingsVisible": "1"}}) as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            zelo.probe.wait(visible=True, **PANEL)
            zelo.click_window(page=CAPTURE_PAGE, id=ABOUT_BUTTON, **PANEL)
            box = zelo.probe.wait(**ABOUT)
            self.assertEqual(zelo.probe.text(hwnd=box["hwnd"], id=ABOUT_TITLE), "Zelo  2.11")
            build = zelo.probe.text(hwnd=box["hwnd"], id=ABOUT_BUILD_DATE)
            self.assertRegex(build, r"^Build Date : \w{3} \w{3} [ \d]\d \d\d:\d\d:\d\d \d{4}$")

            zelo.click_window(page=CAPTURE_PAGE, id=ABOUT_BUTTON, **PANEL)
            time.sleep(IGNORED_SETTLE_SECONDS)
            self.assertEqual([w["hwnd"] for w in zelo.probe.windows() if w["text"] == "About ..."], [box["hwnd"]])

            zelo.click_to_focus(hwnd=box["hwnd"])
            zelo.key("Return")
            zelo.key("Escape")
            zelo.key("alt+F4")
            time.sleep(IGNORED_SETTLE_SECONDS)
            self.assertTrue(zelo.probe.exists(hwnd=box["hwnd"]), "a key closed the About box")

            left, top, right, bottom = box["rect"]
            drag(zelo, (left + 30, top + 60), (left - 70, top + 10))  # by the body, not the caption
            dragged = [left - 100, top - 50, right - 100, bottom - 50]
            self.assertEqual(wait_for_value(lambda: zelo.probe.info(hwnd=box["hwnd"])["rect"], dragged), dragged)

            zelo.click_window(hwnd=box["hwnd"], id=OK_BUTTON)
            zelo.probe.wait_gone(hwnd=box["hwnd"])
            zelo.click_window(page=CAPTURE_PAGE, id=ABOUT_BUTTON, **PANEL)
            zelo.probe.wait(**ABOUT)
            zelo.probe.close(hwnd=main["hwnd"])
            zelo.wait_exit()


if __name__ == "__main__":
    unittest.main()
