# Fails when scripts/lint-includers does not name the files a changed header is checked through:
# on a small tree, a header with no .cpp beside it that one file includes through another header,
# a header whose .cpp is built, and the limit on how many are named.
# Usage: cmake -DPYTHON=<python3> -DSCRIPT=<scripts/lint-includers> -DWORK=<empty folder> -P CheckLintIncluders.cmake
cmake_policy(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/src/Platform/Plain.h" "#pragma once\n")
file(WRITE "${WORK}/src/Platform/Wrapper.h" "#pragma once\n#include \"Plain.h\"\n")
file(WRITE "${WORK}/src/Engine/User.cpp" "#include \"Platform/Wrapper.h\"\n")
file(WRITE "${WORK}/src/Engine/NotBuilt.cpp" "#include \"Platform/Plain.h\"\n")
file(WRITE "${WORK}/tests/Engine/UserTest.cpp" "#include \"Platform/Plain.h\"\n")
file(WRITE "${WORK}/src/Platform/Own.h" "#pragma once\n")
file(WRITE "${WORK}/src/Platform/Own.cpp" "#include \"Platform/Own.h\"\n")
file(WRITE "${WORK}/bench/bench_own.cpp" "#include \"Platform/Own.h\"\n")
file(WRITE "${WORK}/compile_commands.json" "[
  {\"directory\": \"${WORK}\", \"file\": \"${WORK}/src/Engine/User.cpp\"},
  {\"directory\": \"${WORK}\", \"file\": \"${WORK}/tests/Engine/UserTest.cpp\"},
  {\"directory\": \"${WORK}\", \"file\": \"${WORK}/src/Platform/Own.cpp\"},
  {\"directory\": \"${WORK}\", \"file\": \"${WORK}/bench/bench_own.cpp\"}
]\n")

function(expect limit header expected)
  execute_process(COMMAND ${PYTHON} ${SCRIPT} ${WORK} ${limit} ${WORK}/compile_commands.json ${header}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(STRIP "${out}" out)
  string(REPLACE "\n" ";" out "${out}")
  if(NOT status EQUAL 0 OR NOT out STREQUAL "${expected}")
    message(FATAL_ERROR "${header} (limit ${limit}): checked through '${out}', expected '${expected}' (${status}) ${err}")
  endif()
endfunction()

# Direct users first (the built ones), then those through other headers; the product's first.
expect(0 src/Platform/Plain.h "tests/Engine/UserTest.cpp;src/Engine/User.cpp")
expect(1 src/Platform/Plain.h "tests/Engine/UserTest.cpp")
expect(0 src/Platform/Wrapper.h "src/Engine/User.cpp")
# The .cpp beside a header comes first.
expect(0 src/Platform/Own.h "src/Platform/Own.cpp;bench/bench_own.cpp")
expect(1 src/Platform/Own.h "src/Platform/Own.cpp")
