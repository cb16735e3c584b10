#!/usr/bin/env bash
# A person's calculation with keyboard and mouse: type "2", Tab, "3", choose "/" with the
# keyboard, click "计算" with the mouse, and read "0.6666666666667" back from the result box
# through the clipboard; then full-width operands pasted into the boxes; Esc ends the program
# with status 0.
#   compute_e2e.sh PROGRAM ARTIFACT_DIR
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
e2e_begin "$@"

# read_result: clicks into the result box and copies its text into E2E_COPIED.
read_result() {
  e2e_click_at "$E2E_RESULT_X" "$E2E_RESULT_Y"
  e2e_copy_focused_text
}

e2e_start_display 1366x768
e2e_start_program

# The focus starts in the first operand box. Tab order: first operand, second operand,
# result, button, operator list.
e2e_type "2"
e2e_key Tab
e2e_type "3"
e2e_key Tab Tab Tab
e2e_key Down Down Down      # "+" -> "-" -> "*" -> "/"
e2e_click_at "$E2E_BUTTON_X" "$E2E_BUTTON_Y"
read_result
e2e_expect_eq "$E2E_COPIED" "0.6666666666667" "2 / 3"
e2e_expect_running "after the first calculation"

# Full-width digits and point, pasted into each box over its selected old text.
e2e_click_at "$E2E_FIRST_X" "$E2E_FIRST_Y"
e2e_key ctrl+a
e2e_paste "１２．５"
e2e_click_at "$E2E_SECOND_X" "$E2E_SECOND_Y"
e2e_key ctrl+a
e2e_paste "０．５"
e2e_click_at "$E2E_BUTTON_X" "$E2E_BUTTON_Y"
read_result
e2e_expect_eq "$E2E_COPIED" "25" "１２．５ / ０．５"

# Division by zero shows an infinity and the program keeps running.
e2e_click_at "$E2E_SECOND_X" "$E2E_SECOND_Y"
e2e_key ctrl+a
e2e_type "0"
e2e_click_at "$E2E_BUTTON_X" "$E2E_BUTTON_Y"
read_result
e2e_expect_eq "$E2E_COPIED" "1.#INF" "１２．５ / 0"
e2e_expect_running "after a division by zero"

e2e_window_screenshot result
e2e_key Escape
e2e_expect_exit 0
e2e_pass
