# The PNG decoder's tests compare its pixels with the system's PNG library, in
# the native build only. The Windows build links GDI for the DIB-section test.
if(TARGET test_geometry)
  if(WIN32)
    target_link_libraries(test_geometry PRIVATE gdi32)
  else()
    find_package(PNG REQUIRED)
    target_link_libraries(test_geometry PRIVATE PNG::PNG)
    target_compile_definitions(test_geometry PRIVATE AERO_TEST_LIBPNG=1)
  endif()
endif()
