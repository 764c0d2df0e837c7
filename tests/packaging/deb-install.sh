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
cli=$(ls "$scratch"/out/camscout-cli_*.deb 2>/dev/null | head -n1)
tools=$(ls "$scratch"/out/camscout-tools_*.deb 2>/dev/null | head -n1)
[ -n "$cli" ] || { ls -R "$scratch/out" >&2; fail "no camscout-cli package"; exit 1; }
[ -n "$tools" ] || fail "no camscout-tools package"
[ "$gui" = 1 ] && [ -z "$main" ] && fail "no camscout package"

# camscout-cli runs headless: Qt Core and Network, never Widgets or a GUI.
cli_depends=$(dpkg-deb -f "$cli" Depends)
echo "camscout-cli Depends: $cli_depends"
echo "$cli_depends" | grep -q 'libqt6core6' || fail "camscout-cli does not depend on the Qt 6 core runtime"
echo "$cli_depends" | grep -q 'libqt6network6' || fail "camscout-cli does not depend on the Qt 6 network runtime"
echo "$cli_depends" | grep -q -e 'libqt6widgets6' -e 'libqt6gui6' -e 'fonts-' &&
  fail "camscout-cli depends on a window system package"
# Each package's own summary line (the first line of its description).
tools_summary=$(dpkg-deb -f "$tools" Description | head -n1)
echo "camscout-tools summary: $tools_summary"
[ "$tools_summary" = "Simulated IP cameras for trying and testing camscout" ] ||
  fail "camscout-tools has the summary line \"$tools_summary\", not its own"
if [ "$gui" = 1 ]; then
  depends=$(dpkg-deb -f "$main" Depends)
  echo "camscout Depends: $depends"
  echo "$depends" | grep -q 'camscout-cli (= ' || fail "camscout does not depend on camscout-cli"
  echo "$depends" | grep -q 'libqt6widgets6' || fail "camscout does not depend on Qt 6 Widgets"
  echo "$depends" | grep -q 'qt6-qpa-plugins' || fail "camscout does not depend on the Qt platform plugins"
  echo "$depends" | grep -q 'qt6-translations-l10n' || fail "camscout does not depend on Qt's translations"
  echo "$depends" | grep -q 'fonts-noto-cjk' || fail "camscout does not depend on fonts-noto-cjk (CJK texts would be empty boxes)"
fi

# Debian's own checks: lintian reports no error on any package (its
# warnings are explained in the README).
if command -v lintian >/dev/null 2>&1; then
  for deb in "$scratch"/out/*.deb; do
    lintian --no-tag-display-limit "$deb" >"$scratch/lintian.log" 2>&1
    grep '^E:' "$scratch/lintian.log" >&2 && fail "lintian finds errors in $(basename "$deb")"
    grep '^W:' "$scratch/lintian.log" | sed 's/^/deb-install: lintian: /'
  done
else
  echo "deb-install: lintian is not installed; its checks are skipped"
fi
for deb in "$scratch"/out/*.deb; do
  name=$(dpkg-deb -f "$deb" Package)
  listing=$(dpkg-deb -c "$deb")
  for f in "./usr/share/doc/$name/copyright" "./usr/share/doc/$name/changelog.Debian.gz"; do
    echo "$listing" | grep -q " $f\$" || fail "$name lacks $f"
  done
  echo "$listing" | grep -q 'usr/share/man/man1/.*\.1$' && fail "$name has an uncompressed man page"
done

root="$scratch/root"
dpkg -x "$cli" "$root"
[ -n "$main" ] && dpkg -x "$main" "$root"
[ -n "$tools" ] && dpkg -x "$tools" "$root"
for deb in $main $cli; do
  dpkg-deb -c "$deb" | grep -q 'usr/bin/camscout-sim' && fail "camscout-sim is in $(basename "$deb")"
done
[ -n "$main" ] && dpkg-deb -c "$main" | grep -q 'usr/bin/camscout-cli' && fail "camscout-cli is in the window's package"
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
