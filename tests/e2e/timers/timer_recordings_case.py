"""Timers recording on the virtual card, in four programs started together so the minutes are waited for
only once: a daily timer that switches to its channel, records its minute into its file, puts the Capture
page's name back and moves on to the next day, beside a timer whose time passed while the program was not
running (Missed); one whose start passed but whose end is ahead, which records at once and ends Done; one
that finds the user's own recording running, which it leaves alone ("Failed: a recording was running"); and
one with "Shut down when finished", whose program ends after its two minutes without writing its other
settings. The shutdown ends every program of the Wine session, so the others are done with before it. The
files must hold as much picture and sound as their timers."""
import datetime
import time
import unittest
from contextlib import ExitStack

from zelo_e2e import Session, wait_until
from zelo_program import stream_seconds
from timers_e2e import (CAPTURE_PAGE, MAIN, PAL_TUNER, PANEL, RECORD_BUTTON, card_config, channel_section,
                        next_minute, run_folder, seconds_until, stored_fields, stored_timers, timer_line,
                        timers_section, wine_path)

SMALL_PICTURE = "[capture]\r\nformat=160x120\r\n"
SMALL_SOUND = "0"  # 11025 samples per second, 8 bits, mono
FEW_FRAMES = "5"  # per second
SLACK = 30  # seconds past a timer's moment for the program to act on it
TOLERANCE = 10  # seconds a recording's streams may differ from its timer's time
CAPTURE_CHANNEL, CAPTURE_FILE = 1033, 1008
MINUTE = datetime.timedelta(minutes=1)
DAY = datetime.timedelta(days=1)


def stamped(channel, start):
    return f"{channel} {start:%Y-%m-%d %H%M}.avi"


class TimerRecordings(unittest.TestCase):
    def program(self, name, timers):
        folder = run_folder(name)
        ini = {"Main": {"SettingsVisible": "0", "OnTop": "0"},
               "TV": {"TunerType": PAL_TUNER, "CurrentChannel": "1"}, "Channels": channel_section(3),
               "Capture": {"AudioFormat": SMALL_SOUND, "CapAudio": "1", "FPS": FEW_FRAMES,
                           "CaptureFile": wine_path(folder / "Capture.avi")},
               "Timers": timers_section([line(folder) for line in timers])}
        return self.programs.enter_context(Session(name, ini=ini, card_config=card_config(3) + SMALL_PICTURE)), ini

    def record_button(self, zelo):
        return zelo.probe.text(page=CAPTURE_PAGE, id=RECORD_BUTTON, **PANEL)

    def wait_recording(self, zelo, running, until):
        wanted = "Stop" if running else "Record"
        wait_until(lambda: self.record_button(zelo) == wanted, timeout=seconds_until(until) + SLACK, interval=0.5,
                   what=f"the Record button to read {wanted}")

    def state(self, zelo, index):
        return stored_fields(stored_timers(zelo)[index])["state"]

    def wait_state(self, zelo, index, state, until=None):
        timeout = seconds_until(until) + SLACK if until else SLACK
        wait_until(lambda: self.state(zelo, index) == state, timeout=timeout, interval=0.5,
                   what=f"timer {index + 1} to be {state!r}")

    def assert_lasts(self, recording, seconds):
        found = stream_seconds(recording)
        self.assertEqual(set(found), {"video", "audio"})
        for kind, length in found.items():
            self.assertTrue(abs(length - seconds) <= TOLERANCE, f"{recording.name} {kind}: {length} s, not {seconds}")

    def test_timers_record_move_on_miss_start_late_yield_and_shut_down(self):
        start = next_minute(margin=45)
        yesterday = start - DAY
        with ExitStack() as self.programs:
            daily, _ = self.program("timer-daily", [
                lambda f: timer_line(yesterday, yesterday + MINUTE, 3, "Station 3", file=wine_path(f / "missed.avi")),
                lambda f: timer_line(start, start + MINUTE, 2, "Station 2", repeat="Daily",
                                     file=wine_path(f / stamped("Station 2", start)))])
            late, _ = self.program("timer-late", [
                lambda f: timer_line(start - 10 * MINUTE, start + MINUTE, 2, "Station 2", file=wine_path(f / "late.avi"))])
            refused, _ = self.program("timer-refused", [
                lambda f: timer_line(start, start + MINUTE, 2, "Station 2", file=wine_path(f / "refused.avi"))])
            ending, ending_ini = self.program("timer-shuts-down", [
                lambda f: timer_line(start, start + 2 * MINUTE, 3, "Station 3", shutdown=True,
                                     file=wine_path(f / "shut-down.avi"))])
            for zelo in (daily, late, refused, ending):
                zelo.start()
            for zelo in (daily, late, refused, ending):
                zelo.probe.wait(**MAIN)

            self.wait_state(daily, 0, "Missed")  # settled and saved at start-up
            self.wait_recording(late, True, datetime.datetime.now())
            late_began = datetime.datetime.now()
            self.wait_state(late, 0, "Recording")
            refused.probe.click(page=CAPTURE_PAGE, id=RECORD_BUTTON, **PANEL)  # the user's own recording
            self.wait_recording(refused, True, datetime.datetime.now())

            for zelo, channel in ((daily, 2), (ending, 3)):
                self.wait_recording(zelo, True, start)
                self.assertEqual(zelo.probe.info(page=CAPTURE_PAGE, id=CAPTURE_CHANNEL, **PANEL)["selection"], channel)
                self.wait_state(zelo, len(stored_timers(zelo)) - 1, "Recording")
            self.wait_state(refused, 0, "Failed: a recording was running", start)
            self.assertEqual(self.record_button(refused), "Stop")

            self.wait_recording(daily, False, start + MINUTE)
            moved = start + DAY
            self.assertEqual(stored_timers(daily)[1], timer_line(
                moved, moved + MINUTE, 2, "Station 2", repeat="Daily", file=wine_path(daily.folder / stamped("Station 2", moved))))
            # The Capture page's name is back once the timer's recording is over.
            wait_until(lambda: daily.probe.text(page=CAPTURE_PAGE, id=CAPTURE_FILE, **PANEL)
                       == wine_path(daily.folder / "Capture.avi"), what="the Capture page's name put back")
            self.wait_recording(late, False, start + MINUTE)
            late_ended = datetime.datetime.now()
            self.wait_state(late, 0, "Done")
            time.sleep(2)  # a few checks past the refused timer's end: the user's recording goes on
            self.assertEqual(self.record_button(refused), "Stop")
            self.assertEqual(refused.probe.info(page=CAPTURE_PAGE, id=CAPTURE_CHANNEL, **PANEL)["selection"], 1)
            refused.probe.click(page=CAPTURE_PAGE, id=RECORD_BUTTON, **PANEL)
            self.wait_recording(refused, False, datetime.datetime.now())
            self.assertEqual(self.state(refused, 0), "Failed: a recording was running")
            for zelo in (daily, late, refused):
                zelo.probe.close(**MAIN)
                zelo.wait_exit()
            self.assertGreater(seconds_until(start + 2 * MINUTE), 5, "the shutdown came before the others were done")

            ending.wait_exit(timeout=seconds_until(start + 2 * MINUTE) + SLACK)
            self.assertEqual(self.state(ending, 0), "Done")
            after = ending.settings()
            for section in ("Main", "TV", "Capture", "Channels"):
                self.assertEqual(after[section], {k: str(v) for k, v in ending_ini[section].items()}, section)

        self.assert_lasts(daily.folder / stamped("Station 2", start), 60)
        self.assert_lasts(late.folder / "late.avi", (late_ended - late_began).total_seconds())
        self.assert_lasts(ending.folder / "shut-down.avi", 120)
        self.assertFalse((refused.folder / "refused.avi").exists())
        self.assertFalse((daily.folder / "missed.avi").exists())


if __name__ == "__main__":
    unittest.main()
