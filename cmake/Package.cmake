# scripts/package.sh makes the Debian package of the game from a build with
# CPack's DEB generator: the files the install lays out (cmake/Install.cmake)
# under /usr, the program in /usr/games and the data in
# /usr/share/games/vantrell-pellucine, as Debian's policy for games has it.
# The package's version is the changelog's; its dependencies are the
# library packages dpkg-shlibdeps finds the program and its engine linked
# against (cmake/PackageDependencies.cmake) and the font package whose
# DejaVu Sans the game's font links to (cmake/PackageFontLink.cmake).
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog VP_CHANGELOG_HEADING LIMIT_COUNT 1)
if(NOT VP_CHANGELOG_HEADING MATCHES "^vantrell-pellucine \\(([^)]+)\\)")
  message(FATAL_ERROR "packaging/changelog does not start with the heading of a release of vantrell-pellucine")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantrell-pellucine)
set(CPACK_PACKAGE_VERSION ${CMAKE_MATCH_1})
set(CPACK_PACKAGE_CONTACT "Molvarant Entertainment <games@molvarant.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackageFontLink.cmake
  ${PROJECT_SOURCE_DIR}/cmake/PackageDependencies.cmake)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_THREADS 0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade brick-breaking game with a level editor")
set(CPACK_PACKAGE_DESCRIPTION
  "Steer a ship along the bottom of the screen and keep the ball in play until
every brick of the round is gone. Bricks move, split, explode, teleport balls
and run scripts of their own; capsules that fall from them hand out guns,
catchers and fire, rail, acid and laser balls.

A level editor is built in: press F6 or F7 during a game to edit the round,
or make round sets of your own and play them from the main menu.")
# CPack installs through the build's "preinstall" target, which would
# build everything first: a build is packaged as it stands (the tests
# package the build they run from, scripts/package.sh builds first when
# asked to), so installing builds nothing.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
