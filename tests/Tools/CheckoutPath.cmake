# cmake -DSOURCE_DIR=<checkout> -DWORK_DIR=<dir> -DCXX=<compiler> -DGENERATOR=<generator> -P CheckoutPath.cmake
#
# The warning rules configure in a checkout whose path holds characters a regular expression gives
# a meaning to ("c++", "[x]", "(y)"), and give gcc's optimised builds of the tests, and only them,
# their kept warnings.
set(checkout "${WORK_DIR}/c++ [x] (y)/checkout")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${checkout}/cmake" "${checkout}/tests" "${checkout}/tests-data")
file(COPY "${SOURCE_DIR}/cmake/CofreloWarnings.cmake" DESTINATION "${checkout}/cmake")
file(WRITE "${checkout}/unit.cpp" "int unit() { return 0; }\n")
file(WRITE "${checkout}/CMakeLists.txt" [=[
cmake_minimum_required(VERSION 3.25)
project(CheckoutPath LANGUAGES CXX)
include(cmake/CofreloWarnings.cmake)
add_subdirectory(tests)
add_subdirectory(tests-data)
# gcc's rule, whichever compiler configured this tree.
set(CMAKE_CXX_COMPILER_ID GNU)
foreach(target in_tests beside_tests)
  cofrelo_set_warnings(${target})
  get_target_property(options ${target} COMPILE_OPTIONS)
  string(FIND "${options}" "maybe-uninitialized" at)
  message(STATUS "${target}: ${at}")
endforeach()
]=])
file(WRITE "${checkout}/tests/CMakeLists.txt" "add_library(in_tests STATIC ../unit.cpp)\n")
file(WRITE "${checkout}/tests-data/CMakeLists.txt" "add_library(beside_tests STATIC ../unit.cpp)\n")

execute_process(COMMAND ${CMAKE_COMMAND} -S "${checkout}" -B "${checkout}/build" -G "${GENERATOR}"
    -DCMAKE_CXX_COMPILER=${CXX}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE "${WORK_DIR}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "a checkout at ${checkout} does not configure:\n${out}${err}")
endif()
if(out MATCHES "in_tests: -1")
  message(FATAL_ERROR "a library under tests/ lost gcc's kept warnings:\n${out}")
endif()
if(NOT out MATCHES "beside_tests: -1")
  message(FATAL_ERROR "a library beside tests/ got the tests' kept warnings:\n${out}")
endif()
