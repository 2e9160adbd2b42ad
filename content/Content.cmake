# The starter-content generator: an ordinary program of the project that
# writes the game's program folder. Its items are an object library of their
# own so that the tests can run single items too.
file(GLOB_RECURSE VP_CONTENT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*.cpp)
list(REMOVE_ITEM VP_CONTENT_SOURCES ${PROJECT_SOURCE_DIR}/content/main.cpp)
list(FILTER VP_CONTENT_SOURCES EXCLUDE REGEX "/content/lint/")
add_library(vp_content_items OBJECT ${VP_CONTENT_SOURCES})
vp_compile_in_batches(vp_content_items)
vp_link_everything(vp_content_items)
# The music is Ogg Vorbis; only the generator encodes it.
target_link_libraries(vp_content_items PUBLIC PkgConfig::VORBISENC)
target_compile_definitions(vp_content_items PRIVATE
  VP_DEJAVU_FONT_FILE="${VP_DEJAVU_FONT_FILE}" VP_DEJAVU_LICENSE_FILE="${VP_DEJAVU_LICENSE_FILE}")
# The user manual is joined from the fragments of this folder when the
# generator runs.
target_compile_definitions(vp_content_items PRIVATE VP_MANUAL_FOLDER="${PROJECT_SOURCE_DIR}/content/manual")

# The songs a run makes are kept in the build folder under a digest of the
# sources that make them (content/music/song_cache.h): a change to one of
# them configures again, and the next run makes the songs anew.
file(GLOB VP_MUSIC_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/music/* ${PROJECT_SOURCE_DIR}/content/audio/*)
list(SORT VP_MUSIC_SOURCES)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VP_MUSIC_SOURCES})
set(VP_MUSIC_SOURCES_DIGEST "")
foreach(source ${VP_MUSIC_SOURCES})
  file(SHA256 ${source} digest)
  string(APPEND VP_MUSIC_SOURCES_DIGEST ${digest})
endforeach()
string(SHA256 VP_MUSIC_SOURCES_DIGEST "${VP_MUSIC_SOURCES_DIGEST}")
# Compiled alone, so that a new digest recompiles this one file.
set_source_files_properties(${PROJECT_SOURCE_DIR}/content/music/song_cache.cpp PROPERTIES
  SKIP_UNITY_BUILD_INCLUSION ON
  COMPILE_DEFINITIONS "VP_MUSIC_SOURCES_DIGEST=\"${VP_MUSIC_SOURCES_DIGEST}\";VP_SONG_CACHE_FOLDER=\"${CMAKE_BINARY_DIR}/song-cache\"")

add_executable(vp_content content/main.cpp $<TARGET_OBJECTS:vp_content_items>)
vp_link_everything(vp_content)
target_link_libraries(vp_content PRIVATE PkgConfig::VORBISENC)

# Fills the program folder beside the game: cmake --build <dir> --target content
add_custom_target(content COMMAND vp_content ${CMAKE_BINARY_DIR}/game
  COMMENT "Generating the starter content in ${CMAKE_BINARY_DIR}/game")

# The linter checks a data folder before it ships; it links the game's
# libraries so that it resolves every name exactly as the game does.
file(GLOB VP_CONTENT_LINT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/lint/*.cpp)
list(REMOVE_ITEM VP_CONTENT_LINT_SOURCES ${PROJECT_SOURCE_DIR}/content/lint/main.cpp)
add_library(vp_content_lint OBJECT ${VP_CONTENT_LINT_SOURCES})
vp_compile_in_batches(vp_content_lint)
vp_link_everything(vp_content_lint)
add_executable(content_lint content/lint/main.cpp $<TARGET_OBJECTS:vp_content_lint>)
vp_link_everything(content_lint)

# The tests under tests/content/ see the items and run the generator, the
# linter (on generated folders and broken copies, and its reading of the
# item table on rows of each form) and the built game from a generated folder.
if(TARGET content_tests)
  target_link_libraries(content_tests PRIVATE vp_content_items vp_content_lint)
  add_dependencies(content_tests vp_content content_lint)
  target_compile_definitions(content_tests PRIVATE VP_CONTENT_PROGRAM="$<TARGET_FILE:vp_content>"
    VP_CONTENT_LINT_PROGRAM="$<TARGET_FILE:content_lint>" VP_CONTENT_ITEM_TABLE="${PROJECT_SOURCE_DIR}/content/README.md")
  add_test(NAME content.generate COMMAND vp_content ${VP_GENERATED_CONTENT_FOLDER})
  set_tests_properties(content.generate PROPERTIES FIXTURES_SETUP generated_content)
  # The folder's pictures converted by this build, once a run: the game
  # sessions and the linter's tests work on copies that keep them and the
  # files' times (tests/support/sessions/generated_content.h), so each
  # converts only what it changed. A cache an older build left would stand
  # in for what this build's converters make, so it goes first.
  add_test(NAME content.forget_conversions
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${VP_GENERATED_CONTENT_FOLDER}/Data/Cache)
  add_test(NAME content.convert COMMAND ${VP_ENV_PROGRAM} ${VP_TEST_ENVIRONMENT}
    $<TARGET_FILE:content_lint> ${VP_GENERATED_CONTENT_FOLDER}/Data ${PROJECT_SOURCE_DIR}/content/README.md)
  set_tests_properties(content.forget_conversions PROPERTIES FIXTURES_SETUP generated_content
    DEPENDS content.generate)
  set_tests_properties(content.convert PROPERTIES FIXTURES_SETUP generated_content
    DEPENDS content.forget_conversions)
  if(TARGET vantrell)
    add_dependencies(content_tests vantrell)
    target_compile_definitions(content_tests PRIVATE VP_PROGRAM_PATH="$<TARGET_FILE:vantrell>")
  endif()
endif()

# The in-process game sessions of the tests start from generated data.
if(TARGET vp_test_support)
  target_compile_definitions(vp_test_support PRIVATE VP_CONTENT_PROGRAM="$<TARGET_FILE:vp_content>")
  add_dependencies(vp_test_support vp_content)
endif()

# The start-up benchmark runs the generator and the game.
if(TARGET content_startup_bench AND TARGET vantrell)
  add_dependencies(content_startup_bench vp_content vantrell first_present_probe)
  target_compile_definitions(content_startup_bench PRIVATE
    VP_CONTENT_PROGRAM="$<TARGET_FILE:vp_content>" VP_PROGRAM_PATH="$<TARGET_FILE:vantrell>"
    VP_FIRST_PRESENT_PROBE="$<TARGET_FILE:first_present_probe>")
endif()

# The level-load benchmark also loads the largest standard round it generates.
if(TARGET level_load_bench)
  target_link_libraries(level_load_bench PRIVATE vp_content_items)
endif()
if(TARGET controller_draw_bench)
  target_link_libraries(controller_draw_bench PRIVATE vp_content_items)
endif()
foreach(program editor_bench browser_bench property_window_bench credits_roll_bench)
  if(TARGET ${program})
    target_link_libraries(${program} PRIVATE vp_content_items)
  endif()
endforeach()

# The main menu's scripted run is also run by the shipped program itself,
# whose pictures must match the in-process run's.
if(TARGET frontend_menus_e2e_tests AND TARGET vantrell)
  add_dependencies(frontend_menus_e2e_tests vp_content vantrell)
  target_compile_definitions(frontend_menus_e2e_tests PRIVATE
    VP_CONTENT_PROGRAM="$<TARGET_FILE:vp_content>" VP_PROGRAM_PATH="$<TARGET_FILE:vantrell>")
endif()
# Scripted sessions also run the shipped program through
# scripts/autopilot.sh and compare its pictures with the in-process run's.
foreach(program frontend_pause_e2e_tests frontend_player_flow_e2e_tests frontend_follow_ball_e2e_tests
    frontend_tutorial_e2e_tests editor_e2e_tests editor_x11_tests frontend_autopilot_e2e_tests editor_browsers_x11_tests e2e_e2e_tests e2e_x11_tests)
  if(TARGET ${program} AND TARGET vantrell)
    add_dependencies(${program} vp_content vantrell)
    target_compile_definitions(${program} PRIVATE VP_PROGRAM_PATH="$<TARGET_FILE:vantrell>")
  endif()
endforeach()
# And the property window's.
if(TARGET editor_properties_e2e_tests AND TARGET vantrell)
  add_dependencies(editor_properties_e2e_tests vp_content vantrell)
  target_compile_definitions(editor_properties_e2e_tests PRIVATE VP_PROGRAM_PATH="$<TARGET_FILE:vantrell>")
endif()
# So are the options' and the credits'.
if(TARGET frontend_options_e2e_tests AND TARGET vantrell)
  add_dependencies(frontend_options_e2e_tests vp_content vantrell)
  target_compile_definitions(frontend_options_e2e_tests PRIVATE
    VP_CONTENT_PROGRAM="$<TARGET_FILE:vp_content>" VP_PROGRAM_PATH="$<TARGET_FILE:vantrell>")
endif()
# So is the inspector's session, and its restart over the files it saved.
if(TARGET editor_properties_e2e_tests AND TARGET vantrell)
  add_dependencies(editor_properties_e2e_tests vp_content vantrell)
  target_compile_definitions(editor_properties_e2e_tests PRIVATE VP_PROGRAM_PATH="$<TARGET_FILE:vantrell>")
endif()
if(TARGET software_cursor_bench)
  target_link_libraries(software_cursor_bench PRIVATE vp_content_items)
endif()
