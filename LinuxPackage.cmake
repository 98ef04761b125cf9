# Installing on Linux, and the Debian package made from the installed files.

include(GNUInstallDirs)
install(TARGETS listlab RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/listlab.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/listlab.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor
        FILES_MATCHING PATTERN "*.png")
install(FILES data/listlab.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME org.listlab.ListLab.metainfo.xml)
install(FILES data/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# What a Debian package needs besides: the manual page and the changelog, compressed.
find_program(LISTLAB_GZIP gzip REQUIRED)
foreach(page listlab.1 changelog)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${page}.gz
        COMMAND ${LISTLAB_GZIP} -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/data/${page} > ${CMAKE_BINARY_DIR}/${page}.gz
        DEPENDS data/${page})
endforeach()
add_custom_target(listlab_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/listlab.1.gz ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/listlab.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# `cpack -G DEB` in the build folder makes the Debian package; its library
# dependencies come from dpkg-shlibdeps, the plugins Qt loads at run time are named.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME listlab)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "List Lab developers <listlab@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching program for singly linked lists")
set(CPACK_PACKAGE_DESCRIPTION "Lines typed into a box become a singly linked list, built by prepending
each line; a new element is linked in after the first node equal to a
searched one. A second window draws the program's own nodes, their
addresses and links, and the pointers that walk the list.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Qt's own texts in Russian; a font with the control characters' pictures
# (␀–␟, ␡) the diagram marks values with, which DejaVu lacks.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-freefont-ttf")
set(CPACK_STRIP_FILES ON)
include(CPack)
