# The chip database generator shared by the device-tree tests and benchmarks.
if(NOT TARGET ChipDbGenerator)
    add_library(ChipDbGenerator STATIC ${CMAKE_CURRENT_LIST_DIR}/chipdbgenerator.cpp)
    target_include_directories(ChipDbGenerator PUBLIC ${CMAKE_CURRENT_LIST_DIR})
endif()
