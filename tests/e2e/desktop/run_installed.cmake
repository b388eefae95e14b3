# Installs the build into a staging folder (as a package build does, DESTDIR under a prefix
# that is not where the program will run) and runs a headless script with the installed
# program, from another working folder and without --assets: it must find its assets
# relative to itself.
#   cmake -DBUILD_DIR=dir -DSCRIPT=file -DWORK_DIR=dir -P run_installed.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/elsewhere)
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${WORK_DIR}/stage
                        ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /opt/larkspur
                OUTPUT_QUIET RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result})")
endif()
set(prefix ${WORK_DIR}/stage/opt/larkspur)
foreach(file bin/larkspur share/larkspur/scene.json share/applications/org.larkspur.addons.desktop
             share/metainfo/org.larkspur.addons.metainfo.xml
             share/mime/packages/org.larkspur.addons.xml
             share/icons/hicolor/512x512/apps/org.larkspur.addons.png
             share/icons/hicolor/16x16/apps/org.larkspur.addons.png)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()
execute_process(COMMAND ${prefix}/bin/larkspur --headless --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK_DIR}/elsewhere RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed program failed ${SCRIPT} (exit ${result})")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
