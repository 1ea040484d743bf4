# SPDX-License-Identifier: MIT
# Windows: the version information that Explorer's Properties and the Task
# Manager show for a program or DLL (a VERSIONINFO resource with the
# project's version, product name and DESCRIPTION), and with ICON the
# program's icon (app/main/morvane.ico), which Qt also takes for its windows.
# Elsewhere nothing.
function(morvane_windows_version target description)
  cmake_parse_arguments(PARSE_ARGV 2 version "ICON" "" "")
  if(NOT WIN32)
    return()
  endif()
  string(REPLACE "." ";" numbers "${PROJECT_VERSION}.0.0.0")
  list(SUBLIST numbers 0 4 numbers)
  list(JOIN numbers "," MORVANE_VERSION_NUMBERS)
  set(MORVANE_DESCRIPTION "${description}")
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(MORVANE_FILE_TYPE VFT_APP)
  else()
    set(MORVANE_FILE_TYPE VFT_DLL)
  endif()
  set(MORVANE_ICON "")
  if(version_ICON)
    set(MORVANE_ICON "IDI_ICON1 ICON \"${PROJECT_SOURCE_DIR}/app/main/morvane.ico\"")
  endif()
  set(rc "${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/version.rc.in" "${rc}.in" @ONLY)
  # The file's name as built, which only a generator expression knows.
  file(GENERATE OUTPUT "${rc}" INPUT "${rc}.in")
  target_sources(${target} PRIVATE "${rc}")
endfunction()
