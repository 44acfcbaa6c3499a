# The air shows on the generated sample folder: the set-up, the viewpoints
# and the demonstration's end as unit cases, and the air-show matrix (every
# show once, on the sample display-team jet) as a script test that fails on
# any failing row.
set(airshow_data ${CMAKE_BINARY_DIR}/aerodriftscsv)
if(WIN32)
  set(airshow_data Z:${airshow_data})
endif()

if(TARGET airshowmatrix)
  if(TARGET sampledata)
    add_dependencies(airshowmatrix sampledata)
  endif()
  add_test(NAME airshowmatrix COMMAND airshowmatrix ${airshow_data} SAMPLE_TEAMJET)
endif()

aero_test_program(airshow null LIBS avautopilot SOURCES tests/airshow/*.cpp)
if(TARGET test_airshow)
  if(TARGET sampledata)
    add_dependencies(test_airshow sampledata)
  endif()
  target_compile_definitions(test_airshow PRIVATE AERO_SAMPLE_DATA="${airshow_data}")
endif()
