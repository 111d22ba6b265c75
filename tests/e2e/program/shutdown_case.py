"""The shutdown command, Ctrl+Alt+X: the card's field control registers go back to what the card held at
start, the channel list is written, nothing else of the settings file changes, and the program is gone
(under Wine the system shutdown ends the calling process at once)."""

import unittest

from zelo_e2e import Session, wait_until
from program_e2e import MAIN, channels_section, click_main, info_text, register_reads, register_writes, tv_settings

CON_MSB = 0x04
ENTRIES = [(5525, "Valley One"), (17525, "City Two")]
# The channels stored without their percentages: the channel list's own save writes them in full.
SHORT_FORM = {"NbChannels": "2", "CH1": "5525;Valley One", "CH2": "17525;City Two"}
# Contrast 200 sets the gain's ninth bit in the field control registers while the program runs.
OWN_SETTINGS = {"Brightness": "100", "Contrast": "200"}


class ShutdownCommand(unittest.TestCase):
    def test_ctrl_alt_x_restores_the_card_saves_the_channels_and_nothing_else(self):
        ini = tv_settings(current=1, tv=OWN_SETTINGS, Main={"OSD": "0"})
        ini["Channels"] = SHORT_FORM
        with Session("program-shutdown", ini=ini) as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            wait_until(lambda: info_text(zelo) == "Valley One", what="the stored channel")
            click_main(zelo, main)
            zelo.key("Prior", "Up")  # a brightness and a channel the normal exit would store
            wait_until(lambda: info_text(zelo) == "City Two", what="the switch to City Two")
            zelo.key("ctrl+alt+x")
            zelo.wait_exit(30)

            saved = zelo.settings()
            self.assertEqual(saved["Channels"], channels_section(ENTRIES))
            del saved["Channels"], ini["Channels"]
            self.assertEqual(saved, ini, "the other settings were written")

            log = zelo.card_log()
            for register in ("02C", "0AC"):
                at_start = register_reads(log, register)[0]
                written = register_writes(log, register)
                self.assertTrue(any(value & CON_MSB for value in written), f"{register} never changed")
                self.assertEqual(written[-1], at_start, f"{register} not restored")
            self.assertTrue(log[-1].startswith("UNMAP "), "the register window is released last")


if __name__ == "__main__":
    unittest.main()
