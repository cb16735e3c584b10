#!/usr/bin/env bash
# Makes sure this machine has what building and testing Quorvel needs. On Debian (and
# derivatives) it installs the missing packages with apt-get; on any system it then checks for
# the tools themselves and names every missing one in a single line.
# Usage: scripts/setup.sh [run|test]   (or source it and call quorvel_setup).
#   run   the compiler, CMake, Ninja, Qt 6 and the CJK fonts that show GBK text
#   test  everything in "run" plus the test, fuzz, benchmark, lint, packaging and Windows tools
#         (MinGW-w64, Wine, NSIS)

# Debian packages to build and start the calculator.
QUORVEL_RUN_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev          # Qt 6 Widgets (and QtTest), with the xcb and offscreen platforms
  qt6-wayland           # lets the window open on a Wayland desktop as well as on X11
  fonts-wqy-microhei    # a CJK font, so the Chinese captions are not empty boxes
  fonts-arphic-gbsn00lp # AR PL SungtiL GB, a Song face for the labels' "宋体"
  help2man              # quorvel-calc's manual page, made from its --help
)

# Debian packages to build and run every test, fuzzer, benchmark and check. libFuzzer's
# run-time comes in a package named after clang's major version; it is added once clang is
# installed (quorvel_clang_runtime_package).
QUORVEL_TEST_PACKAGES=(
  git
  libgtest-dev libgmock-dev
  libbenchmark-dev libfast-float-dev libfmt-dev libdouble-conversion-dev
  clang                 # the fuzz preset
  clang-format clang-tidy
  ccache                # compiler cache shared by every preset, worktree and clone
  xvfb xauth xdotool xclip x11-utils imagemagick   # end-to-end tests on a virtual display
  weston                                           # ... and on a headless Wayland compositor
  openbox                                          # ... and under a window manager with frames
  at-spi2-core python3-pyatspi dbus-daemon         # ... and as a screen reader reads it
  orca speech-dispatcher                           # ... and as Orca speaks it (to no sound device)
  iproute2                                         # ... and the sockets it holds (ss)
  appstream desktop-file-utils                     # validate the launcher and metainfo
  dpkg-dev file                                    # CPack derives the .deb dependencies
  devscripts                                       # hardening-check on the programs
  lintian                                          # Debian's checks of the .deb
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix   # the Windows builds (MinGW-w64)
  wine wine64           # runs the 64-bit Windows tests and quorvel-calc.exe (the command is wine)
  nsis                  # CPack's NSIS generator makes the Windows installer
)

# Prints the packages of the given list that are not installed.
quorvel_missing_packages() {
  local package status
  for package in "$@"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    if [[ "$status" != "installed" ]]; then
      printf '%s\n' "$package"
    fi
  done
}

# The locks apt and dpkg hold while they work: the front end's, dpkg's own, the package lists'
# and the downloaded archives'.
QUORVEL_PACKAGE_LOCKS=(
  /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock
  /var/lib/apt/lists/lock /var/cache/apt/archives/lock
)

# Prints "PID COMMAND" of a process holding a lock (POSIX or flock) on one of the given files,
# nothing when none is held. Reads /proc/locks, which names a file as MAJOR:MINOR:INODE (hex).
quorvel_lock_holder() {
  local file ids=() major minor inode
  for file in "$@"; do
    [[ -e "$file" ]] || continue
    read -r major minor inode < <(stat -L -c '%Hd %Ld %i' "$file") || continue
    ids+=("$(printf '%02x:%02x:%s' "$major" "$minor" "$inode")")
  done
  ((${#ids[@]} > 0)) || return 0
  local fields pid id
  while read -r -a fields; do
    # "1: POSIX ADVISORY WRITE PID DEV:INODE START END"; blocked waiters carry a "->" field.
    [[ "${fields[1]:-}" == "->" ]] && continue
    pid=${fields[4]:-} id=${fields[5]:-}
    for file in "${ids[@]}"; do
      if [[ "$id" == "$file" ]]; then
        printf '%s %s\n' "$pid" "$(cat "/proc/$pid/comm" 2>/dev/null || echo "a process")"
        return 0
      fi
    done
  done </proc/locks
}

# Waits until no process holds a lock on the given files (a desktop's automatic updates often
# run apt just after start-up), at most SECONDS: one line when it starts waiting and one when
# it gives up, which fails.
# Usage: quorvel_wait_for_package_locks SECONDS FILE...
quorvel_wait_for_package_locks() {
  local limit=$1
  shift
  [[ -r /proc/locks ]] || return 0
  local holder started=$SECONDS
  holder=$(quorvel_lock_holder "$@")
  [[ -n "$holder" ]] || return 0
  echo "setup: waiting for ${holder#* } (process ${holder%% *}) to finish with the package" \
    "database (at most ${limit} s)"
  while [[ -n "$holder" ]]; do
    if ((SECONDS - started >= limit)); then
      echo "setup: ${holder#* } (process ${holder%% *}) still holds the package database" \
        "after ${limit} s; run this again once it has finished" >&2
      return 1
    fi
    sleep 1
    holder=$(quorvel_lock_holder "$@")
  done
}

# Installs the given Debian packages (those of them that are missing) with apt-get.
quorvel_apt_install() {
  local missing
  mapfile -t missing < <(quorvel_missing_packages "$@")
  if ((${#missing[@]} == 0)); then
    return 0
  fi
  local -a as_root=()
  if ((EUID != 0)); then
    if command -v sudo >/dev/null 2>&1; then
      as_root=(sudo)
    else
      echo "setup: missing packages (${missing[*]}) and not root, and sudo is not available" >&2
      return 1
    fi
  fi
  echo "setup: installing ${missing[*]}"
  # Another apt or dpkg at work is waited for rather than failed on; apt itself waits as long
  # for dpkg's lock, should one be taken between the check and the install.
  local lock_wait=600
  quorvel_wait_for_package_locks "$lock_wait" "${QUORVEL_PACKAGE_LOCKS[@]}" || return 1
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  quorvel_wait_for_package_locks "$lock_wait" "${QUORVEL_PACKAGE_LOCKS[@]}" || return 1
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout="$lock_wait" \
    "${missing[@]}"
}

# The major version of the installed clang, e.g. 14 for "Debian clang version 14.0.6".
quorvel_clang_major() {
  clang --version 2>/dev/null | sed -n 's/.*clang version \([0-9][0-9]*\)\..*/\1/p' | head -n 1
}

# The Debian package with libFuzzer and the sanitizer run-times for the installed clang
# (libclang-rt-N-dev), or nothing when clang++ already links a fuzzer: older clang versions
# bring the run-times with clang itself.
quorvel_clang_runtime_package() {
  local major
  major=$(quorvel_clang_major)
  if [[ -n "$major" ]] && ! quorvel_have_libfuzzer; then
    printf 'libclang-rt-%s-dev\n' "$major"
  fi
}

# True when CMake can find the package NAME through a NAMEConfig.cmake or name-config.cmake
# below the usual prefixes or CMAKE_PREFIX_PATH.
quorvel_have_cmake_package() {
  local name=$1 lower=${1,,} prefix dir
  local -a prefixes=(/usr /usr/local)
  if [[ -n "${CMAKE_PREFIX_PATH:-}" ]]; then
    local -a extra
    IFS=: read -r -a extra <<<"$CMAKE_PREFIX_PATH"
    prefixes=("${extra[@]}" "${prefixes[@]}")
  fi
  for prefix in "${prefixes[@]}"; do
    for dir in "$prefix"/lib/cmake/"$name" "$prefix"/lib64/cmake/"$name" \
               "$prefix"/lib/*/cmake/"$name" "$prefix"/share/cmake/"$name" \
               "$prefix"/lib/cmake/"$name"-* "$prefix"/lib64/cmake/"$name"-*; do
      if [[ -f "$dir/${name}Config.cmake" || -f "$dir/${lower}-config.cmake" ]]; then
        return 0
      fi
    done
  done
  return 1
}

quorvel_have_command() {
  command -v "$1" >/dev/null 2>&1
}

# True when one of the given commands exists.
quorvel_have_any_command() {
  local name
  for name in "$@"; do
    quorvel_have_command "$name" && return 0
  done
  return 1
}

# True when clang++ links a libFuzzer target (the run-time library is installed).
quorvel_have_libfuzzer() {
  quorvel_have_command clang++ || return 1
  local scratch status=0
  scratch=$(mktemp -d)
  printf '%s\n' 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) {' \
    '  return 0;' '}' >"$scratch/probe.cpp"
  clang++ -fsanitize=fuzzer "$scratch/probe.cpp" -o "$scratch/probe" >/dev/null 2>&1 || status=1
  rm -rf "$scratch"
  return "$status"
}

# Prints what MODE needs and this machine lacks, one name a line.
quorvel_missing_tools() {
  local mode=$1 tool
  for tool in cmake ninja help2man; do
    quorvel_have_command "$tool" || echo "$tool"
  done
  quorvel_have_any_command c++ g++ clang++ || echo "a C++ compiler (g++ or clang++)"
  if ! quorvel_have_any_command qmake6 qmake-qt6 && ! quorvel_have_cmake_package Qt6Widgets; then
    echo "Qt 6 Widgets development files (qmake6 or Qt6WidgetsConfig.cmake)"
  fi
  [[ "$mode" == test ]] || return 0

  local package
  for package in GTest benchmark FastFloat double-conversion fmt; do
    quorvel_have_cmake_package "$package" || echo "$package (CMake package)"
  done
  for tool in git clang clang++ clang-format clang-tidy ccache Xvfb xdotool xclip xwininfo xprop \
              import convert timeout weston openbox appstreamcli desktop-file-validate \
              dpkg-deb dpkg-shlibdeps file wine wineserver makensis dbus-run-session orca \
              speech-dispatcher ss hardening-check lintian; do
    quorvel_have_command "$tool" || echo "$tool"
  done
  if ! quorvel_have_command run-clang-tidy &&
     ! compgen -c run-clang-tidy- | grep -q -E '^run-clang-tidy-[0-9]+$'; then
    echo "run-clang-tidy"
  fi
  quorvel_have_libfuzzer || echo "libFuzzer run-time for clang++"
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || echo "pyatspi (python3-pyatspi)"
  quorvel_have_any_command x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-g++ ||
    echo "x86_64-w64-mingw32-g++-posix"
  quorvel_have_any_command i686-w64-mingw32-g++-posix i686-w64-mingw32-g++ ||
    echo "i686-w64-mingw32-g++-posix"
}

quorvel_setup() {
  local mode=${1:-run}
  local wanted=("${QUORVEL_RUN_PACKAGES[@]}")
  case "$mode" in
    run) ;;
    test) wanted+=("${QUORVEL_TEST_PACKAGES[@]}") ;;
    *)
      echo "setup: unknown mode '$mode' (use run or test)" >&2
      return 2
      ;;
  esac

  if quorvel_have_command dpkg-query && quorvel_have_command apt-get; then
    quorvel_apt_install "${wanted[@]}" || return 1
    if [[ "$mode" == test ]]; then
      local runtime
      runtime=$(quorvel_clang_runtime_package)
      if [[ -n "$runtime" ]]; then
        quorvel_apt_install "$runtime" || return 1
      fi
    fi
  fi

  local missing
  mapfile -t missing < <(quorvel_missing_tools "$mode")
  if ((${#missing[@]} > 0)); then
    local joined
    joined=$(printf '%s, ' "${missing[@]}")
    echo "setup: missing for '$mode': ${joined%, } (install them with your system's packages)" >&2
    return 1
  fi
  echo "setup: everything '$mode' needs is installed"
}

# Called as a program rather than sourced.
if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
  set -euo pipefail
  quorvel_setup "${1:-run}"
fi
