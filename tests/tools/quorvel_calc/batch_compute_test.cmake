# Runs "quorvel-calc --batch compute" on a few lines, some of them malformed, and checks the
# answers, the error report and the exit status.
# Usage: cmake -DCALC=<quorvel-calc> -DWORK_DIR=<scratch dir> -P batch_compute_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/check_batch.cmake)

# Two of the calculator's results, 2 / 3 and 0 / 0 (the default NaN's bits); 1 + (2^-53 +
# 2^-64), rounded twice to exactly 1; an unknown operator; 1 - 1 in capitals with tabs and CR
# LF; a short operand; two fields only; a line of the usual shape whose second operand ends in a
# letter that is no hex digit; and a last line without a line break: the smallest normal double
# halved, a subnormal result. The whole table of results is tested on
# ComputeClicked and Calculate.
string(CONCAT input
  "3 4000000000000000 4008000000000000\n0 3ff0000000000000 3ca0020000000000\n"
  "3 0000000000000000 0000000000000000\n4 3ff0000000000000 3ff0000000000000\n"
  "1\t3FF0000000000000  3FF0000000000000\r\n0 3ff 3ff0000000000000\n"
  "0 3ff0000000000000\n0 3ff0000000000000 3ff000000000000g\n"
  "2 0010000000000000 3fe0000000000000")
string(CONCAT expected_output
  "3fe5555555555555\n3ff0000000000000\nfff8000000000000\n\n"
  "0000000000000000\n\n\n\n0008000000000000\n")

string(CONCAT expected_errors
  "line 4: OP must be 0 \\(\\+\\), 1 \\(-\\), 2 \\(\\*\\) or 3 \\(/\\), got '4'\n"
  "line 6: AHEX: expected 16 hex digits \\(a double's bits\\), got 3 characters '3ff'\n"
  "line 7: expected OP AHEX BHEX, got 2 fields\n"
  "line 8: BHEX: 'g' at column 35 is not a hex digit\n")
check_batch(compute "${input}" "${expected_output}" "${expected_errors}")
