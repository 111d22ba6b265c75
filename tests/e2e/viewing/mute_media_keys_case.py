"""Mute, the media commands and the list of keys: M and the Mute media key switch the speakers' mute, which
a channel switch leaves on and a volume key turns off; each media command arrives as WM_APPCOMMAND, from
the main window or the control panel, and acts; the Keys dialog lists every entry of the key tables; exit
puts the mute back as it was found."""

import time
import unittest

from zelo_e2e import Session, wait_until
from viewing_e2e import (APPCOMMAND, CAPTURE_PAGE, KEY_LIST, KEY_LIST_VIEW, KEYS, MAIN, MIXER_TRACE, PANEL,
                         RECORD_BUTTON, WM_APPCOMMAND, appcommand_lparam, info_text, mixer_events,
                         register_writes, tv_settings)

VOLUME = 30000
STEP = 1638
WM_COMMAND = 0x0111
# Nothing shows that a command the program ignores has been handled: time for a recording that it stopped
# or started again to show.
IGNORED_SETTLE_SECONDS = 1

# A row from each table: the main window's keys, the picture levels, the three accelerator tables as the
# program loaded them, the mouse and the media keys.
SOME_ROWS = [
    ["M", "Mute on or off"], ["S", "Snapshot of the picture as a PNG file"],
    ["Keypad 0 to 9", "Channel by number; two digits: the first held"],
    ["Page Up", "Brightness + 1 (Shift: + 5)"], ["End", "Contrast - 1 (Shift: - 5)"],
    ["Ctrl+Alt+X", "Exit and shut the computer down"], ["Ctrl+Enter", "Start or stop recording"],
    ["Alt+M", "Clock on or off"], ["Middle click", "Channel menu"], ["Record key", "Start recording"],
    ["Play/Pause key", "Nothing"],
]


class MuteAndMediaKeys(unittest.TestCase):
    def mutes(self, zelo):
        return [on for kind, on in mixer_events(zelo) if kind == "mute"]

    def volume_writes_after_the_mute(self, zelo):
        events = mixer_events(zelo)
        return [kind for kind, _ in events[events.index(("mute", True)):]].count("volume")

    def wait_mute(self, zelo, count, on):
        wait_until(lambda: len(self.mutes(zelo)) >= count, what=f"mute write {count}")
        self.assertEqual(self.mutes(zelo)[count - 1], on, self.mutes(zelo))

    def send_appcommand(self, zelo, name, **window):
        return zelo.probe.send(WM_APPCOMMAND, 0, appcommand_lparam(APPCOMMAND[name]), **window)

    def record_button(self, zelo):
        return zelo.probe.text(page=CAPTURE_PAGE, id=RECORD_BUTTON, **PANEL)

    def test_mute_media_commands_and_the_list_of_keys(self):
        with Session("viewing-mute", ini=tv_settings(current=1, tv={"Volume": str(VOLUME)}), env=MIXER_TRACE) as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            wait_until(lambda: info_text(zelo) == "Valley One", what="the stored channel")
            page = dict(page=CAPTURE_PAGE, id=RECORD_BUTTON, **PANEL)  # a control of the panel has the focus
            zelo.click_to_focus(hwnd=main["hwnd"])

            zelo.key("m")
            self.wait_mute(zelo, 1, True)
            zelo.key("Up")
            wait_until(lambda: info_text(zelo) == "City Two", what="the switch to City Two")
            # The switch ends with its two writes of the speakers' level: quiet while the tuner settles, then
            # the channel's level.
            wait_until(lambda: self.volume_writes_after_the_mute(zelo) >= 2,
                       what="the switch's writes of the speakers' level")
            self.assertEqual(self.mutes(zelo), [True], "the channel switch undid the mute")

            self.send_appcommand(zelo, "mute", **page)
            self.wait_mute(zelo, 2, False)
            self.send_appcommand(zelo, "mute", hwnd=main["hwnd"])
            self.wait_mute(zelo, 3, True)
            zelo.key("Right")  # a volume key ends the mute first
            self.wait_mute(zelo, 4, False)
            wait_until(lambda: ("volume", VOLUME + STEP) in mixer_events(zelo)[-2:], what="the volume step")

            self.send_appcommand(zelo, "channel up", **page)
            wait_until(lambda: info_text(zelo) == "Hill Three", what="channel up")
            self.send_appcommand(zelo, "channel down", hwnd=main["hwnd"])
            wait_until(lambda: info_text(zelo) == "City Two", what="channel down")
            self.send_appcommand(zelo, "volume down", **page)
            self.send_appcommand(zelo, "volume down", **page)
            self.send_appcommand(zelo, "volume up", hwnd=main["hwnd"])
            wait_until(lambda: mixer_events(zelo)[-1] == ("volume", VOLUME), what="two steps down and one up")

            self.send_appcommand(zelo, "record", **page)
            wait_until(lambda: self.record_button(zelo) == "Stop", what="the recording")
            self.assertEqual(self.send_appcommand(zelo, "play pause", hwnd=main["hwnd"]), 1)
            self.send_appcommand(zelo, "record", hwnd=main["hwnd"])  # already recording: nothing
            time.sleep(IGNORED_SETTLE_SECONDS)
            self.assertEqual(self.record_button(zelo), "Stop")
            self.send_appcommand(zelo, "stop", hwnd=main["hwnd"])
            wait_until(lambda: self.record_button(zelo) != "Stop", what="the recording's end")
            # Commands that are not the program's go on to the default handling.
            self.assertEqual(zelo.probe.send(WM_APPCOMMAND, 0, appcommand_lparam(46), hwnd=main["hwnd"]), 0)

            zelo.probe.post(WM_COMMAND, KEY_LIST, 0, hwnd=main["hwnd"])
            keys = zelo.probe.wait(visible=True, **KEYS)
            rows = zelo.probe.info(hwnd=keys["hwnd"], id=KEY_LIST_VIEW)["items"]
            for row in SOME_ROWS:
                self.assertIn(row, rows)
            # Every accelerator of the loaded tables is named, and no row is empty.
            self.assertEqual([row for row in rows if not all(row) or row[1].startswith("Command ")], [])
            self.assertGreaterEqual(len(rows), len(SOME_ROWS) + 40, rows)
            zelo.key("Escape")
            zelo.probe.wait_gone(hwnd=keys["hwnd"])

            zelo.click_to_focus(hwnd=main["hwnd"])
            zelo.key("XF86AudioMute")  # the keyboard's own Mute key
            self.wait_mute(zelo, 5, True)
            zelo.key("alt+x")
            zelo.wait_exit()
            # Exit puts the mute back as a fresh audio session has it, off.
            self.assertEqual(self.mutes(zelo)[-1], False, self.mutes(zelo))
            self.assertEqual(len(self.mutes(zelo)), 6, self.mutes(zelo))
            # The default hue of 0 never reaches the card.
            self.assertEqual(register_writes(zelo.card_log(), "03C"), [])


if __name__ == "__main__":
    unittest.main()
