# Runs "quorvel-calc --batch MODE" of the Linux build (NATIVE_CALC) and of the Windows build
# under Wine (WINDOWS_CALC, a launcher) on the same inputs and checks that standard output,
# standard error and the exit status are the same, byte for byte. The inputs: the fuzz seed
# corpora (CORPUS_DIR) and texts, doubles and calculations drawn with a fixed seed, plus a few
# malformed lines so the error reports are compared too.
# Usage: cmake -DNATIVE_CALC=... -DWINDOWS_CALC=... -DCORPUS_DIR=... -DWORK_DIR=...
#              [-DNATIVE_BUILD_DIR=... -DSOURCE_DIR=...] -P calc_same_bytes.cmake
# With NATIVE_BUILD_DIR, the Linux build folder that NATIVE_CALC comes from, that folder must
# be a build of SOURCE_DIR, and quorvel-calc is brought up to date there first, so the
# comparison never runs against other or older sources.
cmake_minimum_required(VERSION 3.25)

if(NATIVE_BUILD_DIR)
  load_cache(${NATIVE_BUILD_DIR} READ_WITH_PREFIX native_ CMAKE_HOME_DIRECTORY)
  file(REAL_PATH "${native_CMAKE_HOME_DIRECTORY}" native_sources)
  file(REAL_PATH "${SOURCE_DIR}" own_sources)
  if(NOT native_sources STREQUAL own_sources)
    message(FATAL_ERROR "${NATIVE_BUILD_DIR} is a build of '${native_CMAKE_HOME_DIRECTORY}', "
                        "not of ${SOURCE_DIR}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${NATIVE_BUILD_DIR} --target quorvel-calc
                  RESULT_VARIABLE build_status)
  if(NOT build_status EQUAL 0)
    message(FATAL_ERROR "Building quorvel-calc in ${NATIVE_BUILD_DIR} failed (${build_status})")
  endif()
endif()

set(lines_per_mode 1500)
set(seed 20261212)

# random_below(N OUT): a pseudo-random whole number from 0 to N - 1 (N at most 1000).
function(random_below n out)
  string(RANDOM LENGTH 3 ALPHABET 0123456789 digits)
  string(REGEX REPLACE "^0+(.)" "\\1" digits "${digits}")
  math(EXPR value "${digits} % ${n}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

# random_pick(OUT ITEM...): one of the items.
function(random_pick out)
  list(LENGTH ARGN count)
  random_below(${count} index)
  list(GET ARGN ${index} item)
  set(${out} "${item}" PARENT_SCOPE)
endfunction()

function(random_hex length out)
  string(RANDOM LENGTH ${length} ALPHABET 0123456789abcdef hex)
  set(${out} ${hex} PARENT_SCOPE)
endfunction()

# A character of a number as GBK hex: mostly ASCII, one in five times its full-width form.
function(gbk_char ascii_hex full_width_hex out)
  random_below(5 choice)
  if(choice EQUAL 0)
    set(${out} ${full_width_hex} PARENT_SCOPE)
  else()
    set(${out} ${ascii_hex} PARENT_SCOPE)
  endif()
endfunction()

function(gbk_digits count out)
  set(text "")
  foreach(i RANGE 1 ${count})
    random_below(10 digit)
    math(EXPR full_width "0xb0 + ${digit}" OUTPUT_FORMAT HEXADECIMAL)
    string(SUBSTRING ${full_width} 2 2 full_width)
    gbk_char(3${digit} a3${full_width} character)
    string(APPEND text ${character})
  endforeach()
  set(${out} ${text} PARENT_SCOPE)
endfunction()

# A number's text as the entry box may hold it: blanks, sign, digits, point, an exponent
# with e, E, d or D, sometimes something after it; hex of its GBK bytes.
function(random_number_text out)
  set(text "")
  random_pick(blank "" "" "" 20 2020 09 a1a1)
  string(APPEND text ${blank})
  random_pick(sign "" "" 2b 2d)
  if(sign)
    gbk_char(${sign} a3${sign} sign)  # the full-width signs are a3 2b / a3 2d + 0x80
    string(REPLACE a32b a3ab sign ${sign})
    string(REPLACE a32d a3ad sign ${sign})
  endif()
  string(APPEND text ${sign})
  random_below(26 count)
  if(count GREATER 0)
    gbk_digits(${count} digits)
    string(APPEND text ${digits})
  endif()
  random_below(3 with_point)
  if(with_point EQUAL 0)
    gbk_char(2e a3ae point)
    random_below(20 count)
    string(APPEND text ${point})
    if(count GREATER 0)
      gbk_digits(${count} digits)
      string(APPEND text ${digits})
    endif()
  endif()
  random_below(2 with_exponent)
  if(with_exponent EQUAL 0)
    random_pick(letter 65 45 64 44 a3e5 a3c5)
    random_pick(sign "" 2b 2d)
    random_below(4 count)
    math(EXPR count "${count} + 1")
    gbk_digits(${count} digits)
    string(APPEND text ${letter}${sign}${digits})
  endif()
  random_pick(rest "" "" "" "" 78 2e2e 20 a3 41)
  string(APPEND text ${rest})
  set(${out} ${text} PARENT_SCOPE)
endfunction()

# A double's 16 hex digits: half of them with an exponent where the result text switches
# between fixed and exponential notation, some zeros, infinities, NaNs and subnormals.
function(random_double out)
  random_below(10 kind)
  if(kind LESS 5)
    random_below(64 offset)
    math(EXPR biased "0x3ec + ${offset}")  # about 1e-6 to 1e13
    random_pick(sign 0 0x800)
    math(EXPR first "${sign} + ${biased}" OUTPUT_FORMAT HEXADECIMAL)
    string(SUBSTRING ${first} 2 -1 first)
    string(LENGTH ${first} length)
    if(length LESS 3)
      set(first 0${first})
    endif()
  elseif(kind LESS 7)
    random_pick(first 000 800 7ff fff 001 7fe)
  else()
    random_hex(3 first)
  endif()
  random_hex(13 rest)
  random_below(8 plain)
  if(plain EQUAL 0)
    set(rest 0000000000000)  # exact powers of two, zeros, infinities
  endif()
  set(${out} ${first}${rest} PARENT_SCOPE)
endfunction()

string(RANDOM LENGTH 1 RANDOM_SEED ${seed} unused)
file(MAKE_DIRECTORY ${WORK_DIR})

# parse: the text_to_number seeds, then drawn texts.
set(parse "zz\n313\n")
file(GLOB seeds ${CORPUS_DIR}/text_to_number/*)
foreach(seed_file IN LISTS seeds)
  file(READ ${seed_file} hex HEX)
  string(APPEND parse "${hex}\n")
endforeach()
foreach(i RANGE 1 ${lines_per_mode})
  random_number_text(text)
  string(APPEND parse "${text}\n")
endforeach()

# format: the number_to_text seeds (a double's 8 bytes, little-endian), then drawn doubles.
set(format "3ff\n")
file(GLOB seeds ${CORPUS_DIR}/number_to_text/*)
foreach(seed_file IN LISTS seeds)
  file(READ ${seed_file} little_endian HEX)
  string(REGEX MATCHALL ".." bytes "${little_endian}")
  list(REVERSE bytes)
  string(JOIN "" hex ${bytes})
  string(APPEND format "${hex}\n")
endforeach()
foreach(i RANGE 1 ${lines_per_mode})
  random_double(hex)
  string(APPEND format "${hex}\n")
endforeach()

# compute: drawn operators and operands.
set(compute "4 3ff0000000000000 3ff0000000000000\n")
foreach(i RANGE 1 ${lines_per_mode})
  random_below(4 operation)
  random_double(a)
  random_double(b)
  string(APPEND compute "${operation} ${a} ${b}\n")
endforeach()

set(failures "")
foreach(mode IN ITEMS parse format compute)
  set(input ${WORK_DIR}/${mode}_input.txt)
  file(WRITE ${input} "${${mode}}")
  foreach(build IN ITEMS native windows)
    if(build STREQUAL native)
      set(calc ${NATIVE_CALC})
    else()
      set(calc ${WINDOWS_CALC})
    endif()
    execute_process(COMMAND ${calc} --batch ${mode} INPUT_FILE ${input}
                    OUTPUT_FILE ${WORK_DIR}/${mode}_${build}.out
                    ERROR_FILE ${WORK_DIR}/${mode}_${build}.err RESULT_VARIABLE status_${build})
  endforeach()
  string(REGEX MATCHALL "\n" input_lines "${${mode}}")
  list(LENGTH input_lines count)
  file(SIZE ${WORK_DIR}/${mode}_native.out size)
  message(STATUS "${mode}: ${count} lines, ${size} bytes of answers, exit status ${status_native}")
  if(NOT status_native STREQUAL status_windows)
    string(APPEND failures "${mode}: exit status ${status_native} (Linux), ${status_windows} (Windows)\n")
  endif()
  foreach(stream IN ITEMS out err)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/${mode}_native.${stream}
                            ${WORK_DIR}/${mode}_windows.${stream} RESULT_VARIABLE different)
    if(different)
      string(APPEND failures "${mode}: standard ${stream}put differs, compare "
                             "${WORK_DIR}/${mode}_native.${stream} and ${mode}_windows.${stream}\n")
    endif()
  endforeach()
  if(size EQUAL 0)
    string(APPEND failures "${mode}: no answers at all\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "The Linux and Windows builds of quorvel-calc differ:\n${failures}")
endif()
