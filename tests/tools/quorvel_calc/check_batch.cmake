# check_batch(MODE INPUT EXPECTED_OUTPUT EXPECTED_ERRORS): runs "quorvel-calc --batch MODE" (CALC)
# on INPUT, written to a file in WORK_DIR, and checks that standard output is EXPECTED_OUTPUT
# exactly, that standard error matches the regular expression EXPECTED_ERRORS as a whole, and
# that the exit status is non-zero when any error is expected and zero otherwise.
function(check_batch mode input expected_output expected_errors)
  file(MAKE_DIRECTORY "${WORK_DIR}")
  set(input_file "${WORK_DIR}/${mode}_input.txt")
  file(WRITE "${input_file}" "${input}")
  execute_process(COMMAND "${CALC}" --batch ${mode}
    INPUT_FILE "${input_file}" OUTPUT_VARIABLE output ERROR_VARIABLE errors
    RESULT_VARIABLE status)
  if(NOT output STREQUAL expected_output)
    message(FATAL_ERROR "unexpected output:\n${output}\nexpected:\n${expected_output}")
  endif()
  if(NOT errors MATCHES "^${expected_errors}$")
    message(FATAL_ERROR "unexpected error report:\n${errors}")
  endif()
  if(expected_errors STREQUAL "" AND NOT status EQUAL 0)
    message(FATAL_ERROR "well-formed lines only must give exit status 0, got ${status}")
  elseif(NOT expected_errors STREQUAL "" AND status EQUAL 0)
    message(FATAL_ERROR "a malformed line must give a non-zero exit status")
  endif()
endfunction()
