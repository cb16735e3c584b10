#!/usr/bin/env bash
# Where the C library cannot convert GBK, the program must say so in one line naming the
# converter and end with status 1, not abort without a word.
#   check_missing_converter.sh PROGRAM [ARGUMENT...]
# runs PROGRAM ARGUMENT... (on the offscreen platform, for the window) with a GCONV_PATH whose
# gconv-modules names GBK modules that are not there, so that iconv_open fails for GBK.
set -uo pipefail
program=$1
shift

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

modules=$(mktemp -d)
trap 'rm -rf "$modules"' EXIT
printf 'module\tINTERNAL\tGBK//\tNO-SUCH-GBK\t1\nmodule\tGBK//\tINTERNAL\tNO-SUCH-GBK\t1\n' \
  >"$modules/gconv-modules"

output=$(env -u DISPLAY -u WAYLAND_DISPLAY GCONV_PATH="$modules" QT_QPA_PLATFORM=offscreen \
  "$program" "$@" 2>&1 </dev/null)
status=$?
printf 'status %d, output:\n%s\n' "$status" "$output"

((status == 1)) || fail "expected status 1, got $status"
[[ -n "$output" ]] || fail "no message at all"
lines=$(printf '%s\n' "$output" | wc -l)
((lines == 1)) || fail "expected exactly one line, got $lines"
[[ "$output" == "$(basename "$program"): no converter from "*GBK* ]] ||
  fail "the line does not name the missing GBK converter"
echo "ok"
