#!/usr/bin/env bash
# Packs the Windows programs into DIST_DIR: orvcfg-windows-x86_64.zip (the
# folder orvcfg-windows-x86_64 with orvcfg.exe, orvcfg-cli.exe and README.txt)
# and the installer orvcfg-setup-VERSION-x86_64.exe (installer.nsi).
#   pack.sh VERSION ORVCFG_EXE ORVCFG_CLI_EXE WORK_DIR DIST_DIR
# WORK_DIR is emptied and used for the files as packed (stripped programs,
# the README with CR LF line ends).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 5 ] || { echo "usage: pack.sh VERSION ORVCFG_EXE ORVCFG_CLI_EXE WORK_DIR DIST_DIR" >&2; exit 2; }
version=$1 gui=$2 cli=$3 work=$4 dist=$5
# Four numbers, as Windows' version resources hold them.
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "pack.sh: version $version is not A.B.C.D" >&2; exit 2; }
for f in "$gui" "$cli"; do
  [ -f "$f" ] || { echo "pack.sh: $f is not there (not built?)" >&2; exit 1; }
done

name=orvcfg-windows-x86_64
rm -rf "$work"
mkdir -p "$work/$name" "$dist"
work=$(cd "$work" && pwd)
dist=$(cd "$dist" && pwd)
cp "$gui" "$work/$name/orvcfg.exe"
cp "$cli" "$work/$name/orvcfg-cli.exe"
x86_64-w64-mingw32-strip "$work/$name/orvcfg.exe" "$work/$name/orvcfg-cli.exe"
# The README with Windows line ends, so that Notepad of any age shows its lines.
sed 's/$/\r/' "$here/README.txt" > "$work/$name/README.txt"

rm -f "$dist/$name.zip"
(cd "$work" && cmake -E tar cf "$dist/$name.zip" --format=zip "$name")
ls "$dist/$name.zip"

rm -f "$dist"/orvcfg-setup-*-x86_64.exe
setup=$dist/orvcfg-setup-$version-x86_64.exe
makensis -V2 -WX -INPUTCHARSET UTF8 "-DVERSION=$version" "-DPROGRAMS=$work/$name" "-DOUTFILE=$setup" \
  "$here/installer.nsi"
ls "$setup"
