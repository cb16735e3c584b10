#!/usr/bin/env bash
# The programs carry every protection of Debian's hardening: hardening-check (devscripts) must
# say "yes" to each of its checks (PIE, stack protector, fortified functions, read-only
# relocations, immediate binding, stack-clash protection, control-flow protection), with two
# exceptions where it cannot see what is there, which are checked in the code instead:
#   - Stack clash: hardening-check knows only the probe loop GCC writes for frames of variable
#     size; for a large fixed frame GCC 12 probes each page in a loop of its own form
#     (sub rsp,0x1000; or QWORD PTR [rsp],0x0; ...). A program with no frame that large has no
#     probe at all, so either such probes must be found, or the debug information must show
#     every unit compiled with -fstack-clash-protection.
#   - Control flow (CET): the linker marks a program only when every object in it is marked,
#     and Debian 12's C library start files (Scrt1.o, crti.o) are not. Where they are not,
#     main must begin with endbr64 (the code is compiled for it); where they are, the mark is
#     required.
#   check_hardening.sh PROGRAM...
set -uo pipefail
for tool in hardening-check objdump readelf; do
  command -v "$tool" >/dev/null ||
    { echo "FAIL: $tool is not installed (scripts/setup.sh test)" >&2; exit 1; }
done

start_file=$(${CXX:-c++} -print-file-name=Scrt1.o)
start_files_marked=no
readelf -n "$start_file" 2>/dev/null | grep -q 'x86 feature: IBT, SHSTK' && start_files_marked=yes

failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

for program in "$@"; do
  report=$(hardening-check "$program" 2>&1)
  printf '%s\n' "$report"
  checks=$(grep -c '^ [^:]*: ' <<<"$report")
  ((checks == 7)) || fail "$program: $checks checks reported, expected 7"
  code=$(objdump -d --no-show-raw-insn -M intel "$program")
  while IFS= read -r line; do
    [[ "$line" == *": yes"* ]] && continue
    case "$line" in
      " Stack clash protection: unknown"*)
        if grep -A1 -E 'sub +rsp,0x1000$' <<<"$code" | grep -q -E 'or +QWORD PTR \[rsp\],0x0$'; then
          echo "$program: stack-clash probes found in the code"
          continue
        fi
        producers=$(readelf --debug-dump=info "$program" 2>/dev/null | grep 'DW_AT_producer')
        if [[ -n "$producers" ]] && ! grep -v -q -e '-fstack-clash-protection' <<<"$producers"; then
          echo "$program: every unit compiled with -fstack-clash-protection (no frame needs a probe)"
          continue
        fi
        ;;
      " Control flow integrity: no"*)
        if [[ "$start_files_marked" == no ]] &&
          grep -A2 -E '^[0-9a-f]+ <main>:$' <<<"$code" | grep -q endbr64; then
          echo "$program: main begins with endbr64 (the start files in $start_file carry no CET mark)"
          continue
        fi
        ;;
    esac
    fail "$program:$line"
  done < <(grep '^ [^:]*: ' <<<"$report")
done
exit "$failed"
