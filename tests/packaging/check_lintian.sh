#!/usr/bin/env bash
# The Debian package passes lintian with no error and no warning (its informational notes are
# printed, not counted).
#   check_lintian.sh BUILD_DIR SCRATCH
set -euo pipefail
build_dir=$1
scratch=$2
command -v lintian >/dev/null ||
  { echo "FAIL: lintian is not installed (scripts/setup.sh test)" >&2; exit 1; }

rm -rf "$scratch"
mkdir -p "$scratch"
cpack --config "$build_dir/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" ||
  { cat "$scratch/cpack.log"; exit 1; }
mapfile -t debs < <(find "$scratch" -maxdepth 1 -name '*.deb')
((${#debs[@]} == 1)) || { echo "FAIL: expected one .deb, found ${#debs[@]}" >&2; exit 1; }

if ! lintian --display-info --fail-on error,warning "${debs[0]}"; then
  echo "FAIL: lintian reports errors or warnings on ${debs[0]}" >&2
  exit 1
fi
echo "ok: ${debs[0]}"
