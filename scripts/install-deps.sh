#!/usr/bin/env bash
# Installs the Debian packages camscout needs to build, test and show its
# window, skipping those already present.
set -euo pipefail
# Build: compiler, CMake, Ninja, Qt 6 (Qt SVG draws the wizard's pictures).
# Window: qt6-translations-l10n (Qt's own dialogs in the chosen language).
# Tests: iproute2 and util-linux (network namespaces), fonts-noto-cjk (Chinese and Korean in screenshots), and for the
# package checks dpkg-dev (cpack, dpkg-shlibdeps), lintian (no error in any package), man-db, appstream,
# desktop-file-utils and libxml2-utils; onvif-tools, a real ONVIF client the LAN test runs against the simulated
# camera (the test skips that part without it).
packages=(g++ cmake ninja-build qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev qt6-translations-l10n iproute2
          fonts-noto-cjk util-linux dpkg-dev lintian man-db appstream desktop-file-utils libxml2-utils onvif-tools)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is present"
  exit 0
fi
echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
