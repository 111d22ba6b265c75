"""End-to-end harness: runs a Windows program under Wine in a virtual desktop of its own, drives it
through the X server (xdotool), looks into its windows with ZeloProbe.exe and at its pixels with
screenshots, and always stops what it started. Standard library only.

A case:

    with Session("channels", ini=..., card_config=...) as zelo:
        zelo.start()
        zelo.probe.wait(cls="Zelo 2.11")
        zelo.key("alt+c")
        panel = zelo.probe.wait(cls="#32770", title=" Zelo Control Panel", visible=True)
        ...

The Wine environment is one of those that CTest's wine_env fixture starts (scripts/wine-env.sh writes
<build>/wine-env/<n>/env.sh): the one CTest's resource allocation gave the case, which has it alone for its
whole run; else the one ZELO_WINE_ENV names; else environment 0, held alone through a lock file for as long
as the case runs. The build folder comes from ZELO_BUILD_DIR, else build/win32.
"""

import fcntl
import itertools
import json
import os
import re
import shutil
import signal
import struct
import subprocess
import time
import zlib
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
DEFAULT_DESKTOP_SIZE = (1024, 768)
PROBE_SLACK_SECONDS = 30
# The processes every program of a prefix relies on: its services and its default desktop.
PREFIX_PROCESSES = (rb"system32.services\.exe", rb"explorer\.exe /desktop$")
_desktop_numbers = itertools.count(1)


class HarnessError(AssertionError):
    """A step of a case that did not happen: a window that did not come, a probe call that failed."""


# --- the build and the Wine environment ---------------------------------------------------------------

def build_dir():
    return Path(os.environ.get("ZELO_BUILD_DIR", REPO / "build" / "win32")).resolve()


_held_environment = None  # the lock file of environment 0, once taken, open until the process ends


def wine_environment_number():
    """The Wine environment of this process, and whether it must be held alone through its lock file:
    CTest's allocation ("id:<n>,slots:<k>" for the resource "wine"), ZELO_WINE_ENV, else 0 with the lock."""
    allocated = os.environ.get("CTEST_RESOURCE_GROUP_0_WINE")
    if allocated:
        fields = dict(field.split(":", 1) for field in allocated.split(",") if ":" in field)
        return fields["id"], False
    if os.environ.get("ZELO_WINE_ENV"):
        return os.environ["ZELO_WINE_ENV"], False
    return "0", True


def _hold_alone(lock_path):
    """Takes the environment from everything else that runs in it without CTest's allocation (the Windows
    tests take it shared, in scripts/wine-run.sh), until this process ends."""
    global _held_environment
    if _held_environment is None:
        _held_environment = open(lock_path, "a")
        fcntl.flock(_held_environment, fcntl.LOCK_EX)


def wine_environment(build=None):
    """The process environment of this process's Wine environment: this one plus the variables of its env.sh."""
    number, alone = wine_environment_number()
    folder = Path(build or build_dir()) / "wine-env" / number
    env_file = folder / "env.sh"
    if not env_file.is_file():
        raise HarnessError(f"Wine environment {number} is not running ({env_file} missing): "
                           f"scripts/wine-env.sh start {build or build_dir()}")
    if alone:
        _hold_alone(folder / "lock")
    env = dict(os.environ)
    for line in env_file.read_text().splitlines():
        line = line.strip()
        if not line.startswith("export ") or "=" not in line:
            continue
        key, value = line[len("export "):].split("=", 1)
        env[key] = value[1:-1] if len(value) >= 2 and value[0] == value[-1] == "'" else value
    return env


def _running_in_prefix(command, prefix):
    """Whether a process whose command line matches the pattern runs in the Wine prefix."""
    wanted = f"WINEPREFIX={prefix}".encode()
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            if not re.search(command, Path(f"/proc/{pid}/cmdline").read_bytes().replace(b"\0", b" ").strip()):
                continue
            if wanted in Path(f"/proc/{pid}/environ").read_bytes().split(b"\0"):
                return True
        except OSError:  # ended meanwhile, or not ours to read
            continue
    return False


def start_prefix_services(env):
    """Starts the prefix's services and its default desktop when a shutdown (ExitWindowsEx) has ended them,
    with their output going nowhere: started by a case's first program instead, they would keep its output
    pipe open after it ended, and the case would wait for that pipe."""
    if all(_running_in_prefix(command, env["WINEPREFIX"]) for command in PREFIX_PROCESSES):
        return
    subprocess.run([os.path.join(env["WINE_BIN"], "wine"), "rundll32", "user32.dll,GetDesktopWindow"], env=env,
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)


def find_artifact(name, under="", build=None):
    """The file called name (any case) in the build folder, the shallowest one when there are several."""
    root = Path(build or build_dir()) / under
    found = [p for p in root.rglob("*") if p.name.lower() == name.lower() and p.is_file()]
    if not found:
        raise HarnessError(f"{name} not found under {root}")
    return min(found, key=lambda p: (len(p.parts), str(p)))


def probe_path(build=None):
    if os.environ.get("ZELO_PROBE"):
        return Path(os.environ["ZELO_PROBE"])
    return find_artifact("ZeloProbe.exe", "tests/e2e", build)


# --- waiting ------------------------------------------------------------------------------------------

def wait_until(condition, timeout=10.0, interval=0.2, what="the condition"):
    """Calls condition until it gives a true value, which is returned; HarnessError after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise HarnessError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


def wait_for_value(read, expected, timeout=10.0, interval=0.2):
    """Reads until read() gives expected, and gives the last value read either way, for the case to assert
    on: a state that a posted message or a key brings about a moment later, once it is there, or what was
    there instead when it never came."""
    deadline = time.monotonic() + timeout
    while True:
        value = read()
        if value == expected or time.monotonic() >= deadline:
            return value
        time.sleep(interval)


# --- settings files -----------------------------------------------------------------------------------

def parse_ini(text):
    """A private-profile file as {section: {key: value}}, names as written, blanks around them dropped,
    comment lines (";") skipped; the first of two equal keys wins, as the platform reads it."""
    sections = {}
    current = None
    for raw in text.splitlines():
        line = raw.strip()
        if not line or line.startswith(";"):
            continue
        if line.startswith("[") and "]" in line:
            current = sections.setdefault(line[1:line.index("]")].strip(), {})
        elif current is not None and "=" in line:
            key, value = line.split("=", 1)
            current.setdefault(key.strip(), value.strip())
    return sections


def format_ini(content):
    """Text of a settings file from text as is, or from {section: {key: value}}."""
    if isinstance(content, str):
        return content
    lines = []
    for section, keys in content.items():
        lines.append(f"[{section}]")
        lines.extend(f"{key}={value}" for key, value in keys.items())
    return "\r\n".join(lines) + "\r\n"


def read_ini(path):
    path = Path(path)
    return parse_ini(path.read_bytes().decode("cp1252", errors="replace")) if path.exists() else {}


# --- pictures -----------------------------------------------------------------------------------------

class Image:
    """An RGB picture: pixel(x, y) reads a pixel, save_png writes it for a person to look at."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    @classmethod
    def from_ppm(cls, data):
        fields, offset = [], 0
        while len(fields) < 4:  # magic, width, height, maximum, with comments between them
            while data[offset:offset + 1].isspace():
                offset += 1
            if data[offset:offset + 1] == b"#":
                offset = data.index(b"\n", offset) + 1
                continue
            end = offset
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[offset:end])
            offset = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise HarnessError("the screenshot is not an 8-bit binary PPM")
        width, height = int(fields[1]), int(fields[2])
        rgb = data[offset + 1:offset + 1 + width * height * 3]
        if len(rgb) != width * height * 3:
            raise HarnessError("the screenshot is cut short")
        return cls(width, height, rgb)

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise HarnessError(f"pixel {x},{y} is outside the {self.width}x{self.height} picture")
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def crop(self, left, top, right, bottom):
        rows = [self.rgb[(y * self.width + left) * 3:(y * self.width + right) * 3] for y in range(top, bottom)]
        return Image(right - left, bottom - top, b"".join(rows))

    def save_png(self, path):
        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
        stride = self.width * 3
        raw = b"".join(b"\0" + self.rgb[y * stride:(y + 1) * stride] for y in range(self.height))
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                               chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def close_to(colour, expected, tolerance=8):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


# --- the probe ----------------------------------------------------------------------------------------

def selector_arguments(hwnd=None, cls=None, title=None, pid=None, page=None, id=None, child_class=None,
                       visible=False):
    """Probe options for a window: top level by handle, class, title or process; then a property sheet
    page by position; then a control by id and/or class."""
    args = []
    for option, value in (("--hwnd", hwnd), ("--class", cls), ("--title", title), ("--pid", pid),
                          ("--page", page), ("--id", id), ("--child-class", child_class)):
        if value is not None:
            args += [option, str(value)]
    return args + (["--visible"] if visible else [])


class Probe:
    """ZeloProbe.exe run under Wine on the session's desktop; each call gives the JSON objects it printed.
    Windows are named with the keywords of selector_arguments."""

    def __init__(self, env, desktop, build=None):
        self.env, self.desktop, self.exe = env, desktop, probe_path(build)

    def run(self, command, *args, check=True, timeout=10.0, **selector):
        argv = [os.path.join(self.env["WINE_BIN"], "wine"), str(self.exe), "--desktop", self.desktop, command,
                *map(str, args), *selector_arguments(**selector), "--timeout", str(int(timeout * 1000))]
        done = subprocess.run(argv, env=self.env, stdin=subprocess.DEVNULL, capture_output=True,
                              timeout=timeout + PROBE_SLACK_SECONDS)
        lines = []
        for text in done.stdout.decode("utf-8", errors="replace").splitlines():
            try:
                lines.append(json.loads(text))
            except ValueError:
                pass  # the loader's own chatter
        if check and done.returncode != 0:
            error = next((line["error"] for line in lines if "error" in line), done.stderr.decode(errors="replace"))
            raise HarnessError(f"probe {command} {list(args)} {selector}: {error}")
        return lines

    def one(self, command, *args, **selector):
        lines = self.run(command, *args, **selector)
        if len(lines) != 1:
            raise HarnessError(f"probe {command} printed {len(lines)} lines")
        return lines[0]

    def info(self, **selector):
        """hwnd, class, id, text, pid, visible, enabled, rect and client ([left, top, right, bottom] on the
        desktop) and by class: check, selection and items (combo box, list view), time, position."""
        return self.one("info", **selector)

    def exists(self, **selector):
        lines = self.run("info", check=False, **selector)
        return bool(lines) and "error" not in lines[0]

    def text(self, **selector):
        return self.info(**selector)["text"]

    def children(self, **selector):
        return self.run("children", **selector)

    def windows(self):
        return self.run("list")

    def wait(self, timeout=20.0, **selector):
        return self.one("wait", timeout=timeout, **selector)

    def wait_gone(self, timeout=20.0, **selector):
        return self.one("wait-gone", timeout=timeout, **selector)

    def command(self, command_id, notification=0, **selector):
        return self.one("command", command_id, notification, **selector)

    def click(self, **selector):
        return self.one("click", **selector)

    def select(self, index, **selector):
        return self.one("select", index, **selector)

    def key(self, key, action="press", **selector):
        return self.one("key", key, action, **selector)

    def set_text(self, text, **selector):
        return self.one("settext", text, **selector)

    def close(self, **selector):
        return self.one("close", **selector)

    def send(self, message, wparam=0, lparam=0, **selector):
        return self.one("send", message, wparam, lparam, **selector)["result"]

    def post(self, message, wparam=0, lparam=0, **selector):
        return self.one("post", message, wparam, lparam, **selector)

    def sizing(self, edge, rect, **selector):
        """WM_SIZING with the edge and the proposed [left, top, right, bottom]; gives the rectangle back."""
        return self.one("sizing", edge, *rect, **selector)["rect"]

    def moving(self, rect, **selector):
        return self.one("moving", *rect, **selector)["rect"]

    def terminate(self, **selector):
        return self.one("terminate", **selector)

    def focus(self):
        """Where the desktop's keys go: the window line of the focus window (the active window when no control
        has the focus) with "active", the active top-level window's handle; None while no window has it."""
        lines = self.run("focus", check=False)
        return lines[0] if lines and "error" not in lines[0] else None

    def has_keys(self, hwnd):
        """Whether the desktop's keys go to that window: it has the focus, or it is the active window."""
        focus = self.focus()
        return focus is not None and hwnd in (focus["hwnd"], focus["active"])


# --- a case's program ---------------------------------------------------------------------------------

class Launched:
    """A program that Session.launch started through the probe, which reports its exit code."""

    def __init__(self, process, command_line, timeout):
        self.process, self.command_line, self.timeout = process, command_line, timeout

    def running(self):
        return self.process.poll() is None

    def wait(self, timeout=None):
        """The program's exit code, once it has ended; HarnessError when it has not within timeout."""
        try:
            out, _ = self.process.communicate(timeout=(timeout or self.timeout) + PROBE_SLACK_SECONDS)
        except subprocess.TimeoutExpired:
            raise HarnessError(f"{self.command_line} did not end within {timeout or self.timeout} s") from None
        for text in out.decode("utf-8", errors="replace").splitlines():
            try:
                line = json.loads(text)
            except ValueError:
                continue
            if "exit" in line:
                return line["exit"]
            if "error" in line:
                raise HarnessError(f"{self.command_line}: {line['error']}")
        raise HarnessError(f"{self.command_line}: the probe gave no exit code")


class Session:
    """One case's program: a fresh run folder, the program under Wine in a virtual desktop of its own,
    the probe, the keyboard, the mouse and the screen; a context manager that stops it all on the way out.

    program: the executable to run (default Zelo.exe of the build); card: copy the virtual card's
    HWIODRV.DLL and avicap32.dll beside it; ini: the program's settings file (text or
    {section: {key: value}}); card_config: virtualcard.ini the same way (a log is always turned on, to
    virtualcard.log unless it names its own); files: {name: text or bytes} more files for the folder.
    """

    def __init__(self, name, program=None, card=True, ini=None, ini_name="Zelo.ini", card_config=None,
                 desktop_size=DEFAULT_DESKTOP_SIZE, files=None, env=None, build=None):
        self.build = Path(build or build_dir())
        self.name = name
        self.program = Path(program) if program else self.build / "app" / "Zelo.exe"
        self.ini_name = ini_name
        self.desktop = f"e2e{os.getpid()}n{next(_desktop_numbers)}"
        self.desktop_size = desktop_size
        self.env = wine_environment(self.build)
        overrides = [o for o in (self.env.get("WINEDLLOVERRIDES", ""), "avicap32=n,b") if o]
        self.env["WINEDLLOVERRIDES"] = ";".join(overrides)
        self.env.update(env or {})
        self.folder = self.build / "e2e-runs" / name
        self.probe = Probe(self.env, self.desktop, self.build)
        self.process = None
        self._launched = []
        self._log = None
        self._x_window = None
        self._prepare(card, ini, card_config, files or {})

    # The run folder -----------------------------------------------------------------------------------

    def _prepare(self, card, ini, card_config, files):
        shutil.rmtree(self.folder, ignore_errors=True)
        self.folder.mkdir(parents=True)
        shutil.copy2(self.program, self.folder / self.program.name)
        if card:
            shutil.copy2(find_artifact("HWIODRV.DLL", "virtualcard", self.build), self.folder / "HWIODRV.DLL")
            shutil.copy2(find_artifact("avicap32.dll", "virtualcard", self.build), self.folder / "avicap32.dll")
            self.write("virtualcard.ini", format_ini(self._with_log(card_config)))
        if ini is not None:
            self.write(self.ini_name, format_ini(ini))
        for file_name, content in files.items():
            self.write(file_name, content)

    @staticmethod
    def _with_log(card_config):
        if isinstance(card_config, str):
            sections = parse_ini(card_config)
            has_log = "log" in {k.lower() for k in sections.get("card", {})}
            return card_config if has_log else card_config.rstrip("\r\n") + "\r\n[card]\r\nlog=virtualcard.log\r\n"
        config = {section: dict(keys) for section, keys in (card_config or {}).items()}
        config.setdefault("card", {}).setdefault("log", "virtualcard.log")
        return config

    def write(self, file_name, content):
        data = content.encode("cp1252") if isinstance(content, str) else content
        (self.folder / file_name).write_bytes(data)

    def settings(self, file_name=None):
        """The settings file of the run folder as {section: {key: value}}, {} while there is none."""
        return read_ini(self.folder / (file_name or self.ini_name))

    def card_log(self):
        """The virtual card's log lines (the log named in virtualcard.ini, beside the DLLs)."""
        config = read_ini(self.folder / "virtualcard.ini")
        name = next((v for k, v in config.get("card", {}).items() if k.lower() == "log"), "virtualcard.log")
        path = self.folder / name
        return path.read_text(errors="replace").splitlines() if path.exists() else []

    # The program --------------------------------------------------------------------------------------

    def start(self, timeout=30.0, program=True):
        """Starts the program in its virtual desktop; returns once the desktop is on the X screen. With
        program false, the desktop alone, for programs started with launch()."""
        width, height = self.desktop_size
        start_prefix_services(self.env)
        self._log = open(self.folder / "wine.log", "wb")
        command = [os.path.join(self.env["WINE_BIN"], "wine"), "explorer",
                   f"/desktop={self.desktop},{width}x{height}", *([self.program.name] if program else [])]
        self.process = subprocess.Popen(command, cwd=self.folder, env=self.env, stdin=subprocess.DEVNULL,
                                        stdout=self._log, stderr=subprocess.STDOUT, start_new_session=True)
        self._x_window = wait_until(self._find_x_window, timeout, what=f"the Wine desktop {self.desktop}")
        return self

    def running(self):
        return self.process is not None and self.process.poll() is None

    def launch(self, *arguments, program=None, timeout=120.0):
        """Starts the program (or another one, by name) with these arguments on the session's desktop
        (start() first) and gives a Launched, whose wait() is the program's exit code."""
        command_line = subprocess.list2cmdline([program or self.program.name, *map(str, arguments)])
        argv = [os.path.join(self.env["WINE_BIN"], "wine"), str(self.probe.exe), "--desktop", self.desktop, "run",
                command_line, "--timeout", str(int(timeout * 1000))]
        process = subprocess.Popen(argv, cwd=self.folder, env=self.env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, start_new_session=True)
        self._launched.append(process)
        return Launched(process, command_line, timeout)

    def wait_exit(self, timeout=20.0):
        """Waits until the program has ended and with it its desktop; gives Wine's exit status."""
        if self.process is None:
            return None
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise HarnessError(f"the program did not end within {timeout} s") from None

    def stop(self):
        """Ends every process of the session (its own process group) and closes the log; safe to repeat."""
        if self.process is not None and self.process.poll() is None:
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.process.wait(10)
        for process in [self.process, *self._launched]:
            if process is None:
                continue
            try:  # a process of the group may outlive the first one
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        for process in self._launched:
            process.wait(10)
            if process.stdout:
                process.stdout.close()
        if self._log:
            self._log.close()
            self._log = None

    def __enter__(self):
        return self

    def __exit__(self, kind, value, trace):
        if kind is not None and self.running():
            try:
                self.screenshot().save_png(self.folder / "failure.png")
            except Exception:  # the picture only helps; the stop below is what matters
                pass
        self.stop()
        return False

    # The X side: keyboard, mouse, screen ------------------------------------------------------------

    def _xdotool(self, *args, check=True):
        done = subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True, timeout=30)
        if check and done.returncode != 0:
            raise HarnessError(f"xdotool {' '.join(map(str, args))}: {done.stderr.decode(errors='replace')}")
        return done.stdout.decode().strip()

    def _find_x_window(self):
        found = self._xdotool("search", "--name", f"^{self.desktop} - Wine desktop$", check=False)
        return found.split()[0] if found else None

    def desktop_origin(self):
        """Where the desktop's 0,0 is on the X screen."""
        shell = self._xdotool("getwindowgeometry", "--shell", self._x_window)
        values = dict(line.split("=", 1) for line in shell.splitlines() if "=" in line)
        return int(values["X"]), int(values["Y"])

    def focus(self):
        self._xdotool("windowfocus", "--sync", self._x_window)

    def key(self, *keys):
        """Key presses through the X server, in xdotool's names: "alt+c", "Return", "KP_4", "ctrl+BackSpace"."""
        self.focus()
        self._xdotool("key", "--clearmodifiers", "--delay", 40, *keys)

    def key_down(self, key):
        self.focus()
        self._xdotool("keydown", key)

    def key_up(self, key):
        self._xdotool("keyup", key)

    def type(self, text):
        self.focus()
        self._xdotool("type", "--delay", 40, text)

    def pointer(self):
        """Where the pointer is on the X screen."""
        shell = self._xdotool("getmouselocation", "--shell")
        values = dict(line.split("=", 1) for line in shell.splitlines() if "=" in line)
        return int(values["X"]), int(values["Y"])

    def click(self, x, y, button=1):
        """A mouse click at desktop coordinates x, y."""
        ox, oy = self.desktop_origin()
        target = (ox + x, oy + y)
        # xdotool's synchronous move waits for the pointer to arrive, and for its own time limit (15 s) when
        # the pointer is there already, as it often is from the case before on the same display.
        if self.pointer() != target:
            self._xdotool("mousemove", "--sync", *target)
        self._xdotool("click", button)

    def click_window(self, button=1, **selector):
        """A click in the middle of a window the probe names; gives the window's line as it was clicked."""
        window = self.probe.info(**selector)
        left, top, right, bottom = window["rect"]
        self.click((left + right) // 2, (top + bottom) // 2, button)
        return window

    def click_to_focus(self, **selector):
        """A click in the middle of a window, as a user gives it the keyboard; returns once the desktop's keys
        go to it: Wine makes the clicked window the active one only when its program has taken the click, and
        keys sent sooner land on the window that was active before."""
        window = self.click_window(**selector)
        wait_until(lambda: self.probe.has_keys(window["hwnd"]),
                   what=f"the keys to go to the {window['class']} window {window['hwnd']}")
        return window

    def screenshot(self, path=None):
        """The desktop as an Image in desktop coordinates; also saved as PNG when a path is given."""
        shot = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.env, capture_output=True,
                              timeout=60, check=True)
        image = Image.from_ppm(shot.stdout)
        ox, oy = self.desktop_origin()
        width, height = self.desktop_size
        image = image.crop(ox, oy, min(ox + width, image.width), min(oy + height, image.height))
        if path:
            image.save_png(path)
        return image

    def pixel(self, x, y):
        return self.screenshot().pixel(x, y)
