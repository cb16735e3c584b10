#!/usr/bin/env bash
# Runs Windows programs under Wine for the tests of the Windows build.
#   wine_run.sh PREFIX PROGRAM [ARG...]   runs PROGRAM in the Wine prefix PREFIX; the exit
#                                         status is the program's (modulo 256)
#   wine_run.sh --create PREFIX           makes PREFIX a fresh prefix (about 10 s) and starts
#                                         Wine's server and services for the test run
#   wine_run.sh --stop PREFIX             stops them
# Wine's own messages are off, it never offers to download Mono or Gecko, and it puts nothing
# of a test's into the desktop's menus (winemenubuilder would, for each Start-menu shortcut). The Wine that
# runs the programs is QUORVEL_WINE, by default the system's wine (wine32_run.sh sets it to
# scripts/wine32 for the 32-bit build).
#
# Wine starts its background services (winedevice.exe and others) with the first program and
# they inherit that program's standard output and error. Started by a test, they would hold
# its pipes open until the server exits, and every test would wait for that. So --create
# starts them, detached and writing to a log file, with a server that stays up 30 s after the
# last program (until --stop, or on its own after an interrupted run).
set -euo pipefail
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
wine=${QUORVEL_WINE:-wine}

# start_detached LOG COMMAND...: runs COMMAND in its own session, all output to LOG.
start_detached() {
  local log=$1
  shift
  setsid "$@" </dev/null >>"$log" 2>&1
}

case "${1:-}" in
  --create)
    export WINEPREFIX=$2
    log="$WINEPREFIX.log"
    if [[ -d "$WINEPREFIX" ]]; then
      wineserver -k 2>/dev/null || true  # a server of an earlier run would serve the new prefix
      rm -rf "$WINEPREFIX"
    fi
    mkdir -p "$(dirname "$WINEPREFIX")"
    : >"$log"
    status=0
    start_detached "$log" "$wine" wineboot --init || status=$?
    start_detached "$log" wineserver -w || status=$?
    if ((status != 0)) || [[ ! -f "$WINEPREFIX/system.reg" ]]; then
      echo "wine_run: making the prefix $WINEPREFIX failed (status $status):" >&2
      cat "$log" >&2
      exit 1
    fi
    start_detached "$log" wineserver -p30
    start_detached "$log" "$wine" cmd /c exit
    exit 0
    ;;
  --stop)
    export WINEPREFIX=$2
    wineserver -k 2>/dev/null || true  # no server left running is what we want
    exit 0
    ;;
esac

if (($# < 2)); then
  echo "usage: wine_run.sh PREFIX PROGRAM [ARG...] | wine_run.sh --create|--stop PREFIX" >&2
  exit 2
fi
export WINEPREFIX=$1
shift
exec "$wine" "$@"
