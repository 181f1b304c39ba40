# Installation to a prefix and the Debian package: the program, the stimulus export tool, the
# desktop entry and the icon in the sizes a desktop looks up.
include(GNUInstallDirs)

install(TARGETS measure RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET measure-stimuli)
  install(TARGETS measure-stimuli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${CMAKE_SOURCE_DIR}/app/qt/measure.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The analysis of the copied answers: its command, its window and the window's desktop entry.
install(TARGETS measure-threshold measure-threshold-window RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/analysis/qt/measure-threshold.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(desktop_icons ${CMAKE_BINARY_DIR}/desktop-icons)
add_custom_command(
  OUTPUT ${desktop_icons}/hicolor/48x48/apps/measure.png
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${desktop_icons}
  COMMAND desktop-icons ${CMAKE_SOURCE_DIR}/assets/icon/measure.ico ${desktop_icons}
  DEPENDS desktop-icons ${CMAKE_SOURCE_DIR}/assets/icon/measure.ico
  COMMENT "Desktop icons from measure.ico")
add_custom_target(desktop_icon_files ALL DEPENDS ${desktop_icons}/hicolor/48x48/apps/measure.png)
install(DIRECTORY ${desktop_icons}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME measure)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Threshold of a colour-constancy illusion by the method of constant stimuli")
set(CPACK_PACKAGE_DESCRIPTION
    "Shows a photograph of a strawberry tart under a green layer of 13 strengths, one level at a
time in a fresh random order, and records whether the strawberries still look red-purple.")
set(CPACK_PACKAGE_CONTACT "measure maintainers <measure@localhost>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
# The libraries the executables link, with their lowest versions, come from dpkg-shlibdeps
# (dpkg-dev). By hand only what no linker sees: the Japanese font of the window's texts, and Qt's
# Wayland platform plugin, loaded at start on a Wayland desktop. Without it Qt falls back to X11
# through Xwayland, whose windows a compositor at scale 2 enlarges with filtering, stimulus
# included. Qt's X11 platform plugin comes with libqt6gui6 on Debian 12, a linked library.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-wayland")
set(CPACK_STRIP_FILES ON)
include(CPack)
