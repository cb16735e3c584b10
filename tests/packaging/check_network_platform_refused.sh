#!/usr/bin/env bash
# A platform plugin that serves the window on the network (Qt's vnc: a VNC server on every
# interface, without a password) is refused, however it is named: one line on standard error
# that names it, status 2, and no listening socket at any time.
#   check_network_platform_refused.sh PROGRAM
set -uo pipefail
program=$1
failed=0
output_file=$(mktemp)
trap 'rm -f "$output_file"' EXIT

listening_on() {
  ss -Hltn "sport = :$1" | grep -q .
}

# refused PORT QT_QPA_PLATFORM ARG...: runs PROGRAM ARG... with QT_QPA_PLATFORM set to the
# given value (unset when it is empty) and no display; PORT is where vnc would listen.
refused() {
  local port=$1 variable=$2
  shift 2
  local case="QT_QPA_PLATFORM='$variable' quorvel $*"
  local port_was_free=1
  listening_on "$port" && port_was_free=0
  local settings=(-u QT_QPA_PLATFORM)
  [[ -n "$variable" ]] && settings=(QT_QPA_PLATFORM="$variable")
  env -u DISPLAY -u WAYLAND_DISPLAY "${settings[@]}" "$program" "$@" >"$output_file" 2>&1 </dev/null &
  local pid=$! waited=0 listener=""
  # Watch the program's own sockets while it runs.
  while kill -0 "$pid" 2>/dev/null; do
    listener=$(ss -Hltnp | grep "pid=$pid,")
    if [[ -n "$listener" ]] || ((waited++ >= 100)); then
      kill "$pid"
      break
    fi
    sleep 0.05
  done
  wait "$pid"
  local status=$?
  local output
  output=$(cat "$output_file")
  printf '%s\n  status %d, output:\n%s\n' "$case" "$status" "$output"

  local problems=()
  [[ -z "$listener" ]] || problems+=("it listened: $listener")
  ((waited <= 100)) || problems+=("it was still running after 5 s")
  ((status == 2)) || problems+=("status $status, expected 2")
  [[ "$(printf '%s\n' "$output" | wc -l)" == 1 && -n "$output" ]] ||
    problems+=("not exactly one line")
  shopt -s nocasematch
  [[ "$output" == *'"vnc'* ]] || problems+=("the line does not name the platform")
  [[ "$output" == *network* ]] || problems+=("the line does not say why (network)")
  shopt -u nocasematch
  if ((port_was_free)) && listening_on "$port"; then
    problems+=("port $port is listening afterwards")
  fi
  if ((${#problems[@]} > 0)); then
    printf '  FAIL: %s\n' "${problems[@]}"
    failed=1
  fi
}

refused 5900 "" -platform vnc
refused 5900 "" --platform VNC:size=800x600
refused 5979 "" -reverse -platform=vnc:port=5979
refused 5900 vnc
refused 5900 vnc:size=640x480
refused 5900 "xcb;vnc"
# The command line chooses over the environment.
refused 5900 offscreen -platform vnc
# Qt skips empty names and empty fallbacks, and lowers the name.
refused 5900 "" -platform :vnc
refused 5900 ":vnc:size=400x300"
refused 5902 "" -platform "::vnc:port=5902"
refused 5900 "" -platform "xcb;:vnc"
refused 5900 ";;VnC"

((failed == 0)) || exit 1
echo "ok"
