# Shared by the tree checks run with cmake -P: lists each offending place, then fails with
# "<count> <what> (listed above)" when there is any.
function(cofrelo_fail_on_offenders what)
  if(NOT ARGN)
    return()
  endif()
  foreach(offender IN LISTS ARGN)
    message(NOTICE "${offender}")
  endforeach()
  list(LENGTH ARGN count)
  message(FATAL_ERROR "${count} ${what} (listed above)")
endfunction()
