#!/bin/bash
# Runs "quorvel-calc --batch parse" as a script's coprocess: writes one line at a time and reads
# its answer, and a rejected line's report on standard error, before writing the next line. An
# answer that does not come fails the test after a timeout instead of hanging it. Then checks
# that with standard error sent to standard output each report stands right before its line's
# empty output line (standard output a file, which both platforms can tell is one).
# Usage: batch_round_trip_test.sh CALC WORK_DIR
set -u
calc=$1
work_dir=$2
# The first answer also waits for the program to start (under Wine, for Wine to start).
first_answer_seconds=20
answer_seconds=1

fail() {
  echo "batch round trip: $*" >&2
  kill "$calc_pid" 2>/dev/null
  exit 1
}

mkdir -p "$work_dir"
errors_fifo=$work_dir/errors
rm -f "$errors_fifo"
mkfifo "$errors_fifo" || exit 1

coproc CALC { exec "$calc" --batch parse 2>"$errors_fifo"; }
calc_pid=$CALC_PID
to_calc=${CALC[1]}
from_calc=${CALC[0]}
exec {errors}<"$errors_fifo"

# ask LINE ANSWER SECONDS: writes LINE and expects ANSWER as the next output line within SECONDS.
ask() {
  printf '%s\n' "$1" >&"$to_calc" || fail "cannot write '$1'"
  local answer
  IFS= read -r -t "$3" -u "$from_calc" answer ||
    fail "no answer to '$1' within $3 s (the input is still open)"
  [[ $answer == "$2" ]] || fail "'$1' answered '$answer', expected '$2'"
}

# expect_report REPORT: the next line on standard error, within a second.
expect_report() {
  local report
  IFS= read -r -t "$answer_seconds" -u "$errors" report ||
    fail "no report within $answer_seconds s (the input is still open), expected '$1'"
  [[ $report == "$1" ]] || fail "reported '$report', expected '$1'"
}

ask 312E35 3ff8000000000000 "$first_answer_seconds"
ask 3132 4028000000000000 "$answer_seconds"
ask zz "" "$answer_seconds"
expect_report "line 3: 'z' at column 1 is not a hex digit"
ask 2D30 8000000000000000 "$answer_seconds"
ask 313 "" "$answer_seconds"
expect_report "line 5: odd number of hex digits (3)"

# The end of the input ends the program.
exec {to_calc}>&-
IFS= read -r -t "$first_answer_seconds" -u "$from_calc" rest
read_status=$?
((read_status == 0)) && fail "output after the last answer: '$rest'"
((read_status > 128)) && fail "still running $first_answer_seconds s after the input ended"
wait "$calc_pid"
status=$?
[[ $status == 1 ]] || fail "exit status $status after rejected lines, expected 1"

# A file, not a pipe: Windows cannot tell whether two pipe handles are the same pipe.
merged_file=$work_dir/merged
printf '312E35\nzz\n3132\n' | "$calc" --batch parse >"$merged_file" 2>&1
merged=$(<"$merged_file")
expected=$'3ff8000000000000\nline 2: \'z\' at column 1 is not a hex digit\n\n4028000000000000'
[[ $merged == "$expected" ]] ||
  fail "with 2>&1 the output is"$'\n'"$merged"$'\n'"expected"$'\n'"$expected"
