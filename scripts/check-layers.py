#!/usr/bin/env python3
"""Checks that the program's folders include one another only downwards.

Usage: check-layers.py [source root]

Each folder of the program may include its own files, the folders it lists below (all of them lower in the
order), and the few headers of a higher folder that the behaviour needs as calls into leaves. A leaf is a
header whose own source reaches only the base and its own folder, so calling it closes no loop. The
virtual card stands in for outside software: it includes none of the program and its build compiles none of
the program's sources. Prints each include that breaks the rule and exits with 1 if there is one.
"""

import os
import re
import sys

BASE = ["platform", "res", "app/state"]

# Bottom first: each folder with the folders it may include.
LAYERS = [
    ("platform", []),
    ("res", []),
    ("app/state", ["platform", "res"]),
    ("app/settings", ["platform", "app/state"]),
    ("card", BASE),
    # The recorder's file format and writing: the platform alone, so every subsystem above may use it.
    ("recorder", ["platform"]),
    ("channels", BASE + ["app/settings", "card"]),
    ("capture", BASE),
    ("schedule", BASE + ["capture", "channels"]),
    ("video", BASE + ["card", "channels", "capture"]),
    ("panel", BASE + ["app/settings", "card", "channels", "capture", "schedule", "video"]),
    ("app/commandline", ["platform"]),
    # The composition root builds every subsystem and takes them down again.
    ("app", ["platform", "res", "app/state", "app/settings", "card", "channels", "capture", "schedule",
             "video", "panel", "app/commandline"]),
    ("virtualcard", []),
]

# Calls into leaves of a higher folder.
LEAF_CALLS = {
    "channels": ["video/OnScreenDisplay.h"],  # a channel switch shows the channel on the picture
    "capture": ["video/OnScreenDisplay.h",    # a recording shows its start and end on the picture
                "schedule/SchedulerPage.h"],  # the recording's stop checks the schedule again
    "video": ["panel/PanelVisibility.h"],     # the menu shows the control panel
}

SOURCE_SUFFIXES = (".cpp", ".h", ".rc")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCE_IN_TREE = re.compile(r"\$\{PROJECT_SOURCE_DIR\}/(\S+?\.(?:cpp|c|rc))\b")


def folder_of(path):
    """The layer a file belongs to: app/ splits into its two base folders and the composition root."""
    parts = path.split("/")
    if parts[0] == "app" and len(parts) > 2:
        return "app/" + parts[1]
    return parts[0]


def includes(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        return [name for name in INCLUDE.findall(f.read()) if "/" in name]


def program_files(root):
    for layer, _ in LAYERS:
        if "/" in layer:
            continue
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


def leaf_faults(root):
    """A leaf call is only a leaf if the header and its source stay within the base and their own folder."""
    faults = []
    for header in sorted({h for hs in LEAF_CALLS.values() for h in hs}):
        home = folder_of(header)
        for path in (header, header[:-2] + ".cpp"):
            if not os.path.exists(os.path.join(root, path)):
                continue
            for name in includes(root, path):
                if folder_of(name) not in BASE + [home]:
                    faults.append(f"{path}: includes {name}, so {header} is no leaf")
    return faults


def include_faults(root):
    allowed = dict(LAYERS)
    faults = []
    for path in program_files(root):
        layer = folder_of(path)
        exceptions = LEAF_CALLS.get(layer, [])
        for name in includes(root, path):
            target = folder_of(name)
            if target == layer or target in allowed[layer] or name in exceptions:
                continue
            faults.append(f"{path}: {layer} may not include {name}")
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
    faults = order_faults() + leaf_faults(root) + include_faults(root) + borrowed_sources(root)
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print("every include goes down a layer or into a leaf")
    return 0


if __name__ == "__main__":
    sys.exit(main())
