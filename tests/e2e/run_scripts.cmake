# Runs console scripts in order with `larkspur --headless`, each with the options its
# "# options:" lines name. One script runs in a fresh temporary data folder of its own; several
# share one fresh folder under WORK_DIR, removed first, so a second run sees what the first
# one stored. A SEED folder, when it exists, is copied into that folder first (links stay
# links), so a script can start from what a user or another program left there; the runs then
# start in that folder, so that a relative path in the options stays inside it. Fails at the
# first script that exits non-zero.
#   cmake -DLARKSPUR=path -DSCRIPTS="a.1.larkspur|a.2.larkspur" -DWORK_DIR=dir [-DSEED=dir]
#         -P run_scripts.cmake
string(REPLACE "|" ";" scripts "${SCRIPTS}")
list(LENGTH scripts count)
set(seeded FALSE)
if(SEED AND IS_DIRECTORY ${SEED})
  set(seeded TRUE)
endif()
set(shared)
if(count GREATER 1 OR seeded)
  file(REMOVE_RECURSE ${WORK_DIR})
  file(MAKE_DIRECTORY ${WORK_DIR}/data)
  if(seeded)
    file(COPY ${SEED}/ DESTINATION ${WORK_DIR}/data)
  endif()
  set(shared --data-dir ${WORK_DIR}/data)
endif()

foreach(script IN LISTS scripts)
  file(STRINGS ${script} option_lines REGEX "^# options:")
  set(options)
  foreach(line IN LISTS option_lines)
    string(REGEX REPLACE "^# options:[ \t]*" "" line "${line}")
    separate_arguments(words UNIX_COMMAND "${line}")
    list(APPEND options ${words})
  endforeach()
  message(STATUS "larkspur --headless --script ${script} ${shared} ${options}")
  set(where)
  if(shared)
    set(where WORKING_DIRECTORY ${WORK_DIR})
  endif()
  execute_process(COMMAND ${LARKSPUR} --headless --script ${script} ${shared} ${options}
                  ${where} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${script} failed (exit ${result})")
  endif()
endforeach()
if(count GREATER 1 OR seeded)
  file(REMOVE_RECURSE ${WORK_DIR})
endif()
