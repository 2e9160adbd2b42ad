# Run by CPack once it has installed the files to package and before it
# packs them (CPACK_PRE_BUILD_SCRIPTS, cmake/Package.cmake): the font the
# game ships is DejaVu Sans as fonts-dejavu-core installs it, so the
# package holds a link to that file instead of a second copy of it, as
# Debian's policy asks of a package that uses a font another package
# provides, and depends on fonts-dejavu-core. The link is relative, both
# ends being below /usr.
set(system_font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(game_font /usr/share/games/vantrell-pellucine/Data/Resources/!default.ttf)
set(staged_font "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${game_font}")
if(NOT EXISTS "${staged_font}")
  message(FATAL_ERROR "The package's files hold no ${game_font} to link to ${system_font}")
endif()
get_filename_component(game_font_folder "${game_font}" DIRECTORY)
file(RELATIVE_PATH link "${game_font_folder}" "${system_font}")
file(REMOVE "${staged_font}")
file(CREATE_LINK "${link}" "${staged_font}" SYMBOLIC)
