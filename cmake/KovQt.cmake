# The Qt 6 side of the build: the Qt packages, moc for the classes that declare Q_OBJECT
# (all of a target's meta-object code compiled in one source), and the Qt test executables.

find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Test)

# What every Qt-facing target links: Qt's Core, Gui and Widgets, without Qt's keywords
# (the framework's signals have a member emit(); Qt code here writes Q_SLOTS and Q_EMIT).
add_library(KovQt6 INTERFACE)
target_link_libraries(KovQt6 INTERFACE Qt6::Widgets Qt6::Gui Qt6::Core)
target_compile_definitions(KovQt6 INTERFACE QT_NO_KEYWORDS)
# Qt Test would define the source and build folders (for QFINDTESTDATA, unused here) in every
# test source; those paths differ between clones and would keep the compiler cache from them.
set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)

# kov_qt_moc(<target> <header>...): runs moc on each header (into the target's own folder of
# the build tree) and compiles all their output in the one source <target>_mocs.cpp, which
# the unity batching leaves alone.
function(kov_qt_moc target)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set(moc_dir ${binary_dir}/${target}_moc)
    get_property(headers TARGET ${target} PROPERTY KOV_MOC_HEADERS)
    set(outputs)
    foreach(header IN LISTS ARGN)
        get_filename_component(header ${header} ABSOLUTE)
        if(header IN_LIST headers)
            continue()
        endif()
        list(APPEND headers ${header})
        get_filename_component(name ${header} NAME_WE)
        set(output ${moc_dir}/moc_${name}.cpp)
        # moc includes the header by its path relative to the output, the same in every clone.
        add_custom_command(OUTPUT ${output}
                           COMMAND Qt6::moc --no-notes -o ${output} ${header}
                           DEPENDS ${header} Qt6::moc
                           COMMENT "moc ${name}.h"
                           VERBATIM)
        set_source_files_properties(${output} TARGET_DIRECTORY ${target}
                                    PROPERTIES HEADER_FILE_ONLY ON)
        list(APPEND outputs ${output})
    endforeach()
    set_property(TARGET ${target} PROPERTY KOV_MOC_HEADERS ${headers})
    target_sources(${target} PRIVATE ${outputs})
    set(content)
    foreach(header IN LISTS headers)
        get_filename_component(name ${header} NAME_WE)
        string(APPEND content "#include \"moc_${name}.cpp\"\n")
    endforeach()
    set(mocs ${moc_dir}/${target}_mocs.cpp)
    file(CONFIGURE OUTPUT ${mocs} CONTENT "${content}" @ONLY)
    get_target_property(sources ${target} SOURCES)
    if(NOT mocs IN_LIST sources)
        target_sources(${target} PRIVATE ${mocs})
        set_source_files_properties(${mocs} TARGET_DIRECTORY ${target}
                                    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
endfunction()

# kov_add_qt_sources(<target> <dir>...): kov_add_sources, and moc for the headers of the
# folders that declare Q_OBJECT.
function(kov_add_qt_sources target)
    kov_add_sources(${target} ${ARGN})
    set(moc_headers)
    foreach(dir IN LISTS ARGN)
        file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)
        foreach(header IN LISTS headers)
            file(STRINGS ${header} declares REGEX "^[ \t]*Q_OBJECT" LIMIT_COUNT 1)
            if(declares)
                list(APPEND moc_headers ${header})
            endif()
        endforeach()
    endforeach()
    if(moc_headers)
        kov_qt_moc(${target} ${moc_headers})
    endif()
endfunction()

# kov_add_qt_test(<name> LABEL <label> [XVFB] [OWN_MAIN] [XVFB_SPLIT <filter>]
#                 DIRS <dir>... LIBS <lib>...): a GoogleTest executable of the folders' sources
# with a QApplication main (KovQtTestMain: QTest and QSignalSpy are at hand); with OWN_MAIN the
# folders bring the main, for tests that make their own application objects. Its CTest entry
# <name> runs every test but those of suites whose name ends in "Xvfb" with the offscreen
# platform. With XVFB the entry <name>-xvfb (label "xvfb") runs those suites on a real X server
# of its own (tests/gui/in-xvfb.sh) with the xcb platform. Both get the build tree's
# screenshots folder (KOV_SCREENSHOT_DIR) and the LeakSanitizer suppressions of Qt's one-time
# allocations. XVFB_SPLIT (a gtest filter of some of those suites) splits them into two entries
# that run side by side, each on an X server of its own: <name>-xvfb-1 runs the suites of the
# filter, <name>-xvfb-2 all others.
function(kov_add_qt_test name)
    cmake_parse_arguments(T "XVFB;OWN_MAIN" "LABEL;XVFB_SPLIT" "DIRS;LIBS" ${ARGN})
    add_executable(${name})
    kov_add_qt_sources(${name} ${T_DIRS})
    if(T_OWN_MAIN)
        set(main KovQtTestHelpers)
    else()
        set(main KovQtTestMain)
    endif()
    target_link_libraries(${name} PRIVATE ${T_LIBS} ${main} KovTestSupport KovQt6 Qt6::Test
                          GTest::gtest GTest::gmock)
    # Programs with their own main keep their settings in the build tree (KovQtTestMain makes
    # a folder of the run's own).
    set(environment
        "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config/${name}"
        "KOV_SCREENSHOT_DIR=${CMAKE_BINARY_DIR}/screenshots"
        "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/gui/lsan.supp:print_suppressions=0")
    add_test(NAME ${name} COMMAND ${name} --gtest_filter=-*Xvfb.*)
    set_tests_properties(${name} PROPERTIES LABELS ${T_LABEL}
                         ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${environment}")
    if(T_XVFB AND T_XVFB_SPLIT)
        foreach(part 1 2)
            if(part EQUAL 1)
                set(filter "${T_XVFB_SPLIT}")
            else()
                set(filter "*Xvfb.*-${T_XVFB_SPLIT}")
            endif()
            add_test(NAME ${name}-xvfb-${part}
                     COMMAND ${PROJECT_SOURCE_DIR}/tests/gui/in-xvfb.sh $<TARGET_FILE:${name}>
                             --gtest_filter=${filter})
            set_tests_properties(${name}-xvfb-${part} PROPERTIES LABELS "${T_LABEL};xvfb"
                                 ENVIRONMENT "QT_QPA_PLATFORM=xcb;${environment}")
        endforeach()
    elseif(T_XVFB)
        add_test(NAME ${name}-xvfb
                 COMMAND ${PROJECT_SOURCE_DIR}/tests/gui/in-xvfb.sh $<TARGET_FILE:${name}>
                         --gtest_filter=*Xvfb.*)
        set_tests_properties(${name}-xvfb PROPERTIES LABELS "${T_LABEL};xvfb"
                             ENVIRONMENT "QT_QPA_PLATFORM=xcb;${environment}")
    endif()
endfunction()
