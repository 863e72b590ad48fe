# cmake -DPROGRAM=<test program> -DFILTER=<gtest filter> -DWORK=<folder> -P LeavesNoTemporaryFiles.cmake
#
# A test program run with its temporary folder in WORK leaves nothing there, though the tests
# FILTER names start children that end without cleaning up (death tests).
cmake_policy(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${WORK} QT_QPA_PLATFORM=offscreen ${PROGRAM} --gtest_filter=${FILTER}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_filter=${FILTER} failed (${status}):\n${output}")
endif()
if(NOT output MATCHES "PASSED  \\] [1-9]")
  message(FATAL_ERROR "${PROGRAM} ran no test for ${FILTER}:\n${output}")
endif()
file(GLOB_RECURSE left LIST_DIRECTORIES true RELATIVE ${WORK} ${WORK}/*)
file(REMOVE_RECURSE ${WORK})
if(left)
  list(JOIN left "\n  " shown)
  message(FATAL_ERROR "the run left in its temporary folder:\n  ${shown}")
endif()
