"""The card's set-up on the TV page: "NONE" in the tuner box disables Scan, New, Delete, Clear All and
Apply, another tuner enables them again (Apply and Delete only with a channel shown, so that Apply never
writes the empty fields into the external input); the alternative address and high quality boxes reach
the card and the settings file."""
import unittest

from zelo_e2e import Session, wait_for_value, wait_until
from tv_page import (ALT_ADDRESS, APPLY, CAPTURE_CHANNEL, CAPTURE_PAGE, CLEAR_ALL, DELETE, HIGH_QUALITY, MAIN,
                     NEW, PANEL, SCAN, TUNER, TUNER_BUTTONS, TV_PAGE, TvPage, channel_settings)

CHANNELS = [(5525, "One"), (17525, "Two")]
PAL_I = 4  # "Philips PAL I", at address 0xC0 like the virtual tuner


class TunerBox(unittest.TestCase):
    def choose_tuner(self, zelo, row):
        zelo.probe.select(row, page=TV_PAGE, id=TUNER, **PANEL)

    def assertEnabled(self, tv, controls, expected, message=None):
        """The buttons' states once the page has taken the choice or the click before."""
        self.assertEqual(wait_for_value(lambda: tv.enabled(*controls), expected), expected, message)

    def test_none_disables_the_tuner_buttons(self):
        with Session("channels-tuner-none", ini=channel_settings(CHANNELS)) as zelo:
            tv = TvPage.open(zelo)
            buttons = (SCAN, NEW, CLEAR_ALL, APPLY, DELETE)
            self.assertEqual(tv.enabled(*buttons), [True, True, True, False, False])
            self.choose_tuner(zelo, 0)
            self.assertEnabled(tv, TUNER_BUTTONS, [False] * 5)
            self.choose_tuner(zelo, PAL_I)
            self.assertEnabled(tv, buttons, [True, True, True, False, False], "no channel is shown yet")

            self.choose_tuner(zelo, 0)
            self.assertEnabled(tv, TUNER_BUTTONS, [False] * 5)
            tv.click_row(2)
            self.assertEnabled(tv, buttons, [False, False, False, True, True])
            self.choose_tuner(zelo, PAL_I)
            self.assertEnabled(tv, TUNER_BUTTONS, [True] * 5)

            # With the other address the tuner at 0xC0 no longer answers: the next switch goes to 0xC2.
            tv.press(ALT_ADDRESS)
            tv.press(HIGH_QUALITY)
            checks = lambda: [tv.info(c)["check"] for c in (ALT_ADDRESS, HIGH_QUALITY)]
            self.assertEqual(wait_for_value(checks, [1, 1]), [1, 1])
            zelo.probe.select(1, page=CAPTURE_PAGE, id=CAPTURE_CHANNEL, **PANEL)
            # The selection is sent on to the program; the switch's transfers follow a moment later.
            def last_transfer():
                transfers = [line for line in zelo.card_log() if line.startswith("I2C ")]
                return transfers[-1] if transfers else ""
            wait_until(lambda: last_transfer().startswith("I2C C2"), what="the switch's transfers to the tuner at 0xC2")

            zelo.probe.close(**MAIN)
            zelo.wait_exit()
            tv_settings = zelo.settings()["TV"]
            self.assertEqual([tv_settings[k] for k in ("TunerType", "AltI2C", "HQ")], [str(PAL_I), "1", "1"])

    def test_a_stored_none_leaves_the_buttons_enabled(self):
        with Session("channels-tuner-stored-none", ini=channel_settings(CHANNELS, tuner=0)) as zelo:
            tv = TvPage.open(zelo)
            self.assertEqual(tv.info(TUNER)["text"], "NONE")
            self.assertEqual(tv.enabled(SCAN, NEW, CLEAR_ALL), [True] * 3)


if __name__ == "__main__":
    unittest.main()
