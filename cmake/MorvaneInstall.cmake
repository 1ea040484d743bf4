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
# DLL goes beside the programs, where the loader looks first; its import
# library is for building only).
function(morvane_install_private_library target)
  install(TARGETS ${target}
    LIBRARY DESTINATION "${MORVANE_INSTALL_PRIVATE_LIBDIR}"
            PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
    RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}"
    ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" EXCLUDE_FROM_ALL)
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

# Windows: puts what the Qt program `target` needs beside it, in the build
# folder and when installed: the DLLs that it and its plug-ins load (Qt's,
# the compiler's runtime, and on MSYS2 those of Qt's libraries), the windows
# platform, the native style where Qt has it, Qt's German texts and a qt.conf
# (cmake/DeployQtRuntime.cmake). Debian's Qt has no windeployqt. With TESTS,
# a test program: into the build folder only, with the offscreen platform
# that the tests draw on.
function(morvane_deploy_qt target)
  cmake_parse_arguments(PARSE_ARGV 1 deploy "TESTS" "" "")
  set(plugins "platforms|$<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>")
  if(TARGET Qt6::QWindowsVistaStylePlugin)
    list(APPEND plugins "styles|$<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>")
  endif()
  if(deploy_TESTS)
    list(APPEND plugins "platforms|$<TARGET_FILE:Qt6::QOffscreenIntegrationPlugin>")
  endif()
  list(JOIN plugins "|" plugins)
  # Qt's DLLs lie in one folder; the compiler knows where its runtime DLLs are.
  get_target_property(qt_core Qt6::Core LOCATION)
  cmake_path(GET qt_core PARENT_PATH search)
  foreach(runtime libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                    OUTPUT_VARIABLE runtime_file OUTPUT_STRIP_TRAILING_WHITESPACE)
    cmake_path(GET runtime_file PARENT_PATH runtime_folder)
    list(APPEND search "${runtime_folder}")
  endforeach()
  if(CMAKE_HOST_WIN32)
    list(APPEND search $ENV{PATH})
  endif()
  # "|" between folders: a ";" would split the command's argument.
  list(JOIN search "|" search)
  find_file(german qtbase_de.qm
    PATHS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}" "${QT_HOST_PATH}/share/qt6/translations"
    NO_CACHE NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
  if(NOT german)
    message(WARNING "qtbase_de.qm not found: Qt's own texts in the window stay English")
    set(german "")
  endif()

  set(script "${PROJECT_SOURCE_DIR}/cmake/DeployQtRuntime.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} "-DPROGRAMS=$<TARGET_FILE:${target}>"
            "-DDESTINATION=$<TARGET_FILE_DIR:${target}>" "-DPLUGINS=${plugins}"
            "-DSEARCH=${search}" "-DOBJDUMP=${CMAKE_OBJDUMP}" "-DTRANSLATIONS=${german}"
            -P "${script}"
    VERBATIM)
  if(NOT deploy_TESTS)
    install(CODE "
      set(PROGRAMS \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${target}>\")
      set(DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
      set(PLUGINS [[${plugins}]])
      set(SEARCH [[${search}]])
      set(OBJDUMP [[${CMAKE_OBJDUMP}]])
      set(TRANSLATIONS [[${german}]])
      set(STRIP \"\")
      if(CMAKE_INSTALL_DO_STRIP)
        set(STRIP [[${CMAKE_STRIP}]])
      endif()
      include([[${script}]])")
  endif()
endfunction()
