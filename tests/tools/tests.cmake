# The sample data folder "aerodriftscsv", generated into the build tree beside
# the saver (the saver looks for its data folder there), and the test program
# of the generator, which lints that folder. In the Windows builds the
# generator runs under Wine, so the folder is named by its drive-Z path.
if(TARGET makesampledata)
  set(sample_data ${CMAKE_BINARY_DIR}/aerodriftscsv)
  set(sample_data_arg ${sample_data})
  if(WIN32)
    set(sample_data_arg Z:${sample_data})
  endif()
  add_custom_command(
    OUTPUT ${sample_data}/driftscsv.cfg
    COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:makesampledata> ${sample_data_arg}
    DEPENDS makesampledata
    COMMENT "Generating the sample data folder aerodriftscsv"
    VERBATIM)
  add_custom_target(sampledata ALL DEPENDS ${sample_data}/driftscsv.cfg)
endif()

# A folder of generated airplanes and fields (tools/makegendata.cpp), the
# reduced set the test command flies its matrices on: seed 1, one airplane
# of each class, two fields (one with its carrier near the tower, one far
# out). The full set is flown by hand (scripts/genmatrices.sh).
if(TARGET makegendata)
  set(gen_data ${CMAKE_BINARY_DIR}/gendata)
  set(gen_data_arg ${gen_data})
  if(WIN32)
    set(gen_data_arg Z:${gen_data})
  endif()
  add_custom_command(
    OUTPUT ${gen_data}/driftscsv.cfg
    COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:makegendata> ${gen_data_arg} --seed 1 --per-class 1 --fields 2
    DEPENDS makegendata
    COMMENT "Generating the folder of generated airplanes and fields gendata"
    VERBATIM)
  add_custom_target(gendata ALL DEPENDS ${gen_data}/driftscsv.cfg)
endif()

if(TARGET makesampledata)
  aero_test_program(tools none LIBS avsimulation SOURCES tests/tools/*.cpp)
  if(TARGET test_tools)
    add_dependencies(test_tools sampledata)
    target_compile_definitions(test_tools PRIVATE AERO_SAMPLE_DATA="${sample_data_arg}")
  endif()
endif()

# The gallery's pictures of the sample folder (testresults/gallery), drawn
# through the Direct3D layer under Wine.
if(TARGET gallery AND TARGET sampledata)
  set(gallery_out ${CMAKE_BINARY_DIR}/testresults/gallery)
  file(MAKE_DIRECTORY ${gallery_out})
  add_test(NAME gallery COMMAND gallery ${sample_data_arg} Z:${gallery_out})
endif()

# What the saver's viewer sees, by picture: each sample airplane's cockpit
# on final and the outside views of a landing of each kind
# (tools/win32/viewpictures.cpp), into testresults/views.
if(TARGET viewpictures AND TARGET sampledata)
  set(views_out ${CMAKE_BINARY_DIR}/testresults/views)
  file(MAKE_DIRECTORY ${views_out})
  add_test(NAME viewpictures COMMAND viewpictures ${sample_data_arg} Z:${views_out})
  set_tests_properties(viewpictures PROPERTIES RESOURCE_LOCK xvfb_screen TIMEOUT 300)
endif()
