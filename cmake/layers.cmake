# The program's layers: one static library per source folder, each declaring
# the layers below it that it may use. A layer's sources are compiled against
# an include root of their own (<build>/include/<library>/) that holds links
# to its own folder and to the folders of the layers it uses, directly or
# through them, and to nothing else. So an include that goes the wrong way,
# or sideways, does not build; tools/check-includes.sh reports the same rule
# for headers no source happens to include.
#
# Code outside the layers (tests, benchmarks, fuzz targets, content
# generators, build tools) sees the whole source tree.

set(BG_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include)
set(BG_LAYER_RULES_FILE ${CMAKE_BINARY_DIR}/include-rules.txt)
file(WRITE ${BG_LAYER_RULES_FILE} "")

# The folders a layer target may include from: its own and those of every
# layer it declared, transitively.
function(bg_layer_folders target out)
  set(folders)
  set(pending ${target})
  set(seen)
  while(pending)
    list(POP_FRONT pending t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(folder ${t} BG_FOLDER)
    if(folder)
      list(APPEND folders ${folder})
      get_target_property(deps ${t} BG_LAYER_DEPS)
      if(deps)
        list(APPEND pending ${deps})
      endif()
    endif()
  endwhile()
  list(REMOVE_DUPLICATES folders)
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Gives `target` (a library or program built from `folder`) the include root
# of that folder and its declared layers, and records the rule for the
# include check.
function(bg_restrict_includes target folder)
  get_target_property(type ${target} TYPE)
  set_target_properties(${target} PROPERTIES BG_FOLDER ${folder} BG_LAYER_DEPS "${ARGN}")
  bg_layer_folders(${target} folders)
  list(REMOVE_ITEM folders ${folder})
  file(APPEND ${BG_LAYER_RULES_FILE} "${folder}:${folders}\n")
  if(type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  set(root ${BG_INCLUDE_ROOTS}/${target})
  file(REMOVE_RECURSE ${root})
  foreach(f IN ITEMS ${folder} ${folders})
    get_filename_component(parent ${root}/${f} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    get_property(nested GLOBAL PROPERTY BG_NESTED_LAYERS_${f})
    if(nested)
      # A folder holding another layer: its entries one by one, without that one.
      file(MAKE_DIRECTORY ${root}/${f})
      file(GLOB entries CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/${f} ${PROJECT_SOURCE_DIR}/${f}/*)
      foreach(entry IN LISTS entries)
        if(NOT entry IN_LIST nested)
          file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${f}/${entry} ${root}/${f}/${entry} SYMBOLIC)
        endif()
      endforeach()
    else()
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${f} ${root}/${f} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE ${root})
endfunction()

# bg_layer(target folder [DEPS targets...] [NESTED subfolders...]): the static
# library of every .cpp in the folder and below it, but for program entry
# points (*_main.cpp) and NESTED subfolders
# (layers of their own), linking DEPS publicly. DEPS may name layers and
# outside libraries (JPEG::JPEG...); only layers widen the include root.
# While the folder holds no source yet the target is an interface library
# with the same dependencies, so others can already name it. In a partial
# tree (BG_LAYERS_ON_DEMAND) a layer is built only for a program that uses it.
function(bg_layer target folder)
  cmake_parse_arguments(ARG "" "" "DEPS;NESTED" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  # A program's entry point (<name>_main.cpp) stays out of the library.
  list(FILTER sources EXCLUDE REGEX "_main\\.cpp$")
  if(ARG_NESTED)
    set_property(GLOBAL PROPERTY BG_NESTED_LAYERS_${folder} ${ARG_NESTED})
    foreach(nested IN LISTS ARG_NESTED)
      set(kept)
      foreach(source IN LISTS sources)
        string(FIND "${source}" "${PROJECT_SOURCE_DIR}/${folder}/${nested}/" at)
        if(NOT at EQUAL 0)
          list(APPEND kept ${source})
        endif()
      endforeach()
      set(sources ${kept})
    endforeach()
  endif()
  set(layers)
  foreach(dep IN LISTS ARG_DEPS)
    if(TARGET ${dep})
      get_target_property(dep_folder ${dep} BG_FOLDER)
      if(dep_folder)
        list(APPEND layers ${dep})
      endif()
    endif()
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    if(BG_LAYERS_ON_DEMAND)
      set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  bg_restrict_includes(${target} ${folder} ${layers})
endfunction()

# bg_layer_link(target libraries...): outside libraries a layer uses (ENet,
# libsodium...), whether or not its folder holds sources yet.
function(bg_layer_link target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${target} INTERFACE ${ARGN})
  else()
    target_link_libraries(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# bg_layer_program(program layer): a program built from the layer's folder
# (its *_main.cpp) links the layer and sees what the layer sees.
function(bg_layer_program program layer)
  target_link_libraries(${program} PRIVATE ${layer})
  target_include_directories(${program} PRIVATE ${BG_INCLUDE_ROOTS}/${layer})
endfunction()

# bg_layer_extras(folders...): adds the CMakeLists.txt of each layer folder
# that has one, once every layer is declared (so each can name any layer).
function(bg_layer_extras)
  foreach(folder IN LISTS ARGN)
    if(EXISTS ${PROJECT_SOURCE_DIR}/${folder}/CMakeLists.txt)
      add_subdirectory(${PROJECT_SOURCE_DIR}/${folder} ${CMAKE_BINARY_DIR}/${folder})
    endif()
  endforeach()
endfunction()
