# The simulation's frames on the real device (Windows builds, under Wine),
# drawn through the Direct3D layer. -DAERO_SCENE_TESTS=OFF leaves the
# program out where no device can be started.
option(AERO_SCENE_TESTS "Build the simulation's Direct3D frame test" ON)
if(WIN32 AND AERO_SCENE_TESTS AND TARGET makesampledata)
  aero_test_program(simulationwin win LIBS avsimulation
                    SOURCES tests/simulation/d3d/*.cpp tests/platform/d3d/d3drender.cpp)
  if(TARGET test_simulationwin)
    add_dependencies(test_simulationwin sampledata)
    target_compile_definitions(test_simulationwin PRIVATE AERO_SAMPLE_DATA="Z:${CMAKE_BINARY_DIR}/aerodriftscsv")
  endif()
endif()
