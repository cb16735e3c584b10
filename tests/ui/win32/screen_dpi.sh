#!/usr/bin/env bash
# Sets the screen's DPI of a Wine prefix, as Windows' display scaling does: 96 is 100 %, 144
# 150 %, 192 200 % (HKCU\Control Panel\Desktop\LogPixels, which Wine reads when a program
# starts). With --default it takes the value away again, leaving Wine's own 96. Run it with
# DISPLAY set to the screen the tests use; it ends with the Wine server, so that the next
# program starts with the new DPI.
#   screen_dpi.sh WINE_RUN PREFIX DPI|--default
set -euo pipefail
(($# == 3)) || { echo "usage: screen_dpi.sh WINE_RUN PREFIX DPI|--default" >&2; exit 2; }
wine_run=$1 prefix=$2 dpi=$3
desktop='HKCU\Control Panel\Desktop'
if [[ "$dpi" == --default ]]; then
  "$wine_run" "$prefix" reg delete "$desktop" /v LogPixels /f >/dev/null 2>&1 || true
elif [[ "$dpi" =~ ^[1-9][0-9]{1,2}$ ]]; then
  "$wine_run" "$prefix" reg add "$desktop" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
else
  echo "screen_dpi.sh: the DPI is a number of dots per inch, not '$dpi'" >&2
  exit 2
fi
WINEPREFIX=$prefix wineserver -w
