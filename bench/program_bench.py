"""Runs ZeloProgramBench.exe beside Zelo.exe and the virtual card in the build's private Wine environment,
and prints its figures (see bench/README.md).

    python3 bench/program_bench.py [--cycles N] [--switches N] [--idle-seconds S] [--start-only]

--cycles is the number of resize-and-switch cycles of the working-set run (3600: one a second for an
hour). The whole bench runs in a virtual desktop of the X server that has no window manager; the start to
the first picture is then timed once more with a window manager (evilwm) on the X server and the programs'
windows as its top-level windows. The environment is started and stopped around the run.
"""

import argparse
import os
import subprocess
import sys
import time
from pathlib import Path

REPO = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(REPO / "tests" / "e2e"))

from zelo_e2e import Session, find_artifact, wine_environment  # noqa: E402

BUILD = REPO / "build" / "win32"
STATIONS = [(5525, "Valley One"), (17525, "City Two"), (21025, "Hill Three"), (47125, "River Four"),
            (61525, "Coast Five"), (18390, "Harbour Local")]
WINDOW_MANAGER = "evilwm"
WINDOW_MANAGER_START_SECONDS = 1  # one that cannot take the X server ends at once


def settings(panel_visible=True):
    channels = {"NbChannels": str(len(STATIONS))}
    for i, (frequency, name) in enumerate(STATIONS, 1):
        channels[f"CH{i}"] = f"{frequency};{name};100;100;100;100"
    # The clock on from the start; the main window at the screen's corner where the bench watches it.
    main = {"Time": "1", "TVX": "0", "TVY": "0", "TVW": "320", "TVH": "240", "OnTop": "0",
            "SettingsVisible": "1" if panel_visible else "0"}
    return {"Main": main, "TV": {"TunerType": "3", "CurrentChannel": "1"}, "Channels": channels}


class ManagedSession(Session):
    """The bench without a virtual desktop: its programs' windows are top-level windows of the X screen,
    placed and framed by the window manager running there."""

    def start(self, timeout=30.0):
        self._log = open(self.folder / "wine.log", "wb")
        self.process = subprocess.Popen([os.path.join(self.env["WINE_BIN"], "wine"), self.program.name],
                                        cwd=self.folder, env=self.env, stdin=subprocess.DEVNULL,
                                        stdout=self._log, stderr=subprocess.STDOUT, start_new_session=True)
        return self


def run_bench(session_class, name, environment, timeout, ini=None):
    bench = find_artifact("ZeloProgramBench.exe", "bench", BUILD)
    with session_class(name, program=bench, ini=ini or settings(), env=environment, build=BUILD,
                       files={"Zelo.exe": (BUILD / "app" / "Zelo.exe").read_bytes()}) as run:
        run.start()
        run.wait_exit(timeout=timeout)
        figures = run.folder / "program-bench.txt"
        return figures.read_text() if figures.exists() else "no figures: see " + str(run.folder / "wine.log")


def with_window_manager(environment):
    """The start figure again, with a window manager on the environment's X server."""
    display = wine_environment(BUILD)
    # The X server has only its built-in fonts, and the window manager needs one for its messages.
    manager = subprocess.Popen([WINDOW_MANAGER, "-fn", "fixed"], env=display, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        time.sleep(WINDOW_MANAGER_START_SECONDS)
        if manager.poll() is not None:
            return f"{WINDOW_MANAGER} did not start (another window manager on the X server?)"
        # The window manager places a new window at the pointer, whatever position the program asks for:
        # the pointer at the corner puts both programs' windows where the bench watches, and the panel,
        # placed there too, stays hidden so that it does not cover the picture.
        subprocess.run(["xdotool", "mousemove", "0", "0"], env=display, check=True)
        return run_bench(ManagedSession, "program-bench-wm", dict(environment, ZELO_BENCH_START_ONLY="1"), 300,
                         ini=settings(panel_visible=False))
    finally:
        manager.terminate()
        manager.wait(10)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cycles", type=int, default=3600)
    parser.add_argument("--switches", type=int, default=20)
    parser.add_argument("--idle-seconds", type=int, default=10)
    parser.add_argument("--start-only", action="store_true", help="the start to the first picture alone")
    options = parser.parse_args()
    subprocess.run([str(REPO / "scripts" / "wine-env.sh"), "start", str(BUILD)], check=True,
                   stdout=subprocess.DEVNULL)
    try:
        environment = {"ZELO_BENCH_CYCLES": str(options.cycles), "ZELO_BENCH_SWITCHES": str(options.switches),
                       "ZELO_BENCH_IDLE_SECONDS": str(options.idle_seconds)}
        if options.start_only:
            environment["ZELO_BENCH_START_ONLY"] = "1"
        # The switches alone take 50 ms each; allow for a slow machine.
        print("Without a window manager (a virtual desktop of the X server):")
        print(run_bench(Session, "program-bench", environment, 600 + options.cycles * 1.0), flush=True)
        print(f"With a window manager ({WINDOW_MANAGER}), the programs' windows on the X screen, the panel hidden:")
        print(with_window_manager(environment), flush=True)
    finally:
        subprocess.run([str(REPO / "scripts" / "wine-env.sh"), "stop", str(BUILD)], stdout=subprocess.DEVNULL)


if __name__ == "__main__":
    main()
