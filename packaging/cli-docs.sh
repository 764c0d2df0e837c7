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
    # An option starts at the second column; a wrapped description line is
    # indented further, even when it begins with an option name.
    inopt && /^  -/ {
      if (spec != "") print spec "\t" desc
      line = $0; sub(/^ +/, "", line)
      n = match(line, /   */)
      if (n) { spec = substr(line, 1, n - 1); desc = substr(line, n); sub(/^ +/, "", desc) }
      else { spec = line; desc = "" }
      next
    }
    inopt && /^   +[^ ]/ { d = $0; sub(/^ +/, "", d); desc = desc " " d; next }
    inopt && /^$/ { if (spec != "") print spec "\t" desc; spec = ""; inopt = 0 }
    END { if (spec != "") print spec "\t" desc }' "$1"
}

# Each command's help, and the options that half the commands or more take
# alike (same spelling, same description): the man page lists those once.
ncommands=0
while IFS="$(printf '\t')" read -r name desc; do
  "$run" "$cli" "$name" --help >"$tmp/help.$name" 2>&1 || true
  options_of "$tmp/help.$name" | grep -v -e '--help-all' >"$tmp/options.$name" || true
  ncommands=$((ncommands + 1))
done <"$tmp/commands"
cat "$tmp"/options.* | sort | uniq -c | awk -v half=$(( (ncommands + 1) / 2 )) '$1 >= half { sub(/^ *[0-9]+ /, ""); print }' \
  >"$tmp/common"

{
  sed -e "s/@VERSION@/$version/g" "$template"
  echo '.SH COMMON OPTIONS'
  echo 'Options that most commands take; each command section below lists its others.'
  while IFS="$(printf '\t')" read -r spec odesc; do
    printf '.TP\n.B %s\n%s\n' "$(printf '%s' "$spec" | roff)" "$(printf '%s' "$odesc" | roff)"
  done <"$tmp/common"
  echo '.SH COMMANDS'
  while IFS="$(printf '\t')" read -r name desc; do
    printf '.TP\n.B %s\n%s\n' "$(printf '%s' "$name" | roff)" "$(printf '%s' "$desc" | roff)"
  done <"$tmp/commands"
  while IFS="$(printf '\t')" read -r name desc; do
    printf '.SS "camscout\\-cli %s"\n' "$(printf '%s' "$name" | roff)"
    # The command's own description: the lines between Usage and Options.
    awk 'tolower($0) ~ /^usage:/ { on = 1; next } /^(Options|Arguments):/ { exit } on && NF { print }' "$tmp/help.$name" | roff
    # Its usage line, with the arguments it takes.
    printf '.PP\n.B %s\n' "$(head -n 1 "$tmp/help.$name" | sed 's/^usage: *//' | roff)"
    grep -v -x -F -f "$tmp/common" "$tmp/options.$name" | while IFS="$(printf '\t')" read -r spec odesc; do
      printf '.TP\n.B %s\n%s\n' "$(printf '%s' "$spec" | roff)" "$(printf '%s' "$odesc" | roff)"
    done
  done <"$tmp/commands"
  cat "$template.tail"
} >"$out_man"

# Bash completion: the commands, then each command's options. Values come
# from their lists (families, on/off, Wi-Fi modes, interfaces, the
# commands' words); only options and arguments that name a file complete
# file names; other values (addresses, numbers, names) complete nothing.
{
  commands=$(cut -f1 "$tmp/commands" | tr '\n' ' ' | sed 's/ $//')
  echo "# bash completion for camscout-cli (made from its --help; do not edit)"
  echo "_camscout_cli() {"
  echo '    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} opts="" words=""'
  echo "    if [ \"\$COMP_CWORD\" -eq 1 ]; then"
  printf '        COMPREPLY=($(compgen -W "%s help --help --version" -- "$cur"))\n' "$commands"
  echo "        return"
  echo "    fi"
  echo '    case "$prev" in'
  # The families as the program lists them under --family.
  families=$(options_of "$tmp/help.scan" | awk -F '\t' '$1 ~ /^--family/ { print $2 }' \
             | sed -n 's/.*(repeatable): *\(.*\)\.$/\1/p' | tr -d ',')
  if [ -z "$families" ]; then
    echo "cli-docs.sh: no family list in the help of $cli scan" >&2
    exit 1
  fi
  echo "        --family) words=\"$families\" ;;"
  echo '        --dhcp) words="on off" ;;'
  echo '        --security) words="none wep wpa wpa2" ;;'
  echo '        --cipher) words="aes tkip" ;;'
  echo '        --wep-format) words="hex ascii" ;;'
  echo '        --wep-bits) words="64 128" ;;'
  echo '        --wep-slot) words="1 2 3 4" ;;'
  echo '        --interface) words="$(ls /sys/class/net 2>/dev/null)" ;;'
  files=$(cat "$tmp"/help.* | awk '/^  -/ { line = $0; sub(/^ +/, "", line); n = match(line, /   */); if (n) line = substr(line, 1, n - 1);
             if (line ~ /<FILE>/) { k = split(line, t, /, */); for (i = 1; i <= k; i++) { o = t[i]; sub(/ .*/, "", o); print o } } }' | sort -u | tr '\n' '|' | sed 's/|$//')
  [ -n "$files" ] && echo "        $files) COMPREPLY=(\$(compgen -f -- \"\$cur\")); return ;;"
  valued=$(cat "$tmp"/help.* | awk '/^  -/ { line = $0; sub(/^ +/, "", line); n = match(line, /   */); if (n) line = substr(line, 1, n - 1);
             if (line ~ /</ && line !~ /<FILE>/) { k = split(line, t, /, */); for (i = 1; i <= k; i++) { o = t[i]; sub(/ .*/, "", o); print o } } }' | sort -u \
           | grep -v -x -e --family -e --dhcp -e --security -e --cipher -e --wep-format -e --wep-bits -e --wep-slot -e --interface | tr '\n' '|' | sed 's/|$//')
  [ -n "$valued" ] && echo "        $valued) COMPREPLY=(); return ;;"
  echo '    esac'
  echo '    if [ -n "$words" ]; then'
  echo '        COMPREPLY=($(compgen -W "$words" -- "$cur"))'
  echo '        return'
  echo '    fi'
  echo '    case "${COMP_WORDS[1]}" in'
  while IFS="$(printf '\t')" read -r name desc; do
    opts=$(options_of "$tmp/help.$name" | cut -f1 | tr ',' '\n' | sed -e 's/^ *//' -e 's/ .*//' | grep '^-' | tr '\n' ' ' | sed 's/ $//')
    printf '        %s) opts="%s" ;;\n' "$name" "$opts"
  done <"$tmp/commands"
  echo '    esac'
  echo '    if [[ "$cur" == -* ]]; then'
  echo '        COMPREPLY=($(compgen -W "$opts" -- "$cur"))'
  echo '        return'
  echo '    fi'
  echo '    # The positional words: the n-th word that is not an option or its value.'
  echo '    local i n=0'
  echo '    for ((i = 2; i < COMP_CWORD; i++)); do'
  echo '        [[ "${COMP_WORDS[i]}" == -* ]] && continue'
  echo '        [[ -n "$(_camscout_cli_takes_value "${COMP_WORDS[i-1]}")" ]] && continue'
  echo '        n=$((n + 1))'
  echo '    done'
  echo '    case "${COMP_WORDS[1]}:$n" in'
  printf '        help:0) COMPREPLY=($(compgen -W "%s" -- "$cur")) ;;\n' "$commands"
  echo '        infrared:1) COMPREPLY=($(compgen -W "auto on off" -- "$cur")) ;;'
  echo '        play:1) COMPREPLY=($(compgen -W "off 1 2 3 all" -- "$cur")) ;;'
  echo '        ddns:0) COMPREPLY=($(compgen -W "register check" -- "$cur")) ;;'
  echo '        firmware:1|export:0|apply:0) COMPREPLY=($(compgen -f -- "$cur")) ;;'
  echo '        *) COMPREPLY=() ;;'
  echo '    esac'
  echo "}"
  echo "# Whether an option takes a value (its help shows <VALUE>)."
  echo "_camscout_cli_takes_value() {"
  takes=$(cat "$tmp"/help.* | awk '/^  -/ { line = $0; sub(/^ +/, "", line); n = match(line, /   */); if (n) line = substr(line, 1, n - 1);
             if (line ~ /</) { k = split(line, t, /, */); for (i = 1; i <= k; i++) { o = t[i]; sub(/ .*/, "", o); print o } } }' | sort -u | tr '\n' '|' | sed 's/|$//')
  echo '    case "$1" in'
  [ -n "$takes" ] && echo "        $takes) echo yes ;;"
  echo '    esac'
  echo "}"
  echo "complete -F _camscout_cli camscout-cli"
} >"$out_completion"
