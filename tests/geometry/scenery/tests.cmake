# The field tool on the in-house airfield: the printed tree, regions, ground
# objects and point answers are compared with the expected text.
if(TARGET fieldtool)
  add_test(NAME fieldtool_airfield
           COMMAND sh ${AERO_ROOT}/tests/geometry/scenery/fieldtool.sh $<TARGET_FILE:fieldtool>
                   ${AERO_ROOT}/tests/geometry/scenery/data ${CMAKE_CROSSCOMPILING_EMULATOR})
endif()
