"""Zelo's own recorder, chosen in the Recorder submenu: an OpenDML AVI 2.0 file of any length (past 4 GiB,
read whole by ffprobe, its picture and sound in step), that a kill leaves playable up to two seconds before
it, that a full disk ends complete and playable, compressed by the virtual card's own codec into frames that
decode to the card's pictures; ten minutes in step with the card skipping frames and its sound clock fast.
The driver's recorder meanwhile sends only its own messages."""
import json
import os
import re
import shutil
import subprocess
import sys
import time
import unittest
from pathlib import Path

from zelo_e2e import Session, build_dir, find_artifact, wait_until

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "program"))
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "viewing"))
from program_e2e import CAPTURE_PAGE, MAIN, PANEL, RECORD_BUTTON, info_text, tv_settings, wine_path  # noqa: E402
from vcard_stamp import read_stamp_rgb24  # noqa: E402

START, STOP = 40011, 40012
RECORDER_DRIVER, RECORDER_ZELO = 40470, 40471
ZVC1 = int.from_bytes(b"ZVC1", "little")
PROGRESS = re.compile(r"Captured (\d+) frames \((\d+) dropped, (\d+) inserted, (\d+) left out\) (\d+)\.(\d{3}) sec\.")
FRAME_SECONDS = 0.04
GIB = 1 << 30


def run_folder(name):
    return build_dir() / "e2e-runs" / name


def settings(path, **capture):
    return tv_settings(current=1, Capture={"Recorder": "1", "CaptureFile": wine_path(path), **capture})


def progress(zelo):
    """The recording's figures as the Info field shows them: frames, dropped, inserted, left out, seconds."""
    found = PROGRESS.search(info_text(zelo) or "")
    if not found:
        return None
    frames, dropped, inserted, left_out, seconds, thousandths = map(int, found.groups())
    return frames, dropped, inserted, left_out, seconds + thousandths / 1000


def record_button(zelo):
    return zelo.probe.text(page=CAPTURE_PAGE, id=RECORD_BUTTON, **PANEL)


def probe_streams(path):
    """Per stream: frames or samples as the file's headers count them and as ffprobe reads them."""
    done = subprocess.run(["ffprobe", "-v", "error", "-count_packets", "-show_entries",
                           "stream=codec_type,nb_frames,nb_read_packets,sample_rate,duration", "-of", "json",
                           str(path)], capture_output=True, text=True, timeout=300, check=True)
    return {stream["codec_type"]: stream for stream in json.loads(done.stdout)["streams"]}


def seconds_of(streams):
    """The picture's and the sound's lengths in seconds: frames at 25 a second, samples at their rate."""
    video, audio = streams["video"], streams["audio"]
    return int(video["nb_frames"]) * FRAME_SECONDS, int(audio["nb_frames"]) / int(audio["sample_rate"])


def decodes_whole(path):
    """ffmpeg decodes every frame of the file without an error."""
    done = subprocess.run(["ffmpeg", "-v", "error", "-i", str(path), "-f", "null", "-"], capture_output=True,
                          text=True, timeout=300)
    return done.returncode == 0 and not done.stderr.strip(), done.stderr


def top_down_rgb(dib, row_bytes, rows):
    """A bottom-up 24-bit DIB's rows (blue, green, red) as red, green and blue rows from the top."""
    lines = [dib[y * row_bytes:(y + 1) * row_bytes] for y in reversed(range(rows))]
    return b"".join(bytes(line[i + 2 - 2 * (i % 3)] for i in range(len(line))) for line in lines)


class Recorder(unittest.TestCase):
    def record_until(self, zelo, main, done, timeout):
        zelo.probe.command(START, hwnd=main["hwnd"])
        wait_until(lambda: record_button(zelo) == "Stop", what="the recording")
        wait_until(lambda: (lambda seen: seen if seen and done(seen) else None)(progress(zelo)),
                   timeout=timeout, interval=0.5, what="the recording's figures")
        zelo.probe.command(STOP, hwnd=main["hwnd"])
        wait_until(lambda: record_button(zelo) == "Record", what="the recording's end")
        return wait_until(lambda: progress(zelo), what="the recording's last figures")

    def test_past_4_gib_in_step(self):
        folder = run_folder("recorder-4gib")
        free = shutil.disk_usage(folder.parent if folder.parent.exists() else build_dir()).free
        if free < 6 * GIB:
            self.skipTest(f"{free / GIB:.1f} GiB free: a recording past 4 GiB needs 6")
        path = folder / "long.avi"
        card = {"capture": {"format": "768x576", "pixelformat": "yuy2", "clock": "8"}}
        with Session("recorder-4gib", ini=settings(path, AVSync="1"), card_config=card) as zelo:
            try:
                zelo.start()
                main = zelo.probe.wait(visible=True, **MAIN)
                zelo.probe.wait(visible=True, **PANEL)
                self.record_until(zelo, main, lambda _: path.stat().st_size > 4 * GIB + (64 << 20), timeout=240)
                frames, _, inserted, left_out, _ = progress(zelo)  # the last figures, once it has ended
                zelo.probe.close(hwnd=main["hwnd"])
                zelo.wait_exit()
                streams = probe_streams(path)
                written = int(streams["video"]["nb_frames"])
                self.assertGreaterEqual(written, frames + inserted - left_out, "every frame in the file")
                self.assertEqual(int(streams["video"]["nb_read_packets"]) + inserted, written,
                                 "ffprobe reads every frame the headers count, the repeats as empty chunks")
                picture, sound = seconds_of(streams)
                self.assertAlmostEqual(picture, sound, delta=FRAME_SECONDS, msg="picture and sound in step")
            finally:
                for part in folder.glob("long*.avi"):
                    part.unlink()

    def test_the_drivers_recorder_then_a_kill(self):
        folder = run_folder("recorder-kill")
        path = folder / "killed.avi"
        record = folder / "driver-record.txt"
        card = {"capture": {"format": "320x240", "pixelformat": "yuy2", "record": "driver-record.txt"}}
        with Session("recorder-kill", ini=settings(path, Recorder="0"), card_config=card) as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            zelo.probe.wait(visible=True, **PANEL)
            zelo.probe.command(START, hwnd=main["hwnd"])
            wait_until(lambda: record_button(zelo) == "Stop", what="the driver's recording")
            time.sleep(1)
            zelo.probe.command(STOP, hwnd=main["hwnd"])
            wait_until(lambda: record_button(zelo) == "Record", what="its end")
            messages = [line.split()[0] for line in record.read_text().splitlines()]
            self.assertIn("WM_CAP_SEQUENCE", messages)
            self.assertFalse({"WM_CAP_SEQUENCE_NOFILE", "WM_CAP_SET_CALLBACK_VIDEOSTREAM"} & set(messages),
                             "the driver's recorder sends only its own messages")
            path.unlink()

            zelo.probe.command(RECORDER_ZELO, hwnd=main["hwnd"])
            zelo.probe.command(START, hwnd=main["hwnd"])
            recorded = wait_until(lambda: (lambda seen: seen if seen and seen[4] >= 6 else None)(progress(zelo)),
                                  timeout=30, what="six seconds of the program's recording")[4]
            zelo.probe.terminate(hwnd=main["hwnd"])
            zelo.wait_exit()
        picture, _ = seconds_of(probe_streams(path))
        self.assertAlmostEqual(picture, recorded, delta=2.0, msg="the file plays to within two seconds of the kill")
        whole, errors = decodes_whole(path)
        self.assertTrue(whole, errors)

    def test_a_full_disk_ends_a_complete_file(self):
        folder = run_folder("recorder-full")
        small = folder / "small"
        card = {"capture": {"format": "320x240", "pixelformat": "yuy2", "clock": "4"}}
        with Session("recorder-full", ini=settings(small / "full.avi", AVSync="1"), card_config=card) as zelo:
            small.mkdir()
            if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=24m", "tmpfs", str(small)]).returncode:
                self.skipTest("no small disk to fill: mounting a tmpfs needs root")
            try:
                zelo.start()
                main = zelo.probe.wait(visible=True, **MAIN)
                zelo.probe.wait(visible=True, **PANEL)
                zelo.probe.command(START, hwnd=main["hwnd"])
                wait_until(lambda: "disk is full" in (info_text(zelo) or ""), timeout=60, what="the full disk")
                self.assertEqual(record_button(zelo), "Record", "back to idle")
                zelo.probe.close(hwnd=main["hwnd"])
                zelo.wait_exit()
                streams = probe_streams(small / "full.avi")
                self.assertGreater(int(streams["video"]["nb_frames"]), 50)
                whole, errors = decodes_whole(small / "full.avi")
                self.assertTrue(whole, errors)
            finally:
                subprocess.run(["umount", str(small)])

    def test_compressed_by_the_cards_codec(self):
        folder = run_folder("recorder-codec")
        path = folder / "coded.avi"
        card = {"capture": {"format": "320x240", "stamp": "1"}}
        with Session("recorder-codec", ini=settings(path, RecorderCodec=str(ZVC1)), card_config=card) as zelo:
            installer = Path(__file__).resolve().parents[3] / "virtualcard" / "codec" / "install-codec.sh"
            codec = find_artifact("zelovc.dll", "virtualcard", build_dir())
            subprocess.run([str(installer), str(codec)], env=zelo.env, check=True, capture_output=True)
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            zelo.probe.wait(visible=True, **PANEL)
            self.record_until(zelo, main, lambda seen: seen[0] >= 30, timeout=30)
            zelo.probe.close(hwnd=main["hwnd"])
            zelo.wait_exit()
            raw = folder / "frames.raw"
            row_bytes, rows = 320 * 3, 240
            decoder = find_artifact("ZvcFrames.exe", "tests", build_dir())
            done = subprocess.run([os.path.join(zelo.env["WINE_BIN"], "wine"), str(decoder), wine_path(path),
                                   str(row_bytes), str(rows), "3", wine_path(raw), "0", "10"],
                                  env=zelo.env, cwd=folder, capture_output=True, timeout=120)
            self.assertEqual(done.returncode, 0, f"every frame decoded: {done.stderr[-400:]!r}")
        data = raw.read_bytes()
        size = row_bytes * rows
        stamps = [read_stamp_rgb24(top_down_rgb(data[i * size:(i + 1) * size], row_bytes, rows), 320, rows)
                  for i in range(2)]
        self.assertTrue(all(stamp is not None for stamp in stamps), stamps)
        self.assertEqual(stamps[1] - stamps[0], 10, "the card's pictures, frame after frame")

    def test_ten_minutes_in_step_with_skips_and_a_fast_sound_clock(self):
        folder = run_folder("recorder-sync")
        path = folder / "sync.avi"
        card = {"capture": {"format": "160x120", "pixelformat": "yuy2", "clock": "16", "skip": "100",
                            "soundclock": "1.001"}}
        with Session("recorder-sync", ini=settings(path, AVSync="1"), card_config=card) as zelo:
            zelo.start()
            main = zelo.probe.wait(visible=True, **MAIN)
            zelo.probe.wait(visible=True, **PANEL)
            # Ten minutes of the card's clock: its frames, at 25 a second (the program's seconds are the wall's).
            figures = self.record_until(zelo, main, lambda seen: seen[0] >= 600 * 25, timeout=300)
            self.assertGreater(figures[2], 0, "the skipped frames were filled")
            zelo.probe.close(hwnd=main["hwnd"])
            zelo.wait_exit()
        picture, sound = seconds_of(probe_streams(path))
        self.assertGreaterEqual(picture, 600)
        self.assertAlmostEqual(picture, sound, delta=FRAME_SECONDS, msg="picture and sound end within a frame")


if __name__ == "__main__":
    unittest.main()
