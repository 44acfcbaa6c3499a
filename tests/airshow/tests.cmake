# The air shows on the generated sample folder: the set-up, the viewpoints
# and the demonstration's end as unit cases, and the air-show matrix (every
# show once, on the sample display-team jet and on the other sample jets,
# which fly the same figures with less thrust, roll or pitch authority) as
# script tests that fail on any failing row.
set(airshow_data ${CMAKE_BINARY_DIR}/aerodriftscsv)
if(WIN32)
  set(airshow_data Z:${airshow_data})
endif()

if(TARGET airshowmatrix)
  add_test(NAME airshowmatrix COMMAND airshowmatrix ${airshow_data} SAMPLE_TEAMJET)
  foreach(jet NAVYJET STRIKEJET BIZJET)
    string(TOLOWER ${jet} name)
    add_test(NAME airshowmatrix_${name} COMMAND airshowmatrix ${airshow_data} SAMPLE_${jet})
  endforeach()
  # Every show on the first generated airplane of each class
  # (tests/tools/tests.cmake), failing on any failing row: every row of
  # each passes in each build.
  set(gen_data ${CMAKE_BINARY_DIR}/gendata)
  if(WIN32)
    set(gen_data Z:${gen_data})
  endif()
  foreach(class LIGHT AEROBATIC TRAINER FIGHTER NAVY BIZJET HEAVY)
    string(TOLOWER ${class} name)
    add_test(NAME airshowmatrix_gen_${name} COMMAND airshowmatrix ${gen_data} GEN_${class}_01)
  endforeach()
endif()

aero_test_program(airshow none LIBS avautopilot SOURCES tests/airshow/*.cpp)
if(TARGET test_airshow)
  target_compile_definitions(test_airshow PRIVATE AERO_SAMPLE_DATA="${airshow_data}")
endif()

# Pictures of three shows of different kinds (a six-ship loop, a downward
# bomb burst, a two-ship tack cross) through the real frame drawing under
# Wine, with a contact sheet each (testresults/airshow); each fails unless
# the team is seen in the sky in at least half of its pictures.
if(TARGET airshowpictures)
  set(airshow_out ${CMAKE_BINARY_DIR}/testresults/airshow)
  file(MAKE_DIRECTORY ${airshow_out})
  add_test(NAME airshowpictures COMMAND airshowpictures ${airshow_data} SAMPLE_TEAMJET Z:${airshow_out} 3 15 20)
  set_tests_properties(airshowpictures PROPERTIES RESOURCE_LOCK xvfb_screen)
endif()

# The nine-ship show benchmark flies the air-show controls, and the programs
# above fly in the generated folder; the benchmarks and the folder's target
# are defined after this file is read, so they are joined at the end.
function(aero_link_airshow_bench)
  if(TARGET bench_airshowstep)
    target_link_libraries(bench_airshowstep PRIVATE avautopilot)
  endif()
  foreach(t airshowmatrix test_airshow airshowpictures)
    if(TARGET ${t} AND TARGET sampledata)
      add_dependencies(${t} sampledata)
    endif()
  endforeach()
  if(TARGET airshowmatrix AND TARGET gendata)
    add_dependencies(airshowmatrix gendata)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL aero_link_airshow_bench)
