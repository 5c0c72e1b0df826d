#!/usr/bin/env bash
# Builds the Debian package (./package) and tests it as a user would get it:
# lintian without errors, the desktop entry and AppStream file valid, then
# the package installed for real (apt-get, when root and no orvcfg package is
# installed already) or else unpacked into a temporary root, and from there:
# orvcfg-cli's factory bytes, a report written from another folder (its part
# found in libexec), the window program started offscreen, its 1-Wire helper
# found in libexec, manual pages and bash completion; at last the package purged and nothing of it left.
# Then the Windows zip and installer (scripts/package-test-windows.sh).
# ORV_PACKAGE_TEST_UNPACK=1 unpacks even as root, leaving the system alone.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

fail=0
ok() { echo "  ok: $*"; }
bad() { echo "  FAILED: $*"; fail=1; }
check() {  # check DESCRIPTION COMMAND...
  local what=$1; shift
  if "$@"; then ok "$what"; else bad "$what"; fi
}

./package
deb=$(ls dist/orvcfg_*.deb)
version=$(dpkg-deb -f "$deb" Version)
tmp=$(mktemp -d)
installed_here=""
cleanup() {
  if [ -n "$installed_here" ]; then apt-get purge -y -q -o DPkg::Lock::Timeout=300 orvcfg > /dev/null 2>&1 || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT

echo "-- the package's files"
if lintian --fail-on error --display-info "$deb" > "$tmp/lintian.txt" 2>&1; then
  ok "lintian reports no error"
else
  bad "lintian"
fi
grep -v "running with root privileges" "$tmp/lintian.txt" | sed 's/^/    /' || true
mkdir -p "$tmp/unpacked"
dpkg-deb -x "$deb" "$tmp/unpacked"
u="$tmp/unpacked/usr"
# The print module's folder follows the system's library folder (lib/<multiarch>/orvcfg on Debian).
module=$(find "$u/lib" -name orvcfg-print.so -print -quit)
module_dir=/usr/${module#"$u/"}
module_dir=${module_dir%/*}
check "desktop-file-validate" desktop-file-validate "$u/share/applications/ru.volmar.orvcfg.desktop"
check "appstreamcli validate" appstreamcli validate --no-net "$u/share/metainfo/ru.volmar.orvcfg.metainfo.xml"
check "update-mime-database takes the file type" \
  bash -c "mkdir -p '$tmp/mime/packages' && cp '$u/share/mime/packages/ru.volmar.orvcfg.xml' '$tmp/mime/packages/' &&
           update-mime-database '$tmp/mime' && test -s '$tmp/mime/application/x-orvcfg-cry.xml'"
title_is_versioned() { grep -a -q -F "IP/GPRS\" v.$version   =>   " "$u/bin/orvcfg"; }
check "the window title carries the package's version $version" title_is_versioned
no_runpath() {
  local f found=0
  for f in "$u/bin/orvcfg" "$u/bin/orvcfg-cli" "$u/libexec/orvcfg/orvcfg-1wire" "$u/libexec/orvcfg/orvcfg-report" \
    "$module"; do
    if readelf -d "$f" | grep -E -q "RPATH|RUNPATH"; then echo "    $f has a RUNPATH"; found=1; fi
  done
  return $found
}
check "no RPATH or RUNPATH in the programs" no_runpath
# Qt PrintSupport is loaded with the print module, only when the operator prints.
print_module_apart() {
  [ -n "$module" ] && readelf -d "$u/bin/orvcfg" | grep -q "libQt6Widgets" &&
    ! readelf -d "$u/bin/orvcfg" | grep -q "PrintSupport" &&
    readelf -d "$module" | grep -q "libQt6PrintSupport" &&
    nm -D --defined-only "$module" | grep -q " T orv_print_report$"
}
check "the print module ($module_dir) holds Qt PrintSupport; orvcfg does not link it" print_module_apart
# orvcfg looks for it at bin/../<libdir>/orvcfg: that path is compiled into the program.
module_where_looked_for() { grep -a -q -F "/../${module_dir#/usr/}/" "$u/bin/orvcfg"; }
check "orvcfg looks for the print module where the package puts it" module_where_looked_for
bindnow() { readelf -d "$module" | grep -q -E "BIND_NOW|FLAGS.*NOW"; }
check "the print module is linked with the package's hardening (bind now)" bindnow

# Where the package's files are: installed for real, or unpacked.
if [ "$(id -u)" -eq 0 ] && [ "${ORV_PACKAGE_TEST_UNPACK:-0}" != 1 ] && ! dpkg-query -W -f='${Status}' orvcfg 2>/dev/null | grep -q "ok installed"; then
  echo "-- installing with apt-get"
  installed_here=1
  apt-get install -y -q -o DPkg::Lock::Timeout=300 "$root/$deb" > "$tmp/apt.log" 2>&1 \
    || { cat "$tmp/apt.log"; bad "apt-get install"; exit 1; }
  prefix=/usr
  dpkg -L orvcfg > "$tmp/files.txt"
else
  echo "-- unpacked into $tmp/unpacked (not root, asked to, or an orvcfg package is installed already)"
  prefix=$u
  dpkg-deb -c "$deb" | awk '{print $NF}' | sed "s|^\./|$tmp/unpacked/|" > "$tmp/files.txt"
fi

echo "-- the installed programs, from another folder"
mkdir -p "$tmp/work" "$tmp/config"
cd "$tmp/work"
# A user's session: no test hooks, settings in a folder of the test's own.
user_env=(env -u ORV_1WIRE_HELPER -u ORV_1WIRE_OPTIONS -u ORV_OWCAPI_LIBRARY -u ORVCFG_QUIT_WHEN_SHOWN
  -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY -u ORV_MODAL_MUST_BE_ANSWERED XDG_CONFIG_HOME="$tmp/config")

"${user_env[@]}" "$prefix/bin/orvcfg-cli" defaults > defaults.ini
"$root/build-package/app/orvcfg-cli" defaults > expected.ini
check "orvcfg-cli defaults gives the build tree's factory bytes" cmp -s defaults.ini expected.ini
check "... 616 lines of 45 characters and CR LF" test "$(wc -c < defaults.ini)" -eq $((616 * 47))

cp "$root/tests/fixtures/full.ini" full.ini
report_ok() {  # report_ok [PREFIX]: orvcfg-cli runs its report part from PREFIX/libexec/orvcfg
  local p=${1:-$prefix}
  rm -f report.pdf
  [ -x "$p/libexec/orvcfg/orvcfg-report" ] && [ ! -e "$p/bin/orvcfg-report" ] &&
    "${user_env[@]}" "$p/bin/orvcfg-cli" report full.ini -o report.pdf &&
    [ "$(head -c 5 report.pdf)" = "%PDF-" ] &&
    pdfinfo report.pdf | grep -E -q "^Pages: +[1-9]"
}
check "orvcfg-cli report full.ini -o report.pdf without a display" report_ok

shown_and_quit() {
  "${user_env[@]}" QT_QPA_PLATFORM=offscreen ORVCFG_QUIT_WHEN_SHOWN=1 timeout 60 "$prefix/bin/orvcfg" full.ini
}
check "orvcfg starts offscreen with a file and quits once shown" shown_and_quit

# The window program starts its helper 300 ms after it is shown; with owfs's
# simulated adapter the helper stays, so it can be seen as the program's child.
helper_found() {  # helper_found PREFIX
  "${user_env[@]}" QT_QPA_PLATFORM=offscreen ORV_1WIRE_OPTIONS=--fake=01.123456789ABC \
    "$1/bin/orvcfg" > /dev/null 2>&1 &
  local pid=$! want found="" i p
  want=$(readlink -f "$1/libexec/orvcfg/orvcfg-1wire")
  for i in $(seq 100); do  # a child is the program itself until it has run the helper
    for p in /proc/[0-9]*; do
      [ "$(awk '{print $4}' "$p/stat" 2>/dev/null)" = "$pid" ] || continue
      [ "$(readlink "$p/exe" 2>/dev/null)" = "$want" ] && found=1 && break 2
    done
    sleep 0.1
  done
  local running=0
  kill -0 "$pid" 2> /dev/null && running=1
  kill "$pid" 2> /dev/null
  wait "$pid" 2> /dev/null || true
  [ $running -eq 1 ] || echo "    the program had ended by itself"
  [ -n "$found" ] && [ $running -eq 1 ]
}
check "orvcfg starts its 1-Wire helper from libexec/orvcfg" helper_found "$prefix"
cmake --install "$root/build-package" --prefix "$tmp/prefix" > /dev/null
check "... also when installed under another prefix (cmake --install)" helper_found "$tmp/prefix"
check "orvcfg-cli report also when installed under another prefix (cmake --install)" report_ok "$tmp/prefix"

commands=$("$prefix/bin/orvcfg-cli" --help | awk '$1 == "orvcfg-cli" {print $2}')
man_lists_commands() {
  local page missing=0 c
  page=$(MANWIDTH=100 man -l "$prefix/share/man/man1/orvcfg-cli.1.gz" 2> "$tmp/man.err")
  [ -s "$tmp/man.err" ] && { cat "$tmp/man.err"; missing=1; }
  for c in $commands; do
    # In the synopsis, and as an entry of COMMANDS.
    grep -q -E "^ {7}orvcfg-cli $c( |$)" <<< "$page" || { echo "    not in the synopsis: $c"; missing=1; }
    grep -q -E "^ {7}$c( |$)" <<< "$page" || { echo "    not under COMMANDS: $c"; missing=1; }
  done
  return $missing
}
check "orvcfg-cli(1) shows every sub-command of --help ($(echo $commands))" man_lists_commands
man_warnings() {
  local f out
  for f in "$prefix"/share/man/man1/orvcfg*.1.gz; do
    out=$(LC_ALL=C.UTF-8 man --warnings -l -Tutf8 -Z "$f" 2>&1 > /dev/null) || return 1
    [ -z "$out" ] || { echo "$out"; return 1; }
  done
}
check "manual pages without groff warnings" man_warnings
if [ "$prefix" = /usr ]; then
  check "man orvcfg-cli finds the installed page" test "$(man -w orvcfg-cli)" = /usr/share/man/man1/orvcfg-cli.1.gz
fi

# Completion as bash loads it on demand from the installed folder.
complete_words() {  # complete_words WORD... (the last is the one completed)
  XDG_DATA_DIRS="$prefix/share" bash -c '
    source /usr/share/bash-completion/bash_completion
    __load_completion orvcfg-cli || exit 1
    COMP_WORDS=(orvcfg-cli "$@"); COMP_CWORD=$#
    COMP_LINE="${COMP_WORDS[*]}"; COMP_POINT=${#COMP_LINE}
    _orvcfg_cli orvcfg-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
    printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort | tr "\n" " "' _ "$@"
}
mkdir -p "$tmp/files" && cd "$tmp/files" && touch a.ini B.CRY c.txt d.pdf && mkdir sub
completes() {  # completes "EXPECTED" WORD...
  local expected=$1 got; shift
  got=$(complete_words "$@")
  [ "$got" = "$expected" ] || { echo "    $* -> '$got', not '$expected'"; return 1; }
}
check "orvcfg-cli <TAB> completes every sub-command" \
  completes "$(printf "%s\n" $commands --help --version | LC_ALL=C sort | tr "\n" " ")" ""
check "orvcfg-cli check <TAB> proposes configuration files and folders" completes "B.CRY a.ini sub " check ""
check "orvcfg-cli report a.ini -o <TAB> proposes PDF files" completes "d.pdf sub " report a.ini -o ""
check "orvcfg-cli report a.ini -<TAB> proposes the options" completes "--help --key --key-file -o " report a.ini -
check "orvcfg-cli check a.ini <TAB> proposes more configuration files" completes "B.CRY a.ini sub " check a.ini ""
check "orvcfg-cli normalize a.ini -o <TAB> proposes folders" completes "sub " normalize a.ini -o ""
cd "$tmp"

if [ -n "$installed_here" ]; then
  check "the desktop database opens .cry files with the program" \
    grep -q "application/x-orvcfg-cry=.*ru.volmar.orvcfg.desktop" /usr/share/applications/mimeinfo.cache
  check "the MIME database knows the file type" test -e /usr/share/mime/application/x-orvcfg-cry.xml
  echo "-- purging"
  apt-get purge -y -q -o DPkg::Lock::Timeout=300 orvcfg > "$tmp/apt.log" 2>&1 || { cat "$tmp/apt.log"; bad "apt-get purge"; }
  installed_here=""
  left=()
  while read -r f; do
    [ -d "$f" ] && continue  # shared folders (/usr/share/...) stay; the package's own are checked below
    [ -e "$f" ] && left+=("$f")
  done < "$tmp/files.txt"
  for d in /usr/libexec/orvcfg "$module_dir" /usr/share/doc/orvcfg /usr/share/mime/application/x-orvcfg-cry.xml; do
    [ -e "$d" ] && left+=("$d")
  done
  grep -q "ru.volmar.orvcfg" /usr/share/applications/mimeinfo.cache 2>/dev/null && left+=("mimeinfo.cache entry")
  check "purged without leftovers (${#left[@]} left: ${left[*]:-none})" test ${#left[@]} -eq 0
  check "dpkg knows no orvcfg package any more" \
    bash -c "! dpkg-query -W -f='\${Status}' orvcfg 2>/dev/null | grep -q installed"
fi

# The Windows zip and installer, with the factory bytes of the Linux build.
bash "$root/scripts/package-test-windows.sh" "$root/dist" "$tmp/work/defaults.ini" "$version" || fail=1

if [ $fail -eq 0 ]; then echo "-- package test passed"; else echo "-- package test FAILED"; fi
exit $fail
