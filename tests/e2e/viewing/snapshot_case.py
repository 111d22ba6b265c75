"""Snapshots: the key S saves the picture on the screen as a PNG file of the capture format's size beside
the capture file, in overlay and in preview mode and while recording, with the current station's picture;
a name taken gets "-2" and is never overwritten; the mosaic refuses it; a folder that cannot take the file
shows the failure and leaves nothing behind."""

import time
import unittest

from zelo_e2e import Session, build_dir, close_to, wait_until
from viewing_e2e import (CAPTURE_PAGE, MAIN, MISC_PAGE, MOSAIC_BOX, PANEL, PREVIEW_BUTTON, RECORD_BUTTON, info_text,
                         nearest_station, read_png, station_band, tv_settings, wine_path)

FORMAT = (768, 576)
ENV = {"ZELO_VC_CAPTURE_FORMAT": f"{FORMAT[0]}x{FORMAT[1]}"}
OSD_TEXT = (255, 255, 128)
# Longer than a snapshot takes to reach its file.
REFUSED_SNAPSHOT_SECONDS = 1.5
# The channel's text goes a little over three seconds after it was drawn, at a tick of the one-second timer.
CHANNEL_TEXT_SECONDS = 4.5


def stamp(t):
    return time.strftime("%m%d%H%M%S", time.localtime(t))


class Snapshot(unittest.TestCase):
    def setUp(self):
        self.seen = set()

    @staticmethod
    def mosaic_box(zelo):
        return zelo.probe.info(page=CAPTURE_PAGE, id=MOSAIC_BOX, **PANEL)["check"]

    def click_main(self, zelo):
        zelo.click_to_focus(**MAIN)

    def snap(self, zelo, folder):
        """S in the main window; the one new file it made."""
        self.click_main(zelo)
        zelo.key("s")
        new = wait_until(lambda: set(folder.glob("Snap*.png")) - self.seen, what="a new snapshot")
        self.assertEqual(len(new), 1, new)
        path = new.pop()
        self.seen.add(path)
        return path

    def assertPicture(self, path, station):
        image = wait_until(lambda: self.readable(path), what=f"{path.name} to be whole")
        self.assertEqual((image.width, image.height), FORMAT)
        self.assertEqual(nearest_station(station_band(image)), station, station_band(image))

    @staticmethod
    def readable(path):
        try:
            return read_png(path)
        except Exception:
            return None

    def test_overlay_preview_recording_and_the_mosaic(self):
        name = "viewing-snapshot"
        folder = build_dir() / "e2e-runs" / name / "shots"
        ini = tv_settings(current=1, Capture={"CaptureFile": wine_path(folder / "news.avi")})
        record = build_dir() / "e2e-runs" / name / "driver-record.txt"
        with Session(name, ini=ini, env={**ENV, "ZELO_VC_CAPTURE_RECORD": wine_path(record)}) as zelo:
            folder.mkdir()
            zelo.start()
            zelo.probe.wait(visible=True, **MAIN)
            wait_until(lambda: info_text(zelo) == "Valley One", what="the stored channel")

            first = self.snap(zelo, folder)  # overlay
            self.assertRegex(first.name, r"^Snap\d{10}\.png$")
            self.assertPicture(first, 0)
            zelo.key("Up")
            wait_until(lambda: info_text(zelo) == "City Two", what="the switch to City Two")
            self.assertPicture(self.snap(zelo, folder), 1)

            zelo.probe.click(page=MISC_PAGE, id=PREVIEW_BUTTON, **PANEL)
            wait_until(lambda: zelo.probe.info(page=MISC_PAGE, id=PREVIEW_BUTTON, **PANEL)["check"] == 1,
                       what="preview mode")
            # Every name of the coming minute is taken: the snapshot counts on to "-2" and keeps them.
            now = time.time()
            taken = {folder / f"Snap{stamp(now + s)}.png" for s in range(-1, 60)}
            for path in taken:
                path.write_bytes(b"taken")
            self.seen |= taken
            second = self.snap(zelo, folder)
            self.assertRegex(second.name, r"^Snap\d{10}-2\.png$")
            self.assertPicture(second, 1)
            self.assertTrue(all(path.read_bytes() == b"taken" for path in taken))

            zelo.key("ctrl+Return")
            wait_until(lambda: zelo.probe.text(page=CAPTURE_PAGE, id=RECORD_BUTTON, **PANEL) == "Stop",
                       what="the recording")
            self.assertPicture(self.snap(zelo, folder), 1)
            self.assertEqual(zelo.probe.text(page=CAPTURE_PAGE, id=RECORD_BUTTON, **PANEL), "Stop",
                             "the snapshot stopped the recording")
            zelo.key("ctrl+Return")
            wait_until(lambda: zelo.probe.text(page=CAPTURE_PAGE, id=RECORD_BUTTON, **PANEL) != "Stop",
                       what="the recording's end")

            self.click_main(zelo)
            zelo.key("alt+z")
            wait_until(lambda: self.mosaic_box(zelo) == 1, what="the mosaic")
            zelo.key("s")
            # Nothing shows a refused snapshot: time for one that was taken to have written its file.
            time.sleep(REFUSED_SNAPSHOT_SECONDS)
            self.assertEqual(set(folder.glob("Snap*.png")) - self.seen, set(), "a snapshot during the mosaic")
            zelo.key("alt+z")
            wait_until(lambda: self.mosaic_box(zelo) == 0, what="the mosaic's end")
            zelo.key("alt+x")
            zelo.wait_exit()
            # Each snapshot had the driver grab a frame without stopping, handed to the frame callback set before
            # any: the clipboard is the user's, and only the mosaic copies.
            names = [line.split()[0] for line in record.read_text().splitlines()]
            grabs = [i for i, message in enumerate(names) if message == "WM_CAP_GRAB_FRAME_NOSTOP"]
            self.assertEqual(len(grabs), 4, "one grab for each snapshot")
            self.assertLess(names.index("WM_CAP_SET_CALLBACK_FRAME"), grabs[0])
            self.assertFalse([i for i in grabs if "WM_CAP_EDIT_COPY" in names[i + 1:i + 2]], "a snapshot copied")
            self.assertNotIn("WM_CAP_STOP", names[grabs[2]:grabs[3] + 1], "the recording stopped for the snapshot")

    def test_a_folder_that_cannot_take_it_shows_the_failure_and_leaves_no_file(self):
        name = "viewing-snapshot-failure"
        run = build_dir() / "e2e-runs" / name
        ini = tv_settings(current=1, Capture={"CaptureFile": wine_path(run / "gone" / "news.avi")})
        with Session(name, ini=ini, env=ENV) as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            wait_until(lambda: info_text(zelo) == "Valley One", what="the stored channel")

            def osd_pixels():
                left, top, right, _ = zelo.probe.info(**MAIN)["client"]
                shot = zelo.screenshot()
                return sum(1 for y in range(top + 1, top + 64) for x in range(left + 1, min(right, left + 300))
                           if close_to(shot.pixel(x, y), OSD_TEXT, 40))

            # The failure is told where the channel's text was. That text is not always on the screen (the
            # first picture may cover it), so the time it stays is waited for, then for its pixels to go.
            time.sleep(CHANNEL_TEXT_SECONDS)
            wait_until(lambda: osd_pixels() == 0, timeout=15, interval=0.5, what="the channel's text to go")
            self.click_main(zelo)
            zelo.key("s")

            wait_until(lambda: osd_pixels() > 50, what="the failure on the picture")
            self.assertEqual(list(run.rglob("Snap*")), [])
            self.assertTrue(zelo.running())
            zelo.key("alt+x")
            zelo.wait_exit()
            del main


if __name__ == "__main__":
    unittest.main()
