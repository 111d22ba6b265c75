"""The three aspects on a 16:9 screen: the A key steps through them, the window keeps 16:9 while sized, the
zoom items and Capture Size keep the height and take the width from 16:9, 16:9 Zoom shows the middle of
the picture with the on-screen text inside it, full screen fills the screen, and the setting is stored; and
16:9 in full screen on a 4:3 screen, with black bars."""

import unittest

from zelo_e2e import Session, wait_for_value, wait_until
from program_e2e import MAIN, click_main, info_text, osd_text_pixels, tv_settings

SCREEN = (1024, 576)
WINDOW = {"TVX": "100", "TVY": "50", "TVW": "400", "TVH": "300", "SettingsVisible": "0"}
CAPTURE_WINDOW = {"child_class": "ClsCapWin"}

# Sizing edges (WMSZ_*), a proposed outer rectangle, and the rectangle the window keeps at 16:9.
SIZING = [
    (2, [100, 50, 740, 350], [100, 50, 740, 410]),   # right edge to 640 wide: 360 high
    (6, [100, 50, 500, 410], [100, 50, 740, 410]),   # bottom edge to 360 high: 640 wide
    (8, [100, 50, 900, 350], [100, 50, 900, 500]),   # bottom-right to 800 x 300: wider, so 450 high
]


def has_colour(pixel):
    return max(pixel) - min(pixel) > 60


def is_black(pixel):
    return max(pixel) < 24


def shaped(rect, width_per_height):
    """The outer width as a drag of the bottom edge makes it from the height."""
    width, height = size(rect)
    return width == int(height * width_per_height)


def drawn(look):
    """Whether look() holds once the picture has been drawn in its new place (a moment after the window's
    change)."""
    return wait_for_value(look, True)


def size(rect):
    return [rect[2] - rect[0], rect[3] - rect[1]]


class Aspects(unittest.TestCase):
    def test_sixteen_nine_zoom_full_screen_and_the_stored_setting(self):
        ini = tv_settings(current=1, Main=WINDOW)
        with Session("program-aspect", ini=ini, desktop_size=SCREEN) as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            hwnd = main["hwnd"]
            info = lambda: zelo.probe.info(hwnd=hwnd)
            wait_until(lambda: info_text(zelo) == "Valley One", what="channel 1 at start")

            def press(*keys):
                click_main(zelo, info())
                zelo.key(*keys)

            def client_becomes(width, height, what):
                wait_until(lambda: size(info()["client"]) == [width, height], what=what)
                return info()

            def at(window, fx, y):
                """A pixel of the client area: fx of its width across, y pixels down."""
                left, top, right, _ = window["client"]
                return zelo.pixel(left + int((right - left) * fx), top + y)

            press("a")
            wait_until(lambda: info()["rect"] == [100, 50, 633, 350], what="16:9 from the A key, height kept")
            wait_until(lambda: osd_text_pixels(zelo, info()) > 0, what="Aspect : 16:9 over the picture")
            for edge, proposed, kept in SIZING:
                self.assertEqual(zelo.probe.sizing(edge, proposed, hwnd=hwnd), kept, f"edge {edge} {proposed}")

            press("F2")
            wide = client_becomes(512, 288, "50 % at 16:9")
            self.assertTrue(drawn(lambda: has_colour(at(wide, 0.7, 6))),
                            "16:9 stretches the whole picture: its top band shows")

            press("a")
            wait_until(lambda: zelo.probe.info(hwnd=hwnd, **CAPTURE_WINDOW)["rect"][1] == wide["client"][1] - 48,
                       what="the 16:9 Zoom picture 384 high, 48 above the client area")
            zoomed = info()
            self.assertEqual(size(zoomed["client"]), [512, 288])
            self.assertEqual(size(zelo.probe.info(hwnd=hwnd, **CAPTURE_WINDOW)["rect"]), [512, 384])
            self.assertTrue(drawn(lambda: is_black(at(zoomed, 0.7, 6))),
                            "the top band is cut: the caption box at the top")
            self.assertTrue(drawn(lambda: has_colour(at(zoomed, 0.7, 121))), "the station's band in the middle")
            wait_until(lambda: osd_text_pixels(zelo, zoomed) > 0, what="Aspect : 16:9 Zoom inside the visible part")
            self.assertEqual(zelo.probe.sizing(*SIZING[1][:2], hwnd=hwnd), SIZING[1][2], "16:9 Zoom sizes at 16:9")
            zelo.screenshot().save_png(zelo.folder / "zoom.png")

            press("F5")
            client_becomes(426, 240, "Capture Size: 240 high at 16:9")

            press("alt+f")
            wait_until(lambda: info()["rect"] == [0, 0, *SCREEN], what="full screen")
            wait_until(lambda: zelo.probe.info(hwnd=hwnd, **CAPTURE_WINDOW)["rect"] == [0, -96, 1024, 672],
                       what="the zoomed picture across the screen")
            self.assertTrue(drawn(lambda: is_black(zelo.pixel(700, 4))), "the screen's top row shows the caption box")
            # The bottom rows are the moving square's band: the station's colour once the square has passed.
            wait_until(lambda: has_colour(zelo.pixel(20, 570)), what="the picture at the screen's bottom")
            zelo.screenshot().save_png(zelo.folder / "full-screen.png")
            press("alt+f")
            wait_until(lambda: size(info()["client"]) == [426, 240], what="windowed again")

            press("a")  # 4:3, keeping the height
            wait_until(lambda: shaped(info()["rect"], 4 / 3), what="4:3 again")
            self.assertEqual(zelo.probe.sizing(2, [100, 50, 580, 350], hwnd=hwnd), [100, 50, 580, 410])
            press("a")
            wait_until(lambda: shaped(info()["rect"], 16 / 9), what="16:9 again")
            press("alt+x")
            zelo.wait_exit()
            self.assertEqual(zelo.settings()["Main"]["Aspect"], "1")

        with Session("program-aspect-stored", ini=tv_settings(current=1, Main={**WINDOW, "Aspect": "1"}),
                     desktop_size=SCREEN) as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            self.assertEqual(zelo.probe.sizing(*SIZING[0][:2], hwnd=main["hwnd"]), SIZING[0][2])
            zelo.probe.close(hwnd=main["hwnd"])
            zelo.wait_exit()

    def test_sixteen_nine_full_screen_on_a_four_by_three_screen_keeps_its_shape(self):
        ini = tv_settings(current=1, Main={**WINDOW, "Aspect": "1", "FullScreen": "1"})
        with Session("program-aspect-4-3-screen", ini=ini) as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            hwnd = main["hwnd"]
            wait_until(lambda: zelo.probe.info(hwnd=hwnd)["rect"] == [0, 0, 1024, 768], what="full screen at start")
            wait_until(lambda: zelo.probe.info(hwnd=hwnd, **CAPTURE_WINDOW)["rect"] == [0, 96, 1024, 672],
                       what="the 16:9 picture across the middle of the screen")
            wait_until(lambda: has_colour(zelo.pixel(20, 96 + 576 * 7 // 16)), what="the picture")
            self.assertTrue(drawn(lambda: is_black(zelo.pixel(500, 40))), "a black bar above the picture")
            self.assertTrue(drawn(lambda: is_black(zelo.pixel(500, 730))), "and one below")
            click_main(zelo, zelo.probe.info(hwnd=hwnd))
            zelo.key("alt+x")
            zelo.wait_exit()
            self.assertEqual(zelo.settings()["Main"]["FullScreen"], "1")


if __name__ == "__main__":
    unittest.main()
