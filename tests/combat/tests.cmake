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
# attacks of the generated airplanes (tests/tools/tests.cmake), fail on any
# airplane lost but to a weapon (--no-losses): a fight or an attack may end
# at its limit unharmed, as the sample team jet's gun passes against the tank
# do and two guns-only fighters often do.
set(gen_data ${CMAKE_BINARY_DIR}/gendata)
if(WIN32)
  set(gen_data Z:${gen_data})
endif()
if(TARGET groundattackmatrix)
  add_test(NAME groundattackmatrix COMMAND groundattackmatrix --reduced --no-losses ${combat_data})
  add_test(NAME groundattackmatrix_generated COMMAND groundattackmatrix --reduced --no-losses ${gen_data})
endif()
if(TARGET dogfightmatrix)
  add_test(NAME dogfightmatrix_generated COMMAND dogfightmatrix --reduced --no-losses ${gen_data})
endif()
