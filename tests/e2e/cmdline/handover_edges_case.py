"""A second start's command line where the running program is busy: during the mosaic the mosaic ends first
and the line is carried out after it (no round of channels recorded); during a recording a channel is
refused; a recording ended early by Stop gives exit code 1, handed over or the program's own; a device name
typed into the Capture page or chosen with Browse is refused, the name in use kept and the reason shown."""
import time
import unittest

from zelo_e2e import Session, wait_until
from command_line import (CAPTURE_FILE_FIELD, CAPTURE_PAGE, EXIT_DONE, EXIT_FAILED, EXIT_REFUSED, MAIN, PANEL,
                          RECORD_BUTTON, STATIONS, info_text, last_tuned, message_box_text, recording_settings,
                          run_folder, stream_seconds, tuned_frequencies, wine_path)

MOSAIC_BOX, BROWSE_BUTTON = 1059, 1010
EN_KILLFOCUS = 0x0200
FILE_DIALOG = {"cls": "#32770", "title": "Set Capture File ..."}
FILE_DIALOG_NAME, FILE_DIALOG_OPEN = 0x47C, 1  # the file name box, and Open as the dialog takes it (IDOK)
MOSAIC_SECONDS = 4
QUIET_SECONDS = 1.5


def mosaic_on(zelo):
    return zelo.probe.info(page=CAPTURE_PAGE, id=MOSAIC_BOX, **PANEL)["check"] == 1


def record_button(zelo):
    return zelo.probe.text(page=CAPTURE_PAGE, id=RECORD_BUTTON, **PANEL)


class HandOverEdges(unittest.TestCase):
    def start_mosaic(self, zelo):
        tuned_before = len(tuned_frequencies(zelo))
        zelo.probe.command(MOSAIC_BOX, page=CAPTURE_PAGE, **PANEL)
        wait_until(lambda: len(set(tuned_frequencies(zelo)[tuned_before:])) >= 3, what="the mosaic's round")

    def refused_while_recording(self, zelo, *arguments):
        program = zelo.launch(*arguments)
        text, box = message_box_text(zelo, timeout=30)
        zelo.probe.close(hwnd=box["hwnd"])
        self.assertIn("a recording is running", text)
        self.assertEqual(program.wait(30), EXIT_REFUSED)

    def test_mosaic_recording_and_early_ends(self):
        name = "cmdline-edges"
        stored, ini = recording_settings(name, Main={"SettingsVisible": "1"})
        with Session(name, ini=ini) as zelo:
            zelo.start(program=False)
            first = zelo.launch()
            zelo.probe.wait(visible=True, **MAIN)
            zelo.probe.wait(visible=True, **PANEL)
            wait_until(lambda: tuned_frequencies(zelo), what="the stored channel tuned")

            # /channel during the mosaic: the mosaic ends, and its end tunes channel 4, which stays.
            self.start_mosaic(zelo)
            self.assertEqual(zelo.launch("/channel", "4").wait(30), EXIT_DONE)
            wait_until(lambda: not mosaic_on(zelo), what="the mosaic's end")
            wait_until(lambda: last_tuned(zelo) == STATIONS[3][0], what="channel 4 tuned")
            settled = len(tuned_frequencies(zelo))
            time.sleep(QUIET_SECONDS)
            self.assertEqual(len(tuned_frequencies(zelo)), settled, "the mosaic went on tuning")

            # /record during the mosaic records one channel, not the mosaic's round of them.
            self.start_mosaic(zelo)
            tuned_before = len(tuned_frequencies(zelo))
            recording = zelo.launch("/record", f"0:{MOSAIC_SECONDS:02}", "/file", "mosaic")
            self.assertEqual(recording.wait(60), EXIT_DONE)
            self.assertFalse(mosaic_on(zelo))
            # The cell being tuned when the stop came, and the channel the mosaic's end goes back to.
            self.assertLessEqual(len(tuned_frequencies(zelo)) - tuned_before, 3, tuned_frequencies(zelo)[tuned_before:])
            self.assertAlmostEqual(stream_seconds(run_folder(name) / "mosaic.avi")["video"], MOSAIC_SECONDS,
                                   delta=0.6)

            # A handed recording: a channel is refused while it runs, and Stop ends it early with 1.
            handed = zelo.launch("/record", "1")
            wait_until(lambda: record_button(zelo) == "Stop", timeout=20, what="the handed recording")
            tuned = last_tuned(zelo)
            self.refused_while_recording(zelo, "/channel", "2")
            self.refused_while_recording(zelo, "/record", "1")
            self.assertEqual(last_tuned(zelo), tuned)
            zelo.probe.click(page=CAPTURE_PAGE, id=RECORD_BUTTON, **PANEL)
            self.assertEqual(handed.wait(30), EXIT_FAILED)

            # A device name in the Capture File field or from Browse: refused, with the reason.
            zelo.probe.set_text("C:\\dir\\AUX", page=CAPTURE_PAGE, id=CAPTURE_FILE_FIELD, **PANEL)
            zelo.probe.command(CAPTURE_FILE_FIELD, EN_KILLFOCUS, page=CAPTURE_PAGE, **PANEL)
            wait_until(lambda: "Windows device AUX" in info_text(zelo), what="the field's refusal in the Info field")
            self.assertEqual(zelo.probe.text(page=CAPTURE_PAGE, id=CAPTURE_FILE_FIELD, **PANEL), wine_path(stored))
            zelo.probe.click(page=CAPTURE_PAGE, id=BROWSE_BUTTON, **PANEL)
            dialog = zelo.probe.wait(visible=True, **FILE_DIALOG)
            zelo.probe.set_text("C:\\COM1.avi", hwnd=dialog["hwnd"], id=FILE_DIALOG_NAME)
            zelo.probe.command(FILE_DIALOG_OPEN, hwnd=dialog["hwnd"])
            zelo.probe.wait_gone(hwnd=dialog["hwnd"])
            wait_until(lambda: "Windows device COM1" in info_text(zelo), what="Browse's refusal in the Info field")
            self.assertEqual(zelo.probe.text(page=CAPTURE_PAGE, id=CAPTURE_FILE_FIELD, **PANEL), wine_path(stored))
            zelo.probe.close(**MAIN)
            first.wait(30)

            # The program's own recording, ended by Stop, ends the program with 1.
            own = zelo.launch("/record", "1", "/exit")
            zelo.probe.wait(visible=True, **PANEL)
            wait_until(lambda: record_button(zelo) == "Stop", timeout=30, what="the program's own recording")
            zelo.probe.click(page=CAPTURE_PAGE, id=RECORD_BUTTON, **PANEL)
            self.assertEqual(own.wait(30), EXIT_FAILED)
            self.assertEqual(zelo.settings()["Capture"]["CaptureFile"], wine_path(stored))


if __name__ == "__main__":
    unittest.main()
