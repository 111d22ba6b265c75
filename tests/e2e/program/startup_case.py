"""The program as a user meets it at start: the control panel stays off the screen until it is asked for
and its pages show the switches that start-up applied before they were built, Space typed on the keyboard opens the channel menu and leaves it open, and without a capture driver the
main window and the Info field say that none was found."""

import re
import time
import unittest

from zelo_e2e import Session, wait_until
from program_e2e import (CAPTURE_PAGE, MAIN, MISC_PAGE, PANEL, RECORD_BUTTON, STATIONS, TEXT_TRACE, TV_PAGE,
                         click_main, drawn_texts, info_text, tv_settings)

MENU = {"cls": "#32768"}
# Long enough for the character of the key press to have reached the menu, had it been left queued.
MENU_STAYS_SECONDS = 1.0
# Nothing shows that a refused click has been handled: time for a recording that started to show.
REFUSED_SETTLE_SECONDS = 0.5
WS_VISIBLE = 0x10000000
# Switches start-up applies before the panel is built, each away from its default, and their boxes.
EARLY_SWITCHES = {"Main": {"SettingsVisible": "0", "OSD": "0", "Time": "1"}, "TV": {"HQ": "1", "AltI2C": "1"},
                  "Capture": {"Overlay": "0"}}
MISC_OSD, MISC_SHOW_TIME, MISC_PREVIEW, MISC_OVERLAY = 1019, 1054, 1027, 1028
TV_HIGH_QUALITY, TV_ALT_ADDRESS = 1071, 1062
EARLY_BOXES = {(MISC_PAGE, MISC_OSD): 0, (MISC_PAGE, MISC_SHOW_TIME): 1, (MISC_PAGE, MISC_PREVIEW): 1,
               (MISC_PAGE, MISC_OVERLAY): 0, (TV_PAGE, TV_HIGH_QUALITY): 1, (TV_PAGE, TV_ALT_ADDRESS): 1}
SW_HIDE = 0
# Wine's trace of window creation and of ShowWindow.
WINDOW_TRACE = {"WINEDEBUG": "-all,trace+win"}
NO_DRIVER = "No capture driver found"
NOTICE_TOLERANCE = 80  # the notice's grey against the black around it


def menu_open(zelo):
    return any(w["class"] == MENU["cls"] and w["visible"] for w in zelo.probe.windows())


def panel_appearances(zelo, panel_hwnd, main_hwnd):
    """How the panel came onto the screen so far, from the window trace: its creation with WS_VISIBLE,
    and each ShowWindow of it other than a hide."""
    log = (zelo.folder / "wine.log").read_text(errors="replace")
    handle = "%x" % int(panel_hwnd, 16)
    parent = "%08X" % int(main_hwnd, 16)
    seen = []
    for style in re.findall(r"WIN_CreateWindowEx .*? #8002 ex=[0-9a-f]+ style=([0-9a-f]+) .*?parent=" + parent, log,
                            re.IGNORECASE):
        if int(style, 16) & WS_VISIBLE:
            seen.append("created visible")
    for command in re.findall(rf"show_window hwnd=0x0*{handle}, cmd=(\d+)", log):
        if int(command) != SW_HIDE:
            seen.append(f"ShowWindow {command}")
    return seen


class Startup(unittest.TestCase):
    def test_hidden_panel_and_space_for_the_channel_menu(self):
        ini = tv_settings(current=1, tv=EARLY_SWITCHES["TV"], Main=EARLY_SWITCHES["Main"],
                          Capture=EARLY_SWITCHES["Capture"])
        with Session("program-startup-space", ini=ini, env=WINDOW_TRACE) as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            wait_until(lambda: info_text(zelo) == STATIONS[0][1], what="the stored channel in the Info field")
            panel = zelo.probe.info(**PANEL)
            self.assertFalse(panel["visible"])
            self.assertEqual(panel_appearances(zelo, panel["hwnd"], main["hwnd"]), [], "the panel flashed")
            # Every page exists although the sheet was never shown.
            self.assertEqual(zelo.probe.info(page=MISC_PAGE, **PANEL)["class"], "#32770")
            boxes = {box: zelo.probe.info(page=box[0], id=box[1], **PANEL)["check"] for box in EARLY_BOXES}
            self.assertEqual(boxes, EARLY_BOXES)

            click_main(zelo, main)
            zelo.key("space")
            wait_until(lambda: menu_open(zelo), what="the channel menu")
            time.sleep(MENU_STAYS_SECONDS)
            self.assertTrue(menu_open(zelo), "the channel menu closed by itself")
            # The menu takes keys as any menu does: the third item is channel 2.
            zelo.key("Down", "Down", "Down", "Return")
            wait_until(lambda: info_text(zelo) == STATIONS[1][1], what="channel 2 chosen from the menu")
            self.assertFalse(menu_open(zelo))

            click_main(zelo, main)
            zelo.key("alt+c")
            zelo.probe.wait(visible=True, **PANEL)
            self.assertTrue(zelo.probe.info(page=CAPTURE_PAGE, **PANEL)["visible"], "the Capture page in front")
            zelo.probe.close(hwnd=main["hwnd"])
            zelo.wait_exit()

    def test_without_a_capture_driver_the_program_says_so(self):
        with Session("program-startup-no-driver", ini=tv_settings(current=1), env=TEXT_TRACE,
                     card_config={"capture": {"drivers": "0"}}) as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            wait_until(lambda: info_text(zelo) == NO_DRIVER, what="the Info field to say there is no driver")
            wait_until(lambda: NO_DRIVER in drawn_texts(zelo), what="the notice drawn in the main window")
            left, top, right, bottom = main["client"]

            def notice_on_screen():
                shot = zelo.screenshot(zelo.folder / "no-driver.png")
                return any(max(shot.pixel(x, (top + bottom) // 2)) > NOTICE_TOLERANCE for x in range(left, right))
            wait_until(notice_on_screen, what="the notice on the screen")

            # Record cannot start: the reason stays, and the button still offers a recording.
            zelo.probe.click(page=CAPTURE_PAGE, id=RECORD_BUTTON, **PANEL)
            time.sleep(REFUSED_SETTLE_SECONDS)
            self.assertEqual(info_text(zelo), NO_DRIVER)
            self.assertEqual(zelo.probe.text(page=CAPTURE_PAGE, id=RECORD_BUTTON, **PANEL), "Record")
            zelo.probe.close(hwnd=main["hwnd"])
            zelo.wait_exit()


if __name__ == "__main__":
    unittest.main()
