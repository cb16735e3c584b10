#!/usr/bin/env bash
# Qt's own command-line options do not reach the window: given a title, a geometry, the
# mirrored layout, a style sheet and a resource name, the window is still titled "Quorvel",
# centred at 380 x 250, keeps its window class, and looks exactly as it does when started
# without arguments.
#   ignored_options_e2e.sh PROGRAM ARTIFACT_DIR
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
e2e_begin "$@"

e2e_start_display 1366x768

# The picture to match: no arguments, the focus on the button.
e2e_start_program
plain_class=$(xprop -id "$E2E_WINDOW" WM_CLASS) || e2e_fail "xprop cannot read WM_CLASS"
e2e_key Tab Tab Tab
e2e_button_focus_screenshot plain
e2e_key Escape
e2e_expect_exit 0

printf '* { background: #00FF00; color: #FF0000; }\n' >"$E2E_TMP/green.qss"
# e2e_start_program finds the window by its title "Quorvel" only.
e2e_start_program -qwindowtitle Other -title Other -geometry 100x100+0+0 \
  -qwindowgeometry 100x100+0+0 -reverse -stylesheet "$E2E_TMP/green.qss" -name other
e2e_window_geometry
e2e_expect_eq "$E2E_LEFT,$E2E_TOP ${E2E_WIDTH}x$E2E_HEIGHT" "493,259 380x250" "position and size"
class=$(xprop -id "$E2E_WINDOW" WM_CLASS) || e2e_fail "xprop cannot read WM_CLASS"
e2e_expect_eq "$class" "$plain_class" "window class"

# Same state as the plain picture; it may take a moment to be painted.
e2e_key Tab Tab Tab
waited=0
while :; do
  e2e_window_screenshot given_options
  differing=$(compare -metric AE "$E2E_ARTIFACTS/plain.png" "$E2E_ARTIFACTS/given_options.png" \
                null: 2>&1) || true
  [[ "$differing" == 0 ]] && break
  ((waited++ < E2E_TIMEOUT * 10)) ||
    e2e_fail "the window differs from the one without arguments in $differing pixels (plain.png, given_options.png)"
  sleep 0.1
done
e2e_log "ok: the window looks the same as without arguments"

e2e_key Escape
e2e_expect_exit 0
e2e_pass
