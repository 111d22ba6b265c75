"""The first start without a settings file, the settings file the first exit writes, and the stored places
of the main window and the control panel."""

import unittest

from zelo_e2e import Session, wait_until
from program_e2e import (AUDIO_FORMAT_BOX, CAPTURE_FILE_FIELD, CAPTURE_PAGE, FRAME_RATE_FIELD, MAIN, MISC_PAGE,
                         OVERLAY_BUTTON, PANEL, PREVIEW_BUTTON, click_main)

# The keys of each section in the order the exit writes them; a first exit creates every key, so the new
# file lists them in this order.
SAVED_KEYS = {
    "Main": ["OSD", "Time", "SettingsVisible", "CapInfo", "OnTop", "AutoNum", "ExitCapture", "FullScreen",
             "TVX", "TVY", "TVW", "TVH", "SettingsX", "SettingsY"],
    "TV": ["Device", "HQ", "TunerType", "AltI2C", "Standard", "CurrentChannel", "Volume", "LineVolume",
           "Brightness", "Contrast", "Saturation"],
    "Capture": ["AudioFormat", "CapAudio", "AVSync", "Overlay", "FPS", "PreviewRate", "CaptureFile",
                "ScheduleEnabled", "ScheduleChannel", "ScheduleStart", "ScheduleEnd"],
    "Channels": ["NbChannels"],
}
PANEL_HEIGHT = 355


class FirstStart(unittest.TestCase):
    def test_defaults_and_the_file_of_the_first_exit(self):
        with Session("program-first-start") as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            panel = zelo.probe.wait(visible=True, **PANEL)
            self.assertEqual(main["rect"], [0, 0, 320, 240])
            self.assertEqual(panel["rect"][:2], [0, 240])
            self.assertEqual(panel["rect"][3] - panel["rect"][1], PANEL_HEIGHT)
            self.assertEqual([zelo.probe.info(page=p, **PANEL)["visible"] for p in range(4)],
                             [True, False, False, False], "the Capture page in front")
            self.assertEqual(zelo.probe.info(page=MISC_PAGE, id=OVERLAY_BUTTON, **PANEL)["check"], 1)
            self.assertEqual(zelo.probe.info(page=MISC_PAGE, id=PREVIEW_BUTTON, **PANEL)["check"], 0)
            self.assertEqual(zelo.probe.text(page=CAPTURE_PAGE, id=FRAME_RATE_FIELD, **PANEL), "25")
            formats = zelo.probe.info(page=CAPTURE_PAGE, id=AUDIO_FORMAT_BOX, **PANEL)
            self.assertEqual(formats["items"][formats["selection"]], "44100 Hz,  8 bits, Mono")
            self.assertEqual(zelo.probe.text(page=CAPTURE_PAGE, id=CAPTURE_FILE_FIELD, **PANEL), "C:\\Capture.avi")

            click_main(zelo, main)
            zelo.key("alt+x")
            zelo.wait_exit()
            saved = zelo.settings()
            self.assertEqual({section: list(keys) for section, keys in saved.items()}, SAVED_KEYS)
            self.assertEqual([saved["Main"][k] for k in ("TVX", "TVY", "TVW", "TVH", "SettingsX", "SettingsY")],
                             ["0", "0", "320", "240", "0", "240"])
            self.assertEqual([saved["Capture"][k] for k in ("AudioFormat", "Overlay", "FPS", "CaptureFile")],
                             ["8", "1", "25", "C:\\Capture.avi"])
            self.assertEqual(saved["Channels"]["NbChannels"], "0")

    def test_stored_places_and_the_hidden_panel(self):
        ini = {"Main": {"TVX": "2000", "TVY": "-50", "SettingsVisible": "0", "SettingsX": "300",
                        "SettingsY": "200"}}
        with Session("program-stored-places", ini=ini) as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            # Beyond the right edge comes back onto the 1024-pixel screen; a negative position stays.
            self.assertEqual(main["rect"], [704, -50, 1024, 190])
            self.assertFalse(zelo.probe.info(**PANEL)["visible"])

            click_main(zelo, main)
            zelo.key("alt+c")
            panel = zelo.probe.wait(visible=True, **PANEL)
            self.assertEqual(panel["rect"][:2], [300, 200])
            self.assertTrue(zelo.probe.info(page=CAPTURE_PAGE, **PANEL)["visible"])
            click_main(zelo, main)
            zelo.key("alt+c")
            wait_until(lambda: not zelo.probe.info(**PANEL)["visible"], what="Alt+C to hide the panel")

            zelo.key("KP_Divide")
            panel = zelo.probe.wait(visible=True, **PANEL)
            left, top, right, _ = panel["rect"]
            zelo.click(right - 12, top + 11)  # the close box of the sheet's title bar
            wait_until(lambda: not zelo.probe.info(**PANEL)["visible"], what="the close box to hide the panel")

            click_main(zelo, main)
            zelo.key("alt+c")
            zelo.probe.wait(visible=True, **PANEL)
            zelo.probe.close(hwnd=main["hwnd"])
            zelo.wait_exit()
            self.assertEqual(zelo.settings()["Main"]["SettingsVisible"], "1")


if __name__ == "__main__":
    unittest.main()
