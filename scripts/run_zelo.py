"""Zelo.exe with the virtual card, from the run folder build/run (scripts/run.sh calls this).

    run_zelo.py display [OPTIONS]   the program on the user's display until the user quits it
    run_zelo.py tour [OPTIONS]      in the build's private Wine environment (already started): a short
                                    tour with channel switches, a recording, the control panel's pages
                                    and the mosaic, its screenshots and AVI left in build/run; with Zelo's
                                    command-line OPTIONS, the program started with them instead, until it
                                    ends

The run folder holds Zelo.exe, the virtual card's HWIODRV.DLL and avicap32.dll, and a Zelo.ini with the
PAL tuner that the virtual card answers to and its stations as channels, so a first look shows television.
"""

import datetime
import os
import shutil
import subprocess
import sys
import time
from pathlib import Path

REPO = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(REPO / "tests" / "e2e"))
sys.path.insert(0, str(REPO / "tests" / "e2e" / "timers"))

from zelo_e2e import Session, find_artifact, format_ini, wait_until  # noqa: E402
from zelo_program import CAPTURE_PAGE, MAIN, PAL_TUNER, PANEL, PSM_SETCURSEL, channels_section, wine_path  # noqa: E402
from timers_e2e import GUIDE, GUIDE_COMMAND, GUIDE_LIST, GUIDE_STATUS, RECORD, TIMERS, TIMERS_COMMAND, Dialog  # noqa: E402
from xmltv_files import xmltv  # noqa: E402

BUILD = REPO / "build" / "win32"
RUN = REPO / "build" / "run"
WINE = "/usr/lib/wine/wine"
PREFIX = REPO / "build" / "run-wineprefix"  # the display run's own, so it never meets the tests' prefix

STATIONS = [(5525, "Valley One"), (17525, "City Two"), (18390, "Harbour Local"), (21025, "Hill Three"),
            (47125, "River Four"), (61525, "Coast Five")]
INFO_FIELD, RECORD_BUTTON = 1014, 1022
PAGE_NAMES = ("capture", "tv", "scheduler", "misc")
ASPECT_NAMES = ("16-9", "16-9-zoom", "4-3")
CHANNEL_BOX, AV_CHANNEL = 1033, 0
RECORDING_SECONDS = 4
MOSAIC_SECONDS = 6  # long enough for the mosaic to fill all six cells
COMMAND_LINE_LIMIT = 900  # seconds a tour with options waits for the program to end by itself
GUIDE_FILE = "guide.xml"
DIALOG_CLOSE = 2  # Close in the guide and the timers (IDCANCEL)
# A day of each station for the guide, from midnight: (minutes, title, description), round and round.
PROGRAMMES = [
    (60, "Morning News", "The night's news and the morning's weather."),
    (90, "Valley Walks", "A walk along the river, with the people who live there."),
    (30, "Weather", "The weather for the region, and for the week ahead."),
    (120, "Film: The Last Train", "A railway clerk finds a letter that was never delivered."),
    (45, "Café Europa", "Talk and music from a café, with guests."),
    (60, "Quiz Night", "Four teams, eight rounds, one trophy."),
    (30, "Evening News", "The day's news, in full."),
]


def settings(capture_file, guide_file=None):
    return {
        "Main": {"TVX": "0", "TVY": "0", "TVW": "480", "TVH": "360", "SettingsX": "490", "SettingsY": "0",
                 "OnTop": "0", **({"GuideFile": wine_path(guide_file)} if guide_file else {})},
        # The AV channel on the S-Video connector and the Western Europe plan chosen, so the tour shows both.
        "TV": {"TunerType": PAL_TUNER, "CurrentChannel": "1", "FrequencyTable": "Western Europe", "AVInput": "1"},
        "Capture": {"CaptureFile": wine_path(capture_file)},
        "Channels": channels_section(STATIONS),
    }


def display(arguments):
    """The program on the user's display; returns its exit status when the user has quit it."""
    RUN.mkdir(parents=True, exist_ok=True)
    shutil.copy2(BUILD / "app" / "Zelo.exe", RUN / "Zelo.exe")
    shutil.copy2(find_artifact("HWIODRV.DLL", "virtualcard", BUILD), RUN / "HWIODRV.DLL")
    shutil.copy2(find_artifact("avicap32.dll", "virtualcard", BUILD), RUN / "avicap32.dll")
    (RUN / GUIDE_FILE).write_bytes(tour_guide(datetime.date.today()))  # today's, whatever day it is
    if not (RUN / "Zelo.ini").exists():  # a second run starts from what the first one stored
        (RUN / "Zelo.ini").write_text(format_ini(settings(RUN / "capture.avi", RUN / GUIDE_FILE)), encoding="cp1252")
    env = dict(os.environ, WINEPREFIX=str(PREFIX), WINEARCH="win32", WINEDEBUG="-all",
               WINEDLLOVERRIDES="avicap32=n,b;mscoree,mshtml=")
    subprocess.run([str(REPO / "scripts" / "wine-fonts.sh"), str(PREFIX)], check=True)
    print(f"run folder {RUN}; recordings go to {RUN / 'capture.avi'}", flush=True)
    code = subprocess.run([WINE, "Zelo.exe", *arguments], cwd=RUN, env=env).returncode
    print(f"Zelo ended with exit code {code}")
    return code


def tour_guide(day):
    """Today and tomorrow of the six stations as a grabber writes them, each station's day starting at a
    different place of the round so that the channels show different programmes at a time."""
    channels = [(f"{name.lower().replace(' ', '')}.example.org", [name]) for _, name in STATIONS]
    programmes = []
    midnight = datetime.datetime.combine(day, datetime.time())
    for number, (channel_id, _) in enumerate(channels):
        start, index = midnight, number * 2
        while start < midnight + datetime.timedelta(days=2):
            minutes, title, description = PROGRAMMES[index % len(PROGRAMMES)]
            stop = start + datetime.timedelta(minutes=minutes)
            programmes.append((channel_id, start, stop, [("en", title)], [("en", description)]))
            start, index = stop, index + 1
    return xmltv(channels, programmes)


def show_guide_and_timers(zelo, main, shot):
    """The guide with the programme after the current one of City Two recorded, then the timers."""
    zelo.probe.command(GUIDE_COMMAND, hwnd=main["hwnd"])
    guide = Dialog(zelo, zelo.probe.wait(visible=True, **GUIDE))
    wait_until(lambda: guide.text(GUIDE_STATUS).startswith(GUIDE_FILE + ":"), what="the guide read")
    rows = guide.rows(GUIDE_LIST)
    now = datetime.datetime.now().strftime("%H:%M")
    later = [i for i, row in enumerate(rows) if row[0].endswith("City Two") and row[1] > now]
    if later:
        guide.choose_row(GUIDE_LIST, later[0])
        guide.click(RECORD)
        wait_until(lambda: guide.rows(GUIDE_LIST)[later[0]][4] == "Waiting", what="the recorded programme marked")
    time.sleep(0.5)
    shot("guide", {"hwnd": guide.hwnd})
    guide.click(DIALOG_CLOSE)
    zelo.probe.wait_gone(hwnd=guide.hwnd)
    zelo.probe.command(TIMERS_COMMAND, hwnd=main["hwnd"])
    timers = Dialog(zelo, zelo.probe.wait(visible=True, **TIMERS))
    time.sleep(0.5)
    shot("timers", {"hwnd": timers.hwnd})
    timers.click(DIALOG_CLOSE)
    zelo.probe.wait_gone(hwnd=timers.hwnd)


class TourSession(Session):
    """A session of the end-to-end harness whose run folder is build/run."""

    def _prepare(self, *arguments):
        self.folder = RUN
        super()._prepare(*arguments)


DEINTERLACE_STEPS = {"weave": 1, "motion-adaptive": 3}  # presses of D from the mode before
RECORDER_ZELO = 40471  # the Recorder submenu's "Zelo (AVI 2.0)"


def tour():
    """Channels with their programmes' titles, a snapshot, a recording, the panel's pages, the mosaic, the
    aspects, the mute, the S-Video input, the deinterlaced picture, a recording by Zelo's own recorder, the
    guide with a programme recorded and the timers in a virtual desktop, on the card at full size (768x576,
    interlaced); prints where the pictures and the AVIs are."""
    avi = RUN / "recording.avi"
    driver_avi = RUN / "recording-driver.avi"
    shots = []
    full_size = {"capture": {"format": "768x576"}}
    files = {GUIDE_FILE: tour_guide(datetime.date.today())}
    with TourSession("run", ini=settings(avi, RUN / GUIDE_FILE), card_config=full_size, files=files,
                     build=BUILD) as zelo:
        def shot(name, window=None):
            """The desktop, or with window only that window's rectangle."""
            path = RUN / f"{len(shots) + 1}-{name}.png"
            picture = zelo.screenshot()
            if window:
                picture = picture.crop(*zelo.probe.info(**window)["rect"])
            picture.save_png(path)
            shots.append(path)

        def info():
            return zelo.probe.text(page=CAPTURE_PAGE, id=INFO_FIELD, **PANEL)

        zelo.start()
        main = zelo.probe.wait(visible=True, **MAIN)
        wait_until(lambda: info() == STATIONS[0][1], what="the first channel")
        time.sleep(1)
        shot("start")
        for key in ("Up", "Up", "Up"):
            before = info()
            zelo.click_window(hwnd=main["hwnd"])
            zelo.key(key)
            wait_until(lambda: info() != before, what="a channel switch")
            time.sleep(0.5)  # the new picture and its announcement
            shot(info().lower().replace(" ", "-"))
        shot("main-window", {"hwnd": main["hwnd"]})
        zelo.click_window(hwnd=main["hwnd"])
        zelo.key("s")  # a snapshot, beside the recording's file
        wait_until(lambda: list(RUN.glob("Snap*.png")), what="the snapshot")
        zelo.click_window(hwnd=main["hwnd"])
        zelo.key("ctrl+Return")
        record = lambda: zelo.probe.text(page=CAPTURE_PAGE, id=RECORD_BUTTON, **PANEL)
        wait_until(lambda: record() == "Stop", what="the recording to start")
        time.sleep(RECORDING_SECONDS)
        shot("recording")
        zelo.click_window(hwnd=main["hwnd"])
        zelo.key("ctrl+Return")
        wait_until(lambda: record() == "Record", what="the recording to stop")
        avi.replace(driver_avi)  # the file Zelo's own recorder writes later takes its name
        for page, name in enumerate(PAGE_NAMES):
            zelo.probe.send(PSM_SETCURSEL, page, 0, **PANEL)
            time.sleep(0.5)
            shot(f"panel-{name}", PANEL)
        zelo.probe.send(PSM_SETCURSEL, CAPTURE_PAGE, 0, **PANEL)
        zelo.click_window(hwnd=main["hwnd"])
        zelo.key("alt+z")
        time.sleep(MOSAIC_SECONDS)
        shot("mosaic", {"hwnd": main["hwnd"]})
        zelo.click_window(hwnd=main["hwnd"])
        zelo.key("alt+z")
        for name in ASPECT_NAMES:  # A steps 4:3, 16:9, 16:9 Zoom and round to 4:3 again
            zelo.click_window(hwnd=main["hwnd"])
            zelo.key("a")
            time.sleep(1)
            shot(f"aspect-{name}", {"hwnd": main["hwnd"]})
        zelo.click_window(hwnd=main["hwnd"])
        zelo.key("m")
        time.sleep(0.5)
        shot("mute", {"hwnd": main["hwnd"]})
        zelo.click_window(hwnd=main["hwnd"])
        zelo.key("m")
        zelo.probe.select(AV_CHANNEL, page=CAPTURE_PAGE, id=CHANNEL_BOX, **PANEL)
        wait_until(lambda: info() == "AV", what="the AV channel")
        time.sleep(1)
        shot("s-video", {"hwnd": main["hwnd"]})
        zelo.probe.select(1, page=CAPTURE_PAGE, id=CHANNEL_BOX, **PANEL)
        wait_until(lambda: info() == STATIONS[0][1], what="the first channel again")
        for mode, presses in DEINTERLACE_STEPS.items():
            zelo.click_window(hwnd=main["hwnd"])
            for _ in range(presses):
                zelo.key("d")
            time.sleep(1)
            shot(f"deinterlace-{mode}", {"hwnd": main["hwnd"]})
        zelo.probe.command(RECORDER_ZELO, hwnd=main["hwnd"])
        zelo.click_window(hwnd=main["hwnd"])
        zelo.key("ctrl+Return")
        wait_until(lambda: record() == "Stop", what="Zelo's own recording to start")
        time.sleep(RECORDING_SECONDS)
        zelo.click_window(hwnd=main["hwnd"])
        zelo.key("ctrl+Return")
        wait_until(lambda: record() == "Record", what="Zelo's own recording to stop")
        show_guide_and_timers(zelo, main, shot)
        zelo.click_window(hwnd=main["hwnd"])
        zelo.key("alt+x")
        zelo.wait_exit()
    print("Zelo ran in a virtual desktop of the private Wine environment; it left in", RUN)
    for path in shots:
        print("  screenshot", path)
    for path in sorted(RUN.glob("Snap*.png")):
        print("  snapshot  ", path)
    print("  recording ", driver_avi, "(the driver's, AVI 1.0)" if driver_avi.exists() else "(missing)")
    print("  recording ", avi, "(Zelo's own, AVI 2.0)" if avi.exists() else "(missing)")
    print("  settings  ", RUN / "Zelo.ini")
    print("  card log  ", RUN / "virtualcard.log")
    return 0 if avi.exists() and driver_avi.exists() else 1


def command_line_tour(arguments):
    """The program started with command-line options in a virtual desktop, until it ends by itself (or is
    closed after COMMAND_LINE_LIMIT seconds); prints its exit code and where it left its files."""
    with TourSession("run", ini=settings(RUN / "recording.avi"), build=BUILD) as zelo:
        zelo.start(program=False)
        program = zelo.launch(*arguments, timeout=COMMAND_LINE_LIMIT)
        time.sleep(3)
        zelo.screenshot(RUN / "command-line.png")
        code = program.wait()
    print(f"Zelo {' '.join(arguments)} ended with exit code {code}; it left in {RUN}:")
    print("  screenshot", RUN / "command-line.png")
    print("  settings  ", RUN / "Zelo.ini")
    print("  card log  ", RUN / "virtualcard.log")
    return code


if __name__ == "__main__":
    mode = sys.argv[1] if len(sys.argv) > 1 else ""
    options = sys.argv[2:]
    if mode not in ("display", "tour"):
        sys.exit(__doc__)
    if mode == "display":
        sys.exit(display(options))
    sys.exit(command_line_tour(options) if options else tour())
