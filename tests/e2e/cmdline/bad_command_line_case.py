"""A command line the program cannot carry out: a message box that names the fault, on the screen whatever
the line's length, nothing started (no card, no settings file), exit code 2; the help box and its exit code
0; a channel the list does not hold; a box of a run that no one answers closes by itself."""
import time
import unittest

from zelo_e2e import Session
from command_line import EXIT_BAD_LINE, EXIT_DONE, MESSAGE_BOX, message_box_text

UNATTENDED_BOX_SECONDS = 30
LONG_WORD = "9" * 32000


class BadCommandLine(unittest.TestCase):
    def answer(self, zelo, *arguments):
        program = zelo.launch(*arguments)
        text, box = message_box_text(zelo)
        zelo.screenshot(zelo.folder / f"box-{len(list(zelo.folder.glob('box-*')))}.png")
        left, _, right, _ = box["rect"]
        self.assertLessEqual(right - left, zelo.desktop_size[0], "a box wider than the screen")
        zelo.probe.close(hwnd=box["hwnd"])
        return text, program.wait(30)

    def test_messages_and_exit_codes(self):
        with Session("cmdline-bad") as zelo:
            zelo.start(program=False)
            cases = [
                (("/chanel", "2"), "Unknown option /chanel", EXIT_BAD_LINE),
                (("/channel", "2", "/record", "1:75"), 'Bad duration "1:75" for /record', EXIT_BAD_LINE),
                (("/exit",), "/exit needs /record", EXIT_BAD_LINE),
                (("-?",), "/channel N", EXIT_DONE),
                (("/record", "1", "/file", "AUX"), "is the Windows device AUX", EXIT_BAD_LINE),
                (("/record", "1", "/file", "C:\\dir\\com1.avi"), "is the Windows device COM1", EXIT_BAD_LINE),
                (("/record", "1", "/file", "n" * 253), "longer than 254 characters with its .avi", EXIT_BAD_LINE),
                (("/channel", LONG_WORD), 'Bad channel "' + LONG_WORD[:60] + '..."', EXIT_BAD_LINE),
            ]
            for arguments, named, expected in cases:
                with self.subTest(arguments=[a[:80] for a in arguments]):
                    text, code = self.answer(zelo, *arguments)
                    self.assertIn(named, text)
                    self.assertEqual(code, expected)
            self.assertFalse((zelo.folder / "Zelo.ini").exists(), "a refused start wrote the settings file")
            self.assertEqual(zelo.card_log(), [], "a refused start loaded the card")

            # The channel list of a first start holds the external input only.
            text, code = self.answer(zelo, "/channel", "3")
            self.assertIn("Channel 3 is not in the channel list", text)
            self.assertEqual(code, EXIT_BAD_LINE)

    def test_a_box_no_one_answers_closes_by_itself(self):
        with Session("cmdline-unanswered") as zelo:
            zelo.start(program=False)
            started = time.monotonic()
            program = zelo.launch("/record", "1:75", "/exit")
            text, box = message_box_text(zelo)
            self.assertIn('Bad duration "1:75"', text)
            self.assertEqual(program.wait(UNATTENDED_BOX_SECONDS + 30), EXIT_BAD_LINE)
            self.assertGreaterEqual(time.monotonic() - started, UNATTENDED_BOX_SECONDS)
            self.assertFalse(zelo.probe.exists(visible=True, **MESSAGE_BOX))


if __name__ == "__main__":
    unittest.main()
