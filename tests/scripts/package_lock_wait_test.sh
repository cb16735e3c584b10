#!/usr/bin/env bash
# scripts/setup.sh waits for another package manager's lock instead of failing at once. The
# locks are taken here on scratch files with POSIX record locks, as apt and dpkg take theirs
# (through python3's fcntl.lockf), so the machine's real package database is never touched.
# Usage: package_lock_wait_test.sh SETUP_SCRIPT
set -euo pipefail
# shellcheck source=/dev/null
source "$1"
work=$(mktemp -d)
holders=()
cleanup() {
  local pid
  for pid in "${holders[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# hold_lock FILE SECONDS: a background process that holds a write lock on FILE for SECONDS;
# returns once the lock is taken.
hold_lock() {
  local file=$1 seconds=$2
  rm -f "$file.taken"
  python3 -c '
import fcntl, os, sys, time
with open(sys.argv[1], "w") as lock:
    fcntl.lockf(lock, fcntl.LOCK_EX)
    open(sys.argv[1] + ".taken", "w").close()
    time.sleep(float(sys.argv[2]))
' "$file" "$seconds" &
  holders+=($!)
  local _
  for _ in $(seq 1 100); do
    [[ -e "$file.taken" ]] && return 0
    sleep 0.1
  done
  fail "the lock on $file was not taken"
}

frontend=$work/lock-frontend
lists=$work/lists-lock
touch "$frontend" "$lists"

# Nothing held, one file missing: no wait and nothing said.
output=$(quorvel_wait_for_package_locks 5 "$frontend" "$work/absent" 2>&1) ||
  fail "no lock held, yet the wait failed: $output"
[[ -z "$output" ]] || fail "no lock held, yet it said: $output"

# The second of the files is held for 2 s: one line naming the holder, then it goes on.
hold_lock "$lists" 2
holder=${holders[-1]}
started=$SECONDS
output=$(quorvel_wait_for_package_locks 30 "$frontend" "$lists" 2>&1) ||
  fail "the wait for a lock released after 2 s failed: $output"
((SECONDS - started >= 1)) || fail "it went on while the lock was still held"
[[ $(wc -l <<<"$output") -eq 1 ]] || fail "expected one line while waiting, got: $output"
[[ "$output" == *"(process $holder)"* ]] || fail "the line does not name process $holder: $output"
echo "waited $((SECONDS - started)) s: $output"

# Held past the bound: it gives up with a reason and a failure status.
hold_lock "$frontend" 30
status=0
output=$(quorvel_wait_for_package_locks 2 "$frontend" "$lists" 2>&1) || status=$?
((status != 0)) || fail "a lock held past the bound did not fail the wait"
[[ "$output" == *"still holds the package database after 2 s"* ]] ||
  fail "giving up does not say why: $output"
echo "gave up: ${output##*$'\n'}"
