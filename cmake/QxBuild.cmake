# Shared build helpers: warnings, sanitizers, include boundaries and test registration.

set(QX_ROOT ${CMAKE_SOURCE_DIR})

if(QX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()
if(QX_COVERAGE)
  # Counters updated atomically: qxhost serve counts on several threads.
  add_compile_options(--coverage -fprofile-update=atomic)
  add_link_options(--coverage)
endif()

# Headers of the refhost that are not contracts (drivers, loaders, builders): tests and the
# refhost itself see them, the plug-in never does.
add_library(qx_refhost_internal INTERFACE)
target_include_directories(qx_refhost_internal INTERFACE ${QX_ROOT})

# Contract headers only: what the plug-in may include.
add_library(qx_host_contracts INTERFACE)
target_include_directories(qx_host_contracts INTERFACE ${QX_ROOT}/host)

# Windows: a DLL that names no exports exports what it defines (the linker's default), as a
# shared library does on Linux; the plug-in names its two. The C++ runtime stays one DLL shared
# by all, so error categories and the like are one object per process.
if(WIN32)
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
endif()

# The plug-in's file: no "lib" before the name on Windows, where a DLL is named as it is loaded.
if(WIN32)
  set(QX_PLUGIN_FILE "QxBillGsQuantityInput.dll")
else()
  set(QX_PLUGIN_FILE "libQxBillGsQuantityInput${CMAKE_SHARED_LIBRARY_SUFFIX}")
endif()

function(qx_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
endfunction()

function(qx_add_subdirectory_if_present dir)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endfunction()

# qx_add_test(NAME name SOURCES ... LIBS ... [TIMEOUT seconds])
# One GoogleTest program; each case becomes a ctest test with a timeout, labelled with the
# program's name (`ctest -L model_tests`). Tests see the source and build folders as the macros
# QX_SOURCE_DIR and QX_BINARY_DIR (and run in the build folder), and keep qxhost's settings in
# the build folder instead of the user's.
function(qx_add_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  qx_warnings(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} qx_refhost_internal GTest::gtest GTest::gmock
                                          GTest::gtest_main)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(${T_NAME} PRIVATE QX_SOURCE_DIR="${QX_ROOT}"
                                               QX_BINARY_DIR="${CMAKE_BINARY_DIR}"
                                               QX_LIBRARY_PREFIX="${CMAKE_SHARED_LIBRARY_PREFIX}"
                                               QX_LIBRARY_SUFFIX="${CMAKE_SHARED_LIBRARY_SUFFIX}"
                                               QX_PLUGIN_FILE="${QX_PLUGIN_FILE}")
  gtest_discover_tests(${T_NAME}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES TIMEOUT ${T_TIMEOUT}
               # One variable only: the discovered tests' properties are a flat list, so a
               # second one after a ';' would be read as a property of its own.
               ENVIRONMENT "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config"
               LABELS ${T_NAME}
    DISCOVERY_TIMEOUT 60)
endfunction()

# libFuzzer build (clang only): libraries get coverage instrumentation, fuzz targets link the
# fuzzer runtime; scripts/test builds only the qx_fuzzers target in this configuration.
add_custom_target(qx_fuzzers)
if(QX_FUZZERS)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# qx_add_host_library(name [LIBS ...]): a shared refhost library built from every .cpp below
# the calling folder. Its contract headers come from host/, its private ones from the root.
function(qx_add_host_library name)
  cmake_parse_arguments(L "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_library(${name} SHARED ${sources})
  qx_warnings(${name})
  target_link_libraries(${name} PUBLIC qx_host_contracts ${L_LIBS} PRIVATE qx_refhost_internal)
endfunction()
