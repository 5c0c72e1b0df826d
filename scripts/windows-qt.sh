#!/usr/bin/env bash
# Builds Qt for 64-bit Windows, static, from Debian's qt6-base source of the
# same version as the host's Qt (whose tools moc, rcc and uic the Windows
# build uses), and installs it into a cache folder outside the work tree:
#   ${ORV_QT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-~/.cache}/orvcfg}/qt-windows-KEY
# KEY is taken from the source's checksum (the signed .dsc's), the build
# options below, the compiler's version and this recipe's revision, so a
# changed input builds anew and an unchanged one builds nothing. The mark of
# a finished build, orvcfg-qt-complete, is written last, after the install:
# a folder without it (a failed or interrupted build) is removed and built
# again, never used.
# Prints the installed prefix as the last line of standard output; all else
# goes to standard error.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
recipe=1

cache=${ORV_QT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orvcfg}
mkdir -p "$cache"
exec 9> "$cache/qt-windows.lock"
flock 9   # one build at a time per cache

say() { echo "windows-qt: $*" >&2; }

host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
host_cmake_dir=$(dirname "$(dpkg -L qt6-base-dev | grep -m1 '/cmake/Qt6/Qt6Config.cmake$')")
host_cmake_dir=$(dirname "$host_cmake_dir")

# A private apt state with source entries made from the machine's own
# package entries: the machine's lists stay as they are.
apt_state=$cache/apt-src
mkdir -p "$apt_state/lists/partial" "$apt_state/cache/archives/partial" "$apt_state/sources.list.d"
: > "$apt_state/sources.list"
rm -f "$apt_state/sources.list.d/"*
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" > "$apt_state/sources.list.d/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && sed -n 's/^deb[[:space:]]/deb-src /p' "$f" >> "$apt_state/sources.list"
done
apt_opts=(-o "Dir::Etc::SourceList=$apt_state/sources.list" -o "Dir::Etc::SourceParts=$apt_state/sources.list.d"
          -o "Dir::State::Lists=$apt_state/lists" -o "Dir::Cache=$apt_state/cache" -o APT::Sandbox::User=root
          -o Debug::NoLocking=1)

options=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DFEATURE_static_runtime=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF
  # What the program uses: Core, Gui, Widgets, PrintSupport, and Test for its
  # GUI tests; the Windows platform plugin and the offscreen one (which needs
  # FreeType) for the tests; the bundled third-party libraries.
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF -DFEATURE_zstd=OFF
  # No Direct2D platform plugin; Direct2D itself stays, as Qt builds its
  # DirectWrite font engine (the Windows platform's default) only with it.
  -DFEATURE_direct2d1_1=OFF
  # Without OpenGL, its dynamic loading too (the Windows platform plugin does not build otherwise).
  -DFEATURE_dynamicgl=OFF
  # Wacom's wintab.h is not in the source.
  -DFEATURE_tabletevent=OFF
  -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_png=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
)
compiler=$(x86_64-w64-mingw32-g++-posix --version | head -n 1)

say "looking up Debian's qt6-base $host_version"
apt-get "${apt_opts[@]}" update -qq >&2 || { say "cannot read the package source lists"; exit 1; }
dsc_line=$(apt-get "${apt_opts[@]}" --print-uris source "qt6-base=$host_version" 2>/dev/null | grep "\.dsc'" || true)
[ -n "$dsc_line" ] || { say "qt6-base $host_version has no source package in the package sources"; exit 1; }
dsc_sum=$(echo "$dsc_line" | awk '{print $4}')
key=$(printf '%s\n' "$recipe" "$dsc_sum" "$compiler" "${options[@]}" | sha256sum | cut -c1-16)
prefix=$cache/qt-windows-$key

if [ -f "$prefix/orvcfg-qt-complete" ]; then
  say "found $prefix"
  echo "$prefix"
  exit 0
fi

say "building Qt $host_version for Windows into $prefix (about half an hour on two cores)"
work=$cache/build-$key
rm -rf "$work" "$prefix"
mkdir -p "$work"
(cd "$work" && apt-get "${apt_opts[@]}" source -qq --download-only "qt6-base=$host_version" >&2)
dsc=$(ls "$work"/qt6-base_*.dsc)
# Debian's patches are applied (its security fixes among them).
dpkg-source -q -x "$dsc" "$work/src" > /dev/null 2>&1 || { say "cannot unpack $dsc"; exit 1; }

launcher=()
if command -v ccache > /dev/null; then
  export CCACHE_BASEDIR=$work CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$work/src" -B "$work/build" -G Ninja "${launcher[@]}" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" \
  -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" > "$work/configure.log" 2>&1 \
  || { tail -60 "$work/configure.log" >&2; say "configuring failed: $work/configure.log"; exit 1; }
cmake --build "$work/build" -j "$(nproc)" > "$work/build.log" 2>&1 \
  || { tail -60 "$work/build.log" >&2; say "building failed: $work/build.log"; exit 1; }
cmake --install "$work/build" > "$work/install.log" 2>&1 \
  || { tail -30 "$work/install.log" >&2; say "installing failed: $work/install.log"; exit 1; }
{
  echo "qt6-base $host_version"
  echo "$dsc_line"
  echo "$compiler"
  printf '%s\n' "${options[@]}"
} > "$prefix/orvcfg-qt-complete.tmp"
mv "$prefix/orvcfg-qt-complete.tmp" "$prefix/orvcfg-qt-complete"
rm -rf "$work"
say "built $prefix"
echo "$prefix"
