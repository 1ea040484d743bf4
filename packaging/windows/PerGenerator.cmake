# SPDX-License-Identifier: MIT
# CPack's settings for one generator (CPACK_PROJECT_CONFIG_FILE): the
# installer has a name of its own, and installs the folder's contents.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "Morvane-${CPACK_PACKAGE_VERSION}-Setup")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
endif()
