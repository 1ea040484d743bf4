# SPDX-License-Identifier: MIT
# The libraries behind the table analysis (analysis/): kissfft's header-only
# C++ template (Debian ships its C library for float only; the analysis needs
# double) and libsndfile. Found by plain find_path/find_library, so a cross
# build finds them only in its own root (CMAKE_FIND_ROOT_PATH) or where the
# cache variables MORVANE_KISSFFT_INCLUDE_DIR, MORVANE_SNDFILE_INCLUDE_DIR and
# MORVANE_SNDFILE_LIBRARY point. Without them the analysis and the options of
# morvane-table that need it are left out.
find_path(MORVANE_KISSFFT_INCLUDE_DIR kissfft.hh PATH_SUFFIXES kissfft
  DOC "Folder of kissfft.hh (the C++ template of kissfft)")
find_path(MORVANE_SNDFILE_INCLUDE_DIR sndfile.h DOC "Folder of libsndfile's sndfile.h")
find_library(MORVANE_SNDFILE_LIBRARY sndfile DOC "libsndfile")

if(MORVANE_KISSFFT_INCLUDE_DIR AND MORVANE_SNDFILE_INCLUDE_DIR AND MORVANE_SNDFILE_LIBRARY)
  set(MORVANE_ANALYSIS_LIBRARIES_FOUND ON)
  # Imported, so their headers are system headers: our warnings do not apply.
  add_library(Morvane::kissfft INTERFACE IMPORTED)
  set_target_properties(Morvane::kissfft PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${MORVANE_KISSFFT_INCLUDE_DIR}")
  add_library(Morvane::sndfile UNKNOWN IMPORTED)
  set_target_properties(Morvane::sndfile PROPERTIES
    IMPORTED_LOCATION "${MORVANE_SNDFILE_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${MORVANE_SNDFILE_INCLUDE_DIR}")
  message(STATUS "Table analysis: kissfft in ${MORVANE_KISSFFT_INCLUDE_DIR}, "
                 "libsndfile ${MORVANE_SNDFILE_LIBRARY}")
else()
  set(MORVANE_ANALYSIS_LIBRARIES_FOUND OFF)
  message(STATUS "Table analysis left out: kissfft.hh (${MORVANE_KISSFFT_INCLUDE_DIR}) or "
                 "libsndfile (${MORVANE_SNDFILE_INCLUDE_DIR}, ${MORVANE_SNDFILE_LIBRARY}) not found")
endif()
