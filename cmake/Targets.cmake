# The kinds of target that a folder's CMakeLists.txt declares. Sources are whatever the folder holds.

# Adds every folder that matches one of the patterns and has a CMakeLists.txt.
function(faena_add_folders)
    foreach(pattern IN LISTS ARGN)
        file(GLOB lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${pattern}/CMakeLists.txt)
        foreach(list IN LISTS lists)
            cmake_path(GET list PARENT_PATH folder)
            if(NOT folder MATCHES "/tests/support$" OR pattern STREQUAL "tests/support")
                add_subdirectory(${folder})
            endif()
        endforeach()
    endforeach()
endfunction()

add_library(faena_base INTERFACE)
target_include_directories(faena_base INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(faena_base INTERFACE Qt6::Widgets)

# Qt Test defines each folder's path as a macro, which would keep folders from sharing a precompiled header.
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
# So would the macro by which a module announces itself, which only some folders would have.
set_target_properties(Qt6::Network Qt6::PrintSupport Qt6::SerialPort PROPERTIES INTERFACE_COMPILE_DEFINITIONS "")

if(TARGET GTest::gmock)
    add_library(faena_test_base INTERFACE)
    target_include_directories(faena_test_base INTERFACE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(faena_test_base INTERFACE faena_base GTest::gmock Qt6::Test)
    # Optimising test bodies takes far longer than running them.
    target_compile_options(faena_test_base INTERFACE -O0)
endif()

set(common_headers <algorithm> <array> <functional> <map> <memory> <optional> <stdexcept> <variant> <vector>
    <QApplication> <QBoxLayout> <QCheckBox> <QComboBox> <QDateTime> <QDialog> <QDir> <QGridLayout> <QHash>
    <QKeyEvent> <QLabel> <QLineEdit> <QPointer> <QPushButton> <QStringList> <QTableView> <QTimer>)
add_library(faena_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/Precompiled.cpp)
target_link_libraries(faena_pch PRIVATE faena_base)
target_precompile_headers(faena_pch PRIVATE ${common_headers})
if(TARGET faena_test_base)
    add_library(faena_test_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/Precompiled.cpp)
    target_link_libraries(faena_test_pch PRIVATE faena_test_base)
    target_precompile_headers(faena_test_pch PRIVATE ${common_headers} <QTest> <gmock/gmock.h> <gtest/gtest.h>)
endif()

# Every screen library, for the programs that open any screen.
add_library(faena_screens INTERFACE)

# src/platform/text gives platform_text.
function(_faena_folder_name root result)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/${root} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" name ${folder})
    set(${result} ${name} PARENT_SCOPE)
endfunction()

# Those of a folder's modules/ are not part of it: see faena_module.
function(_faena_folder_sources result)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.h *.cpp)
    list(FILTER sources EXCLUDE REGEX "/modules/[^/]*$")
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

function(_faena_compile target kind)
    target_link_libraries(${target} PUBLIC ${kind}_base ${ARGN})
    target_precompile_headers(${target} REUSE_FROM ${kind}_pch)
endfunction()

# faena_library([MOC] [SCREENS] DEPENDS lib...): a folder of src/. MOC: it has Q_OBJECT classes.
function(faena_library)
    cmake_parse_arguments(arg "MOC;SCREENS" "" "DEPENDS" ${ARGN})
    _faena_folder_name(src name)
    _faena_folder_sources(sources)
    add_library(${name} STATIC ${sources})
    set_target_properties(${name} PROPERTIES AUTOMOC ${arg_MOC} LINKER_LANGUAGE CXX)
    _faena_compile(${name} faena ${arg_DEPENDS})
    if(arg_SCREENS)
        target_link_libraries(faena_screens INTERFACE ${name})
    endif()
endfunction()

# faena_module(name SOURCES file... DEPENDS lib...): a library of the program's own that it opens when a command
# first needs it (see platform/os/SharedLibrary.h), built beside the programs. It links only Qt and the system's
# libraries: the programs do not export their own functions to it.
function(faena_module name)
    cmake_parse_arguments(arg "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(${name} MODULE ${arg_SOURCES})
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin PREFIX lib
                                             CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PRIVATE ${arg_DEPENDS})
    # The sanitizers' runtime is the program's, so only without them can every symbol be required at link time.
    if(NOT CMAKE_CXX_FLAGS MATCHES "sanitize")
        target_link_options(${name} PRIVATE -Wl,--no-undefined)
    endif()
endfunction()

# faena_program(name SOURCES file... DEPENDS lib...): an executable in bin/.
function(faena_program name)
    cmake_parse_arguments(arg "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${arg_SOURCES})
    _faena_compile(${name} faena ${arg_DEPENDS})
endfunction()

# faena_tool_library(name SOURCES file... DEPENDS lib...): the part of a tool that tests link too.
function(faena_tool_library name)
    cmake_parse_arguments(arg "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(${name} STATIC ${arg_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/tools)
    _faena_compile(${name} faena ${arg_DEPENDS})
endfunction()

# faena_test_support(name SOURCES file... DEPENDS lib...): fixtures that several folders of tests/ use.
function(faena_test_support name)
    cmake_parse_arguments(arg "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(${name} STATIC ${arg_SOURCES})
    _faena_compile(${name} faena_test ${arg_DEPENDS})
endfunction()

# faena_tests(DEPENDS lib...): a folder of tests/, as the program <folder>_tests, labelled by its top folder.
function(faena_tests)
    cmake_parse_arguments(arg "" "" "DEPENDS" ${ARGN})
    _faena_folder_name(tests name)
    _faena_folder_sources(sources)
    string(REGEX MATCH "^[^_]+" label ${name})
    add_executable(${name}_tests ${sources})
    _faena_compile(${name}_tests faena_test test_main ${arg_DEPENDS})
    set(properties LABELS ${label})
    # The statements of the program's own tests must all be in the list whose Oracle forms are checked; the engine's,
    # the tools' and the end-to-end tests send statements of their own.
    if(NOT label MATCHES "^(e2e|tools|platform)$")
        list(APPEND properties ENVIRONMENT FAENA_STATEMENT_SHAPES_FILE=${PROJECT_SOURCE_DIR}/tests/db/statement-shapes.txt)
    endif()
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

include(GoogleTest)

# faena_loaded_library(source MACRO library): lets `source` open `library` when it is first needed, in place of
# linking it, by defining MACRO as the library's soname. Its headers are still included.
function(faena_loaded_library source macro library)
    execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library} OUTPUT_VARIABLE dump COMMAND_ERROR_IS_FATAL ANY)
    if(NOT dump MATCHES "SONAME +([^\n]+)")
        message(FATAL_ERROR "${library} has no soname")
    endif()
    set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS ${macro}="${CMAKE_MATCH_1}")
endfunction()
