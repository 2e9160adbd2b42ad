# cmake --install <build> [--prefix P] lays the game out as a Debian game is
# laid out (scripts/install.sh builds, generates the data and installs;
# scripts/package.sh makes a Debian package of the same files):
#
#   P/games/vantrell                          the program
#   P/lib/vantrell-pellucine/libvp_engine.so  its engine, found through a
#                                             RUNPATH relative to the program
#   P/share/games/vantrell-pellucine/         the game folder: Data/, readme.htm
#   P/share/applications/, P/share/metainfo/, P/share/icons/hicolor/,
#   P/share/man/man6/                         what the desktop and man read
#   P/share/doc/vantrell-pellucine/           the README, copyright and
#                                             changelog
#
# The program finds the game folder relative to itself (FindGameFolder), so
# any prefix works and nothing of the build tree is kept. The game folder
# is installed from the generated one in the build tree, but only what the
# generator makes: files a developer's runs left there (records, settings,
# screenshots, caches) are no part of an install.
#
# The program and its engine are installed stripped, as a distribution
# ships them; their debug information stays in the build tree
# (cmake/InstallStripped.cmake), where a debugger finds it.
include(GNUInstallDirs)

set(VP_INSTALL_PROGRAM_FOLDER games)
set(VP_INSTALL_LIBRARY_FOLDER ${CMAKE_INSTALL_LIBDIR}/vantrell-pellucine)
set(VP_INSTALL_GAME_FOLDER ${CMAKE_INSTALL_DATAROOTDIR}/games/vantrell-pellucine)
set(VP_GENERATED_GAME_FOLDER ${CMAKE_BINARY_DIR}/game)

file(RELATIVE_PATH VP_LIBRARY_FROM_PROGRAM /${VP_INSTALL_PROGRAM_FOLDER} /${VP_INSTALL_LIBRARY_FOLDER})
set_target_properties(vantrell PROPERTIES INSTALL_RPATH "$ORIGIN/${VP_LIBRARY_FROM_PROGRAM}")

install(TARGETS vantrell RUNTIME DESTINATION ${VP_INSTALL_PROGRAM_FOLDER})
install(TARGETS vp_engine LIBRARY DESTINATION ${VP_INSTALL_LIBRARY_FOLDER})
# The build ID names a program's debug file, so the linker must write one.
target_link_options(vantrell PRIVATE LINKER:--build-id=sha1)
target_link_options(vp_engine PRIVATE LINKER:--build-id=sha1)
install(CODE "
  set(VP_OBJCOPY \"${CMAKE_OBJCOPY}\")
  set(VP_STRIP \"${CMAKE_STRIP}\")
  set(VP_READELF \"${CMAKE_READELF}\")
  set(VP_DEBUG_FOLDER \"${CMAKE_BINARY_DIR}/debug\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/InstallStripped.cmake\")
  vp_strip_installed(\"$<TARGET_FILE:vantrell>\" \"${VP_INSTALL_PROGRAM_FOLDER}/$<TARGET_FILE_NAME:vantrell>\" PROGRAM)
  vp_strip_installed(\"$<TARGET_FILE:vp_engine>\" \"${VP_INSTALL_LIBRARY_FOLDER}/$<TARGET_FILE_NAME:vp_engine>\" LIBRARY)")

# The generated folder is found when installing, not when configuring:
# VP_INSTALL_GAME_FOLDER in the environment names one generated elsewhere
# (the install tests install the suite's generated content).
install(CODE "
  set(game_folder \"${VP_GENERATED_GAME_FOLDER}\")
  if(DEFINED ENV{VP_INSTALL_GAME_FOLDER})
    set(game_folder \"\$ENV{VP_INSTALL_GAME_FOLDER}\")
  endif()
  if(NOT EXISTS \"\${game_folder}/Data\" OR NOT EXISTS \"\${game_folder}/readme.htm\")
    message(FATAL_ERROR \"The game's data is not generated in \${game_folder}: \"
      \"run cmake --build ${CMAKE_BINARY_DIR} --target content first (scripts/install.sh does).\")
  endif()
  set(game_destination \"\${CMAKE_INSTALL_PREFIX}/${VP_INSTALL_GAME_FOLDER}\")
  file(INSTALL \"\${game_folder}/Data\" DESTINATION \"\${game_destination}\"
    PATTERN Cache EXCLUDE PATTERN Demo.Demo EXCLUDE)
  file(INSTALL \"\${game_folder}/readme.htm\" DESTINATION \"\${game_destination}\")
  foreach(size 16 24 32 48 64 128 256)
    list(APPEND icons \${size}x\${size}/vantrell-pellucine.png)
  endforeach()
  foreach(icon \${icons} scalable/vantrell-pellucine.svg)
    get_filename_component(size \${icon} DIRECTORY)
    file(INSTALL \"\${game_folder}/Icons/\${icon}\"
      DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/\${size}/apps\")
  endforeach()")
install(FILES ${PROJECT_SOURCE_DIR}/packaging/vantrell-pellucine.desktop
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/vantrell-pellucine.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)

# The man page and the changelog are installed compressed, as Debian's
# policy asks: gzip -9n, which leaves out the name and time, so the same
# source gives the same bytes. They are compressed when CMake configures,
# and again when the source changes.
set(VP_PACKAGING_BUILD_FOLDER ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${VP_PACKAGING_BUILD_FOLDER})
foreach(compressed vantrell.6 changelog)
  execute_process(COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/${compressed}
    OUTPUT_FILE ${VP_PACKAGING_BUILD_FOLDER}/${compressed}.gz COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${compressed})
endforeach()
install(FILES ${VP_PACKAGING_BUILD_FOLDER}/vantrell.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The copyright file names the licence of each thing shipped: the game's
# own, and the font's, taken whole from the fonts-dejavu-core package the
# font itself is copied from.
file(READ ${VP_DEJAVU_LICENSE_FILE} VP_DEJAVU_COPYRIGHT)
if(NOT VP_DEJAVU_COPYRIGHT MATCHES "\nFiles: \\*\n(Copyright: [^\n]*\n( [^\n]*\n)*License: [^\n]*\n( [^\n]*\n)*)")
  message(FATAL_ERROR "${VP_DEJAVU_LICENSE_FILE} holds no licence paragraph for the font files")
endif()
set(VP_DEJAVU_LICENCE_PARAGRAPH "${CMAKE_MATCH_1}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${VP_PACKAGING_BUILD_FOLDER}/copyright @ONLY)
set(VP_INSTALL_DOCUMENT_FOLDER ${CMAKE_INSTALL_DATAROOTDIR}/doc/vantrell-pellucine)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/README ${VP_PACKAGING_BUILD_FOLDER}/copyright
  ${VP_PACKAGING_BUILD_FOLDER}/changelog.gz DESTINATION ${VP_INSTALL_DOCUMENT_FOLDER})
