# Runs "quorvel-calc --help" and checks that the usage goes to standard output with status 0,
# and that an output it cannot write (a full disk, a closed stream) is reported with status 1.
# Usage: cmake -DCALC=<quorvel-calc> -P help_test.cmake

foreach(option --help -h)
  execute_process(COMMAND "${CALC}" ${option}
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT output MATCHES "^usage: quorvel-calc" OR NOT errors STREQUAL "")
    message(FATAL_ERROR "quorvel-calc ${option}: status ${status}, output '${output}', "
                        "errors '${errors}'")
  endif()
endforeach()

# The shell makes the redirection; CALC comes in as its $0.
foreach(redirection ">/dev/full" ">&-")
  execute_process(COMMAND sh -c "\"\$0\" --help ${redirection}" "${CALC}"
    ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 1 OR NOT errors MATCHES "^quorvel-calc: writing standard output failed: ")
    message(FATAL_ERROR "quorvel-calc --help ${redirection}: status ${status}, errors '${errors}'; "
                        "expected status 1 and the write failure")
  endif()
endforeach()
