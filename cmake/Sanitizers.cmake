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

# quorvel_add_fuzzer(name source... LIBS lib...) builds a libFuzzer target when QUORVEL_FUZZ is on.
function(quorvel_add_fuzzer name)
  if(NOT QUORVEL_FUZZ)
    return()
  endif()
  cmake_parse_arguments(FUZZ "" "" "LIBS" ${ARGN})
  add_executable(${name} ${FUZZ_UNPARSED_ARGUMENTS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${FUZZ_LIBS})
endfunction()
