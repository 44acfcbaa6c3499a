# Screen tests of the saver program under Wine: each runs on the X display of
# the test command (xvfb-run) and checks screenshots by pixel. They share the
# screen, so they take the lock "xvfb_screen" and never run side by side;
# test_screensaverwin shows windows too and takes it as well.
if(WIN32 AND TARGET aerodrift AND TARGET previewhost)
  foreach(name fullscreen preview configure badcommand saver demo)
    add_test(NAME saver_${name}
             COMMAND sh ${AERO_ROOT}/tests/screensaver/${name}.sh
                     $<TARGET_FILE:aerodrift> $<TARGET_FILE:previewhost>
                     ${CMAKE_CROSSCOMPILING_EMULATOR})
    set_tests_properties(saver_${name} PROPERTIES RESOURCE_LOCK xvfb_screen TIMEOUT 120)
  endforeach()
  # The saver runs a whole landing (two minutes) and several short times.
  set_tests_properties(saver_saver PROPERTIES TIMEOUT 200)
  set_tests_properties(saver_demo PROPERTIES TIMEOUT 300)
endif()
if(TARGET test_screensaverwin)
  set_tests_properties(test_screensaverwin PROPERTIES RESOURCE_LOCK xvfb_screen)
  # Its dialog tests run the saver program on a copy of the sample folder
  # (made by tests/tools/tests.cmake, declared after this file).
  if(TARGET aerodrift)
    add_dependencies(test_screensaverwin aerodrift sampledata)
  endif()
endif()

# The landing set-up is tested on the sample data folder (made by
# tests/tools/tests.cmake); under Wine it is named by its drive-Z path.
if(TARGET test_screensaver)
  set(saver_sample_data ${CMAKE_BINARY_DIR}/aerodriftscsv)
  if(WIN32)
    set(saver_sample_data Z:${saver_sample_data})
  endif()
  add_dependencies(test_screensaver sampledata)
  target_compile_definitions(test_screensaver PRIVATE AERO_SAMPLE_DATA="${saver_sample_data}")
endif()
