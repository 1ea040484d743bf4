# SPDX-License-Identifier: MIT
# Where the installed files go. MathFunc is a private library of the programs:
# it lives in its own folder below the library folder, and each program finds
# it through a RUNPATH relative to itself, so an installed tree runs from any
# prefix it is moved to.
include(GNUInstallDirs)

# Folders the installation creates are world-readable whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(MORVANE_INSTALL_PRIVATE_LIBDIR "${CMAKE_INSTALL_LIBDIR}/morvane")
cmake_path(ABSOLUTE_PATH MORVANE_INSTALL_PRIVATE_LIBDIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
           OUTPUT_VARIABLE MORVANE_INSTALL_FULL_PRIVATE_LIBDIR)

# The command line's message catalogues, found from the program's folder by
# this relative path, installed or in the build tree (below bin/'s parent).
file(RELATIVE_PATH MORVANE_CATALOGUES_FROM_PROGRAM "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_LOCALEDIR}")
cmake_path(ABSOLUTE_PATH MORVANE_CATALOGUES_FROM_PROGRAM
           BASE_DIRECTORY "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}" NORMALIZE
           OUTPUT_VARIABLE MORVANE_BUILD_CATALOGUES)

# Installs the shared library `target` into the private folder (on Windows the
# DLL goes beside the programs, where the loader looks first).
function(morvane_install_private_library target)
  install(TARGETS ${target}
    LIBRARY DESTINATION "${MORVANE_INSTALL_PRIVATE_LIBDIR}"
            PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
    RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endfunction()

# Installs the program `target` into the binary folder, finding the private
# libraries beside itself in the build tree and through the relative path
# from the binary folder to the private folder once installed.
function(morvane_install_program target)
  file(RELATIVE_PATH to_private "${CMAKE_INSTALL_FULL_BINDIR}" "${MORVANE_INSTALL_FULL_PRIVATE_LIBDIR}")
  set_target_properties(${target} PROPERTIES
    BUILD_RPATH "$ORIGIN"
    INSTALL_RPATH "$ORIGIN/${to_private}")
  install(TARGETS ${target} RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endfunction()

# Windows: puts what the installed Qt program `target` needs beside it (Qt's
# DLLs and plug-ins, the compiler's runtime DLLs) with Qt's windeployqt.
function(morvane_deploy_qt target)
  if(TARGET Qt6::windeployqt)
    set(windeployqt "$<TARGET_FILE:Qt6::windeployqt>")
  else()
    find_program(MORVANE_WINDEPLOYQT NAMES windeployqt6 windeployqt REQUIRED)
    set(windeployqt "${MORVANE_WINDEPLOYQT}")
  endif()
  set(program "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${target}>")
  install(CODE "execute_process(COMMAND \"${windeployqt}\" \"${program}\" COMMAND_ERROR_IS_FATAL ANY)")
endfunction()
