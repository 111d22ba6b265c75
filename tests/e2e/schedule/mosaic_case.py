"""The mosaic under Wine with the virtual card: the grid for 5, 9 and 10 tuner channels in a window wider
than 4:3, every cell showing its own station's test card under its label, clicks that pick a channel or
nothing, Alt+Z twice going back to the channel of the start, and Alt+Z given twice within one cell never
leaving a second mosaic thread switching channels beside the first."""
import unittest

from zelo_e2e import Session, wait_for_value, wait_until
from scheduling import (CAPTURE_CHANNEL, CAPTURE_PAGE, MAIN, MOSAIC, PANEL, PAL_TUNER, card_config,
                        channel_section, tuned_channels)

# Each station's test card colour as the decoder's levels at start show it (the virtual capture driver's
# table with the chip's saturation applied; from station 8 on the same colours three quarters as bright).
STATION_COLOURS = [(245, 17, 40), (11, 174, 40), (23, 87, 200), (248, 125, 20), (0, 190, 170),
                   (160, 39, 170), (155, 146, 30), (136, 61, 30), (184, 13, 30), (8, 130, 30)]
LABEL = (255, 255, 128)
START_CHANNEL = 2
WINDOW = {"TVX": "0", "TVY": "0", "TVW": "800", "TVH": "480"}  # wider than 4:3


def distance(a, b):
    return sum((x - y) ** 2 for x, y in zip(a, b)) ** 0.5


def station_seen(colour, channels):
    """The channel whose station colour is nearest, or None for a cell with no picture (black)."""
    if max(colour) < 40:
        return None
    nearest = min(range(channels), key=lambda i: distance(colour, STATION_COLOURS[i]))
    return nearest + 1 if distance(colour, STATION_COLOURS[nearest]) < 24 else -1


class Grid:
    """Where the cells lie: c x c over the 4:3 area at the left of the client area."""

    def __init__(self, client, channels):
        self.left, self.top = client[0], client[1]
        width, height = client[2] - client[0], client[3] - client[1]
        self.usable = height * 4 // 3 if 3 * width > 4 * height else width
        self.size = 1 if channels <= 1 else next(c for c in range(2, 17) if c * c >= channels)
        self.cell_width = self.usable // self.size
        self.cell_height = self.usable * 3 // (4 * self.size)

    def origin(self, cell):
        row, column = divmod(cell - 1, self.size)
        return self.left + column * self.cell_width, self.top + row * self.cell_height

    def centre(self, cell):
        x, y = self.origin(cell)
        return x + self.cell_width // 2, y + self.cell_height // 2

    def picture_point(self, cell):
        # The test card's band from 3/8 to 1/2 of its height is the station's colour across the whole width.
        x, y = self.origin(cell)
        return x + self.cell_width // 2, y + self.cell_height * 7 // 16

    def label_pixels(self, shot, cell):
        x, y = self.origin(cell)
        return sum(1 for px in range(x, x + self.cell_width * 2 // 3) for py in range(y, y + self.cell_height // 8)
                   if distance(shot.pixel(px, py), LABEL) < 40)


class Mosaic(unittest.TestCase):
    def run_mosaic(self, channels, check):
        ini = {"Main": dict(WINDOW, SettingsVisible="0", OnTop="0"),
               "TV": {"TunerType": PAL_TUNER, "CurrentChannel": str(START_CHANNEL)},
               "Channels": channel_section(channels)}
        with Session(f"mosaic-{channels}", ini=ini, card_config=card_config(channels)) as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            self.grid = Grid(main["client"], channels)
            self.zelo, self.channels = zelo, channels
            zelo.click_to_focus(hwnd=main["hwnd"])
            zelo.key("alt+z")
            self.assertEqual(wait_for_value(self.mosaic_box, 1), 1)
            shot = self.wait_for_every_cell()
            for cell in range(1, channels + 1):
                self.assertGreater(self.grid.label_pixels(shot, cell), 10, f"label of cell {cell}")
            for cell in range(channels + 1, self.grid.size ** 2 + 1):
                self.assertIsNone(station_seen(shot.pixel(*self.grid.picture_point(cell)), channels), cell)
                self.assertEqual(self.grid.label_pixels(shot, cell), 0, f"label in empty cell {cell}")
            check()

    def mosaic_box(self):
        return self.zelo.probe.info(page=CAPTURE_PAGE, id=MOSAIC, **PANEL)["check"]

    def current_channel(self):
        return self.zelo.probe.info(page=CAPTURE_PAGE, id=CAPTURE_CHANNEL, **PANEL)["selection"]

    def cells_seen(self, shot):
        return [station_seen(shot.pixel(*self.grid.picture_point(cell)), self.channels)
                for cell in range(1, self.channels + 1)]

    def wait_for_every_cell(self):
        expected = list(range(1, self.channels + 1))
        shots = []

        def drawn():
            shots.append(self.zelo.screenshot())
            return self.cells_seen(shots[-1]) == expected
        try:
            wait_until(drawn, timeout=60, interval=1.0, what="every cell on its station")
        finally:
            if shots:
                shots[-1].save_png(self.zelo.folder / "mosaic.png")
        return shots[-1]

    def assert_still_running(self):
        switches = len(tuned_channels(self.zelo.card_log()))
        wait_until(lambda: len(tuned_channels(self.zelo.card_log())) > switches + 2, timeout=15,
                   what="the mosaic going on to further cells")
        self.assertEqual(self.mosaic_box(), 1)

    def assert_stopped_on(self, channel):
        wait_until(lambda: self.mosaic_box() == 0 and self.current_channel() == channel, timeout=15,
                   what=f"the mosaic stopped on channel {channel}")
        wait_until(lambda: tuned_channels(self.zelo.card_log())[-1] == channel, timeout=10,
                   what=f"the tuner on channel {channel}")
        main = self.zelo.probe.info(**MAIN)
        left, top, right, bottom = main["client"]
        point = (left + (right - left) // 8, top + (bottom - top) * 7 // 16)
        wait_until(lambda: station_seen(self.zelo.pixel(*point), self.channels) == channel, timeout=10,
                   what=f"the live picture of channel {channel} over the client area again")

    def click_cell(self, cell):
        self.zelo.click(*self.grid.centre(cell))

    def test_five_channels_in_three_by_three(self):
        def check():
            self.assertEqual(self.grid.size, 3)
            self.click_cell(6)  # second row, last column: no channel
            right_of_grid = (self.grid.left + self.grid.usable + 20, self.grid.top + 10)
            self.zelo.click(*right_of_grid)
            self.assert_still_running()
            self.click_cell(4)
            self.assert_stopped_on(4)
        self.run_mosaic(5, check)

    def test_nine_channels_and_alt_z_back_to_the_start(self):
        def check():
            self.assertEqual(self.grid.size, 3)
            self.zelo.key("alt+z")
            self.assert_stopped_on(START_CHANNEL)
        self.run_mosaic(9, check)

    def test_ten_channels_and_quick_commands_keep_one_thread(self):
        def check():
            self.assertEqual(self.grid.size, 4)
            self.click_cell(12)  # third row, last column: no channel
            before = len(tuned_channels(self.zelo.card_log()))
            self.zelo.key("alt+z", "alt+z")  # off and on again within one cell
            self.assertEqual(wait_for_value(self.mosaic_box, 1), 1)
            # The one thread may start its walk over at channel 1 once; from there it visits the channels in
            # turn, where a second thread beside it would interleave a walk of its own.
            def walk():
                since = tuned_channels(self.zelo.card_log())[before:]
                return since[since.index(1):] if 1 in since else []
            wait_until(lambda: len(walk()) > self.channels + 1, timeout=30,
                       what="a whole pass after the quick commands")
            steps = walk()
            for previous, following in zip(steps, steps[1:]):
                self.assertEqual(following, previous % self.channels + 1, steps)
            self.zelo.key("alt+z")
            self.assert_stopped_on(START_CHANNEL)
        self.run_mosaic(10, check)


if __name__ == "__main__":
    unittest.main()
