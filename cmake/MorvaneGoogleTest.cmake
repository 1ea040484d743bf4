# SPDX-License-Identifier: MIT
# GoogleTest as the system has it, or, when cross-building for a target it
# has none for, built here from Debian's sources (googletest package).
find_package(GTest QUIET)
if(NOT GTest_FOUND)
  set(MORVANE_GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest's sources")
  if(NOT EXISTS ${MORVANE_GOOGLETEST_SOURCES}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest neither found nor in ${MORVANE_GOOGLETEST_SOURCES}")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${MORVANE_GOOGLETEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # It names its targets GTest::gtest and so on, as the package does. Not our
  # code: its warnings are not ours to fail on.
  set_target_properties(gtest gtest_main gmock gmock_main PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
endif()
include(GoogleTest)

# Listing a cross-built test program's tests needs its emulator (Wine): that
# happens when ctest runs, not in every build. Programs that nothing here can
# run are built all the same, but their tests are not listed.
if(CMAKE_CROSSCOMPILING)
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    function(gtest_discover_tests)
    endfunction()
  endif()
endif()
