# Read by the install script (cmake/Install.cmake): strips an installed
# program or library as Debian's packages strip theirs, and keeps the
# debug information apart, as their debug-symbol packages do.
#
# The debug information of a built file goes to VP_DEBUG_FOLDER (the build
# tree's "debug/"), named "<name>.debug", with the link a debugger looks up
# by the file's build ID beside it: ".build-id/<first two hex digits>/<the
# rest>.debug". The installed copy is stripped and carries a
# ".gnu_debuglink" naming the debug file and holding its checksum, so
#
#   gdb -iex 'set debug-file-directory <build>/debug:/usr/lib/debug' vantrell
#
# debugs the installed program with its sources and lines. A file built
# again gets a new build ID: its former link is removed, so the folder holds
# one debug file for each built file.
#
# Installs may run side by side (the install tests do): every file is
# written under a name of its own and renamed into place.

function(vp_strip_installed built installed kind)
  set(installed "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${installed}")
  execute_process(COMMAND "${VP_READELF}" -n "${built}" OUTPUT_VARIABLE notes COMMAND_ERROR_IS_FATAL ANY)
  if(NOT notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
    message(FATAL_ERROR "${built} has no build ID to find its debug information by")
  endif()
  get_filename_component(name "${built}" NAME)
  set(debug "${VP_DEBUG_FOLDER}/${name}.debug")
  set(link "${VP_DEBUG_FOLDER}/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug")
  string(RANDOM LENGTH 12 unique)
  if(NOT EXISTS "${link}")
    file(MAKE_DIRECTORY "${VP_DEBUG_FOLDER}/.build-id/${CMAKE_MATCH_1}")
    execute_process(COMMAND "${VP_OBJCOPY}" --only-keep-debug --compress-debug-sections "${built}"
      "${debug}.${unique}" COMMAND_ERROR_IS_FATAL ANY)
    file(RENAME "${debug}.${unique}" "${debug}")
    file(GLOB_RECURSE former LIST_DIRECTORIES false "${VP_DEBUG_FOLDER}/.build-id/*.debug")
    foreach(former_link ${former})
      file(READ_SYMLINK "${former_link}" target)
      if(target STREQUAL "../../${name}.debug" AND NOT former_link STREQUAL link)
        file(REMOVE "${former_link}")
      endif()
    endforeach()
    file(CREATE_LINK "../../${name}.debug" "${link}.${unique}" SYMBOLIC)
    file(RENAME "${link}.${unique}" "${link}")
  endif()

  # What Debian's packaging strips: all symbols of a program, those no
  # other file links against of a library, and the compiler's notes.
  if(kind STREQUAL "LIBRARY")
    set(strip_options --strip-unneeded)
  endif()
  message(STATUS "Stripping: ${installed}")
  execute_process(COMMAND "${VP_STRIP}" ${strip_options} --remove-section=.comment --remove-section=.note
    "${installed}" COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND "${VP_OBJCOPY}" "--add-gnu-debuglink=${debug}" "${installed}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()
