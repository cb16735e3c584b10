# Run by CPack after it has put the files into its staging folder and before it packs them:
# gives every file and folder there the same time, SOURCE_DATE_EPOCH, so that the archives
# (ZIP, the NSIS installer, the .deb) hold no build time.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is not set for CPack")
endif()
execute_process(
  COMMAND find ${CPACK_TEMPORARY_INSTALL_DIRECTORY} -exec touch -h -d @$ENV{SOURCE_DATE_EPOCH} {} +
  COMMAND_ERROR_IS_FATAL ANY)
