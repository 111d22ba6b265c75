"""What the scheduler and mosaic cases share: a channel list on stations of the virtual card, schedule
times in the settings file's struct form, and the control panel's Scheduler page as the probe sees it."""
import datetime
import re

from zelo_e2e import build_dir, wait_until

PANEL = {"cls": "#32770", "title": " Zelo Control Panel"}
MAIN = {"cls": "Zelo 2.11"}
CAPTURE_PAGE, SCHEDULER_PAGE = 0, 2
PSM_SETCURSEL = 0x465

ACTIVATE, CHANNEL, START, END, DURATION, SHUTDOWN, STATUS = 1043, 1038, 1041, 1042, 1044, 1045, 1063
CAPTURE_CHANNEL, RECORD, MOSAIC = 1033, 1022, 1059

VALID = "Program is valid"
LONG = "Warning : Capture duration > 3 hours !"
START_PASSED = "Invalid program : Start time <= Current time !"
END_NOT_AFTER = "Invalid program : Start time >= End time!"

# Tuner channels on the x.25 MHz raster, each on a station of its own (station i for channel i + 1).
FREQUENCIES = [5525, 6225, 17525, 18225, 21025, 47125, 48725, 61525, 62325, 77525]
PHILIPS_PAL = "3"  # the tuner type whose IF and address the virtual tuner has


def card_config(channels):
    lines = "".join(f"station={f}, 440, Station {i + 1}\r\n" for i, f in enumerate(FREQUENCIES[:channels]))
    return "[stations]\r\n" + lines


def channel_section(channels):
    section = {"NbChannels": str(channels)}
    for i, frequency in enumerate(FREQUENCIES[:channels]):
        section[f"CH{i + 1}"] = f"{frequency};Station {i + 1};100;100;100;100"
    return section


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


def windows_path(path):
    """A path of this machine as the program under Wine names it, on the drive that maps the root."""
    return "Z:" + str(path).replace("/", "\\")


def channel_of_frequency(line):
    match = re.search(r"frequency=(\d+)", line)
    return FREQUENCIES.index(int(match.group(1))) + 1 if match and int(match.group(1)) in FREQUENCIES else None


def tuned_channels(log):
    """The channels the tuner was sent to, in order, each run of messages for one switch counted once."""
    channels = []
    for line in log:
        if line.startswith("TUNER "):
            channel = channel_of_frequency(line)
            if channel is not None and (not channels or channels[-1] != channel):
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
