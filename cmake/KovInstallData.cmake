# Run by `cmake --install` (see KovInstall.cmake) with KOV_BIN (the build's program folder),
# KOV_INSTALL_ROOT and KOV_PROGRAMS set: every entry of KOV_BIN that is no program (the
# programs are installed as targets, the test programs not at all), not lib/ and not the tests'
# own data is data; it goes to share/kov, and lib/kov/bin gets a link to it. Each program gets its
# link in bin/, and the Qt host its desktop entry.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(skipped lib kovtest-paths.txt testgui walkgui)
file(GLOB entries RELATIVE "${KOV_BIN}" "${KOV_BIN}/*")
foreach(entry IN LISTS entries)
    list(FIND skipped "${entry}" skippedAt)
    if(NOT skippedAt EQUAL -1 OR entry MATCHES "\\.log$")
        continue()
    endif()
    if(NOT IS_DIRECTORY "${KOV_BIN}/${entry}")
        file(READ "${KOV_BIN}/${entry}" magic LIMIT 4 HEX)
        if(magic STREQUAL "7f454c46")
            continue()
        endif()
    endif()
    # file(INSTALL) puts DESTDIR in front itself.
    file(INSTALL "${KOV_BIN}/${entry}" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/kov")
    set(link "${root}/${KOV_INSTALL_ROOT}/bin/${entry}")
    file(REMOVE_RECURSE "${link}")
    message(STATUS "Link: ${link} -> ../../../share/kov/${entry}")
    file(CREATE_LINK "../../../share/kov/${entry}" "${link}" SYMBOLIC)
endforeach()
file(MAKE_DIRECTORY "${root}/bin")
foreach(program IN LISTS KOV_PROGRAMS)
    file(REMOVE "${root}/bin/${program}")
    file(CREATE_LINK "../${KOV_INSTALL_ROOT}/bin/${program}" "${root}/bin/${program}" SYMBOLIC)
endforeach()
# The desktop entry starts the Qt host on the shipped configuration.
file(MAKE_DIRECTORY "${root}/share/applications")
file(WRITE "${root}/share/applications/kovqthost.desktop" "[Desktop Entry]
Type=Application
Name=Quillon
GenericName=Device programmer
GenericName[de]=Bausteinprogrammierer
Comment=Program, verify and read chips with a device programmer
Comment[de]=Bausteine mit einem Programmiergerät programmieren, prüfen und auslesen
Exec=${CMAKE_INSTALL_PREFIX}/bin/kovqthost ${CMAKE_INSTALL_PREFIX}/share/kov/gui/app.xml
Icon=kovqthost
Terminal=false
Categories=Development;Electronics;
")
