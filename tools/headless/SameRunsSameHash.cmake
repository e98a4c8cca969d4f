# Runs the headless runner twice with the same arguments (each from a fresh data home) and fails unless
# both print the same lines of a kind, COUNT of them. By default: the same seed and taps, and their
# digests, one line per --hash. The automatic player's test passes its own:
#   -DARGS="--size;960x640;--bot;--seed;7;--games;2" -DLINE="bot game [^\n]*" -DCOUNT=2
if(NOT DEFINED ARGS)
  set(ARGS --size 960x640 --ms 6500 --seed 3 --tap 480,472@5200 --tap 330,200@5600
           --hash 4000 --hash 5500 --hash 6400)
  set(LINE "hash [0-9]+ [0-9a-f]+")
  set(COUNT 3)
endif()
foreach(run 1 2)
  file(REMOVE_RECURSE ${HOME_BASE}-${run})
  file(MAKE_DIRECTORY ${HOME_BASE}-${run})
  set(ENV{XDG_DATA_HOME} ${HOME_BASE}-${run})
  set(ENV{HOME} ${HOME_BASE}-${run})
  execute_process(COMMAND ${HEADLESS} ${ARGS} RESULT_VARIABLE result OUTPUT_VARIABLE out${run} ERROR_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "headless run ${run} failed (${result})")
  endif()
  string(REGEX MATCHALL "${LINE}" lines${run} "${out${run}}")
  list(LENGTH lines${run} count)
  if(NOT count EQUAL COUNT)
    message(FATAL_ERROR "run ${run} printed ${count} lines instead of ${COUNT}:\n${out${run}}")
  endif()
endforeach()
if(NOT lines1 STREQUAL lines2)
  message(FATAL_ERROR "the same runs printed different lines:\n${lines1}\n${lines2}")
endif()
message(STATUS "${lines1}")
