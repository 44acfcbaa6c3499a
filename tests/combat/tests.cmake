# Air combat and missions on the generated sample folder: the dogfight and
# ground-attack autopilots flown headless, the run loops driven by scripted
# input, and the dogfight matrix (one seed) as a script test that fails on
# any failing row.
set(combat_data ${CMAKE_BINARY_DIR}/aerodriftscsv)
if(WIN32)
  set(combat_data Z:${combat_data})
endif()

if(TARGET dogfightmatrix)
  add_test(NAME dogfightmatrix COMMAND dogfightmatrix --reduced ${combat_data})
endif()

aero_test_program(combat null LIBS avautopilot SOURCES tests/combat/*.cpp)
if(TARGET test_combat)
  target_compile_definitions(test_combat PRIVATE AERO_SAMPLE_DATA="${combat_data}")
endif()

function(aero_link_combat_targets)
  foreach(t dogfightmatrix test_combat)
    if(TARGET ${t} AND TARGET sampledata)
      add_dependencies(${t} sampledata)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL aero_link_combat_targets)
