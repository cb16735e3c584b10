# The manual pages, installed as share/man/man1/<program>.1.gz (compressed as Debian asks:
# gzip -9 without a name or time inside; help2man dates the page by SOURCE_DATE_EPOCH).
#   quorvel-calc.1   made by help2man from `quorvel-calc --help`, so the page and the usage
#                    text are one text and cannot drift apart; packaging/man/quorvel-calc.h2m
#                    adds what the usage does not say.
#   quorvel.1        packaging/man/quorvel.1, written by hand: the window program has no usage
#                    text to make it from.
find_program(QUORVEL_HELP2MAN help2man REQUIRED)
find_program(QUORVEL_GZIP gzip REQUIRED)

set(man_source_dir ${PROJECT_SOURCE_DIR}/packaging/man)
set(man_dir ${PROJECT_BINARY_DIR}/packaging/man)
set(calc_page ${man_dir}/quorvel-calc.1)
set(window_page ${man_dir}/quorvel.1)

add_custom_command(
  OUTPUT ${calc_page}.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${man_dir}
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${QUORVEL_SOURCE_DATE_EPOCH}
          ${QUORVEL_HELP2MAN} --no-info --locale=C.UTF-8 --version-string=${PROJECT_VERSION}
          "--name=the calculator's conversions and calculation on the command line"
          --include=${man_source_dir}/quorvel-calc.h2m --output=${calc_page}
          $<TARGET_FILE:quorvel-calc>
  COMMAND ${QUORVEL_GZIP} -9nf ${calc_page}
  DEPENDS quorvel-calc ${man_source_dir}/quorvel-calc.h2m
  COMMENT "Writing quorvel-calc's manual page from its --help"
  VERBATIM)
add_custom_command(
  OUTPUT ${window_page}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${man_source_dir}/quorvel.1 ${window_page}
  COMMAND ${QUORVEL_GZIP} -9nf ${window_page}
  DEPENDS ${man_source_dir}/quorvel.1
  COMMENT "Compressing quorvel's manual page"
  VERBATIM)
add_custom_target(quorvel_manual_pages ALL DEPENDS ${calc_page}.gz ${window_page}.gz)
install(FILES ${calc_page}.gz ${window_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
