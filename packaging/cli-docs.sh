#!/bin/sh
# Writes camscout-cli's man page and bash completion from the program's own
# help texts: the command list of `camscout-cli --help` and the options of
# each `camscout-cli COMMAND --help`.
#   cli-docs.sh RUNNER CLI VERSION MAN_TEMPLATE OUT_MAN OUT_COMPLETION
set -eu
run=$1 cli=$2 version=$3 template=$4 out_man=$5 out_completion=$6
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$run" "$cli" --help >"$tmp/top" 2>&1 || true
# The commands: indented "name  description" lines under a "commands:" heading.
awk '
  tolower($0) ~ /^ *(sub)?commands:/ { inlist = 1; next }
  inlist && /^[^ \t]/ { inlist = 0 }
  inlist && match($0, /^[ \t]+[a-z][a-z0-9-]*([ \t]|$)/) {
    name = $1; desc = $0; sub(/^[ \t]+[^ \t]+[ \t]*/, "", desc)
    print name "\t" desc
  }' "$tmp/top" >"$tmp/commands"
if [ ! -s "$tmp/commands" ]; then
  echo "cli-docs.sh: no command list in the help of $cli" >&2
  exit 1
fi

# roff-safe text: backslashes, then hyphens, then a leading dot or quote.
roff() { sed -e 's/\\/\\e/g' -e 's/-/\\-/g' -e "s/^[.']/\\\\\\&&/"; }

# Options of one command's help: "spec<TAB>description", continuation lines joined.
options_of() {
  awk '
    /^Options:|^Arguments:/ { inopt = ($1 == "Options:"); next }
    inopt && /^  +-/ {
      if (spec != "") print spec "\t" desc
      line = $0; sub(/^ +/, "", line)
      n = match(line, /   */)
      if (n) { spec = substr(line, 1, n - 1); desc = substr(line, n); sub(/^ +/, "", desc) }
      else { spec = line; desc = "" }
      next
    }
    inopt && /^  +[^ -]/ { d = $0; sub(/^ +/, "", d); desc = desc " " d; next }
    inopt && /^$/ { if (spec != "") print spec "\t" desc; spec = ""; inopt = 0 }
    END { if (spec != "") print spec "\t" desc }' "$1"
}

{
  sed -e "s/@VERSION@/$version/g" "$template"
  echo '.SH COMMANDS'
  while IFS="$(printf '\t')" read -r name desc; do
    printf '.TP\n.B %s\n%s\n' "$(printf '%s' "$name" | roff)" "$(printf '%s' "$desc" | roff)"
  done <"$tmp/commands"
  while IFS="$(printf '\t')" read -r name desc; do
    "$run" "$cli" "$name" --help >"$tmp/help.$name" 2>&1 || true
    printf '.SS "camscout\\-cli %s"\n' "$(printf '%s' "$name" | roff)"
    # The command's own description: the lines between Usage and Options.
    awk 'tolower($0) ~ /^usage:/ { on = 1; next } /^(Options|Arguments):/ { exit } on && NF { print }' "$tmp/help.$name" | roff
    options_of "$tmp/help.$name" | grep -v -e '--help-all' | while IFS="$(printf '\t')" read -r spec odesc; do
      printf '.TP\n.B %s\n%s\n' "$(printf '%s' "$spec" | roff)" "$(printf '%s' "$odesc" | roff)"
    done
  done <"$tmp/commands"
  cat "$template.tail"
} >"$out_man"

# Bash completion: the commands, then each command's options; options that
# take a value complete families, interfaces or file names.
{
  echo "# bash completion for camscout-cli (made from its --help; do not edit)"
  echo "_camscout_cli() {"
  echo '    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} opts=""'
  echo "    if [ \"\$COMP_CWORD\" -eq 1 ]; then"
  printf '        COMPREPLY=($(compgen -W "%s --help --version" -- "$cur"))\n' "$(cut -f1 "$tmp/commands" | tr '\n' ' ' | sed 's/ $//')"
  echo "        return"
  echo "    fi"
  echo '    case "$prev" in'
  echo '        --family) COMPREPLY=($(compgen -W "dask daskom daskir vornir vornap vornut" -- "$cur")); return ;;'
  echo '        --interface) COMPREPLY=($(compgen -W "$(ls /sys/class/net 2>/dev/null)" -- "$cur")); return ;;'
  valued=$(cat "$tmp"/help.* | awk '/^  +-/ { line = $0; sub(/^ +/, "", line); n = match(line, /   */); if (n) line = substr(line, 1, n - 1);
             if (line ~ /</) { k = split(line, t, /, */); for (i = 1; i <= k; i++) { o = t[i]; sub(/ .*/, "", o); if (o != "--family" && o != "--interface") print o } } }' | sort -u | tr '\n' '|' | sed 's/|$//')
  [ -n "$valued" ] && echo "        $valued) COMPREPLY=(\$(compgen -f -- \"\$cur\")); return ;;"
  echo '    esac'
  echo '    case "${COMP_WORDS[1]}" in'
  while IFS="$(printf '\t')" read -r name desc; do
    opts=$(options_of "$tmp/help.$name" | cut -f1 | tr ',' '\n' | sed -e 's/^ *//' -e 's/ .*//' | grep '^-' | tr '\n' ' ' | sed 's/ $//')
    printf '        %s) opts="%s" ;;\n' "$name" "$opts"
  done <"$tmp/commands"
  echo '    esac'
  echo '    if [[ "$cur" == -* ]]; then'
  echo '        COMPREPLY=($(compgen -W "$opts" -- "$cur"))'
  echo '    else'
  echo '        COMPREPLY=($(compgen -f -- "$cur"))'
  echo '    fi'
  echo "}"
  echo "complete -F _camscout_cli camscout-cli"
} >"$out_completion"
