# The check that no engine code prints to the standard streams itself, run
# on the checkout, and the test of the check on trees with planted prints.
# Both look at sources only: run once, from the native build.
if(NOT WIN32)
  add_test(NAME check_printf COMMAND sh ${AERO_ROOT}/scripts/checkprintf.sh ${AERO_ROOT})
  add_test(NAME check_printf_finds_planted
           COMMAND sh ${AERO_ROOT}/tests/printcheck/checkprintf_test.sh ${AERO_ROOT})
endif()
