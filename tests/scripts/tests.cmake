# The layer check (scripts/checklayers.sh) on fixture trees, in the native
# build only: it runs on the host and needs no Windows program.
if(NOT WIN32)
  add_test(NAME checklayers_test
           COMMAND sh ${AERO_ROOT}/tests/scripts/checklayers_test.sh ${AERO_ROOT}/scripts/checklayers.sh)
  # The size and pi check (scripts/checksizes.py) on fixture trees.
  find_package(Python3 COMPONENTS Interpreter)
  if(Python3_Interpreter_FOUND)
    add_test(NAME checksizes_test
             COMMAND sh ${AERO_ROOT}/tests/scripts/checksizes_test.sh ${AERO_ROOT}/scripts/checksizes.py)
  endif()
endif()

# The layer check at link time (cmake/linkcheck.cmake) in a scratch build of
# this build's core, geometry and world archives, with upward calls planted;
# native build only.
if(NOT WIN32 AND TARGET linkcheck_avworld)
  set(linkcheck_flags "")
  if(AERO_SANITIZE)
    set(linkcheck_flags "-fsanitize=address,undefined")
  endif()
  add_test(NAME linkcheck_test
           COMMAND sh ${AERO_ROOT}/tests/scripts/linkcheck_test.sh ${AERO_ROOT} ${CMAKE_CXX_COMPILER} ${CMAKE_AR}
                   "${linkcheck_flags}" $<TARGET_FILE:kwcore> $<TARGET_FILE:kwgeometry> $<TARGET_FILE:avworld>)
endif()

# The fuzz stage (scripts/fuzz.sh) on two quick fuzz targets: the same counts
# for two runs of one commit, a fixed seed without git, a failing target named.
if(TARGET fuzz_tokenizeline AND TARGET fuzz_splitwords)
  add_test(NAME fuzzstage_test
           COMMAND sh ${AERO_ROOT}/tests/scripts/fuzzstage_test.sh ${AERO_ROOT} $<TARGET_FILE:fuzz_tokenizeline>
                   $<TARGET_FILE:fuzz_splitwords>)
endif()

# The Wine runner (scripts/wine-run.sh) on a prefix whose first start stopped
# early, in the Windows builds: a scratch prefix of its own.
if(WIN32 AND AERO_WINE_LOADER)
  add_test(NAME wineprefix_test
           COMMAND sh ${AERO_ROOT}/tests/scripts/wineprefix_test.sh ${AERO_ROOT} ${AERO_WINE_LOADER})
endif()
