#!/usr/bin/env bash
# Checks that quorvel.exe does not import the libraries it loads only when they are first
# needed (screen readers' oleacc, oleaut32 and COM's ole32; comctl32, which it does without),
# so that a start maps none of them.
# Usage: loaded_on_first_use.sh OBJDUMP PROGRAM
set -euo pipefail
objdump=$1 program=$2

mapfile -t dlls < <("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p')
((${#dlls[@]} > 0)) || { echo "FAIL: no imported DLLs found in $program" >&2; exit 1; }
echo "$(basename "$program") imports: ${dlls[*]}"
status=0
for dll in "${dlls[@]}"; do
  case "${dll,,}" in
    oleacc.dll | oleaut32.dll | ole32.dll | comctl32.dll | combase.dll)
      echo "FAIL: $(basename "$program") imports $dll, which it should load on first use" >&2
      status=1
      ;;
  esac
done
exit "$status"
