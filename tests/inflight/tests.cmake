# The interactive engine natively: the in-flight keys, joystick buttons and
# menus from tables of cases on the generated sample folder, the overlay's
# instruments, and every demonstration scene flown headless to its end.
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
  # The light trainer, which has no head-up display, shows its panel.
  add_test(NAME flight_panel
           COMMAND flight --data ${inflight_data} --field SAMPLE_FIELD --start RW36 --airplane SAMPLE_PROPTRAINER
                   --keyboard --script Z:${AERO_ROOT}/tests/inflight/scripts/panel.flight --shots Z:${flight_out})
  # One spectator scene (the formation fly-past, its first 40 s) and one
  # air show (the airliner's pitch-up break, to its end), a picture every
  # 4 s, each failing unless airplanes are in view in half of them.
  add_test(NAME flight_scene_flypast
           COMMAND flight --data ${inflight_data} --scene 2 --seconds 40 --shots Z:${flight_out})
  add_test(NAME flight_scene_airshow COMMAND flight --data ${inflight_data} --scene 9 --shots Z:${flight_out})
  set_tests_properties(flight_armed flight_panel flight_scene_flypast flight_scene_airshow
                       PROPERTIES RESOURCE_LOCK xvfb_screen)
endif()

function(aero_link_inflight_data)
  foreach(t test_inflight flight)
    if(TARGET ${t} AND TARGET sampledata)
      add_dependencies(${t} sampledata)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL aero_link_inflight_data)
