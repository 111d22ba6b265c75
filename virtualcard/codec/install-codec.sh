#!/usr/bin/env bash
# Installs the virtual card's ZVC1 codec into a Wine prefix as the platform expects an installable video
# compressor: the DLL in the prefix's 32-bit system folder and the registry's Drivers32 entry vidc.ZVC1
# naming it, which ICOpen, ICLocate and ICInfo read. --remove takes both out again.
#   install-codec.sh [--remove] <zelovc.dll> [<build folder>]
# The prefix is $WINEPREFIX, or with a build folder each prefix of its private Wine environments
# (scripts/wine-env.sh), which tests may run in side by side.
set -euo pipefail

remove=0
if [ "${1:-}" = "--remove" ]; then remove=1; shift; fi
dll=${1:?the path of zelovc.dll}
if [ -n "${2:-}" ]; then
  status=0
  found=0
  for env_file in "$2"/wine-env/*/env.sh; do
    [ -f "$env_file" ] || continue
    found=1
    ( . "$env_file"; WINEPREFIX=$WINEPREFIX WINE_BIN=$WINE_BIN "$0" $([ "$remove" = 1 ] && echo --remove) "$dll" ) ||
      status=1
  done
  [ "$found" = 1 ] || { echo "install-codec: no Wine environment running for $2" >&2; exit 1; }
  exit $status
fi
: "${WINEPREFIX:?set WINEPREFIX or name a build folder}"
WINE_BIN=${WINE_BIN:-/usr/lib/wine}

# A 64-bit prefix keeps 32-bit DLLs in syswow64 and their registry in its 32-bit view.
windows=$WINEPREFIX/drive_c/windows
system=$windows/system32
view=()
if [ -d "$windows/syswow64" ]; then system=$windows/syswow64; view=(/reg:32); fi
key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\Drivers32'

if [ "$remove" = 1 ]; then
  "$WINE_BIN/wine" reg delete "$key" /v vidc.ZVC1 /f "${view[@]}" >/dev/null 2>&1 || true
  rm -f "$system/zelovc.dll"
  echo "install-codec: ZVC1 removed from $WINEPREFIX"
  exit 0
fi
cp -f "$dll" "$system/zelovc.dll"
"$WINE_BIN/wine" reg add "$key" /v vidc.ZVC1 /t REG_SZ /d zelovc.dll /f "${view[@]}" >/dev/null
echo "install-codec: ZVC1 installed in $WINEPREFIX ($system/zelovc.dll, $key\\vidc.ZVC1)"
