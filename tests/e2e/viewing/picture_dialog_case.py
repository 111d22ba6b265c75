"""The picture dialog and hue: a stored hue reaches register 0x03C at start and not at a channel switch;
the dialog opens where it was left, its trackbars and the keys move the same registers and stay in step,
Reset writes the card's power-on levels, Escape closes it, and exit saves the hue and the dialog's place
while the register gets back the hue found at start."""

import unittest

from zelo_e2e import Session, wait_until
from viewing_e2e import (MAIN, PICTURE, PICTURE_DIALOG, RESET, TRACKBARS, VALUES, info_text, register_writes,
                         tv_settings)

WM_COMMAND = 0x0111
LEVELS = {"Brightness": "100", "Contrast": "100", "Saturation": "100", "Hue": "20"}
PLACE = {"PictureX": "500", "PictureY": "300"}
CITY_TWO_AT_HALF_BRIGHTNESS = {2: (100, 50, 100, 100)}
CON_MSB, SAT_MSB = 0x04, 0x03


def picture_registers(log):
    """The last values written: the brightness byte, the 9-bit contrast and saturation gains, the hue byte."""
    control = register_writes(log, "02C")[-1]
    return {
        "brightness": register_writes(log, "028")[-1] & 0xFF,
        "contrast": register_writes(log, "030")[-1] + (256 if control & CON_MSB else 0),
        "saturation": [register_writes(log, r)[-1] + (256 if control & SAT_MSB else 0) for r in ("034", "038")],
        "hue": register_writes(log, "03C")[-1] & 0xFF,
    }


def hue_bytes(zelo):
    """The bytes written to the hue register, in order."""
    return [value & 0xFF for value in register_writes(zelo.card_log(), "03C")]


class PictureDialog(unittest.TestCase):
    def values(self, zelo, dialog):
        return {name: zelo.probe.text(hwnd=dialog, id=control) for name, control in VALUES.items()}

    def focus_trackbar(self, zelo, dialog, name):
        zelo.click_to_focus(hwnd=dialog, id=TRACKBARS[name])

    def test_trackbars_keys_reset_and_hue(self):
        ini = tv_settings(current=1, tv=LEVELS, percentages=CITY_TWO_AT_HALF_BRIGHTNESS, Main=PLACE)
        with Session("viewing-picture", ini=ini) as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            wait_until(lambda: info_text(zelo) == "Valley One", what="the stored channel")
            self.assertEqual(register_writes(zelo.card_log(), "03C"), [20], "the stored hue at start")
            zelo.click_to_focus(hwnd=main["hwnd"])
            zelo.key("Up")
            wait_until(lambda: info_text(zelo) == "City Two", what="the switch to City Two")
            self.assertEqual(register_writes(zelo.card_log(), "03C"), [20], "a channel switch wrote the hue")

            zelo.probe.post(WM_COMMAND, PICTURE_DIALOG, 0, hwnd=main["hwnd"])
            dialog = zelo.probe.wait(visible=True, **PICTURE)["hwnd"]
            self.assertEqual(zelo.probe.info(hwnd=dialog)["rect"][:2], [500, 300])
            self.assertEqual(self.values(zelo, dialog),
                             {"brightness": "100", "contrast": "100", "saturation": "100", "hue": "20"})

            self.focus_trackbar(zelo, dialog, "brightness")
            zelo.key("End", "Left", "Left", "Left", "Left", "Left")
            wait_until(lambda: zelo.probe.text(hwnd=dialog, id=VALUES["brightness"]) == "250", what="brightness 250")
            # City Two shows the brightness at 50 %, through the same path as the keys.
            self.assertEqual(picture_registers(zelo.card_log())["brightness"], (125 - 128) & 0xFF)

            zelo.click_to_focus(hwnd=main["hwnd"])
            zelo.key("Prior", "End", "End")  # brightness 251, contrast 98: the dialog follows
            wait_until(lambda: self.values(zelo, dialog)["contrast"] == "98", what="the dialog to follow the keys")
            self.assertEqual(self.values(zelo, dialog)["brightness"], "251")
            zelo.key("Up")  # Hill Three, all at 100 %
            wait_until(lambda: info_text(zelo) == "Hill Three", what="the switch to Hill Three")

            self.focus_trackbar(zelo, dialog, "hue")
            zelo.key("Home")
            wait_until(lambda: zelo.probe.text(hwnd=dialog, id=VALUES["hue"]) == "-128", what="hue -128")
            self.assertEqual(picture_registers(zelo.card_log())["hue"], 0x80)

            zelo.probe.click(hwnd=dialog, id=RESET)
            wait_until(lambda: self.values(zelo, dialog) ==
                       {"brightness": "128", "contrast": "108", "saturation": "127", "hue": "0"}, what="Reset")
            self.assertEqual(picture_registers(zelo.card_log()),
                             {"brightness": 0, "contrast": 0xD8, "saturation": [0xFE, 0xFE], "hue": 0})

            self.focus_trackbar(zelo, dialog, "hue")
            zelo.key("Home")
            wait_until(lambda: zelo.probe.text(hwnd=dialog, id=VALUES["hue"]) == "-128", what="hue -128 again")
            zelo.key("Escape")
            zelo.probe.wait_gone(hwnd=dialog)

            zelo.click_to_focus(hwnd=main["hwnd"])
            zelo.key("alt+x")
            zelo.wait_exit()
            saved = zelo.settings()
            self.assertEqual(saved["TV"]["Hue"], "-128")
            self.assertEqual(saved["TV"]["Brightness"], "128")
            self.assertEqual({key: saved["Main"][key] for key in PLACE}, PLACE)
            self.assertEqual(register_writes(zelo.card_log(), "03C")[-1], 0, "the hue found at start put back")

    def test_no_stored_hue_leaves_the_register_as_the_card_has_it(self):
        # The register powers on away from 0, so a start that writes the decoder's own 0 shows.
        powered_on = 0x30
        with Session("viewing-hue-power-on", ini=tv_settings(current=1),
                     card_config={"card": {"hue": hex(powered_on)}}) as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            wait_until(lambda: info_text(zelo) == "Valley One", what="the stored channel")
            zelo.click_to_focus(hwnd=main["hwnd"])
            zelo.key("Up")
            wait_until(lambda: info_text(zelo) == "City Two", what="the switch to City Two")
            self.assertEqual(register_writes(zelo.card_log(), "03C"), [], "the hue written with none stored")

            zelo.probe.post(WM_COMMAND, PICTURE_DIALOG, 0, hwnd=main["hwnd"])
            dialog = zelo.probe.wait(visible=True, **PICTURE)["hwnd"]
            self.focus_trackbar(zelo, dialog, "hue")
            zelo.key("Home")
            wait_until(lambda: zelo.probe.text(hwnd=dialog, id=VALUES["hue"]) == "-128", what="hue -128")
            self.assertEqual(hue_bytes(zelo), [0x80], "the user's hue")
            zelo.key("Escape")
            zelo.probe.wait_gone(hwnd=dialog)
            zelo.click_to_focus(hwnd=main["hwnd"])
            zelo.key("alt+x")
            zelo.wait_exit()
            self.assertEqual(hue_bytes(zelo), [0x80, powered_on], "the hue found at start put back")


if __name__ == "__main__":
    unittest.main()
