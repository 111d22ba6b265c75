"""What the command-line cases share: the program cases' helpers, a settings file that records into the run
folder, the message boxes the program shows, and the seconds an AVI file holds."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "program"))

from zelo_e2e import build_dir  # noqa: E402
from zelo_program import stream_seconds  # noqa: E402,F401
from program_e2e import (CAPTURE_FILE_FIELD, CAPTURE_PAGE, INFO_FIELD, MAIN, PANEL, RECORD_BUTTON,  # noqa: E402,F401
                         STATIONS, info_text, register_writes, tunings, tv_settings, wine_path)

EXIT_DONE, EXIT_FAILED, EXIT_BAD_LINE, EXIT_REFUSED, EXIT_NO_ANSWER = 0, 1, 2, 3, 4
MESSAGE_BOX = {"cls": "#32770", "title": "Zelo"}


def run_folder(name):
    return build_dir() / "e2e-runs" / name


def recording_settings(name, file_name="stored.avi", **sections):
    """Channels 1 to 5 on the virtual card's stations, channel 1 current, recordings into the run folder."""
    path = run_folder(name) / file_name
    return path, tv_settings(current=1, Capture={"CaptureFile": wine_path(path)}, **sections)


def message_box_text(zelo, timeout=20.0):
    """The text of the program's message box once it is shown, and the box itself."""
    box = zelo.probe.wait(visible=True, timeout=timeout, **MESSAGE_BOX)
    texts = [child["text"] for child in zelo.probe.children(hwnd=box["hwnd"]) if child["class"] == "Static"]
    return "\n".join(text for text in texts if text), box


def tuned_frequencies(zelo):
    return [frequency for _, _, frequency, _ in tunings(zelo.card_log())]


def last_tuned(zelo):
    """The frequency the tuner was set to last, None before any (a new program's card starts a new log)."""
    found = tuned_frequencies(zelo)
    return found[-1] if found else None

