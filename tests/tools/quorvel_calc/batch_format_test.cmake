# Runs "quorvel-calc --batch format" on a few lines, some of them malformed, and checks the
# answers, the error report and the exit status.
# Usage: cmake -DCALC=<quorvel-calc> -DWORK_DIR=<scratch dir> -P batch_format_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/check_batch.cmake)

# 1/3, 1.2345678901235 (rounded twice), a line too short, -0, the default NaN in capitals with
# CR LF, a non-hex digit, the smallest subnormal, and a last line without a line break: -1e-100
# written as a longest text.
string(CONCAT input
  "3fd5555555555555\n3ff3c0ca428c5abe\n3ff\n8000000000000000\nFFF8000000000000\r\n"
  "3ff000000000000g\n0000000000000001\nab31482fe620c4f3")
string(CONCAT expected_output
  "0.3333333333333\n1.234567890124\n\n0\n-1.#IND\n\n4.940656458412e-324\n"
  "-1.234567890123e-100\n")
string(CONCAT expected_errors
  "line 3: expected 16 hex digits \\(a double's bits\\), got 3 characters '3ff'\n"
  "line 6: 'g' at column 16 is not a hex digit\n")
check_batch(format "${input}" "${expected_output}" "${expected_errors}")

