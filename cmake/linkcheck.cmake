# The layer check at link time. aero_link_check(lib below...) links the
# library whole (every object, used or not) into a small program together
# with the libraries given as below it, and nothing else: no platform layer
# unless it is named, no layer above. A call into a layer above that no
# include shows, such as a function declared by hand in the library and
# defined by the platform layer, then stays undefined and the build fails,
# naming the symbol and the program linkcheck_<lib>. Where every program
# links only what it needs, nothing else would notice such a call: a test
# program that links the null layer resolves it silently.
#
# aero_link_check_parts(name part...) does the same for a layer made of
# object libraries (a platform flavour), whose objects a program always
# takes whole: the parts and what they link, nothing else.

set(AERO_LINK_CHECK_MAIN ${CMAKE_CURRENT_LIST_DIR}/linkcheck.cpp)

function(aero_link_check lib)
  add_executable(linkcheck_${lib} ${AERO_LINK_CHECK_MAIN})
  target_link_libraries(linkcheck_${lib} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>" ${ARGN})
endfunction()

function(aero_link_check_parts name)
  add_executable(linkcheck_${name} ${AERO_LINK_CHECK_MAIN})
  target_link_libraries(linkcheck_${name} PRIVATE ${ARGN})
endfunction()
