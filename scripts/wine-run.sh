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
exec "$WINE_BIN/wine" "$@"
