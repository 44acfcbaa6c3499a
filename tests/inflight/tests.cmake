# The interactive engine natively: the in-flight keys, joystick buttons and
# menus from tables of cases on the generated sample folder, the overlay's
# instruments, and the demonstration scenes flown headless to their end.
set(inflight_data ${CMAKE_BINARY_DIR}/aerodriftscsv)
if(WIN32)
  set(inflight_data Z:${inflight_data})
endif()
aero_test_program(inflight null LIBS avautopilot SOURCES tests/inflight/*.cpp tests/simulation/samplesimulation.cpp)
if(TARGET test_inflight)
  target_compile_definitions(test_inflight PRIVATE AERO_SAMPLE_DATA="${inflight_data}")
endif()

# Scripted flights through the flight program under Wine, their pictures
# in testresults/flight, each checked by pixel by the program itself: the
# armed navy jet takes off by keys, the autopilot levels it, the view goes
# outside and back, the radar shows the traffic where it flies and the gun
# sight leads the airplane put ahead of it.
if(TARGET flight)
  set(flight_out ${CMAKE_BINARY_DIR}/testresults/flight)
  file(MAKE_DIRECTORY ${flight_out})
  add_test(NAME flight_armed
           COMMAND flight --data ${inflight_data} --field SAMPLE_FIELD --start RW36 --airplane SAMPLE_NAVYJET
                   --load GUN 500 --traffic 3 --keyboard --script Z:${AERO_ROOT}/tests/inflight/scripts/armed.flight
                   --shots Z:${flight_out})
  set_tests_properties(flight_armed PROPERTIES RESOURCE_LOCK xvfb_screen)
endif()

function(aero_link_inflight_data)
  foreach(t test_inflight flight)
    if(TARGET ${t} AND TARGET sampledata)
      add_dependencies(${t} sampledata)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL aero_link_inflight_data)
