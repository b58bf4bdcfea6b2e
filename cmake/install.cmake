# Install rules: the game under <prefix>/lib/zarvik, its files under <prefix>/share/zarvik,
# the commands, manual pages, desktop entry, AppStream metadata, icons and package
# documents; and the .deb package.
include(GNUInstallDirs)

set(ZARVIK_PROGRAM_DIR lib/zarvik)
set(ZARVIK_DATA_DIR ${CMAKE_INSTALL_DATADIR}/zarvik)
set(ZARVIK_MAN_DIR ${CMAKE_INSTALL_MANDIR}/man6)
set(ZARVIK_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/zarvik)
set(zarvik_install_dir ${CMAKE_CURRENT_LIST_DIR})

# The folder of the commands is chosen when the prefix is known, at install time: the FHS
# and Debian put games in /usr/games and /usr/local/games, both on the default PATH, and
# a prefix of one's own such as ~/.local has only its bin folder on the PATH.
install(CODE "
  if(CMAKE_INSTALL_PREFIX MATCHES \"^/usr(/local)?/*$\")
    set(zarvik_command_dir games)
  else()
    set(zarvik_command_dir \"${CMAKE_INSTALL_BINDIR}\")
  endif()
  set(zarvik_commands \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${zarvik_command_dir}\")
  file(MAKE_DIRECTORY \"\${zarvik_commands}\")
")

if(TARGET zarvik)
  install(TARGETS zarvik RUNTIME DESTINATION ${ZARVIK_PROGRAM_DIR})
  # The session picture's module, which the program looks for in a folder beside itself: a
  # folder of its own, as no library of the system's is kept there.
  install(TARGETS zarvik_plot_module LIBRARY DESTINATION ${ZARVIK_PROGRAM_DIR}/modules)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/shell/resources/CARD.PCX ${CMAKE_SOURCE_DIR}/shell/resources/zarvik.hlp
        DESTINATION ${ZARVIK_DATA_DIR})

if(TARGET zarvik-odds)
  install(TARGETS zarvik-odds RUNTIME DESTINATION ${ZARVIK_PROGRAM_DIR})
  # Players run the odds tool by name, so it is on the PATH as well: a relative link.
  install(CODE "
    file(RELATIVE_PATH odds_link_target /prefix/\${zarvik_command_dir} /prefix/${ZARVIK_PROGRAM_DIR}/zarvik-odds)
    message(STATUS \"Installing: \${zarvik_commands}/zarvik-odds\")
    file(CREATE_LINK \"\${odds_link_target}\" \"\${zarvik_commands}/zarvik-odds\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${zarvik_commands}/zarvik-odds\")
  ")
endif()

if(TARGET zarvik)
  # The launcher is filled in at install time, when the prefix is known. It finds the
  # program and the game files from its own folder, so a moved prefix keeps working; the
  # prefix of the install is its fallback.
  set(zarvik_launcher ${CMAKE_CURRENT_BINARY_DIR}/launcher/zarvik)
  install(CODE "
    set(ZARVIK_INSTALL_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
    file(RELATIVE_PATH ZARVIK_BIN_TO_PREFIX /prefix/\${zarvik_command_dir} /prefix)
    set(ZARVIK_PROGRAM_DIR \"${ZARVIK_PROGRAM_DIR}\")
    set(ZARVIK_DATA_DIR \"${ZARVIK_DATA_DIR}\")
    configure_file(\"${zarvik_install_dir}/zarvik.sh.in\" \"${zarvik_launcher}\" @ONLY)
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/\${zarvik_command_dir}\" TYPE PROGRAM FILES \"${zarvik_launcher}\")
  ")

  install(FILES ${zarvik_install_dir}/zarvik.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  # The card sheet generator decides the sizes: program-<size>.png, each one square.
  file(GLOB desktop_icons ${CMAKE_SOURCE_DIR}/shell/resources/icons/program-*.png)
  foreach(icon ${desktop_icons})
    string(REGEX REPLACE ".*/program-([0-9]+)\\.png$" "\\1" size ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME zarvik.png)
  endforeach()

  # When the installed data folder is the user's own game folder (a user install into
  # ~/.local), the install completes it with an empty statistics file, never replacing one.
  install(CODE "
    if(DEFINED ENV{XDG_DATA_HOME} AND \"\$ENV{XDG_DATA_HOME}\" MATCHES \"^/\")
      set(user_data_home \"\$ENV{XDG_DATA_HOME}\")
    elseif(DEFINED ENV{HOME} AND NOT \"\$ENV{HOME}\" STREQUAL \"\")
      set(user_data_home \"\$ENV{HOME}/.local/share\")
    endif()
    set(installed_data \"\${CMAKE_INSTALL_PREFIX}/${ZARVIK_DATA_DIR}\")
    if(\"\$ENV{DESTDIR}\" STREQUAL \"\" AND user_data_home)
      file(REAL_PATH \"\${installed_data}\" installed_data)
      file(REAL_PATH \"\${user_data_home}/zarvik\" game_folder)
      if(installed_data STREQUAL game_folder)
        message(STATUS \"Statistics file: \${game_folder}/ZARVIK.DAT\")
        execute_process(COMMAND \"${CMAKE_COMMAND}\" -DDAT=\${game_folder}/ZARVIK.DAT
                        -P \"${CMAKE_SOURCE_DIR}/shell/make_statistics_file.cmake\" RESULT_VARIABLE failed)
        if(failed)
          message(FATAL_ERROR \"could not make \${game_folder}/ZARVIK.DAT\")
        endif()
      endif()
    endif()
  ")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/manual_pages.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/package_documents.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)
