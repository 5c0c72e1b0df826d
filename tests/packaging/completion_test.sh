#!/usr/bin/env bash
# The bash completion of orvcfg-cli over a folder of files of every kind:
# configuration files in any letter case, only .cry files for decrypt, and
# after -o only what that sub-command writes.
#   completion_test.sh COMPLETION_FILE
set -uo pipefail
completion=$1
source /usr/share/bash-completion/bash_completion || exit 77
source "$completion"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
touch a.ini mixed.Ini UPPER.INI b.cry c.gsm d.pdf e.json
mkdir sub
failures=0
# expect WORDS... -- WANTED: completes the last word and compares the sorted proposals.
expect() {
  local words=() wanted=()
  while [ "$1" != "--" ]; do words+=("$1"); shift; done
  shift
  wanted=("$@")
  COMP_WORDS=("${words[@]}")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="${COMP_WORDS[*]}"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _orvcfg_cli orvcfg-cli "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]}"
  local got want
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
  want=$(printf '%s\n' "${wanted[@]}" | sort | tr '\n' ' ')
  if [ "$got" != "$want" ]; then
    echo "FAIL ${words[*]}: got [$got], wanted [$want]"
    failures=$((failures + 1))
  fi
}
expect orvcfg-cli check "" -- a.ini mixed.Ini UPPER.INI b.cry sub
expect orvcfg-cli decrypt "" -- b.cry sub
expect orvcfg-cli set a.ini xo-1 -o "" -- a.ini mixed.Ini UPPER.INI sub
expect orvcfg-cli import e.json -o "" -- a.ini mixed.Ini UPPER.INI sub
expect orvcfg-cli normalize a.ini -o "" -- sub
expect orvcfg-cli report a.ini -o "" -- d.pdf sub
expect orvcfg-cli import "" -- e.json sub
expect orvcfg-cli normalize a.ini --key-file "" -- a.ini mixed.Ini UPPER.INI b.cry c.gsm d.pdf e.json sub
expect orvcfg-cli normalize a.ini --f -- --force
expect orvcfg-cli --v -- --version
[ "$failures" -eq 0 ] && echo "completion: every case as wanted"
[ "$failures" -eq 0 ]
