#!/usr/bin/env bash
# Runs Zelo.exe with the virtual card under Wine from the run folder build/run (the program, the card's
# HWIODRV.DLL and avicap32.dll, and a Zelo.ini with the PAL tuner and the virtual stations as channels).
# Installs what is missing (as root) and builds the win32 preset when needed.
#   run.sh [OPTIONS]: Zelo's command-line options, passed to the program.
#   With a reachable $DISPLAY: the program runs there; the script returns when the program is quit.
#   Without one: the build's private Wine environment is started, the program runs in a virtual desktop
#   for a short tour (channel switches, a few seconds of recording), screenshots and the AVI are left in
#   build/run, and the environment is stopped again.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/win32

./scripts/install-deps.sh
[ -f "$build/CMakeCache.txt" ] || cmake --preset win32
cmake --build --preset win32 --target Zelo hwiodrv vc_avicap32 ZeloProbe

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec python3 scripts/run_zelo.py display "$@"
fi

echo "run: no display reachable; a tour in the private Wine environment instead"
scripts/wine-env.sh start "$build" >/dev/null
trap 'scripts/wine-env.sh stop "$build"' EXIT
python3 scripts/run_zelo.py tour "$@"
