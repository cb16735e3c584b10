#!/usr/bin/env bash
# Runs a Windows program under Wine on a virtual screen of its own, of QUORVEL_SCREEN_SIZE
# (1366x768 when it is not set); the program finds the size there too. With QUORVEL_DPI the
# prefix's screen has that DPI for the run (screen_dpi.sh), and Wine's own 96 again after it.
#   on_virtual_screen.sh WINE_RUN PREFIX PROGRAM [ARG...]
# WINE_RUN is cmake/wine/wine_run.sh, PREFIX the test run's Wine prefix. The screen is an
# Xvfb of 1366 x 768 without a window manager (so Wine draws the window frames itself). The
# prefix gets fonts for Chinese text first (chinese_fonts.sh). The exit status is the
# program's.
set -euo pipefail
(($# >= 3)) || { echo "usage: on_virtual_screen.sh WINE_RUN PREFIX PROGRAM [ARG...]" >&2; exit 2; }
wine_run=$1
prefix=$2
shift 2
here=$(dirname "${BASH_SOURCE[0]}")

screen=${QUORVEL_SCREEN_SIZE:-1366x768}
work=$(mktemp -d)
xvfb_pid=
dpi_set=
# shellcheck disable=SC2317  # called by the EXIT trap
cleanup() {
  # The tests after this one find Wine's own DPI.
  if [[ -n "$dpi_set" ]]; then "$here/screen_dpi.sh" "$wine_run" "$prefix" --default || true; fi
  if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# -displayfd: the server picks a free display itself and writes its number once it is ready.
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for ((waited = 0; waited < 200; ++waited)); do
  grep -q '^[0-9]' "$work/display" 2>/dev/null && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.05
done
grep -q '^[0-9]' "$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
display_number=$(head -n 1 "$work/display")
export DISPLAY=":$display_number"
export QUORVEL_SCREEN_SIZE=$screen

if [[ -n "${QUORVEL_DPI:-}" ]]; then
  dpi_set=1
  "$here/screen_dpi.sh" "$wine_run" "$prefix" "$QUORVEL_DPI"
fi
# QUORVEL_CHINESE_FONTS=none: the prefix as Wine makes it, without the font replacements.
"$here/chinese_fonts.sh" "$wine_run" "$prefix" \
  ${QUORVEL_CHINESE_FONTS:+"--$QUORVEL_CHINESE_FONTS"}

status=0
"$wine_run" "$prefix" "$@" || status=$?
# Wine's helper processes of this display end with the server before the display goes.
WINEPREFIX=$prefix wineserver -w || true
exit "$status"
