"""What the scheduler and mosaic cases share: a channel list on stations of the virtual card, schedule
times in the settings file's struct form, and the control panel's Scheduler page as the probe sees it."""
import datetime

from zelo_e2e import build_dir, wait_until
from zelo_program import (CAPTURE_PAGE, MAIN, PAL_TUNER, PANEL, PSM_SETCURSEL, SCHEDULER_PAGE,  # noqa: F401
                          channels_section, tuned_frequencies, wine_path)

ACTIVATE, CHANNEL, START, END, DURATION, SHUTDOWN, STATUS = 1043, 1038, 1041, 1042, 1044, 1045, 1063
CAPTURE_CHANNEL, RECORD, MOSAIC = 1033, 1022, 1059

VALID = "Program is valid"
LONG = "Warning : Capture duration > 3 hours !"
START_PASSED = "Invalid program : Start time <= Current time !"
END_NOT_AFTER = "Invalid program : Start time >= End time!"

# Tuner channels on the x.25 MHz raster, each on a station of its own (station i for channel i + 1).
FREQUENCIES = [5525, 6225, 17525, 18225, 21025, 47125, 48725, 61525, 62325, 77525]


def card_config(channels):
    lines = "".join(f"station={f}, 440, Station {i + 1}\r\n" for i, f in enumerate(FREQUENCIES[:channels]))
    return "[stations]\r\n" + lines


def channel_section(channels):
    """The first channels of FREQUENCIES as the "Channels" section, channel i named "Station i"."""
    return channels_section([(f, f"Station {i + 1}") for i, f in enumerate(FREQUENCIES[:channels])])


def file_time(moment):
    """A local date and time as the settings file stores it: 100 ns units since 1601, struct form."""
    ticks = (moment - datetime.datetime(1601, 1, 1)) // datetime.timedelta(microseconds=1) * 10
    data = ticks.to_bytes(8, "little")
    return data.hex().upper() + f"{sum(data) & 0xFF:02X}"


def stored_time(text):
    data = bytes.fromhex(text[:16])
    return datetime.datetime(1601, 1, 1) + datetime.timedelta(microseconds=int.from_bytes(data, "little") // 10)


def run_folder(name):
    """The folder a Session of that name runs in."""
    return build_dir() / "e2e-runs" / name


def tuned_channels(log):
    """The channels the tuner was sent to, in order, each run of messages for one switch counted once."""
    channels = []
    for frequency in tuned_frequencies(log):
        if frequency in FREQUENCIES:
            channel = FREQUENCIES.index(frequency) + 1
            if not channels or channels[-1] != channel:
                channels.append(channel)
    return channels


class Scheduler:
    """The Scheduler page of a running program, through the probe."""

    def __init__(self, session):
        self.zelo = session
        self.probe = session.probe

    def open(self):
        self.probe.wait(visible=True, **PANEL)
        self.probe.send(PSM_SETCURSEL, SCHEDULER_PAGE, 0, **PANEL)
        return self

    def control(self, control):
        return self.probe.info(page=SCHEDULER_PAGE, id=control, **PANEL)

    def status(self):
        return self.control(STATUS)["text"]

    def duration(self):
        return self.control(DURATION)["text"]

    def picker(self, control):
        return datetime.datetime.strptime(self.control(control)["time"], "%Y-%m-%d %H:%M:%S")

    def activate(self):
        return self.control(ACTIVATE)

    def click_activate(self):
        self.zelo.click_window(page=SCHEDULER_PAGE, id=ACTIVATE, **PANEL)

    def wait_status(self, text, timeout=10.0):
        return wait_until(lambda: self.status() == text, timeout, what=f"the status line {text!r}")
