"""Channel switching as a user does it: the stored channel at start, the arrow keys with their wrap-around,
Backspace, the keypad's one- and two-digit entry, the Capture page's channel box; what the tuner is sent,
and the name shown in the Info field and over the picture."""

import time
import unittest

from zelo_e2e import Session, wait_until
from program_e2e import (CAPTURE_PAGE, CHANNEL_BOX, MAIN, PANEL, STATIONS, TEXT_TRACE, click_main, hold,
                         i2c_messages, info_text, keypad, osd_text_pixels, osd_texts, press, tunings, tv_settings)

# A name that would go wrong if it were ever used as a format.
PERCENT_NAME = "Coast 100% %s"
ENTRIES = STATIONS[:4] + [(STATIONS[4][0], PERCENT_NAME)]
NAMES = ["AV"] + [entry[1] for entry in ENTRIES]

# City Two at 175.25 MHz on the PAL tuner: 2804 steps of 62.5 kHz plus the 623 steps of the IF give the
# divider 0x0D63; the mid band's control and band bytes are 0x8E, 0x90.
CITY_TWO_DIVIDER = "I2C C0+ 0D+ 63+"
CITY_TWO_BAND = "I2C C0+ 8E+ 90+"
UNCHANGED_SETTLE_SECONDS = 0.5


def shows(zelo, channel):
    """Waits until the Info field names the channel, and gives the Capture page's channel box selection."""
    wait_until(lambda: info_text(zelo) == NAMES[channel], what=f"channel {channel} in the Info field")
    return zelo.probe.info(page=CAPTURE_PAGE, id=CHANNEL_BOX, **PANEL)["selection"]


class ChannelSwitching(unittest.TestCase):
    def test_stored_channel_arrows_backspace_keypad_and_the_channel_box(self):
        with Session("program-channels", ini=tv_settings(current=2, entries=ENTRIES)) as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            self.assertEqual(shows(zelo, 2), 2)
            log = zelo.card_log()
            self.assertEqual(i2c_messages(log)[:2], [CITY_TWO_DIVIDER, CITY_TWO_BAND])
            self.assertEqual(tunings(log)[-1][2:], (17525, 1))

            click_main(zelo, main)
            # Each step: the keys, then the channel they lead to.
            steps = [
                (lambda: zelo.key("Up"), 3),
                (lambda: zelo.key("Down", "Down"), 1),
                (lambda: zelo.key("Down"), 5),       # from 1 down to the last
                (lambda: zelo.key("Up"), 1),         # from the last up to 1
                (lambda: zelo.key("BackSpace"), 5),  # back to the channel left
                (lambda: zelo.key("BackSpace"), 1),  # and back again
                (lambda: keypad(zelo, main, *press(4)), 4),
                (lambda: keypad(zelo, main, *hold(0, 3)), 3),
                (lambda: keypad(zelo, main, *hold(1, 2)), 3),  # 12 is beyond the list: nothing changes
                # With the first digit still held, each further digit pairs with it: 02, then 04.
                (lambda: keypad(zelo, main, ("down", 0), *press(2), *press(4), ("up", 0)), 4),
                (lambda: keypad(zelo, main, *press(0)), 0),
                (lambda: zelo.key("Down"), 0),       # from the external input down names no channel
                (lambda: zelo.key("Up"), 1),
            ]
            shown = 2
            for number, (keys, channel) in enumerate(steps):
                keys()
                if channel == shown:
                    # Nothing shows that keys which change nothing have been handled: time for them to be.
                    time.sleep(UNCHANGED_SETTLE_SECONDS)
                self.assertEqual(shows(zelo, channel), channel, f"step {number}")
                shown = channel
            self.assertEqual(tunings(zelo.card_log())[-1][2], ENTRIES[0][0])

            zelo.probe.select(5, page=CAPTURE_PAGE, id=CHANNEL_BOX, **PANEL)
            self.assertEqual(shows(zelo, 5), 5)
            self.assertEqual(tunings(zelo.card_log())[-1][2], ENTRIES[4][0])
            zelo.key("alt+x")
            zelo.wait_exit()
            self.assertEqual(zelo.settings()["TV"]["CurrentChannel"], "5")

    def test_the_switch_is_announced_over_the_picture_for_a_while(self):
        with Session("program-channel-text", ini=tv_settings(current=2, entries=ENTRIES), env=TEXT_TRACE) as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            shows(zelo, 2)
            click_main(zelo, main)
            zelo.key("Up")
            shows(zelo, 3)
            self.assertGreater(osd_text_pixels(zelo, main), 0, "the channel's number and name over the picture")
            # The text goes a little over three seconds after it was drawn, at a tick of the one-second timer.
            wait_until(lambda: osd_text_pixels(zelo, main) == 0, timeout=15, interval=0.5,
                       what="the text over the picture to go")
            keypad(zelo, main, *press(5))
            shows(zelo, 5)
            # What the display was asked to show, from the stored channel on: the number as it is, and a
            # name with a per cent sign as plain text.
            wait_until(lambda: len(osd_texts(zelo)) >= 3, what="the third text over the picture")
            self.assertEqual(osd_texts(zelo), ["2 - City Two", "3 - Hill Three", "5 - " + PERCENT_NAME])


if __name__ == "__main__":
    unittest.main()
