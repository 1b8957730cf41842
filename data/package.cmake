# The Debian package (scripts/package): build/wolkenbote_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wolkenbote)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "live values of a WM918/WX200 home weather station")
set(CPACK_PACKAGE_DESCRIPTION
    "Wolkenbote listens to a Huger WM918 or WX200 weather station on a serial port,\n\
shows every value with its highs, lows and alarms in one German-language\n\
window, and writes files for WinGT, a weather log and an APRS client.\n\
Includes the station simulator wx200-sim.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Wolkenbote developers" CACHE STRING "Maintainer line of the Debian package")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
# The libraries the programs link, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Printing goes through lp; Qt's own buttons speak German with its catalogue.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client, qt6-translations-l10n")
# A board's package (cmake/aarch64-linux-gnu.cmake, arm-linux-gnueabihf.cmake,
# scripts/package --arch): named for the board, and dpkg-shlibdeps, which
# takes the architecture from DEB_HOST_ARCH, reads the board's libraries and
# names the board's packages. cpack reads the file below before it packs.
if(CMAKE_CROSSCOMPILING AND WOLKE_DEB_ARCH)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${WOLKE_DEB_ARCH})
  file(WRITE ${CMAKE_BINARY_DIR}/cpack-board.cmake "set(ENV{DEB_HOST_ARCH} ${WOLKE_DEB_ARCH})\n")
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/cpack-board.cmake)
endif()

include(CPack)
