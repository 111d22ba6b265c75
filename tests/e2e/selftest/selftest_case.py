"""The harness against its stand-in program: start it in a virtual desktop, type into its field through
the X server, read the text back with the probe, click its button, check the screen, read the sheet's
pages, send a RECT across, close it and read the file it wrote."""
import unittest

from zelo_e2e import Session, close_to, find_artifact, wait_for_value

MAIN = {"cls": "ZeloSelfTest"}
SHEET = {"cls": "#32770", "title": "Self-test sheet"}
BLUE, GREEN = (0, 0, 255), (0, 255, 0)
SWATCH_INSIDE = (60, 110)  # client coordinates, inside the swatch the button turns green


class SelfTest(unittest.TestCase):
    def test_drive_and_read_the_stand_in(self):
        program = find_artifact("ZeloSelfTest.exe", "tests/e2e")
        with Session("selftest", program=program, card=False, ini_name="selftest.ini",
                     desktop_size=(800, 600)) as app:
            app.start()
            main = app.probe.wait(visible=True, **MAIN)
            self.assertEqual(main["text"], "Zelo self-test")
            app.probe.wait(visible=True, **SHEET)

            app.click_to_focus(id=101, **MAIN)
            app.type("hello e2e")
            self.assertEqual(wait_for_value(lambda: app.probe.text(id=101, **MAIN), "hello e2e"), "hello e2e")

            left, top = main["client"][:2]
            swatch = (left + SWATCH_INSIDE[0], top + SWATCH_INSIDE[1])
            self.assertTrue(wait_for_value(lambda: close_to(app.pixel(*swatch), BLUE), True), app.pixel(*swatch))
            app.click_window(id=102, **MAIN)
            self.assertEqual(wait_for_value(lambda: app.probe.text(id=103, **MAIN), "hello e2e"), "hello e2e")
            self.assertTrue(wait_for_value(lambda: close_to(app.pixel(*swatch), GREEN), True), app.pixel(*swatch))
            app.screenshot(app.folder / "after-click.png")

            combo = app.probe.info(page=0, id=201, **SHEET)
            self.assertEqual(combo["items"], ["Première", "Second", "Third"])
            self.assertEqual((combo["selection"], combo["text"]), (0, "Première"))
            self.assertEqual(app.probe.info(page=0, id=202, **SHEET)["check"], 0)
            app.probe.click(page=0, id=202, **SHEET)
            self.assertEqual(wait_for_value(lambda: app.probe.info(page=0, id=202, **SHEET)["check"], 1), 1)
            rows = app.probe.info(page=1, id=301, **SHEET)["items"]
            self.assertEqual(rows, [["0", "AV"], ["1", "Channel1"], ["2", "Channel2"]])

            self.assertEqual(app.probe.sizing(2, [10, 10, 410, 100], **MAIN), [10, 10, 410, 310])
            self.assertEqual(app.probe.run("info", check=False, id=999, **MAIN), [{"error": "no such control"}])

            app.probe.close(**MAIN)
            app.probe.wait_gone(**MAIN)
            app.wait_exit()
            self.assertEqual(app.settings()["Main"], {"Text": "hello e2e", "Presses": "1"})


if __name__ == "__main__":
    unittest.main()
