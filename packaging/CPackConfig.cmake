# Debian packages: `cpack -G DEB` in the build directory makes
#   camscout-cli    the command-line program (Qt Core and Network only),
#                   its man page and completion
#   camscout        the window, its man page, desktop entries, icon and
#                   metainfo; depends on camscout-cli
#   camscout-tools  camscout-sim, the simulated cameras
# Library dependencies come from dpkg-shlibdeps; what Qt loads at run time
# (the platform plugins) and the fonts for Chinese and Korean are added here.
set(CPACK_PACKAGE_NAME camscout)
set(CPACK_PACKAGE_VENDOR "The camscout developers")
set(CPACK_PACKAGE_CONTACT "camscout developers <camscout@example.org>")
# Each package's summary is the first line of its own description: CPack
# puts a project-wide summary above every description unless it is left at
# CPack's own default, which it then does not use.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL "${PROJECT_HOMEPAGE_URL}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
if(CAMSCOUT_BUILD_GUI)
  set(CPACK_COMPONENTS_ALL cli main tools)
else()
  set(CPACK_COMPONENTS_ALL cli tools)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A Debian revision: the packages are made from the upstream sources, not
# native Debian sources (changelog.Debian.gz is then the right name).
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_CLI_PACKAGE_NAME camscout-cli)
set(CPACK_DEBIAN_CLI_PACKAGE_SECTION net)
set(CPACK_DEBIAN_CLI_DESCRIPTION "Find IP cameras on the local network from the command line
camscout-cli lists the IP cameras of six families that answer on the local
network, watches them appear, change and go, writes their network and
Wi-Fi settings and explains why a camera is missing, with JSON output for
scripts. It needs no window system.")

set(CPACK_DEBIAN_MAIN_PACKAGE_NAME camscout)
set(CPACK_DEBIAN_MAIN_DESCRIPTION "Find the IP cameras on the local network and set their addresses
camscout lists the IP cameras of six families that answer on the local
network, writes their network settings, opens their web pages and explains
why a camera is missing, in a window in seven languages. The command-line
tool comes in camscout-cli.")
if(CAMSCOUT_BUILD_GUI)
  # The window needs a Qt platform plugin; Qt's own dialogs (message box
  # buttons, the file chooser) speak the window's language through Qt's
  # translations; without a CJK font the Chinese and Korean texts are empty
  # boxes.
  set(CPACK_DEBIAN_MAIN_PACKAGE_DEPENDS "camscout-cli (= ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}), qt6-qpa-plugins, qt6-translations-l10n, fonts-noto-cjk")
  set(CPACK_DEBIAN_MAIN_PACKAGE_SUGGESTS "camscout-tools")
endif()

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME camscout-tools)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION net)
set(CPACK_DEBIAN_TOOLS_DESCRIPTION "Simulated IP cameras for trying and testing camscout
camscout-sim runs simulated cameras of every camscout family that answer
discovery and set commands, for demos and tests without real cameras.")

include(CPack)
