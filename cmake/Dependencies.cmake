# Everything the engine links against comes from Debian packages that
# scripts/install_dependencies.sh installs.
find_package(ZLIB REQUIRED)
find_package(JPEG REQUIRED)
find_package(Freetype REQUIRED)
find_package(SDL2 REQUIRED)
# Only to hear of the X display going away (engine/platform/display/
# display_loss.cpp) and to bring the running copy's window to the front for
# a second start (window_to_front.cpp): SDL loads the same library for its X
# video driver.
find_package(X11 REQUIRED)
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET ogg vorbis vorbisfile)
# Unicode's text rules (grapheme clusters, normalization, case mapping),
# kept up with each Unicode version, where a table of our own would not be.
pkg_check_modules(UTF8PROC REQUIRED IMPORTED_TARGET libutf8proc)
# Only tests, seeds and benchmarks encode Ogg Vorbis, to make their fixtures.
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc)
# The one asset not made here: the generator copies the font and its
# licence into the game's data, and the install names that licence.
find_file(VP_DEJAVU_FONT_FILE DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH REQUIRED)
find_file(VP_DEJAVU_LICENSE_FILE copyright PATHS /usr/share/doc/fonts-dejavu-core NO_DEFAULT_PATH REQUIRED)

if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  target_include_directories(SDL2::SDL2 INTERFACE ${SDL2_INCLUDE_DIRS})
  target_link_libraries(SDL2::SDL2 INTERFACE ${SDL2_LIBRARIES})
endif()

set(VP_EXTERNAL_LIBRARIES
  ZLIB::ZLIB JPEG::JPEG Freetype::Freetype SDL2::SDL2 X11::X11 PkgConfig::VORBIS PkgConfig::UTF8PROC
  Threads::Threads)
