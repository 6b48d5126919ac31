#!/usr/bin/env bash
# guard.sh SOURCE BUILD PREFIX: compiles the core and the converter with the
# Windows cross compiler against the libraries in PREFIX (run by the test
# windows_core; see guard.cmake).
set -euo pipefail
source=$1 build=$2 prefix=$3
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
unset PKG_CONFIG_PATH
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$source/dist/windows/mingw-w64.cmake" -DGHS_WINDOWS_PREFIX="$prefix" \
    -DGHS_BUILD_UI=OFF -DGHS_BUILD_TESTS=OFF \
    -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
fi
nice -n 10 cmake --build "$build" --target ghstrings-cli -- --quiet
