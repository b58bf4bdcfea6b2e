# The Debian package, made by `cpack -G DEB` in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zarvik developers")
set(CPACK_PACKAGE_CONTACT "${ZARVIK_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "video poker game for the desktop")
# Lines of at most 80 characters, as Debian asks of a description.
set(CPACK_PACKAGE_DESCRIPTION
    "Zarvik is a single-player video poker game in one fixed window. Play draw
poker on 192 machines: six game variations, eight coin denominations,
double-up and progressive jackpots, on a standard table or a casino machine.
Also installs zarvik-odds, a command-line tool for the odds and strategy of
every machine.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries (Qt 6 widgets, gui and charts, the C++ runtime) come from dpkg-shlibdeps.
# Added by hand: SDL2, which the game loads at run time for its sounds; the fonts the game
# draws with; and the Qt platform plugins without which Qt cannot open a window (libqt6gui6
# only recommends them).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, qt6-qpa-plugins, fonts-liberation2, fonts-dejavu-core")

include(CPack)
