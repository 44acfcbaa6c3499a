# The layer check (scripts/checklayers.sh) on fixture trees, in the native
# build only: it runs on the host and needs no Windows program.
if(NOT WIN32)
  add_test(NAME checklayers_test
           COMMAND sh ${AERO_ROOT}/tests/scripts/checklayers_test.sh ${AERO_ROOT}/scripts/checklayers.sh)
endif()
