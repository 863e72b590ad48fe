# cmake "-DPROGRAMS=<a;b>" -DREADELF=<readelf> -P CheckRunPath.cmake
#
# A program's run path names only absolute folders or its own ($ORIGIN): an empty or relative
# entry makes the loader look in the working directory, where any file of a library's name
# would be loaded.
foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND ${READELF} -d ${program} RESULT_VARIABLE status OUTPUT_VARIABLE dynamic)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${READELF} -d ${program} failed")
  endif()
  string(REGEX MATCHALL "Library (runpath|rpath): \\[[^]\n]*\\]" paths "${dynamic}")
  foreach(path IN LISTS paths)
    string(REGEX REPLACE "^Library (runpath|rpath): \\[(.*)\\]$" "\\2" entries "${path}")
    # Split by hand: list(...) would drop empty entries.
    string(REPLACE ":" ";" entries "x${entries}x")
    foreach(entry IN LISTS entries)
      string(REGEX REPLACE "^x|x$" "" entry "${entry}")
      if(NOT entry MATCHES "^(/|\\$ORIGIN)")
        message(FATAL_ERROR "${program}: run path entry '${entry}' is searched from the working directory (${path})")
      endif()
    endforeach()
  endforeach()
endforeach()
