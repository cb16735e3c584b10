#!/usr/bin/env bash
# quorvel.exe as a person uses it, under Wine on its own Xvfb screen: type "2", Tab, "3",
# choose "/" with the keyboard, click "计算" with the mouse and read "0.6666666666667" back
# from the result box through the clipboard; full-width operands pasted; Enter computes
# nothing; Esc with the operator list open ends the program with status 0. A screenshot of
# the window is kept (ARTIFACT_DIR/window.png).
#   quorvel_e2e.sh WINE_RUN PREFIX QUORVEL_EXE ARTIFACT_DIR
# shellcheck source=tests/e2e/e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../e2e/e2e_lib.sh"
(($# == 4)) || { echo "usage: quorvel_e2e.sh WINE_RUN PREFIX QUORVEL_EXE ARTIFACT_DIR" >&2; exit 2; }
wine_run=$1 prefix=$2 program=$3

# e2e_lib starts PROGRAM itself: here a launcher that runs quorvel.exe under Wine.
launcher_dir=$(mktemp -d)
launcher=$launcher_dir/quorvel-under-wine
printf '#!/bin/sh\nexec "%s" "%s" "%s"\n' "$wine_run" "$prefix" "$program" >"$launcher"
chmod +x "$launcher"
e2e_begin "$launcher" "$4"
# Wine's helper processes of this display end before the display goes.
trap 'e2e_cleanup; WINEPREFIX=$prefix wineserver -w || true; rm -rf "$launcher_dir"' EXIT

# Windows' edit boxes have no Ctrl+A: the text is selected with Home, Shift+End.
select_box_text() {
  e2e_key Home shift+End
}

# read_box X Y: copies the text of the edit box at X, Y into E2E_COPIED through the clipboard
# (selected as select_box_text does); returns 1 when the box copied nothing.
read_box() {
  e2e_click_at "$1" "$2"
  e2e_try_copy Home shift+End ctrl+c
}

read_result() {
  read_box "$E2E_RESULT_X" "$E2E_RESULT_Y" || e2e_fail "nothing was copied from the result box"
}

# paste_into X Y TEXT: pastes TEXT over the whole text of the edit box at X, Y. Wine takes
# the X clipboard into its own a moment after it changes, so Ctrl+V can still paste the
# clipboard's previous text: the box is read back and the paste repeated until it holds TEXT.
paste_into() {
  local attempt
  for attempt in 1 2 3 4 5; do
    e2e_click_at "$1" "$2"
    select_box_text
    e2e_paste "$3"
    if read_box "$1" "$2" && [[ "$E2E_COPIED" == "$3" ]]; then
      return 0
    fi
    e2e_log "paste $attempt into the box at $1,$2 gave '$E2E_COPIED', not '$3'; again"
  done
  e2e_fail "the box at $1,$2 never took the pasted '$3'"
}

e2e_start_display 1366x768
"$(dirname "${BASH_SOURCE[0]}")/chinese_fonts.sh" "$wine_run" "$prefix"
e2e_start_program

# The focus starts in the first operand box. Tab order: first operand, second operand,
# result, button, operator list.
e2e_type "2"
e2e_key Tab
e2e_type "3"
e2e_key Tab
e2e_type "kept"
e2e_key shift+Tab Return    # Enter in the second operand box computes nothing
read_result
e2e_expect_eq "$E2E_COPIED" "kept" "the result box after Enter"
e2e_key Tab Tab             # result -> button -> operator list
e2e_key Down Down Down      # "+" -> "-" -> "*" -> "/"
e2e_click_at "$E2E_BUTTON_X" "$E2E_BUTTON_Y"
read_result
e2e_expect_eq "$E2E_COPIED" "0.6666666666667" "2 / 3"
e2e_expect_running "after the first calculation"

# Full-width digits and point, pasted into each box over its selected old text.
paste_into "$E2E_FIRST_X" "$E2E_FIRST_Y" "１２．５"
paste_into "$E2E_SECOND_X" "$E2E_SECOND_Y" "０．５"
e2e_click_at "$E2E_BUTTON_X" "$E2E_BUTTON_Y"
read_result
e2e_expect_eq "$E2E_COPIED" "25" "１２．５ / ０．５"

e2e_window_screenshot window
# Esc closes the window even with the operator list open.
e2e_click_at "$E2E_FIRST_X" "$E2E_FIRST_Y"
e2e_key shift+Tab
e2e_open_list
e2e_key Escape
e2e_expect_exit 0
e2e_pass
