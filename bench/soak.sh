#!/usr/bin/env bash
# Resident memory of the real window over a long session: N rounds of a person's use, each
# a paste into the first operand box (over its old text), a run of typing into the second,
# and a calculation (Space on the focused button), on a private Xvfb screen driven with
# xdotool. Prints VmRSS (from /proc/PID/status) after a warm-up and after the N rounds, the
# growth and the growth per round. A round makes two edits; 5,000 rounds are 10,000 edits.
#
#   bench/soak.sh [ROUNDS] [QUORVEL_PROGRAM]
#
# Environment: PASTE_LENGTH, the digits pasted each round (default 1000); WARMUP, rounds
# before the first reading (default 50). The screen's and program's logs (and failure.png
# when something fails) go to build/soak. Needs Xvfb, xdotool, xclip (scripts/setup.sh test).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
rounds=${1:-5000}
program=${2:-$root/build/dev/src/app/quorvel}
paste_length=${PASTE_LENGTH:-1000}
warmup=${WARMUP:-50}
[[ "$rounds" =~ ^[0-9]+$ ]] || { echo "usage: $0 [ROUNDS] [QUORVEL_PROGRAM]" >&2; exit 2; }

# The end-to-end helpers start the screen and the program and stop both at the end.
source "$root/tests/e2e/e2e_lib.sh"
e2e_begin "$program" "$root/build/soak"
e2e_start_display 1024x768
e2e_start_program

resident_kb() {
  awk '/^VmRSS:/ { print $2 }' "/proc/$E2E_PROGRAM_PID/status"
}

# The keys of one round, from the first operand box back to it. Tab order: first operand,
# second operand, result, button, operator list.
round_keys=(ctrl+a ctrl+v Tab ctrl+a 4 2 period 5 e 3 Tab Tab space Tab Tab)

# wait_for_copy: waits until the program owns the clipboard, that is until it has handled the
# ctrl+c sent last and with it every key sent before (its copy offers text/plain, xclip's
# does not).
wait_for_copy() {
  local waited=0
  until timeout 5 xclip -selection clipboard -o -t TARGETS 2>/dev/null | grep -qx 'text/plain'; do
    ((waited++ < E2E_TIMEOUT * 10)) || e2e_fail "the program did not copy within $E2E_TIMEOUT s"
    sleep 0.1
  done
}

# run_rounds COUNT: sends COUNT rounds in batches. Each batch ends with a copy of the first
# box, which holds the pasted text then, and is awaited before xclip takes the clipboard back
# for the next batch: the X queue does not grow and every paste pastes the same text.
run_rounds() {
  local done_rounds=0 batch i
  while ((done_rounds < $1)); do
    batch=$(($1 - done_rounds < 100 ? $1 - done_rounds : 100))
    local keys=()
    for ((i = 0; i < batch; i++)); do keys+=("${round_keys[@]}"); done
    e2e_set_clipboard "$paste"
    xdotool key --delay 0 -- "${keys[@]}" ctrl+a ctrl+c || e2e_fail "xdotool could not press the keys"
    wait_for_copy
    done_rounds=$((done_rounds + batch))
  done
  E2E_COPIED=$(timeout 5 xclip -selection clipboard -o) || e2e_fail "cannot read the clipboard"
}

paste=$(printf '1%.0s' $(seq 1 "$paste_length"))
e2e_set_clipboard "$paste"
start_kb=$(resident_kb)
run_rounds "$warmup"
[[ "$E2E_COPIED" == "$paste" ]] || e2e_fail "the first box does not hold the pasted text"
before_kb=$(resident_kb)
started=$SECONDS
run_rounds "$rounds"
after_kb=$(resident_kb)
[[ "$E2E_COPIED" == "$paste" ]] || e2e_fail "the first box does not hold the pasted text"
e2e_key Escape
e2e_expect_exit 0

growth_kb=$((after_kb - before_kb))
printf 'rounds %d (%d edits), paste %d digits, %d s\n' "$rounds" $((2 * rounds)) \
  "$paste_length" $((SECONDS - started))
printf 'VmRSS at start %d kB, after %d warm-up rounds %d kB, after %d rounds %d kB\n' \
  "$start_kb" "$warmup" "$before_kb" "$rounds" "$after_kb"
awk -v kb="$growth_kb" -v rounds="$rounds" 'BEGIN {
  printf "growth %d kB (%.1f MB), %.3f kB per round\n", kb, kb / 1024, (rounds > 0 ? kb / rounds : 0)
}'
