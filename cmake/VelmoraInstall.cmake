# How the terminal is laid out on a user's machine, and the Debian package that carries it.
#
# The program looks for its application module and data folder beside itself, so everything it
# runs from lives in one private folder, PREFIX/lib/velmora, laid out as the build's bin folder:
#   velmora, libvelmora_engine*.so, data/app.so, data/web.so (the embedded browser, which the
#   application loads when its first web page opens), data/velmora.json, data/app_assets/...
# PREFIX/bin/velmora links to the program there; the program reads its own path from the
# kernel, which resolves the link, so it starts from any folder.
# The sandbox and the test programs are components of their own that a plain install leaves
# out: `cmake --install BUILD --component sandbox` (or tests) puts them in when asked.
include(GNUInstallDirs)

set(VELMORA_INSTALL_DIR lib/velmora)

install(TARGETS velmora velmora_engine velmora_engine_api
  RUNTIME DESTINATION ${VELMORA_INSTALL_DIR} COMPONENT runtime
  LIBRARY DESTINATION ${VELMORA_INSTALL_DIR} COMPONENT runtime)
install(TARGETS app web LIBRARY DESTINATION ${VELMORA_INSTALL_DIR}/data COMPONENT runtime)
install(FILES ${CMAKE_SOURCE_DIR}/assets/config/velmora.json
  DESTINATION ${VELMORA_INSTALL_DIR}/data COMPONENT runtime)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/images ${CMAKE_SOURCE_DIR}/assets/lottie
  ${CMAKE_SOURCE_DIR}/assets/vectors
  DESTINATION ${VELMORA_INSTALL_DIR}/data/app_assets/assets COMPONENT runtime)

set(velmora_link ${CMAKE_BINARY_DIR}/install/velmora)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install)
file(CREATE_LINK ../${VELMORA_INSTALL_DIR}/velmora ${velmora_link} SYMBOLIC)
install(FILES ${velmora_link} DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)

# Asked for only: the sandbox back office (beside the program, where it finds the engine library
# and its seed) and the test programs.
if(TARGET velmora-sandbox)
  install(TARGETS velmora-sandbox RUNTIME DESTINATION ${VELMORA_INSTALL_DIR}
    COMPONENT sandbox EXCLUDE_FROM_ALL)
  install(FILES ${CMAKE_SOURCE_DIR}/sandbox/seed/sandbox_seed.json
    DESTINATION ${VELMORA_INSTALL_DIR} COMPONENT sandbox EXCLUDE_FROM_ALL)
endif()
install(DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin/ DESTINATION ${VELMORA_INSTALL_DIR}/tests
  USE_SOURCE_PERMISSIONS COMPONENT tests EXCLUDE_FROM_ALL OPTIONAL)

# The desktop's applications menu, icon theme and software centres.
install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/velmora.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT runtime)
configure_file(${CMAKE_SOURCE_DIR}/assets/desktop/org.velmora.Velmora.metainfo.xml
  ${CMAKE_BINARY_DIR}/install/org.velmora.Velmora.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/install/org.velmora.Velmora.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT runtime)
foreach(size 16x16 32x32 48x48 256x256)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/icons/${size}/velmora.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps COMPONENT runtime)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/icons/scalable/velmora.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT runtime)

# The Debian package: the runtime component under /usr. Its dependencies on the libraries the
# program, its engine and its module link are found by dpkg-shlibdeps; the private folder is
# named so the tool resolves our own libraries there. What Qt loads at run time, and no linker
# sees, is named by hand: the X11 platform plugin, the SVG image plugin, the font the screens
# are drawn in, the icon font of the toolbars and rails (without it their buttons fall back to
# letters) and a Secret Service keyring for the remembered password and PIN.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "The Velmora developers")
set(CPACK_PACKAGE_CONTACT "The Velmora developers <developers@velmora.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Trading terminal for the Pakistan Stock Exchange")
set(CPACK_PACKAGE_DESCRIPTION
  "The desktop trading terminal of a brokerage on the Pakistan Stock Exchange: live market watch, depth, indices and movers, orders with a PIN, portfolio, cash, ledger, reports and research, for customers and dealers.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The build keeps its debug information for developers; the package carries none.
set(CPACK_STRIP_FILES TRUE)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};runtime;/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${VELMORA_BIN_DIR})
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qt6-qpa-plugins, libqt6svg6, fonts-inter, fonts-material-design-icons-iconfont")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring")
include(CPack)
