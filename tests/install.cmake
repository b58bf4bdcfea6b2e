# Installs the build into temporary prefixes and checks the layout, the launcher, the manual pages, the desktop and AppStream files, and the .deb.
if(TARGET zarvik)
  add_test(NAME install_layout
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install_test.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}
                   ${CMAKE_COMMAND} ${CMAKE_CPACK_COMMAND})
  set_tests_properties(install_layout PROPERTIES LABELS install TIMEOUT 900)
endif()
