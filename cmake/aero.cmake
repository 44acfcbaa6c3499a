# Build rules of the project: global flags, the engine libraries by folder,
# the two programs, tools, tests, fuzz targets and benchmarks.

set(AERO_ROOT ${CMAKE_SOURCE_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/installer.cmake)

# ---- global flags -------------------------------------------------------

add_compile_options(-Wall)
include_directories(${AERO_ROOT})

if(WIN32)
  set(CMAKE_C_FLAGS "${CMAKE_C_FLAGS} ${AERO_ARCH_FLAGS}")
  set(CMAKE_CXX_FLAGS "${CMAKE_CXX_FLAGS} ${AERO_ARCH_FLAGS}")
  add_compile_definitions(__USE_MINGW_ANSI_STDIO=1 WINVER=0x0601 _WIN32_WINNT=0x0601)
  # No libgcc, libstdc++ or winpthread DLL beside the programs.
  add_link_options(-static -static-libgcc -static-libstdc++)
  set(AERO_WINE_PREFIX ${AERO_ROOT}/build/wineprefix)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${AERO_ROOT}/scripts/wine-run.sh ${AERO_WINE_LOADER} ${AERO_WINE_PREFIX})
endif()

if(AERO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer -O1)
  add_link_options(-fsanitize=address,undefined)
endif()

if(AERO_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined
                      -fno-sanitize-recover=undefined -fno-omit-frame-pointer -O1)
  add_link_options(-fsanitize=address,undefined)
endif()

# ---- engine libraries ---------------------------------------------------

# Platform-free libraries, from the top of the layering down. Each is the
# recursive contents of its folder.
set(AERO_FREE_LIBS
    aerosaver:screensaver
    avnetwork:network
    avautopilot:autopilot
    avsimulation:simulation
    avworld:world
    kwgeometry:geometry
    kwcore:core)

function(aero_glob out)
  set(files)
  foreach(pattern IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${AERO_ROOT}/${pattern})
    list(APPEND files ${found})
  endforeach()
  if(NOT WIN32)
    list(FILTER files EXCLUDE REGEX "_win32\\.cpp$")
  endif()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# aero_static_library(name pattern... [EXCLUDE regex]): the files of the
# patterns, less those whose path matches the regex.
function(aero_static_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXCLUDE" "")
  aero_glob(srcs ${arg_UNPARSED_ARGUMENTS})
  if(srcs AND arg_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${arg_EXCLUDE}")
  endif()
  if(srcs)
    add_library(${name} STATIC ${srcs})
  else()
    # A folder with no sources yet still gives a target, so links stay stable.
    add_library(${name} INTERFACE)
  endif()
endfunction()

function(aero_define_libraries)
  set(names)
  foreach(entry IN LISTS AERO_FREE_LIBS)
    string(REPLACE ":" ";" pair ${entry})
    list(GET pair 0 name)
    list(GET pair 1 dir)
    if(dir STREQUAL "screensaver" AND NOT WIN32)
      continue()
    endif()
    aero_static_library(${name} ${dir}/*.cpp)
    list(APPEND names ${name})
  endforeach()
  # The platform layer: its portable part, the null layer used by the native
  # build and headless tests, and the real Win32/Direct3D layer.
  # The portable part is the folder's own files: the recursive glob would
  # also take the null, Win32 and Direct3D layers below it.
  aero_static_library(avplatform platform/*.cpp EXCLUDE "/platform/(null|win32|d3d)/")
  aero_static_library(avplatform_null platform/null/*.cpp)
  # The null rendering layer alone (the null layer's kw* files and its call
  # log), which the Windows programs link until the Direct3D layer exists.
  aero_static_library(avrender_null platform/null/kw*.cpp platform/null/avnulllog.cpp)
  list(APPEND names avplatform)
  if(WIN32)
    aero_static_library(avplatform_win platform/win32/*.cpp platform/d3d/*.cpp
                        EXCLUDE "/kwscrnsave[^/]*\\.cpp$")
    target_link_libraries(avplatform_win INTERFACE
        d3d9 d3dx9 ddraw winmm wsock32 ws2_32 urlmon shell32 ole32 oleaut32 uuid
        comctl32 comdlg32 advapi32 gdi32 user32 kernel32)
    aero_static_library(kwscrnsave platform/win32/kwscrnsave*.cpp)
  endif()
  set(AERO_ENGINE_LIBS ${names} CACHE INTERNAL "")
endfunction()

# Links the engine libraries as one group (they call each other in both
# directions through the platform layer) plus one platform flavour.
function(aero_link_engine target flavour)
  if(flavour STREQUAL "win")
    set(platform avplatform_win kwscrnsave avrender_null)
  else()
    set(platform avplatform_null)
  endif()
  set(libs)
  foreach(lib IN LISTS AERO_ENGINE_LIBS platform)
    get_target_property(type ${lib} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      list(APPEND libs ${lib})
    endif()
  endforeach()
  list(JOIN libs "," joined)
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${joined}>")
  if(flavour STREQUAL "win")
    target_link_libraries(${target} PRIVATE avplatform_win)
  endif()
endfunction()

# ---- programs ------------------------------------------------------------

function(aero_define_products)
  add_custom_target(products)
  if(NOT WIN32 OR NOT EXISTS ${AERO_ROOT}/resources/aerodrift.rc)
    return()
  endif()
  add_executable(aerodrift WIN32 ${AERO_ROOT}/resources/aerodrift.rc)
  set_target_properties(aerodrift PROPERTIES SUFFIX ".scr")
  # The program has no objects of its own: its entry comes from the
  # screen-saver framework library, which the C runtime asks for only after
  # the libraries were scanned.
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    target_link_options(aerodrift PRIVATE -Wl,--undefined=_WinMain@16)
  else()
    target_link_options(aerodrift PRIVATE -Wl,--undefined=WinMain)
  endif()
  aero_link_engine(aerodrift win)
  add_dependencies(products aerodrift)
  aero_glob(instsrcs installer/*.cpp)
  if(instsrcs)
    add_executable(kwinstaller WIN32 ${instsrcs} ${AERO_ROOT}/resources/kwinstaller.rc)
    target_link_libraries(kwinstaller PRIVATE
        ole32 uuid shell32 advapi32 comctl32 user32 gdi32 kernel32)
    add_dependencies(products kwinstaller)
  endif()
endfunction()

# ---- tools: one program per file ----------------------------------------

function(aero_define_tools)
  aero_glob(tools tools/*.cpp)
  foreach(src IN LISTS tools)
    if(src MATCHES "/tools/win32/")
      continue()
    endif()
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    aero_link_engine(${name} null)
  endforeach()
  if(WIN32)
    aero_glob(wintools tools/win32/*.cpp)
    foreach(src IN LISTS wintools)
      get_filename_component(name ${src} NAME_WE)
      add_executable(${name} ${src})
      aero_link_engine(${name} win)
    endforeach()
  endif()
endfunction()

# ---- tests: one GoogleTest program per test folder -----------------------

function(aero_find_gtest)
  if(WIN32)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    add_library(aero_gtest INTERFACE)
    target_link_libraries(aero_gtest INTERFACE gtest_main gmock)
  else()
    find_package(GTest REQUIRED)
    add_library(aero_gtest INTERFACE)
    target_link_libraries(aero_gtest INTERFACE GTest::gtest_main GTest::gmock)
  endif()
endfunction()

# A test folder becomes the program test_<name>. Windows-only folders link the
# real platform layer; the others link the null layer and run in both builds.
function(aero_test_program name flavour)
  aero_glob(srcs ${ARGN})
  if(NOT srcs)
    return()
  endif()
  aero_glob(support tests/support/*.cpp)
  add_executable(test_${name} ${srcs} ${support})
  target_link_libraries(test_${name} PRIVATE aero_gtest)
  target_compile_definitions(test_${name} PRIVATE
      AERO_SOURCE_DIR="${AERO_ROOT}" AERO_BINARY_DIR="${CMAKE_BINARY_DIR}")
  aero_link_engine(test_${name} ${flavour})
  # Under Wine the host's root is drive Z:.
  set(results ${CMAKE_BINARY_DIR}/testresults/)
  if(WIN32)
    set(results Z:${results})
  endif()
  add_test(NAME test_${name} COMMAND test_${name} --gtest_output=xml:${results})
endfunction()

function(aero_define_tests)
  aero_find_gtest()
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/testresults)
  foreach(sub core geometry world simulation autopilot network installer)
    aero_test_program(${sub} null tests/${sub}/*.cpp)
  endforeach()
  aero_test_program(platform null tests/platform/*.cpp)
  # The recursive glob above takes the Windows-only platform folders too;
  # keep them out of the null-layer program.
  if(TARGET test_platform)
    get_target_property(psrcs test_platform SOURCES)
    list(FILTER psrcs EXCLUDE REGEX "/tests/platform/(win32|d3d)/")
    set_property(TARGET test_platform PROPERTY SOURCES ${psrcs})
  endif()
  if(WIN32)
    aero_test_program(platformwin win tests/platform/win32/*.cpp tests/platform/d3d/*.cpp)
    aero_test_program(screensaver win tests/screensaver/*.cpp)
  endif()
  # Script tests (programs run end to end) are declared beside their folder.
  file(GLOB_RECURSE extra CONFIGURE_DEPENDS ${AERO_ROOT}/tests/*/tests.cmake)
  foreach(f IN LISTS extra)
    include(${f})
  endforeach()
endfunction()

# ---- fuzz targets: one libFuzzer program per file ------------------------

function(aero_define_fuzz_targets)
  aero_glob(targets tests/fuzz/*.cpp)
  add_custom_target(fuzz_all)
  foreach(src IN LISTS targets)
    get_filename_component(name ${src} NAME_WE)
    add_executable(fuzz_${name} ${src})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    aero_link_engine(fuzz_${name} null)
    add_dependencies(fuzz_all fuzz_${name})
  endforeach()
endfunction()

# ---- benchmarks: one Google Benchmark program per file -------------------

function(aero_define_benchmarks)
  find_package(benchmark REQUIRED)
  aero_glob(benches bench/*.cpp)
  foreach(src IN LISTS benches)
    get_filename_component(name ${src} NAME_WE)
    add_executable(bench_${name} ${src})
    target_link_libraries(bench_${name} PRIVATE benchmark::benchmark)
    target_compile_definitions(bench_${name} PRIVATE AERO_SOURCE_DIR="${AERO_ROOT}")
    aero_link_engine(bench_${name} null)
    # The PNG benchmark measures against the system's PNG library.
    if(name STREQUAL "png")
      find_package(PNG REQUIRED)
      target_link_libraries(bench_png PRIVATE PNG::PNG)
    endif()
    # The SRF benchmark imports the same mesh as OBJ with a mesh-import
    # library, only when asked for (scripts/bench.sh); it builds without.
    if(name STREQUAL "srf" AND AERO_BENCH_ASSIMP)
      find_package(assimp REQUIRED)
      target_link_libraries(bench_srf PRIVATE assimp::assimp)
      target_compile_definitions(bench_srf PRIVATE AERO_BENCH_ASSIMP=1)
    endif()
  endforeach()
endfunction()
