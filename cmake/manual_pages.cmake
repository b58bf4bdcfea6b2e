# Manual pages of the commands, made at build time from their own --help output, so that
# a page always says what the command's help says.
set(ZARVIK_MAN_BUILD_DIR ${CMAKE_BINARY_DIR}/man)

if(TARGET zarvik)
  # --version prints the project's version; the manual page carries the same one.
  target_compile_definitions(zarvik PRIVATE ZARVIK_VERSION="${PROJECT_VERSION}")
endif()

find_program(HELP2MAN help2man)
if(NOT HELP2MAN)
  message(WARNING "help2man not found: the manual pages are not built or installed")
  return()
endif()

# Each page: command, one-line summary for the NAME section.
set(zarvik_manual_pages
    "zarvik|video poker game"
    "zarvik-odds|exact odds, returns, best holds and strategy charts of the video poker machines")
set(zarvik_page_files)
foreach(entry ${zarvik_manual_pages})
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 command)
  list(GET entry 1 summary)
  if(NOT TARGET ${command})
    continue()
  endif()
  # Games' pages are in section 6.
  set(page ${ZARVIK_MAN_BUILD_DIR}/${command}.6.gz)
  add_custom_command(
    OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -DHELP2MAN=${HELP2MAN} -DPROGRAM=$<TARGET_FILE:${command}> "-DSUMMARY=${summary}"
            -DSECTION=6 -DVERSION=${PROJECT_VERSION} -DPAGE=${page} -P ${CMAKE_CURRENT_LIST_DIR}/make_manual_page.cmake
    DEPENDS ${command} ${CMAKE_CURRENT_LIST_DIR}/make_manual_page.cmake
    COMMENT "Manual page of ${command}"
    VERBATIM)
  list(APPEND zarvik_page_files ${page})
endforeach()
file(MAKE_DIRECTORY ${ZARVIK_MAN_BUILD_DIR})
add_custom_target(zarvik_manual_pages ALL DEPENDS ${zarvik_page_files})
install(FILES ${zarvik_page_files} DESTINATION ${ZARVIK_MAN_DIR})
