# Fails when a source file includes a folder of a layer above its own. The layers, lowest first; a
# folder may include its own layer's files and those of any layer below it, not a sibling's:
#   host/ < declarations/ < types/, procedures/ < routines/, models/ < frame/ < tools/
# tests/, bench/ and fuzz/ stand outside the layers and may include any of them.
# Run as: cmake -DSOURCE_DIR=<repository> -P tools/check_layers.cmake
if(NOT SOURCE_DIR)
  get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()

set(layers host declarations types procedures routines models frame tools)
set(rank_host 0)
set(rank_declarations 1)
set(rank_types 2)
set(rank_procedures 2)
set(rank_routines 3)
set(rank_models 3)
set(rank_frame 4)
set(rank_tools 5)

set(violations 0)
foreach(layer ${layers})
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp
       ${SOURCE_DIR}/${layer}/*.def)
  foreach(file ${files})
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^/\"]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^/\"]+)/.*" "\\1" target "${line}")
      if(NOT DEFINED rank_${target} OR target STREQUAL layer)
        continue()
      endif()
      if(NOT rank_${target} LESS rank_${layer})
        message(SEND_ERROR "${file} includes ${target}/, a layer not below ${layer}/: ${line}")
        math(EXPR violations "${violations} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) against the layers")
endif()
message(STATUS "Every include keeps to the layers")
