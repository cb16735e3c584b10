# Install layout and packages.
#
# Linux: everything goes below the install prefix with the GNUInstallDirs names, so
# `cmake --install --prefix DIR` and the .deb (prefix /usr) hold the same tree:
#   bin/quorvel, bin/quorvel-calc
#   share/applications/<id>.desktop
#   share/icons/hicolor/<n>x<n>/apps/<id>.png   (n = 16, 32, 48)
#   share/metainfo/<id>.metainfo.xml
#   share/man/man1/quorvel.1.gz, quorvel-calc.1.gz (cmake/ManualPages.cmake)
#   share/doc/quorvel/copyright, changelog.gz
# Windows: the programs side by side in the install folder (quorvel.exe, quorvel-calc.exe),
# packed as an NSIS installer and a portable ZIP (cmake/WindowsPackaging.cmake).

if(WIN32)
  set(QUORVEL_PROGRAM_DESTINATION .)
else()
  set(QUORVEL_PROGRAM_DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# Every program that is built is installed. A stripped install (the packages) also drops the
# compilers' .comment section, as Debian's dh_strip does.
foreach(program IN ITEMS quorvel quorvel-calc)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${QUORVEL_PROGRAM_DESTINATION})
    if(NOT WIN32)
      install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QUORVEL_PROGRAM_DESTINATION}/${program}\"
    COMMAND_ERROR_IS_FATAL ANY)
endif()")
    endif()
  endif()
endforeach()

if(QUORVEL_GUI)
  set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
  set(QUORVEL_DESKTOP_FILE ${packaging_dir}/${QUORVEL_APP_ID}.desktop)
  set(QUORVEL_METAINFO_FILE ${PROJECT_BINARY_DIR}/packaging/${QUORVEL_APP_ID}.metainfo.xml)

  configure_file(${packaging_dir}/${QUORVEL_APP_ID}.metainfo.xml.in ${QUORVEL_METAINFO_FILE}
                 @ONLY)
  install(FILES ${QUORVEL_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${QUORVEL_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  # The launcher icons are the window's own DEFAULT_ICON images, converted at build time, so
  # there is one drawing of the icon.
  set(icon_pngs)
  foreach(size IN ITEMS 16 32 48)
    set(png_dir ${PROJECT_BINARY_DIR}/packaging/icons/${size}x${size})
    set(png ${png_dir}/${QUORVEL_APP_ID}.png)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
      COMMAND quorvel_icon_export ${png} ${size}
      DEPENDS quorvel_icon_export
      COMMENT "Exporting the ${size}x${size} launcher icon"
      VERBATIM)
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(quorvel_icons ALL DEPENDS ${icon_pngs})

  include(cmake/ManualPages.cmake)
endif()

set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VENDOR "Quorvel developers")
set(CPACK_PACKAGE_CONTACT "Quorvel developers <maintainers@quorvel.invalid>")
# Debian's form: a synopsis without an article, lines of the description at most 80 columns.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small desktop calculator for two numbers")
set(CPACK_PACKAGE_DESCRIPTION
    "Quorvel adds, subtracts, multiplies or divides two numbers typed into its
window and shows the result with up to 13 significant digits. quorvel-calc
does the same conversions and calculations on the command line.")
set(CPACK_STRIP_FILES ON)
# The packages hold no build time (cmake/Reproducible.cmake): CPack reads SOURCE_DATE_EPOCH
# (the .deb's header times), set here in CPack's own process, and packing begins with every
# staged file's time set to it.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/packaging/CPackProjectConfig.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
     "set(ENV{SOURCE_DATE_EPOCH} ${QUORVEL_SOURCE_DATE_EPOCH})\n")
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/pinned_file_times.cmake)
if(WIN32)
  include(cmake/WindowsPackaging.cmake)
  include(CPack)
  return()
endif()

set(CPACK_GENERATOR DEB)
# The package's documents, where Debian keeps them: the licence in the machine-readable
# copyright format (its text taken from LICENSE) and the changelog, compressed.
find_program(QUORVEL_GZIP gzip REQUIRED)
set(package_doc_dir ${PROJECT_BINARY_DIR}/packaging/doc)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE license_lines)
list(FILTER license_lines INCLUDE REGEX "^Copyright \\(c\\) ")
string(REGEX REPLACE "^Copyright \\(c\\) " "" QUORVEL_COPYRIGHT "${license_lines}")
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
string(REGEX REPLACE "^.*Copyright \\(c\\) [^\n]*\n\n" "" license_text "${license_text}")
string(REGEX REPLACE "\n+$" "" license_text "${license_text}")
string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REPLACE "\n" "\n " license_text "${license_text}")
set(QUORVEL_LICENSE_TEXT " ${license_text}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${package_doc_dir}/copyright @ONLY)
# The changelog's last entry is the package's version: a new version needs its entry.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^${CPACK_PACKAGE_NAME} \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog begins with '${changelog_top}'; "
                      "add an entry for version ${PROJECT_VERSION}")
endif()
add_custom_command(
  OUTPUT ${package_doc_dir}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/changelog
          ${package_doc_dir}/changelog
  COMMAND ${QUORVEL_GZIP} -9nf ${package_doc_dir}/changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the package's changelog"
  VERBATIM)
add_custom_target(quorvel_changelog ALL DEPENDS ${package_doc_dir}/changelog.gz)
install(FILES ${package_doc_dir}/copyright ${package_doc_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The shared-library dependencies (Qt, the C++ run-time, libc) come from dpkg-shlibdeps, so
# they follow whatever the binaries really link. The fonts and the Wayland platform plugin are
# not linked libraries; they are recommended: a Song face for the labels' "宋体" (AR PL
# SungtiL GB, else AR PL UMing or Noto Serif CJK), a sans CJK face for the other controls.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-arphic-gbsn00lp | fonts-arphic-uming | fonts-noto-cjk, \
fonts-wqy-microhei | fonts-noto-cjk, qt6-wayland")
include(CPack)
