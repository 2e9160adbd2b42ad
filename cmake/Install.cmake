# cmake --install <build> [--prefix P] lays the game out as a Debian game is
# laid out (scripts/install.sh builds, generates the data and installs):
#
#   P/games/vantrell                          the program
#   P/lib/vantrell-pellucine/libvp_engine.so  its engine, found through a
#                                             RUNPATH relative to the program
#   P/share/games/vantrell-pellucine/         the game folder: Data/, readme.htm
#   P/share/applications/, P/share/metainfo/, P/share/icons/hicolor/,
#   P/share/man/man6/                         what the desktop and man read
#
# The program finds the game folder relative to itself (FindGameFolder), so
# any prefix works and nothing of the build tree is kept. The game folder
# is installed from the generated one in the build tree, but only what the
# generator makes: files a developer's runs left there (records, settings,
# screenshots, caches) are no part of an install.
include(GNUInstallDirs)

set(VP_INSTALL_PROGRAM_FOLDER games)
set(VP_INSTALL_LIBRARY_FOLDER ${CMAKE_INSTALL_LIBDIR}/vantrell-pellucine)
set(VP_INSTALL_GAME_FOLDER ${CMAKE_INSTALL_DATAROOTDIR}/games/vantrell-pellucine)
set(VP_GENERATED_GAME_FOLDER ${CMAKE_BINARY_DIR}/game)

file(RELATIVE_PATH VP_LIBRARY_FROM_PROGRAM /${VP_INSTALL_PROGRAM_FOLDER} /${VP_INSTALL_LIBRARY_FOLDER})
set_target_properties(vantrell PROPERTIES INSTALL_RPATH "$ORIGIN/${VP_LIBRARY_FROM_PROGRAM}")

install(TARGETS vantrell RUNTIME DESTINATION ${VP_INSTALL_PROGRAM_FOLDER})
install(TARGETS vp_engine LIBRARY DESTINATION ${VP_INSTALL_LIBRARY_FOLDER})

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
  foreach(size 32x32 64x64 128x128 256x256)
    file(INSTALL \"\${game_folder}/Icons/\${size}/vantrell-pellucine.png\"
      DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/\${size}/apps\")
  endforeach()")
install(FILES ${PROJECT_SOURCE_DIR}/packaging/vantrell-pellucine.desktop
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/vantrell-pellucine.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/vantrell.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
