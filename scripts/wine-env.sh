#!/usr/bin/env bash
# The private Wine environments of a build folder. Each one has a 32-bit WINEPREFIX of its own, one
# persistent wineserver, Xvfb on a free display (1024x768, 24 bits) and a PulseAudio null sink, so that tests
# in different environments never meet: not on the keyboard and mouse, not in the wineserver, not when one
# of them shuts its prefix down.
#   wine-env.sh start <build-dir> [count]   starts environments 0 to count-1 (default 1); environment i is
#                                           described by <build-dir>/wine-env/<i>/env.sh, and
#                                           <build-dir>/wine-env/env.sh names environment 0
#   wine-env.sh stop <build-dir>            stops everything that start started
# The prefix is made once with wineboot (<build-dir>/wine-env/template) and each start gives every
# environment a fresh copy of it, so nothing a test leaves in a prefix reaches the next run; stop removes
# the copies.
set -euo pipefail

action=${1:?start or stop}
build=$(cd "${2:?build folder}" && pwd)
count=${3:-1}
root=$build/wine-env
template=$root/template
scripts=$(cd "$(dirname "$0")" && pwd)
WINE_BIN=/usr/lib/wine
FIRST_DISPLAY=91
LAST_DISPLAY=250
mkdir -p "$root"

export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# Runs Wine's tools on the template prefix, and waits until its wineserver has written the registry out.
on_template() {
  WINEPREFIX=$template "$@" </dev/null >>"$root/template.log" 2>&1
  WINEPREFIX=$template "$WINE_BIN/wineserver" -w </dev/null >/dev/null 2>&1
}

# Made by wineboot once, brought up to date when Wine was upgraded, with the fonts of the program's look.
make_template() {
  if [ ! -f "$template/system.reg" ]; then
    rm -rf "$template"
    on_template "$WINE_BIN/wine" wineboot -i
  elif [ "$(tr -dc 0-9 <"$template/.update-timestamp" 2>/dev/null)" != "$(stat -c %Y /usr/share/wine/wine.inf)" ]; then
    on_template "$WINE_BIN/wine" wineboot -u
  fi
  on_template "$scripts/wine-fonts.sh" "$template"
  # wineboot links the user's folders (Desktop, Documents, ...) to $HOME: folders of their own instead, so
  # that no two prefixes, and no prefix and the home folder, share a file.
  local link
  while IFS= read -r -d '' link; do
    rm "$link" && mkdir "$link"
  done < <(find "$template/drive_c/users" -type l -lname '/*' -print0)
}

# A copy that shares nothing with the template: its links are relative (drive C:) or lead out of the build
# folder (drive Z:, the fonts), and its wineserver is found by the copy's own inode.
copy_prefix() {
  local prefix=$1
  rm -rf "$prefix"
  cp -a "$template" "$prefix"
  if find "$prefix" -type l -lname "$template*" | grep -q .; then
    echo "wine-env: a link in $prefix leads into the template" >&2
    return 1
  fi
}

display_free() { [ ! -e "/tmp/.X11-unix/X$1" ] && [ ! -e "/tmp/.X$1-lock" ]; }

# Xvfb on the first free display from $1 on; prints the display. Another build may take a display between
# the look and the start, in which case Xvfb ends at once and the next one is tried.
start_xvfb() {
  local state=$1 n=$2 pid
  for ((; n <= LAST_DISPLAY; n++)); do
    display_free "$n" || continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -ac </dev/null >"$state/xvfb.log" 2>&1 &
    pid=$!
    for _ in $(seq 100); do
      [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$pid" 2>/dev/null && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then
      echo "$pid" >"$state/xvfb.pid"
      echo "$n"
      return
    fi
  done
  echo "wine-env: no free X display" >&2
  return 1
}

# Environment $1 on display $2: its PulseAudio null sink, its prefix, its wineserver, its services.
start_one() {
  local i=$1 display=$2 state=$root/$1
  local prefix=$state/prefix pulse=$state/pulse
  copy_prefix "$prefix"
  mkdir -p "$pulse" "$state/pulse-state"
  HOME=$state PULSE_RUNTIME_PATH=$pulse PULSE_STATE_PATH=$state/pulse-state \
    pulseaudio -D --exit-idle-time=-1 -n --disallow-exit --use-pid-file=yes \
    --load="module-null-sink sink_name=zelo" \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$pulse/native" \
    </dev/null >"$state/pulse.log" 2>&1 || echo "wine-env $i: pulseaudio did not start (no mixer in this run)" >&2

  export WINEPREFIX=$prefix DISPLAY=":$display" PULSE_RUNTIME_PATH=$pulse PULSE_SERVER=unix:$pulse/native
  "$WINE_BIN/wineserver" -p </dev/null >/dev/null 2>&1
  # Start the prefix's services and the desktop process now, with their output going nowhere: started by a
  # test program instead, they would hold its output pipe open after it ended.
  "$WINE_BIN/wine" rundll32 user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1 || true
  cat >"$state/env.sh.new" <<ENV
export WINEPREFIX='$WINEPREFIX'
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES='$WINEDLLOVERRIDES'
export DISPLAY='$DISPLAY'
export PULSE_RUNTIME_PATH='$PULSE_RUNTIME_PATH'
export PULSE_SERVER='$PULSE_SERVER'
export WINE_BIN='$WINE_BIN'
export ZELO_WINE_ENV='$i'
ENV
  mv "$state/env.sh.new" "$state/env.sh"
}

start() {
  local i display=$FIRST_DISPLAY
  if [[ ! $count =~ ^[1-9][0-9]*$ ]]; then echo "wine-env: the count must be a positive number, not '$count'" >&2; return 2; fi
  make_template
  local old
  for old in "$root"/[0-9]*; do if [ -d "$old" ]; then rm -rf "$old"; fi; done
  # The displays one after another, so that two of ours never try the same; the rest side by side.
  local pids=()
  for ((i = 0; i < count; i++)); do
    mkdir -p "$root/$i"
    display=$(start_xvfb "$root/$i" "$display")
    (start_one "$i" "$display") &
    pids+=($!)
    display=$((display + 1))
  done
  local status=0 pid
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  [ $status -eq 0 ] || { echo "wine-env: an environment did not start" >&2; return 1; }
  ln -sfn 0/env.sh "$root/env.sh"
  for ((i = 0; i < count; i++)); do
    echo "wine-env $i: $(grep -o "DISPLAY='[^']*'" "$root/$i/env.sh") WINEPREFIX=$root/$i/prefix"
  done
}

# Stops one environment's processes: its wineserver (and with it every Wine process of its prefix), its
# Xvfb and its PulseAudio, each found by what that start wrote down. Its prefix goes too (the next start
# copies the template afresh), so a build folder keeps one prefix, not one for each environment.
stop_one() {
  local state=$1
  (
    [ -f "$state/env.sh" ] && . "$state/env.sh"
    [ -n "${WINEPREFIX:-}" ] && "$WINE_BIN/wineserver" -k 2>/dev/null || true
  )
  if [ -f "$state/xvfb.pid" ]; then kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true; rm -f "$state/xvfb.pid"; fi
  if [ -f "$state/pulse/pid" ]; then kill "$(cat "$state/pulse/pid")" 2>/dev/null || true; fi
  rm -f "$state/env.sh"
  rm -rf "$state/prefix"
}

stop() {
  local state
  for state in "$root"/[0-9]*/; do
    if [ -d "$state" ]; then stop_one "${state%/}" & fi
  done
  # The single environment of earlier builds kept its state in wine-env itself.
  if [ -f "$root/xvfb.pid" ] || { [ -f "$root/env.sh" ] && [ ! -L "$root/env.sh" ]; }; then stop_one "$root" & fi
  wait
  rm -f "$root/env.sh"
}

case $action in
  start) stop >/dev/null 2>&1 || true; start ;;
  stop) stop ;;
  *) echo "usage: wine-env.sh start <build-dir> [count] | stop <build-dir>" >&2; exit 2 ;;
esac
