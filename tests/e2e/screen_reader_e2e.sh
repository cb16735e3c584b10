#!/usr/bin/env bash
# What a screen reader speaks: Orca, Debian's screen reader, runs with the program on the
# accessibility bus of a D-Bus session of its own, its speech going through speech-dispatcher's
# dummy module to no sound device, and the test reads what it speaks from Orca's debug log
# ("SPEECH OUTPUT" lines, written line by line: orca_logging_each_line.py). Orca's settings,
# in a home folder of the test's own: key echo off, echo by character on. A table of keys and
# what each must make Orca speak: each control on focus, the operator on focus and after Down
# and Up on the closed box, each character typed or deleted, the caret's character after
# Left, the line of the boxes in flat review, where-am-I on the operator box, and the result
# after Space on 计算.
#   screen_reader_e2e.sh PROGRAM ARTIFACT_DIR
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
e2e_run_in_session_bus "$@"
e2e_begin "$@"
python=/usr/bin/python3   # Debian's, which holds pyatspi
for tool in orca speech-dispatcher; do
  command -v "$tool" >/dev/null || e2e_fail "$tool is not installed (scripts/setup.sh test)"
done
"$python" -c 'import pyatspi' 2>/dev/null || e2e_fail "pyatspi is missing (scripts/setup.sh test)"

# Nothing of the developer's own settings, sessions or sound (the runtime folder is the run's
# own already: e2e_run_in_session_bus).
export HOME=$E2E_TMP/home XDG_CONFIG_HOME=$E2E_TMP/config XDG_DATA_HOME=$E2E_TMP/data
export XDG_CACHE_HOME=$E2E_TMP/cache
mkdir -p "$HOME" "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME/orca" "$XDG_CACHE_HOME"

e2e_start_display 1024x768
"$python" -c 'import pyatspi; pyatspi.Registry.getDesktop(0)' >/dev/null 2>&1 ||
  e2e_fail "the AT-SPI registry does not start"

# speech-dispatcher in the foreground on its socket in XDG_RUNTIME_DIR, where Orca looks.
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
LogLevel 3
LogDir "$E2E_ARTIFACTS"
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "alsa"
AudioALSADevice "null"
CONF
e2e_start_helper speech-dispatcher.out speech-dispatcher --run-single --timeout 0 \
  --config-dir "$XDG_CONFIG_HOME/speech-dispatcher"
speechd_pid=$E2E_HELPER_PID
waited=0
until [[ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ]]; do
  kill -0 "$speechd_pid" 2>/dev/null ||
    e2e_fail "speech-dispatcher ended at start: $(cat "$E2E_ARTIFACTS/speech-dispatcher.out")"
  ((waited++ < E2E_TIMEOUT * 20)) || e2e_fail "speech-dispatcher did not start"
  sleep 0.05
done

cat >"$XDG_DATA_HOME/orca/user-settings.conf" <<'CONF'
{"general": {"firstStart": false, "enableKeyEcho": false, "enableEchoByCharacter": true,
             "enableEchoByWord": false},
 "profiles": {"default": {"profile": ["Default", "default"], "enableKeyEcho": false,
                          "enableEchoByCharacter": true, "enableEchoByWord": false}},
 "pronunciations": {}, "keybindings": {}}
CONF
# Orca refuses to start beside another Orca of the same user (another run of this test).
orca_running() {
  local comm
  for comm in /proc/[0-9]*/comm; do
    [[ "$(cat "$comm" 2>/dev/null)" == orca ]] && return 0
  done
  return 1
}
waited=0
while orca_running; do
  ((waited++ < 60 * 2)) || e2e_fail "another Orca of this user is still running after 60 s"
  sleep 0.5
done
log=$E2E_ARTIFACTS/orca-debug.log
e2e_start_helper orca.out "$python" "$(dirname "${BASH_SOURCE[0]}")/orca_logging_each_line.py" \
  "$log" --user-prefs "$XDG_DATA_HOME/orca"
orca_pid=$E2E_HELPER_PID

# The texts Orca has sent to speech so far, one a line.
spoken() {
  [[ -f "$log" ]] || return 0
  { grep -a -F " - SPEECH OUTPUT: '" "$log" || true; } |
    sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)' \{0,1\}[[{].*$/\1/p"
}
# expect_speech WHAT LINE...: waits until Orca has spoken LINE... since the last check (and a
# moment more, for anything spoken after them), then checks that it spoke exactly those. Waits
# at most SPEECH_WAIT seconds (E2E_TIMEOUT unless given).
heard=0
expect_speech() {
  local what=$1
  shift
  local expected
  expected=$(printf '%s\n' "$@")
  local now until=$((SECONDS + ${SPEECH_WAIT:-$E2E_TIMEOUT}))
  while :; do
    kill -0 "$orca_pid" 2>/dev/null || e2e_fail "Orca ended: $(cat "$E2E_ARTIFACTS/orca.out")"
    now=$(spoken | tail -n +$((heard + 1)))
    [[ "$now" == "$expected" ]] && break
    ((SECONDS < until)) || break
    sleep 0.1
  done
  sleep 0.3
  now=$(spoken | tail -n +$((heard + 1)))
  heard=$(spoken | wc -l)
  e2e_expect_eq "$now" "$expected" "spoken after $what"
}
# Orca takes a few seconds to start, many more on a busy machine.
SPEECH_WAIT=60 expect_speech "Orca's start" "Screen reader on."

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
e2e_start_program
expect_speech "the window's start" "Quorvel." "第一个数 text."

# Keys (xdotool's names) and what Orca speaks after them (lines joined by "|"), one key at a
# time as a person types: Orca drops a change when a newer one of the same kind is already
# waiting, so keys sent faster than it keeps up would not all be echoed.
steps=(
  "1"          "1"
  "2"          "2"
  "BackSpace"  "2"
  "3"          "3"
  "period"     "."
  "5"          "5"
  "Left"       "5"
  "0"          "0"
  "Tab"        "第二个数 text."
  "7"          "7"
  "Tab"        "结果 text."
  "Tab"        "计算 push button."
  "Tab"        "运算符 combo box.|+"
  "Down"       "-"
  "Up"         "+"
  "Down"       "-"
  "KP_Up"      "13.05 运算符 7"    # flat review's line: the operator box between the numbers
  "KP_Enter"   "运算符 combo box.|-"   # where am I
  "shift+Tab"  "计算 push button."
  "space"      "notification 结果 6.05."   # 13.05 - 7, the focus staying on the button
)
for ((step = 0; step < ${#steps[@]}; step += 2)); do
  IFS='|' read -r -a lines <<<"${steps[step + 1]}"
  e2e_key "${steps[step]}"
  expect_speech "${steps[step]}" "${lines[@]}"
done

e2e_key Escape
e2e_expect_exit 0
e2e_pass
