# cmake "-DPROGRAMS=<program;...>" -P StableTestNames.cmake
#
# No test program names a test by a parameter GoogleTest can print only as its bytes ("64-byte
# object <...>"): such a name holds addresses, changes from build to build, and a test run in two
# zones no longer pairs with its twin. A parameter type gets a PrintTo.
set(unstable)
foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND ${program} --gtest_list_tests RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${program} --gtest_list_tests failed (${status}):\n${out}${err}")
  endif()
  string(REPLACE ";" "\\;" out "${out}")
  string(REPLACE "\n" ";" lines "${out}")
  set(suite)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^  ")
      set(suite "${line}")
    elseif(line MATCHES "-byte object <" OR suite MATCHES "-byte object <")
      string(STRIP "${line}" line)
      list(APPEND unstable "${program}: ${suite}${line}")
    endif()
  endforeach()
endforeach()
if(unstable)
  list(JOIN unstable "\n" unstable)
  message(FATAL_ERROR "tests named by a parameter's bytes (give its type a PrintTo):\n${unstable}")
endif()
