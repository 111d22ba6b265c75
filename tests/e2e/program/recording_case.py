"""Recording from the Capture page: the Record button and Ctrl+Enter, the audio format chosen, the ways out
that a running recording refuses, and the AVI file it leaves."""

import json
import subprocess
import time
import unittest

from zelo_e2e import Session, build_dir, wait_until
from program_e2e import (AUDIO_FORMAT_BOX, CAPTURE_FILE_FIELD, CAPTURE_PAGE, MAIN, PANEL, RECORD_BUTTON, click_main,
                         info_text, tv_settings, wine_path)

RECORDING_SECONDS = 2
# The virtual driver's disk fills up about a second into a recording of the default picture and sound.
DISK_FULL_AFTER_A_SECOND = "12000000"
REFUSAL_SECONDS = 1.5  # long enough for a quit that got through to end the program


def settings_recording_into(name, file_name, capture=None):
    path = build_dir() / "e2e-runs" / name / file_name
    return path, tv_settings(current=1, Capture={"CaptureFile": wine_path(path), **(capture or {})})


def streams(path):
    done = subprocess.run(["ffprobe", "-v", "error", "-show_streams", "-of", "json", str(path)],
                          capture_output=True, text=True, timeout=60)
    if done.returncode != 0:
        raise AssertionError(f"ffprobe cannot read {path}: {done.stderr}")
    return {stream["codec_type"]: stream for stream in json.loads(done.stdout)["streams"]}


class Recording(unittest.TestCase):
    def record_button(self, zelo):
        return zelo.probe.text(page=CAPTURE_PAGE, id=RECORD_BUTTON, **PANEL)

    def wait_for_button(self, zelo, text):
        wait_until(lambda: self.record_button(zelo) == text, what=f"the Record button to read {text}")

    def assertSound(self, path, samples_per_second, bits, channels):
        found = streams(path)
        self.assertEqual(found["video"]["codec_name"], "rawvideo")
        self.assertGreater(int(found["video"]["nb_frames"]), 0)
        sound = found["audio"]
        self.assertEqual((int(sound["sample_rate"]), int(sound["bits_per_sample"]), int(sound["channels"])),
                         (samples_per_second, bits, channels))

    def test_record_button_with_a_chosen_format_while_quitting_is_refused(self):
        path, ini = settings_recording_into("program-record-button", "news.avi")
        with Session("program-record-button", ini=ini) as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            zelo.probe.wait(visible=True, **PANEL)
            zelo.probe.select(5, page=CAPTURE_PAGE, id=AUDIO_FORMAT_BOX, **PANEL)  # 22050 Hz, 8 bits, Stereo
            zelo.click_window(page=CAPTURE_PAGE, id=RECORD_BUTTON, **PANEL)
            self.wait_for_button(zelo, "Stop")

            zelo.probe.close(hwnd=main["hwnd"])
            click_main(zelo, main)
            zelo.key("alt+x")
            zelo.key("alt+F4")
            time.sleep(max(REFUSAL_SECONDS, RECORDING_SECONDS))
            self.assertTrue(zelo.running(), "closing the window, Alt+X and Alt+F4 ended a recording")
            self.assertEqual(self.record_button(zelo), "Stop")

            zelo.click_window(page=CAPTURE_PAGE, id=RECORD_BUTTON, **PANEL)
            self.wait_for_button(zelo, "Record")
            click_main(zelo, main)
            zelo.key("alt+x")
            zelo.wait_exit()
        self.assertSound(path, 22050, 8, 2)

    def test_ctrl_enter_from_the_picture_while_the_shutdown_command_is_refused(self):
        path, ini = settings_recording_into("program-record-keys", "keys.avi", {"AudioFormat": "3"})
        with Session("program-record-keys", ini=ini) as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            click_main(zelo, main)
            zelo.key("ctrl+Return")
            self.wait_for_button(zelo, "Stop")
            click_main(zelo, main)
            zelo.key("ctrl+alt+x")
            time.sleep(max(REFUSAL_SECONDS, RECORDING_SECONDS))
            self.assertTrue(zelo.running(), "the shutdown command ended a recording")

            click_main(zelo, main)
            zelo.key("ctrl+Return")
            self.wait_for_button(zelo, "Record")
            click_main(zelo, main)
            zelo.key("alt+x")
            zelo.wait_exit()
            self.assertEqual(zelo.settings()["Capture"]["AudioFormat"], "3")
        self.assertSound(path, 11025, 16, 2)

    def test_a_disk_that_fills_up_ends_the_recording_by_itself(self):
        path = build_dir() / "e2e-runs" / "program-disk-full" / "full.avi"
        ini = tv_settings(current=1, Capture={"CaptureFile": wine_path(path)}, Main={"AutoNum": "1", "CapInfo": "1"})
        with Session("program-disk-full", ini=ini, env={"ZELO_VC_CAPTURE_DISKFREE": DISK_FULL_AFTER_A_SECOND}) as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            zelo.probe.wait(visible=True, **PANEL)
            zelo.click_window(page=CAPTURE_PAGE, id=RECORD_BUTTON, **PANEL)
            # Nobody presses Stop: the full disk ends the recording, and the program says so and is idle.
            wait_until(lambda: "disk is full" in info_text(zelo), timeout=20, what="the driver's reason")
            self.wait_for_button(zelo, "Record")
            self.assertIn("disk is full", info_text(zelo))
            self.assertEqual(zelo.probe.text(page=CAPTURE_PAGE, id=CAPTURE_FILE_FIELD, **PANEL),
                             wine_path(path.with_name("full01.avi")))
            zelo.screenshot(zelo.folder / "disk-full.png")
            click_main(zelo, main)
            zelo.key("alt+x")
            zelo.wait_exit()
        self.assertSound(path.with_name("full00.avi"), 44100, 8, 1)


if __name__ == "__main__":
    unittest.main()
