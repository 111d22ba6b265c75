"""What the timers' and the guide's cases share: the dialogs' names and controls, a timer's line in the
settings file, the pickers driven with the keyboard as a user does, and the program's message boxes."""
import datetime
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "schedule"))

from zelo_e2e import wait_until  # noqa: E402
from zelo_program import CAPTURE_PAGE, MAIN, PAL_TUNER, PANEL, wine_path  # noqa: E402,F401
from scheduling import card_config, channel_section, run_folder  # noqa: E402,F401
from xmltv_files import day_of_programmes, packed, xmltv  # noqa: E402,F401

TIMERS_COMMAND, GUIDE_COMMAND = 40480, 40481
TIMERS = {"cls": "#32770", "title": "Timers"}
TIMER = {"cls": "#32770", "title": "Timer"}
GUIDE = {"cls": "#32770", "title": "Guide"}
BOX_TITLE = "Zelo"  # the program's message boxes
TIMERS_LIST, ADD, EDIT, DELETE, TIMERS_STATUS, CLOSE = 1400, 1401, 1402, 1403, 1404, 2
CHANNEL, DATE, START, END, REPEAT, FILE, SHUTDOWN, OK = 1420, 1421, 1422, 1423, 1424, 1425, 1426, 1
DAY, GUIDE_LIST, DESCRIPTION, GUIDE_CHANNEL, GUIDE_SOURCE, OPEN, GUIDE_STATUS, RECORD = range(1440, 1448)
RECORD_BUTTON, INFO = 1022, 1014  # the Capture page's
REPEATS = ["Once", "Daily", "Monday to Friday", "Weekly"]


def timer_line(start, end, channel, name, repeat="Once", shutdown=False, state="Waiting", file=""):
    """A timer as the Timers section holds it: start and end as datetimes (the end on the next day when
    before the start)."""
    return (f"{start:%Y-%m-%d %H:%M}-{end:%H:%M}; {repeat}; {channel}; {name}; "
            f"{'shut down' if shutdown else 'stay on'}; {state}; {file}")


def timers_section(lines):
    return {"Count": str(len(lines)), **{f"Timer{i}": line for i, line in enumerate(lines, 1)}}


def stored_timers(zelo):
    """The Timers section's timer lines, Timer1 to Timer<Count>, as the file holds them now."""
    section = zelo.settings().get("Timers", {})
    return [section.get(f"Timer{i}") for i in range(1, int(section.get("Count", "0")) + 1)]


def stored_fields(line):
    """A stored timer line's fields, split as the program writes them."""
    fields = [field.strip() for field in line.split(";", 6)]
    return dict(zip(("when", "repeat", "number", "channel", "shutdown", "state", "file"), fields))


def next_minute(margin=30):
    """The next whole minute at least margin seconds away: time for start-up before it comes."""
    now = datetime.datetime.now()
    start = (now + datetime.timedelta(minutes=1)).replace(second=0, microsecond=0)
    return start + datetime.timedelta(minutes=1) if (start - now).total_seconds() < margin else start


def seconds_until(moment):
    return max(0.0, (moment - datetime.datetime.now()).total_seconds())


def message_box(zelo, owner_pid=None):
    """The program's message box that is open now: its text and its button, or None."""
    for window in zelo.probe.windows():
        if window["class"] == "#32770" and window["text"] == BOX_TITLE and window["visible"]:
            if owner_pid is not None and window["pid"] != owner_pid:
                continue
            children = zelo.probe.children(hwnd=window["hwnd"])
            text = " ".join(c["text"] for c in children if c["class"] == "Static" and c["text"])
            button = next(c for c in children if c["class"] == "Button")
            return {"hwnd": window["hwnd"], "text": text, "button": button["hwnd"]}
    return None


def answer_box(zelo, timeout=10.0):
    """Waits for the program's message box, closes it with its button, and gives its text."""
    box = wait_until(lambda: message_box(zelo), timeout, what="the program's message box")
    zelo.probe.click(hwnd=box["button"])
    zelo.probe.wait_gone(hwnd=box["hwnd"])
    return box["text"]


class Dialog:
    """A dialog of the running program, through the probe, the mouse and the keyboard."""

    def __init__(self, zelo, window):
        self.zelo = zelo
        self.window = window
        self.hwnd = window["hwnd"]

    def control(self, control):
        return self.zelo.probe.info(hwnd=self.hwnd, id=control)

    def text(self, control):
        return self.control(control)["text"]

    def click(self, button):
        # By class too: the pickers' up-down controls carry the id 1 of OK.
        self.zelo.probe.click(hwnd=self.hwnd, id=button, child_class="Button")

    def select(self, control, index):
        self.zelo.probe.select(index, hwnd=self.hwnd, id=control)

    def rows(self, control):
        return self.control(control)["items"]

    def choose_row(self, control, row):
        """A click on the list's first row, then Down to the row, as a user moves along a list."""
        view = self.control(control)
        header = next(c for c in self.zelo.probe.children(hwnd=view["hwnd"]) if c["class"] == "SysHeader32")
        left, _, right, _ = view["client"]
        self.zelo.click(left + 30, header["rect"][3] + 6)
        wait_until(lambda: self.control(control)["selection"] == 0, what="the list's first row chosen")
        if row:
            self.zelo.key(*["Down"] * row)
        wait_until(lambda: self.control(control)["selection"] == row, what=f"row {row} of the list chosen")

    def picker(self, control):
        return datetime.datetime.strptime(self.control(control)["time"], "%Y-%m-%d %H:%M:%S")

    def pick_fields(self, control, values):
        """Sets a picker's fields, left to right, with a click on its first field and the arrow keys: values
        are the steps Up for each field in turn (negative: Down)."""
        left, top, _, bottom = self.control(control)["rect"]
        self.zelo.click(left + 6, (top + bottom) // 2)
        wait_until(lambda: self.zelo.probe.has_keys(self.control(control)["hwnd"]),
                   what=f"the keys to go to picker {control}")
        for index, steps in enumerate(values):
            if index:
                self.zelo.key("Right")
            if steps:
                self.zelo.key(*[("Up" if steps > 0 else "Down")] * abs(steps))

    def set_date(self, control, day):
        # The month and day fields wrap within their year and month, and a shorter month takes the day in:
        # the year and the month go first, then the day of the date they give.
        now = self.picker(control)
        self.pick_fields(control, [day.year - now.year, (day.month - now.month) % 12])
        self.pick_fields(control, [0, 0, day.day - self.picker(control).day])
        wait_until(lambda: self.picker(control).date() == day, what=f"picker {control} at {day}")

    def set_clock(self, control, hour, minute):
        now = self.picker(control)
        self.pick_fields(control, [(hour - now.hour) % 24, (minute - now.minute) % 60])
        wait_until(lambda: (self.picker(control).hour, self.picker(control).minute) == (hour, minute),
                   what=f"picker {control} at {hour:02}:{minute:02}")


def open_dialog(zelo, command, selector):
    """The Timers or Guide dialog through its menu command."""
    main = zelo.probe.wait(**MAIN)
    zelo.probe.command(command, hwnd=main["hwnd"])
    return Dialog(zelo, zelo.probe.wait(visible=True, **selector))


def open_timer_dialog(zelo, timers, button):
    """The Timer dialog of Add or Edit in the open Timers dialog."""
    timers.click(button)
    return Dialog(zelo, zelo.probe.wait(visible=True, **TIMER))
