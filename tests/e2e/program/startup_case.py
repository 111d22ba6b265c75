"""The main window as a user meets it at start: Space typed on the keyboard opens the channel menu and
leaves it open."""

import time
import unittest

from zelo_e2e import Session, wait_until
from program_e2e import MAIN, STATIONS, click_main, info_text, tv_settings

MENU = {"cls": "#32768"}
# Long enough for the character of the key press to have reached the menu, had it been left queued.
MENU_STAYS_SECONDS = 1.0


def menu_open(zelo):
    return any(w["class"] == MENU["cls"] and w["visible"] for w in zelo.probe.windows())


class Startup(unittest.TestCase):
    def test_space_opens_the_channel_menu_and_it_stays_open(self):
        with Session("program-startup-space", ini=tv_settings(current=1)) as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            wait_until(lambda: info_text(zelo) == STATIONS[0][1], what="the stored channel in the Info field")
            click_main(zelo, main)
            zelo.key("space")
            wait_until(lambda: menu_open(zelo), what="the channel menu")
            time.sleep(MENU_STAYS_SECONDS)
            self.assertTrue(menu_open(zelo), "the channel menu closed by itself")
            # The menu takes keys as any menu does: the third item is channel 2.
            zelo.key("Down", "Down", "Down", "Return")
            wait_until(lambda: info_text(zelo) == STATIONS[1][1], what="channel 2 chosen from the menu")
            self.assertFalse(menu_open(zelo))
            zelo.key("alt+x")
            zelo.wait_exit()


if __name__ == "__main__":
    unittest.main()
