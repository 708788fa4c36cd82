# One helper to add an area library, one to add a test executable.
include(GoogleTest)

# veltrano_add_library(NAME SOURCES ... [DEPENDS targets...])
function(veltrano_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(veltrano_${name} STATIC ${ARG_SOURCES})
    target_include_directories(veltrano_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(veltrano_${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# veltrano_add_test(NAME SOURCES ... [DEPENDS targets...])
# Every test runs under Qt's offscreen platform, so no display is needed.
function(veltrano_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(test_${name} ${ARG_SOURCES})
    target_link_libraries(test_${name} PRIVATE veltrano_testsupport ${ARG_DEPENDS} GTest::gtest
                                                GTest::gmock)
    gtest_discover_tests(test_${name}
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60)
endfunction()

# Turns a text file into a C++ source defining `const char* <symbol>` so that the
# schema and reference data travel inside the binaries that need them.
function(veltrano_embed_text out symbol file)
    set(gen ${CMAKE_CURRENT_BINARY_DIR}/${symbol}.cpp)
    add_custom_command(OUTPUT ${gen}
        COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${gen} -DSYMBOL=${symbol}
                -P ${PROJECT_SOURCE_DIR}/cmake/embed_text.cmake
        DEPENDS ${file} ${PROJECT_SOURCE_DIR}/cmake/embed_text.cmake
        VERBATIM)
    set(${out} ${gen} PARENT_SCOPE)
endfunction()
