# The interactive engine natively: the in-flight keys, joystick buttons and
# menus from tables of cases on the generated sample folder, the overlay's
# instruments, and the demonstration scenes flown headless to their end.
aero_test_program(inflight null LIBS avautopilot SOURCES tests/inflight/*.cpp tests/simulation/samplesimulation.cpp)
