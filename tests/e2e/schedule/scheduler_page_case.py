"""The Scheduler page under Wine, driven like a user: the three verdicts and the duration warning from edits
of the two pickers and the Duration field, a touch of a picker switching an active schedule off, and stored
times that went stale while the program was closed switched off at start-up without any recording."""
import datetime
import time
import unittest

from zelo_e2e import Session, wait_until
from scheduling import (ACTIVATE, CAPTURE_PAGE, DURATION, END, END_NOT_AFTER, LONG, MAIN, PANEL, PAL_TUNER,
                        RECORD, START, START_PASSED, VALID, Scheduler, card_config, channel_section, file_time,
                        run_folder, stored_time, tuned_channels, wine_path)

PICKER_FIELDS = ["day", "month", "year", "hour", "minute"]  # "dd/MM/yy  HH:mm"


def settings(start=None, end=None, enabled=1, **capture):
    section = {"ScheduleEnabled": str(enabled), "ScheduleChannel": "2", **capture}
    if start is not None:
        section["ScheduleStart"] = file_time(start)
    if end is not None:
        section["ScheduleEnd"] = file_time(end)
    return {"Main": {"SettingsVisible": "1", "OnTop": "0"},
            "TV": {"TunerType": PAL_TUNER, "CurrentChannel": "1"},
            "Channels": channel_section(3), "Capture": section}


class SchedulerPage(unittest.TestCase):
    def setUp(self):
        self.tomorrow = (datetime.datetime.now() + datetime.timedelta(days=1)).replace(second=0, microsecond=0)

    def at(self, hour, minute=0, years_back=0):
        return self.tomorrow.replace(year=self.tomorrow.year - years_back, hour=hour, minute=minute)

    # A picker field is chosen as a user does: a click on the day, then the arrow keys along the fields.
    def pick_field(self, picker, field):
        control = self.page.control(picker)
        left, top, right, bottom = control["rect"]
        self.zelo.click(left + 6, (top + bottom) // 2)
        wait_until(lambda: self.zelo.probe.has_keys(control["hwnd"]), what=f"the keys to go to picker {picker}")
        self.zelo.key(*["Right"] * PICKER_FIELDS.index(field))

    def assert_page(self, duration, status, activate_enabled, activate_checked=0):
        wait_until(lambda: self.page.status() == status and self.page.duration() == str(duration), timeout=10,
                   what=f"duration {duration} and {status!r}, the page showing "
                        f"{self.page.duration()!r} and {self.page.status()!r}")
        activate = self.page.activate()
        self.assertEqual((activate["enabled"], activate["check"]), (activate_enabled, activate_checked))

    def test_edits_give_the_verdicts(self):
        ini = settings(self.at(20), self.at(22))
        with Session("scheduler-edits", ini=ini, card_config=card_config(3)) as self.zelo:
            self.zelo.start()
            self.page = Scheduler(self.zelo).open()
            self.assert_page(120, VALID, True, activate_checked=1)

            # Opening the calendar of an active schedule's picker switches the schedule off.
            left, top, right, bottom = self.page.control(START)["rect"]
            self.zelo.click(right - 8, (top + bottom) // 2)
            self.assert_page(120, VALID, True, activate_checked=0)
            self.zelo.key("Escape")
            self.page.click_activate()
            wait_until(lambda: self.page.activate()["check"] == 1, what="Activate ticked again")

            self.pick_field(END, "hour")  # a touch of the end picker switches it off again
            self.zelo.key("Up")
            self.assert_page(180, VALID, True)
            self.zelo.key("Right", "Up")
            self.assert_page(181, LONG, True)
            self.zelo.key("Down", "Left", "Down", "Down", "Down")
            self.assert_page(0, END_NOT_AFTER, False)
            self.assertEqual(self.page.picker(END), self.at(20))
            self.zelo.key("Left", "Down", "Down")  # the end two years back, before the start
            self.assert_page(0, END_NOT_AFTER, False)
            self.pick_field(START, "year")
            self.zelo.key("Down")  # the start a year back: in the past, and the end before it
            self.assert_page(0, START_PASSED, False)
            self.zelo.key("Up")
            self.assert_page(0, END_NOT_AFTER, False)

            self.zelo.click_to_focus(page=2, id=DURATION, **PANEL)  # the focus selects the whole field
            self.zelo.type("90")
            self.assert_page(90, VALID, True)
            self.assertEqual(self.page.picker(END), self.at(21, 30))
            self.zelo.key("BackSpace", "BackSpace")
            self.assert_page("", END_NOT_AFTER, False)
            self.assertEqual(self.page.picker(END), self.at(20))
            self.zelo.type("30")
            self.assert_page(30, VALID, True)
            self.page.click_activate()
            wait_until(lambda: self.page.activate()["check"] == 1, what="Activate ticked")

            self.zelo.probe.close(**MAIN)
            self.zelo.wait_exit()
            stored = self.zelo.settings()["Capture"]
            self.assertEqual(stored["ScheduleEnabled"], "1")
            self.assertEqual((stored_time(stored["ScheduleStart"]), stored_time(stored["ScheduleEnd"])),
                             (self.at(20), self.at(20, 30)))

    def test_stale_times_are_switched_off_at_start_without_recording(self):
        now = datetime.datetime.now().replace(second=0, microsecond=0)
        cases = {"started": (now - datetime.timedelta(minutes=10), now + datetime.timedelta(minutes=10)),
                 "none stored": (None, None)}
        for name, (start, end) in cases.items():
            run = f"scheduler-stale-{name.replace(' ', '-')}"
            capture = run_folder(run) / "stale.avi"
            ini = settings(start, end, CaptureFile=wine_path(capture))
            with self.subTest(name), Session(run, ini=ini, card_config=card_config(3)) as self.zelo:
                self.zelo.start()
                self.page = Scheduler(self.zelo).open()
                self.assertEqual(self.page.status(), START_PASSED)
                activate = self.page.activate()
                self.assertEqual((activate["enabled"], activate["check"]), (False, 0))
                time.sleep(2)  # several poller cycles
                self.assertEqual(self.zelo.probe.text(page=CAPTURE_PAGE, id=RECORD, **PANEL), "Record")
                self.assertNotIn(2, tuned_channels(self.zelo.card_log()))
                self.zelo.probe.close(**MAIN)
                self.zelo.wait_exit()
                self.assertFalse(capture.exists())
                self.assertEqual(self.zelo.settings()["Capture"]["ScheduleEnabled"], "0")


if __name__ == "__main__":
    unittest.main()
