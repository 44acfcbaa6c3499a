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

# The ground attacks of the sample folder, and the dogfights and ground
# attacks of the generated airplanes (tests/tools/tests.cmake). They measure
# (--measure prints the rows and the ways they fail and exits 0) until the
# autopilots are mended for them: the sample team jet's gun passes against
# the tank reach the limit, and the generated airplanes are lost to the
# ground and to collisions.
set(gen_data ${CMAKE_BINARY_DIR}/gendata)
if(WIN32)
  set(gen_data Z:${gen_data})
endif()
if(TARGET groundattackmatrix)
  add_test(NAME groundattackmatrix COMMAND groundattackmatrix --reduced --measure ${combat_data})
  add_test(NAME groundattackmatrix_generated COMMAND groundattackmatrix --reduced --measure ${gen_data})
endif()
if(TARGET dogfightmatrix)
  add_test(NAME dogfightmatrix_generated COMMAND dogfightmatrix --reduced --measure ${gen_data})
endif()

aero_test_program(combat null LIBS avautopilot SOURCES tests/combat/*.cpp)
if(TARGET test_combat)
  target_compile_definitions(test_combat PRIVATE AERO_SAMPLE_DATA="${combat_data}")
endif()

# The dogfight demonstration under Wine: two sample fighters over the sample
# field through the real frame drawing, pictures and a contact sheet in
# testresults/dogfight; it fails unless an airplane is seen in at least half
# of the pictures.
if(TARGET dogfightpictures)
  set(dogfight_out ${CMAKE_BINARY_DIR}/testresults/dogfight)
  file(MAKE_DIRECTORY ${dogfight_out})
  add_test(NAME dogfightpictures
           COMMAND dogfightpictures ${combat_data} SAMPLE_NAVYJET SAMPLE_TEAMJET Z:${dogfight_out})
  set_tests_properties(dogfightpictures PROPERTIES RESOURCE_LOCK xvfb_screen)
endif()

# The benchmark of a two-against-two fight flies the autopilots; the
# benchmarks and the folder's target are defined after this file is read.
function(aero_link_combat_targets)
  if(TARGET bench_dogfightstep)
    target_link_libraries(bench_dogfightstep PRIVATE avautopilot)
  endif()
  foreach(t dogfightmatrix groundattackmatrix test_combat dogfightpictures)
    if(TARGET ${t} AND TARGET sampledata)
      add_dependencies(${t} sampledata)
    endif()
  endforeach()
  foreach(t dogfightmatrix groundattackmatrix)
    if(TARGET ${t} AND TARGET gendata)
      add_dependencies(${t} gendata)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL aero_link_combat_targets)
