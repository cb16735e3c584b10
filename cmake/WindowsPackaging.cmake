# The Windows packages: an NSIS installer, quorvel-<version>-win64-setup.exe (win32 for the
# 32-bit build), with a Start-menu shortcut and an uninstaller and nothing else, and a
# portable ZIP, quorvel-<version>-win64.zip, of the same files. Included by
# cmake/Packaging.cmake, which installs the programs.

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Quorvel)  # the install folder's name
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Quorvel)  # below Software\<vendor> and Uninstall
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
# Windows). Both are Unicode. On 64-bit Windows the two stand side by side: each keeps its
# uninstall entry and keys in its own view of the registry (SetRegView, in the installer and
# the uninstaller alike), takes Program Files from that view, and the 32-bit one is named
# "Quorvel (32-bit)" in the list of programs and the Start menu; so neither installer nor
# uninstaller touches the other's folder, shortcuts, entry or keys.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(registry_view 64)
  set(nsis_target "Target amd64-unicode")
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
  set(CPACK_NSIS_PACKAGE_NAME Quorvel)
else()
  set(registry_view 32)
  set(nsis_target "Unicode true")
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES")
  set(CPACK_NSIS_PACKAGE_NAME "Quorvel (32-bit)")  # also the Start-menu folder's name
endif()
set(CPACK_NSIS_DISPLAY_NAME "${CPACK_NSIS_PACKAGE_NAME}")
# NSIS's $PROGRAMFILES64 can come from the 32-bit view's ProgramFilesDir, so the default folder
# is made from the installer's own view. Both macros run first in CPack's .onInit and
# un.onInit (the template below).
# SetDateSave off: the installer holds no file times (CPack writes some of its files at packing
# time); the installed files get the time of the install.
set(CPACK_NSIS_DEFINES "${nsis_target}
SetDateSave off
!macro QuorvelInstallerInit
  SetRegView ${registry_view}
  StrCmp $INSTDIR '${CPACK_NSIS_INSTALL_ROOT}\\${CPACK_PACKAGE_INSTALL_DIRECTORY}' 0 +4
  ReadRegStr $0 HKLM 'Software\\Microsoft\\Windows\\CurrentVersion' ProgramFilesDir
  StrCmp $0 '' +2
  StrCpy $INSTDIR '$0\\${CPACK_PACKAGE_INSTALL_DIRECTORY}'
!macroend
!macro QuorvelUninstallerInit
  SetRegView ${registry_view}
!macroend")

# CPack's NSIS template with the two macros inserted at the start of .onInit and un.onInit;
# CPack takes a template from CMAKE_MODULE_PATH before its own.
set(nsis_template_dir ${PROJECT_BINARY_DIR}/packaging/nsis)
file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in nsis_template)
foreach(hook IN ITEMS ".onInit|QuorvelInstallerInit" "un.onInit|QuorvelUninstallerInit")
  string(REPLACE "|" ";" hook "${hook}")
  list(GET hook 0 function)
  list(GET hook 1 macro)
  string(FIND "${nsis_template}" "\nFunction ${function}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "CPack's NSIS template has no 'Function ${function}' to extend")
  endif()
  string(REPLACE "\nFunction ${function}\n" "\nFunction ${function}\n  !insertmacro ${macro}\n"
                 nsis_template "${nsis_template}")
endforeach()
file(WRITE ${nsis_template_dir}/NSIS.template.in "${nsis_template}")
list(PREPEND CMAKE_MODULE_PATH ${nsis_template_dir})

# Windows' list of programs shows quorvel.exe's icon for the entry.
set(CPACK_NSIS_INSTALLED_ICON_NAME quorvel.exe)
# CPack's uninstaller removes the program's registry key but leaves the vendor's key above it,
# empty. The program's key goes first here (CPack's own removal of it follows, and nothing
# reads it in between), then the vendor's when nothing else is in it.
# The uninstaller runs from a copy of itself in $TEMP (~nsu*.tmp), which Windows would delete
# at the next restart only: a command left running deletes it as soon as the copy has ended.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
    "DeleteRegKey SHCTX 'Software\\\\${CPACK_PACKAGE_VENDOR}\\\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}'
DeleteRegKey /ifempty SHCTX 'Software\\\\${CPACK_PACKAGE_VENDOR}'
StrCmp $EXEDIR $INSTDIR +3
SetOutPath $TEMP
Exec `\\\"$SYSDIR\\\\cmd.exe\\\" /d /q /c for /l %i in (1,1,60) do @(ping -n 2 127.0.0.1 >nul & rmdir /s /q \\\"$EXEDIR\\\" 2>nul & if not exist \\\"$EXEDIR\\\" exit)`")

# The installer's file name ends in -setup; CPack reads its project configuration file once
# per generator (cmake/Packaging.cmake starts it).
file(APPEND ${CPACK_PROJECT_CONFIG_FILE}
     "if(CPACK_GENERATOR STREQUAL \"NSIS\")\n"
     "  set(CPACK_PACKAGE_FILE_NAME \"\${CPACK_PACKAGE_FILE_NAME}-setup\")\n"
     "endif()\n")
