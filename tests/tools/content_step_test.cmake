# The keyed content runs (cmake/content_step.cmake), with a stand-in
# generator that copies its input and counts how often it ran:
#   cmake -DSTEP_SCRIPT=... -DWORK=folder -P content_step_test.cmake
# A run is skipped when this tree made the same key last, copied from the
# cache when any tree made it, and made afresh when the generator or an
# input changed; a failing generator leaves nothing behind.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/src ${WORK}/cache)
set(runs ${WORK}/runs.txt)
file(WRITE ${runs} "")

# The generator: `tool INPUT OUT_DIR` writes OUT_DIR/sub/copy.txt.
set(tool ${WORK}/tool.sh)
file(WRITE ${tool} "#!/bin/sh\necho run >> '${runs}'\n[ -f \"$1\" ] || exit 3\nmkdir -p \"$2/sub\"\ncp \"$1\" \"$2/sub/copy.txt\"\n")
file(CHMOD ${tool} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(WRITE ${WORK}/src/input.txt "first")

# Runs the step for tree `tree`; sets `result` and the number of generator runs so far.
function(step tree)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSTEP=copy -DTOOL=${tool} -DARGS=${WORK}/src/input.txt
                          -DINPUTS=${WORK}/src/input.txt -DOUT=${WORK}/${tree}/out -DKEY=v1
                          -DCACHE=${WORK}/cache -DSTAMP=${WORK}/${tree}/copy.stamp -P ${STEP_SCRIPT}
                  RESULT_VARIABLE code OUTPUT_QUIET ERROR_QUIET)
  file(STRINGS ${runs} lines)
  list(LENGTH lines count)
  set(result ${code} PARENT_SCOPE)
  set(count ${count} PARENT_SCOPE)
endfunction()

function(expect what actual expected)
  if(NOT "${actual}" STREQUAL "${expected}")
    message(FATAL_ERROR "${what}: got '${actual}', expected '${expected}'")
  endif()
endfunction()

function(expect_output tree text)
  file(READ ${WORK}/${tree}/out/sub/copy.txt got)
  expect("${tree}'s output" "${got}" "${text}")
endfunction()

step(a)
expect("first run" "${result}/${count}" "0/1")
expect_output(a "first")
file(GLOB entries ${WORK}/cache/copy-*)
list(LENGTH entries stored)
expect("cache entries after the first run" ${stored} 1)

step(a)
expect("the same key again in the same tree" "${result}/${count}" "0/1")

step(b)
expect("the same key in another tree" "${result}/${count}" "0/1")
expect_output(b "first")

file(WRITE ${WORK}/src/input.txt "second")
step(a)
expect("a changed input" "${result}/${count}" "0/2")
expect_output(a "second")

file(APPEND ${tool} "# changed\n")
step(a)
expect("a changed generator" "${result}/${count}" "0/3")

file(REMOVE ${WORK}/src/input.txt)
file(MAKE_DIRECTORY ${WORK}/src/input.txt)  # a folder: the generator fails on it
step(c)
if(result EQUAL 0)
  message(FATAL_ERROR "a failing generator made the step succeed")
endif()
if(EXISTS ${WORK}/c/copy.stamp)
  message(FATAL_ERROR "a failing generator left its stamp")
endif()
file(GLOB entries ${WORK}/cache/copy-*)
list(LENGTH entries stored)
expect("cache entries after a failure" ${stored} 3)

# The cache keeps the newest six runs of a step.
foreach(i RANGE 1 7)
  file(REMOVE_RECURSE ${WORK}/src/input.txt)
  file(WRITE ${WORK}/src/input.txt "run ${i}")
  step(d)
  expect("run ${i}" "${result}" 0)
endforeach()
file(GLOB entries ${WORK}/cache/copy-*)
list(LENGTH entries stored)
expect("cache entries after ten runs" ${stored} 6)

file(REMOVE_RECURSE ${WORK})
message(STATUS "content runs: skipped, shared, redone and kept as they should be")
