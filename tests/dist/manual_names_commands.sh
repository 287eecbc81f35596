#!/usr/bin/env bash
# The manual page documents what the program's help offers: every command that `morvane --help`
# names has a synopsis line and a section of its own, and every option that the help names
# (also in a command's own help, where a command has one) appears in the page.
# Usage: manual_names_commands.sh MORVANE MANUAL_PAGE
set -euo pipefail
morvane="$1"
manual="$2"

if ! command -v groff >/dev/null; then
    echo "SKIP: groff is not installed (tools/setup.sh installs groff-base)"
    exit 77
fi
warnings="$(groff -man -ww -z "$manual" 2>&1)"
if [ -n "$warnings" ]; then
    echo "FAIL: groff warns about the manual page:"
    echo "$warnings"
    exit 1
fi
# Plain text on long lines without hyphenation, so that every name stays in one piece.
page="$(groff -man -Tascii -rLL=400n -rHY=0 -P-c -P-b -P-o -P-u "$manual" 2>/dev/null)"

help="$("$morvane" --help)"
# Commands: the entries of a "Commands:" or "Subcommands:" list, and usage lines "morvane NAME".
commands="$(
    printf '%s\n' "$help" | awk '
        tolower($0) ~ /^[a-z ]*commands:/ { listing = 1; next }
        /^[^ \t]/ { listing = 0 }
        listing && /^  [a-z]/ { name = $1; sub(/:$/, "", name); print name }
        /^[ \t]+morvane [a-z]/ { print $2 }' | sort -u
)"
if [ -z "$commands" ]; then
    echo "FAIL: found no command in morvane --help:"
    echo "$help"
    exit 1
fi

helps="$help"
for command in $commands; do
    if own="$("$morvane" "$command" --help 2>/dev/null)"; then
        helps+=$'\n'"$own"
    fi
done
options="$(printf '%s\n' "$helps" |
    grep -oE -- '(^|[^A-Za-z0-9-])--?[A-Za-z][A-Za-z0-9-]*' | sed -E 's/^[^-]+//' |
    grep -E -- '^(--[a-z0-9-]{2,}|-[A-Za-z])$' | sort -u)"

missing=0
for command in $commands; do
    if ! grep -qE "^ *morvane $command( |$)" <<<"$page"; then
        echo "FAIL: the manual's synopsis has no line \"morvane $command\""
        missing=1
    fi
    if ! grep -qE "^ {1,4}$command( |$)" <<<"$page"; then
        echo "FAIL: the manual has no section \"$command\" under COMMANDS"
        missing=1
    fi
done
for option in $options; do
    if ! grep -qE -- "(^|[^A-Za-z0-9-])$option([^A-Za-z0-9-]|$)" <<<"$page"; then
        echo "FAIL: the manual does not name the option $option"
        missing=1
    fi
done
if [ "$missing" -ne 0 ]; then
    exit 1
fi
echo "The manual names the commands" $commands "and the options" $options
