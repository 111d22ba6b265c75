#!/usr/bin/env bash
# Runs a Windows program under Wine inside the environment that wine-env.sh started for $ZELO_BUILD_DIR
# (CTest's cross-compiling emulator). The program's own folder is its working directory unless told otherwise.
set -euo pipefail
build=${ZELO_BUILD_DIR:?ZELO_BUILD_DIR names the build folder}
env_file=$build/wine-env/env.sh
if [ ! -f "$env_file" ]; then
  echo "wine-run: the Wine environment is not running (scripts/wine-env.sh start $build)" >&2
  exit 1
fi
. "$env_file"
# A test may add DLL load-order overrides (the virtual capture driver needs avicap32=n,b).
if [ -n "${ZELO_WINEDLLOVERRIDES:-}" ]; then export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;$ZELO_WINEDLLOVERRIDES"; fi

# The prefix's services and the default desktop's process, when a shutdown inside the run has ended them, are
# started again here with their output going nowhere: started by the test program instead, they would hold
# its output pipe open after it ended.
running_in_prefix() {
  local pid
  for pid in $(pgrep -f "$1" 2>/dev/null); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && return 0
  done
  return 1
}
if ! running_in_prefix 'system32.services\.exe' || ! running_in_prefix 'explorer\.exe /desktop$'; then
  "$WINE_BIN/wine" rundll32 user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1 || true
fi

exec "$WINE_BIN/wine" "$@"
