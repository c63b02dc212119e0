# Every header of a layer compiles on its own. The release tree compiles each
# source alone, the test tree merged sources (unity builds), where a header
# that leans on what a neighbour included still builds; this check makes
# that fault show in the test tree too, and for headers no source includes
# yet.
#
# bg_check_headers(layer [LIBS libraries...]): an object library,
# header_check_<layer>, of one generated source per header of the layer's
# folder (but those of layers nested in it) that includes that header alone,
# against the layer's own include root only, so a header also sees only what
# its layer may use. LIBS adds outside libraries a header of the
# layer includes (SDL for the platform's). The sources compile alone, without
# optimisation, debug information or sanitizers: only whether they compile
# matters.
function(bg_check_headers layer)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  get_target_property(folder ${layer} BG_FOLDER)
  get_target_property(type ${layer} TYPE)
  if(NOT folder OR type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  get_property(nested GLOBAL PROPERTY BG_NESTED_LAYERS_${folder})
  foreach(n IN LISTS nested)
    list(FILTER headers EXCLUDE REGEX "^${folder}/${n}/")
  endforeach()
  if(NOT headers)
    return()
  endif()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/header-check/${layer})
  set(sources)
  foreach(header IN LISTS headers)
    string(REGEX REPLACE "\\.h$" ".cpp" source ${out}/${header})
    set(text "#include \"${header}\"\n")
    # Written only when it changes, so a configure does not rebuild them all.
    if(EXISTS ${source})
      file(READ ${source} old)
    else()
      set(old "")
    endif()
    if(NOT old STREQUAL text)
      file(WRITE ${source} "${text}")
    endif()
    list(APPEND sources ${source})
  endforeach()
  set(target header_check_${layer})
  add_library(${target} OBJECT ${sources})
  set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
  # The layer's include root and what its libraries bring (definitions,
  # outside include folders), not the whole tree's.
  set_target_properties(${target} PROPERTIES INCLUDE_DIRECTORIES ${BG_INCLUDE_ROOTS}/${layer})
  target_link_libraries(${target} PRIVATE ${layer} ${ARG_LIBS})
  get_target_property(options ${target} COMPILE_OPTIONS)
  if(options)
    list(FILTER options EXCLUDE REGEX "sanitize|omit-frame-pointer")
    set_target_properties(${target} PROPERTIES COMPILE_OPTIONS "${options}")
  endif()
  target_compile_options(${target} PRIVATE -O0 -g0)
  add_dependencies(header_checks ${target})
endfunction()
