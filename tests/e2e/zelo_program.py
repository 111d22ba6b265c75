"""What every case (and the run command's tour) knows of the program: the names of its windows and of the
control panel's pages, the tuner the virtual card answers to, the settings file's channel section, paths as
the program names them under Wine, the tuner's lines in the virtual card's log, and how long an AVI's streams are."""

import json
import re
import subprocess

MAIN = {"cls": "Zelo 2.11"}
PANEL = {"cls": "#32770", "title": " Zelo Control Panel"}
CAPTURE_PAGE, TV_PAGE, SCHEDULER_PAGE, MISC_PAGE = 0, 1, 2, 3
PSM_SETCURSEL = 0x0400 + 101  # brings a page of the control panel to the front

# Philips PAL B/G: write address 0xC0 and the 38.9 MHz IF, which is how the virtual tuner answers by default.
PAL_TUNER = "3"


def channels_section(entries):
    """The "Channels" section of a settings file: entries are (frequency, name) or
    (frequency, name, volume %, brightness %, contrast %, saturation %)."""
    section = {"NbChannels": str(len(entries))}
    for i, entry in enumerate(entries, 1):
        frequency, name, *percentages = entry
        percentages = percentages or [100, 100, 100, 100]
        section[f"CH{i}"] = ";".join(str(field) for field in (frequency, name, *percentages))
    return section


def wine_path(path):
    """A path of this machine as the program under Wine names it, on the drive that maps the root (Z:)."""
    return "Z:" + str(path).replace("/", "\\")


TUNER_LINE = re.compile(r"TUNER divider=([0-9A-F]+) band=([0-9A-F]+) frequency=(\d+) station=(-?\d+)")


def tunings(log):
    """The tuner's states in order, as the virtual tuner decoded them: (divider, band, frequency, station)."""
    found = []
    for line in log:
        m = TUNER_LINE.match(line)
        if m:
            found.append((int(m[1], 16), int(m[2], 16), int(m[3]), int(m[4])))
    return found


def tuned_frequencies(log):
    """The frequencies (10 kHz units) the virtual tuner was set to, in order."""
    return [frequency for _, _, frequency, _ in tunings(log)]


def stream_seconds(path):
    """Seconds of each stream of an AVI file; PCM sound counts its samples."""
    done = subprocess.run(["ffprobe", "-v", "error", "-show_entries",
                           "stream=codec_type,duration,nb_frames,sample_rate", "-of", "json", str(path)],
                          capture_output=True, text=True, timeout=60, check=True)
    found = {}
    for stream in json.loads(done.stdout)["streams"]:
        if stream["codec_type"] == "audio":
            found["audio"] = int(stream["nb_frames"]) / int(stream["sample_rate"])
        else:
            found[stream["codec_type"]] = float(stream["duration"])
    return found
