#!/usr/bin/env bash
# Builds the Windows packages with CPack and checks them under Wine as a user would get them:
# the ZIP holds the programs only; the installer, run silently in a fresh Wine prefix, puts
# quorvel.exe, quorvel-calc.exe, a Start-menu shortcut to quorvel.exe and an uninstaller in
# its default folder, the installed quorvel-calc.exe and quorvel.exe calculate, and the
# uninstaller removes all of it. The default folder is Program Files\Quorvel for the 64-bit
# installer; for the 32-bit one it is where Windows puts 32-bit programs, Program Files (x86)
# on 64-bit Windows (the test prefix is 64-bit whenever it has a syswow64 folder).
# Usage: installer_test.sh WINE_RUN BUILD_DIR WORK_DIR
set -euo pipefail
wine_run=$1 build_dir=$2 work=$3

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work/packages"
cpack --config "$build_dir/CPackConfig.cmake" -G "NSIS;ZIP" -B "$work/packages" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }

shopt -s nullglob
installers=("$work"/packages/quorvel-*-win64-setup.exe "$work"/packages/quorvel-*-win32-setup.exe)
zips=("$work"/packages/quorvel-*-win*.zip)
((${#installers[@]} == 1)) || fail "expected one quorvel-<version>-win64-setup.exe or -win32-setup.exe, found ${installers[*]:-none}"
((${#zips[@]} == 1)) || fail "expected one portable ZIP, found ${zips[*]:-none}"
installer=${installers[0]}
echo "installer: $(basename "$installer"), zip: $(basename "${zips[0]}")"

# The ZIP: one top folder with the programs and nothing else.
zip_files=$(cmake -E tar tf "${zips[0]}" | grep -v '/$' | sed 's|^[^/]*/||' | sort)
[[ "$zip_files" == $'quorvel-calc.exe\nquorvel.exe' ]] || fail "the ZIP holds: $zip_files"

prefix=$work/prefix
"$wine_run" --create "$prefix"
trap '"$wine_run" --stop "$prefix"' EXIT
drive_c=$prefix/drive_c
program_files="Program Files"
if [[ "$installer" == *-win32-setup.exe && -d "$drive_c/windows/syswow64" ]]; then
  program_files="Program Files (x86)"
fi
install_dir=$drive_c/$program_files/Quorvel
windows_dir="C:\\$program_files\\Quorvel"

# The prefix's registry as Wine keeps it on disk (both views; "\\" for each backslash), once
# the Wine server has saved it: every program of the prefix has ended by then.
registry_text() {
  WINEPREFIX=$prefix wineserver -w
  cat "$prefix/system.reg" "$prefix/user.reg"
}

"$wine_run" "$prefix" "$installer" /S || fail "the silent install ended with status $?"
[[ -f "$install_dir/quorvel-calc.exe" ]] || fail "quorvel-calc.exe is not in $windows_dir"
[[ -f "$install_dir/quorvel.exe" ]] || fail "quorvel.exe is not in $windows_dir"
[[ -f "$install_dir/Uninstall.exe" ]] || fail "no uninstaller in $windows_dir"
echo "installed into $windows_dir"
# The entry in the list of programs shows the program's icon, not the folder's.
icon=$(registry_text | grep -i -m 1 '^"DisplayIcon"=.*quorvel' || true)
expected_icon="\"DisplayIcon\"=\"${windows_dir//\\/\\\\}\\\\quorvel.exe\""
[[ "$icon" == "$expected_icon" ]] || fail "the uninstall entry's icon is $icon, expected $expected_icon"
installed=$(cd "$install_dir" && find . -type f | sort | tr '\n' ' ')
[[ "$installed" == "./Uninstall.exe ./quorvel-calc.exe ./quorvel.exe " ]] || fail "installed files: $installed"

shortcuts=$(find "$drive_c" -path '*Start Menu*' -name '*.lnk' -path '*Quorvel*' | sort)
echo "shortcuts:"$'\n'"$shortcuts"
grep -q '/Quorvel\.lnk$' <<<"$shortcuts" || fail "no Start-menu shortcut to the program"

result=$("$wine_run" "$prefix" "$windows_dir\\quorvel-calc.exe" 2 / 3)
[[ "$result" == "0.6666666666667" ]] || fail "the installed quorvel-calc.exe printed '$result'"
echo "installed quorvel-calc.exe 2 / 3 -> $result"

# The installed window program, used as a person would on a virtual screen of its own.
"$(dirname "${BASH_SOURCE[0]}")/../ui/win32/quorvel_e2e.sh" "$wine_run" "$prefix" \
  "$windows_dir\\quorvel.exe" "$work/installed_quorvel" || fail "the installed quorvel.exe did not work"
echo "installed quorvel.exe: computed, ended with status 0 on Esc"

# The uninstaller copies itself away and runs from there, so it ends before its work is done:
# wait for the folder to go.
"$wine_run" "$prefix" "$windows_dir\\Uninstall.exe" /S || fail "the silent uninstall ended with status $?"
for _ in $(seq 1 60); do
  [[ -e "$install_dir" ]] || break
  sleep 1
done
[[ ! -e "$install_dir" ]] || fail "$windows_dir is still there after uninstalling: $(ls -A "$install_dir")"
left=$(find "$drive_c" -path '*Start Menu*' -path '*Quorvel*' | sort)
[[ -z "$left" ]] || fail "left in the Start menu: $left"
# Nothing of Quorvel stays in the registry, not even an empty key of its vendor's. (Windows'
# own record of the programs that ran, MuiCache, is not the installer's.)
left=$(registry_text | grep -i -E 'quorvel' | grep -v -i 'MuiCache' || true)
[[ -z "$left" ]] || fail "left in the registry: $left"
echo "uninstalled: $windows_dir, the Start-menu folder and the registry entries are gone"
