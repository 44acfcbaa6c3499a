# Build rules of the project: global flags, the engine libraries by folder,
# the two programs, tools, tests, fuzz targets and benchmarks.

set(AERO_ROOT ${CMAKE_SOURCE_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/installer.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/linkcheck.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/buildspeed.cmake)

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

# The fuzz targets need the sanitizers too; the libraries' fuzzing
# instrumentation is added with the fuzz targets.
if(AERO_SANITIZE OR AERO_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer -O1)
  add_link_options(-fsanitize=address,undefined)
endif()

# Profile-guided optimisation (GCC), for the benchmarks: "generate" builds
# programs that count their branches and calls into files beside the
# objects as they run; "use" compiles again in the same folder, laying out
# and inlining by those counts. Neither relaxes the floating-point rules, and
# the matrices' state digests show the flights the same to the last bit as
# the bench build's. scripts/bench.sh --profiled runs both steps.
set(AERO_PROFILE "" CACHE STRING "Profile-guided optimisation: generate, use or empty")
if(NOT AERO_PROFILE STREQUAL "" AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  message(FATAL_ERROR "AERO_PROFILE takes GCC's profile files: configure with g++")
endif()
if(AERO_PROFILE STREQUAL "generate")
  add_compile_options(-fprofile-generate)
  add_link_options(-fprofile-generate)
elseif(AERO_PROFILE STREQUAL "use")
  add_compile_options(-fprofile-use -fprofile-correction -Wno-missing-profile)
elseif(NOT AERO_PROFILE STREQUAL "")
  message(FATAL_ERROR "AERO_PROFILE is generate, use or empty, not '${AERO_PROFILE}'")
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

# The platform layer implements the interfaces that the libraries below it
# declare (core/kwinterfaceslot.h): each implementation installs itself into
# its slot before main runs. Its parts are object libraries, so that a
# program that links one has all its objects (and so its installations);
# they are grouped by the layer whose interfaces they implement, so that a
# program takes no more of the layer than the libraries it links reach.
#   avplatform      the portable part (platform/*.cpp), both flavours
#   avnulllog       the null layer's call log
#   avnull_geometry the null layer's model and scenery drawing (geometry's
#                   interfaces)
#   avnull_world    the rest of the null layer: frame drawing, scene
#                   effects, visuals, window, input, messages (world's
#                   interfaces, and what the portable part asks of a flavour)
#   avplatform_win  the real Win32 and Direct3D layer (Windows only)
#   kwscrnsave      the screen-saver framework (Windows only), which calls
#                   the procedures the saver program supplies
#   avsocket_win    the network's sockets on Windows Sockets (Windows only)
#   avsocket_posix  the network's sockets on POSIX sockets (native only)
#   avdialogres     the templates of the engine's dialogs (Windows only),
#                   for the programs that show them: the saver has dialogs
#                   of its own under the same numbers
function(aero_define_platform)
  aero_library(avplatform OBJECT platform/*.cpp EXCLUDE "/platform/(null|win32|d3d|posix)/" LINKS avworld)
  aero_library(avnulllog OBJECT platform/null/avnulllog.cpp LINKS kwcore)
  aero_library(avnull_geometry OBJECT platform/null/kw*.cpp platform/null/avnulldrawing*.cpp LINKS kwgeometry)
  aero_library(avnull_world OBJECT platform/null/av*.cpp EXCLUDE "/(avnulldrawing[^/]*|avnulllog)\\.cpp$"
               LINKS avworld)
  if(WIN32)
    aero_library(avplatform_win OBJECT platform/win32/*.cpp platform/d3d/*.cpp
                 EXCLUDE "/(kwscrnsave|avsocket)[^/]*\\.cpp$" LINKS avworld)
    target_link_libraries(avplatform_win PUBLIC
        d3d9 d3dx9 ddraw winmm wsock32 ws2_32 urlmon shell32 ole32 oleaut32 uuid
        comctl32 comdlg32 advapi32 gdi32 user32 kernel32)
    aero_library(kwscrnsave OBJECT platform/win32/kwscrnsave*.cpp LINKS kwcore)
    aero_library(avsocket_win OBJECT platform/win32/avsocket*.cpp LINKS avworld)
    target_link_libraries(avsocket_win PUBLIC ws2_32)
    add_library(avdialogres OBJECT ${AERO_ROOT}/resources/avdialogs.rc)
  else()
    aero_library(avsocket_posix OBJECT platform/posix/*.cpp LINKS avworld)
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
# brings those below it) and the platform flavour it asks for: "none" (no
# platform: every interface answers with its base, which draws nothing and
# has no window, keys or sound), "null" (the null layer's parts for the
# layers the libraries reach, see aero_null_parts) or "win" (the Win32 and
# Direct3D layer). A target with the network gets the system's sockets too.
function(aero_link target flavour)
  set(platform)
  set(sockets)
  if(ARGN MATCHES "avnetwork|aerosaver")
    if(WIN32)
      set(sockets avsocket_win)
    else()
      set(sockets avsocket_posix)
    endif()
  endif()
  if(flavour STREQUAL "win")
    set(platform avplatform avplatform_win)
  elseif(flavour STREQUAL "null")
    aero_null_parts(platform ${ARGN})
  elseif(NOT flavour STREQUAL "none")
    message(FATAL_ERROR "aero_link: unknown platform flavour ${flavour}")
  endif()
  target_link_libraries(${target} PRIVATE ${ARGN} ${platform} ${sockets})
endfunction()

# aero_null_parts(out lib...): the null layer for the libraries given: its
# call log; the model and scenery drawing once geometry is reached; the
# portable part and the rest once the world is.
function(aero_null_parts out)
  set(parts avnulllog)
  if(NOT ARGN STREQUAL "kwcore")
    list(APPEND parts avnull_geometry)
  endif()
  list(REMOVE_ITEM ARGN kwcore kwgeometry)
  if(ARGN)
    list(APPEND parts avplatform avnull_world)
  endif()
  set(${out} ${parts} PARENT_SCOPE)
endfunction()

# ---- the layer check at link time ----------------------------------------

# Every engine library linked whole with only the libraries below it
# (cmake/linkcheck.cmake); the saver, which sits above the platform layer,
# with the build's flavour of it as well. A folder without sources yet has
# nothing to check. The platform flavours are checked on the world alone:
# the layer implements what core, geometry and world declare and sits beside
# the simulation, not on it.
function(aero_define_link_checks)
  aero_null_parts(null avworld)
  aero_link_check_parts(platform_null ${null})
  if(WIN32)
    aero_link_check_parts(platform_win avplatform avplatform_win)
  endif()
  foreach(entry IN LISTS AERO_LAYERS)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 name)
    list(GET fields 2 below)
    string(REPLACE "," ";" below "${below}")
    get_target_property(kind ${name} TYPE)
    if(NOT kind STREQUAL "STATIC_LIBRARY")
      continue()
    endif()
    if(name STREQUAL "aerosaver")
      if(WIN32)
        list(APPEND below avplatform avplatform_win kwscrnsave)
      else()
        aero_null_parts(platform ${below})
        list(APPEND below ${platform})
      endif()
    endif()
    aero_link_check(${name} ${below})
  endforeach()
endfunction()

# ---- programs ------------------------------------------------------------

# The programs' icon, drawn by the project's own tool (tools/makeicon.cpp,
# run under the emulator in a cross build) into the build tree, where the
# resource scripts find it: aero_use_icon(target rcfile) for each program
# whose resource script names "aerodrift.ico".
function(aero_define_icon)
  set(dir ${CMAKE_BINARY_DIR}/icon)
  set(icon ${dir}/aerodrift.ico)
  set(arg ${icon})
  if(WIN32)
    set(arg Z:${icon})
  endif()
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:makeicon> ${arg}
    DEPENDS makeicon
    COMMENT "Drawing the programs' icon"
    VERBATIM)
  add_custom_target(programicon DEPENDS ${icon})
endfunction()

function(aero_use_icon target rcfile)
  add_dependencies(${target} programicon)
  target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/icon)
  set_property(SOURCE ${rcfile} APPEND PROPERTY OBJECT_DEPENDS ${CMAKE_BINARY_DIR}/icon/aerodrift.ico)
endfunction()

function(aero_define_products)
  add_custom_target(products)
  if(NOT WIN32 OR NOT EXISTS ${AERO_ROOT}/resources/aerodrift.rc)
    return()
  endif()
  aero_define_icon()
  add_executable(aerodrift WIN32 ${AERO_ROOT}/resources/aerodrift.rc)
  aero_use_icon(aerodrift ${AERO_ROOT}/resources/aerodrift.rc)
  set_target_properties(aerodrift PROPERTIES SUFFIX ".scr")
  # The program has no objects of its own: its entry is the screen-saver
  # framework's, and the saver library supplies the procedures it calls.
  target_link_libraries(aerodrift PRIVATE kwscrnsave)
  aero_link(aerodrift win aerosaver)
  add_dependencies(products aerodrift)
  aero_glob(instsrcs installer/*.cpp)
  if(instsrcs)
    add_executable(kwinstaller WIN32 ${instsrcs} ${AERO_ROOT}/resources/kwinstaller.rc)
    aero_use_icon(kwinstaller ${AERO_ROOT}/resources/kwinstaller.rc)
    target_link_libraries(kwinstaller PRIVATE
        ole32 uuid shell32 advapi32 comctl32 user32 gdi32 kernel32 version)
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
    if(name STREQUAL "netserver")
      # The headless server of network play, on the POSIX sockets.
      if(NOT WIN32)
        add_executable(${name} ${src})
        aero_link(${name} null avautopilot avnetwork)
      endif()
      continue()
    endif()
    add_executable(${name} ${src})
    aero_link(${name} null avautopilot)
  endforeach()
  if(WIN32)
    aero_glob(wintools tools/win32/*.cpp)
    foreach(src IN LISTS wintools)
      get_filename_component(name ${src} NAME_WE)
      add_executable(${name} ${src})
      # The gallery, the air-show, view and dogfight pictures and the flight
      # program load the sample folder through the world, with the autopilots
      # its airplanes fly.
      if(name STREQUAL "flight")
        # The flight program offers the engine's dialogs and network play.
        aero_link(${name} win avautopilot avnetwork)
        target_link_libraries(flight PRIVATE avdialogres)
      elseif(name STREQUAL "gallery" OR name STREQUAL "airshowpictures" OR name STREQUAL "dogfightpictures")
        aero_link(${name} win avautopilot)
      elseif(name STREQUAL "netloopback")
        # A server and its clients over the system's sockets.
        aero_link(${name} win avnetwork)
      elseif(name STREQUAL "viewpictures")
        # The landings as the saver sets them up.
        aero_link(${name} win aerosaver)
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
  # The test support, compiled once for every test program; as objects, so
  # each program holds all of it (its allocation counter among them) as when
  # the program compiled it itself.
  # The reader of the null layer's call log comes apart, only to programs of
  # the null flavour.
  aero_glob(support tests/support/*.cpp)
  list(FILTER support EXCLUDE REGEX "/testnulllog\\.cpp$")
  add_library(aero_testsupport OBJECT ${support})
  target_link_libraries(aero_testsupport PUBLIC aero_gtest kwcore)
  add_library(aero_testsupport_null OBJECT ${AERO_ROOT}/tests/support/testnulllog.cpp)
  target_link_libraries(aero_testsupport_null PUBLIC aero_gtest kwcore)
endfunction()

# aero_test_program(name flavour LIBS lib... SOURCES pattern...): a test
# folder becomes the program test_<name>, linking only the libraries it tests
# (with those below them) and the platform flavour it asks for (see
# aero_link): "none" unless its tests read the null layer's call log or need
# the null layer's answers, "win" for the Windows-only folders. The test
# support's reader of the call log comes only with the null layer.
function(aero_test_program name flavour)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "LIBS;SOURCES")
  aero_glob(srcs ${arg_SOURCES})
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE aero_gtest aero_testsupport)
  if(flavour STREQUAL "null")
    target_link_libraries(test_${name} PRIVATE aero_testsupport_null)
  endif()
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

# The platform flavour of each library folder's test program (see
# aero_test_program); a folder not named here needs no platform.
set(AERO_TEST_FLAVOURS "geometry|null" "world|null" "simulation|null" "screensaver|null")

function(aero_define_tests)
  aero_find_gtest()
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/testresults)
  foreach(entry IN LISTS AERO_LAYERS)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 lib)
    list(GET fields 1 sub)
    set(flavour none)
    foreach(row IN LISTS AERO_TEST_FLAVOURS)
      if(row MATCHES "^${sub}\\|(.*)$")
        set(flavour ${CMAKE_MATCH_1})
      endif()
    endforeach()
    aero_test_program(${sub} ${flavour} LIBS ${lib} SOURCES tests/${sub}/*.cpp)
  endforeach()
  if(TARGET test_screensaver)
    get_target_property(ssrcs test_screensaver SOURCES)
    list(FILTER ssrcs EXCLUDE REGEX "/tests/screensaver/win32/")
    set_property(TARGET test_screensaver PROPERTY SOURCES ${ssrcs})
  endif()
  aero_test_program(platform null LIBS avworld SOURCES tests/platform/*.cpp)
  aero_test_program(installer none LIBS kwcore SOURCES tests/installer/*.cpp)
  # The recursive glob above takes the Windows-only platform and simulation
  # folders too; keep them out of the null-layer programs.
  if(TARGET test_platform)
    get_target_property(psrcs test_platform SOURCES)
    list(FILTER psrcs EXCLUDE REGEX "/tests/platform/(win32|d3d|dialogs)/")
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
    # The engine's dialogs driven under Wine, with their templates: those
    # that need the main window (its preview, the windows beside it) beside
    # its own tests, the others in a program whose windows no window
    # manager has to take (tests/platform/tests.cmake).
    aero_test_program(dialogswin win LIBS avworld SOURCES tests/platform/dialogs/*.cpp)
    if(TARGET test_dialogswin)
      target_link_libraries(test_dialogswin PRIVATE avdialogres)
    endif()
    if(TARGET test_platformwin)
      target_sources(test_platformwin PRIVATE ${AERO_ROOT}/tests/platform/dialogs/dialogdriver.cpp)
      target_link_libraries(test_platformwin PRIVATE avdialogres)
    endif()
    aero_test_program(screensaverwin win LIBS aerosaver SOURCES tests/screensaver/win32/*.cpp)
    if(TARGET test_screensaverwin)
      target_link_libraries(test_screensaverwin PRIVATE kwscrnsave version)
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
  foreach(t test_platformwin platformwin_sound platformwin_displaymode test_simulationwin test_dialogswin gallery)
    if(TEST ${t})
      set_tests_properties(${t} PROPERTIES RESOURCE_LOCK xvfb_screen)
    endif()
  endforeach()
endfunction()

# ---- fuzz targets: one libFuzzer program per file ------------------------

# The libraries carry libFuzzer's coverage instrumentation, which the test
# programs linking them ignore (the sanitizer runtime has empty hooks), so
# one build serves both the sanitised tests and the fuzz targets. Only the
# fuzz programs link libFuzzer itself.
function(aero_define_fuzz_targets)
  aero_glob(targets tests/fuzz/*.cpp)
  add_custom_target(fuzz_all)
  foreach(src IN LISTS targets)
    get_filename_component(name ${src} NAME_WE)
    add_executable(fuzz_${name} ${src})
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer-no-link)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    aero_link(fuzz_${name} null aerosaver)
    add_dependencies(fuzz_all fuzz_${name})
  endforeach()
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL aero_instrument_libraries)
endfunction()

# Every library of the tree (the test support aside) with libFuzzer's
# coverage instrumentation.
function(aero_instrument_libraries)
  get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC|OBJECT)_LIBRARY$" AND NOT target MATCHES "^aero_testsupport")
      target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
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
    if(name STREQUAL "netplay")
      aero_link(bench_${name} null avnetwork)
    else()
      aero_link(bench_${name} null avsimulation)
    endif()
    # The PNG benchmark measures against the system's PNG library.
    if(name STREQUAL "png")
      find_package(PNG REQUIRED)
      target_link_libraries(bench_png PRIVATE PNG::PNG)
    endif()
    # The SRF benchmark reads the same mesh as OBJ with the mesh-import
    # libraries it finds (scripts/bench.sh installs them); it builds without.
    if(name STREQUAL "srf")
      find_package(tinyobjloader QUIET)
      if(TARGET tinyobjloader::tinyobjloader)
        target_link_libraries(bench_srf PRIVATE tinyobjloader::tinyobjloader)
        target_compile_definitions(bench_srf PRIVATE AERO_BENCH_TINYOBJ=1)
      endif()
      find_package(assimp QUIET)
      if(TARGET assimp::assimp)
        target_link_libraries(bench_srf PRIVATE assimp::assimp)
        target_compile_definitions(bench_srf PRIVATE AERO_BENCH_ASSIMP=1)
      endif()
    endif()
  endforeach()
endfunction()
