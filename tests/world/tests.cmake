# The world's tests read the generated sample folder too: every sample
# airplane's data file written as a peer's lines and read back.
if(TARGET test_world AND TARGET sampledata)
  set(world_sample_data ${CMAKE_BINARY_DIR}/aerodriftscsv)
  if(WIN32)
    set(world_sample_data Z:${world_sample_data})
  endif()
  add_dependencies(test_world sampledata)
  target_compile_definitions(test_world PRIVATE AERO_SAMPLE_DATA="${world_sample_data}")
endif()
