# The Windows build (the windows and windows-x86 presets, MinGW-w64): programs that need no
# DLL beside them, GoogleTest built for the target, and tests run under Wine.

# libgcc, libstdc++ and winpthread linked in: only Windows' own DLLs are imported.
add_link_options(-static)

# Tests run under Wine, all in one prefix in the build folder; the test fixture wine_prefix
# makes it fresh at the start of each test run (tests/windows). The 32-bit programs run under
# scripts/wine32, which sets up 32-bit Wine where the machine lacks it; the 64-bit ones under
# the system's wine. Turning the option off builds the test programs without running them.
option(QUORVEL_WINE_TESTS "Run the Windows build's tests under Wine" ON)
if(CMAKE_CROSSCOMPILING)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(QUORVEL_WINE_RUN ${PROJECT_SOURCE_DIR}/cmake/wine/wine32_run.sh)
  else()
    set(QUORVEL_WINE_RUN ${PROJECT_SOURCE_DIR}/cmake/wine/wine_run.sh)
  endif()
  set(QUORVEL_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
  # The time limit of a test that makes a prefix or drives a window, in seconds: twice as long
  # for the 32-bit programs, which run emulated where the kernel runs no 32-bit code (and the
  # first run of scripts/wine32 sets it up inside the prefix's test).
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(QUORVEL_WINE_TIME_FACTOR 2)
  else()
    set(QUORVEL_WINE_TIME_FACTOR 1)
  endif()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QUORVEL_WINE_RUN} ${QUORVEL_WINE_PREFIX})
endif()

# GoogleTest from Debian's sources (googletest package), compiled with the cross compiler;
# nothing is downloaded. It is built without the project's warning flags: they are for our
# code.
if(QUORVEL_TESTS)
  set(QUORVEL_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
  if(NOT EXISTS ${QUORVEL_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest's sources are not in ${QUORVEL_GOOGLETEST_SOURCE} "
                        "(Debian: apt-get install googletest, or set QUORVEL_GOOGLETEST_SOURCE)")
  endif()
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  get_directory_property(project_compile_options COMPILE_OPTIONS)
  set_directory_properties(PROPERTIES COMPILE_OPTIONS "")
  add_subdirectory(${QUORVEL_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set_directory_properties(PROPERTIES COMPILE_OPTIONS "${project_compile_options}")
endif()
