# Where `cmake --install` puts the program so that a Linux desktop finds it: the executable on the
# path, its entry in the applications menu, its icon, its description for software centres, and
# the default melodies when the build has them. `cpack -G DEB` packs the same tree. The entry, the
# icon and the description share the program's id, its maker's reverse domain: ru.vermeev.vermelo.
include(GNUInstallDirs)

# Installing and packing take the program as built; they do not first build every test and
# benchmark of the tree.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS vermelo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The melodies are shared read-only data; the program's own files go to the user's data folder
# because the executable's folder cannot be written in a system install.
install(DIRECTORY "$<TARGET_FILE_DIR:vermelo>/Мелодии" DESTINATION ${CMAKE_INSTALL_DATADIR}/vermelo OPTIONAL)
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/ru.vermeev.vermelo.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/ru.vermeev.vermelo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/ru.vermeev.vermelo.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_PACKAGE_NAME vermelo)
set(CPACK_PACKAGE_VENDOR "vermelo.example.org")
set(CPACK_PACKAGE_CONTACT "Вермело <vermelo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Памятки на рабочем столе с мелодией и всплывающим окном")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://vermelo.example.org")
# The libraries the executable links are found by dpkg-shlibdeps (Qt's X11 plugin and its
# GStreamer backend come with them). GStreamer's own plugins are loaded at run time and are named
# here: base and good play wav and mp3; wma and mid need the others.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "gstreamer1.0-plugins-bad, gstreamer1.0-plugins-ugly, gstreamer1.0-libav, qt6-translations-l10n")
include(CPack)
