"""What the channel cases share: the settings of a small channel list, the TV page's controls, and the
steps a user takes on the page (click a row, press a button, an arrow of the up-down control)."""
import re

from zelo_e2e import HarnessError, wait_until
from zelo_program import (CAPTURE_PAGE, MAIN, PAL_TUNER, PANEL, PSM_SETCURSEL, SCHEDULER_PAGE,  # noqa: F401
                          TV_PAGE, channels_section, tuned_frequencies)

# TV page controls.
CHANNELS, NAME, FREQUENCY, NEW, APPLY, NUMBER, SCAN, VIEW_CHANNEL, MOVE = 1000, 1002, 1004, 1007, 1009, 1011, 1013, 1015, 1017
TUNER, DELETE, CLEAR_ALL, STATUS, PROGRESS, STANDARD, ALT_ADDRESS = 1032, 1046, 1047, 1048, 1049, 1060, 1062
BRIGHTNESS, CONTRAST, SATURATION, VOLUME, HIGH_QUALITY = 1067, 1068, 1069, 1070, 1071
PERCENT_FIELDS = (VOLUME, BRIGHTNESS, CONTRAST, SATURATION)
TUNER_BUTTONS = (CLEAR_ALL, SCAN, NEW, DELETE, APPLY)
# Elsewhere.
CAPTURE_CHANNEL, CAPTURE_INFO, SCHEDULE_CHANNEL = 1033, 1014, 1038
CHANNEL_COMMAND_FIRST = 40023
LVM_GETTOPINDEX, LVM_GETCOUNTPERPAGE = 0x1027, 0x1028


def channel_settings(channels, current=0, tuner=PAL_TUNER, schedule=0, extra=None):
    """A settings file with the tuner channels given as (frequency, name) pairs."""
    ini = {"TV": {"TunerType": str(tuner), "CurrentChannel": str(current)},
           "Capture": {"ScheduleChannel": str(schedule)}, "Channels": channels_section(channels)}
    for name, keys in (extra or {}).items():
        ini.setdefault(name, {}).update(keys)
    return ini


def stored_channels(settings):
    """The "Channels" section of a settings file as (frequency, name, four percentages) rows."""
    section = settings.get("Channels", {})
    rows = []
    for i in range(1, int(section.get("NbChannels", "0")) + 1):
        fields = section[f"CH{i}"].split(";")
        rows.append((int(fields[0]), fields[1], *map(int, fields[2:])))
    return rows


class TvPage:
    """The control panel's TV page of a running session."""

    def __init__(self, zelo):
        self.zelo, self.probe = zelo, zelo.probe
        self._pointer = None

    @classmethod
    def open(cls, zelo):
        """Starts the program and brings the TV page to the front of the shown control panel."""
        zelo.start()
        zelo.probe.wait(visible=True, **MAIN)
        zelo.probe.wait(visible=True, **PANEL)
        zelo.probe.send(PSM_SETCURSEL, TV_PAGE, 0, **PANEL)
        page = cls(zelo)
        wait_until(lambda: page.info(CHANNELS)["visible"], what="the TV page on top")
        return page

    def info(self, control, page=TV_PAGE):
        return self.probe.info(page=page, id=control, **PANEL)

    def text(self, control, page=TV_PAGE):
        return self.info(control, page)["text"]

    def controls(self):
        """Every control of the page at one moment, by identifier."""
        page = self.probe.info(page=TV_PAGE, **PANEL)
        return {c["id"]: c for c in self.probe.children(hwnd=page["hwnd"])}

    def rows(self):
        """The list view as the user sees it: [number, name, frequency] texts per row."""
        return self.info(CHANNELS)["items"]

    def fields(self):
        """The editing fields: number, name, frequency and the four percentages, as texts."""
        shown = self.controls()
        return [shown[c]["text"] for c in (NUMBER, NAME, FREQUENCY, *PERCENT_FIELDS)]

    def enabled(self, *controls):
        shown = self.controls()
        return [shown[c]["enabled"] for c in controls]

    def click(self, x, y):
        """A real mouse click at desktop coordinates. The harness's move waits for the pointer to arrive,
        which it never does when it is there already: a second click on one spot is one pixel aside."""
        if (x, y) == self._pointer:
            x += 1
        self.zelo.click(x, y)
        self._pointer = (x, y)

    def press(self, control):
        """A real mouse click in the middle of a control of the page: a button, a check box, a field."""
        left, top, right, bottom = self.info(control)["rect"]
        self.click((left + right) // 2, (top + bottom) // 2)

    def click_row(self, row):
        """A real mouse click on a row of the list view, which must be on screen."""
        view = self.info(CHANNELS)
        header = self.probe.info(page=TV_PAGE, child_class="SysHeader32", **PANEL)
        top = self.probe.send(LVM_GETTOPINDEX, page=TV_PAGE, id=CHANNELS, **PANEL)
        per_page = self.probe.send(LVM_GETCOUNTPERPAGE, page=TV_PAGE, id=CHANNELS, **PANEL)
        first_row = header["rect"][3]
        height = (view["client"][3] - first_row) // per_page
        if not top <= row < top + per_page:
            raise HarnessError(f"row {row} is not on screen (rows {top} to {top + per_page - 1} are)")
        x = (view["client"][0] + header["rect"][0]) // 2 + 40
        self.click(x, first_row + (row - top) * height + height // 2)

    def type_into(self, control, text):
        """A click in an editing field, and the text typed once the field has the keys."""
        window = self.info(control)
        self.press(control)
        wait_until(lambda: self.probe.has_keys(window["hwnd"]), what=f"the keys to go to field {control}")
        self.zelo.type(text)

    def input_handled(self):
        """Returns once the page has handled the clicks and keys given so far, which shows in nothing when the
        page ignored them: a click on an editing field (the name, or the frequency when the name has the
        keys already) comes after them, and the field's taking the keys shows."""
        focus = self.probe.focus()
        field = FREQUENCY if focus and focus["hwnd"] == self.info(NAME)["hwnd"] else NAME
        window = self.info(field)
        self.press(field)
        wait_until(lambda: self.probe.has_keys(window["hwnd"]), what="the page to handle the clicks before")

    def move(self, up):
        """A click on the upper or the lower arrow of the up-down control."""
        left, top, right, bottom = self.info(MOVE)["rect"]
        quarter = (bottom - top) // 4
        self.click((left + right) // 2, top + quarter if up else bottom - quarter)

    def set_fields(self, **values):
        """Puts texts into editing fields named name, frequency, volume, brightness, contrast, saturation."""
        controls = {"name": NAME, "frequency": FREQUENCY, "volume": VOLUME, "brightness": BRIGHTNESS,
                    "contrast": CONTRAST, "saturation": SATURATION}
        for key, text in values.items():
            self.probe.set_text(text, page=TV_PAGE, id=controls[key], **PANEL)

    def current_channel(self):
        """The Capture page's channel box: (selection, its text), the channel the program shows."""
        box = self.info(CAPTURE_CHANNEL, page=CAPTURE_PAGE)
        return box["selection"], box["text"]

    def wait_rows(self, expected, timeout=10.0):
        wait_until(lambda: self.rows() == expected, timeout, what=f"the rows {expected}")


# --- the scan -----------------------------------------------------------------------------------------

SCAN_TEXT = re.compile(r"Scanning (\d+) Mhz   \((\d+) channels found\)")


def stations_config(*frequencies):
    """A virtual card whose stations are on the given frequencies (10 kHz units), and no others."""
    lines = ["[stations]"] + [f"station={f}, {300 + 10 * i}, Station {i}" for i, f in enumerate(frequencies)]
    return "\r\n".join(lines) + "\r\n"


def scan_progress(status):
    """(MHz, channels found) of a status line of a running scan, None for any other text."""
    match = SCAN_TEXT.fullmatch(status)
    return (int(match[1]), int(match[2])) if match else None

