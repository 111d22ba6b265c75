"""The settings file across a run: the exit stores what the user changed in the controls it reads at exit and
edits the file in place, keeping the lines the user wrote; a file that another program holds open, or that
the user made read-only, is left as it is, and the Info field says why."""

import os
import subprocess
import unittest

from zelo_e2e import Session, find_artifact, wait_until
from program_e2e import (CAPTURE_PAGE, FRAME_RATE_FIELD, MAIN, MISC_PAGE, PANEL, PAL_TUNER, SCHEDULER_PAGE,
                         STATIONS, channels_section, click_main, info_text)

AV_SYNC_BOX = 1021
SHUTDOWN_BOX = 1045  # "Exit && Shutdown when finished"
OSD_BOX, SHOW_TIME_BOX, PREVIEW_RATE_FIELD = 1019, 1054, 1029


def channel_lines():
    return "".join(f"{key}={value}\r\n" for key, value in channels_section(STATIONS).items())


# A file edited by hand: a comment, indentation, blanks around "=", a second line of a key, text after a
# header's "]", blank lines and a nameless section, none of which the program owns.
FOREIGN = ("[Foreign] kept as written\r\n"
           "  indented = kept  \r\n"
           "twice=first\r\n"
           "twice=second\r\n"
           "\r\n"
           "[ ]\r\n"
           "orphan=1\r\n")
HAND_MADE = ("; my settings\r\n"
             "[Main]\r\n"
             "  OSD = 1\r\n"
             "Time=0\r\n"
             "\r\n"
             + FOREIGN +
             f"[TV]\r\nTunerType={PAL_TUNER}\r\nCurrentChannel=2\r\n"
             "[Channels]\r\n" + channel_lines())

# What the exit writes of the settings the run changed, and how their lines read.
CHANGED_LINES = ["  OSD = 0\r\n", "Time=1\r\n", "ExitCapture=1\r\n", "AVSync=1\r\n", "FPS=12\r\n",
                 "PreviewRate=7\r\n"]


class SettingsFile(unittest.TestCase):
    def test_the_exit_stores_the_controls_and_keeps_the_users_lines(self):
        with Session("program-settings-exit", ini=HAND_MADE) as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            zelo.probe.wait(visible=True, **PANEL)
            # The values the exit takes from the controls, and two the Misc page changes at once.
            zelo.probe.set_text("12", page=CAPTURE_PAGE, id=FRAME_RATE_FIELD, **PANEL)
            zelo.probe.click(page=CAPTURE_PAGE, id=AV_SYNC_BOX, **PANEL)
            zelo.probe.click(page=SCHEDULER_PAGE, id=SHUTDOWN_BOX, **PANEL)
            zelo.probe.set_text("7", page=MISC_PAGE, id=PREVIEW_RATE_FIELD, **PANEL)
            zelo.probe.click(page=MISC_PAGE, id=OSD_BOX, **PANEL)
            zelo.probe.click(page=MISC_PAGE, id=SHOW_TIME_BOX, **PANEL)
            for page, box in ((CAPTURE_PAGE, AV_SYNC_BOX), (SCHEDULER_PAGE, SHUTDOWN_BOX), (MISC_PAGE, OSD_BOX),
                              (MISC_PAGE, SHOW_TIME_BOX)):
                wait_until(lambda: zelo.probe.info(page=page, id=box, **PANEL)["check"] != (box == OSD_BOX),
                           what=f"box {box} to change")
            self.assertEqual(info_text(zelo), "City Two")  # the settings will be saved: nothing else said

            click_main(zelo, main)
            zelo.key("alt+x")
            zelo.wait_exit()
            text = (zelo.folder / "Zelo.ini").read_bytes().decode("cp1252")
            for line in CHANGED_LINES:
                self.assertIn(line, text)
            self.assertTrue(text.startswith("; my settings\r\n[Main]\r\n  OSD = 0\r\nTime=1\r\n"), text)
            self.assertIn("\r\n\r\n" + FOREIGN + "[TV]\r\n", text, "the lines the program does not own")
            self.assertIn("[Channels]\r\n" + channel_lines(), text)
            saved = zelo.settings()
            self.assertEqual([saved["Capture"][k] for k in ("FPS", "PreviewRate", "AVSync")], ["12", "7", "1"])

    def test_a_file_held_open_or_read_only_is_left_as_it_is(self):
        holder = find_artifact("HoldFile.exe", "tests/e2e")
        cases = [("held", "Cannot read Zelo.ini: settings not saved"),
                 ("read-only", "Zelo.ini is read-only: settings not saved")]
        for how, said in cases:
            with self.subTest(how), Session(f"program-settings-{how}", ini=HAND_MADE) as zelo:
                path = zelo.folder / "Zelo.ini"
                before = path.read_bytes()
                hold = None
                if how == "read-only":
                    path.chmod(0o444)
                mode = path.stat().st_mode
                if how == "held":
                    hold = subprocess.Popen([os.path.join(zelo.env["WINE_BIN"], "wine"), str(holder), "Zelo.ini"],
                                            cwd=zelo.folder, env=zelo.env, stdin=subprocess.PIPE,
                                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
                    self.assertEqual(hold.stdout.readline().strip(), b"held")
                try:
                    zelo.start()
                    main = zelo.probe.wait(visible=True, **MAIN)
                    zelo.probe.wait(visible=True, **PANEL)
                    wait_until(lambda: info_text(zelo) == said, what=f"the Info field to say: {said}")
                    zelo.probe.set_text("12", page=CAPTURE_PAGE, id=FRAME_RATE_FIELD, **PANEL)
                    click_main(zelo, main)
                    zelo.key("alt+x")
                    zelo.wait_exit()
                finally:
                    if hold:
                        hold.stdin.close()
                        hold.wait(10)
                self.assertEqual(path.read_bytes(), before)
                self.assertEqual(path.stat().st_mode, mode)
                self.assertEqual(sorted(p.name for p in zelo.folder.glob("Zelo.ini*")), ["Zelo.ini"])


if __name__ == "__main__":
    unittest.main()
