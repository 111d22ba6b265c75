"""Stopping a scan: a second click on Scan during the search at 184.25 MHz (a long one: the station at
183.90 MHz is six steps below) disables the button and shows the waiting text, the search in progress
still appends its station, and the scan ends there with the count so far. Closing the program during a
scan ends it too, with the channels found so far saved and the search never left running on the card
after the program has let it go. A list that fills up ends the scan with the refusal in the status line."""
import unittest

from zelo_e2e import Session, wait_for_value, wait_until
from tv_page import (MAIN, PROGRESS, SCAN, STATUS, TvPage, channel_settings, scan_progress, stations_config,
                     stored_channels, tuned_frequencies)

CARD = stations_config(5525, 18390, 19025)


class ScanStop(unittest.TestCase):
    def test_a_second_click_stops_after_the_search_in_progress(self):
        with Session("channels-scan-stop", ini=channel_settings([]), card_config=CARD) as zelo:
            tv = TvPage.open(zelo)
            tv.press(SCAN)
            wait_until(lambda: (scan_progress(tv.text(STATUS)) or (0, 0))[0] >= 184, timeout=60, interval=0.05,
                       what="the scan at 184 MHz")
            tv.press(SCAN)
            # Until the search in progress ends, a long one.
            waiting = (False, "Waiting for scanning to stop !")
            stopping = lambda: (lambda shown: (shown[SCAN]["enabled"], shown[STATUS]["text"]))(tv.controls())
            self.assertEqual(wait_for_value(stopping, waiting, interval=0.05), waiting)

            wait_until(lambda: tv.info(SCAN)["enabled"], timeout=10, what="the end of the scan")
            shown = tv.controls()
            self.assertEqual(shown[STATUS]["text"], "2 channels found")
            self.assertEqual(shown[SCAN]["check"], 0)
            self.assertEqual(shown[PROGRESS]["position"], shown[PROGRESS]["range"][0])
            self.assertEqual(tv.rows(), [["0", "AV", "0"], ["1", "Channel1", "5525"], ["2", "Channel2", "18387"]])
            # The station at 190.25 MHz, a few frequencies on, was never searched.
            self.assertLess(max(tuned_frequencies(zelo.card_log())), 19025 - 300)

            zelo.probe.close(**MAIN)
            zelo.wait_exit()
            self.assertEqual([row[:2] for row in stored_channels(zelo.settings())],
                             [(5525, "Channel1"), (18387, "Channel2")])

    def test_exit_during_a_scan(self):
        with Session("channels-scan-exit", ini=channel_settings([]), card_config=CARD) as zelo:
            tv = TvPage.open(zelo)
            tv.press(SCAN)
            wait_until(lambda: (scan_progress(tv.text(STATUS)) or (0, 0))[1] == 1, timeout=60,
                       what="the first station")
            zelo.probe.close(**MAIN)
            zelo.wait_exit()
            self.assertEqual([row[:2] for row in stored_channels(zelo.settings())], [(5525, "Channel1")])
            log = zelo.card_log()
            unmapped = max(i for i, line in enumerate(log) if line.startswith("UNMAP "))
            self.assertEqual([line for line in log[unmapped:] if line.startswith(("W ", "R ", "DROP "))], [],
                             "no register access once the card was let go")

    def test_a_full_list_ends_the_scan(self):
        almost_full = [(47125, f"Ch{i}") for i in range(1, 254)]
        with Session("channels-scan-full-list", ini=channel_settings(almost_full),
                     card_config=stations_config(5525, 5725, 5925)) as zelo:
            tv = TvPage.open(zelo)
            tv.press(SCAN)
            wait_until(lambda: tv.text(STATUS) == "Channel list full" and tv.info(SCAN)["check"] == 0, timeout=30,
                       what="the end of the scan")
            shown = tv.controls()
            self.assertEqual((shown[STATUS]["text"], shown[SCAN]["enabled"]), ("Channel list full", True))
            rows = tv.rows()
            self.assertEqual((len(rows), rows[-1]), (255, ["254", "Channel254", "5525"]))
            self.assertLess(max(tuned_frequencies(zelo.card_log())), 5825, "the scan ended at the refusal")


if __name__ == "__main__":
    unittest.main()
