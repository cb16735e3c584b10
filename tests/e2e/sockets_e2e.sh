#!/usr/bin/env bash
# On every platform it accepts, the program opens no socket but its display connection: no
# network socket of any kind and no listening one, even when the environment and the command
# line ask Qt for every input plugin it has (tuiotouch would listen on UDP port 3333).
#   sockets_e2e.sh PROGRAM ARTIFACT_DIR PLATFORM
# PLATFORM is xcb (on Xvfb), wayland (on a headless weston), offscreen or minimal.
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
e2e_begin "$1" "$2"
platform=${3:?usage: sockets_e2e.sh PROGRAM ARTIFACT_DIR PLATFORM}

# No session bus either: the display connection is then the only socket the program needs.
unset DBUS_SESSION_BUS_ADDRESS
export QT_QPA_GENERIC_PLUGINS=tuiotouch,evdevmouse,evdevkeyboard,evdevtouch,evdevtablet,libinput,tslib
every_plugin=(-plugin tuiotouch -plugin libinput)

case "$platform" in
  xcb)
    e2e_start_display 640x480
    e2e_start_program "${every_plugin[@]}"
    expected_connections=1
    ;;
  wayland)
    e2e_start_weston 640x480
    e2e_launch_program "${every_plugin[@]}"
    e2e_wait_wayland_window
    expected_connections=1
    ;;
  offscreen | minimal)
    export QT_QPA_PLATFORM=$platform
    e2e_launch_program "${every_plugin[@]}"
    # Nothing shows these windows; the program is well inside its event loop by then.
    sleep 2
    expected_connections=0
    ;;
  *) e2e_fail "unknown platform $platform" ;;
esac
e2e_expect_running "on $platform: $(cat "$E2E_ARTIFACTS/program.log")"

# Each socket the process holds, looked up by its inode in the process's own /proc/net tables.
unix_connections=0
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
    else
      unix_connections=$((unix_connections + 1))
    fi
    continue
  fi
  table=$(grep -l -w "$inode" /proc/"$E2E_PROGRAM_PID"/net/{tcp,tcp6,udp,udp6,raw,raw6,udplite,udplite6,netlink,packet} 2>/dev/null | head -n 1)
  problems+=("socket $inode in ${table:-no table of /proc/net}")
done
e2e_log "$unix_connections local connection(s) on $platform"
((unix_connections == expected_connections)) ||
  problems+=("$unix_connections local connections, expected $expected_connections")
((${#problems[@]} == 0)) || e2e_fail "on $platform: ${problems[*]}"
e2e_pass
