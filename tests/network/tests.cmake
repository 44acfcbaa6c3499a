# Under Wine: a server and eight clients in one program, talking through
# Windows Sockets on the loopback address (tools/win32/netloopback.cpp): log
# on, chat, join, fly a minute, fire, leave; every peer's airplanes agree
# with the server's, the server log names every event, and the pictures of
# the status windows and of a client's view (testresults/network) are
# checked by pixel.
if(TARGET netloopback)
  set(net_out ${CMAKE_BINARY_DIR}/testresults/network)
  file(MAKE_DIRECTORY ${net_out})
  add_test(NAME netloopback COMMAND netloopback Z:${CMAKE_BINARY_DIR}/aerodriftscsv Z:${net_out})
  set_tests_properties(netloopback PROPERTIES RESOURCE_LOCK xvfb_screen)
endif()

function(aero_link_network_data)
  if(TARGET netloopback AND TARGET sampledata)
    add_dependencies(netloopback sampledata)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL aero_link_network_data)

# Natively: the headless server (tools/netserver.cpp) in a process of its
# own, driven over real sockets by the project's hostile client in Python
# (tests/network/hostilepeer.py): eight honest clients fly while a table of
# hostile peers does its worst; after each, the honest clients still agree
# with the server and its memory stays within budget.
if(TARGET netserver AND TARGET makesampledata)  # makesampledata makes the folder (tests/tools)
  add_test(NAME netserver_hostile
           COMMAND python3 ${AERO_ROOT}/tests/network/hostilepeer.py --server $<TARGET_FILE:netserver>
                   --data ${CMAKE_BINARY_DIR}/aerodriftscsv)
  set_tests_properties(netserver_hostile PROPERTIES TIMEOUT 300)
endif()

# Under Wine: the flight program hosts a network game (--server) that
# honest clients of hostilepeer.py fly in from this machine, and a second
# flight program joins it (--client HOST:PORT --name NAME --airplane ...
# --start ...); every honest client gets that one's airplane flying.
if(WIN32 AND TARGET flight)
  add_test(NAME flight_netplay
           COMMAND python3 ${AERO_ROOT}/tests/network/flightnetplay.py --flight $<TARGET_FILE:flight>
                   --data ${CMAKE_BINARY_DIR}/aerodriftscsv ${CMAKE_CROSSCOMPILING_EMULATOR})
  set_tests_properties(flight_netplay PROPERTIES RESOURCE_LOCK xvfb_screen TIMEOUT 400)
endif()
