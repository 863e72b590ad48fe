# cmake -DPYTHON=<python3> -DGENERATOR=<gen_dataset.py> -DSCALE=<bench_scale> -DOUT=<dir> -P BenchDataSet.cmake
#
# The small data set the benchmark tests run their data-set rows on: OUT/data (the generator's
# backup, journal and balances, always the same bytes) and OUT/store/Cofrelo.sqlite, the store the
# app restores from it.
if(NOT EXISTS "${GENERATOR}")
  message(FATAL_ERROR "no data-set generator at '${GENERATOR}': configure with -DCOFRELO_BENCH_GENERATOR=<path>/gen_dataset.py")
endif()
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND ${PYTHON} ${GENERATOR} --movements 2000 --with-extras --out "${OUT}/data"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT EXISTS "${OUT}/data/backup.json")
  message(FATAL_ERROR "the data set was not generated (${status}):\n${out}${err}")
endif()
file(MAKE_DIRECTORY "${OUT}/store")
execute_process(COMMAND ${SCALE} --path restore --data "${OUT}/data" --store "${OUT}/store/Cofrelo.sqlite"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT EXISTS "${OUT}/store/Cofrelo.sqlite")
  message(FATAL_ERROR "the data set was not restored into a store (${status}):\n${out}${err}")
endif()
