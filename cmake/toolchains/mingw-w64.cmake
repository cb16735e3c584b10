# Cross-compiling for Windows with MinGW-w64's GCC, the threads-posix variant (std::thread and
# std::mutex need it). The including toolchain file sets QUORVEL_MINGW_TRIPLE and
# QUORVEL_MINGW_PROCESSOR. Used by the windows and windows-x86 presets.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${QUORVEL_MINGW_PROCESSOR})

# Debian names the posix variant with a suffix; other distributions ship only that variant,
# without one.
find_program(QUORVEL_MINGW_CXX NAMES ${QUORVEL_MINGW_TRIPLE}-g++-posix ${QUORVEL_MINGW_TRIPLE}-g++
             REQUIRED)
set(CMAKE_CXX_COMPILER ${QUORVEL_MINGW_CXX})
# The C compiler of the same variant, for GoogleTest's project (it enables C), and windres for
# resource scripts.
find_program(QUORVEL_MINGW_CC NAMES ${QUORVEL_MINGW_TRIPLE}-gcc-posix ${QUORVEL_MINGW_TRIPLE}-gcc
             REQUIRED)
set(CMAKE_C_COMPILER ${QUORVEL_MINGW_CC})
find_program(QUORVEL_MINGW_WINDRES NAMES ${QUORVEL_MINGW_TRIPLE}-windres REQUIRED)
set(CMAKE_RC_COMPILER ${QUORVEL_MINGW_WINDRES})

# Libraries and headers come from the MinGW sysroot only; programs run on the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${QUORVEL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
