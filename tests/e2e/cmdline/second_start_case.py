"""A second start beside a running program: it touches neither the card nor the settings file and hands its
command line over; the running program is brought to the front, switches channels, records for the second
start and refuses a second recording, saying why; a running program that does not answer gives a message, not
a hang, to a line, to a plain start and to a start whose recording it had begun; one that ended without its
teardown leaves the card to the next start; two starts at once leave one program."""
import os
import signal
import time
import unittest

from zelo_e2e import Session, wait_until
from command_line import (CAPTURE_FILE_FIELD, CAPTURE_PAGE, EXIT_DONE, EXIT_NO_ANSWER, EXIT_REFUSED, MAIN, PANEL,
                          RECORD_BUTTON, STATIONS, last_tuned, message_box_text, recording_settings, run_folder, stream_seconds,
                          tuned_frequencies, wine_path)

HANDED_SECONDS = 3
LATE_SECONDS = 3


def program_windows(zelo):
    return [w for w in zelo.probe.windows() if w["class"] == MAIN["cls"]]


def front_window(zelo):
    """The class of the top-most visible window of the desktop (the probe lists them in z-order)."""
    return next(w["class"] for w in zelo.probe.windows() if w["visible"] and w["class"] in (MAIN["cls"], "Notepad"))


class SecondStart(unittest.TestCase):
    def test_hand_over_to_the_running_program(self):
        name = "cmdline-second"
        stored, ini = recording_settings(name, Main={"OnTop": "0", "SettingsVisible": "0"})
        with Session(name, ini=ini) as zelo:
            zelo.start(program=False)
            first = zelo.launch()
            main = zelo.probe.wait(visible=True, **MAIN)
            wait_until(lambda: tuned_frequencies(zelo), what="the stored channel tuned")
            zelo.launch(program="notepad")
            wait_until(lambda: front_window(zelo) == "Notepad", what="Notepad in front of the program")
            settings_before = (zelo.folder / "Zelo.ini").read_bytes()
            log_before = len(zelo.card_log())

            self.assertEqual(zelo.launch().wait(30), EXIT_DONE)
            self.assertEqual([w["hwnd"] for w in program_windows(zelo)], [main["hwnd"]])
            wait_until(lambda: front_window(zelo) == MAIN["cls"], what="the running program in front")
            zelo.screenshot(zelo.folder / "in-front.png")
            self.assertEqual(len(zelo.card_log()), log_before, "the second start touched the card")

            self.assertEqual(zelo.launch("-CHANNEL", "3").wait(30), EXIT_DONE)
            self.assertEqual(last_tuned(zelo), STATIONS[2][0])

            # Recorded for the second start, into a file named as the Capture page names one.
            started = time.monotonic()
            recording = zelo.launch("/record", f"0:{HANDED_SECONDS:02}", "/file", "handed")
            zelo.probe.wait(visible=True, **PANEL)
            refused = zelo.launch("/record", "1")
            text, box = message_box_text(zelo, timeout=30)
            self.assertIn("a recording is running", text)
            zelo.probe.close(hwnd=box["hwnd"])
            self.assertEqual(refused.wait(30), EXIT_REFUSED)
            self.assertEqual(recording.wait(60), EXIT_DONE)
            self.assertGreaterEqual(time.monotonic() - started, HANDED_SECONDS)
            handed = run_folder(name) / "handed.avi"
            self.assertAlmostEqual(stream_seconds(handed)["video"], HANDED_SECONDS, delta=0.6)
            wait_until(lambda: zelo.probe.text(page=CAPTURE_PAGE, id=CAPTURE_FILE_FIELD, **PANEL) == wine_path(stored),
                       what="the Capture page's own name back")
            self.assertEqual((zelo.folder / "Zelo.ini").read_bytes(), settings_before)

            # A running program that has stopped answering: a bounded wait, then a message, for a line and
            # for a plain start; a recording it had started gives no outcome, and the message says so.
            late = zelo.launch("/record", f"0:{LATE_SECONDS:02}", "/file", "late")
            wait_until(lambda: zelo.probe.text(page=CAPTURE_PAGE, id=RECORD_BUTTON, **PANEL) == "Stop",
                       what="the recording handed over")
            os.killpg(first.process.pid, signal.SIGSTOP)
            try:
                for arguments in (("/channel", "1"), ()):
                    asked = time.monotonic()
                    stuck = zelo.launch(*arguments)
                    text, box = message_box_text(zelo, timeout=30)
                    self.assertIn("does not answer", text)
                    self.assertIn("Nothing was carried out", text)
                    self.assertLess(time.monotonic() - asked, 20)
                    zelo.probe.close(hwnd=box["hwnd"])
                    self.assertEqual(stuck.wait(30), EXIT_NO_ANSWER)
                text, box = message_box_text(zelo, timeout=LATE_SECONDS + 90)
                self.assertIn("started the recording", text)
                self.assertNotIn("Nothing was carried out", text)
                zelo.probe.close(hwnd=box["hwnd"])
                self.assertEqual(late.wait(30), EXIT_NO_ANSWER)
            finally:
                os.killpg(first.process.pid, signal.SIGCONT)
            self.assertTrue((run_folder(name) / "late.avi").exists())
            self.assertTrue(first.running())

            # A program that ended without its teardown leaves the card to the next start.
            zelo.probe.terminate(hwnd=main["hwnd"])
            zelo.probe.wait_gone(hwnd=main["hwnd"])
            after_crash = zelo.launch("/channel", "4")
            successor = zelo.probe.wait(visible=True, **MAIN)
            self.assertNotEqual(successor["pid"], main["pid"])
            wait_until(lambda: last_tuned(zelo) == STATIONS[3][0], what="channel 4 tuned")
            self.assertTrue(after_crash.running())

    def test_two_starts_at_once_leave_one_program(self):
        _, ini = recording_settings("cmdline-together")
        with Session("cmdline-together", ini=ini) as zelo:
            zelo.start(program=False)
            plain, with_channel = zelo.launch(), zelo.launch("/channel", "3")
            # Whichever came first runs; the other waited for its window, and handed over or brought it up.
            wait_until(lambda: not plain.running() or not with_channel.running(), what="one start to end")
            ended = plain if not plain.running() else with_channel
            self.assertEqual(ended.wait(30), EXIT_DONE)
            self.assertEqual(len(program_windows(zelo)), 1)
            wait_until(lambda: last_tuned(zelo) == STATIONS[2][0], what="channel 3 tuned")


if __name__ == "__main__":
    unittest.main()
