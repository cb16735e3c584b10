#!/usr/bin/env bash
# Gives a Wine prefix fonts for Chinese text, as a Chinese Windows has them: "宋体" is taken
# by WenQuanYi Micro Hei, and the default GUI font ("MS Shell Dlg") is "宋体", not Tahoma.
# Does nothing without WenQuanYi Micro Hei. Run it with DISPLAY set to the screen the tests
# use; Wine's desktop, started for these console programs, would not take that screen's size,
# so it ends with the Wine server before the script returns.
#   chinese_fonts.sh WINE_RUN PREFIX
set -euo pipefail
wine_run=$1 prefix=$2
fc-list -q 'WenQuanYi Micro Hei' || exit 0
"$wine_run" "$prefix" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v '宋体' \
  /d 'WenQuanYi Micro Hei' /f >/dev/null
"$wine_run" "$prefix" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
  /v 'MS Shell Dlg' /d '宋体' /f >/dev/null
WINEPREFIX=$prefix wineserver -w
