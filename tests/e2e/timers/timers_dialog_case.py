"""The Timers dialog as a user drives it: the list as the settings file holds it (a line that is no timer
said and kept), Add with the file following the channel, the date and the start, an overlap refused naming
the other timer, a timer whose time has passed refused, Edit, Delete, each change in the settings file at
once (a shorter list leaving no old line behind), and /timers printing the list while the program runs."""
import datetime
import subprocess
import unittest

from zelo_e2e import Session, wait_until
from timers_e2e import (ADD, CHANNEL, CLOSE, DATE, DELETE, EDIT, END, FILE, MAIN, OK, PAL_TUNER, REPEAT, SHUTDOWN,
                        START, TIMERS, TIMERS_COMMAND, TIMERS_LIST, TIMERS_STATUS, answer_box, card_config,
                        channel_section, open_dialog, open_timer_dialog, run_folder, stored_timers, timer_line,
                        timers_section, wine_path)

NAME = "timers-dialog"
NOT_A_TIMER = "not a timer"


class TimersDialog(unittest.TestCase):
    def setUp(self):
        self.folder = run_folder(NAME)
        self.tomorrow = datetime.date.today() + datetime.timedelta(days=1)

    def at(self, hour, minute=0, day=None):
        return datetime.datetime.combine(day or self.tomorrow, datetime.time(hour, minute))

    def file(self, channel, start):
        return wine_path(self.folder / f"{channel} {start:%Y-%m-%d %H%M}.avi")

    def assert_stored(self, zelo, lines):
        wait_until(lambda: stored_timers(zelo) == lines, what=f"the settings file's timers {lines}, not "
                                                              f"{stored_timers(zelo)}")

    def list_timers(self, zelo):
        done = subprocess.run([f"{zelo.env['WINE_BIN']}/wine", "Zelo.exe", "/timers"], cwd=zelo.folder, env=zelo.env,
                              capture_output=True, timeout=60)
        return done.returncode, done.stdout.decode("cp1252"), done.stderr.decode("cp1252", errors="replace")

    def test_add_edit_delete_refusals_each_saved_at_once(self):
        first = timer_line(self.at(20, 30), self.at(22), 2, "Station 2", file=self.file("Station 2", self.at(20, 30)))
        ini = {"Main": {"SettingsVisible": "0", "OnTop": "0"}, "TV": {"TunerType": PAL_TUNER, "CurrentChannel": "1"},
               "Channels": channel_section(3), "Capture": {"CaptureFile": wine_path(self.folder / "Capture.avi")},
               "Timers": timers_section([first, NOT_A_TIMER])}
        with Session(NAME, ini=ini, card_config=card_config(3)) as zelo:
            zelo.start()
            timers = open_dialog(zelo, TIMERS_COMMAND, TIMERS)
            self.assertEqual(timers.rows(TIMERS_LIST), [["2 - Station 2", f"{self.tomorrow}", "20:30", "22:00",
                                                         self.file("Station 2", self.at(20, 30)), "Waiting"]])
            self.assertTrue(timers.text(TIMERS_STATUS).startswith("Timer2: "), timers.text(TIMERS_STATUS))

            timer = open_timer_dialog(zelo, timers, ADD)
            timer.select(CHANNEL, 3)
            timer.set_date(DATE, self.tomorrow)
            timer.set_clock(START, 21, 0)
            timer.set_clock(END, 22, 30)
            self.assertEqual(timer.text(FILE), self.file("Station 3", self.at(21)))
            timer.click(OK)
            self.assertEqual(answer_box(zelo), f"The timer overlaps the timer of 2 - Station 2 on {self.tomorrow} "
                                               "from 20:30 to 22:00.")
            self.assertEqual(stored_timers(zelo), [first, NOT_A_TIMER])
            timer.set_clock(START, 22, 0)  # from the other's end: one after the other
            timer.set_clock(END, 0, 15)    # past midnight: the next day
            timer.click(OK)
            zelo.probe.wait_gone(hwnd=timer.hwnd)
            added = timer_line(self.at(22), self.at(0, 15), 3, "Station 3", file=self.file("Station 3", self.at(22)))
            self.assert_stored(zelo, [first, added, NOT_A_TIMER])
            self.assertEqual(timers.rows(TIMERS_LIST)[1][:4], ["3 - Station 3", f"{self.tomorrow}", "22:00", "00:15"])

            timer = open_timer_dialog(zelo, timers, ADD)  # yesterday's: its time has passed
            timer.set_date(DATE, datetime.date.today() - datetime.timedelta(days=1))
            timer.click(OK)
            self.assertEqual(answer_box(zelo), "The timer's time has passed.")
            timer.click(CLOSE)
            zelo.probe.wait_gone(hwnd=timer.hwnd)
            self.assertEqual(stored_timers(zelo), [first, added, NOT_A_TIMER])

            timers.choose_row(TIMERS_LIST, 0)
            timer = open_timer_dialog(zelo, timers, EDIT)
            self.assertEqual((timer.picker(START).hour, timer.picker(END).hour), (20, 22))
            timer.select(REPEAT, 1)
            timer.click(SHUTDOWN)
            wait_until(lambda: timer.control(SHUTDOWN)["check"] == 1, what="Shut down when finished ticked")
            timer.click(OK)
            zelo.probe.wait_gone(hwnd=timer.hwnd)
            daily = timer_line(self.at(20, 30), self.at(22), 2, "Station 2", repeat="Daily", shutdown=True,
                               file=self.file("Station 2", self.at(20, 30)))
            self.assert_stored(zelo, [daily, added, NOT_A_TIMER])
            self.assertEqual(timers.rows(TIMERS_LIST)[0][1], f"Daily from {self.tomorrow}")

            timers.choose_row(TIMERS_LIST, 1)
            timers.click(DELETE)
            self.assert_stored(zelo, [daily, NOT_A_TIMER])
            self.assertNotIn("Timer3", zelo.settings()["Timers"])

            code, listing, problems = self.list_timers(zelo)
            self.assertEqual(code, 0)
            self.assertEqual(listing, f"2 - Station 2\tDaily from {self.tomorrow}\t20:30\t22:00\t"
                                      f"{self.file('Station 2', self.at(20, 30))}\tWaiting\n")
            self.assertTrue(problems.startswith("Timer2: "), problems)

            timers.click(CLOSE)
            zelo.probe.wait_gone(hwnd=timers.hwnd)
            zelo.probe.close(**MAIN)
            zelo.wait_exit()
            self.assertEqual(stored_timers(zelo), [daily, NOT_A_TIMER])


if __name__ == "__main__":
    unittest.main()
