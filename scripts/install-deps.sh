#!/usr/bin/env bash
# Installs the Debian packages that building and testing Zelo needs; quick when they are all present.
# fonts-wine and fonts-liberation2 give Wine the fonts of the Windows look (scripts/wine-fonts.sh); evilwm
# is the window manager of the program benchmark's run with one; libz-mingw-w64-dev is zlib for the
# guide's .xml.gz files, linked into Zelo.exe.
set -euo pipefail

packages=(cmake ninja-build g++ clang llvm libclang-rt-14-dev googletest
          g++-mingw-w64-i686-posix mingw-w64-tools libz-mingw-w64-dev
          wine wine32:i386 xvfb xdotool x11-utils imagemagick pulseaudio ffmpeg python3
          fonts-wine fonts-liberation2 evilwm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing packages (${missing[*]}); run as root to install them" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
