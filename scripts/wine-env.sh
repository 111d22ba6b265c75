#!/usr/bin/env bash
# The private Wine environment of a build folder: a 32-bit WINEPREFIX made once with wineboot, one persistent
# wineserver, Xvfb on a free display (1024x768, 24 bits) and a PulseAudio null sink.
#   wine-env.sh start <build-dir>   starts what is not running and writes <build-dir>/wine-env/env.sh
#   wine-env.sh stop <build-dir>    stops everything that start started
set -euo pipefail

action=${1:?start or stop}
build=$(cd "${2:?build folder}" && pwd)
state=$build/wine-env
mkdir -p "$state"
WINE_BIN=/usr/lib/wine

export WINEPREFIX=$build/wineprefix
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export PULSE_RUNTIME_PATH=$state/pulse
export PULSE_STATE_PATH=$state/pulse-state
export PULSE_SERVER=unix:$PULSE_RUNTIME_PATH/native

free_display() {
  local n
  for n in $(seq 91 150); do
    if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then echo $n; return; fi
  done
  echo "wine-env: no free X display" >&2
  exit 1
}

start() {
  local display
  display=$(free_display)
  Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp -ac </dev/null >"$state/xvfb.log" 2>&1 &
  echo $! >"$state/xvfb.pid"
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
  export DISPLAY=":$display"

  mkdir -p "$PULSE_RUNTIME_PATH" "$PULSE_STATE_PATH"
  HOME=$state pulseaudio -D --exit-idle-time=-1 -n --disallow-exit --use-pid-file=yes \
    --load="module-null-sink sink_name=zelo" \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$PULSE_RUNTIME_PATH/native" \
    </dev/null >"$state/pulse.log" 2>&1 || echo "wine-env: pulseaudio did not start (no mixer in this run)" >&2

  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    "$WINE_BIN/wine" wineboot -i >"$state/wineboot.log" 2>&1
    "$WINE_BIN/wineserver" -w </dev/null >/dev/null 2>&1
  fi
  "$WINE_BIN/wineserver" -p </dev/null >/dev/null 2>&1
  "$(dirname "$0")/wine-fonts.sh" "$WINEPREFIX"
  # Start the prefix's services and the desktop process now, with their output going nowhere: started by a
  # test program instead, they would hold its output pipe open after it ended.
  DISPLAY=":$display" "$WINE_BIN/wine" rundll32 user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1 || true
  cat >"$state/env.sh" <<ENV
export WINEPREFIX='$WINEPREFIX'
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES='$WINEDLLOVERRIDES'
export DISPLAY='$DISPLAY'
export PULSE_RUNTIME_PATH='$PULSE_RUNTIME_PATH'
export PULSE_SERVER='$PULSE_SERVER'
export WINE_BIN='$WINE_BIN'
ENV
  echo "wine-env: DISPLAY=$DISPLAY WINEPREFIX=$WINEPREFIX"
}

stop() {
  [ -f "$state/env.sh" ] && . "$state/env.sh"
  "$WINE_BIN/wineserver" -k 2>/dev/null || true
  if [ -f "$state/xvfb.pid" ]; then kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true; rm -f "$state/xvfb.pid"; fi
  if [ -f "$PULSE_RUNTIME_PATH/pid" ]; then kill "$(cat "$PULSE_RUNTIME_PATH/pid")" 2>/dev/null || true; fi
  rm -f "$state/env.sh"
}

case $action in
  start) stop >/dev/null 2>&1 || true; start ;;
  stop) stop ;;
  *) echo "usage: wine-env.sh start|stop <build-dir>" >&2; exit 2 ;;
esac
