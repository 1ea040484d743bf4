# SPDX-License-Identifier: MIT
# The Debian package: `cpack --preset package` on a build configured with the
# package preset (prefix /usr). Its dependencies are read from the shared
# libraries the programs load, plus what the window needs at run time without
# linking it: the font it falls back to and Qt's own German texts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvane)
set(CPACK_PACKAGE_VENDOR "The Morvane developers")
set(CPACK_PACKAGE_CONTACT "${MORVANE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "wave tables for direct digital synthesis")
set(CPACK_PACKAGE_DESCRIPTION
    "Morvane turns a formula F(X) into a table of 256 bytes for a DDS signal
generator: one period of the waveform, every value limited to 0..255 and
rounded, written as assembler .db lines to DDS-Tabelle.txt and drawn as a
curve in its window. The window speaks German.
.
morvane-table writes the same file from the command line or a Makefile, and
the table as a C header for avr-gcc.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${MORVANE_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps runs in the staged package root, where it finds libMathFunc,
# which the package carries itself.
string(REGEX REPLACE "^/" "" staged_private_libdir "${MORVANE_INSTALL_FULL_PRIVATE_LIBDIR}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${staged_private_libdir}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-extra, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
