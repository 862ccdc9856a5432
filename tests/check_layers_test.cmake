# The layer check passes on the repository, and refuses a host file that includes host/run/ (the tree
# of tests/data/layers holds one).
# Run as: cmake -DSOURCE_DIR=<repository> -P tests/check_layers_test.cmake
set(check ${SOURCE_DIR}/tools/check_layers.cmake)

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -P ${check} RESULT_VARIABLE result
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${output}")
endif()
message(STATUS "The repository keeps to the layers")

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR}/tests/data/layers -P ${check}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0 OR NOT output MATCHES "host/includes_run.cpp includes host/run/, a layer not below host/")
  message(FATAL_ERROR "A host file that includes host/run/ passed the layer check:\n${output}")
endif()
message(STATUS "A host file that includes host/run/: refused")
