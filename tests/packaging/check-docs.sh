#!/bin/sh
# The generated and hand-written documentation of an installation:
#   check-docs.sh BUILD_PACKAGING_DIR SOURCE_PACKAGING_DIR
set -u
built=$1 src=$2
status=0
fail() { echo "check-docs: $*" >&2; status=1; }

command -v man >/dev/null 2>&1 || { echo "check-docs: man is missing (install man-db)"; exit 77; }
for page in "$built"/*.1; do
  # --warnings makes groff report what it could not lay out.
  out=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$out" ] || fail "$page: $out"
  MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null | grep -q NAME || fail "$page renders without a NAME section"
done
[ -f "$built/camscout-cli.1" ] || fail "camscout-cli.1 was not generated"

# Every command of camscout-cli --help is in its man page and completion.
for cmd in $(sed -n 's/.*compgen -W "\([^"]*\) --help --version".*/\1/p' "$built/camscout-cli.bash"); do
  [ "$cmd" = help ] && continue
  escaped=$(printf '%s' "$cmd" | sed 's/-/\\\\-/g')
  grep -q "^\.SS \"camscout\\\\-cli $escaped\"" "$built/camscout-cli.1" || fail "man page lacks the command $cmd"
  # Each command's own description made it in (the line after its heading).
  desc=$(sed -n "/^\.SS \"camscout\\\\-cli $escaped\"/{n;p;}" "$built/camscout-cli.1")
  case "$desc" in .TP*|"") fail "man page has no description of $cmd" ;; esac
done
[ -n "$(sed -n 's/.*compgen -W "\([^"]*\) --help --version".*/\1/p' "$built/camscout-cli.bash")" ] || fail "completion lists no command"
bash -n "$built/camscout-cli.bash" || fail "completion does not parse"
# The completion offers the scan options in a real bash.
got=$(bash -c ". '$built/camscout-cli.bash'; COMP_WORDS=(camscout-cli scan --j); COMP_CWORD=2; _camscout_cli; echo \"\${COMPREPLY[*]}\"")
[ "$got" = "--json" ] || fail "completion of 'scan --j' gave '$got'"
# Values complete from their lists, never as file names; a value that is no
# list (an address) completes nothing.
complete_words() {
  ( cd "$built" && bash -c ". '$built/camscout-cli.bash'; COMP_WORDS=($1); COMP_CWORD=$2; _camscout_cli; echo \"\${COMPREPLY[*]}\"" )
}
for case in "scan --family ''|3|dask daskir daskom onvif vornap vornir vornut" \
            "apply --family ''|3|dask daskir daskom onvif vornap vornir vornut" \
            "set 001A2B3C4D5E --dhcp ''|4|on off" \
            "wifi-set 001A2B3C4D5E --security ''|4|none wep wpa wpa2" \
            "infrared 001A2B3C4D5E ''|3|auto on off" \
            "infrared --wait 2 001A2B3C4D5E ''|5|auto on off" \
            "play 001A2B3C4D5E ''|3|off 1 2 3 all" \
            "ddns ''|2|register check" \
            "set 001A2B3C4D5E --ip ''|4|" \
            "info ''|2|"; do
  words=${case%%|*} rest=${case#*|}
  cword=${rest%%|*} want=${rest#*|}
  got=$(complete_words "camscout-cli $words" "$cword")
  [ "$got" = "$want" ] || fail "completion of '$words' gave '$got', not '$want'"
done
got=$(complete_words "camscout-cli help ''" 2)
for cmd in scan wifi-set plan apply; do
  case " $got " in *" $cmd "*) ;; *) fail "completion of 'help' gave '$got', without $cmd" ;; esac
done
# The plan file of apply completes as a file name.
plans=$(mktemp -d)
touch "$plans/site-plan.csv"
got=$( cd "$plans" && bash -c ". '$built/camscout-cli.bash'; COMP_WORDS=(camscout-cli apply --dry-run site); COMP_CWORD=3; _camscout_cli; echo \"\${COMPREPLY[*]}\"" )
rm -rf "$plans"
[ "$got" = "site-plan.csv" ] || fail "completion of 'apply --dry-run site' gave '$got', not the plan file"

# The man page: no option split off a wrapped description, the sections a
# script writer looks for, and every exit status.
grep -q '^\.B .*follow:' "$built/camscout-cli.1" && fail "man page has an option split off a description (follow:)"
for section in 'COMMON OPTIONS' 'EXAMPLES' 'JSON' 'EXIT STATUS'; do
  grep -q "^\.SH $section" "$built/camscout-cli.1" || fail "man page lacks the section $section"
done
for code in 0 1 2 130; do
  grep -A1 '^\.TP' "$built/camscout-cli.1" | grep -q "^\.B $code\$" || fail "man page does not explain exit status $code"
done
grep -q -e '--follow:' "$built/camscout-cli.bash" && fail "completion has an option split off a description (follow:)"

if command -v desktop-file-validate >/dev/null 2>&1; then
  for d in "$src"/*.desktop; do
    out=$(desktop-file-validate "$d" 2>&1) || fail "$d: $out"
  done
fi
if command -v appstreamcli >/dev/null 2>&1 && [ -f "$built/org.camscout.Camscout.metainfo.xml" ]; then
  out=$(appstreamcli validate --no-net --pedantic "$built/org.camscout.Camscout.metainfo.xml" 2>&1) ||
    fail "metainfo: $out"
fi
if command -v xmllint >/dev/null 2>&1; then
  xmllint --noout "$src/org.camscout.Camscout.svg" || fail "icon is not well-formed XML"
fi
exit $status
