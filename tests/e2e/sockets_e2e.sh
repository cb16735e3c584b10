#!/usr/bin/env bash
# On every platform it accepts, the program opens no socket but its display connection and, where
# the session has one, its connection to the D-Bus session bus (for screen readers): no network
# socket of any kind, no listening one and no connection to anything else, even when the
# environment and the command line ask Qt for every input plugin it has (tuiotouch would listen
# on UDP port 3333). Without a session bus it starts none: libdbus would otherwise launch one
# for the X display (dbus-launch and a dbus-daemon, with a file under ~/.dbus) that outlives
# the program.
#   sockets_e2e.sh PROGRAM ARTIFACT_DIR PLATFORM [session-bus]
# PLATFORM is xcb (on Xvfb), wayland (on a headless weston), offscreen or minimal. Without
# session-bus the program runs with no session bus at all; with it, in a session bus of its own
# (dbus-run-session).
if [[ "${4:-}" == session-bus && -z "${QUORVEL_E2E_SESSION_BUS:-}" ]]; then
  QUORVEL_E2E_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
e2e_begin "$1" "$2"
platform=${3:?usage: sockets_e2e.sh PROGRAM ARTIFACT_DIR PLATFORM [session-bus]}
command -v ss >/dev/null || e2e_fail "ss is not installed (scripts/setup.sh test)"

# Where each of libdbus's ways of finding the session bus leads: no address and a runtime folder
# without the bus socket, unless the session has its own bus.
export XDG_RUNTIME_DIR=$E2E_TMP/xdg-runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
[[ -n "${QUORVEL_E2E_SESSION_BUS:-}" ]] || unset DBUS_SESSION_BUS_ADDRESS
# The program's own home folder: what it or anything it starts leaves there is seen below.
program_home=$E2E_TMP/home
mkdir "$program_home"

export QT_QPA_GENERIC_PLUGINS=tuiotouch,evdevmouse,evdevkeyboard,evdevtouch,evdevtablet,libinput,tslib
every_plugin=(-plugin tuiotouch -plugin libinput)

case "$platform" in
  xcb)
    e2e_start_display 640x480
    HOME=$program_home e2e_start_program "${every_plugin[@]}"
    display_sockets=("/tmp/.X11-unix/X${DISPLAY#:}" "@/tmp/.X11-unix/X${DISPLAY#:}")
    ;;
  wayland)
    e2e_start_weston 640x480
    HOME=$program_home e2e_launch_program "${every_plugin[@]}"
    e2e_wait_wayland_window
    display_sockets=("$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY")
    ;;
  offscreen | minimal)
    export QT_QPA_PLATFORM=$platform
    HOME=$program_home e2e_launch_program "${every_plugin[@]}"
    # Nothing shows these windows; the program is well inside its event loop by then.
    sleep 2
    display_sockets=()
    ;;
  *) e2e_fail "unknown platform $platform" ;;
esac
e2e_expect_running "on $platform: $(cat "$E2E_ARTIFACTS/program.log")"

# The session bus's sockets: those its address names (unix:path=, unix:abstract=, as "@NAME").
bus_sockets=()
if [[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]]; then
  IFS=';' read -r -a addresses <<<"$DBUS_SESSION_BUS_ADDRESS"
  for address in "${addresses[@]}"; do
    [[ "$address" == unix:* ]] || continue
    IFS=',' read -r -a keys <<<"${address#unix:}"
    for key in "${keys[@]}"; do
      # Bytes other than [-0-9A-Za-z_/.\*] are escaped as %XX.
      value=$(printf '%b' "$(sed 's/%\([0-9A-Fa-f][0-9A-Fa-f]\)/\\x\1/g' <<<"${key#*=}")")
      case "$key" in
        path=*) bus_sockets+=("$value") ;;
        abstract=*) bus_sockets+=("@$value") ;;
      esac
    done
  done
fi

# The listening socket a local connection leads to: its peer, the server's end, carries the
# address of the socket the server accepted it on.
peer_address() {
  local peer
  peer=$(ss -x -a -H | awk -v inode="$1" '$6 == inode { print $8; exit }')
  [[ -n "$peer" ]] && awk -v inode="$peer" '$7 == inode { print $8; exit }' /proc/net/unix
}

one_of() {
  local wanted=$1 name
  shift
  for name in "$@"; do
    [[ "$wanted" == "$name" ]] && return 0
  done
  return 1
}

# Each socket the process holds, looked up by its inode in the process's own /proc/net tables.
display_connections=0
bus_connections=0
problems=()
for fd in /proc/"$E2E_PROGRAM_PID"/fd/*; do
  target=$(readlink "$fd") || continue
  [[ "$target" =~ ^socket:\[([0-9]+)\]$ ]] || continue
  inode=${BASH_REMATCH[1]}
  # /proc/net/unix: Num RefCount Protocol Flags Type St Inode Path; flag 00010000 = listening.
  unix_row=$(awk -v inode="$inode" '$7 == inode' /proc/"$E2E_PROGRAM_PID"/net/unix)
  if [[ -n "$unix_row" ]]; then
    read -r _ _ _ flags _ <<<"$unix_row"
    if (((16#$flags & 16#10000) != 0)); then
      problems+=("a listening local socket: $unix_row")
      continue
    fi
    peer=$(peer_address "$inode") || peer=""
    if ((${#display_sockets[@]} > 0)) && one_of "$peer" "${display_sockets[@]}"; then
      display_connections=$((display_connections + 1))
    elif ((${#bus_sockets[@]} > 0)) && one_of "$peer" "${bus_sockets[@]}"; then
      bus_connections=$((bus_connections + 1))
    else
      problems+=("a local connection to ${peer:-an unknown peer}: $unix_row")
    fi
    continue
  fi
  table=$(grep -l -w "$inode" /proc/"$E2E_PROGRAM_PID"/net/{tcp,tcp6,udp,udp6,raw,raw6,udplite,udplite6,netlink,packet} 2>/dev/null | head -n 1)
  problems+=("socket $inode in ${table:-no table of /proc/net}")
done
e2e_log "on $platform: $display_connections display connection(s)," \
  "$bus_connections session bus connection(s)"
expected_display_connections=$(( ${#display_sockets[@]} > 0 ? 1 : 0 ))
((display_connections == expected_display_connections)) ||
  problems+=("$display_connections display connections, expected $expected_display_connections")
((bus_connections <= 1)) || problems+=("$bus_connections session bus connections")
((${#problems[@]} == 0)) || e2e_fail "on $platform: ${problems[*]}"

# Once it has ended, nothing it started is left running and nothing is left in its home.
kill "$E2E_PROGRAM_PID"
wait "$E2E_PROGRAM_PID" || true
for environment in /proc/[0-9]*/environ; do
  if grep -q -z -x -F "HOME=$program_home" "$environment" 2>/dev/null; then
    pid=${environment#/proc/}
    pid=${pid%/environ}
    problems+=("process $pid left running: $(tr '\0' ' ' </proc/"$pid"/cmdline 2>/dev/null)")
  fi
done
[[ ! -e "$program_home/.dbus" ]] || problems+=("$program_home/.dbus left behind")
((${#problems[@]} == 0)) || e2e_fail "on $platform: ${problems[*]}"
e2e_pass
