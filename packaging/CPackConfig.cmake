# Debian packages: `cpack -G DEB` in the build directory makes
#   camscout        the window and camscout-cli, with their man pages,
#                   desktop entries, icon, metainfo and completion
#   camscout-tools  camscout-sim, the simulated cameras
# Library dependencies come from dpkg-shlibdeps; what Qt loads at run time
# (the platform plugins) and the fonts for Chinese and Korean are added here.
set(CPACK_PACKAGE_NAME camscout)
set(CPACK_PACKAGE_VENDOR "The camscout developers")
set(CPACK_PACKAGE_CONTACT "camscout developers <camscout@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL "${PROJECT_HOMEPAGE_URL}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL main tools)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_MAIN_PACKAGE_NAME camscout)
set(CPACK_DEBIAN_MAIN_DESCRIPTION "Find the IP cameras on the local network and set their addresses
camscout lists the IP cameras of six families that answer on the local
network, writes their network settings, opens their web pages and explains
why a camera is missing. It brings the window program camscout and the
command-line tool camscout-cli.")
if(CAMSCOUT_BUILD_GUI)
  # The window needs a Qt platform plugin, and Qt's own dialogs (message
  # box buttons, the file chooser) speak the window's language through Qt's
  # translations; CJK texts need their fonts.
  set(CPACK_DEBIAN_MAIN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
  set(CPACK_DEBIAN_MAIN_PACKAGE_RECOMMENDS "fonts-noto-cjk")
  set(CPACK_DEBIAN_MAIN_PACKAGE_SUGGESTS "camscout-tools")
endif()

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME camscout-tools)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION net)
set(CPACK_DEBIAN_TOOLS_DESCRIPTION "Simulated IP cameras for trying and testing camscout
camscout-sim runs simulated cameras of every camscout family that answer
discovery and set commands, for demos and tests without real cameras.")

include(CPack)
