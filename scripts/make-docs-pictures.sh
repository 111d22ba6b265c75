#!/usr/bin/env bash
# Makes the README's pictures in docs/ again from the run command's tour: the main window with the
# on-screen display, the control panel's four pages, the mosaic, the guide and the timers, each scaled to
# read on the page.
# Runs the tour without a display (so in the build's private Wine environment); as root, like run.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
run=build/run

rm -f "$run"/[0-9]*-*.png
env -u DISPLAY ./scripts/run.sh
mkdir -p docs
picture() {  # picture <tour shot name> <docs name> <largest width>
  local shot
  shot=$(ls "$run"/[0-9]*-"$1".png | head -n 1)
  convert "$shot" -resize "$3x>" -strip "docs/$2.png"
  echo "docs/$2.png"
}
picture main-window main-window 480
for page in capture tv scheduler misc; do picture "panel-$page" "panel-$page" 420; done
picture mosaic mosaic 480
picture guide guide 560
picture timers timers 560
