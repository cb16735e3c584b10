# The sanitizer build and the fuzz build use AddressSanitizer and UndefinedBehaviorSanitizer
# alike. Undefined behaviour aborts the program (no recovery), so a test or a fuzzer that hits
# it fails instead of printing a report and going on.
if(QUORVEL_SANITIZE OR QUORVEL_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# In a fuzz build every library is also compiled with coverage instrumentation, so libFuzzer
# is guided by the conversion code itself; the fuzzers add libFuzzer's main.
if(QUORVEL_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# quorvel_add_fuzzer(name source... LIBS lib...): with QUORVEL_FUZZ, a libFuzzer target. In the
# other builds with tests, the same source with a plain main instead (fuzz/replay_main.cpp),
# NAME_replay, and the test NAME.corpus that runs it over the seed corpus
# fuzz/corpus/<NAME without fuzz_>: the checks of every fuzz target hold for its seeds in every
# build, the Windows ones and the portable 128-bit type's included.
function(quorvel_add_fuzzer name)
  cmake_parse_arguments(FUZZ "" "" "LIBS" ${ARGN})
  if(QUORVEL_FUZZ)
    add_executable(${name} ${FUZZ_UNPARSED_ARGUMENTS})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${FUZZ_LIBS})
  elseif(QUORVEL_TESTS)
    if(NOT TARGET quorvel_fuzz_replay_main)
      add_library(quorvel_fuzz_replay_main STATIC ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
    endif()
    add_executable(${name}_replay ${FUZZ_UNPARSED_ARGUMENTS})
    target_link_libraries(${name}_replay PRIVATE quorvel_fuzz_replay_main ${FUZZ_LIBS})
    string(REGEX REPLACE "^fuzz_" "" corpus ${name})
    add_test(NAME ${name}.corpus
             COMMAND ${name}_replay ${PROJECT_SOURCE_DIR}/fuzz/corpus/${corpus})
    set(labels fuzz-corpus uint128)
    if(CMAKE_CROSSCOMPILING)
      list(APPEND labels wine)
      set_tests_properties(${name}.corpus PROPERTIES FIXTURES_REQUIRED wine_prefix)
    endif()
    set_tests_properties(${name}.corpus PROPERTIES LABELS "${labels}")
  endif()
endfunction()
