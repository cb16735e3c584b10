# Hardening: the flags Debian's dpkg-buildflags gives for DEB_BUILD_MAINT_OPTIONS=hardening=+all
# on amd64 (dpkg 1.22; Debian 12's dpkg lacks the last two compile flags, which GCC 12 has):
#   -fstack-protector-strong -fstack-clash-protection -fcf-protection -D_FORTIFY_SOURCE=2
#   -Wformat -Werror=format-security, linked with -Wl,-z,relro -Wl,-z,now, as PIE (GCC's
#   default on Debian).
# Every build but the sanitizer and fuzz ones has them: the release build and its package, the
# benchmarks, and the dev build whose tests check the package (hardening-check). The Windows
# programs get the stack protector; its run-time (libssp) is linked in by -static like the rest
# (cmake/Windows.cmake), and their PE flags (DYNAMIC_BASE, HIGH_ENTROPY_VA, NX_COMPAT) are the
# linker's defaults. QUORVEL_HARDENING=OFF builds without, to compare speed.
option(QUORVEL_HARDENING "Build with Debian's hardening flags" ON)
if(NOT QUORVEL_HARDENING OR QUORVEL_SANITIZE OR QUORVEL_FUZZ)
  return()
endif()

add_compile_options(-fstack-protector-strong)
if(WIN32)
  add_link_options(-fstack-protector-strong)
  return()
endif()
add_compile_options(-fstack-clash-protection -fcf-protection -Wformat -Werror=format-security)
add_compile_definitions(_FORTIFY_SOURCE=2)
add_link_options(LINKER:-z,relro LINKER:-z,now)
