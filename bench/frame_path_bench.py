"""Times the program's own picture from beside the running program: Zelo.exe with the virtual card at
768x576 YUY2 and 25 frames a second, for a minute in each picture mode, in the build's private Wine
environment. For each it prints the CPU the program took (its process's user and system time from /proc,
against the driver's own preview of the same format, measured in the same run), the frames the drawing had
no time for, the pictures it put on the screen a second, and the longest time from a frame's hand-over on
the driver's thread to its first picture on the screen (the picture window's figures, asked with its
registered message).

    python3 bench/frame_path_bench.py [--seconds S]

The environment is started and stopped around the run.
"""

import argparse
import subprocess
import sys
import time
from pathlib import Path

REPO = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(REPO / "tests" / "e2e"))

from zelo_e2e import Session  # noqa: E402

BUILD = REPO / "build" / "win32"
MODES = [("the driver's preview", "0", "0"), ("Weave", "1", "1"), ("Bob", "2", "1"), ("Blend", "3", "1"),
         ("Motion adaptive", "4", "1")]
FIGURES = ("dropped", "pictures", "latency")
CLOCK_TICKS = 100  # /proc's clock ticks a second on Linux


def settings(deinterlace, overlay):
    channels = {"NbChannels": "1", "CH1": "5525;Valley One;100;100;100;100"}
    main = {"Deinterlace": deinterlace, "SettingsVisible": "0", "TVW": "774", "TVH": "582", "OnTop": "0"}
    return {"Main": main, "TV": {"TunerType": "3", "CurrentChannel": "1"}, "Channels": channels,
            "Capture": {"Overlay": overlay, "PreviewRate": "25"}}


def cpu_seconds(pid):
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def zelo_pid(session):
    found = subprocess.run(["pgrep", "-f", "Zelo.exe"], capture_output=True, text=True).stdout.split()
    for pid in found:
        environ = Path(f"/proc/{pid}/environ").read_bytes().split(b"\0")
        if f"WINEPREFIX={session.env['WINEPREFIX']}".encode() in environ and b"explorer" not in Path(
                f"/proc/{pid}/cmdline").read_bytes():
            return int(pid)
    raise RuntimeError("Zelo.exe not found")


def run(name, deinterlace, overlay, seconds):
    card = {"capture": {"format": "768x576", "pixelformat": "yuy2"}}
    with Session(f"bench-frames-{deinterlace}", ini=settings(deinterlace, overlay), card_config=card,
                 build=BUILD) as zelo:
        zelo.start()
        main = zelo.probe.wait(visible=True, cls="Zelo 2.11")
        time.sleep(2)
        pid = zelo_pid(zelo)
        before = cpu_seconds(pid)
        time.sleep(seconds)
        cpu = cpu_seconds(pid) - before
        figures = {}
        if deinterlace != "0":
            picture = zelo.probe.info(hwnd=main["hwnd"], child_class="ZeloPicture")["hwnd"]
            message = "Zelo picture figures"
            for index, figure in enumerate(FIGURES):
                line = zelo.probe.run("send", f"@{message}", str(index), "0", hwnd=picture)
                figures[figure] = line[0].get("result")
        zelo.probe.close(hwnd=main["hwnd"])
        zelo.wait_exit()
        return cpu / seconds, figures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=60)
    seconds = parser.parse_args().seconds
    subprocess.run([str(REPO / "scripts" / "wine-env.sh"), "start", str(BUILD), "1"], check=True,
                   stdout=subprocess.DEVNULL)
    try:
        results = [(name, *run(name, deinterlace, overlay, seconds)) for name, deinterlace, overlay in MODES]
    finally:
        subprocess.run([str(REPO / "scripts" / "wine-env.sh"), "stop", str(BUILD)], stdout=subprocess.DEVNULL)
    baseline = results[0][1]
    print(f"768x576 YUY2 at 25 frames a second, {seconds:.0f} s each")
    print("| picture | CPU (cores) | against the driver's preview | dropped by the drawing | pictures a second |"
          " worst hand-over to screen (ms) |")
    print("|---|---|---|---|---|---|")
    for name, cpu, figures in results:
        pictures = figures.get("pictures")
        rate = f"{pictures / seconds:.1f}" if pictures is not None else "-"
        print(f"| {name} | {cpu:.3f} | {cpu / baseline:.2f} | {figures.get('dropped', '-')} | {rate} |"
              f" {figures.get('latency', '-')} |")


if __name__ == "__main__":
    main()
