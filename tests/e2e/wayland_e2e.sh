#!/usr/bin/env bash
# In a Wayland session (weston, headless) the program finds the compositor by itself and
# shows its window: the picture of the screen must hold the window's pink client area.
# Input cannot be sent to a headless weston, so the keyboard is tested on X11 only.
#   wayland_e2e.sh PROGRAM ARTIFACT_DIR
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
e2e_begin "$@"

e2e_start_weston 1024x768
e2e_launch_program

e2e_wait_wayland_window
e2e_log "ok: $E2E_COUNT pixels of the window's colour on the Wayland screen"
e2e_expect_running "after showing its window on Wayland"
e2e_pass
