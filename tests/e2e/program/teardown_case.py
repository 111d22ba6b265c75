"""The end of a run whose settings cannot be written: the file became a folder of the same name while the
program ran, as a user or another program may leave it. An interactive exit says so in a message box; an
unattended run, which no one may answer, says it in its exit code instead."""
import os
import sys
import unittest
from pathlib import Path

from zelo_e2e import Session
from program_e2e import MAIN, tv_settings

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "cmdline"))
from command_line import message_box_text, recording_settings  # noqa: E402

EXIT_SETTINGS_NOT_SAVED = 6


def make_the_file_a_folder(zelo):
    settings = zelo.folder / "Zelo.ini"
    settings.unlink()
    settings.mkdir()


class Teardown(unittest.TestCase):
    def test_settings_that_cannot_be_written_are_said_in_a_box(self):
        with Session("teardown-box", ini=tv_settings(current=1)) as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            make_the_file_a_folder(zelo)
            zelo.probe.close(hwnd=main["hwnd"])
            text, box = message_box_text(zelo)
            self.assertIn("could not save its settings", text)
            zelo.probe.close(hwnd=box["hwnd"])
            zelo.wait_exit()

    def test_an_unattended_run_says_it_in_its_exit_code(self):
        _, ini = recording_settings("teardown-code")
        with Session("teardown-code", ini=ini) as zelo:
            zelo.start(program=False)
            program = zelo.launch("/record", "0:02", "/exit")
            zelo.probe.wait(visible=True, timeout=30, **MAIN)
            make_the_file_a_folder(zelo)
            # A box would hold the exit until someone answered it.
            self.assertEqual(program.wait(60), EXIT_SETTINGS_NOT_SAVED)


if __name__ == "__main__":
    unittest.main()
