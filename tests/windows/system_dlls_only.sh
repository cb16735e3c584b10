#!/usr/bin/env bash
# Checks that a Windows program imports only DLLs that come with Windows itself, so it runs
# without any DLL beside it (the C++ run-time, libgcc and winpthread are linked in).
# Usage: system_dlls_only.sh OBJDUMP PROGRAM
set -euo pipefail
objdump=$1 program=$2

mapfile -t dlls < <("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p')
((${#dlls[@]} > 0)) || { echo "FAIL: no imported DLLs found in $program" >&2; exit 1; }
echo "$(basename "$program") imports: ${dlls[*]}"
status=0
for dll in "${dlls[@]}"; do
  case "${dll,,}" in
    kernel32.dll | user32.dll | gdi32.dll | shell32.dll | advapi32.dll | comctl32.dll | \
      comdlg32.dll | ole32.dll | oleaut32.dll | oleacc.dll | msvcrt.dll | ucrtbase.dll | api-ms-win-*.dll) ;;
    *)
      echo "FAIL: $(basename "$program") needs $dll, which Windows does not bring" >&2
      status=1
      ;;
  esac
done
exit "$status"
