#!/usr/bin/env bash
# Gives a Wine prefix fonts for Chinese text, as a Chinese Windows has them: "宋体" is taken
# by a Song face (AR PL SungtiL GB or AR PL UMing CN, else WenQuanYi Micro Hei), and the
# default GUI font ("MS Shell Dlg") is "宋体", not Tahoma. Does nothing without one of them.
# With --none it takes both replacements away again, leaving the prefix as Wine makes it,
# where the program must find Chinese faces by itself. Run it with DISPLAY set to the screen
# the tests use; Wine's desktop, started for these console programs, would not take that
# screen's size, so it ends with the Wine server before the script returns.
#   chinese_fonts.sh WINE_RUN PREFIX [--none]
set -euo pipefail
wine_run=$1 prefix=$2
replacements='HKCU\Software\Wine\Fonts\Replacements'
substitutes='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
if [[ "${3:-}" == --none ]]; then
  "$wine_run" "$prefix" reg delete "$replacements" /v '宋体' /f >/dev/null 2>&1 || true
  "$wine_run" "$prefix" reg delete "$substitutes" /v 'MS Shell Dlg' /f >/dev/null 2>&1 || true
  WINEPREFIX=$prefix wineserver -w
  exit 0
fi
# A Song face for 宋体 where the system has one, as the Linux window shows the labels.
song=""
for face in 'AR PL SungtiL GB' 'AR PL UMing CN' 'WenQuanYi Micro Hei'; do
  if fc-list -q "$face"; then
    song=$face
    break
  fi
done
[[ -n "$song" ]] || exit 0
"$wine_run" "$prefix" reg add "$replacements" /v '宋体' /d "$song" /f >/dev/null
"$wine_run" "$prefix" reg add "$substitutes" /v 'MS Shell Dlg' /d '宋体' /f >/dev/null
WINEPREFIX=$prefix wineserver -w
