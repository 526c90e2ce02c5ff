# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts into a prefix, and what the Debian package holds:
# the two programs, the data directory, and the files that make the program at
# home on a desktop (entry, icons, food file type, AppStream metadata, manuals).
include(GNUInstallDirs)

set(SAPIDORA_APP_ID org.sapidora.Sapidora)
set(SAPIDORA_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set(_desktop ${CMAKE_SOURCE_DIR}/data/desktop)

install(TARGETS sapidora sapidora-foods RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The program looks for its data in <prefix>/share/sapidora whatever the platform
# calls its data directory. Everything the build placed in the build tree's data
# directory goes there (help books, images), but no food file and no hidden file:
# those are what running the build tree left behind. The default food file comes
# from the build-time tool instead, so it is always the untouched default catalogue.
install(DIRECTORY ${SAPIDORA_DATA_DIR}/ DESTINATION share/sapidora
  PATTERN "*.sapd" EXCLUDE
  PATTERN ".*" EXCLUDE)
set(SAPIDORA_DEFAULT_FOOD_FILE ${SAPIDORA_GENERATED_DIR}/share/sapidora/defaut.sapd)
add_custom_command(OUTPUT ${SAPIDORA_DEFAULT_FOOD_FILE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SAPIDORA_GENERATED_DIR}/share/sapidora
  # A sanitizer build must not stop on the toolkit's allocations that live until exit.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:write_default_food_file> ${SAPIDORA_DEFAULT_FOOD_FILE}
  DEPENDS write_default_food_file
  COMMENT "Writing the default food file"
  VERBATIM)

# Manual pages, compressed without a time stamp as Debian wants them.
find_program(SAPIDORA_GZIP gzip REQUIRED)
set(_manuals "")
foreach(page sapidora.1 sapidora-foods.1)
  configure_file(${CMAKE_SOURCE_DIR}/data/man/${page} ${SAPIDORA_GENERATED_DIR}/man/${page} @ONLY)
  add_custom_command(OUTPUT ${SAPIDORA_GENERATED_DIR}/man/${page}.gz
    COMMAND ${SAPIDORA_GZIP} -9nf ${SAPIDORA_GENERATED_DIR}/man/${page}
            -c > ${SAPIDORA_GENERATED_DIR}/man/${page}.gz
    DEPENDS ${SAPIDORA_GENERATED_DIR}/man/${page}
    COMMENT "Compressing the manual page ${page}")
  list(APPEND _manuals ${SAPIDORA_GENERATED_DIR}/man/${page}.gz)
endforeach()

# The Debian change log, compressed the same way; a native package's is changelog.gz.
configure_file(${CMAKE_SOURCE_DIR}/data/debian/changelog ${SAPIDORA_GENERATED_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${SAPIDORA_GENERATED_DIR}/changelog.gz
  COMMAND ${SAPIDORA_GZIP} -9nf ${SAPIDORA_GENERATED_DIR}/changelog -c > ${SAPIDORA_GENERATED_DIR}/changelog.gz
  DEPENDS ${SAPIDORA_GENERATED_DIR}/changelog)

add_custom_target(sapidora_install_files ALL
  DEPENDS ${SAPIDORA_DEFAULT_FOOD_FILE} ${_manuals} ${SAPIDORA_GENERATED_DIR}/changelog.gz)

install(FILES ${SAPIDORA_DEFAULT_FOOD_FILE} DESTINATION share/sapidora)
install(FILES ${_manuals} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${SAPIDORA_GENERATED_DIR}/changelog.gz ${CMAKE_SOURCE_DIR}/data/debian/copyright
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/sapidora)

# Desktop integration.
configure_file(${_desktop}/${SAPIDORA_APP_ID}.metainfo.xml.in
  ${SAPIDORA_GENERATED_DIR}/${SAPIDORA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${_desktop}/${SAPIDORA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SAPIDORA_GENERATED_DIR}/${SAPIDORA_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_desktop}/${SAPIDORA_APP_ID}.mime.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${SAPIDORA_APP_ID}.xml)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
