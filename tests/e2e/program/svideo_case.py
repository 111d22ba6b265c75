"""The AV channel on the S-Video socket: what the decoder is sent on the way in, while there and on the way
out, the S-Video test card on the screen, the field controls found at start put back at exit, and a card
that ignores COMP showing the picture without colour."""

import time
import unittest

from zelo_e2e import Session, wait_until
from program_e2e import MAIN, click_main, info_text, keypad, press, register_reads, register_writes, tv_settings

AV_SVIDEO = 40451
COMP = 0x40
C_SLEEP = 0x02
MUXSEL = 0x60
MUXSEL_SVIDEO, MUXSEL_TUNER = 0x20, 0x40
# Nothing shows that a command which waits for the AV channel has been handled: time for it to be.
WAITING_SETTLE_SECONDS = 0.5


def picture_sample(zelo, main):
    """A pixel of the band from 3/8 to 1/2 of the picture's height, which holds the test card's colour."""
    left, top, right, bottom = main["client"]
    return zelo.pixel((left + right) // 2, top + (bottom - top) * 7 // 16)


def has_colour(pixel):
    return max(pixel) - min(pixel) > 60


def is_grey(pixel):
    return max(pixel) - min(pixel) <= 6 and max(pixel) > 40


def field_controls(lines):
    """The writes to both fields' control registers among the lines."""
    return register_writes(lines, "02C") + register_writes(lines, "0AC")


def new_lines(zelo, seen):
    log = zelo.card_log()
    return log[seen:], len(log)


class SVideo(unittest.TestCase):
    def test_in_and_out_of_s_video_and_the_restore_at_exit(self):
        with Session("program-svideo", ini=tv_settings(current=1)) as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            wait_until(lambda: info_text(zelo) == "Valley One", what="channel 1 at start")
            start_log = zelo.card_log()
            found = (register_reads(start_log, "02C")[0], register_reads(start_log, "0AC")[0])
            seen = len(start_log)

            # Chosen on a tuner channel, it waits for the AV channel.
            zelo.probe.command(AV_SVIDEO, hwnd=main["hwnd"])
            time.sleep(WAITING_SETTLE_SECONDS)
            lines, seen = new_lines(zelo, seen)
            self.assertEqual([l for l in lines if l.startswith("W ")], [])

            keypad(zelo, main, *press(0))
            wait_until(lambda: info_text(zelo) == "AV", what="the AV channel")
            lines, seen = new_lines(zelo, seen)
            self.assertEqual(register_writes(lines, "004")[0] & MUXSEL, MUXSEL_SVIDEO)
            self.assertTrue(all(v & COMP for v in register_writes(lines, "02C") + register_writes(lines, "0AC")))
            self.assertEqual(len(register_writes(lines, "0AC")), len(register_writes(lines, "02C")))
            self.assertEqual(register_writes(lines, "068")[-1] & C_SLEEP, 0, "the chroma ADC awake")
            wait_until(lambda: has_colour(picture_sample(zelo, main)), what="the S-Video test card")
            zelo.screenshot().save_png(zelo.folder / "svideo.png")

            click_main(zelo, main)
            zelo.key("Home", "End")  # contrast: a field control write of its own, twice
            wait_until(lambda: len(field_controls(new_lines(zelo, seen)[0])) >= 4,
                       what="both keys' field control writes")
            lines, seen = new_lines(zelo, seen)
            written = field_controls(lines)
            self.assertEqual(len(written), 4)
            self.assertTrue(all(v & COMP for v in written), [hex(v) for v in written])

            zelo.key("Up")
            wait_until(lambda: info_text(zelo) == "Valley One", what="back on channel 1")
            lines, seen = new_lines(zelo, seen)
            self.assertEqual(register_writes(lines, "004")[0] & MUXSEL, MUXSEL_TUNER)
            self.assertFalse(any(v & COMP for v in register_writes(lines, "02C") + register_writes(lines, "0AC")))
            self.assertEqual(register_writes(lines, "068")[-1] & C_SLEEP, C_SLEEP, "the chroma ADC asleep again")

            keypad(zelo, main, *press(0))
            wait_until(lambda: info_text(zelo) == "AV", what="the AV channel again")
            zelo.key("alt+x")
            zelo.wait_exit()
            log = zelo.card_log()
            self.assertEqual((register_writes(log, "02C")[-1], register_writes(log, "0AC")[-1]), found)
            self.assertEqual(zelo.settings()["TV"]["AVInput"], "1")

    def test_a_card_that_ignores_comp_shows_no_colour(self):
        ini = tv_settings(current=1, tv={"AVInput": "1"})
        with Session("program-svideo-no-comp", ini=ini, env={"ZELO_VC_CARD_IGNORE": "comp"}) as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            wait_until(lambda: info_text(zelo) == "Valley One", what="channel 1 at start")
            keypad(zelo, main, *press(0))
            wait_until(lambda: info_text(zelo) == "AV", what="the AV channel")
            wait_until(lambda: is_grey(picture_sample(zelo, main)), what="the S-Video picture without colour")
            self.assertEqual(register_writes(zelo.card_log(), "004")[-1] & MUXSEL, MUXSEL_SVIDEO)
            click_main(zelo, main)
            zelo.key("alt+x")
            zelo.wait_exit()


if __name__ == "__main__":
    unittest.main()
