# SPDX-License-Identifier: MIT
# Puts what a Windows Qt program needs beside it, in the build folder (a
# command after linking) and when installed (morvane_deploy_qt in
# MorvaneInstall.cmake). Script mode, with
#   PROGRAMS     the program files that are in DESTINATION already
#   DESTINATION  their folder
#   PLUGINS      "type|file" entries, "|" between them too: the plug-ins,
#                copied to DESTINATION/plugins/type/
#   SEARCH       folders of the DLLs to ship ("|" between them): Qt's, the
#                compiler's runtime
#   OBJDUMP      the objdump that reads Windows programs
#   TRANSLATIONS Qt's translation files, copied to DESTINATION/translations/
#   STRIP        when set, the strip program that takes the debug information
#                out of the DLLs and plug-ins copied (an install that strips)
# Which DLLs are needed, the import tables of the programs and plug-ins say,
# and of the DLLs found in turn: only those are copied. A DLL found in none of
# the SEARCH folders is the system's own (KERNEL32, USER32, ...) or the
# program's (MathFunc, beside it already); whether that holds is proven by
# starting the installed program on a Windows without anything else
# installed (packaging/windows/tests).
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" plugin_items "${PLUGINS}")
string(REPLACE "|" ";" SEARCH "${SEARCH}")
set(modules "")
while(plugin_items)
  list(POP_FRONT plugin_items type file)
  file(COPY "${file}" DESTINATION "${DESTINATION}/plugins/${type}")
  cmake_path(GET file FILENAME name)
  list(APPEND modules "${DESTINATION}/plugins/${type}/${name}")
endwhile()

# CMake looks for a Windows DLL by its name in lower case, as Windows' file
# names know no case, but the build machine's may: there the search goes
# through folders of links named so (removed again below).
list(GET PROGRAMS 0 first_program)
cmake_path(GET first_program STEM program_name)
set(names "${DESTINATION}/.dll-names-${program_name}")
file(REMOVE_RECURSE "${names}")
set(name_folders "")
set(index 0)
if(CMAKE_HOST_WIN32)
  set(name_folders ${SEARCH})
  set(SEARCH "")
endif()
foreach(folder IN LISTS SEARCH)
  math(EXPR index "${index} + 1")
  file(GLOB folder_dlls "${folder}/*.dll" "${folder}/*.DLL")
  foreach(dll IN LISTS folder_dlls)
    cmake_path(GET dll FILENAME name)
    string(TOLOWER "${name}" name)
    file(MAKE_DIRECTORY "${names}/${index}")
    file(CREATE_LINK "${dll}" "${names}/${index}/${name}" SYMBOLIC)
  endforeach()
  list(APPEND name_folders "${names}/${index}")
endforeach()

set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM "windows+pe")
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL "objdump")
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND "${OBJDUMP}")
file(GET_RUNTIME_DEPENDENCIES
  EXECUTABLES ${PROGRAMS}
  MODULES ${modules}
  DIRECTORIES ${name_folders}
  RESOLVED_DEPENDENCIES_VAR dlls
  UNRESOLVED_DEPENDENCIES_VAR system_dlls
  # The API sets are names that Windows maps to its own DLLs.
  PRE_EXCLUDE_REGEXES "^[Aa][Pp][Ii]-[Mm][Ss]-" "^[Ee][Xx][Tt]-[Mm][Ss]-"
  # On a Windows build machine the system's own folder is searched as well.
  POST_EXCLUDE_REGEXES "^[A-Za-z]:[/\\\\][Ww][Ii][Nn][Dd][Oo][Ww][Ss][/\\\\]")
foreach(dll IN LISTS dlls)
  file(REAL_PATH "${dll}" dll)
  file(COPY "${dll}" DESTINATION "${DESTINATION}")
  cmake_path(GET dll FILENAME name)
  list(APPEND modules "${DESTINATION}/${name}")
endforeach()
file(REMOVE_RECURSE "${names}")
# Debian's runtime DLLs carry their debug information (libstdc++-6.dll is
# three quarters of it).
if(STRIP)
  foreach(module IN LISTS modules)
    execute_process(COMMAND "${STRIP}" "${module}" COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()

if(TRANSLATIONS)
  file(COPY ${TRANSLATIONS} DESTINATION "${DESTINATION}/translations")
endif()
# Qt's folders relative to this one: a relative prefix counts from qt.conf's
# own folder, so the program runs wherever the folder is put.
file(WRITE "${DESTINATION}/qt.conf.new" "[Paths]\nPrefix = .\n")
file(COPY_FILE "${DESTINATION}/qt.conf.new" "${DESTINATION}/qt.conf" ONLY_IF_DIFFERENT)
file(REMOVE "${DESTINATION}/qt.conf.new")
