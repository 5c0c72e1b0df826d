#!/usr/bin/env bash
# Tests the Windows packages that ./package puts into DIST_DIR as a user gets
# them: the zip orvcfg-windows-x86_64.zip (its files, the programs' imports
# and resources, orvcfg-cli.exe's factory bytes under Wine) and the installer
# orvcfg-setup-VERSION-x86_64.exe, run silently under Wine in a new prefix:
# what it installs, the Start menu shortcut, the uninstall entry and the
# ".cry" file type; the silent uninstall, which must leave none of them;
# and an installation over an older version, whose uninstall leaves a file
# of the user's alone.
#   scripts/package-test-windows.sh DIST_DIR FACTORY_INI VERSION
# FACTORY_INI holds the Linux build's `orvcfg-cli defaults`; VERSION is the
# project version (four numbers). Prints one ok/FAILED line per check; exit
# status 1 when any fails. Called by scripts/package-test.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -eq 3 ] || { echo "usage: package-test-windows.sh DIST_DIR FACTORY_INI VERSION" >&2; exit 2; }
dist=$(cd "$1" && pwd)
factory=$(realpath "$2")
version=$3

fail=0
ok() { echo "  ok: $*"; }
bad() { echo "  FAILED: $*"; fail=1; }
check() {  # check DESCRIPTION COMMAND...
  local what=$1; shift
  if "$@"; then ok "$what"; else bad "$what"; fi
}

product="Конфигуратор УОО Орвела 4 IP/GPRS"
# A file name cannot hold "/": the installer names the shortcut with U+2215.
shortcut_name="Конфигуратор УОО Орвела 4 IP∕GPRS.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\orvcfg'

# Debian's wine64 puts no command on the PATH: its loader is in the package's files.
wine=$(dpkg -L wine64 2>/dev/null | grep -m1 '/wine64$' || true)
[ -n "$wine" ] || { bad "wine64 is not installed (scripts/deps.sh windows)"; exit 1; }
wineserver=$(dpkg -L wine64 | grep -m1 '/wineserver64$' || true)
[ -n "$wineserver" ] || wineserver=$(dirname "$wine")/wineserver
# No Mono or Gecko prompts, and no winemenubuilder: the shortcut and file
# type made in the prefix must not reach the desktop of whoever runs the test.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

tmp=$(mktemp -d)
prefixes=()
cleanup() {
  local p
  for p in "${prefixes[@]}"; do WINEPREFIX=$p "$wineserver" -k 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT
new_prefix() {  # new_prefix DIR: a new Wine prefix, made and ready
  export WINEPREFIX=$1
  prefixes+=("$1")
  mkdir -p "$1"
  timeout 300 "$wine" cmd /c exit 0 > /dev/null 2>&1 < /dev/null || true
  timeout 300 "$wineserver" -w 2>/dev/null || true
}
# Runs a Windows program and then waits until every process of the prefix
# has ended: an NSIS uninstaller copies itself to the temporary folder,
# starts that copy and returns at once. Exit status: the program's.
win_run() {
  local status=0
  timeout 300 "$wine" "$@" > /dev/null 2>&1 < /dev/null || status=$?
  timeout 300 "$wineserver" -w 2>/dev/null || true
  return $status
}

# The resources as windres prints them (the .rc form).
rc_dump() { x86_64-w64-mingw32-windres -i "$1" -J coff -O rc 2> /dev/null; }
# A text as windres prints a string value: L"..." with \xNNNN for what is not ASCII.
rc_string() {
  python3 -c 'import sys; print("L\"" + "".join(c if ord(c) < 128 else "\\x%04x" % ord(c) for c in sys.argv[1]) + "\"")' "$1"
}
has_version() {  # has_version EXE ORIGINAL_FILENAME
  local d numbers=${version//./, } line missing=0
  d=$(rc_dump "$1") || return 1
  [ "$(grep -c "^[^ ].* VERSIONINFO$" <<< "$d")" -eq 1 ] || { echo "    not one version resource"; return 1; }
  for line in "FILEVERSION $numbers" "PRODUCTVERSION $numbers" "VALUE \"FileVersion\", \"$version\"" \
    "VALUE \"ProductVersion\", \"$version\"" "VALUE \"OriginalFilename\", \"$2\"" \
    "VALUE \"ProductName\", $(rc_string "$product")"; do
    grep -q -F -- "$line" <<< "$d" || { echo "    no $line"; missing=1; }
  done
  return $missing
}
has_icon() {  # has_icon EXE: the icon group IDI_ICON1 with the sizes 16 to 256
  local sizes
  sizes=$(rc_dump "$1" | python3 -c '
import re, sys
text = sys.stdin.read()
group = re.search(r"\"IDI_ICON1\" 14 /\* RT_GROUP_ICON \*/\nBEGIN\n(.*?)\nEND", text, re.S)
entries = re.findall(r"\"\\(\d{3})\\(\d{3})\\\d{3}\\\d{3}\", 1, 32,", group.group(1)) if group else []
print(" ".join(str(int(w, 8) or 256) for w, h in entries if w == h))')
  [ "$sizes" = "16 24 32 48 64 256" ] || { echo "    icon sizes: '$sizes'"; return 1; }
}
one_manifest() {  # one_manifest EXE: one RT_MANIFEST, ours (per-monitor v2, asInvoker)
  local d count
  d=$(rc_dump "$1")
  count=$(grep -c "24 /\* RT_MANIFEST \*/" <<< "$d" || true)
  [ "$count" -eq 1 ] || { echo "    $count manifests"; return 1; }
  grep -q "^1 24 /\* RT_MANIFEST \*/" <<< "$d" && grep -q "PerMonitorV2, PerMonitor" <<< "$d" &&
    grep -q 'level=""asInvoker""' <<< "$d" && grep -q "Microsoft.Windows.Common-Controls" <<< "$d" &&
    ! grep -q "activeCodePage" <<< "$d"
}
dll_list() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u | tr '\n' ' '; }
# Every imported DLL is one that Windows itself has: in a new prefix's
# system32 (Wine's stand-ins for Windows' DLLs), or an API set; not a
# runtime that is installed with programs (MinGW's, Qt's, Visual C++'s).
system_dlls_only() {  # system_dlls_only EXE SYSTEM32
  local dll bad_dlls=""
  for dll in $(dll_list "$1"); do
    if [[ $dll =~ ^(libstdc|libgcc|libwinpthread|qt|msvcp|vcruntime|ucrtbased|msvcr[0-9]|d3dx) ]]; then
      bad_dlls+=" $dll"
    elif [[ ! $dll =~ ^(api|ext)-ms-win- ]] && [ ! -e "$2/$dll" ]; then
      bad_dlls+=" $dll"
    fi
  done
  [ -z "$bad_dlls" ] || { echo "    not the system's:$bad_dlls"; return 1; }
}
crlf() { [ -s "$1" ] && ! grep -q -v $'\r$' "$1"; }

echo "-- the Windows zip"
zip=$dist/orvcfg-windows-x86_64.zip
mkdir -p "$tmp/zip"
check "the zip unpacks" python3 -m zipfile -e "$zip" "$tmp/zip"
folder=$tmp/zip/orvcfg-windows-x86_64
zip_files() {
  local got
  got=$(cd "$tmp/zip" && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')
  [ "$got" = "./orvcfg-windows-x86_64 ./orvcfg-windows-x86_64/README.txt ./orvcfg-windows-x86_64/orvcfg-cli.exe ./orvcfg-windows-x86_64/orvcfg.exe " ] ||
    { echo "    holds: $got"; return 1; }
}
check "it holds the folder orvcfg-windows-x86_64 with orvcfg.exe, orvcfg-cli.exe and README.txt, nothing else" zip_files
check "README.txt has CR LF line ends" crlf "$folder/README.txt"

new_prefix "$tmp/wine-zip"
system32=$WINEPREFIX/drive_c/windows/system32
for exe in orvcfg.exe orvcfg-cli.exe; do
  f=$folder/$exe
  check "$exe imports system DLLs only ($(dll_list "$f"))" system_dlls_only "$f" "$system32"
  check "$exe carries the version resource of $version" has_version "$f" "$exe"
  check "$exe carries the icon (16 to 256 px)" has_icon "$f"
  check "$exe carries one manifest, the programs' own" one_manifest "$f"
done
subsystem() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^Subsystem\s\+0*\([0-9]\+\).*/\1/p'; }
subsystems() { [ "$(subsystem "$folder/orvcfg.exe")" = 2 ] && [ "$(subsystem "$folder/orvcfg-cli.exe")" = 3 ]; }
check "orvcfg.exe is a window program (GUI subsystem), orvcfg-cli.exe a console one" subsystems
(cd "$tmp" && timeout 300 "$wine" "$folder/orvcfg-cli.exe" defaults > "$tmp/zip-defaults.ini" 2> /dev/null) || true
check "the unpacked orvcfg-cli.exe gives the factory bytes under Wine" cmp -s "$tmp/zip-defaults.ini" "$factory"
"$wineserver" -k 2>/dev/null || true

echo "-- the Windows installer, under Wine in a new prefix"
setup=$dist/orvcfg-setup-$version-x86_64.exe
check "the installer $(basename "$setup") is there" test -f "$setup"
new_prefix "$tmp/wine-setup"
programs=$WINEPREFIX/drive_c/Program\ Files/orvcfg
shortcut=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/$shortcut_name
installed=(orvcfg.exe orvcfg-cli.exe README.txt uninstall.exe)

check "setup.exe /S installs silently (exit status 0)" win_run "$setup" /S
files_installed() {
  local f missing=0
  for f in "${installed[@]}"; do [ -f "$programs/$f" ] || { echo "    no $f"; missing=1; }; done
  for f in orvcfg.exe orvcfg-cli.exe README.txt; do
    cmp -s "$programs/$f" "$folder/$f" || { echo "    $f is not the zip's"; missing=1; }
  done
  return $missing
}
check "C:\\Program Files\\orvcfg holds ${installed[*]} (the programs and README.txt those of the zip)" files_installed
installed_defaults() {
  (cd "$tmp" && timeout 300 "$wine" 'C:\Program Files\orvcfg\orvcfg-cli.exe' defaults > "$tmp/setup-defaults.ini" 2> /dev/null) &&
    cmp -s "$tmp/setup-defaults.ini" "$factory"
}
check "the installed orvcfg-cli.exe gives the factory bytes" installed_defaults
shortcut_ok() { [ -f "$shortcut" ] && grep -a -q -F 'C:\Program Files\orvcfg\orvcfg.exe' "$shortcut"; }
check "the Start menu shortcut \"${shortcut_name%.lnk}\" opens orvcfg.exe" shortcut_ok

# A key's values as `reg export` writes them (UTF-16, so any text is exact), one per line.
reg_values() {  # reg_values KEY
  rm -f "$tmp/key.reg"
  timeout 300 "$wine" reg export "$1" 'Z:'"${tmp//\//\\}"'\key.reg' /y > /dev/null 2>&1 < /dev/null &&
    iconv -f UTF-16 -t UTF-8 "$tmp/key.reg" | tr -d '\r' | grep -E '^("|@=)'
}
key_exists() { timeout 300 "$wine" reg query "$1" > /dev/null 2>&1 < /dev/null; }
no_key() { ! key_exists "$1"; }
has_values() {  # has_values KEY LINE...: the key holds each value line
  local key=$1 values line missing=0; shift
  values=$(reg_values "$key") || { echo "    no $key"; return 1; }
  for line in "$@"; do
    grep -q -x -F -- "$line" <<< "$values" || { echo "    $key has no $line"; missing=1; }
  done
  return $missing
}
here='C:\\Program Files\\orvcfg'
check "the uninstall entry $uninstall_key (name, version, icon, quiet uninstall, location, size)" \
  has_values "$uninstall_key" "\"DisplayName\"=\"$product\"" "\"DisplayVersion\"=\"$version\"" \
  "\"DisplayIcon\"=\"$here\\\\orvcfg.exe,0\"" "\"UninstallString\"=\"\\\"$here\\\\uninstall.exe\\\"\"" \
  "\"QuietUninstallString\"=\"\\\"$here\\\\uninstall.exe\\\" /S\"" "\"InstallLocation\"=\"$here\"" \
  "\"NoModify\"=dword:00000001" "\"NoRepair\"=dword:00000001"
estimated_size() { reg_values "$uninstall_key" | grep -q -E '^"EstimatedSize"=dword:0*[1-9a-f][0-9a-f]{2,}$'; }
check "... with its estimated size" estimated_size
association() {
  has_values 'HKCR\.cry' '@="orvcfg.cry"' &&
    has_values 'HKCR\orvcfg.cry\shell\open\command' "@=\"\\\"$here\\\\orvcfg.exe\\\" \\\"%1\\\"\"" &&
    has_values 'HKCR\orvcfg.cry\DefaultIcon' "@=\"$here\\\\orvcfg.exe,0\""
}
check ".cry files open with orvcfg.exe \"%1\" (HKCR\\.cry, the type orvcfg.cry and its icon)" association

check "uninstall.exe /S uninstalls silently (exit status 0)" win_run 'C:\Program Files\orvcfg\uninstall.exe' /S
gone() {  # gone PATH...
  local p left=0
  for p in "$@"; do [ ! -e "$p" ] || { echo "    left: $p"; left=1; }; done
  return $left
}
check "... no file it installed is left, nor the folder" gone "$programs"
check "... no Start menu shortcut" gone "$shortcut"
check "... no uninstall entry" no_key "$uninstall_key"
no_association() { no_key 'HKCR\.cry' && no_key 'HKCR\orvcfg.cry' && no_key 'HKCR\Applications\orvcfg.exe'; }
check "... no .cry file type (HKCR\\.cry, orvcfg.cry, Applications\\orvcfg.exe)" no_association

echo "-- over an older version"
older=$tmp/orvcfg-setup-0.0.0.1-x86_64.exe
make_older() {
  makensis -V1 -INPUTCHARSET UTF8 -DVERSION=0.0.0.1 "-DPROGRAMS=$folder" "-DOUTFILE=$older" \
    "$root/packaging/windows/installer.nsi" > /dev/null
}
check "an older version's installer (0.0.0.1) is made from the same script" make_older
check "it installs (/S)" win_run "$older" /S
check "... as version 0.0.0.1" has_values "$uninstall_key" '"DisplayVersion"="0.0.0.1"'
# A file of the user's in the program's folder.
printf 'xo-120\r\n' > "$programs/site.ini" 2>/dev/null || true
check "version $version installs over it (/S)" win_run "$setup" /S
check "... now listed as version $version" has_values "$uninstall_key" "\"DisplayVersion\"=\"$version\""
check "... with its files" files_installed
shortcut_and_type() { shortcut_ok && association; }
check "... with the shortcut and the file type" shortcut_and_type
check "uninstall.exe /S uninstalls again (exit status 0)" win_run 'C:\Program Files\orvcfg\uninstall.exe' /S
only_users_file() {
  local got
  got=$(cd "$programs" 2>/dev/null && ls -A | tr '\n' ' ')
  [ "$got" = "site.ini " ] || { echo "    the folder holds: '$got'"; return 1; }
}
check "... leaving the user's file alone (and so the folder), and nothing of its own" only_users_file
everything_else_gone() { gone "$shortcut" && no_key "$uninstall_key" && no_association; }
check "... no shortcut, no uninstall entry, no file type" everything_else_gone

exit $fail
