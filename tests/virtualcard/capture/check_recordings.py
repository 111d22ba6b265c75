#!/usr/bin/env python3
"""Records files through the virtual capture driver under Wine and reads them back with ffprobe and ffmpeg:
the streams, their sizes, rates, frame counts and durations, the station's picture and its tone, and, for
a stamped recording, every frame's stamp read back with the end-to-end harness's reader.

    check_recordings.py <wine-run.sh> <capdriver_record.exe> <output folder>
"""
import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "e2e"))
import vcard_stamp  # noqa: E402  (the end-to-end harness's reader, tested here on real recordings)

STATION_COLOUR = (40, 160, 40)  # station 1's test card
TONE_HZ = 1000
MILLISECONDS = 2000
FRAME_MS = 40  # 25 frames a second

# name, size, samples per second, bits, channels (0: no sound), compressor index, video pixel format, the
# driver's configuration
CASES = [
    ("320x240 44100 Hz 16-bit stereo", (320, 240), 44100, 16, 2, 0, "bgr24", {}),
    ("768x576 11025 Hz 8-bit mono", (768, 576), 11025, 8, 1, 0, "bgr24", {}),
    ("320x240 without sound", (320, 240), 44100, 16, 0, 0, "bgr24", {}),
    ("320x240 I420 with sound", (320, 240), 22050, 16, 1, 2, "yuv420p", {}),
    # Full frames are the capture format's: YUY2 here, each frame stamped with its place.
    ("320x240 YUY2 capture format stamped", (320, 240), 22050, 16, 1, 0, "yuyv422",
     {"PIXELFORMAT": "yuy2", "STAMP": "1"}),
]


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def probe(path):
    out = subprocess.run(["ffprobe", "-v", "error", "-show_streams", "-of", "json", path],
                         check=True, capture_output=True, text=True).stdout
    return json.loads(out)["streams"]


def audio_bytes(path):
    out = subprocess.run(["ffprobe", "-v", "error", "-select_streams", "a", "-show_entries", "packet=size",
                          "-of", "csv=p=0", path], check=True, capture_output=True, text=True).stdout
    return sum(int(line) for line in out.split())


def first_frame_pixel(path, size):
    width, height = size
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-frames:v", "1", "-f", "rawvideo",
                          "-pix_fmt", "rgb24", "-"], check=True, capture_output=True).stdout
    x, y = width // 2, height * 7 // 16
    at = (y * width + x) * 3
    return tuple(raw[at:at + 3])


def frame_stamps(path, size):
    width, height = size
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-map", "0:v", "-f", "rawvideo", "-pix_fmt", "rgb24",
                          "-"], check=True, capture_output=True).stdout
    frame = width * height * 3
    return [vcard_stamp.read_stamp_rgb24(raw[at:at + frame], width, height) for at in range(0, len(raw), frame)]


def tone_frequency(path, rate):
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-map", "0:a", "-ac", "1", "-f", "s16le", "-"],
                         check=True, capture_output=True).stdout
    samples = [int.from_bytes(raw[i:i + 2], "little", signed=True) for i in range(0, len(raw) - 1, 2)]
    rises = sum(1 for a, b in zip(samples, samples[1:]) if a < 0 <= b)
    return rises * rate / max(1, len(samples))


def check_case(run, recorder, folder, case):
    name, size, rate, bits, channels, compressor, pixel_format, config = case
    failures = []

    def expect(ok, what):
        if not ok:
            failures.append(f"{name}: {what}")

    path = os.path.join(folder, re.sub(r"[^A-Za-z0-9]+", "-", name) + ".avi")
    if os.path.exists(path):
        os.remove(path)
    env = dict(os.environ, **{"ZELO_VC_CAPTURE_" + key: value for key, value in config.items()})
    result = subprocess.run([run, recorder, windows_path(path), f"{size[0]}x{size[1]}", str(rate), str(bits),
                             str(channels), str(MILLISECONDS), str(compressor)],
                            capture_output=True, text=True, timeout=120, env=env)
    match = re.search(r"elapsed_ms=(\d+) progress=(\d+)", result.stdout)
    if result.returncode != 0 or not match:
        return [f"{name}: recorder failed ({result.returncode}): {result.stdout} {result.stderr}"]
    elapsed_ms, progress = int(match.group(1)), int(match.group(2))

    streams = probe(path)
    video = [s for s in streams if s["codec_type"] == "video"]
    audio = [s for s in streams if s["codec_type"] == "audio"]
    expect(len(video) == 1 and len(audio) == (1 if channels else 0), f"streams {[s['codec_type'] for s in streams]}")
    if not video:
        return failures
    v = video[0]
    frames = int(v.get("nb_frames", 0))
    expected_frames = elapsed_ms / FRAME_MS
    expect((v["width"], v["height"]) == size, f"video size {v['width']}x{v['height']}")
    expect(v["r_frame_rate"] == "25/1", f"frame rate {v['r_frame_rate']}")
    expect(v["codec_name"] == "rawvideo" and v.get("pix_fmt") == pixel_format,
           f"video {v['codec_name']} {v.get('pix_fmt')}")
    expect(abs(frames - expected_frames) <= 2, f"{frames} frames in {elapsed_ms} ms")
    expect(0 < progress <= frames, f"{progress} progress texts for {frames} frames")
    tolerance = 0 if pixel_format == "bgr24" else 12
    pixel = first_frame_pixel(path, size)
    expect(all(abs(p - q) <= tolerance for p, q in zip(pixel, STATION_COLOUR)), f"station pixel {pixel}")
    if config.get("STAMP"):
        # A dropped frame's place is empty and the player shows the one before again.
        stamps = frame_stamps(path, size)
        shown = [s for i, s in enumerate(stamps) if i == 0 or s != stamps[i - 1]]
        expect(stamps and stamps[0] == 0, f"first stamp {stamps[:1]}")
        expect(None not in stamps and shown == sorted(set(shown)), f"stamps {stamps}")
        expect(len(stamps) >= frames - 2 and max(s or 0 for s in stamps) >= frames - 3,
               f"{len(stamps)} stamped frames up to {max(s or 0 for s in stamps)} of {frames}")

    if audio:
        a = audio[0]
        codec = "pcm_s16le" if bits == 16 else "pcm_u8"
        block = bits // 8 * channels
        expect(a["codec_name"] == codec, f"audio codec {a['codec_name']}")
        expect(int(a["sample_rate"]) == rate and a["channels"] == channels,
               f"audio {a['sample_rate']} Hz {a['channels']} channels")
        header_seconds = int(a.get("nb_frames", 0)) / rate
        data_seconds = audio_bytes(path) / block / rate
        for what, seconds in (("header", header_seconds), ("data", data_seconds)):
            expect(abs(seconds - elapsed_ms / 1000) <= 0.1, f"sound of {seconds:.3f} s ({what}) in {elapsed_ms} ms")
        frequency = tone_frequency(path, rate)
        expect(abs(frequency - TONE_HZ) <= TONE_HZ * 0.02, f"tone of {frequency:.0f} Hz")
    os.remove(path)
    return failures


def main():
    run, recorder, folder = sys.argv[1:4]
    os.makedirs(folder, exist_ok=True)
    failures = []
    for case in CASES:
        failures += check_case(run, recorder, folder, case)
        print(("FAIL " if failures else "ok   ") + case[0], flush=True)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
