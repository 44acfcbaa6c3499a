# The mesh tool end to end on the mesh fixtures of tests/geometry/data: each
# good file (a name without "-") loads, passes the search table's self
# diagnostic and comes back the same through SRF; each malformed file (named
# FORMAT-CASE.EXT) is refused by its reader. One run for each list, as a
# program start costs seconds under Wine.
if(TARGET shelltool)
  set(shell_data ${AERO_ROOT}/tests/geometry/data)
  set(shell_out ${CMAKE_BINARY_DIR}/shelltool-saved)
  file(MAKE_DIRECTORY ${shell_out})
  set(shell_drive "")
  if(WIN32)
    set(shell_drive Z:)  # the host's root under Wine
  endif()
  file(GLOB shell_fixtures ${shell_data}/*.srf ${shell_data}/*.msh ${shell_data}/*.tri
       ${shell_data}/*.vdq ${shell_data}/*.vf)
  set(shell_good)
  set(shell_bad)
  foreach(fixture IN LISTS shell_fixtures)
    get_filename_component(name ${fixture} NAME)
    if(name MATCHES "-")
      list(APPEND shell_bad ${shell_drive}${fixture})
    else()
      list(APPEND shell_good ${shell_drive}${fixture})
    endif()
  endforeach()
  add_test(NAME shelltool_check COMMAND shelltool check ${shell_drive}${shell_out} ${shell_good})
  add_test(NAME shelltool_refuse COMMAND shelltool refuse ${shell_bad})
endif()
