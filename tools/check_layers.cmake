# Fails when a source file includes a folder of a layer above its own. The layers, lowest first; a
# folder may include its own layer's files and those of any layer below it, not a sibling's:
#   host/ < host/run/ < declarations/ < types/, procedures/ < routines/, models/ < frame/ < tools/
# host/run/ (the driver and the checks a run makes of itself) is a layer of its own inside host/: a
# file and an include belong to the layer of the longest folder that holds them.
# tests/, bench/ and fuzz/ stand outside the layers and may include any of them.
# Run as: cmake -DSOURCE_DIR=<repository> -P tools/check_layers.cmake
if(NOT SOURCE_DIR)
  get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()

set(layers host host/run declarations types procedures routines models frame tools)
set(rank_host 0)
set(rank_host/run 1)
set(rank_declarations 2)
set(rank_types 3)
set(rank_procedures 3)
set(rank_routines 4)
set(rank_models 4)
set(rank_frame 5)
set(rank_tools 6)

# The layer of a path from the top of the repository (a file, or what an include names): the longest
# layer folder it lies in, "" for none.
function(layer_of path out)
  set(found "")
  foreach(layer ${layers})
    string(LENGTH "${layer}" length)
    string(LENGTH "${found}" longest)
    if(path MATCHES "^${layer}/" AND length GREATER longest)
      set(found ${layer})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(violations 0)
foreach(folder ${layers})
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp
       ${SOURCE_DIR}/${folder}/*.def)
  foreach(file ${files})
    # A file under a deeper layer's folder is checked as that layer's, once.
    layer_of(${file} layer)
    if(NOT layer STREQUAL folder)
      continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^/\"]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
      layer_of(${included} target)
      if(NOT target OR target STREQUAL layer)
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
