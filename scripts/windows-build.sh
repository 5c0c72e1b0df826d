#!/usr/bin/env bash
# Configures and builds one Windows build folder with mingw-w64 and the
# static Qt for Windows (built or found by scripts/windows-qt.sh):
#   scripts/windows-build.sh DIR [cmake options...]
set -euo pipefail
dir=$1; shift
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh" windows
qt=$(bash "$root/scripts/windows-qt.sh" | tail -n 1)
toolchain=$qt/lib/cmake/Qt6/qt.toolchain.cmake
# A folder configured with another Qt (an earlier cache entry) starts anew:
# CMake keeps the toolchain of a folder's first configuration.
if [ -f "$root/$dir/CMakeCache.txt" ] &&
   ! grep -qxF "CMAKE_TOOLCHAIN_FILE:FILEPATH=$toolchain" "$root/$dir/CMakeCache.txt"; then
  rm -rf "${root:?}/$dir"
fi
# Qt's toolchain file finds the Windows Qt; it chains to the project's own
# for the compilers (named here, as the cached Qt may come from another work tree).
bash "$root/scripts/build.sh" "$dir" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" "$@"
