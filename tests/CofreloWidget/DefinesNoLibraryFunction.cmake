# cmake -DPROGRAM=<program> -DNM=<nm> -DLDD=<ldd> -P DefinesNoLibraryFunction.cmake
#
# The program defines none of the functions that the libraries it loads (theirs included)
# define: a function the program exports under a library's name is the one the loader binds
# that library's own calls to, whatever the library expects of it. Weak definitions are left
# out: they are the inline and template code of the headers both were compiled from.
cmake_policy(VERSION 3.25)

# The names `file` defines as functions in its dynamic symbol table, strong ones alone or weak
# ones too, without their version.
function(_defined_functions file types out)
  execute_process(COMMAND ${NM} -D --defined-only ${file} RESULT_VARIABLE status OUTPUT_VARIABLE symbols ERROR_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} -D --defined-only ${file} failed")
  endif()
  string(REGEX MATCHALL "[0-9a-f]+ [${types}] [^\n]+" lines "${symbols}")
  set(names)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[0-9a-f]+ . ([^@]+).*$" "\\1" name "${line}")
    list(APPEND names "${name}")
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

_defined_functions(${PROGRAM} "Ti" own)
list(LENGTH own count)
if(count EQUAL 0)
  message(STATUS "${PROGRAM} exports no function of its own")
  return()
endif()

execute_process(COMMAND ${LDD} ${PROGRAM} RESULT_VARIABLE status OUTPUT_VARIABLE loaded)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${LDD} ${PROGRAM} failed")
endif()
string(REGEX MATCHALL "(=> )?/[^ \n]+ \\(0x" paths "${loaded}")
set(libraries)
foreach(path IN LISTS paths)
  string(REGEX REPLACE "^(=> )?(/[^ ]+) \\(0x$" "\\2" path "${path}")
  list(APPEND libraries "${path}")
endforeach()
if(NOT libraries MATCHES "libQt6Core")
  message(FATAL_ERROR "no libraries read from ${LDD} ${PROGRAM}:\n${loaded}")
endif()

set(clashes)
foreach(library IN LISTS libraries)
  _defined_functions(${library} "TWi" theirs)
  foreach(name IN LISTS own)
    if(name IN_LIST theirs)
      get_filename_component(library_name ${library} NAME)
      list(APPEND clashes "${name} (${library_name})")
    endif()
  endforeach()
endforeach()
if(clashes)
  string(REPLACE ";" ", " clashes "${clashes}")
  message(FATAL_ERROR "${PROGRAM} defines functions of the libraries it loads: ${clashes}")
endif()
