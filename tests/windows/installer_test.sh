#!/usr/bin/env bash
# Builds the Windows packages with CPack and checks them under Wine as a user would get them:
# the ZIP holds the programs only; the installer, run silently in a fresh Wine prefix, puts
# quorvel.exe, quorvel-calc.exe, a Start-menu shortcut to quorvel.exe and an uninstaller in
# its default folder, the installed quorvel-calc.exe and quorvel.exe calculate, and the
# uninstaller removes all of it, also the copy of itself it runs from in Temp. The default
# folder is Program Files\Quorvel for the 64-bit installer; for the 32-bit one it is where
# Windows puts 32-bit programs, Program Files (x86) on 64-bit Windows (the test prefix is
# 64-bit whenever it has a syswow64 folder).
# On 64-bit Windows the two installers stand side by side, each with its keys in its own
# registry view. So the prefix gets both views, with a marker for Program Files in the other
# view's ProgramFilesDir (the installer must not take it), and the other installer's
# install is laid out beforehand (its folder, Start-menu folder and uninstall entry): this
# install and uninstall must leave all of it as it was.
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
other_program_files="Program Files (x86)" other_menu="Quorvel (32-bit)" own_menu=Quorvel
own_view=64 other_view=32
if [[ "$installer" == *-win32-setup.exe ]]; then
  own_view=32 other_view=64
  other_program_files="Program Files" other_menu="Quorvel" own_menu="Quorvel (32-bit)"
  if [[ -d "$drive_c/windows/syswow64" ]]; then
    program_files="Program Files (x86)"
  else
    other_view=""  # 32-bit Windows: one view, no other installer
  fi
fi
install_dir=$drive_c/$program_files/Quorvel
windows_dir="C:\\$program_files\\Quorvel"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorvel'

# The other installer's install, as it would be, and a marker for Program Files in the other
# registry view.
if [[ -n "$other_view" ]]; then
  "$wine_run" "$prefix" reg add 'HKLM\Software\Microsoft\Windows\CurrentVersion' \
    /v ProgramFilesDir /d 'C:\Marker of the other view' /f "/reg:$other_view" >/dev/null
  "$wine_run" "$prefix" reg add "$uninstall_key" /v DisplayName /d "The other Quorvel" /f \
    "/reg:$other_view" >/dev/null
  other_dir=$drive_c/$other_program_files/Quorvel
  mkdir -p "$other_dir" "$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$other_menu"
  echo other >"$other_dir/quorvel.exe"
  echo other >"$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$other_menu/Quorvel.lnk"
fi
other_untouched() {
  [[ -z "$other_view" ]] && return 0
  [[ "$(cat "$other_dir/quorvel.exe")" == other ]] || fail "the other install's folder changed: $1"
  [[ -f "$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$other_menu/Quorvel.lnk" ]] ||
    fail "the other install's Start-menu folder changed: $1"
  "$wine_run" "$prefix" reg query "$uninstall_key" /v DisplayName "/reg:$other_view" |
    grep -q 'The other Quorvel' || fail "the other install's uninstall entry changed: $1"
}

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
# The entry is in the installer's own registry view.
"$wine_run" "$prefix" reg query "$uninstall_key" /v DisplayIcon "/reg:$own_view" >/dev/null ||
  fail "no uninstall entry in the $own_view-bit registry view"
other_untouched "after installing"
[[ ! -e "$drive_c/Marker of the other view" ]] || fail "installed into the other view's Program Files"
installed=$(cd "$install_dir" && find . -type f | sort | tr '\n' ' ')
[[ "$installed" == "./Uninstall.exe ./quorvel-calc.exe ./quorvel.exe " ]] || fail "installed files: $installed"

shortcuts=$(find "$drive_c" -path '*Start Menu*' -name '*.lnk' -path '*Quorvel*' | sort)
echo "shortcuts:"$'\n'"$shortcuts"
grep -q -F "/$own_menu/Quorvel.lnk" <<<"$shortcuts" || fail "no Start-menu shortcut to the program"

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
# The uninstaller's copy in Temp goes once it has ended.
for _ in $(seq 1 60); do
  left=$(find "$drive_c" -ipath '*temp*' -name '~nsu*' | sort)
  [[ -n "$left" ]] || break
  sleep 1
done
[[ -z "$left" ]] || fail "the uninstaller's copy is left in Temp: $left"
other_untouched "after uninstalling"
if [[ -n "$other_view" ]]; then
  "$wine_run" "$prefix" reg delete "$uninstall_key" /f "/reg:$other_view" >/dev/null
  rm -rf "$other_dir" "$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$other_menu"
fi
left=$(find "$drive_c" -path '*Start Menu*' -path '*Quorvel*' | sort)
[[ -z "$left" ]] || fail "left in the Start menu: $left"
# Nothing of Quorvel stays in the registry, not even an empty key of its vendor's. (Windows'
# own record of the programs that ran, MuiCache, is not the installer's.)
left=$(registry_text | grep -i -E 'quorvel' | grep -v -i 'MuiCache' || true)
[[ -z "$left" ]] || fail "left in the registry: $left"
echo "uninstalled: $windows_dir, the Start-menu folder and the registry entries are gone"
