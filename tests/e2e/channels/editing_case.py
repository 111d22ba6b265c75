"""The channel editor on the TV page: New, Apply with edited fields, Delete of the last and of a middle row,
Clear All, the moves at both ends of the list and a full list, each seen in the list view, in the channel
pickers (the Capture page's box, the channel menu's commands) and in the settings file after exit."""
import unittest

from zelo_e2e import Session, wait_for_value, wait_until
from tv_page import (APPLY, CAPTURE_CHANNEL, CAPTURE_INFO, CAPTURE_PAGE, CHANNEL_COMMAND_FIRST, CLEAR_ALL, DELETE,
                     MAIN, NAME, NEW, STATUS, VIEW_CHANNEL, TvPage, channel_settings, stored_channels,
                     tuned_frequencies)

FOUR = [(5525, "One"), (17525, "Two"), (21025, "Three"), (47125, "Four")]
WM_COMMAND = 0x0111


def listed(channels):
    """The rows the list view shows for AV and the given (frequency, name) channels."""
    return [["0", "AV", "0"]] + [[str(i), name, str(f)] for i, (f, name) in enumerate(channels, start=1)]


class ChannelEditing(unittest.TestCase):
    def exit_and_read(self, zelo):
        zelo.probe.close(**MAIN)
        zelo.wait_exit()
        return zelo.settings()

    def test_new_apply_and_moves(self):
        with Session("channels-new-apply-moves", ini=channel_settings(FOUR, current=1)) as zelo:
            tv = TvPage.open(zelo)
            self.assertEqual(tv.enabled(APPLY, DELETE), [False, False], "nothing is shown yet")
            tv.press(VIEW_CHANNEL)

            tv.press(NEW)
            tv.wait_rows(listed(FOUR + [(0, "Channel5")]))
            self.assertEqual(tv.fields(), ["5", "Channel5", "0", "100", "100", "100", "100"])
            self.assertEqual(tv.info(1000)["selection"], 5)
            self.assertEqual(tv.current_channel(), (5, "Channel5"), "View channel switches to the new one")
            self.assertEqual(tv.enabled(APPLY, DELETE), [True, True])

            # The whole name is selected when the field gains the focus, so typing replaces it.
            tv.type_into(NAME, "Five Local")
            tv.set_fields(frequency="61525", volume="abc", brightness="150", contrast="", saturation="80")
            tv.press(APPLY)
            tv.wait_rows(listed(FOUR + [(61525, "Five Local")]))
            tv.click_row(5)
            shown = ["5", "Five Local", "61525", "0", "150", "0", "80"]
            self.assertEqual(wait_for_value(tv.fields, shown), shown)
            wait_until(lambda: tv.info(CAPTURE_CHANNEL, page=CAPTURE_PAGE)["items"][5] == "Five Local",
                       what="the new name in the Capture page's box")

            # The last row does not move down; up, it changes place with the one above, and the current
            # channel moves with it.
            tv.move(up=False)
            tv.move(up=True)
            moved = FOUR[:3] + [(61525, "Five Local"), FOUR[3]]
            tv.wait_rows(listed(moved))
            self.assertEqual(tv.fields()[:2], ["4", "Five Local"])
            self.assertEqual(tv.current_channel(), (4, "Five Local"))

            # Row 1 does not move up and nothing moves into place 0; row 0 does not move at all.
            tv.click_row(1)
            self.assertEqual(wait_for_value(tv.current_channel, (1, "One")), (1, "One"))
            tv.move(up=True)
            tv.move(up=False)
            moved = [FOUR[1], FOUR[0]] + moved[2:]
            tv.wait_rows(listed(moved))
            self.assertEqual(tv.fields()[:2], ["2", "One"])
            tv.click_row(0)
            tv.move(up=True)
            tv.move(up=False)
            tv.input_handled()
            self.assertEqual(tv.rows(), listed(moved))
            self.assertEqual(tv.enabled(APPLY, DELETE), [False, False], "entry 0 is not edited")

            # The channel menu's commands name the channels in their new places.
            zelo.probe.post(WM_COMMAND, CHANNEL_COMMAND_FIRST + 4, 0, **MAIN)
            wait_until(lambda: tv.current_channel() == (4, "Five Local"), what="the switch by menu command")
            self.assertEqual(tv.text(CAPTURE_INFO, page=CAPTURE_PAGE), "Five Local")
            self.assertEqual(tv.info(CAPTURE_CHANNEL, page=CAPTURE_PAGE)["items"],
                             ["AV"] + [name for _, name in moved])

            settings = self.exit_and_read(zelo)
            self.assertEqual(settings["TV"]["CurrentChannel"], "4")
            self.assertEqual(stored_channels(settings),
                             [(f, n, 100, 100, 100, 100) for f, n in moved[:3]] +
                             [(61525, "Five Local", 0, 150, 0, 80), (47125, "Four", 100, 100, 100, 100)])

    def test_delete_and_clear_all(self):
        with Session("channels-delete-clear", ini=channel_settings(FOUR, current=1)) as zelo:
            tv = TvPage.open(zelo)
            tv.click_row(4)
            tv.press(DELETE)
            tv.wait_rows(listed(FOUR[:3]))
            self.assertEqual(tv.fields(), ["3", "Three", "21025", "100", "100", "100", "100"],
                             "the new last row is shown")
            tv.click_row(2)
            tv.press(DELETE)
            left = [FOUR[0], FOUR[2]]
            tv.wait_rows(listed(left))
            self.assertEqual(tv.fields()[:3], ["2", "Three", "21025"], "the channel that moved up is shown")
            self.assertEqual(tv.info(CAPTURE_CHANNEL, page=CAPTURE_PAGE)["items"], ["AV", "One", "Three"])

            tunes = len(tuned_frequencies(zelo.card_log()))
            tv.press(CLEAR_ALL)
            tv.wait_rows(listed([]))
            self.assertEqual(tv.current_channel(), (0, "AV"))
            # One switch, to the external input: its divider, then its band.
            self.assertEqual(tuned_frequencies(zelo.card_log())[tunes:], [0, 0])
            self.assertEqual(tv.fields()[:3], ["2", "Three", "21025"], "the fields stay as they were")
            wait_until(lambda: tv.info(CAPTURE_CHANNEL, page=CAPTURE_PAGE)["items"] == ["AV"],
                       what="the Capture page's box down to AV")

            # The index shown names no entry any more: Delete, Apply and the moves leave the list alone.
            tv.press(DELETE)
            tv.press(APPLY)
            tv.move(up=True)
            tv.move(up=False)
            tv.input_handled()
            self.assertEqual(tv.rows(), listed([]))
            tv.press(NEW)
            tv.wait_rows(listed([(0, "Channel1")]))

            settings = self.exit_and_read(zelo)
            self.assertEqual(stored_channels(settings), [(0, "Channel1", 100, 100, 100, 100)])

    def test_a_full_list_refuses_new(self):
        full = [(5525 + 100 * i, f"Ch{i}") for i in range(1, 255)]
        with Session("channels-full", ini=channel_settings(full)) as zelo:
            tv = TvPage.open(zelo)
            tv.press(NEW)
            wait_until(lambda: tv.text(STATUS) == "Channel list full", what="the refusal in the status line")
            self.assertEqual(len(tv.rows()), 255)
            self.assertEqual(len(stored_channels(self.exit_and_read(zelo))), 254)


if __name__ == "__main__":
    unittest.main()
