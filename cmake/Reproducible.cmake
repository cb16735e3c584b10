# Reproducible builds: the same sources give the same bytes, whatever folder they are built in
# and whenever.
#   - Paths below the checkout are written relative to it ("./src/...") wherever the compiler
#     records one (__FILE__, debug information). ccache's base_dir rewrites the map itself, so
#     checkouts in different folders still share compiled objects.
#   - The Windows linker writes no link time into the programs' PE headers (the time stamp is
#     0).
#   - Every time written into a package or a generated file is QUORVEL_SOURCE_DATE_EPOCH: the
#     SOURCE_DATE_EPOCH of the environment, else the time of the last commit.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
if(WIN32)
  add_link_options(LINKER:--no-insert-timestamp)
endif()

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(QUORVEL_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND git log -1 --format=%ct
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE QUORVEL_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE git_status ERROR_QUIET)
  if(NOT git_status EQUAL 0 OR NOT QUORVEL_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "The time of the last commit is needed for the packages' file times: "
                        "build from a git checkout or set SOURCE_DATE_EPOCH")
  endif()
endif()
