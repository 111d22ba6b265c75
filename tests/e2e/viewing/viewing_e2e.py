"""What the viewing cases share: the program's windows and commands, the stations' colours in a picture,
reading a PNG file, and the mixer's trace."""

import re
import subprocess

from zelo_e2e import Image

MAIN = {"cls": "Zelo 2.11"}
PANEL = {"cls": "#32770", "title": " Zelo Control Panel"}
PICTURE = {"cls": "#32770", "title": "Picture"}
KEYS = {"cls": "#32770", "title": "Keys"}
CAPTURE_PAGE, TV_PAGE, SCHEDULER_PAGE, MISC_PAGE = 0, 1, 2, 3

INFO_FIELD = 1014
RECORD_BUTTON = 1022
PREVIEW_BUTTON = 1027
MOSAIC_BOX = 1059

# Main popup menu commands, as the resources number them.
SNAPSHOT, MUTE, PICTURE_DIALOG, KEY_LIST = 40400, 40401, 40402, 40403
# Picture dialog controls.
TRACKBARS = {"brightness": 1200, "contrast": 1201, "saturation": 1202, "hue": 1203}
VALUES = {"brightness": 1204, "contrast": 1205, "saturation": 1206, "hue": 1207}
RESET = 1208
KEY_LIST_VIEW = 1210

WM_APPCOMMAND = 0x0319
APPCOMMAND = {"mute": 8, "volume down": 9, "volume up": 10, "stop": 13, "play pause": 14, "record": 48,
              "channel up": 51, "channel down": 52}

PAL_TUNER = "3"
STATIONS = [(5525, "Valley One"), (17525, "City Two"), (21025, "Hill Three"), (47125, "River Four"),
            (61525, "Coast Five")]
# Each station's test card colour as the decoder's levels at start show it.
STATION_COLOURS = [(245, 17, 40), (11, 174, 40), (23, 87, 200), (248, 125, 20), (0, 190, 170)]


def appcommand_lparam(command):
    """lParam of WM_APPCOMMAND: the command in the high word's low 12 bits, from a keyboard."""
    return command << 16


def channels_section(entries, percentages=None):
    """The channel list; percentages gives some channels their own (volume, brightness, contrast, saturation)."""
    section = {"NbChannels": str(len(entries))}
    for i, (frequency, name) in enumerate(entries, 1):
        levels = (percentages or {}).get(i, (100, 100, 100, 100))
        section[f"CH{i}"] = ";".join(str(field) for field in (frequency, name, *levels))
    return section


def tv_settings(current=1, tv=None, percentages=None, **sections):
    content = {"TV": {"TunerType": PAL_TUNER, "CurrentChannel": str(current), **(tv or {})},
               "Channels": channels_section(STATIONS, percentages)}
    content.update(sections)
    return content


def wine_path(path):
    return "Z:" + str(path).replace("/", "\\")


def info_text(zelo):
    return zelo.probe.text(page=CAPTURE_PAGE, id=INFO_FIELD, **PANEL)


def read_png(path):
    """A PNG file as an Image, decoded by ImageMagick."""
    done = subprocess.run(["convert", str(path), "-depth", "8", "ppm:-"], capture_output=True, timeout=60, check=True)
    return Image.from_ppm(done.stdout)


def station_band(image):
    """The colour of the band from 3/8 to 1/2 of the height, where a test card is its station's colour."""
    return image.pixel(image.width // 2, image.height * 7 // 16)


def nearest_station(colour):
    distances = [sum((a - b) ** 2 for a, b in zip(colour, known)) ** 0.5 for known in STATION_COLOURS]
    best = min(range(len(distances)), key=distances.__getitem__)
    return best if distances[best] < 24 else None


def register_writes(log, offset):
    return [int(line.split()[2], 16) for line in log if line.startswith(f"W {offset} ")]


# Each process has its own audio session under Wine: the program's mixer writes show in its own trace.
MIXER_TRACE = {"WINEDEBUG": "-all,trace+pulse"}


def mixer_events(zelo):
    """The speakers' volume (mixer units) and mute writes in order: ("volume", n) and ("mute", bool)."""
    text = (zelo.folder / "wine.log").read_text(errors="replace")
    events = []
    for m in re.finditer(r"SimpleAudioVolume_Set(MasterVolume|Mute) \S+->\(([0-9.]+|\d)", text):
        if m[1] == "MasterVolume":
            events.append(("volume", round(float(m[2]) * 65535)))
        else:
            events.append(("mute", m[2] != "0"))
    return events
