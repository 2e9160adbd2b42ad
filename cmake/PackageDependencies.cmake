# Run by CPack once it has installed the files to package and before it
# packs them (CPACK_PRE_BUILD_SCRIPTS, cmake/Package.cmake): the package's
# dependencies are the library packages dpkg-shlibdeps finds the program
# and its engine linked against, with the version each symbol they use
# needs, and fonts-dejavu-core (cmake/PackageFontLink.cmake).
#
# CPack's own dependency search (CPACK_DEBIAN_PACKAGE_SHLIBDEPS) runs
# file(1) in a process of its own on each of the game's 1400 data files to
# find the two programs: minutes on a busy machine. dpkg-shlibdeps wants a
# debian/control beside it, and a DEBIAN folder at the package's root to
# resolve the program's $ORIGIN run path to the engine in the package.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
set(binaries usr/games/vantrell usr/lib/vantrell-pellucine/libvp_engine.so)
file(MAKE_DIRECTORY "${root}/debian" "${root}/DEBIAN")
file(WRITE "${root}/debian/control" "")
execute_process(COMMAND dpkg-shlibdeps -O ${binaries} WORKING_DIRECTORY "${root}"
  OUTPUT_VARIABLE found ERROR_VARIABLE errors RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
file(REMOVE_RECURSE "${root}/debian" "${root}/DEBIAN")
if(NOT status EQUAL 0 OR NOT found MATCHES "^shlibs:Depends=(.+)$")
  message(FATAL_ERROR "dpkg-shlibdeps found no dependencies of ${binaries}: ${errors}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, ${CMAKE_MATCH_1}")
