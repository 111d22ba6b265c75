#!/usr/bin/env bash
# Gives a Wine prefix the fonts of the program's Windows look. Wine's own fonts (Debian's fonts-wine: the
# caption glyphs of Marlett that draw the close box, MS Sans Serif of the dialogs, Tahoma) go into the
# prefix's Fonts folder, the one place this Wine looks for them; the faces a Windows system has and Wine
# lacks are replaced by their metric-compatible Liberation fonts (fonts-liberation2), so the on-screen
# display's "Arial" keeps the widths it was laid out for.
#   wine-fonts.sh <prefix>   quick when the prefix has the replacements already
set -euo pipefail

prefix=${1:?Wine prefix}
WINE_BIN=/usr/lib/wine
key='HKCU\Software\Wine\Fonts\Replacements'
replacements=("Arial=Liberation Sans" "Times New Roman=Liberation Serif" "Courier New=Liberation Mono")
wine_fonts=/usr/share/wine/fonts

for pair in "${replacements[@]}"; do
  face=${pair%%=*} substitute=${pair#*=}
  grep -qF "\"$face\"=\"$substitute\"" "$prefix/user.reg" 2>/dev/null && continue
  WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all \
    "$WINE_BIN/wine" reg add "$key" /v "$face" /t REG_SZ /d "$substitute" /f </dev/null >/dev/null 2>&1
done

fonts=$prefix/drive_c/windows/Fonts
mkdir -p "$fonts"
for font in "$wine_fonts"/*; do
  [ -e "$fonts/$(basename "$font")" ] || ln -s "$font" "$fonts/"
done
