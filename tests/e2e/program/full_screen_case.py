"""Full screen on and off from the keyboard, an exit in full screen, and the start that follows it."""

import unittest

from zelo_e2e import Session, wait_until
from program_e2e import MAIN, click_main

WINDOWED = {"TVX": "100", "TVY": "60", "TVW": "400", "TVH": "300"}
WINDOWED_RECT = [100, 60, 500, 360]
SCREEN_RECT = [0, 0, 1024, 768]


def window_becomes(zelo, main, rect, what):
    wait_until(lambda: zelo.probe.info(hwnd=main["hwnd"])["rect"] == rect, what=what)


def keys_to_the_window(zelo, main, *keys):
    # Keys reach the window under the pointer in Wine's desktop, and a change of size can leave the pointer
    # off the picture: a click on it first, as a user would.
    click_main(zelo, main)
    zelo.key(*keys)


class FullScreen(unittest.TestCase):
    def test_on_and_off_and_an_exit_in_full_screen(self):
        with Session("program-full-screen", ini={"Main": dict(WINDOWED)}) as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            self.assertEqual(main["rect"], WINDOWED_RECT)
            keys_to_the_window(zelo, main, "alt+f")
            window_becomes(zelo, main, SCREEN_RECT, "full screen from Alt+F")
            keys_to_the_window(zelo, main, "alt+f")
            window_becomes(zelo, main, WINDOWED_RECT, "the windowed place back from Alt+F")
            keys_to_the_window(zelo, main, "KP_Multiply")
            window_becomes(zelo, main, SCREEN_RECT, "full screen from the keypad's *")
            zelo.key("alt+x")
            zelo.wait_exit()
            saved = zelo.settings()["Main"]
            self.assertEqual(saved["FullScreen"], "1")
            self.assertEqual({key: saved[key] for key in WINDOWED}, WINDOWED, "the windowed rectangle stored")

        with Session("program-full-screen-again", ini={"Main": {**WINDOWED, "FullScreen": "1"}}) as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            window_becomes(zelo, main, SCREEN_RECT, "full screen at start")
            keys_to_the_window(zelo, main, "alt+f")
            window_becomes(zelo, main, WINDOWED_RECT, "the stored windowed place")
            keys_to_the_window(zelo, main, "alt+x")
            zelo.wait_exit()
            self.assertEqual(zelo.settings()["Main"]["FullScreen"], "0")


if __name__ == "__main__":
    unittest.main()
