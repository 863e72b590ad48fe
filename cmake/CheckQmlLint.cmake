# qmllint over one area's QML files, run in the area's folder, after a look at the files: a file
# not on the list of files still to be typed (QmlFilesToType.txt beside this script) turns no
# check off with "qmllint disable", and a file on it that turns none off any more leaves it.
# Usage: cmake -DQMLLINT=<qmllint> -DOPTIONS=<option|...> -DFILES=<file|...> -DSOURCE_DIR=<src>
#   -P CheckQmlLint.cmake
# (Lists are separated by "|": a ";" would split the test's command.)
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/CheckReport.cmake)

string(REPLACE "|" ";" options "${OPTIONS}")
string(REPLACE "|" ";" files "${FILES}")
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/QmlFilesToType.txt" to_type REGEX "^[^#]")

set(offenders)
foreach(file IN LISTS files)
  get_filename_component(path "${file}" ABSOLUTE)
  file(RELATIVE_PATH shown "${SOURCE_DIR}" "${path}")
  file(STRINGS "${path}" turned_off REGEX "//[ \t]*qmllint disable")
  if(shown IN_LIST to_type)
    if(NOT turned_off)
      list(APPEND offenders "${shown}: typed now: take it off cmake/QmlFilesToType.txt")
    endif()
  elseif(turned_off)
    list(APPEND offenders "${shown}: a typed file turns a check off (${turned_off})")
  endif()
endforeach()
cofrelo_fail_on_offenders("QML file(s) against the typed-QML rule" ${offenders})

execute_process(COMMAND "${QMLLINT}" ${options} ${files} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "qmllint: warnings (listed above)")
endif()
