# One library target per source folder; sources are picked up by glob so that a new file needs no
# CMake edit. Layering is expressed by the DEPS each folder names: a folder may name only libraries
# of folders added before it (src/CMakeLists.txt adds them in layer order), and may include headers
# only of itself and of what it links (checked by cmake/CheckLayers.cmake on every build).

# Precompiled headers: one for every library and one for every test executable. A precompiled
# header is only accepted by a compile with the same code-model flags (-fPIC for libraries, -fPIE
# for executables), hence two holders.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/pch/empty.cpp CONTENT "")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/pch/main.cpp CONTENT "int main() { return 0; }\n")

include(${CMAKE_CURRENT_LIST_DIR}/HeaderIncludes.cmake)

function(tz_make_pch_holders)
  add_library(tz_pch_lib STATIC ${CMAKE_BINARY_DIR}/pch/empty.cpp)
  target_link_libraries(tz_pch_lib PRIVATE Qt6::Core)
  target_precompile_headers(tz_pch_lib PRIVATE
    <QString> <QStringList> <QByteArray> <QList> <algorithm> <array> <cstdint> <string> <vector>)
  set_target_properties(tz_pch_lib PROPERTIES UNITY_BUILD OFF AUTOMOC OFF)

  if(TZ_CHECK_HEADERS)
    add_library(tz_pch_check_qstring OBJECT ${CMAKE_BINARY_DIR}/pch/empty.cpp)
    target_link_libraries(tz_pch_check_qstring PRIVATE Qt6::Core)
    target_precompile_headers(tz_pch_check_qstring PRIVATE <QString>)
    tz_header_check_flags(tz_pch_check_qstring)
    if(TZ_BUILD_UI)
      add_library(tz_pch_check_qdialog OBJECT ${CMAKE_BINARY_DIR}/pch/empty.cpp)
      target_link_libraries(tz_pch_check_qdialog PRIVATE Qt6::Widgets)
      target_precompile_headers(tz_pch_check_qdialog PRIVATE <QDialog>)
      tz_header_check_flags(tz_pch_check_qdialog)
    endif()
  endif()

  if(TZ_BUILD_TESTS)
    find_package(GTest REQUIRED)
    add_executable(tz_pch_test ${CMAKE_BINARY_DIR}/pch/main.cpp)
    target_link_libraries(tz_pch_test PRIVATE Qt6::Core GTest::gtest GTest::gmock)
    target_precompile_headers(tz_pch_test PRIVATE <gtest/gtest.h> <QString>)
    set_target_properties(tz_pch_test PROPERTIES UNITY_BUILD OFF AUTOMOC OFF)
  endif()
endfunction()

# Remembers a unit (library or test folder) for the layer check: its folder relative to the
# project, the tz_ libraries it links and its sources.
function(tz_register_unit target folder deps sources)
  set_property(GLOBAL APPEND PROPERTY TZ_UNITS ${target})
  set_property(GLOBAL PROPERTY TZ_UNIT_FOLDER_${target} ${folder})
  set(_tz)
  foreach(d ${deps})
    if(d MATCHES "^tz_")
      list(APPEND _tz ${d})
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY TZ_UNIT_DEPS_${target} "${_tz}")
  set_property(GLOBAL APPEND PROPERTY TZ_UNIT_SOURCES ${sources})
endfunction()

# With TZ_CHECK_HEADERS, every header of a target is compiled on its own (twice in one file, so a
# missing include guard shows too), with the include paths and libraries of the target. Parsing Qt
# is nearly all of such a compile, so a header that includes <QDialog> or <QString> anyway (itself
# or through project headers) starts from a precompiled one; the rest start from nothing.
function(tz_check_headers target)
  if(NOT TZ_CHECK_HEADERS)
    return()
  endif()
  set(_cpps_none)
  set(_cpps_qstring)
  set(_cpps_qdialog)
  foreach(h ${ARGN})
    if(NOT h MATCHES "\\.h$")
      continue()
    endif()
    file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR} ${h})
    string(REGEX REPLACE "^(src|tests)/" "" _inc ${_rel})
    # Headers of a test folder are found beside the test, not through an include path.
    if(_rel MATCHES "^tests/" AND NOT _rel MATCHES "^tests/support/")
      set(_inc ${h})
    endif()
    string(MAKE_C_IDENTIFIER ${_rel} _id)
    set(_cpp ${CMAKE_CURRENT_BINARY_DIR}/header_check/${_id}.cpp)
    file(CONFIGURE OUTPUT ${_cpp} CONTENT "#include \"${_inc}\"\n#include \"${_inc}\"\n")
    tz_header_system_includes(${h} ${PROJECT_SOURCE_DIR} _system)
    if("QDialog" IN_LIST _system AND TARGET tz_pch_check_qdialog)
      list(APPEND _cpps_qdialog ${_cpp})
    elseif("QString" IN_LIST _system)
      list(APPEND _cpps_qstring ${_cpp})
    else()
      list(APPEND _cpps_none ${_cpp})
    endif()
  endforeach()
  get_target_property(_type ${target} TYPE)
  if(_type STREQUAL "EXECUTABLE")
    get_target_property(_libs ${target} LINK_LIBRARIES)
  else()
    set(_libs ${target})
  endif()
  foreach(tier none qstring qdialog)
    if(NOT _cpps_${tier})
      continue()
    endif()
    set(_lib ${target}_headers_${tier})
    add_library(${_lib} OBJECT ${_cpps_${tier}})
    target_link_libraries(${_lib} PRIVATE ${_libs})
    tz_header_check_flags(${_lib})
    if(NOT tier STREQUAL "none")
      target_precompile_headers(${_lib} REUSE_FROM tz_pch_check_${tier})
    endif()
  endforeach()
endfunction()

# Only the parse matters: no debug info, no instrumentation. The precompiled headers of the check
# are made with the same flags, or the compiler would not take them.
function(tz_header_check_flags target)
  target_compile_options(${target} PRIVATE -g0 -fno-sanitize=all)
  set_target_properties(${target} PROPERTIES UNITY_BUILD OFF AUTOMOC OFF POSITION_INDEPENDENT_CODE ON)
endfunction()

# RECURSE: the library also takes the sources of every subfolder (one library for a family of
# dialogs kept in folders of their own).
function(tz_library name)
  cmake_parse_arguments(ARG "RECURSE" "" "DEPS" ${ARGN})
  file(RELATIVE_PATH _folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(d ${ARG_DEPS})
    if(d MATCHES "^tz_" AND NOT TARGET ${d})
      message(FATAL_ERROR "${_folder}: ${name} uses ${d}, which is not a library of a folder below it "
                          "in the layer order of src/CMakeLists.txt")
    endif()
    if(d STREQUAL "Qt6::Widgets" AND NOT _folder MATCHES "^src/ui/")
      message(FATAL_ERROR "${_folder}: only the folders under src/ui/ link Qt Widgets")
    endif()
  endforeach()
  if(ARG_RECURSE)
    file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  else()
    file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_precompile_headers(${name} REUSE_FROM tz_pch_lib)
  tz_register_unit(${name} ${_folder} "${ARG_DEPS}" "${_src}")
  tz_check_headers(${name} ${_src})
endfunction()

# A module loaded on first use (src/platform/run_time_module.h), so that start-up does not load the
# libraries it links: built beside the program; `LOADER`, the source of FOR that loads it, knows the
# build's own copy as TZ_MODULE_PATH (tests and benchmarks run from elsewhere).
function(tz_run_time_module name)
  cmake_parse_arguments(ARG "" "SOURCE;FOR;LOADER" "DEPS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCE})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/src)
  add_dependencies(${ARG_FOR} ${name})
  set_property(SOURCE ${ARG_LOADER} APPEND PROPERTY COMPILE_DEFINITIONS TZ_MODULE_PATH="$<TARGET_FILE:${name}>")
endfunction()

# One test executable per folder of tests/.
function(tz_test name)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "DEPS" ${ARGN})
  file(RELATIVE_PATH _folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(d ${ARG_DEPS})
    if(d MATCHES "^tz_" AND NOT TARGET ${d})
      message(FATAL_ERROR "${_folder}: ${name} uses ${d}, which this build does not have")
    endif()
  endforeach()
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} tz_test_support GTest::gtest GTest::gmock)
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE tz_test_main)
  endif()
  target_precompile_headers(${name} REUSE_FROM tz_pch_test)
  tz_register_unit(${name} ${_folder} "${ARG_DEPS};tz_test_support" "${_src}")
  tz_check_headers(${name} ${_src})
  # One CTest entry per executable: expensive fixtures (a full contact database) are built once.
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 1200)
endfunction()

# Writes what each unit may include and adds the build step that checks every #include "..." line
# against it. Called once all folders are added.
function(tz_add_layer_check)
  get_property(_units GLOBAL PROPERTY TZ_UNITS)
  get_property(_sources GLOBAL PROPERTY TZ_UNIT_SOURCES)
  set(_map "# Generated: the folders each unit may include from.\n")
  set(_folders)
  foreach(u ${_units})
    get_property(_folder GLOBAL PROPERTY TZ_UNIT_FOLDER_${u})
    list(APPEND _folders ${_folder})
    # The folders of every tz_ library the unit links, directly or through another.
    set(_allowed ${_folder})
    get_property(_todo GLOBAL PROPERTY TZ_UNIT_DEPS_${u})
    set(_seen)
    while(_todo)
      list(POP_FRONT _todo d)
      if(d IN_LIST _seen)
        continue()
      endif()
      list(APPEND _seen ${d})
      get_property(_f GLOBAL PROPERTY TZ_UNIT_FOLDER_${d})
      list(APPEND _allowed ${_f})
      get_property(_more GLOBAL PROPERTY TZ_UNIT_DEPS_${d})
      list(APPEND _todo ${_more})
    endwhile()
    string(APPEND _map "set(\"TZ_ALLOW_${_folder}\" \"${_allowed}\")\n")
  endforeach()
  string(APPEND _map "set(TZ_UNIT_FOLDERS \"${_folders}\")\n")
  set(_mapfile ${CMAKE_BINARY_DIR}/layers/allowed.cmake)
  file(CONFIGURE OUTPUT ${_mapfile} CONTENT "${_map}")
  set(_stamp ${CMAKE_BINARY_DIR}/layers/checked.stamp)
  add_custom_command(OUTPUT ${_stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DMAP=${_mapfile}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${_stamp}
    DEPENDS ${_sources} ${_mapfile} ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMENT "Checking includes against the layer order"
    VERBATIM)
  add_custom_target(tz_layer_check ALL DEPENDS ${_stamp})
endfunction()
