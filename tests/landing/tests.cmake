# The landing matrix: the tool flies the landing demonstrations on the
# generated sample folder; the test runs its reduced matrix and fails on any
# failing row. It links the autopilots, which the other tools do without.
if(TARGET landingmatrix)
  target_link_libraries(landingmatrix PRIVATE avautopilot)
  set(landing_data ${CMAKE_BINARY_DIR}/aerodriftscsv)
  if(WIN32)
    set(landing_data Z:${landing_data})
  endif()
  if(TARGET sampledata)
    add_dependencies(landingmatrix sampledata)
  endif()
  add_test(NAME landingmatrix COMMAND landingmatrix --reduced ${landing_data})
endif()
