# cmake -DPROGRAM=<cofrelo-widget> -DORDER=<cofrelo-widget.order> -DNM=<nm> -P LinkOrderCurrent.cmake
#
# The functions the widget's link order names are still the program's: once most are renamed
# or gone, a snapshot's code is scattered over the whole program again. Compiler clones
# (".isra.0", ".cold") count by the function they were cut from, so an unoptimised build
# checks the same list.
execute_process(COMMAND ${NM} --defined-only ${PROGRAM} RESULT_VARIABLE status OUTPUT_VARIABLE symbols)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} --defined-only ${PROGRAM} failed")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-f]+ [tTwW] ([^ .]+)")
    set("defined:${CMAKE_MATCH_1}" 1)
  endif()
endforeach()

file(STRINGS ${ORDER} names)
list(LENGTH names count)
if(count LESS 500)
  message(FATAL_ERROR "${ORDER} names ${count} functions; scripts/widget-link-order writes it")
endif()
set(missing 0)
set(shown)
foreach(name IN LISTS names)
  string(REGEX REPLACE "\\..*" "" base "${name}")
  if(NOT DEFINED "defined:${base}")
    math(EXPR missing "${missing} + 1")
    list(LENGTH shown shownCount)
    if(shownCount LESS 10)
      list(APPEND shown "${name}")
    endif()
  endif()
endforeach()
math(EXPR percent "${missing} * 100 / ${count}")
message(STATUS "${missing} of ${count} functions in ${ORDER} are not in ${PROGRAM}")
if(percent GREATER 20)
  list(JOIN shown "\n  " shown)
  message(FATAL_ERROR "${percent} % of the functions in ${ORDER} are not in ${PROGRAM} any more, among them:\n  ${shown}\n"
    "run scripts/widget-link-order on a Release build of cofrelo-widget to write the list afresh")
endif()
