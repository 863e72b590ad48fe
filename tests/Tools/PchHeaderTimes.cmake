# cmake -DCXX=<compiler> "-DFLAGS=<flag;...>" -DWORK_DIR=<dir> -P PchHeaderTimes.cmake
#
# A precompiled header built with the project's flags is still used once the time of a header it
# read changed and its text did not (as when a compiler cache hands it back after an update
# touched the header), and is still refused once the text changed.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/include")
set(header "${WORK_DIR}/include/shared.h")
file(WRITE "${header}" "inline int shared() { return 1; }\n")
file(WRITE "${WORK_DIR}/pch.hxx" "#include <shared.h>\n")
file(WRITE "${WORK_DIR}/unit.cpp" "int unit() { return shared(); }\n")

function(run what)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(status ${status} PARENT_SCOPE)
  set(output "${out}${err}" PARENT_SCOPE)
endfunction()
set(common ${CXX} ${FLAGS} -I "${WORK_DIR}/include")
set(use ${common} -Xclang -include-pch -Xclang pch.pch -c unit.cpp -o unit.o)

run(touch touch -d 2020-01-01 "${header}")
run(build ${common} -x c++-header -Xclang -emit-pch -o pch.pch pch.hxx)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the precompiled header did not build:\n${output}")
endif()
run(touch touch -d 2021-01-01 "${header}")
run(use ${use})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "a header whose time alone changed made its precompiled header unusable:\n${output}")
endif()
file(WRITE "${header}" "inline int shared() { return 2; }\n")
run(use ${use})
file(REMOVE_RECURSE "${WORK_DIR}")
if(status EQUAL 0)
  message(FATAL_ERROR "a precompiled header was used after a header it read changed")
endif()
