# One content generator run, reused when its inputs have not changed:
#   cmake -DSTEP=name -DTOOL=program "-DARGS=a|b" "-DINPUTS=path|path" -DOUT=dir
#         [-DKEY=text] [-DCACHE=dir] [-DOBJCOPY=objcopy] -DSTAMP=file -P content_step.cmake
# runs TOOL ARGS <fresh folder>, copies what it wrote into OUT and touches STAMP.
# A run with the same key as the tree's last one does nothing.
#
# The run is keyed on what decides its output: the tool's code (its program
# file without symbols and debug sections, which hold the build folder's
# paths), the bytes of every INPUTS file or folder, the arguments (each
# input path named by its position, so two checkouts agree) and KEY (the
# versions of the libraries the tool loads). With CACHE set, a run whose key
# was made before, by this build tree or another, is copied from
# CACHE/<STEP>-<key>/ instead of run again. Entries are written whole and
# renamed into place, so trees building at the same time never see half an
# entry; the oldest entries of a step beyond kKeep are removed.
cmake_minimum_required(VERSION 3.25)

set(kKeep 6)
foreach(required STEP TOOL OUT STAMP)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "content_step: ${required} is not set")
  endif()
endforeach()
string(REPLACE "|" ";" ARGS "${ARGS}")
string(REPLACE "|" ";" INPUTS "${INPUTS}")
get_filename_component(work ${STAMP} DIRECTORY)
set(work ${work}/${STEP}.work)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})

# --- the key ---
set(key_text "content step v1\nstep ${STEP}\nkey ${KEY}\n")
set(code ${TOOL})
if(OBJCOPY)
  execute_process(COMMAND ${OBJCOPY} --strip-all --remove-section=.note.gnu.build-id ${TOOL} ${work}/tool
                  RESULT_VARIABLE stripped OUTPUT_QUIET ERROR_QUIET)
  if(stripped EQUAL 0)
    set(code ${work}/tool)
  endif()
endif()
file(SHA256 ${code} hash)
string(APPEND key_text "tool ${hash}\n")
set(index 0)
foreach(input IN LISTS INPUTS)
  if(IS_DIRECTORY ${input})
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${input} ${input}/*)
    list(SORT files)
    foreach(f IN LISTS files)
      file(SHA256 ${input}/${f} hash)
      string(APPEND key_text "input ${index}/${f} ${hash}\n")
    endforeach()
  elseif(EXISTS ${input})
    file(SHA256 ${input} hash)
    string(APPEND key_text "input ${index} ${hash}\n")
  else()
    message(FATAL_ERROR "content_step ${STEP}: input ${input} does not exist")
  endif()
  math(EXPR index "${index} + 1")
endforeach()
foreach(arg IN LISTS ARGS)
  list(FIND INPUTS "${arg}" at)
  if(at GREATER_EQUAL 0)
    string(APPEND key_text "arg <input ${at}>\n")
  else()
    string(APPEND key_text "arg ${arg}\n")
  endif()
endforeach()
string(SHA256 key "${key_text}")
string(SUBSTRING ${key} 0 24 key)

# The same key as this tree's last run of the step: its files are in place.
set(last_key_file ${STAMP}.key)
if(EXISTS ${STAMP} AND EXISTS ${last_key_file})
  file(READ ${last_key_file} last_key)
  if(last_key STREQUAL key)
    file(REMOVE_RECURSE ${work})
    file(TOUCH ${STAMP})
    return()
  endif()
endif()

# --- a cached run, or a fresh one ---
set(entry)
if(CACHE)
  set(entry ${CACHE}/${STEP}-${key})
endif()
if(entry AND EXISTS ${entry}/.complete)
  set(made ${entry}/files)
  file(TOUCH ${entry}/.complete)
  message(STATUS "Content ${STEP}: reused ${entry}")
else()
  set(made ${work}/out)
  file(MAKE_DIRECTORY ${made})
  execute_process(COMMAND ${TOOL} ${ARGS} ${made} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "content step ${STEP}: ${TOOL} failed (${result})")
  endif()
  if(entry)
    string(RANDOM LENGTH 12 unique)
    set(staging ${CACHE}/.${STEP}-${key}.${unique})
    file(MAKE_DIRECTORY ${staging})
    file(COPY ${made}/ DESTINATION ${staging}/files)
    file(WRITE ${staging}/key.txt "${key_text}")
    file(TOUCH ${staging}/.complete)
    # Another tree may have stored the same entry meanwhile: a directory is
    # not renamed onto one that holds files, so theirs stays.
    file(RENAME ${staging} ${entry} RESULT renamed)
    file(REMOVE_RECURSE ${staging})

    # The entry just made stays; of the others, the newest kKeep - 1.
    file(GLOB entries LIST_DIRECTORIES true ${CACHE}/${STEP}-????????????????????????)
    set(dated)
    foreach(e IN LISTS entries)
      if(EXISTS ${e}/.complete AND NOT e STREQUAL entry)
        file(TIMESTAMP ${e}/.complete when "%Y%m%d%H%M%S")
        list(APPEND dated "${when}|${e}")
      endif()
    endforeach()
    list(SORT dated ORDER DESCENDING)
    list(LENGTH dated count)
    math(EXPR others "${kKeep} - 1")
    if(count GREATER others)
      list(SUBLIST dated ${others} -1 old)
      foreach(o IN LISTS old)
        string(REGEX REPLACE "^[0-9]+\\|" "" o "${o}")
        file(REMOVE_RECURSE ${o})
      endforeach()
    endif()
  endif()
endif()

file(MAKE_DIRECTORY ${OUT})
file(GLOB_RECURSE outputs LIST_DIRECTORIES false RELATIVE ${made} ${made}/*)
if(NOT outputs)
  message(FATAL_ERROR "content step ${STEP}: ${TOOL} wrote nothing")
endif()
foreach(f IN LISTS outputs)
  get_filename_component(dir ${OUT}/${f} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  file(COPY_FILE ${made}/${f} ${OUT}/${f} ONLY_IF_DIFFERENT)
endforeach()
file(REMOVE_RECURSE ${work})
file(WRITE ${last_key_file} "${key}")
file(TOUCH ${STAMP})
