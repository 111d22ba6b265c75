"""The picture the program draws of the driver's frames, deinterlaced: at the full height the card's
frames are interlaced, its moving square drawn at two moments, so woven it shows combs on its edges while
Bob, Blend and Motion adaptive show none, and Motion adaptive keeps the still test card as sharp as Weave
does; Bob shows each field on its own, one after the other. At one field's height nothing is deinterlaced.
Off is the driver's picture, with exactly the driver's own messages; a frame format the program cannot
draw leaves the driver's picture, and the Info field says why."""
import sys
import time
import unittest
from pathlib import Path

from zelo_e2e import Session, wait_until
from viewing_e2e import CAPTURE_PAGE, INFO_FIELD, PANEL, tv_settings

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "program"))
from program_e2e import TEXT_TRACE, osd_texts  # noqa: E402
from picture_e2e import (CAPTURE_SIZE, DEINTERLACE_FIRST, MAIN, MODES, SQUARE_BAND, STILL_BAND, band_difference,
                         comb_figure, film, picture_box, square_left, square_places)
from vcard_stamp import read_stamp

FULL = {"capture": {"format": "768x576", "stamp": "1", "record": "record.txt"}}
COMBED, CLEAN = 2.0, 1.0            # the comb figures of a woven square and of a deinterlaced one
STILL_AS_SHARP = 0.3                # the still band's mean difference to Weave's: none but noise
FRAME_PATH_MESSAGES = ("WM_CAP_SEQUENCE_NOFILE", "WM_CAP_SET_CALLBACK_VIDEOSTREAM", "WM_CAP_GET_VIDEOFORMAT")


def choose(zelo, main, mode):
    zelo.probe.command(DEINTERLACE_FIRST + MODES[mode], hwnd=main["hwnd"])


def chosen(zelo, main, mode):
    """Chooses the mode and gives the screen once the picture is drawn in it: the mode's text on the picture
    is painted with its first picture."""
    said = f"Deinterlace : {mode}"
    before = osd_texts(zelo).count(said)
    choose(zelo, main, mode)
    wait_until(lambda: osd_texts(zelo).count(said) > before, what=f"the picture in {mode}")
    time.sleep(0.3)  # Wine puts what the program drew on the X screen a moment later, which nothing tells
    return zelo.screenshot()


def picture_at_capture_size(zelo, main, width):
    """The picture's box once the Capture Size command has given the window the capture format's size."""
    return wait_until(lambda: (lambda box: box if box and box[2] >= width - 2 else None)(picture_box(zelo, main)),
                      what="the picture at the capture size")


def driver_record(zelo):
    """The capture driver's record of the messages it got (its file, relative to the program's folder)."""
    return (zelo.folder / "record.txt").read_text(errors="replace").splitlines()


class Deinterlace(unittest.TestCase):
    def test_each_mode_at_full_height(self):
        # No text trace here: tracing the card's and the program's text at 50 pictures a second slows Wine
        # down so much that the picture stalls. Each mode is told from the one before by what it shows.
        with Session("deinterlace-full", ini=tv_settings(Main={"Deinterlace": "1", "SettingsVisible": "0"}),
                     card_config=FULL) as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            zelo.probe.command(CAPTURE_SIZE, hwnd=main["hwnd"])
            box = picture_at_capture_size(zelo, main, 768)

            def shown(condition, what):
                return wait_until(lambda: (lambda shot: shot if condition(shot) else None)(zelo.screenshot()),
                                  what=what)

            woven = shown(lambda shot: comb_figure(shot, box, SQUARE_BAND) > COMBED,
                          "Weave showing the frame as it came, combs and all")
            choose(zelo, main, "Motion adaptive")
            adaptive = shown(lambda shot: comb_figure(shot, box, SQUARE_BAND) < CLEAN, "Motion adaptive")
            self.assertLess(band_difference(adaptive, woven, box, STILL_BAND), STILL_AS_SHARP,
                            "Motion adaptive keeps the still test card as sharp as woven")
            choose(zelo, main, "Blend")
            blended = shown(lambda shot: band_difference(shot, woven, box, STILL_BAND) > STILL_AS_SHARP,
                            "Blend, whose lines are half their neighbours'")
            self.assertLess(comb_figure(blended, box, SQUARE_BAND), CLEAN, "Blend shows no combs")

            # Bob: each field's picture on its own, the second one a field after the first.
            choose(zelo, main, "Bob")
            side = box[3] // 8
            fields_seen = {0: set(), 1: set()}
            for frame in film(zelo, box, seconds=1.5):
                whole = (0, 0, frame.width, frame.height)
                number, left = read_stamp(frame.pixel, whole), square_left(frame, whole)
                if number is None or left is None:
                    continue
                self.assertLess(comb_figure(frame, whole, SQUARE_BAND), CLEAN, "Bob shows no combs")
                for field, place in enumerate(square_places(number, box[2], side)):
                    if abs(left - place) <= 2:
                        fields_seen[field].add(number)
            self.assertGreaterEqual(len(fields_seen[0]), 5, f"first fields shown: {fields_seen}")
            self.assertGreaterEqual(len(fields_seen[1]), 5, f"second fields shown: {fields_seen}")

            # Off: the driver's picture again, from the driver's own overlay.
            choose(zelo, main, "Off")
            wait_until(lambda: picture_box(zelo, main) is None, what="the driver's picture back")
            self.assertEqual(driver_record(zelo)[-1], "WM_CAP_SET_OVERLAY enable=1")
            zelo.probe.close(hwnd=main["hwnd"])
            zelo.wait_exit()
            self.assertEqual(zelo.settings()["Main"]["Deinterlace"], "0")

    def test_one_field_is_never_deinterlaced_and_off_is_the_drivers_own(self):
        config = {"capture": {"format": "384x288", "record": "record.txt"}}
        with Session("deinterlace-field", ini=tv_settings(Main={"SettingsVisible": "0"}), card_config=config,
                     env=TEXT_TRACE) as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            zelo.probe.command(CAPTURE_SIZE, hwnd=main["hwnd"])
            time.sleep(1)
            self.assertFalse([line for line in driver_record(zelo) if line.startswith(FRAME_PATH_MESSAGES)],
                             "Off sends only the driver's own messages")
            self.assertIsNone(picture_box(zelo, main))
            woven = chosen(zelo, main, "Weave")
            box = picture_at_capture_size(zelo, main, 384)
            # Blend would soften the caption box's edges, were a field deinterlaced.
            blended = chosen(zelo, main, "Blend")
            self.assertLess(band_difference(blended, woven, box, STILL_BAND), STILL_AS_SHARP)
            zelo.click_to_focus(hwnd=main["hwnd"])
            zelo.key("d")  # the D key steps on: Blend to Motion adaptive
            wait_until(lambda: "Deinterlace : Motion adaptive" in osd_texts(zelo), what="the D key's step")
            zelo.probe.close(hwnd=main["hwnd"])
            zelo.wait_exit()

    def test_a_format_the_program_cannot_draw_leaves_the_drivers_picture(self):
        config = {"capture": {"format": "768x576", "pixelformat": "undrawable"}}
        with Session("deinterlace-foreign", ini=tv_settings(Main={"Deinterlace": "4"}), card_config=config) as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            zelo.probe.wait(visible=True, **PANEL)
            reason = wait_until(lambda: (lambda text: text if "cannot be drawn" in text else None)(
                zelo.probe.text(page=CAPTURE_PAGE, id=INFO_FIELD, **PANEL)), what="the reason in the Info field")
            self.assertIn("VCXX", reason)
            self.assertIsNone(picture_box(zelo, main))
            zelo.probe.close(hwnd=main["hwnd"])
            zelo.wait_exit()


if __name__ == "__main__":
    unittest.main()
