"""Runs ZeloProgramBench.exe beside Zelo.exe and the virtual card in a virtual desktop of the build's
private Wine environment, and prints its figures (see bench/README.md).

    python3 bench/program_bench.py [--cycles N] [--switches N] [--idle-seconds S]

--cycles is the number of resize-and-switch cycles of the working-set run (3600: one a second for an
hour); the environment is started and stopped around the run.
"""

import argparse
import subprocess
import sys
from pathlib import Path

REPO = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(REPO / "tests" / "e2e"))

from zelo_e2e import Session, find_artifact  # noqa: E402

BUILD = REPO / "build" / "win32"
STATIONS = [(5525, "Valley One"), (17525, "City Two"), (21025, "Hill Three"), (47125, "River Four"),
            (61525, "Coast Five"), (18390, "Harbour Local")]


def settings():
    channels = {"NbChannels": str(len(STATIONS))}
    for i, (frequency, name) in enumerate(STATIONS, 1):
        channels[f"CH{i}"] = f"{frequency};{name};100;100;100;100"
    # The clock on from the start; the main window at the screen's corner where the bench watches it.
    return {"Main": {"Time": "1", "TVX": "0", "TVY": "0", "TVW": "320", "TVH": "240", "OnTop": "0"},
            "TV": {"TunerType": "3", "CurrentChannel": "1"}, "Channels": channels}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cycles", type=int, default=3600)
    parser.add_argument("--switches", type=int, default=20)
    parser.add_argument("--idle-seconds", type=int, default=10)
    options = parser.parse_args()
    bench = find_artifact("ZeloProgramBench.exe", "bench", BUILD)
    subprocess.run([str(REPO / "scripts" / "wine-env.sh"), "start", str(BUILD)], check=True,
                   stdout=subprocess.DEVNULL)
    try:
        environment = {"ZELO_BENCH_CYCLES": str(options.cycles), "ZELO_BENCH_SWITCHES": str(options.switches),
                       "ZELO_BENCH_IDLE_SECONDS": str(options.idle_seconds)}
        with Session("program-bench", program=bench, ini=settings(), env=environment, build=BUILD,
                     files={"Zelo.exe": (BUILD / "app" / "Zelo.exe").read_bytes()}) as run:
            run.start()
            # The switches alone take 50 ms each; allow for a slow machine.
            run.wait_exit(timeout=600 + options.cycles * 1.0)
            figures = run.folder / "program-bench.txt"
            print(figures.read_text() if figures.exists() else "no figures: see " + str(run.folder / "wine.log"))
    finally:
        subprocess.run([str(REPO / "scripts" / "wine-env.sh"), "stop", str(BUILD)], stdout=subprocess.DEVNULL)


if __name__ == "__main__":
    main()
