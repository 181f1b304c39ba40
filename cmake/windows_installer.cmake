# Run by cpack's External generator once it has installed the files into its staging folder:
# makensis packs them into the installer, which cpack then copies beside the zip.
if(NOT CPACK_MEASURE_MAKENSIS)
  message(FATAL_ERROR "makensis was not found when the build was configured (Debian package nsis)")
endif()
set(installer ${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}-setup.exe)
execute_process(
  COMMAND ${CPACK_MEASURE_MAKENSIS} -V2 -INPUTCHARSET UTF8
          -DVERSION=${CPACK_PACKAGE_VERSION} -DSTAGE=${CPACK_TEMPORARY_DIRECTORY}
          -DSOURCE=${CPACK_MEASURE_WINDOWS_DIR} -DICON=${CPACK_MEASURE_ICON} -DOUTFILE=${installer}
          ${CPACK_MEASURE_WINDOWS_DIR}/installer.nsi
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "makensis failed (status ${status})")
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES ${installer})
