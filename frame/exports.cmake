# The version script of VORTA3.so, made at configure time from the exported-type table by the
# preprocessor: only the four names of each exported type are global. Editing the table or the
# script's source re-runs the configuration.
set(VORTA3_VERSION_SCRIPT_IN ${CMAKE_SOURCE_DIR}/frame/version_script.in)
set(VORTA3_VERSION_SCRIPT ${CMAKE_BINARY_DIR}/VORTA3.map)
execute_process(
  COMMAND ${CMAKE_CXX_COMPILER} -E -P -x c++ -I ${CMAKE_SOURCE_DIR} ${VORTA3_VERSION_SCRIPT_IN}
  OUTPUT_FILE ${VORTA3_VERSION_SCRIPT}
  RESULT_VARIABLE vorta3_version_script_result)
if(NOT vorta3_version_script_result EQUAL 0)
  message(FATAL_ERROR "cannot make the version script of VORTA3.so from ${VORTA3_VERSION_SCRIPT_IN}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${VORTA3_VERSION_SCRIPT_IN} ${CMAKE_SOURCE_DIR}/frame/exported_types.def)
target_link_options(VORTA3 PRIVATE "LINKER:--version-script=${VORTA3_VERSION_SCRIPT}")
set_property(TARGET VORTA3 APPEND PROPERTY LINK_DEPENDS ${VORTA3_VERSION_SCRIPT})
