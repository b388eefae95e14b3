# Starts the program on a copy of the packaged assets in which one add-on is missing, and then
# on one with a folder in its place: each start must stop with exit 1 and one line naming the
# catalogue entry, before any frame runs.
#   cmake -DLARKSPUR=path -DASSETS=dir -DWORK_DIR=dir -P run_broken_assets.cmake
set(addon larkspur_glowing_mushrooms.mcaddon)
set(expected "^larkspur: the app cannot start: [^\n]*catalogue\\.json:[0-9]+:[0-9]+: "
             "\\$\\.data\\[0\\]\\.fileName: \"${addon}\" is not a packaged add-on "
             "\\(no such file in addons/\\)\n$")
string(JOIN "" expected ${expected})
foreach(breakage missing folder)
  file(REMOVE_RECURSE ${WORK_DIR})
  file(COPY ${ASSETS}/ DESTINATION ${WORK_DIR}/assets)
  file(REMOVE ${WORK_DIR}/assets/addons/${addon})
  if(breakage STREQUAL folder)
    file(MAKE_DIRECTORY ${WORK_DIR}/assets/addons/${addon})
  endif()
  file(WRITE ${WORK_DIR}/start.larkspur "frames 1\n")
  execute_process(COMMAND ${LARKSPUR} --headless --script ${WORK_DIR}/start.larkspur
                          --assets ${WORK_DIR}/assets --data-dir ${WORK_DIR}/data
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 1 OR NOT err MATCHES "${expected}")
    message(FATAL_ERROR "with the add-on ${breakage}: exit ${result}, not 1; it wrote:\n"
                        "${out}${err}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
