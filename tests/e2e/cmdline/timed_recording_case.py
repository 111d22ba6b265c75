"""A recording asked for on the command line: on the channel it names (0 being the external input), for its
duration, ending the program with the recording's outcome as the exit code, or the computer; and one into
a folder that does not exist."""
import time
import unittest

from zelo_e2e import Session, wait_until
from command_line import (CAPTURE_FILE_FIELD, CAPTURE_PAGE, EXIT_DONE, EXIT_FAILED, PANEL, RECORD_BUTTON, STATIONS,
                          info_text, recording_settings, register_writes, run_folder, stream_seconds,
                          tuned_frequencies, wine_path)

SECONDS = 5
IFORM, MUXSEL, MUXSEL_EXTERNAL = "004", 0x60, 0x60


class TimedRecording(unittest.TestCase):
    def test_channel_recording_and_exit(self):
        path, ini = recording_settings("cmdline-timed")
        with Session("cmdline-timed", ini=ini) as zelo:
            zelo.start(program=False)
            started = time.monotonic()
            code = zelo.launch("/channel", "2", "/record", f"0:{SECONDS:02}", "/exit").wait(60)
            took = time.monotonic() - started
            self.assertEqual(code, EXIT_DONE)
            self.assertGreaterEqual(took, SECONDS)
            # Channel 2 instead of the stored channel 1, which is never tuned.
            self.assertEqual(set(tuned_frequencies(zelo)), {STATIONS[1][0]})
            stored = zelo.settings()
            self.assertEqual(stored["Capture"]["CaptureFile"], wine_path(path))
            self.assertEqual(stored["TV"]["CurrentChannel"], "2")
        seconds = stream_seconds(path)
        for stream in ("video", "audio"):
            self.assertAlmostEqual(seconds[stream], SECONDS, delta=0.6, msg=stream)

    def test_channel_0_is_the_external_input(self):
        path, ini = recording_settings("cmdline-external")
        with Session("cmdline-external", ini=ini) as zelo:
            zelo.start(program=False)
            self.assertEqual(zelo.launch("/record", "0:01", "/channel", "0", "/exit").wait(60), EXIT_DONE)
            self.assertEqual(register_writes(zelo.card_log(), IFORM)[-1] & MUXSEL, MUXSEL_EXTERNAL)
            self.assertNotIn(STATIONS[0][0], tuned_frequencies(zelo), "the stored channel 1 was tuned")
            self.assertEqual(zelo.settings()["TV"]["CurrentChannel"], "0")
        self.assertGreater(stream_seconds(path)["video"], 0.5)

    def test_file_in_a_missing_folder(self):
        _, ini = recording_settings("cmdline-missing")
        missing = run_folder("cmdline-missing") / "no such folder" / "late show.avi"
        with Session("cmdline-missing", ini=ini) as zelo:
            zelo.start(program=False)
            program = zelo.launch("/record", "1", "/file", wine_path(missing))
            zelo.probe.wait(visible=True, **PANEL)
            # The driver's reason stays in the Info field, and the page is idle again.
            reason = wait_until(lambda: "late show.avi" in info_text(zelo) and info_text(zelo),
                                what="the reason in the Info field")
            self.assertTrue(reason.startswith("Cannot create the capture file"), reason)
            self.assertTrue(program.running())
            self.assertEqual(zelo.probe.text(page=CAPTURE_PAGE, id=RECORD_BUTTON, **PANEL), "Record")
            self.assertNotEqual(zelo.probe.text(page=CAPTURE_PAGE, id=CAPTURE_FILE_FIELD, **PANEL),
                                wine_path(missing), "the Capture page kept showing a name no recording uses")
            zelo.probe.close(cls="Zelo 2.11")
            self.assertEqual(program.wait(30), EXIT_FAILED, reason)
            self.assertFalse(missing.parent.exists())
            self.assertEqual(zelo.settings()["Capture"]["CaptureFile"],
                             wine_path(run_folder("cmdline-missing") / "stored.avi"))

    def test_file_in_a_missing_folder_with_exit_ends_at_once(self):
        _, ini = recording_settings("cmdline-missing-exit")
        missing = run_folder("cmdline-missing-exit") / "absent" / "x.avi"
        with Session("cmdline-missing-exit", ini=ini) as zelo:
            zelo.start(program=False)
            started = time.monotonic()
            code = zelo.launch("/record", "10", "/file", wine_path(missing), "/exit").wait(60)
            self.assertEqual(code, EXIT_FAILED)
            self.assertLess(time.monotonic() - started, 30, "waited for the duration of a recording that never ran")
            self.assertIn("Capture", zelo.settings(), "the settings were not written")

    def test_shutdown_after_the_recording(self):
        # The system shutdown ends every program of the Wine session, the probe that started Zelo included.
        path, ini = recording_settings("cmdline-shutdown")
        with Session("cmdline-shutdown", ini=ini) as zelo:
            zelo.start(program=False)
            program = zelo.launch("/channel", "2", "/record", "0:02", "/shutdown")
            wait_until(lambda: not program.running(), timeout=60, what="the shutdown")
            stored = zelo.settings()
            self.assertEqual(stored["TV"]["CurrentChannel"], "1", "the shutdown way wrote the settings")
            self.assertEqual(set(tuned_frequencies(zelo)), {STATIONS[1][0]})
            self.assertTrue(zelo.card_log()[-1].startswith("UNMAP "), "the card was not released before")
        self.assertAlmostEqual(stream_seconds(path)["video"], 2, delta=0.6)


if __name__ == "__main__":
    unittest.main()
