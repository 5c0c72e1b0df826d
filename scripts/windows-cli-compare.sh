#!/usr/bin/env bash
# Runs the Linux and the Windows orvcfg-cli (the latter under Wine) on the same
# inputs and compares their exit status, standard output and output files
# byte for byte. Both run in one scratch folder with the same relative paths.
#   scripts/windows-cli-compare.sh LINUX_CLI WINDOWS_CLI_EXE WINE MAKE_CRY
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
linux_cli=$1 windows_cli=$2 wine=$3 make_cry=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Inputs: the full sample, its lines ended by LF alone, one with faults the
# checks find, two that differ, enciphered copies under two keys, and a name
# outside ASCII.
key="ключ шифрования конфигурации 1234567890"
cp "$root/tests/fixtures/full.ini" full.ini
tr -d '\r' < full.ini > lf.ini
{ cat full.ini; printf 'gi-0001000000020000000000030000004D00050000006F\r\ngk2-102A00000B00000\r\n'; } > broken.ini
sed -e 's/^sp-161 /sp-12345/' -e 's/^sd-30 /sd-45 /' full.ini > changed.ini
"$make_cry" full.ini full.cry "$(printf '%s' "$key" | iconv -f UTF-8 -t CP1251)"
"$make_cry" changed.ini changed.cry "other key of thirty-two bytes or more!"
cp full.ini "конфигурация прибора.ini"
printf 'garbage \x01\x02 without commands\r\n' > garbage.ini

failures=0
cases=0
# compare NAME ARGS...: the same arguments to both tools; any file named in
# OUTS (a blank-separated list set before the call) is compared too.
compare() {
  local name=$1; shift
  cases=$((cases + 1))
  local lout="$work/l.out" wout="$work/w.out" lrc=0 wrc=0
  rm -rf l.files w.files
  "$linux_cli" "$@" > "$lout" 2> l.err || lrc=$?
  # Outputs are moved aside; an output folder is made again, empty, for the second run.
  for f in ${OUTS:-}; do
    [ -e "$f" ] || continue
    mv "$f" "l.$f"
    [ -d "l.$f" ] && mkdir "$f"
  done
  "$wine" "$windows_cli" "$@" > "$wout" 2> w.err || wrc=$?
  local bad=""
  [ "$lrc" = "$wrc" ] || bad="exit $lrc on Linux, $wrc on Windows"
  cmp -s "$lout" "$wout" || bad="$bad${bad:+; }standard output differs"
  for f in ${OUTS:-}; do
    if [ ! -e "l.$f" ] && [ ! -e "$f" ]; then continue; fi
    diff -r "l.$f" "$f" > /dev/null 2>&1 || bad="$bad${bad:+; }$f differs"
    rm -rf "l.$f" "$f"
  done
  if [ -n "$bad" ]; then
    failures=$((failures + 1))
    echo "FAIL $name: $bad"
    echo "  Linux stderr: $(head -c 300 l.err)"
    echo "  Windows stderr: $(head -c 300 w.err)"
  else
    echo "ok   $name (exit $lrc, $(wc -c < "$lout") bytes)"
  fi
}

OUTS=""
compare "defaults" defaults
compare "normalize" normalize full.ini
compare "normalize LF-only lines" normalize lf.ini
compare "normalize a name outside ASCII" normalize "конфигурация прибора.ini"
compare "normalize a missing file" normalize missing.ini
compare "normalize garbage" normalize garbage.ini
compare "check" check full.ini
compare "check with faults" check broken.ini
compare "check several files" check full.ini broken.ini lf.ini
compare "decrypt" decrypt full.cry --key "$key"
compare "decrypt with a wrong key" decrypt full.cry --key "wrong key wrong key wrong key wrong"
compare "decrypt without a key" decrypt full.cry
compare "normalize enciphered" normalize full.cry --key "$key"
compare "check enciphered" check full.cry --key "$key"
compare "diff" diff full.ini changed.ini
compare "diff --json" diff full.ini changed.ini --json
compare "diff enciphered under two keys" diff full.cry changed.cry --key "$key" --key-b "other key of thirty-two bytes or more!"
compare "export --json" export full.ini --json
compare "wrong usage" normalize
"$linux_cli" export changed.ini --json > changed.json
compare "import" import changed.json
OUTS="set.ini"
compare "set -o" set full.ini "sp-111" "oa-Склад_5" -o set.ini
compare "set refused" set full.ini "zz-1" -o set.ini
OUTS="imported.ini"
compare "import -o" import changed.json -o imported.ini
mkdir -p outdir
OUTS="outdir"
compare "normalize -o DIR" normalize full.ini lf.ini changed.ini -o outdir
# Cyrillic folder and file names through every sub-command that writes with
# -o: each path goes from the UTF-16 command line to the file system whole.
mkdir -p ввод папка
cp full.ini ввод/настройка.ini
OUTS="папка"
compare "normalize -o into a Cyrillic folder" normalize ввод/настройка.ini full.cry --key "$key" -o папка
mkdir -p папка
compare "set -o into a Cyrillic folder" set ввод/настройка.ini "oa-Склад_5" -o папка/новая.ini
mkdir -p папка
compare "import -o into a Cyrillic folder" import changed.json -o папка/импорт.ini
OUTS=""
compare "normalize -o over its input is refused" normalize ввод/настройка.ini -o ввод
compare "check of a Cyrillic name" check ввод/настройка.ini
compare "normalize -- and standard output" normalize -- "конфигурация прибора.ini"
compare "--version" --version
compare "an unknown option" check full.ini --frob
# A text editor's UTF-8 save of the sample.
iconv -f CP1251 -t UTF-8 full.ini > utf8.ini
compare "normalize a UTF-8 file" normalize utf8.ini

# Wildcards in file arguments are expanded as Windows tools do (no shell
# there): the Windows tool gets the pattern itself, the Linux one bash's names.
mkdir -p глоб
cp full.ini глоб/a.ini
cp broken.ini глоб/b.ini
cases=$((cases + 1))
lrc=0 wrc=0
"$linux_cli" check глоб/*.ini > l.out 2> l.err || lrc=$?
"$wine" "$windows_cli" check 'глоб/*.ini' > w.out 2> w.err || wrc=$?
if [ "$lrc" = "$wrc" ] && cmp -s l.out w.out; then
  echo "ok   check with a wildcard (exit $lrc, $(wc -c < l.out) bytes)"
else
  failures=$((failures + 1))
  echo "FAIL check with a wildcard: exit $lrc on Linux, $wrc on Windows; $(head -c 300 w.err)"
fi

# On a console (a terminal that Wine makes the program's console) the tool
# writes UTF-16, so Russian reads right whatever the console's code page: the
# Linux tool's text must appear in what the terminal shows, once its control
# sequences are removed. Standard output (check's lines) and standard error
# (the wrong-key message) alike.
if command -v script > /dev/null; then
  want_out=$("$linux_cli" check broken.ini | head -n 1 | cut -f 3) || true
  want_err=$("$linux_cli" decrypt full.cry --key "wrong key wrong key wrong key wrong" 2>&1 > /dev/null) || true
  for pair in "check broken.ini|$want_out" "decrypt full.cry --key wrong-key-wrong-key-wrong-key-wrong|$want_err"; do
    cases=$((cases + 1))
    args=${pair%%|*} want=${pair#*|}
    shown=$(script -qc "'$wine' '$windows_cli' $args" /dev/null < /dev/null |
      sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' | tr -d '\r') || true
    if [ -n "$want" ] && grep -qF -- "$want" <<< "$shown"; then
      echo "ok   Russian on a console: $args"
    else
      failures=$((failures + 1))
      echo "FAIL Russian on a console: $args shows $(head -c 200 <<< "$shown")"
    fi
  done
fi

# --help lists the sub-commands in the Linux order, without report.
cases=$((cases + 1))
"$linux_cli" --help | grep '^  orvcfg-cli [a-z]' | grep -v ' report ' > l.out
"$wine" "$windows_cli" --help | grep '^  orvcfg-cli [a-z]' > w.out
if cmp -s l.out w.out; then
  echo "ok   --help lists the same sub-commands in the same order, without report"
else
  failures=$((failures + 1))
  echo "FAIL --help on Windows: $(tr '\n' '|' < w.out)"
fi

# The report is drawn with Qt, which the Windows build does not have: it must
# say so and fail, never write a file.
cases=$((cases + 1))
rc=0
"$wine" "$windows_cli" report full.ini -o report.pdf > /dev/null 2> w.err || rc=$?
if [ "$rc" -ne 0 ] && grep -q "not available in the Windows build" w.err && [ ! -e report.pdf ]; then
  echo "ok   report says it is not available (exit $rc)"
else
  failures=$((failures + 1))
  echo "FAIL report on Windows: exit $rc, $(head -c 300 w.err)"
fi

echo "$((cases - failures)) of $cases cases agree"
[ "$failures" -eq 0 ]
