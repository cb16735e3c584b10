#!/usr/bin/env bash
# Start-up time and resident memory of quorvel.exe next to the same window in plain Win32
# (bench/plain_win32_window.cpp, which the windows presets build), under Wine on one Xvfb
# screen, measured side by side in one run.
#
#   bench/startup_windows.sh [BUILD_DIR [QUORVEL_EXE]]
#
# BUILD_DIR is build/windows by default; a 32-bit build such as build/windows-x86 runs under
# scripts/wine32. QUORVEL_EXE measures another quorvel.exe of the same machine type (an older
# build kept for comparison) against BUILD_DIR's plain window.
#
# For each start: the time from starting the program (wine PROGRAM.exe) to its window being
# mapped and painted (bench/startup_probe.cpp), the processor time the Wine process had used
# by then, and its resident memory (RSS, and PSS, which shares library pages among their
# users) SETTLE_MS after that. The two programs take turns, RUNS rounds after one warm-up
# round; the median and the minimum of each are printed, then quorvel.exe's start-up as a
# multiple of the plain window's and its memory above it. On a machine busy with other work
# the elapsed time varies by whole seconds between starts; the processor time much less.
#
# Wine's desktop is kept warm, as in a session: the Wine server stays up for the whole run,
# and a hidden window (plain_win32_window.exe --keep-desktop) keeps the desktop process
# alive between the starts. The prefix is made for the run, with the Chinese font
# replacements the tests use (tests/ui/win32/chinese_fonts.sh), and removed afterwards.
#
# Environment: RUNS (default 9), SETTLE_MS (default 2000), SCREEN_SIZE (default 1366x768).
# Under scripts/wine32 the programs run on qemu's emulator: there only the memory compares
# with Windows.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${RUNS:-9}
settle_ms=${SETTLE_MS:-2000}
screen_size=${SCREEN_SIZE:-1366x768}
build=${1:-$root/build/windows}
build=$(cd "$build" && pwd)

quorvel=${2:-$build/src/app/quorvel.exe}
quorvel=$(cd "$(dirname "$quorvel")" && pwd)/$(basename "$quorvel")
plain=$build/bench/plain_win32_window.exe
for program in "$quorvel" "$plain"; do
  [[ -f "$program" ]] || { echo "$program is missing: build the windows preset first" >&2; exit 2; }
done
for tool in Xvfb c++ wine x86_64-w64-mingw32-objdump; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 2; }
done
if x86_64-w64-mingw32-objdump -f "$quorvel" | grep -q 'file format pei-i386'; then
  wine_run=$root/cmake/wine/wine32_run.sh
  export STARTUP_PROBE_GIVE_UP_S=180  # qemu's emulator starts a window in seconds, not ms
else
  wine_run=$root/cmake/wine/wine_run.sh
fi

work=$(mktemp -d)
prefix=$work/prefix
xvfb_pid=""
desktop_pid=""
cleanup() {
  if [[ -n "$desktop_pid" ]]; then kill "$desktop_pid" 2>/dev/null || true; fi
  if [[ -d "$prefix" ]]; then WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; fi
  if [[ -n "$xvfb_pid" ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

c++ -std=c++20 -O2 "$root/bench/startup_probe.cpp" -lX11 -o "$work/startup_probe"

# -displayfd: the server picks a free display itself and writes its number once it is ready.
Xvfb -displayfd 3 -screen 0 "${screen_size}x24" -nolisten tcp -noreset 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do
  grep -q '^[0-9]' "$work/display" 2>/dev/null && break
  sleep 0.05
done
grep -q '^[0-9]' "$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
display_number=$(head -n 1 "$work/display")
export DISPLAY=":$display_number"

echo "making the Wine prefix (about 30 s)"
"$wine_run" --create "$prefix"
"$root/tests/ui/win32/chinese_fonts.sh" "$wine_run" "$prefix"
WINEPREFIX=$prefix wineserver -p
"$wine_run" "$prefix" "$plain" --keep-desktop &
desktop_pid=$!

names=(plain-win32 quorvel.exe)
programs=("$plain" "$quorvel")

measure_round() {
  local round=$1 i result
  for i in "${!names[@]}"; do
    if ! result=$("$work/startup_probe" "$settle_ms" "$wine_run" "$prefix" "${programs[$i]}" \
        2>>"$work/${names[$i]}.log"); then
      echo "${names[$i]}: no painted window; its last messages:" >&2
      tail -n 5 "$work/${names[$i]}.log" >&2
      exit 1
    fi
    [[ "$round" == warm-up ]] || echo "$result" >>"$work/${names[$i]}.txt"
  done
}

median() {
  sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
column() {
  cut -d' ' -f"$2" "$work/$1.txt"
}

echo "startup_windows.sh: $runs alternating rounds after a warm-up, settle ${settle_ms} ms," \
  "screen $screen_size, $(basename "$wine_run")"
echo "quorvel.exe: $quorvel"
measure_round warm-up
for round in $(seq "$runs"); do
  measure_round "$round"
done

printf '\n%-12s %12s %10s %10s %10s %10s %10s %8s\n' program "start-up ms" "(minimum)" \
  "CPU ms" "(minimum)" "RSS MB" "(minimum)" "PSS MB"
for name in "${names[@]}"; do
  printf '%-12s %12.1f %10.1f %10.0f %10.0f %10.2f %10.2f %8.2f\n' "$name" \
    "$(column "$name" 1 | median)" "$(column "$name" 1 | sort -n | head -n 1)" \
    "$(column "$name" 4 | median)" "$(column "$name" 4 | sort -n | head -n 1)" \
    "$(column "$name" 2 | median | awk '{ print $1 / 1024 }')" \
    "$(column "$name" 2 | sort -n | head -n 1 | awk '{ print $1 / 1024 }')" \
    "$(column "$name" 3 | median | awk '{ print $1 / 1024 }')"
done
echo
awk -v q="$(column quorvel.exe 1 | median)" -v p="$(column plain-win32 1 | median)" \
  -v qm="$(column quorvel.exe 1 | sort -n | head -n 1)" \
  -v pm="$(column plain-win32 1 | sort -n | head -n 1)" \
  'BEGIN { printf "start-up quorvel.exe / plain window: %.3f (medians), %.3f (minimums)\n", q / p, qm / pm }'
awk -v q="$(column quorvel.exe 4 | median)" -v p="$(column plain-win32 4 | median)" \
  -v qm="$(column quorvel.exe 4 | sort -n | head -n 1)" \
  -v pm="$(column plain-win32 4 | sort -n | head -n 1)" \
  'BEGIN { printf "processor time to the painted window, quorvel.exe / plain window: %.3f (medians), %.3f (minimums)\n", q / p, qm / pm }'
awk -v q="$(column quorvel.exe 2 | median)" -v p="$(column plain-win32 2 | median)" \
  -v qp="$(column quorvel.exe 3 | median)" -v pp="$(column plain-win32 3 | median)" \
  'BEGIN { printf "quorvel.exe above the plain window: RSS %+.2f MB, PSS %+.2f MB (medians)\n", (q - p) / 1024, (qp - pp) / 1024 }'
for name in "${names[@]}"; do
  printf '%s runs (ms, RSS kB, PSS kB, CPU ms):' "$name"
  tr '\n' ';' <"$work/$name.txt"
  echo
done
