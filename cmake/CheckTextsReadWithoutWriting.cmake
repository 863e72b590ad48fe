# Fails when code under src/ calls QString::utf16(): it rewrites a string that holds a literal
# (to end it with a zero), while other threads may be reading the same one. IcuText::toIcu
# hands ICU the characters as they are; toStdU16String() makes a zero-ended copy.
# Usage: cmake -DSOURCE_DIR=<src> -P CheckTextsReadWithoutWriting.cmake
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/CheckReport.cmake)

# Only code: nothing after a line comment's slashes counts.
set(regex "^([^/]|/[^/])*/?(\\.|->)utf16\\(\\)")
set(offenders)
cofrelo_scan_folder("${SOURCE_DIR}" "*.h;*.cpp" "utf16\\(\\)" "${regex}" "")
cofrelo_fail_on_offenders("call(s) of utf16(), which writes the string it reads" ${offenders})
