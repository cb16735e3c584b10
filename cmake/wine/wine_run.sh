#!/usr/bin/env bash
# Runs Windows programs under Wine for the tests of the Windows build.
#   wine_run.sh PREFIX PROGRAM [ARG...]   runs PROGRAM in the Wine prefix PREFIX; the exit
#                                         status is the program's (modulo 256)
#   wine_run.sh --create PREFIX           makes PREFIX a fresh prefix (about 10 s)
# Wine's own messages are off, and it never offers to download Mono or Gecko.
set -euo pipefail
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

if [[ "${1:-}" == --create ]]; then
  export WINEPREFIX=$2
  # A wine server still running for an earlier prefix at this path would serve the new one.
  if [[ -d "$WINEPREFIX" ]]; then
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
  fi
  mkdir -p "$(dirname "$WINEPREFIX")"
  wineboot --init
  wineserver -w
  [[ -f "$WINEPREFIX/system.reg" ]] || { echo "wine_run: no prefix made in $WINEPREFIX" >&2; exit 1; }
  exit 0
fi

if (($# < 2)); then
  echo "usage: wine_run.sh PREFIX PROGRAM [ARG...] | wine_run.sh --create PREFIX" >&2
  exit 2
fi
export WINEPREFIX=$1
shift
exec wine "$@"
