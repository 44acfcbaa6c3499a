# The landing matrix and the landing flights, both on the generated sample
# folder, and the matrix on the folder of generated airplanes and fields.
# The matrix tool links the autopilots and the saver's settings reader; its
# tests run the reduced matrix and fail on any failing row.
set(landing_data ${CMAKE_BINARY_DIR}/aerodriftscsv)
if(WIN32)
  set(landing_data Z:${landing_data})
endif()

if(TARGET landingmatrix)
  aero_link(landingmatrix null aerosaver)
  if(TARGET sampledata)
    add_dependencies(landingmatrix sampledata)
  endif()
  add_test(NAME landingmatrix COMMAND landingmatrix --reduced ${landing_data})
  # A folder that is no data folder gives no demonstration, and says why.
  set(not_data ${AERO_ROOT}/tests/landing)
  if(WIN32)
    set(not_data Z:${not_data})
  endif()
  # The generated airplanes and fields (tests/tools/tests.cmake): every
  # landing of the reduced matrix must pass there too.
  set(gen_data ${CMAKE_BINARY_DIR}/gendata)
  if(WIN32)
    set(gen_data Z:${gen_data})
  endif()
  add_test(NAME landingmatrix_generated COMMAND landingmatrix --reduced ${gen_data})
  add_test(NAME landingmatrix_notdata COMMAND landingmatrix ${not_data})
  set_tests_properties(landingmatrix_notdata PROPERTIES
                       PASS_REGULAR_EXPRESSION "holds no airplanes, ground objects or field")
endif()

aero_test_program(landing none LIBS avautopilot SOURCES tests/landing/*.cpp)
if(TARGET test_landing)
  if(TARGET sampledata)
    add_dependencies(test_landing sampledata)
  endif()
  target_compile_definitions(test_landing PRIVATE AERO_SAMPLE_DATA="${landing_data}")
endif()

# The formation-landing benchmark flies the autopilots; the benchmarks are
# defined after the tests, so it is linked once the whole tree is read.
function(aero_link_landing_bench)
  if(TARGET bench_landingformation)
    target_link_libraries(bench_landingformation PRIVATE avautopilot)
  endif()
  if(TARGET landingmatrix AND TARGET gendata)
    add_dependencies(landingmatrix gendata)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL aero_link_landing_bench)
