# SPDX-License-Identifier: MIT
# Windows programs cross-built here run under Wine: ctest starts each test
# program through build/<preset>/wine-run, which gives the build a Wine
# prefix of its own, prepared on first use.
if(NOT (CMAKE_CROSSCOMPILING AND WIN32) OR CMAKE_CROSSCOMPILING_EMULATOR)
  return()
endif()
if(NOT CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  message(STATUS "No Wine for ${CMAKE_SYSTEM_PROCESSOR} programs here: they are built, not run")
  return()
endif()
find_program(WINE_EXECUTABLE wine)
find_program(WINEBOOT_EXECUTABLE wineboot)
find_program(WINESERVER_EXECUTABLE wineserver)
if(NOT WINE_EXECUTABLE OR NOT WINEBOOT_EXECUTABLE OR NOT WINESERVER_EXECUTABLE)
  message(STATUS "Wine not found: the Windows programs are built, not run")
  return()
endif()
set(MORVANE_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE
               @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
# ctest lists each program's tests before running any, and gives the listing
# a few seconds: the prefix is made ready first, when ctest reads this
# folder's tests.
file(WRITE ${CMAKE_BINARY_DIR}/wine-prepare.cmake
     "execute_process(COMMAND [[${CMAKE_BINARY_DIR}/wine-run]] COMMAND_ERROR_IS_FATAL ANY)\n")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_BINARY_DIR}/wine-prepare.cmake)
