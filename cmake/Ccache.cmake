# Compiles through ccache when it is installed, so unchanged sources are not compiled again in
# any build folder, worktree or clone that shares the user's cache (scripts/test points ccache
# at the checkout with CCACHE_BASEDIR, so the absolute paths in the commands do not matter).
# QUORVEL_CCACHE=OFF compiles directly; a launcher of your own
# (CMAKE_CXX_COMPILER_LAUNCHER) is left as it is.
option(QUORVEL_CCACHE "Compile through ccache when it is installed" ON)
if(QUORVEL_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(QUORVEL_CCACHE_PROGRAM ccache)
  if(QUORVEL_CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${QUORVEL_CCACHE_PROGRAM})
  endif()
endif()
