# Installs the build into a fresh folder and checks what a desktop needs: the command (a link to the program,
# whose libraries all resolve inside the installation), the menu entry and the icon.
# cmake -DBUILD_DIR=<build> -DPREFIX=<folder> -P check_install.cmake

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

function(require path)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endfunction()

require(bin/halvor-parlance)
require(share/applications/halvor-parlance.desktop)
require(share/icons/hicolor/scalable/apps/halvor-parlance.svg)

file(STRINGS "${PREFIX}/share/applications/halvor-parlance.desktop" entry)
foreach(line "[Desktop Entry]" "Type=Application" "Exec=halvor-parlance" "Icon=halvor-parlance")
  list(FIND entry "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the desktop entry lacks \"${line}\"")
  endif()
endforeach()

# The command leads to the program, beside which lie its libraries and its log configuration.
file(REAL_PATH "${PREFIX}/bin/halvor-parlance" program)
get_filename_component(private_dir "${program}" DIRECTORY)
if(NOT EXISTS "${private_dir}/lattix_log.conf")
  message(FATAL_ERROR "no log configuration beside ${program}")
endif()
find_program(LDD ldd)
if(LDD)
  # The program itself: ldd takes a link's folder for the program's own ($ORIGIN), the system loader does not.
  execute_process(COMMAND "${LDD}" "${program}" OUTPUT_VARIABLE libraries RESULT_VARIABLE result)
  if(NOT result EQUAL 0 OR libraries MATCHES "not found")
    message(FATAL_ERROR "unresolved libraries:\n${libraries}")
  endif()
  file(REAL_PATH "${PREFIX}" real_prefix)
  foreach(library parlance orbic lattix win glint qtsingleapplication qxmpp_additions)
    string(REGEX MATCH "lib${library}\\.so[^\n]*" line "${libraries}")
    string(FIND "${line}" "=> ${real_prefix}/" at)
    if(at LESS 0)
      message(FATAL_ERROR "lib${library} is not taken from the installation:\n${libraries}")
    endif()
  endforeach()
endif()
message(STATUS "installation complete in ${PREFIX}")
