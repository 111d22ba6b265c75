#!/usr/bin/env bash
# Runs a Windows program under Wine inside one of the environments that wine-env.sh started for
# $ZELO_BUILD_DIR (CTest's cross-compiling emulator). The program's own folder is its working directory unless
# told otherwise. The environment is the one CTest gave the test (its resource "wine"), else $ZELO_WINE_ENV,
# else environment 0 (see wine-env-select.sh).
set -euo pipefail
build=${ZELO_BUILD_DIR:?ZELO_BUILD_DIR names the build folder}
. "$(dirname "$0")/wine-env-select.sh"
zelo_select_wine_env "$build"
. "$ZELO_WINE_ENV_FILE"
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

# Without CTest's allocation, a shared hold on the environment keeps an end-to-end case (which holds it
# alone) from running beside this program.
if [ -n "${ZELO_WINE_ENV_LOCK:-}" ]; then exec flock -s "$ZELO_WINE_ENV_LOCK" "$WINE_BIN/wine" "$@"; fi
exec "$WINE_BIN/wine" "$@"
