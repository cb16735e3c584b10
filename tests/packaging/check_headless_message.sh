#!/usr/bin/env bash
# Without a usable display, the program must say so in one line and end with status 1, not
# abort inside the toolkit.
#   check_headless_message.sh PROGRAM [--expect TEXT] [NAME=VALUE...]
# runs PROGRAM with no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM, then the given settings
# (e.g. DISPLAY=:65000 for a display that does not answer); with --expect, the line must name
# what failed with TEXT.
set -uo pipefail
program=$1
shift
expected=""
if [[ "${1:-}" == --expect ]]; then
  expected=$2
  shift 2
fi

output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u QT_QPA_PLATFORM_PLUGIN_PATH \
  "$@" "$program" 2>&1 </dev/null)
status=$?
printf 'status %d, output:\n%s\n' "$status" "$output"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

((status == 1)) || fail "expected status 1, got $status"
[[ -n "$output" ]] || fail "no message at all"
lines=$(printf '%s\n' "$output" | wc -l)
((lines == 1)) || fail "expected exactly one line, got $lines"
shopt -s nocasematch
[[ "$output" == *display* ]] || fail "the line does not mention the display"
[[ "$output" == *xvfb-run* ]] || fail "the line does not tell how to run it (xvfb-run)"
[[ -z "$expected" || "$output" == *"$expected"* ]] || fail "the line does not name $expected"
echo "ok"
