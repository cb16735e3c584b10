#!/usr/bin/env bash
# Checks the DLLs a Windows program imports: only DLLs that come with Windows itself, so it
# runs without any DLL beside it (the C++ run-time, libgcc and winpthread are linked in); and
# none of the DLLs named after the program, which it loads itself when they are first needed.
# Usage: imported_dlls.sh OBJDUMP PROGRAM [DLL_LOADED_ON_FIRST_USE...]
set -euo pipefail
objdump=$1 program=$2
shift 2
name=$(basename "$program")

mapfile -t dlls < <("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p')
((${#dlls[@]} > 0)) || { echo "FAIL: no imported DLLs found in $program" >&2; exit 1; }
echo "$name imports: ${dlls[*]}"
status=0
for dll in "${dlls[@]}"; do
  case "${dll,,}" in
    kernel32.dll | user32.dll | gdi32.dll | shell32.dll | advapi32.dll | comctl32.dll | \
      comdlg32.dll | ole32.dll | oleaut32.dll | oleacc.dll | msvcrt.dll | ucrtbase.dll | api-ms-win-*.dll) ;;
    *)
      echo "FAIL: $name needs $dll, which Windows does not bring" >&2
      status=1
      ;;
  esac
  for deferred in "$@"; do
    if [[ "${dll,,}" == "${deferred,,}" ]]; then
      echo "FAIL: $name imports $dll, which it should load on first use" >&2
      status=1
    fi
  done
done
exit "$status"
