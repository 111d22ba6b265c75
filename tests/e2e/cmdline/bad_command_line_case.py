"""A command line the program cannot carry out: a message box that names the fault, nothing started (no
card, no settings file), exit code 2; the help box and its exit code 0; a channel the list does not hold."""
import unittest

from zelo_e2e import Session
from command_line import EXIT_BAD_LINE, EXIT_DONE, message_box_text


class BadCommandLine(unittest.TestCase):
    def answer(self, zelo, *arguments):
        program = zelo.launch(*arguments)
        text, box = message_box_text(zelo)
        zelo.screenshot(zelo.folder / f"box-{len(list(zelo.folder.glob('box-*')))}.png")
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
            ]
            for arguments, named, expected in cases:
                with self.subTest(arguments=arguments):
                    text, code = self.answer(zelo, *arguments)
                    self.assertIn(named, text)
                    self.assertEqual(code, expected)
            self.assertFalse((zelo.folder / "Zelo.ini").exists(), "a refused start wrote the settings file")
            self.assertEqual(zelo.card_log(), [], "a refused start loaded the card")

            # The channel list of a first start holds the external input only.
            text, code = self.answer(zelo, "/channel", "3")
            self.assertIn("Channel 3 is not in the channel list", text)
            self.assertEqual(code, EXIT_BAD_LINE)


if __name__ == "__main__":
    unittest.main()
