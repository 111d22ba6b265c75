"""A whole scan, 40.25 to 950.25 MHz, against a virtual card with stations on the raster, two between
raster points that the fine-tuning search reaches by walking its divider down and up, and one on the last
frequency tried. Takes a little over two minutes: each frequency without a station costs one wait. At the
end the tuner is back on the current channel."""
import unittest

from zelo_e2e import Session, close_to, wait_until
from tv_page import (CAPTURE_CHANNEL, CAPTURE_PAGE, PROGRESS, SCAN, STATUS, VIEW_CHANNEL, TvPage, channel_settings,
                     scan_progress, stations_config, stored_channels, tuned_frequencies)

# On the card: 55.25 MHz; 183.90 MHz, 2942.4 tuner steps, seen from 184.25 MHz six steps above it; 300.60 MHz,
# 4809.6 steps, seen from 300.25 MHz six steps below; 615.25 MHz; 950.25 MHz.
STATIONS = (5525, 18390, 30060, 61525, 95025)
# Where the searches lock, in 10 kHz: the locked divider converted back with the fraction dropped.
FOUND = [5525, 18387, 30062, 61525, 95025]
FOUND_AT_MHZ = (55, 184, 300, 615, 950)
BLACK, YELLOW = (0, 0, 0), (255, 255, 0)


class FullScan(unittest.TestCase):
    def test_a_whole_scan_appends_the_stations(self):
        ini = channel_settings([(47125, "Old")], current=1)
        with Session("channels-scan-full", ini=ini, card_config=stations_config(*STATIONS)) as zelo:
            tv = TvPage.open(zelo)
            tv.press(VIEW_CHANNEL)
            tv.press(SCAN)
            self.assertEqual(tv.info(SCAN)["check"], 1)

            seen = []
            bar_checked = False

            def follow():
                nonlocal bar_checked
                shown = tv.controls()
                progress = scan_progress(shown[STATUS]["text"])
                if progress is None:
                    return shown[STATUS]["text"]
                seen.append((progress, shown[PROGRESS]["position"]))
                if not bar_checked and progress[0] >= 300:
                    left, top, right, bottom = shown[PROGRESS]["client"]
                    shot = zelo.screenshot(zelo.folder / "scanning.png")
                    middle = (top + bottom) // 2
                    self.assertTrue(close_to(shot.pixel(left + 4, middle), YELLOW), shot.pixel(left + 4, middle))
                    self.assertTrue(close_to(shot.pixel(right - 4, middle), BLACK), shot.pixel(right - 4, middle))
                    bar_checked = True
                return None

            final = wait_until(follow, timeout=400, interval=1.0, what="the end of the scan")
            self.assertEqual(final, "5 channels found")
            self.assertTrue(bar_checked)
            for ((mhz, found), position), ((later_mhz, later_found), _) in zip(seen, seen[1:]):
                self.assertLessEqual((mhz, found), (later_mhz, later_found))
            for (mhz, found), position in seen:
                # The bar is posted just before the text; the two are read one after the other.
                self.assertIn(position - mhz, (-1, 0, 1), f"the bar at {mhz} MHz")
                self.assertEqual(found, sum(at < mhz for at in FOUND_AT_MHZ), f"the count at {mhz} MHz")

            self.assertEqual(tv.rows(), [["0", "AV", "0"], ["1", "Old", "47125"]] +
                             [[str(i), f"Channel{i}", str(f)] for i, f in enumerate(FOUND, start=2)])
            shown = tv.controls()
            self.assertEqual(shown[PROGRESS]["position"], shown[PROGRESS]["range"][0], "the bar is back at 0")
            self.assertEqual((shown[SCAN]["check"], shown[SCAN]["enabled"]), (0, True))
            self.assertEqual(tv.current_channel(), (1, "Old"), "the scan's appends do not switch channel")
            self.assertEqual(tuned_frequencies(zelo.card_log())[-1], 47125,
                             "the current channel tuned again after the last search")
            self.assertEqual(tv.info(CAPTURE_CHANNEL, page=CAPTURE_PAGE)["items"][2:],
                             [f"Channel{i}" for i in range(2, 7)])

            zelo.probe.close(cls="Zelo 2.11")
            zelo.wait_exit()
            self.assertEqual(stored_channels(zelo.settings())[1:],
                             [(f, f"Channel{i}", 100, 100, 100, 100) for i, f in enumerate(FOUND, start=2)])


if __name__ == "__main__":
    unittest.main()
