"""What the cases of the running program share beyond zelo_program: a channel list of the virtual card's
stations, the Capture page's controls, the keypad, the on-screen text, and readers of the card's log and of
Wine's mixer trace."""

import re

from zelo_e2e import close_to
from zelo_program import (CAPTURE_PAGE, MAIN, MISC_PAGE, PAL_TUNER, PANEL, SCHEDULER_PAGE,  # noqa: F401
                          TV_PAGE, channels_section, tunings, wine_path)

# Control and command identifiers, as the resources number them.
INFO_FIELD = 1014
RECORD_BUTTON = 1022
CHANNEL_BOX = 1033
AUDIO_FORMAT_BOX = 1034
FRAME_RATE_FIELD = 1018
CAPTURE_FILE_FIELD = 1008
ABOUT_BUTTON = 1030
OVERLAY_BUTTON, PREVIEW_BUTTON = 1028, 1027
ABOUT_TITLE, ABOUT_BUILD_DATE = 1068, 1040
OK_BUTTON = 1

# The virtual card's stations (frequency in 10 kHz, name), entries 1 to 5 of the channel list.
STATIONS = [(5525, "Valley One"), (17525, "City Two"), (21025, "Hill Three"), (47125, "River Four"),
            (61525, "Coast Five")]


def tv_settings(current=0, entries=STATIONS, tv=None, **sections):
    """A settings file with the PAL tuner, the given channel list and current channel, and more sections."""
    content = {"TV": {"TunerType": PAL_TUNER, "CurrentChannel": str(current), **(tv or {})},
               "Channels": channels_section(entries)}
    content.update(sections)
    return content


def info_text(zelo):
    return zelo.probe.text(page=CAPTURE_PAGE, id=INFO_FIELD, **PANEL)


def click_main(zelo, main):
    """A click on the picture, as a user does before typing into the main window; returns once the keys go
    there."""
    zelo.click_to_focus(hwnd=main["hwnd"])


def keypad(zelo, main, *strokes):
    """Keypad digits as they reach the main window with Num Lock on: strokes like ("down", 1), ("up", 1).
    They are posted to the main window's queue, so they pass the message loop as typed keys do. Through
    the X server a keypad digit's level depends on Num Lock, which Wine follows by toggling its own state
    from each event's modifiers, so a digit held across two xdotool calls comes back with the other level."""
    for action, digit in strokes:
        zelo.probe.key(f"VK_NUMPAD{digit}", action, hwnd=main["hwnd"])


def press(digit):
    return [("down", digit), ("up", digit)]


def hold(first, second):
    """The first digit held while the second is pressed and released, then the first released."""
    return [("down", first), *press(second), ("up", first)]


# --- the on-screen display -------------------------------------------------------------------------

OSD_TEXT_COLOUR = (255, 255, 128)  # 0x80ffff as the screen shows it
OSD_TOLERANCE = 40


def osd_text_pixels(zelo, main):
    """How many pixels of the on-screen display's text colour the top band of the picture holds: the band
    64 pixels high where the display writes at (16, 16)."""
    left, top, right, _ = main["client"]
    shot = zelo.screenshot()
    return sum(1 for y in range(top + 1, top + 64) for x in range(left + 1, min(right, left + 300))
               if close_to(shot.pixel(x, y), OSD_TEXT_COLOUR, OSD_TOLERANCE))


# --- the virtual card's log ------------------------------------------------------------------------

def i2c_messages(log):
    return [line for line in log if line.startswith("I2C ")]


def register_writes(log, offset):
    """The values written to one register, in order; offset as the log writes it ("02C")."""
    return [int(line.split()[2], 16) for line in log if line.startswith(f"W {offset} ")]


def register_reads(log, offset):
    return [int(line.split()[2], 16) for line in log if line.startswith(f"R {offset} ")]


# --- the mixer, as Wine's trace of its audio sessions shows it -------------------------------------

# Each process has its own audio session under Wine, so the mixer level is seen only from inside the
# program's process: its trace of the session volume. One mixer unit is 1/65535 of full volume.
MIXER_TRACE = {"WINEDEBUG": "-all,trace+pulse"}


def mixer_levels(zelo):
    """The speakers volumes the program set, in order, as mixer units (0 to 65535)."""
    text = (zelo.folder / "wine.log").read_text(errors="replace")
    return [round(float(v) * 65535) for v in re.findall(r"SimpleAudioVolume_SetMasterVolume \S+->\(([0-9.]+),", text)]


# --- the texts the program draws, as Wine's trace of its text output shows them ---------------------

# Each text drawn goes through the platform's ExtTextOutW, which the font channel traces with its position
# and its characters: what the program asked to show, whatever font or colour it came out in.
TEXT_TRACE = {"WINEDEBUG": "-all,trace+font"}
_TEXT_OUT = re.compile(r'NtGdiExtTextOutW \S+, (-?\d+), (-?\d+), [0-9a-f]+, '
                       r'(?:\(null\)|\(-?\d+,-?\d+\)-\(-?\d+,-?\d+\)), L"((?:[^"\\]|\\.)*)"')


def drawn_texts(zelo, at=None):
    """The texts drawn so far, in order; at=(x, y) keeps only those drawn at that point."""
    text = (zelo.folder / "wine.log").read_text(errors="replace")
    found = []
    for m in _TEXT_OUT.finditer(text):
        if at is None or (int(m[1]), int(m[2])) == tuple(at):
            found.append(re.sub(r'\\(["\\])', r"\1", m[3]))
    return found


OSD_TEXT_AT = (16, 16)


def osd_texts(zelo):
    """The on-screen display's texts so far, in order (it writes at 16, 16 of the picture)."""
    return drawn_texts(zelo, OSD_TEXT_AT)
