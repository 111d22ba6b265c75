"""Frequency tables on the TV page, against the virtual card's built-in stations (five on the Western Europe
plan, "Harbour Local" off it at 183.90 MHz). One session chooses Western Europe, stops a table scan in the
middle, scans the table twice more (no station appended twice), types a channel name and an unknown one into
the frequency field, and saves the choice; a second session starts from that file, shows the choice, goes
back to "None" and gets the page and the scan as they were."""
import re
import unittest

from zelo_e2e import Session, wait_for_value, wait_until
from tv_page import (APPLY, FREQUENCY, MAIN, NAME, PANEL, PROGRESS, SCAN, STATUS, TV_PAGE, TvPage, channel_settings,
                     scan_progress, stored_channels, tuned_frequencies)

TABLE = 1300
NONE, WESTERN_EUROPE = 0, 1
TABLE_SCAN_TEXT = re.compile(r"Scanning (E\d+)   \((\d+) channels found\)")
HARBOUR = 18390  # "Harbour Local", the current channel of these cases
HARBOUR_TUNED = 18387  # its divider as the card's log converts it back, the fraction dropped
PLAN_STATIONS = [("E3", 5525), ("E5", 17525), ("E10", 21025), ("E21", 47125), ("E39", 61525)]
MESSAGE_BOX = {"cls": "#32770", "title": "Zelo"}


def rows_of(channels):
    return [["0", "AV", "0"]] + [[str(i), name, str(f)] for i, (name, f) in enumerate(channels, start=1)]


class FrequencyTable(unittest.TestCase):
    def scan_to_the_end(self, tv, expected_status):
        tv.press(SCAN)
        wait_until(lambda: tv.info(SCAN)["check"] == 0, timeout=120, interval=0.5, what="the end of the table scan")
        self.assertEqual(tv.text(STATUS), expected_status)

    def assert_current_channel_tuned_last(self, zelo, what):
        self.assertEqual(tuned_frequencies(zelo.card_log())[-1], HARBOUR_TUNED, what)

    def test_a_table_scan_names_and_a_channel_name_in_the_frequency_field(self):
        ini = channel_settings([(HARBOUR, "Harbour")], current=1)
        with Session("channels-table", ini=ini) as zelo:
            tv = TvPage.open(zelo)
            self.assertEqual(tv.info(TABLE)["text"], "None")
            zelo.probe.select(WESTERN_EUROPE, page=TV_PAGE, id=TABLE, **PANEL)
            self.assertEqual(tv.info(TABLE)["text"], "Western Europe")

            # A stop in the middle, in the run of empty UHF channels from E22 to E38.
            tv.press(SCAN)
            seen = []

            def scanning_past_e21():
                match = TABLE_SCAN_TEXT.fullmatch(tv.text(STATUS))
                if match:
                    seen.append((match[1], int(match[2])))
                return match and int(match[1][1:]) >= 22

            wait_until(scanning_past_e21, timeout=60, interval=0.1, what="the scan past E21")
            self.assertEqual(tv.info(PROGRESS)["range"], [0, 60], "the bar counts the table's channels")
            zelo.screenshot(zelo.folder / "table-scan.png")
            tv.press(SCAN)  # an empty channel's search is short: the stop is through before the page is read
            wait_until(lambda: tv.info(SCAN)["enabled"], timeout=10, what="the end of the stopped scan")
            shown = tv.controls()
            self.assertEqual((shown[STATUS]["text"], shown[SCAN]["check"], shown[PROGRESS]["position"]),
                             ("4 channels found", 0, 0))
            self.assertEqual(tv.rows(), rows_of([("Harbour", HARBOUR)] + PLAN_STATIONS[:4]))
            for (name, found), (later_name, later_found) in zip(seen, seen[1:]):
                self.assertLessEqual(found, later_found, f"the count from {name} to {later_name}")
            self.assertLess(max(tuned_frequencies(zelo.card_log())), 61525 - 300, "E39 was never searched")
            self.assert_current_channel_tuned_last(zelo, "the current channel tuned again after the stop")

            # Two whole runs: the first appends E39 only, the second nothing.
            self.scan_to_the_end(tv, "5 channels found")
            self.assertEqual(tv.rows(), rows_of([("Harbour", HARBOUR)] + PLAN_STATIONS))
            self.assertIn(85525, tuned_frequencies(zelo.card_log()), "E69 was searched")
            self.assert_current_channel_tuned_last(zelo, "the current channel tuned again at the end")
            self.scan_to_the_end(tv, "5 channels found")
            self.assertEqual(len(tv.rows()), 7, "no station appended twice")

            # A channel name becomes its frequency; a name the table lacks is refused.
            tv.click_row(6)
            tv.type_into(FREQUENCY, "E5")
            tv.press(APPLY)
            wait_until(lambda: tv.rows()[6] == ["6", "E39", "17525"], what="E5's frequency in the row")
            self.assertEqual(tv.text(FREQUENCY), "17525")
            tv.type_into(FREQUENCY, "E99")
            tv.press(APPLY)
            box = zelo.probe.wait(**MESSAGE_BOX)
            texts = [child["text"] for child in zelo.probe.children(hwnd=box["hwnd"])]
            self.assertIn("Unknown channel: E99", texts)
            zelo.screenshot(zelo.folder / "unknown-channel.png")
            zelo.key("Return")
            zelo.probe.wait_gone(**MESSAGE_BOX)
            self.assertEqual(tv.rows()[6], ["6", "E39", "17525"], "the channel keeps its frequency")
            self.assertEqual(tv.text(FREQUENCY), "E99", "the field keeps what was typed, to be mended")

            zelo.probe.close(**MAIN)
            zelo.wait_exit()
            saved = zelo.settings()
        self.assertEqual(saved["TV"]["FrequencyTable"], "Western Europe")
        self.assertEqual(list(saved["TV"])[-1], "FrequencyTable", "after the TV section's other keys")
        self.assertEqual([row[:2] for row in stored_channels(saved)],
                         [(HARBOUR, "Harbour")] + [(f, n) for n, f in PLAN_STATIONS[:4]] + [(17525, "E39")])

        # The choice read back, and "None": digits only in the field and the scan over every MHz.
        with Session("channels-table-none", ini=saved) as zelo:
            tv = TvPage.open(zelo)
            self.assertEqual(tv.info(TABLE)["text"], "Western Europe")
            tv.click_row(1)
            tv.type_into(FREQUENCY, "E10")
            wait_until(lambda: tv.text(FREQUENCY) == "E10", what="the name typed into the frequency field")
            zelo.probe.select(NONE, page=TV_PAGE, id=TABLE, **PANEL)
            self.assertEqual(wait_for_value(lambda: tv.text(FREQUENCY), "21025"), "21025",
                             "a name typed under the table left behind")
            tv.press(NAME)  # so the field takes the focus anew and selects its text
            tv.type_into(FREQUENCY, "E5")
            self.assertEqual(wait_for_value(lambda: tv.text(FREQUENCY), "5"), "5", "letters do not go into the field")
            tv.press(SCAN)
            first = wait_until(lambda: scan_progress(tv.text(STATUS)), timeout=20, interval=0.1,
                               what="the full scan's first status")
            self.assertEqual(tv.info(PROGRESS)["range"], [40, 950])
            self.assertLess(first[0], 60)
            tv.press(SCAN)
            wait_until(lambda: tv.info(SCAN)["enabled"], timeout=10, what="the end of the stopped scan")
            self.assertRegex(tv.text(STATUS), r"^\d+ channels found$")
            zelo.probe.close(**MAIN)
            zelo.wait_exit()
            self.assertEqual(zelo.settings()["TV"]["FrequencyTable"], "None")


if __name__ == "__main__":
    unittest.main()
