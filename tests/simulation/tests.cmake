# The simulation's frames on the real device (Windows builds, under Wine).
# They need the Direct3D layer's scene drawing: models, sceneries, the sky
# and ground background (AvDrawGroundSky) and AvIsMainWindowCurrent. Until
# those are in the tree the program is built only on request
# (-DAERO_SCENE_TESTS=ON), so the Windows build stays linkable.
option(AERO_SCENE_TESTS "Build the simulation's Direct3D frame test" OFF)
if(WIN32 AND AERO_SCENE_TESTS AND TARGET makesampledata)
  aero_test_program(simulationwin win LIBS avsimulation
                    SOURCES tests/simulation/d3d/*.cpp tests/platform/d3d/d3drender.cpp)
  if(TARGET test_simulationwin)
    add_dependencies(test_simulationwin sampledata)
    target_compile_definitions(test_simulationwin PRIVATE AERO_SAMPLE_DATA="Z:${CMAKE_BINARY_DIR}/aerodriftscsv")
  endif()
endif()
