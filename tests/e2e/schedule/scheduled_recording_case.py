"""Scheduled recordings on channel 2 under Wine with the virtual card, in three programs started together
so the minutes are waited for only once: one of one minute in a program that stays and shows the schedule
switched off at the end; one of two minutes with "Exit && Shutdown when finished" ticked, whose program
ends after the recording without writing its settings; and one with the box ticked too whose recording is
stopped by hand, which switches the schedule off and shuts nothing down. Two more run beside them on
small disks: one fills up seconds into its recording, which ends the schedule at once, and one has no room
to start, which is tried until the end time and then ends the schedule with the status line saying so,
leaving no file. The shutdown ends every program of the Wine session, so the others are done with before
the longer recording ends. The files must hold as much picture and sound as their schedules."""
import datetime
import time
import unittest
from contextlib import ExitStack

from zelo_e2e import Session, wait_until
from zelo_program import stream_seconds
from scheduling import (CAPTURE_CHANNEL, CAPTURE_PAGE, MAIN, PANEL, PAL_TUNER, RECORD, SHUTDOWN, START_PASSED,
                        VALID, Scheduler, card_config, channel_section, file_time, run_folder, wine_path)

SMALL_PICTURE = "[capture]\r\nformat=160x120\r\n"
SMALL_SOUND = "0"  # 11025 samples per second, 8 bits, mono
FEW_FRAMES = "5"  # per second
MARGIN = datetime.timedelta(seconds=30)  # for start-up to validate the schedule before its minute comes
SLACK = 30  # seconds past a scheduled moment for the program to act on it
# The small picture and sound take about 300 kB a second: a disk that fills up within seconds, and one
# without room for the first second.
DISK_FULL_SOON = "diskfree=1500000\r\n"
DISK_WITHOUT_ROOM = "diskfree=1000\r\n"
COULD_NOT_START = "Scheduled recording could not start !"
INFO = 1014  # the Capture page's Info field


def next_start():
    now = datetime.datetime.now()
    start = (now + datetime.timedelta(minutes=1)).replace(second=0, microsecond=0)
    return start + datetime.timedelta(minutes=1) if start - now < MARGIN else start


def seconds_until(moment):
    return max(0.0, (moment - datetime.datetime.now()).total_seconds())


class ScheduledRecording(unittest.TestCase):
    def program(self, name, shutdown, start, end, disk=""):
        recording = run_folder(name) / "scheduled.avi"
        ini = {"Main": {"SettingsVisible": "0", "OnTop": "0", "ExitCapture": str(shutdown)},
               "TV": {"TunerType": PAL_TUNER, "CurrentChannel": "1"},
               "Channels": channel_section(3),
               "Capture": {"ScheduleEnabled": "1", "ScheduleChannel": "2", "ScheduleStart": file_time(start),
                           "ScheduleEnd": file_time(end), "AudioFormat": SMALL_SOUND, "CapAudio": "1", "FPS": FEW_FRAMES,
                           "CaptureFile": wine_path(recording)}}
        session = self.programs.enter_context(Session(name, ini=ini, card_config=card_config(3) + SMALL_PICTURE + disk))
        return session, recording

    def assert_switched_off(self, zelo, page):
        wait_until(lambda: zelo.probe.text(page=CAPTURE_PAGE, id=RECORD, **PANEL) == "Record", timeout=SLACK,
                   what="the recording stopped")
        page.wait_status(START_PASSED)
        activate = page.activate()
        self.assertEqual((activate["enabled"], activate["check"]), (False, 0))

    def assert_lasts(self, recording, minutes):
        found = stream_seconds(recording)
        self.assertEqual(set(found), {"video", "audio"})
        for kind, seconds in found.items():
            self.assertTrue(abs(seconds - 60 * minutes) <= 10, f"{kind}: {seconds} s")

    def test_recordings_on_channel_2_then_off_or_shut_down(self):
        start = next_start()
        minute = datetime.timedelta(minutes=1)
        with ExitStack() as self.programs:
            staying, staying_file = self.program("scheduled-stays", 0, start, start + minute)
            ending, ending_file = self.program("scheduled-shuts-down", 1, start, start + 2 * minute)
            stopped, _ = self.program("scheduled-stopped-by-hand", 1, start, start + 2 * minute)
            full, full_file = self.program("scheduled-disk-full", 0, start, start + minute, DISK_FULL_SOON)
            no_room, no_room_file = self.program("scheduled-no-room", 0, start, start + minute, DISK_WITHOUT_ROOM)
            written = (ending.folder / "Zelo.ini").read_bytes()
            programs = {staying: ("1", 0), ending: ("2", 1), stopped: ("2", 1)}
            small_disks = {full: ("1", 0), no_room: ("1", 0)}
            for zelo in (*programs, *small_disks):
                zelo.start()
            pages = {zelo: Scheduler(zelo) for zelo in (*programs, *small_disks)}
            programs.update(small_disks)
            for zelo, (duration, box) in programs.items():
                zelo.probe.wait(**MAIN)
                pages[zelo].wait_status(VALID)
                self.assertEqual(pages[zelo].duration(), duration)
                self.assertEqual(pages[zelo].activate()["check"], 1)
                self.assertEqual(pages[zelo].control(SHUTDOWN)["check"], box)

            for zelo in programs:
                if zelo in small_disks:
                    continue
                wait_until(lambda: zelo.probe.text(page=CAPTURE_PAGE, id=RECORD, **PANEL) == "Stop",
                           timeout=seconds_until(start) + SLACK, interval=0.5, what="the scheduled recording")
                channel = zelo.probe.info(page=CAPTURE_PAGE, id=CAPTURE_CHANNEL, **PANEL)["selection"]
                self.assertEqual(channel, 2)

            # The full disk ended that recording long before its end time, and with it the schedule.
            self.assert_switched_off(full, pages[full])
            self.assertGreater(seconds_until(start + minute), 10)
            self.assertIn("disk is full", full.probe.text(page=CAPTURE_PAGE, id=INFO, **PANEL))
            full.probe.close(**MAIN)
            full.wait_exit()
            self.assertEqual(full.settings()["Capture"]["ScheduleEnabled"], "0")

            stopped.probe.click(page=CAPTURE_PAGE, id=RECORD, **PANEL)
            self.assert_switched_off(stopped, pages[stopped])
            time.sleep(2)  # several poller cycles: no shutdown follows
            self.assertTrue(stopped.running())
            stopped.probe.close(**MAIN)
            stopped.wait_exit()
            self.assertEqual(stopped.settings()["Capture"]["ScheduleEnabled"], "0")

            page = pages[staying]
            wait_until(lambda: staying.probe.text(page=CAPTURE_PAGE, id=RECORD, **PANEL) == "Record",
                       timeout=seconds_until(start + minute) + SLACK, interval=0.5, what="the recording stopped")
            self.assert_switched_off(staying, page)
            self.assertEqual(ending.probe.text(page=CAPTURE_PAGE, id=RECORD, **PANEL), "Stop")
            staying.probe.close(**MAIN)
            staying.wait_exit()
            self.assertEqual(staying.settings()["Capture"]["ScheduleEnabled"], "0")

            # Tried until the end time, then ended as after a recording, saying it could not start.
            page = pages[no_room]
            page.wait_status(COULD_NOT_START, timeout=seconds_until(start + minute) + SLACK)
            activate = page.activate()
            self.assertEqual((activate["enabled"], activate["check"]), (False, 0))
            time.sleep(1)  # several poller cycles: no more tries
            self.assertEqual(page.status(), COULD_NOT_START)
            self.assertIn("disk space", no_room.probe.text(page=CAPTURE_PAGE, id=INFO, **PANEL))
            no_room.probe.close(**MAIN)
            no_room.wait_exit()
            self.assertEqual(no_room.settings()["Capture"]["ScheduleEnabled"], "0")
            self.assertFalse(no_room_file.exists(), "a start that failed left its file behind")

            ending.wait_exit(timeout=seconds_until(start + 2 * minute) + SLACK)
            self.assertEqual((ending.folder / "Zelo.ini").read_bytes(), written)

        self.assertGreater(stream_seconds(full_file)["video"], 0)
        self.assert_lasts(staying_file, 1)
        self.assert_lasts(ending_file, 2)


if __name__ == "__main__":
    unittest.main()
