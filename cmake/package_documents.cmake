# The licence and the release history in the forms that Debian and AppStream read: the
# machine-readable copyright file made from LICENSE, the changelog, and the metainfo.
set(ZARVIK_CONTACT "Zarvik developers <zarvik@example.org>")
set(ZARVIK_APPSTREAM_ID org.example.zarvik)
# There is no public home page; every URL of the project uses this placeholder.
set(ZARVIK_PROJECT_URL https://example.org/zarvik)
set(zarvik_documents_dir ${CMAKE_BINARY_DIR}/package-documents)
set(zarvik_changelog ${CMAKE_CURRENT_LIST_DIR}/debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE ${zarvik_changelog})

# The newest changelog entry is the release: it must be this version, and its date is the
# release date that the metainfo states.
file(STRINGS ${zarvik_changelog} changelog_lines)
list(GET changelog_lines 0 newest_entry)
if(NOT newest_entry MATCHES "^zarvik \\(([^)]+)\\) ")
  message(FATAL_ERROR "${zarvik_changelog} does not start with an entry for zarvik")
endif()
set(ZARVIK_RELEASE_VERSION ${CMAKE_MATCH_1})
if(NOT ZARVIK_RELEASE_VERSION STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "${zarvik_changelog} starts with version ${ZARVIK_RELEASE_VERSION}, the project is ${PROJECT_VERSION}")
endif()
foreach(line ${changelog_lines})
  if(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(day ${CMAKE_MATCH_1})
    set(month_name ${CMAKE_MATCH_2})
    set(year ${CMAKE_MATCH_3})
    break()
  endif()
endforeach()
if(NOT DEFINED year)
  message(FATAL_ERROR "${zarvik_changelog}: no trailer line with a date in its newest entry")
endif()
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND month_names ${month_name} month)
if(month LESS 0)
  message(FATAL_ERROR "${zarvik_changelog}: no such month as ${month_name}")
endif()
math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
string(LENGTH "${day}" day_digits)
if(day_digits EQUAL 1)
  set(day 0${day})
endif()
if(month LESS 10)
  set(month 0${month})
endif()
set(ZARVIK_RELEASE_DATE ${year}-${month}-${day})

# copyright: the format's header, then LICENSE as the licence text, with the holders
# taken from its copyright line.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE license_text)
if(NOT license_text MATCHES "Copyright \\(c\\) ([^\n]+)\n")
  message(FATAL_ERROR "LICENSE has no copyright line")
endif()
set(copyright_holders ${CMAKE_MATCH_1})
string(FIND "${license_text}" "Permission is hereby granted" grant_start)
string(SUBSTRING "${license_text}" ${grant_start} -1 license_terms)
string(STRIP "${license_terms}" license_terms)
string(REGEX REPLACE "\n\n" "\n.\n" license_terms "${license_terms}")
string(REGEX REPLACE "\n" "\n " license_terms "${license_terms}")
file(WRITE ${zarvik_documents_dir}/copyright.new
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Zarvik
Upstream-Contact: ${ZARVIK_CONTACT}

Files: *
Copyright: ${copyright_holders}
License: Expat

License: Expat
 ${license_terms}
")
configure_file(${zarvik_documents_dir}/copyright.new ${zarvik_documents_dir}/copyright COPYONLY)

configure_file(${CMAKE_CURRENT_LIST_DIR}/zarvik.metainfo.xml.in
               ${zarvik_documents_dir}/${ZARVIK_APPSTREAM_ID}.metainfo.xml @ONLY)

# Debian wants the changelog compressed at the highest level and without a time stamp.
set(changelog_gz ${zarvik_documents_dir}/changelog.gz)
add_custom_command(
  OUTPUT ${changelog_gz}
  COMMAND gzip -9n -c ${zarvik_changelog} > ${changelog_gz}
  DEPENDS ${zarvik_changelog}
  COMMENT "Compressing the changelog")
add_custom_target(zarvik_changelog ALL DEPENDS ${changelog_gz})

install(FILES ${zarvik_documents_dir}/copyright ${changelog_gz} DESTINATION ${ZARVIK_DOC_DIR})
if(TARGET zarvik)
  install(FILES ${zarvik_documents_dir}/${ZARVIK_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
