# Shared by dist/windows/build and dist/windows/test: where the cross-built
# libraries, the Windows build and the wine prefix live, and the packages
# both need.

GHS_WINDOWS_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
GHS_ROOT=$(cd "$GHS_WINDOWS_DIR/../.." && pwd)
GHS_TOOLCHAIN=$GHS_WINDOWS_DIR/mingw-w64.cmake
GHS_MINGW=x86_64-w64-mingw32

# The cache of cross-built libraries, outside the repository: sources/ the
# Debian source packages, src/ their unpacked trees, build/ the build trees,
# prefix/ what they install, stamps/ the recipe each part was built by.
GHS_WINDOWS_CACHE=${GHS_WINDOWS_CACHE:-$HOME/.cache/ghstrings-windows}
GHS_WINDOWS_PREFIX=$GHS_WINDOWS_CACHE/prefix
export GHS_WINDOWS_PREFIX

# What the Windows build makes: build/ the programs and tests, GHStrings/
# the program folder that the installer and the zip hold.
GHS_WINDOWS_OUT=$GHS_ROOT/build-windows
GHS_VERSION=$(sed -n 's/^project(GHStrings VERSION \([0-9.]*\).*/\1/p' "$GHS_ROOT/CMakeLists.txt")

GHS_WINDOWS_PACKAGES=(cmake ninja-build ccache pkg-config dpkg-dev tcl
  g++-mingw-w64-x86-64-posix wine wine64 nsis zip unzip xvfb xdotool imagemagick librsvg2-bin
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n qt6-l10n-tools
  hunspell-ru hunspell-fr hunspell-en-us)

# The cross build's pkg-config sees the prefix's libraries only.
ghs_cross_pkg_config_env() {
  export PKG_CONFIG_LIBDIR=$GHS_WINDOWS_PREFIX/lib/pkgconfig
  unset PKG_CONFIG_PATH
}

ghs_log() {
  printf '[%s] %s\n' "$(date +%H:%M:%S)" "$*"
}
