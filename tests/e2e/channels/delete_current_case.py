"""Deleting channels around the current one: after a channel before it is deleted the program stays on
its channel without retuning, and after the current channel itself is deleted it is tuned to the channel
that took its place; the Backspace key and the schedule's channel keep naming their channels."""
import unittest

from zelo_e2e import Session, wait_until
from tv_page import (CAPTURE_INFO, CAPTURE_PAGE, CHANNEL_COMMAND_FIRST, DELETE, MAIN, SCHEDULE_CHANNEL,
                     SCHEDULER_PAGE, TvPage, channel_settings, stored_channels, tuned_frequencies)

FIVE = [(5525, "One"), (17525, "Two"), (21025, "Three"), (47125, "Four"), (61525, "Five")]
WM_COMMAND = 0x0111


class DeleteAroundCurrent(unittest.TestCase):
    def test_current_previous_and_scheduled_channels_follow(self):
        with Session("channels-delete-current", ini=channel_settings(FIVE, current=3, schedule=5)) as zelo:
            tv = TvPage.open(zelo)
            zelo.probe.post(WM_COMMAND, CHANNEL_COMMAND_FIRST + 4, 0, **MAIN)
            wait_until(lambda: tv.current_channel() == (4, "Four"), what="the switch to Four")

            def scheduled():
                box = tv.info(SCHEDULE_CHANNEL, page=SCHEDULER_PAGE)
                return box["selection"], box["text"]

            def back_to(expected):
                main = zelo.probe.info(**MAIN)
                left, top, right, bottom = main["rect"]
                tv.click((left + right) // 2, (top + bottom) // 2)
                wait_until(lambda: zelo.probe.has_keys(main["hwnd"]), what="the keys to go to the picture")
                zelo.key("BackSpace")
                wait_until(lambda: tv.current_channel() == expected, what=f"Backspace to {expected}")

            tunes = len(tuned_frequencies(zelo.card_log()))
            tv.click_row(2)
            tv.press(DELETE)
            tv.wait_rows([["0", "AV", "0"], ["1", "One", "5525"], ["2", "Three", "21025"], ["3", "Four", "47125"],
                          ["4", "Five", "61525"]])
            self.assertEqual(tv.current_channel(), (3, "Four"))
            self.assertEqual(scheduled(), (4, "Five"))
            self.assertEqual(len(tuned_frequencies(zelo.card_log())), tunes, "no retune for a channel before it")
            back_to((2, "Three"))
            back_to((3, "Four"))

            tv.click_row(3)
            tv.press(DELETE)
            wait_until(lambda: tv.current_channel() == (3, "Five"), what="Five in the place of Four")
            self.assertEqual(tv.text(CAPTURE_INFO, page=CAPTURE_PAGE), "Five")
            self.assertEqual(tuned_frequencies(zelo.card_log())[-1], 61525)
            self.assertEqual(scheduled(), (3, "Five"))
            back_to((2, "Three"))

            zelo.probe.close(**MAIN)
            zelo.wait_exit()
            settings = zelo.settings()
            self.assertEqual((settings["TV"]["CurrentChannel"], settings["Capture"]["ScheduleChannel"]), ("2", "3"))
            self.assertEqual([row[1] for row in stored_channels(settings)], ["One", "Three", "Five"])


if __name__ == "__main__":
    unittest.main()
