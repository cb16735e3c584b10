# The Windows packages: an NSIS installer, quorvel-<version>-win64-setup.exe (win32 for the
# 32-bit build), with a Start-menu shortcut and an uninstaller and nothing else, and a
# portable ZIP, quorvel-<version>-win64.zip, of the same files. Included by
# cmake/Packaging.cmake, which installs the programs.

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Quorvel)  # the install and Start-menu folders' name
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Quorvel)  # below Software\<vendor>
set(CPACK_NSIS_PACKAGE_NAME Quorvel)
set(CPACK_NSIS_DISPLAY_NAME Quorvel)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)

# The Start-menu shortcut opens the window program; until it is built for Windows, the
# command-line tool.
if(TARGET quorvel)
  set(CPACK_PACKAGE_EXECUTABLES quorvel Quorvel)
else()
  set(CPACK_PACKAGE_EXECUTABLES quorvel-calc "Quorvel (command line)")
endif()

# A 64-bit installer for the 64-bit build, in the 64-bit Program Files; a 32-bit one for the
# 32-bit build, in the Program Files of 32-bit programs (Program Files (x86) on 64-bit
# Windows). Both are Unicode.
# SetDateSave off: the installer holds no file times (CPack writes some of its files at packing
# time); the installed files get the time of the install.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(CPACK_NSIS_DEFINES "Target amd64-unicode\nSetDateSave off")
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
else()
  set(CPACK_NSIS_DEFINES "Unicode true\nSetDateSave off")
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES")
endif()

# Windows' list of programs shows quorvel.exe's icon for the entry.
set(CPACK_NSIS_INSTALLED_ICON_NAME quorvel.exe)
# CPack's uninstaller removes the program's registry key but leaves the vendor's key above it,
# empty. The program's key goes first here (CPack's own removal of it follows, and nothing
# reads it in between), then the vendor's when nothing else is in it.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
    "DeleteRegKey SHCTX 'Software\\\\${CPACK_PACKAGE_VENDOR}\\\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}'
DeleteRegKey /ifempty SHCTX 'Software\\\\${CPACK_PACKAGE_VENDOR}'")

# The installer's file name ends in -setup; CPack reads its project configuration file once
# per generator (cmake/Packaging.cmake starts it).
file(APPEND ${CPACK_PROJECT_CONFIG_FILE}
     "if(CPACK_GENERATOR STREQUAL \"NSIS\")\n"
     "  set(CPACK_PACKAGE_FILE_NAME \"\${CPACK_PACKAGE_FILE_NAME}-setup\")\n"
     "endif()\n")
