"""Picture and sound levels: a channel switch and the level keys reach the decoder and the mixer scaled by
the channel's own percentages, the settings file keeps the global levels last used, and the mixer gets back
the level it had when the program started."""

import unittest

from zelo_e2e import Session, wait_for_value, wait_until
from program_e2e import MAIN, MIXER_TRACE, click_main, info_text, mixer_levels, register_writes, tv_settings

# City Two shows the sound at 150 %, brightness at 50 %, contrast at 200 % and saturation at 80 %.
ENTRIES = [(5525, "Valley One"), (17525, "City Two", 150, 50, 200, 80)]
LEVELS = {"Volume": "30000", "LineVolume": "20000", "Brightness": "100", "Contrast": "100", "Saturation": "100"}
FULL_VOLUME = 65535  # a Wine process finds its audio session at full volume
CON_MSB = 0x04       # the contrast gain's ninth bit in the field control registers
SAT_MSB = 0x03


def picture(log):
    """The decoder's picture registers as last written: the brightness offset's byte, the contrast gain, the
    two saturation gains (nine bits each, the ninth from the even field's control register), and whether
    both fields' control registers agree."""
    control, odd = register_writes(log, "02C")[-1], register_writes(log, "0AC")[-1]
    return {
        "brightness": register_writes(log, "028")[-1] & 0xFF,
        "contrast": register_writes(log, "030")[-1] + (256 if control & CON_MSB else 0),
        "saturation": [register_writes(log, r)[-1] + (256 if control & SAT_MSB else 0) for r in ("034", "038")],
        "fields agree": control == odd,
    }


class Levels(unittest.TestCase):
    def assertMixer(self, zelo, expected):
        levels = mixer_levels(zelo)
        self.assertEqual(len(levels), len(expected), levels)
        for got, want in zip(levels, expected):
            self.assertAlmostEqual(got, want, delta=2, msg=levels)

    def test_switch_and_keys_scaled_by_the_channel_and_the_mixer_put_back(self):
        ini = tv_settings(current=1, entries=ENTRIES, tv=LEVELS)
        with Session("program-levels", ini=ini, env=MIXER_TRACE) as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            wait_until(lambda: info_text(zelo) == "Valley One", what="the stored channel")
            click_main(zelo, main)
            zelo.key("Up")
            wait_until(lambda: info_text(zelo) == "City Two", what="the switch to City Two")
            # The global levels 100, 100, 100 through 50 %, 200 %, 80 %: brightness 50 is 78 below the
            # decoder's zero of 128; gains count twice the level.
            self.assertEqual(picture(zelo.card_log()), {"brightness": (50 - 128) & 0xFF, "contrast": 2 * 200,
                                                        "saturation": [2 * 80, 2 * 80], "fields agree": True})

            zelo.key("shift+Prior", "Home", "Delete", "Right", "shift+Left")
            # Brightness 105, contrast 101, saturation 99 through the same percentages, once the last key is in.
            levels = {"brightness": (52 - 128) & 0xFF, "contrast": 2 * 202, "saturation": [2 * 79, 2 * 79],
                      "fields agree": True}
            self.assertEqual(wait_for_value(lambda: picture(zelo.card_log()), levels), levels)
            zelo.key("alt+x")
            zelo.wait_exit()

            saved = zelo.settings()["TV"]
            self.assertEqual({key: saved[key] for key in LEVELS},
                             {"Volume": str(30000 + 1638), "LineVolume": str(20000 - 1638), "Brightness": "105",
                              "Contrast": "101", "Saturation": "99"})
            # The speakers: the stored level at start, muted and scaled by each switch, one volume step
            # scaled by 150 %, and at exit the level found at start. (Wine's mixer has no line input.)
            self.assertMixer(zelo, [30000, 0, 30000, 0, 45000, (30000 + 1638) * 150 // 100, FULL_VOLUME])


if __name__ == "__main__":
    unittest.main()
