# Installation (`cmake --install <build> --prefix P`) in the usual Linux layout:
#   P/lib/kov/bin/       the programs, and links to the data below P/share/kov
#   P/lib/kov/lib/       the libraries, components and plug-ins (lib/kov/bin/lib/edPlugins: the
#                        device plug-ins), in the build's own layout below lib/kov
#   P/share/kov/         the data the programs find beside themselves (chip database, device
#                        scripts, forms, help, the Qt host's configuration gui/app.xml, ...)
#   P/bin/<program>      a link to P/lib/kov/bin/<program>
#   P/share/applications/kovqthost.desktop, P/share/icons/hicolor/64x64/apps/kovqthost.png
# The programs find their folders from their own file (/proc/self/exe, links resolved), so the
# installed tree works wherever P is, and nothing in it names the build folder.
# `cpack -G DEB` (in a build folder) packages the same tree for /usr.

set(KOV_INSTALL_ROOT lib/kov)
# The programs users run; other executables (kovvsh, hexthemegen) are build-time tools.
set(KOV_INSTALLED_PROGRAMS kovhost kovqthost kslrun kovbufconv kovformconv kovhelpview demodevice
    lptsim)

# kov_install_targets(<dir>): installs each program of KOV_INSTALLED_PROGRAMS and each shared
# library and module made in the folder and below, at its place below lib/kov, with a run path
# relative to its own file.
function(kov_install_targets dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            if(NOT target IN_LIST KOV_INSTALLED_PROGRAMS)
                continue()
            endif()
            get_target_property(out ${target} RUNTIME_OUTPUT_DIRECTORY)
        elseif(type MATCHES "^(SHARED|MODULE)_LIBRARY$")
            get_target_property(out ${target} LIBRARY_OUTPUT_DIRECTORY)
        else()
            continue()
        endif()
        file(RELATIVE_PATH place ${CMAKE_BINARY_DIR} ${out})
        file(RELATIVE_PATH libs ${out} ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
        if(libs STREQUAL "")
            set(rpath "$ORIGIN")
        else()
            set(rpath "$ORIGIN/${libs}")
        endif()
        set_target_properties(${target} PROPERTIES INSTALL_RPATH "${rpath}")
        set_property(GLOBAL APPEND PROPERTY KOV_INSTALLED_TARGETS ${target})
        install(TARGETS ${target}
                RUNTIME DESTINATION ${KOV_INSTALL_ROOT}/${place}
                LIBRARY DESTINATION ${KOV_INSTALL_ROOT}/${place}
                NAMELINK_SKIP)
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        kov_install_targets(${subdir})
    endforeach()
endfunction()

kov_install_targets(${PROJECT_SOURCE_DIR}/src)
kov_install_targets(${PROJECT_SOURCE_DIR}/apps)
kov_install_targets(${PROJECT_SOURCE_DIR}/data)

# The core extensions' folder holds links to libraries of lib/; loaded through such a link, a
# library's $ORIGIN is the link's folder.
install(DIRECTORY ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/CoreExtensions
        DESTINATION ${KOV_INSTALL_ROOT}/lib)
set_property(TARGET KCESAXmlSettings APPEND PROPERTY INSTALL_RPATH "$ORIGIN/..")

# The data beside the programs, the links to them and to the programs, the desktop entry
# (KovInstallData.cmake, run when installing).
install(CODE "set(KOV_BIN \"${CMAKE_RUNTIME_OUTPUT_DIRECTORY}\")
set(KOV_INSTALL_ROOT \"${KOV_INSTALL_ROOT}\")
set(KOV_PROGRAMS \"${KOV_INSTALLED_PROGRAMS}\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/KovInstallData.cmake)
# The headless job's scripts and configuration (see scripts/run.sh).
install(FILES ${PROJECT_SOURCE_DIR}/apps/kovhost/job/app.xml ${PROJECT_SOURCE_DIR}/apps/kovhost/job/job.ksl
              ${PROJECT_SOURCE_DIR}/apps/kovhost/job/connect.ksl
        DESTINATION share/kov/job)
install(FILES ${PROJECT_BINARY_DIR}/share/kovqthost.png
        DESTINATION share/icons/hicolor/64x64/apps)

# The Debian package (`cpack -G DEB` in the build folder, after a whole build): the installed
# tree for /usr, its library dependencies found by dpkg-shlibdeps; the version is the one the
# programs answer to --version (KovCPackConfig.cmake asks kovhost when cpack runs).
set(CPACK_PACKAGE_NAME kov)
set(CPACK_PACKAGE_VENDOR "Quillon")
set(CPACK_PACKAGE_CONTACT "Quillon developers <quillon@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Host software of a device (chip) programmer")
# Debian's extended description: lines of at most 79 characters (cpack puts a space before
# each), since tools show them as they stand.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Finds and connects device programmers, opens a chip's document from the chip"
       "database, loads images in the common buffer file formats (Intel hex, Motorola"
       "S-record, TI tagged, JEDEC, binary), and programs, verifies and reads back the"
       "chip, with serial numbers, a log and project files."
       ""
       "Headless jobs (kovhost), a Qt user interface (kovqthost), the script runner"
       "kslrun and the converters kovbufconv and kovformconv.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
    ${CMAKE_LIBRARY_OUTPUT_DIRECTORY} ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/CoreExtensions)
# Loaded by Qt at run time, so no library names them: the SVG image plug-in, Qt's own German
# texts, the C library's German error texts, a font for the hex views.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, libc-l10n, fonts-dejavu-core")
set(KOV_VERSION_PROGRAM ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/kovhost)
configure_file(${CMAKE_CURRENT_LIST_DIR}/KovCPackConfig.cmake.in
               ${PROJECT_BINARY_DIR}/KovCPackConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/KovCPackConfig.cmake)
set(CPACK_GENERATOR DEB)
include(CPack)
