# Runs one window script (`larkspur --script`, SDL's dummy video driver, --game-installed auto)
# in a temporary XDG environment of its own: HOME, XDG_CONFIG_HOME (with a user-dirs.dirs
# that names the download folder), XDG_DATA_HOME (the applications) and XDG_DATA_DIRS (the
# app's shared-mime-info package, compiled by update-mime-database), so the desktop the app
# sees is exactly the one built here and never the machine's.
#   cmake -DLARKSPUR=path -DMIME_PACKAGE=file.xml -DSCRIPT=file -DWORK_DIR=dir
#         -DGAME=on|off|broken [-DEXPECT_OPENED=path-in-data] [-DEXPECT_SAVED=path-in-home] -P this
# GAME=on installs a fake game: a .desktop entry for the add-on types whose program writes
# the arguments it gets to a file; EXPECT_OPENED is what it must receive. GAME=broken installs
# the same entry as one that cannot be started (Terminal=true, and no terminal on PATH). GAME=off installs
# decoys that must not count as the game: an archive manager for zip files and a program
# registered for one add-on type only.
file(REMOVE_RECURSE ${WORK_DIR})
set(home ${WORK_DIR}/home)
set(config ${WORK_DIR}/config)
set(data_home ${WORK_DIR}/data-home)
set(share ${WORK_DIR}/share)
# A data folder whose path a shell would take apart: the file must reach the game whole.
set(data "${WORK_DIR}/data folder 'it's' $HOME \"q\"")
set(record ${WORK_DIR}/received.txt)
file(MAKE_DIRECTORY ${home} ${config} ${data_home}/applications ${share}/mime/packages
     ${WORK_DIR}/config-dirs)

find_program(UPDATE_MIME update-mime-database REQUIRED)
find_program(UPDATE_DESKTOP update-desktop-database REQUIRED)
file(COPY ${MIME_PACKAGE} DESTINATION ${share}/mime/packages)
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_DIRS=${share} ${UPDATE_MIME} ${share}/mime
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "update-mime-database failed (${result})")
endif()
file(READ ${share}/mime/globs2 globs)
if(NOT globs MATCHES "application/x-mcaddon:\\*\\.mcaddon")
  message(FATAL_ERROR "the MIME package gives .mcaddon no type:\n${globs}")
endif()

file(WRITE ${config}/user-dirs.dirs
     "# written as xdg-user-dirs-update writes it\nXDG_DOWNLOAD_DIR=\"$HOME/Saved \\\"Add-ons\\\"\"\n")

function(fake_application name mime_types)
  set(program ${WORK_DIR}/${name})
  file(WRITE ${program}
       "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '${record}.part'\n"
       "mv '${record}.part' '${record}'\n")
  file(CHMOD ${program} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  file(WRITE ${data_home}/applications/${name}.desktop
       "[Desktop Entry]\nType=Application\nName=${name}\nExec=\"${program}\" %f\n"
       "MimeType=${mime_types}\n")
endfunction()
set(path $ENV{PATH})
if(GAME STREQUAL "broken")
  # Registered for the add-on files, but it cannot be started: it wants a terminal, and the
  # app finds none on its PATH, so GIO refuses the launch.
  fake_application(fake-game "application/x-mcaddon;application/x-mcpack;application/x-mcworld;")
  file(APPEND ${data_home}/applications/fake-game.desktop "Terminal=true\n")
  file(MAKE_DIRECTORY ${WORK_DIR}/empty-bin)
  set(path ${WORK_DIR}/empty-bin)
elseif(GAME)
  fake_application(fake-game "application/x-mcaddon;application/x-mcpack;application/x-mcworld;")
else()
  fake_application(archive-manager "application/zip;")
  fake_application(pack-viewer "application/x-mcpack;")
endif()
# As a package's installation does: the index of which application opens which type.
execute_process(COMMAND ${UPDATE_DESKTOP} ${data_home}/applications RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "update-desktop-database failed (${result})")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY HOME=${home}
          XDG_CONFIG_HOME=${config} XDG_CONFIG_DIRS=${WORK_DIR}/config-dirs
          XDG_DATA_HOME=${data_home} XDG_DATA_DIRS=${share} SDL_VIDEODRIVER=dummy
          SDL_AUDIODRIVER=dummy DBUS_SESSION_BUS_ADDRESS=disabled: PATH=${path}
          ${LARKSPUR} --script ${SCRIPT} --game-installed auto --data-dir ${data}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} failed (exit ${result})")
endif()

# A started application runs on its own: give it time to write what it got, whether it is
# the game that must be reached or a decoy that must not be.
foreach(attempt RANGE 200)
  if(EXISTS ${record})
    break()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.05)
endforeach()
if(EXPECT_OPENED)
  if(NOT EXISTS ${record})
    message(FATAL_ERROR "the fake game was never started")
  endif()
  file(READ ${record} received)
  if(NOT received STREQUAL "${data}/${EXPECT_OPENED}\n")
    message(FATAL_ERROR "the fake game received:\n${received}\nnot:\n${data}/${EXPECT_OPENED}")
  endif()
elseif(EXISTS ${record})
  file(READ ${record} received)
  message(FATAL_ERROR "a decoy application was started with:\n${received}")
endif()

if(EXPECT_SAVED)
  if(NOT EXISTS "${home}/${EXPECT_SAVED}")
    file(GLOB_RECURSE found RELATIVE ${WORK_DIR} ${WORK_DIR}/*)
    message(FATAL_ERROR "nothing saved as ${home}/${EXPECT_SAVED}; found:\n${found}")
  endif()
endif()
file(REMOVE_RECURSE ${WORK_DIR})
