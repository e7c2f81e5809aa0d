# Helpers that keep the target definitions short: sources are the .cpp files of the
# listed folders (non-recursive), so each area owns its own folder.

# kov_add_sources(<target> <dir>...): adds every .cpp in each folder to the target.
function(kov_add_sources target)
    foreach(dir IN LISTS ARGN)
        file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
        target_sources(${target} PRIVATE ${srcs})
    endforeach()
endfunction()

# kov_add_test(<name> LABEL <label> DIRS <dir>... LIBS <lib>...): one GoogleTest
# executable built from the .cpp files of the folders, registered with CTest.
function(kov_add_test name)
    cmake_parse_arguments(T "" "LABEL" "DIRS;LIBS" ${ARGN})
    add_executable(${name})
    kov_add_sources(${name} ${T_DIRS})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    # One CTest entry per executable: a process per test case costs far more than the
    # tests themselves under the sanitizers.
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS ${T_LABEL}
                         ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
