# Runs "quorvel-calc --batch parse" on a few lines, one of them malformed, and checks the
# answers, the error report and the exit status; then checks two usage errors.
# Usage: cmake -DCALC=<quorvel-calc> -DWORK_DIR=<scratch dir> -P batch_parse_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/check_batch.cmake)

# 12.5, the empty text, malformed hex, -0, full-width 12, an odd digit count, 1e999 with CR LF,
# full-width -8 in capitals, and a last line without a line break: "7e22" (halfway, goes down).
string(CONCAT input
  "31322e35\n\nzz\n2D30\na3b1a3b2\n313\n3165393939\r\nA3ADA3B8\n37653232")
string(CONCAT expected_output
  "4029000000000000\n0000000000000000\n\n8000000000000000\n4028000000000000\n\n"
  "7ff0000000000000\nc020000000000000\n44ada56a4b0835bf\n")
check_batch(parse "${input}" "${expected_output}"
  "line 3: 'z' at column 1 is not a hex digit\nline 6: odd number of hex digits \\(3\\)\n")

foreach(arguments "--batch;nosuchmode" "--batch" "")
  execute_process(COMMAND "${CALC}" ${arguments}
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(status EQUAL 0 OR NOT errors MATCHES "quorvel-calc: .*usage: quorvel-calc")
    message(FATAL_ERROR "'quorvel-calc ${arguments}' must fail with a message and the usage:\n"
                        "status ${status}\n${errors}")
  endif()
endforeach()

# Only a CR right before a line break is dropped: one that ends the input belongs to the last
# line, whose hex it spoils.
check_batch(parse "312E35\r" "\n" "line 1: '\\\\x0d' at column 7 is not a hex digit\n")
