# One helper for each kind of target: an area's computation library (Qt Core), its
# store library (Qt Core and SQL), its screen library (widgets), a feature that
# registers itself, a test executable; and the check that keeps computation free of
# widgets and SQL, and stores (with the programs built on them) free of widgets.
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
    _veltrano_link_alone(veltrano_${name})
endfunction()

# Links every object of `library`, with only what it links, into a small program, so
# that code calling into a layer the library must not reach fails the build.
function(_veltrano_link_alone library)
    set(main ${CMAKE_CURRENT_BINARY_DIR}/${library}_alone.cpp)
    file(GENERATE OUTPUT ${main} CONTENT "int main() { return 0; }\n")
    add_executable(${library}_alone ${main})
    set_target_properties(${library}_alone PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_link_libraries(${library}_alone PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
endfunction()

# veltrano_add_store(NAME SOURCES ... [DEPENDS targets...])
# An area's store: its SQL over Qt Core and Qt Sql, on computation libraries and other
# stores. It links no widgets, so the database tool, the samples and the estimation-
# data refresh can use it; veltrano_check_layers() and a program linking all of it
# (as for a computation library) hold it to that.
function(veltrano_add_store name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    veltrano_add_library(${name} SOURCES ${ARG_SOURCES} DEPENDS Qt6::Core Qt6::Sql ${ARG_DEPENDS})
    set_property(GLOBAL APPEND PROPERTY VELTRANO_STORE_LIBRARIES veltrano_${name})
    _veltrano_link_alone(veltrano_${name})
endfunction()

# veltrano_add_feature(LIBRARY REGISTER)
# Adds a feature to the application: LIBRARY is its screen library, REGISTER its one
# registration function (namespace::registerFeature), which adds its screens, where
# they appear, its report templates and guide pages. The application and the tests
# that walk every screen call each, in the order the feature folders are added.
function(veltrano_add_feature)
    cmake_parse_arguments(ARG "" "LIBRARY;REGISTER" "" ${ARGN})
    set_property(GLOBAL APPEND PROPERTY VELTRANO_FEATURE_LIBRARIES veltrano_${ARG_LIBRARY})
    set_property(GLOBAL APPEND PROPERTY VELTRANO_FEATURE_FUNCTIONS ${ARG_REGISTER})
endfunction()

# Writes the source of app::registerFeatures() from every feature added so far into
# `out`, and sets `libraries` to their screen libraries.
function(veltrano_feature_list out libraries)
    get_property(functions GLOBAL PROPERTY VELTRANO_FEATURE_FUNCTIONS)
    get_property(features GLOBAL PROPERTY VELTRANO_FEATURE_LIBRARIES)
    set(text "// Made by the build from the features the feature folders add.\n")
    string(APPEND text "#include \"app/features.h\"\n\n")
    foreach(function IN LISTS functions)
        string(REGEX MATCH "^(.*)::([^:]*)$" _ "${function}")
        string(APPEND text "namespace ${CMAKE_MATCH_1} {\n")
        string(APPEND text "void ${CMAKE_MATCH_2}(kit::ScreenRegistry& registry);\n}\n")
    endforeach()
    string(APPEND text "\nnamespace app {\n\nvoid registerFeatures(kit::ScreenRegistry& registry)\n{\n")
    foreach(function IN LISTS functions)
        string(APPEND text "    ${function}(registry);\n")
    endforeach()
    string(APPEND text "}\n\n} // namespace app\n")
    file(GENERATE OUTPUT ${out} CONTENT "${text}")
    set(${libraries} ${features} PARENT_SCOPE)
endfunction()

# veltrano_add_technique(STORE DESCRIPTOR HEADER)
# Adds a technique to the list every other part reads (estimation::techniques()), in
# the order the technique folders are added: STORE is the store library that holds its
# descriptor, DESCRIPTOR the function returning it, HEADER the header declaring that.
function(veltrano_add_technique)
    cmake_parse_arguments(ARG "" "STORE;DESCRIPTOR;HEADER" "" ${ARGN})
    set_property(GLOBAL APPEND PROPERTY VELTRANO_TECHNIQUE_STORES veltrano_${ARG_STORE})
    set_property(GLOBAL APPEND PROPERTY VELTRANO_TECHNIQUE_DESCRIPTORS ${ARG_DESCRIPTOR})
    set_property(GLOBAL APPEND PROPERTY VELTRANO_TECHNIQUE_HEADERS ${ARG_HEADER})
endfunction()

# Writes the source of estimation::techniques() from every technique added so far into
# `out`, and sets `stores` to their store libraries.
function(veltrano_technique_list out stores)
    get_property(descriptors GLOBAL PROPERTY VELTRANO_TECHNIQUE_DESCRIPTORS)
    get_property(headers GLOBAL PROPERTY VELTRANO_TECHNIQUE_HEADERS)
    get_property(libraries GLOBAL PROPERTY VELTRANO_TECHNIQUE_STORES)
    set(text "// Made by the build from the techniques the technique folders add.\n")
    string(APPEND text "#include \"estimation/technique.h\"\n")
    foreach(header IN LISTS headers)
        string(APPEND text "#include \"${header}\"\n")
    endforeach()
    string(APPEND text "\nnamespace estimation {\n\nconst QList<const Technique*>& techniques()\n{\n")
    string(APPEND text "    static const QList<const Technique*> list{\n")
    foreach(descriptor IN LISTS descriptors)
        string(APPEND text "        &${descriptor}(),\n")
    endforeach()
    string(APPEND text "    };\n    return list;\n}\n\n} // namespace estimation\n")
    file(GENERATE OUTPUT ${out} CONTENT "${text}")
    set(${stores} ${libraries} PARENT_SCOPE)
endfunction()

# veltrano_add_technique_folder(NAME [CALC_SOURCES ...] [CALC_DEPENDS targets...])
# A technique's folder, laid out as every technique's is, in the namespace NAME:
#   NAME.cpp/.h                   the formulas         -> veltrano_NAME_calc
#   NAME_store.cpp/.h             the store, and
#   NAME_technique.cpp/.h         its descriptor       -> veltrano_NAME_store
#   NAME_screen.cpp/.h/.ui        the screen, and
#   NAME_feature.cpp              its registration     -> veltrano_NAME
# The technique joins the technique list and the feature the application.
function(veltrano_add_technique_folder name)
    cmake_parse_arguments(ARG "" "" "CALC_SOURCES;CALC_DEPENDS" ${ARGN})
    veltrano_add_computation(${name}_calc
        SOURCES ${name}.cpp ${name}.h ${ARG_CALC_SOURCES}
        DEPENDS ${ARG_CALC_DEPENDS})
    veltrano_add_store(${name}_store
        SOURCES ${name}_store.cpp ${name}_store.h ${name}_technique.cpp ${name}_technique.h
        DEPENDS veltrano_${name}_calc veltrano_technique_kit)
    veltrano_add_library(${name}
        SOURCES ${name}_screen.cpp ${name}_screen.h ${name}_screen.ui ${name}_feature.cpp
        DEPENDS veltrano_${name}_store veltrano_technique_common)
    veltrano_add_technique(STORE ${name}_store DESCRIPTOR ${name}::technique
        HEADER estimation/${name}/${name}_technique.h)
    veltrano_add_feature(LIBRARY ${name} REGISTER ${name}::registerFeature)
endfunction()

# veltrano_keep_widget_free(TARGET...)
# Holds other targets (programs among them) to the rule of a store: Qt Core, Qt Sql,
# computation and store libraries only.
function(veltrano_keep_widget_free)
    set_property(GLOBAL APPEND PROPERTY VELTRANO_WIDGET_FREE ${ARGN})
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
            # A static library passes its private dependencies on as $<LINK_ONLY:...>;
            # a link made from another directory comes between markers ::@(...) and ::@.
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
            if(link MATCHES "^::@")
                continue()
            endif()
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

# Fails the configuration when `target` links anything outside `allowed`, naming the
# chain of links that brought the intruder in.
function(_veltrano_check_target target rule allowed)
    _veltrano_link_closure(${target} reached)
    foreach(item IN LISTS reached)
        if(item IN_LIST allowed)
            continue()
        endif()
        set(chain "${item}")
        set(step "${item}")
        while(step AND NOT step STREQUAL target)
            string(MAKE_C_IDENTIFIER "${step}" key)
            set(step "${_veltrano_via_${key}}")
            string(PREPEND chain "${step} -> ")
        endwhile()
        # The chain goes on a line of its own, which CMake does not rewrap.
        message(SEND_ERROR "${target} must link ${rule}, but links ${item}:\n  ${chain}")
    endforeach()
endfunction()

# Fails the configuration when a computation library links anything but Qt Core
# (with what Qt Core itself links) and other computation libraries, or when a store
# library or a target kept widget-free links anything but those, Qt Sql and other
# stores, directly or through another library: widgets, SQL or a store cannot creep in
# where they do not belong. Called once, after every target is defined.
function(veltrano_check_layers)
    _veltrano_link_closure(Qt6::Core core)
    list(APPEND core Qt6::Core)
    set(sql "")
    if(TARGET Qt6::Sql)
        _veltrano_link_closure(Qt6::Sql sql)
        list(APPEND sql Qt6::Sql)
    endif()
    get_property(computation GLOBAL PROPERTY VELTRANO_COMPUTATION_LIBRARIES)
    get_property(stores GLOBAL PROPERTY VELTRANO_STORE_LIBRARIES)
    get_property(widgetFree GLOBAL PROPERTY VELTRANO_WIDGET_FREE)
    foreach(library IN LISTS computation)
        _veltrano_check_target(${library} "Qt Core only" "${core};${computation}")
    endforeach()
    foreach(target IN LISTS stores widgetFree)
        _veltrano_check_target(${target} "no widgets (Qt Core, Qt Sql, computation and stores)"
            "${core};${sql};${computation};${stores}")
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
