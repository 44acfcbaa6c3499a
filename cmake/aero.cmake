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

# The engine libraries, bottom up: name, folder, and the libraries right
# below it, which it links (and through them everything further down). Each
# is the recursive contents of its folder; scripts/checklayers.sh keeps the
# includes in the same order.
set(AERO_LAYERS
    "kwcore|core|"
    "kwgeometry|geometry|kwcore"
    "avworld|world|kwgeometry"
    "avsimulation|simulation|avworld"
    "avautopilot|autopilot|avsimulation"
    "avnetwork|network|avsimulation"
    "aerosaver|screensaver|avautopilot,avnetwork")

function(aero_glob out)
  set(files)
  foreach(pattern IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${AERO_ROOT}/${pattern})
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# aero_library(name STATIC|OBJECT pattern... [EXCLUDE regex] [LINKS lib...]):
# the files of the patterns, less those whose path matches the regex, linked
# with the given libraries.
function(aero_library name kind)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "EXCLUDE" "LINKS")
  aero_glob(srcs ${arg_UNPARSED_ARGUMENTS})
  if(srcs AND arg_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${arg_EXCLUDE}")
  endif()
  if(srcs)
    add_library(${name} ${kind} ${srcs})
    target_link_libraries(${name} PUBLIC ${arg_LINKS})
  else()
    # A folder with no sources yet still gives a target, so links stay stable.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${arg_LINKS})
  endif()
endfunction()

# The platform layer implements what the libraries below it declare. Its
# parts are object libraries: a program links them directly, so every object
# is in the program (the implementations install themselves before main) and
# the libraries below them find what they declared whatever the link order.
#   avplatform      the portable part (platform/*.cpp)
#   avnulllog       the null layer's call log
#   avplatform_null the null layer's messages (native build, headless tests)
#   avrender_null   the null layer's drawing of models and scenery, for
#                   programs of the null flavour that draw
#   avdraw2d_null   the null layer's 2-D shapes, text and frame calls
#                   (Direct3D has its own)
#   avplatform_win  the real Win32 and Direct3D layer (Windows only)
#   kwscrnsave      the screen-saver framework (Windows only), which calls
#                   the procedures the saver program supplies
#   avsocket_win    the network's sockets on Windows Sockets (Windows only)
#   avsocket_posix  the network's sockets on POSIX sockets (native only)
function(aero_define_platform)
  aero_library(avplatform OBJECT platform/*.cpp EXCLUDE "/platform/(null|win32|d3d|posix)/" LINKS kwcore)
  aero_library(avnulllog OBJECT platform/null/avnulllog.cpp LINKS kwcore)
  aero_library(avplatform_null OBJECT platform/null/av*.cpp
               EXCLUDE "/(avnulldrawing[^/]*|avnulllog|avdraw2d|avdrawframe|avsceneeffects|avvisualdraw|avweapondraw)\\.cpp$" LINKS kwcore)
  aero_library(avrender_null OBJECT platform/null/kw*.cpp platform/null/avnulldrawing*.cpp
               platform/null/avvisualdraw.cpp platform/null/avweapondraw.cpp LINKS kwgeometry)
  aero_library(avdraw2d_null OBJECT platform/null/avdraw2d.cpp platform/null/avdrawframe.cpp
               platform/null/avsceneeffects.cpp LINKS kwgeometry)
  if(WIN32)
    aero_library(avplatform_win OBJECT platform/win32/*.cpp platform/d3d/*.cpp
                 EXCLUDE "/(kwscrnsave|avsocket)[^/]*\\.cpp$" LINKS avworld)
    target_link_libraries(avplatform_win PUBLIC
        d3d9 d3dx9 ddraw winmm wsock32 ws2_32 urlmon shell32 ole32 oleaut32 uuid
        comctl32 comdlg32 advapi32 gdi32 user32 kernel32)
    aero_library(kwscrnsave OBJECT platform/win32/kwscrnsave*.cpp LINKS kwcore)
    aero_library(avsocket_win OBJECT platform/win32/avsocket*.cpp LINKS avnetwork)
    target_link_libraries(avsocket_win PUBLIC ws2_32)
  else()
    aero_library(avsocket_posix OBJECT platform/posix/*.cpp LINKS avnetwork)
  endif()
endfunction()

function(aero_define_libraries)
  foreach(entry IN LISTS AERO_LAYERS)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 name)
    list(GET fields 1 dir)
    list(GET fields 2 below)
    string(REPLACE "," ";" below "${below}")
    # The saver's Windows half (procedures, dialog, worker window) lives in
    # screensaver/win32/; the rest builds natively too.
    if(dir STREQUAL "screensaver" AND NOT WIN32)
      aero_library(${name} STATIC ${dir}/*.cpp EXCLUDE "/screensaver/win32/" LINKS ${below})
      continue()
    endif()
    aero_library(${name} STATIC ${dir}/*.cpp LINKS ${below})
  endforeach()
  aero_define_platform()
endfunction()

# aero_link(target flavour lib...): the engine libraries the target uses (each
# brings those below it) and one platform flavour: "null" (the null layer,
# its drawing where the target draws, that is links more than the core) or
# "win" (the Win32 and Direct3D layer, which draws models and scenery). A
# target with the network gets the system's sockets too.
function(aero_link target flavour)
  set(platform avplatform avnulllog)
  if(ARGN MATCHES "avnetwork|aerosaver")
    if(WIN32)
      list(APPEND platform avsocket_win)
    else()
      list(APPEND platform avsocket_posix)
    endif()
  endif()
  if(flavour STREQUAL "win")
    list(APPEND platform avplatform_win)
  else()
    list(APPEND platform avplatform_null)
    if(NOT ARGN STREQUAL "kwcore")
      list(APPEND platform avrender_null avdraw2d_null)
    endif()
  endif()
  target_link_libraries(${target} PRIVATE ${ARGN} ${platform})
endfunction()

# ---- programs ------------------------------------------------------------

function(aero_define_products)
  add_custom_target(products)
  if(NOT WIN32 OR NOT EXISTS ${AERO_ROOT}/resources/aerodrift.rc)
    return()
  endif()
  add_executable(aerodrift WIN32 ${AERO_ROOT}/resources/aerodrift.rc)
  set_target_properties(aerodrift PROPERTIES SUFFIX ".scr")
  # The program has no objects of its own: its entry is the screen-saver
  # framework's, and the saver library supplies the procedures it calls.
  target_link_libraries(aerodrift PRIVATE kwscrnsave)
  aero_link(aerodrift win aerosaver)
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
    aero_link(${name} null avautopilot)
  endforeach()
  if(WIN32)
    aero_glob(wintools tools/win32/*.cpp)
    foreach(src IN LISTS wintools)
      get_filename_component(name ${src} NAME_WE)
      add_executable(${name} ${src})
      # The gallery and the air-show pictures load the sample folder through
      # the world, with the autopilots its airplanes fly.
      if(name STREQUAL "gallery" OR name STREQUAL "airshowpictures")
        aero_link(${name} win avautopilot)
      else()
        aero_link(${name} win kwcore)
      endif()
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

# aero_test_program(name flavour LIBS lib... SOURCES pattern...): a test
# folder becomes the program test_<name>, linking only the libraries it tests
# (with those below them) and one platform flavour (see aero_link).
# Windows-only folders link the real platform layer; the others link the null
# layer and run in both builds.
function(aero_test_program name flavour)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "LIBS;SOURCES")
  aero_glob(srcs ${arg_SOURCES})
  if(NOT srcs)
    return()
  endif()
  aero_glob(support tests/support/*.cpp)
  add_executable(test_${name} ${srcs} ${support})
  target_link_libraries(test_${name} PRIVATE aero_gtest)
  target_compile_definitions(test_${name} PRIVATE
      AERO_SOURCE_DIR="${AERO_ROOT}" AERO_BINARY_DIR="${CMAKE_BINARY_DIR}")
  aero_link(test_${name} ${flavour} ${arg_LIBS})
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
  foreach(entry IN LISTS AERO_LAYERS)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 lib)
    list(GET fields 1 sub)
    aero_test_program(${sub} null LIBS ${lib} SOURCES tests/${sub}/*.cpp)
  endforeach()
  if(TARGET test_screensaver)
    get_target_property(ssrcs test_screensaver SOURCES)
    list(FILTER ssrcs EXCLUDE REGEX "/tests/screensaver/win32/")
    set_property(TARGET test_screensaver PROPERTY SOURCES ${ssrcs})
  endif()
  aero_test_program(platform null LIBS kwcore SOURCES tests/platform/*.cpp)
  aero_test_program(installer null LIBS kwcore SOURCES tests/installer/*.cpp)
  # The recursive glob above takes the Windows-only platform and simulation
  # folders too; keep them out of the null-layer programs.
  if(TARGET test_platform)
    get_target_property(psrcs test_platform SOURCES)
    list(FILTER psrcs EXCLUDE REGEX "/tests/platform/(win32|d3d)/")
    set_property(TARGET test_platform PROPERTY SOURCES ${psrcs})
  endif()
  if(TARGET test_simulation)
    get_target_property(ssrcs test_simulation SOURCES)
    list(FILTER ssrcs EXCLUDE REGEX "/tests/simulation/d3d/")
    set_property(TARGET test_simulation PROPERTY SOURCES ${ssrcs})
  endif()
  if(WIN32)
    aero_test_program(platformwin win LIBS kwgeometry
                      SOURCES tests/platform/win32/*.cpp tests/platform/d3d/*.cpp)
    aero_test_program(screensaverwin win LIBS aerosaver SOURCES tests/screensaver/win32/*.cpp)
    if(TARGET test_screensaverwin)
      target_link_libraries(test_screensaverwin PRIVATE kwscrnsave)
    endif()
  endif()
  # Script tests (programs run end to end) are declared beside their folder.
  file(GLOB_RECURSE extra CONFIGURE_DEPENDS ${AERO_ROOT}/tests/*/tests.cmake)
  foreach(f IN LISTS extra)
    include(${f})
  endforeach()
  # Windows programs that open windows share the test display: a window of
  # one takes the focus and the keys from another (a saver loses its
  # activation and ends), so they never run side by side.
  foreach(t test_platformwin platformwin_sound test_simulationwin gallery)
    if(TEST ${t})
      set_tests_properties(${t} PROPERTIES RESOURCE_LOCK xvfb_screen)
    endif()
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
    aero_link(fuzz_${name} null aerosaver)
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
    aero_link(bench_${name} null avsimulation)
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
