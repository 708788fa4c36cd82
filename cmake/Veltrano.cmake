# One helper to add an area library, one to add an area's computation library, one
# to add a test executable, and the check that keeps computation free of widgets
# and SQL.
include(GoogleTest)

# veltrano_add_library(NAME SOURCES ... [DEPENDS targets...])
function(veltrano_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(veltrano_${name} STATIC ${ARG_SOURCES})
    target_include_directories(veltrano_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(veltrano_${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# veltrano_add_computation(NAME SOURCES ... [DEPENDS targets...])
# An area's computation: its formulas and value types, on Qt Core alone. It may
# depend on other computation libraries only; its store and screen go in a library
# of their own that depends on it. Two checks hold it to that:
# - veltrano_check_layers() fails the configuration when it links anything else;
# - the build links every object of it, with only what it links, into the small
#   program veltrano_<NAME>_alone, so code that calls into widgets or SQL (whose
#   headers Qt Core's include folder also reaches) fails the build.
function(veltrano_add_computation name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    veltrano_add_library(${name} SOURCES ${ARG_SOURCES} DEPENDS Qt6::Core ${ARG_DEPENDS})
    set_property(GLOBAL APPEND PROPERTY VELTRANO_COMPUTATION_LIBRARIES veltrano_${name})

    set(main ${CMAKE_CURRENT_BINARY_DIR}/veltrano_${name}_alone.cpp)
    file(GENERATE OUTPUT ${main} CONTENT "int main() { return 0; }\n")
    add_executable(veltrano_${name}_alone ${main})
    set_target_properties(veltrano_${name}_alone PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_link_libraries(veltrano_${name}_alone
        PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,veltrano_${name}>")
endfunction()

# Sets `out` to everything `target` links, directly or through the targets it links,
# and for each item X the variable _veltrano_via_<X as a C identifier> (in the
# caller's scope) to the item that brought it in.
function(_veltrano_link_closure target out)
    set(seen ${target})
    set(queue ${target})
    while(queue)
        list(POP_FRONT queue current)
        if(NOT TARGET "${current}")
            continue()
        endif()
        set(links "")
        foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
            get_target_property(value "${current}" ${property})
            if(value)
                list(APPEND links ${value})
            endif()
        endforeach()
        foreach(link IN LISTS links)
            # A static library passes its private dependencies on as $<LINK_ONLY:...>.
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
            if(TARGET "${link}")
                get_target_property(aliased "${link}" ALIASED_TARGET)
                if(aliased)
                    set(link ${aliased})
                endif()
            endif()
            if(NOT link IN_LIST seen)
                list(APPEND seen "${link}")
                list(APPEND queue "${link}")
                string(MAKE_C_IDENTIFIER "${link}" key)
                set(_veltrano_via_${key} "${current}" PARENT_SCOPE)
            endif()
        endforeach()
    endwhile()
    list(REMOVE_AT seen 0)
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Fails the configuration when a computation library links anything but Qt Core
# (with what Qt Core itself links) and other computation libraries, directly or
# through another library: widgets, SQL or a store cannot creep in. The error names
# the chain of links that brought the intruder in. Called once, after every target
# is defined.
function(veltrano_check_layers)
    _veltrano_link_closure(Qt6::Core allowed)
    list(APPEND allowed Qt6::Core)
    get_property(computation GLOBAL PROPERTY VELTRANO_COMPUTATION_LIBRARIES)
    foreach(library IN LISTS computation)
        _veltrano_link_closure(${library} reached)
        foreach(item IN LISTS reached)
            if(item IN_LIST allowed OR item IN_LIST computation)
                continue()
            endif()
            set(chain "${item}")
            set(step "${item}")
            while(step AND NOT step STREQUAL library)
                string(MAKE_C_IDENTIFIER "${step}" key)
                set(step "${_veltrano_via_${key}}")
                string(PREPEND chain "${step} -> ")
            endwhile()
            # The chain goes on a line of its own, which CMake does not rewrap.
            message(SEND_ERROR "The computation library ${library} must link Qt Core only, "
                               "but links ${item}:\n  ${chain}")
        endforeach()
    endforeach()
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
