#!/usr/bin/env python3
"""Checks the program's layers: folders include one another only downwards and files without a circle,
portable code stays portable, and only the control panel and the composition root reach the panel's
controls.

Usage: check-layers.py [source root]

Each folder of the program may include its own files and the folders it lists below, all of them lower in
the order. A subsystem keeps its portable code (compiled natively and tested there) in its folder and its
Win32 code in the folder's win32/ part (the platform's POSIX implementation in posix/); portable code
includes no system header of Windows and nothing of a win32/ part. The control panel's pages are reached
only through the interfaces they implement: outside panel/, app/ and the resources no file names a page's
control. The virtual card stands in for outside software: it includes none of the program and its build
compiles none of the program's sources. Prints each fault and exits with 1 if there is one.
"""

import os
import re
import sys

BASE = ["platform", "res", "base"]

# Bottom first: each folder with the folders it may include.
LAYERS = [
    ("platform", []),
    ("res", []),
    ("base", ["platform", "res"]),
    ("settings", ["platform", "base"]),
    ("commandline", ["platform", "base"]),
    ("osd", BASE),
    ("card", BASE),
    # The recorder's file format and writing: the platform alone, so every subsystem above may use it.
    ("recorder", ["platform"]),
    ("frames", BASE + ["osd"]),
    ("channels", BASE + ["settings", "osd", "card"]),
    ("capture", BASE + ["osd", "frames", "recorder"]),
    ("schedule", BASE + ["osd", "capture", "channels"]),
    ("guide", BASE + ["settings", "channels", "schedule"]),
    ("timers", BASE + ["settings", "osd", "capture", "channels", "schedule", "guide"]),
    ("video", BASE + ["osd", "card", "recorder", "frames", "channels", "capture"]),
    ("panel", BASE + ["settings", "osd", "card", "recorder", "frames", "channels", "capture", "schedule", "guide", "timers",
                      "video"]),
    # The composition root builds every subsystem and takes them down again.
    ("app", BASE + ["settings", "commandline", "osd", "card", "recorder", "frames", "channels", "capture", "schedule",
                    "guide", "timers", "video", "panel"]),
    ("virtualcard", []),
]

# Folders that are Win32 through and through: the pages and the composition root. The virtual card is
# outside software with rules of its own, and the resources' identifiers are plain numbers.
SHELL_FOLDERS = ["panel", "app", "virtualcard"]
# Where the platform's own implementations live, beside the portable interface.
SYSTEM_PARTS = ["win32", "posix"]
# The compiler's vector intrinsics are no system interface.
PORTABLE_SYSTEM_HEADERS = {"emmintrin.h", "xmmintrin.h", "tmmintrin.h", "smmintrin.h", "immintrin.h"}
# The panel's pages, and the prefix of their controls' names in res/resource.h.
PAGE_CONTROL = re.compile(r"\bIDC_(?:CAPTURE|TV|SCHEDULE|MISC)_[A-Z0-9_]+")
PAGES_MAY_BE_NAMED_IN = ["panel", "app", "res"]

SOURCE_SUFFIXES = (".cpp", ".h", ".rc")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SYSTEM_INCLUDE = re.compile(r"^\s*#\s*include\s+<([^>]+\.h)>", re.M)
SOURCE_IN_TREE = re.compile(r"\$\{PROJECT_SOURCE_DIR\}/(\S+?\.(?:cpp|c|rc))\b")


def folder_of(path):
    """The layer a file belongs to: its top folder, whose win32/ part is the same subsystem."""
    return path.split("/")[0]


def is_portable(path):
    parts = path.split("/")
    return (parts[0] not in SHELL_FOLDERS and not path.endswith(".rc")
            and not any(part in SYSTEM_PARTS for part in parts[1:-1]))


def read(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        return f.read()


def program_files(root):
    for layer, _ in LAYERS:
        for directory, _, names in os.walk(os.path.join(root, layer)):
            for name in sorted(names):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")


def order_faults():
    """The table itself: every folder it allows lies lower in the order."""
    faults = []
    seen = set()
    for layer, allowed in LAYERS:
        faults += [f"the layer table lets {layer} include {a}, which is not below it" for a in allowed
                   if a not in seen]
        seen.add(layer)
    return faults


def include_faults(root, path, text):
    allowed = dict(LAYERS)
    layer = folder_of(path)
    faults = []
    for name in INCLUDE.findall(text):
        if "/" not in name:
            continue
        target = folder_of(name)
        if target != layer and target not in allowed[layer]:
            faults.append(f"{path}: {layer} may not include {name}")
        elif is_portable(path) and not is_portable(name):
            faults.append(f"{path}: portable code may not include {name}")
    if is_portable(path):
        faults += [f"{path}: portable code may not include <{name}>" for name in SYSTEM_INCLUDE.findall(text)
                   if name not in PORTABLE_SYSTEM_HEADERS]
    return faults


def page_control_faults(path, text):
    if folder_of(path) in PAGES_MAY_BE_NAMED_IN:
        return []
    return [f"{path}: names the page control {name}" for name in sorted(set(PAGE_CONTROL.findall(text)))]


def unit_of(path):
    """A header and its source are one unit: what either includes, the unit needs."""
    return os.path.splitext(path)[0]


def circle_faults(root, texts):
    """No circle of units: a unit that needs itself through others cannot be read, built or tested alone."""
    units = {unit_of(path) for path in texts}
    needs = {unit: set() for unit in units}
    for path, text in texts.items():
        for name in INCLUDE.findall(text):
            target = unit_of(name)
            if target in units and target != unit_of(path):
                needs[unit_of(path)].add(target)
    faults, index, low, stack, on_stack = [], {}, {}, [], set()

    def visit(unit):  # Tarjan's strongly connected components
        index[unit] = low[unit] = len(index)
        stack.append(unit)
        on_stack.add(unit)
        for other in sorted(needs[unit]):
            if other not in index:
                visit(other)
                low[unit] = min(low[unit], low[other])
            elif other in on_stack:
                low[unit] = min(low[unit], index[other])
        if low[unit] == index[unit]:
            circle = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                circle.append(member)
                if member == unit:
                    break
            if len(circle) > 1:
                faults.append("a circle between files: " + " -> ".join(sorted(circle)))

    for unit in sorted(units):
        if unit not in index:
            visit(unit)
    return faults


def borrowed_sources(root):
    """The virtual card's build files may name no source of the program."""
    faults = []
    for directory, _, names in os.walk(os.path.join(root, "virtualcard")):
        if "CMakeLists.txt" not in names:
            continue
        path = os.path.join(directory, "CMakeLists.txt")
        with open(path, encoding="utf-8", errors="replace") as f:
            for source in SOURCE_IN_TREE.findall(f.read()):
                if not source.startswith("virtualcard/"):
                    relative = os.path.relpath(path, root).replace(os.sep, "/")
                    faults.append(f"{relative}: the virtual card compiles the program's {source}")
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    faults = order_faults()
    texts = {path: read(root, path) for path in program_files(root)}
    for path, text in texts.items():
        faults += include_faults(root, path, text) + page_control_faults(path, text)
    faults += circle_faults(root, texts) + borrowed_sources(root)
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print("every include goes down a layer without a circle, portable code stays portable, and only the panel "
          "reaches its pages")
    return 0


if __name__ == "__main__":
    sys.exit(main())
