# One sound played through the system's wave output reaches an ALSA file
# sink, set in the .asoundrc of a throw-away home for this run only.
if(TARGET test_platformwin)
  set(sound_home ${CMAKE_BINARY_DIR}/soundhome)
  file(MAKE_DIRECTORY ${sound_home})
  file(WRITE ${sound_home}/.asoundrc
       "pcm.!default { type file slave.pcm \"null\" file \"${sound_home}/out.raw\" format \"raw\" }\n")
  add_test(NAME platformwin_sound COMMAND test_platformwin --gtest_filter=AvWaveOut.*)
  set_tests_properties(platformwin_sound PROPERTIES
                       ENVIRONMENT "HOME=${sound_home};AERO_SOUND_SINK=${sound_home}/out.raw")
endif()

# DirectDraw's exclusive mode taken a second time in one process, on a new
# window, makes Wine's X11 driver unmap a window it has already destroyed
# (a fatal X error that ends the program), so the one test that takes it
# runs in a process of its own.
if(TARGET test_platformwin)
  set(display_mode_test StandAlone.AModeTheDisplayLacksIsRefusedAndTheWindowStays)
  set_property(TEST test_platformwin APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=-${display_mode_test}")
  add_test(NAME platformwin_displaymode COMMAND test_platformwin --gtest_filter=${display_mode_test})
endif()

# The X11 driver waits up to two seconds for a window manager to take each
# managed window it hides, and Xvfb runs none: scripts/wine-run.sh leaves the
# windows of every program in the test prefix unmanaged. The engine's
# modeless windows show beside its main window without taking the keyboard,
# and unmanaged ones so shown were missing from the screenshots of them:
# the program that tests them keeps its windows managed.
if(TARGET test_platformwin)
  add_test(NAME platformwin_managed
           COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} reg add
                   "HKCU\\Software\\Wine\\AppDefaults\\test_platformwin.exe\\X11 Driver"
                   /v Managed /d Y /f)
  set_tests_properties(platformwin_managed PROPERTIES FIXTURES_SETUP platformwin_prefix)
  set_tests_properties(test_platformwin platformwin_sound platformwin_displaymode
                       PROPERTIES FIXTURES_REQUIRED platformwin_prefix)
endif()

# The dialogs with a Japanese form, run alone in a Japanese locale (Wine
# takes the system's language from it); the ordinary run leaves them out.
if(TARGET test_dialogswin)
  set_property(TEST test_dialogswin APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=-JapaneseForms.*")
  add_test(NAME dialogswin_japanese COMMAND test_dialogswin --gtest_filter=JapaneseForms.*)
  set_tests_properties(dialogswin_japanese PROPERTIES ENVIRONMENT "LC_ALL=ja_JP.UTF-8;LANG=ja_JP.UTF-8"
                       FIXTURES_REQUIRED dialogswin_prefix RESOURCE_LOCK xvfb_screen)
endif()
