#!/bin/sh
# Builds the Debian packages of a configured and built tree, unpacks them
# into a scratch root (dpkg -x: nothing is installed on this system) and
# runs the unpacked camscout-cli.
#   deb-install.sh BUILD_DIR WITH_GUI(0|1)
set -u
build=$1 gui=$2
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v $tool >/dev/null 2>&1 || { echo "deb-install: $tool is missing (install dpkg-dev)"; exit 77; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
fail() { echo "deb-install: $*" >&2; status=1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; echo "deb-install: cpack failed" >&2; exit 1; }
main=$(ls "$scratch"/out/camscout_*.deb 2>/dev/null | head -n1)
tools=$(ls "$scratch"/out/camscout-tools_*.deb 2>/dev/null | head -n1)
[ -n "$main" ] || { ls -R "$scratch/out" >&2; fail "no camscout package"; exit 1; }
[ -n "$tools" ] || fail "no camscout-tools package"

depends=$(dpkg-deb -f "$main" Depends)
echo "camscout Depends: $depends"
echo "camscout Recommends: $(dpkg-deb -f "$main" Recommends)"
echo "$depends" | grep -q 'libqt6core6' || fail "camscout does not depend on the Qt 6 core runtime"
echo "$depends" | grep -q 'libqt6network6' || fail "camscout does not depend on the Qt 6 network runtime"
if [ "$gui" = 1 ]; then
  echo "$depends" | grep -q 'libqt6widgets6' || fail "camscout does not depend on Qt 6 Widgets"
  echo "$depends" | grep -q 'qt6-qpa-plugins' || fail "camscout does not depend on the Qt platform plugins"
  echo "$depends" | grep -q 'qt6-translations-l10n' || fail "camscout does not depend on Qt's translations"
  dpkg-deb -f "$main" Recommends | grep -q 'fonts-noto-cjk' || fail "camscout does not recommend fonts-noto-cjk"
else
  echo "$depends" | grep -q 'libqt6widgets6' && fail "a CLI-only camscout depends on Qt 6 Widgets"
fi

root="$scratch/root"
dpkg -x "$main" "$root"
[ -n "$tools" ] && dpkg -x "$tools" "$root"
dpkg-deb -c "$main" | grep -q 'usr/bin/camscout-sim' && fail "camscout-sim is in the main package"
[ -x "$root/usr/bin/camscout-sim" ] || fail "camscout-tools lacks usr/bin/camscout-sim"
for f in usr/bin/camscout-cli usr/share/man/man1/camscout-cli.1.gz usr/share/bash-completion/completions/camscout-cli \
         usr/share/man/man1/camscout-sim.1.gz; do
  [ -e "$root/$f" ] || [ -e "$root/${f%.gz}" ] || fail "missing $f"
done
if [ "$gui" = 1 ]; then
  for f in usr/bin/camscout usr/share/applications/org.camscout.Camscout.desktop \
           usr/share/applications/org.camscout.Camscout.Wizard.desktop \
           usr/share/icons/hicolor/scalable/apps/org.camscout.Camscout.svg \
           usr/share/metainfo/org.camscout.Camscout.metainfo.xml; do
    [ -e "$root/$f" ] || fail "missing $f"
  done
fi

version=$("$root/usr/bin/camscout-cli" --version) || fail "the unpacked camscout-cli --version failed"
echo "unpacked: $version"
case "$version" in "camscout-cli "[0-9]*) ;; *) fail "unexpected version text '$version'" ;; esac
exit $status
