# The installer program and its tests. Its platform-free part (script, list,
# folder macros, paths, command line) is the library kwinstallfree, built and
# tested natively and linked by the fuzz targets; the Win32 part lives in
# installer/win32 and joins it in the Windows build. Everything here runs
# after the top-level list has made every other target, so it only adds links
# and programs to targets that exist.

function(aero_define_installer)
  file(GLOB freesrcs CONFIGURE_DEPENDS ${AERO_ROOT}/installer/*.cpp)
  if(NOT freesrcs)
    return()
  endif()
  add_library(kwinstallfree STATIC ${freesrcs})
  target_link_libraries(kwinstallfree PUBLIC kwcore)
  foreach(fuzz fuzz_installscript fuzz_installlist)
    if(TARGET ${fuzz})
      target_link_libraries(${fuzz} PRIVATE kwinstallfree)
    endif()
  endforeach()
  if(TARGET test_installer)
    # The Wine tests in tests/installer/wine run in a prefix of their own.
    get_target_property(tsrcs test_installer SOURCES)
    list(FILTER tsrcs EXCLUDE REGEX "/tests/installer/wine/")
    set_property(TARGET test_installer PROPERTY SOURCES ${tsrcs})
    target_link_libraries(test_installer PRIVATE kwinstallfree)
  endif()
  if(NOT WIN32 OR NOT TARGET kwinstaller)
    return()
  endif()
  target_link_libraries(kwinstaller PRIVATE kwcore)
  file(GLOB winsrcs CONFIGURE_DEPENDS ${AERO_ROOT}/installer/win32/*.cpp)
  list(FILTER winsrcs EXCLUDE REGEX "/kwinstmain_win32\\.cpp$")
  add_library(kwinstallwin STATIC ${winsrcs})
  target_link_libraries(kwinstallwin PUBLIC kwinstallfree
      ole32 uuid shell32 advapi32 comctl32 user32 gdi32 kernel32 version)

  # The distribution folder a user downloads, made from this build.
  set(dist ${CMAKE_BINARY_DIR}/distribution)
  if(TARGET sampledata AND TARGET aerodrift)
    add_custom_target(distribution
        COMMAND sh ${AERO_ROOT}/scripts/package.sh --no-build
                --build ${CMAKE_BINARY_DIR} --data ${CMAKE_BINARY_DIR}/aerodriftscsv ${dist}
        DEPENDS kwinstaller aerodrift sampledata
        COMMENT "Making the distribution folder")
  endif()

  file(GLOB winetests CONFIGURE_DEPENDS ${AERO_ROOT}/tests/installer/wine/*.cpp)
  if(winetests AND TARGET distribution)
    add_executable(test_installerwine ${winetests} ${AERO_ROOT}/tests/support/testlogsink.cpp
                   ${AERO_ROOT}/resources/kwinstaller.rc)
    target_link_libraries(test_installerwine PRIVATE kwinstallwin aero_gtest)
    aero_use_icon(test_installerwine ${AERO_ROOT}/resources/kwinstaller.rc)
    target_compile_definitions(test_installerwine PRIVATE
        AERO_SOURCE_DIR="${AERO_ROOT}" AERO_BINARY_DIR="${CMAKE_BINARY_DIR}")
    add_dependencies(test_installerwine distribution)
    # Installing writes the registry and makes shortcuts: a throw-away
    # prefix of the test's own, made afresh on every run.
    add_test(NAME test_installerwine
             COMMAND sh ${AERO_ROOT}/tests/installer/winetest.sh
                     ${AERO_WINE_LOADER} ${CMAKE_BINARY_DIR}/installerprefix
                     $<TARGET_FILE:test_installerwine>)
    set_tests_properties(test_installerwine PROPERTIES TIMEOUT 300 RESOURCE_LOCK xvfb_screen)
  endif()
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL aero_define_installer)
