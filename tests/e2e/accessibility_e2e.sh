#!/usr/bin/env bash
# What a screen reader finds over AT-SPI: each key typed into a box as the one insert or delete
# it makes, every control with its role and a name that tells it apart (the three boxes would
# otherwise all be "text"), the labels as text, and the values after a calculation. Runs in a
# D-Bus session of its own with the accessibility bus. The result written by the calculation
# is also announced, by a notification of the window.
#   accessibility_e2e.sh PROGRAM ARTIFACT_DIR
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
e2e_run_in_session_bus "$@"
e2e_begin "$@"
tree_reader=$(dirname "${BASH_SOURCE[0]}")/accessible_tree.py
event_recorder=$(dirname "${BASH_SOURCE[0]}")/accessible_events.py
# Debian's python3 holds pyatspi, whatever python3 comes first on the PATH.
python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null || e2e_fail "pyatspi is missing (scripts/setup.sh test)"

e2e_start_display 1024x768
# The accessibility bus and its registry run before the program, which joins them at start.
"$python" -c 'import pyatspi; pyatspi.Registry.getDesktop(0)' >/dev/null 2>&1 ||
  e2e_fail "the AT-SPI registry does not start"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
e2e_start_program

# A screen reader echoes each key from these reports: one insert or delete and the caret's
# move, never the whole text deleted and inserted again.
"$python" "$event_recorder" "$E2E_PROGRAM_PID" >"$E2E_ARTIFACTS/text_events.txt" 2>&1 &
recorder=$!
waited=0
until grep -q '^listening$' "$E2E_ARTIFACTS/text_events.txt"; do
  kill -0 "$recorder" 2>/dev/null || e2e_fail "the event recorder ended: $(cat "$E2E_ARTIFACTS/text_events.txt")"
  ((waited++ < E2E_TIMEOUT * 20)) || e2e_fail "the event recorder did not start"
  sleep 0.05
done
e2e_type "12"
e2e_key BackSpace
e2e_type "3.5"
e2e_key Left
e2e_type "0"
expected_events="listening
insert 1 at 0
caret 1
insert 2 at 1
caret 2
delete 2 at 1
caret 1
insert 3 at 1
caret 2
insert . at 2
caret 3
insert 5 at 3
caret 4
caret 3
insert 0 at 3
caret 4"
waited=0
until [[ "$(cat "$E2E_ARTIFACTS/text_events.txt")" == "$expected_events" ]]; do
  ((waited++ < E2E_TIMEOUT * 2)) || break
  sleep 0.5
done
# Anything reported late would follow the expected lines.
sleep 0.5
kill "$recorder"
wait "$recorder" || true
e2e_expect_eq "$(cat "$E2E_ARTIFACTS/text_events.txt")" "$expected_events" \
  "the text events of 12, BackSpace, 3.5, Left, 0"

e2e_key Tab
e2e_type "7"
e2e_key Tab Tab space   # the result box, the button, pressed: 13.05 + 7

expected="application|quorvel|
  filler|Quorvel|
    text|第一个数|13.05
    text|第二个数|7
    text|结果|20.05
    label|=|
    push button|计算|
    combo box|运算符|+
    label|作者：林晓舟 电话：5550123 QQ：5550456|
    notification|结果 20.05|"
waited=0
until tree=$("$python" "$tree_reader" "$E2E_PROGRAM_PID" 2>&1) && [[ "$tree" == "$expected" ]]; do
  ((waited++ < E2E_TIMEOUT * 2)) || break
  sleep 0.5
done
printf '%s\n' "$tree" >"$E2E_ARTIFACTS/tree.txt"
e2e_expect_eq "$tree" "$expected" "the accessible tree"

e2e_key Escape
e2e_expect_exit 0
e2e_pass
