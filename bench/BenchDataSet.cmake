# cmake -DPYTHON=<python3> -DGENERATOR=<generator> -DSCALE=<bench_scale> -DOUT=<dir> -P BenchDataSet.cmake
#
# The small data set the benchmark tests run their data-set rows on: OUT/data (the generator's
# backup, journal and balances) and OUT/store/Cofrelo.sqlite, the store the app restores from it.
# The generator runs twice and must write the same bytes both times.
if(NOT EXISTS "${GENERATOR}")
  message(FATAL_ERROR "no data-set generator at '${GENERATOR}': configure with -DCOFRELO_BENCH_GENERATOR=<path>")
endif()
file(REMOVE_RECURSE "${OUT}")
foreach(dir data again)
  execute_process(COMMAND ${PYTHON} ${GENERATOR} --movements 2000 --with-extras --out "${OUT}/${dir}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT EXISTS "${OUT}/${dir}/backup.json")
    message(FATAL_ERROR "the data set was not generated (${status}):\n${out}${err}")
  endif()
endforeach()
foreach(name backup.json expected_balances.json journal.ledger)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}/data/${name}" "${OUT}/again/${name}" RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "the generator wrote another ${name} on a second run with the same arguments")
  endif()
endforeach()
file(REMOVE_RECURSE "${OUT}/again")
file(MAKE_DIRECTORY "${OUT}/store")
execute_process(COMMAND ${SCALE} --path restore --data "${OUT}/data" --store "${OUT}/store/Cofrelo.sqlite"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT EXISTS "${OUT}/store/Cofrelo.sqlite")
  message(FATAL_ERROR "the data set was not restored into a store (${status}):\n${out}${err}")
endif()
