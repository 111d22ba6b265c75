"""Editing the channel list while a scan appends to it: New, Delete, moves and Clear All among the appends
of a band crowded with stations, then the appends of a later band. The program stays up, every station
is appended once, what the page shows is what the channel pickers list and what the settings file keeps."""
import unittest

from zelo_e2e import Session, wait_until
from tv_page import (CAPTURE_CHANNEL, CAPTURE_PAGE, CLEAR_ALL, DELETE, LVM_GETTOPINDEX, MAIN, NEW, PANEL, SCAN,
                     STATUS, TV_PAGE, CHANNELS, TvPage, channel_settings, scan_progress, stations_config,
                     stored_channels)

CROWDED = tuple(range(5525, 10026, 500))   # one station every 5 MHz from 55.25 to 100.25 MHz
LATER = (15025, 15325, 15625)
OLD = [(47125, "Old One"), (47225, "Old Two")]


class EditingDuringScan(unittest.TestCase):
    def test_edits_among_the_appends(self):
        with Session("channels-scan-editing", ini=channel_settings(OLD),
                     card_config=stations_config(*CROWDED, *LATER)) as zelo:
            tv = TvPage.open(zelo)

            def found():
                return (scan_progress(tv.text(STATUS)) or (0, 0))[1]

            def visible_row():
                return zelo.probe.send(LVM_GETTOPINDEX, page=TV_PAGE, id=CHANNELS, **PANEL) + 1

            tv.press(SCAN)
            wait_until(lambda: found() >= 1, timeout=30, interval=0.1, what="the first station")
            tv.press(NEW)
            tv.click_row(visible_row())
            tv.press(DELETE)
            tv.click_row(visible_row())
            tv.move(up=False)
            tv.move(up=True)
            tv.move(up=True)
            tv.press(NEW)
            tv.press(DELETE)
            tv.press(CLEAR_ALL)
            tv.press(NEW)
            wait_until(lambda: (scan_progress(tv.text(STATUS)) or (0, 0))[0] > 160, timeout=60,
                       what="the scan past the later band")
            tv.press(SCAN)
            wait_until(lambda: tv.info(SCAN)["enabled"], timeout=10, what="the end of the scan")

            rows = tv.rows()
            self.assertEqual([row[0] for row in rows], [str(i) for i in range(len(rows))])
            frequencies = [int(row[2]) for row in rows[1:]]
            stations = [f for f in frequencies if f]
            # After Clear All: the New, and the stations appended since, in the order the scan met them,
            # ending with the whole later band.
            self.assertEqual(frequencies.count(0), 1, rows)
            self.assertEqual(stations, sorted(set(stations)), rows)
            self.assertEqual(stations[-len(LATER):], list(LATER), rows)
            self.assertTrue(set(stations) <= set(CROWDED + LATER), rows)
            self.assertEqual(tv.info(CAPTURE_CHANNEL, page=CAPTURE_PAGE)["items"], [row[1] for row in rows])

            zelo.probe.close(**MAIN)
            zelo.wait_exit()
            self.assertEqual([(str(f), name) for f, name, *_ in stored_channels(zelo.settings())],
                             [(row[2], row[1]) for row in rows[1:]])


if __name__ == "__main__":
    unittest.main()
