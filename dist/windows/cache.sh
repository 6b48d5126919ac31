# The cache of cross-built libraries (sourced by dist/windows/build). Each
# part has a recipe, a shell function; a part is built when the stamp in
# stamps/ differs from its recipe's key (the function's text, the compiler,
# the toolchain file, the source it unpacks and the keys of the parts it
# builds on), and reused otherwise. Everything goes into one prefix.

GHS_CACHE_SOURCES=$GHS_WINDOWS_CACHE/sources
GHS_CACHE_SRC=$GHS_WINDOWS_CACHE/src
GHS_CACHE_BUILD=$GHS_WINDOWS_CACHE/build
GHS_CACHE_STAMPS=$GHS_WINDOWS_CACHE/stamps

# Debian source packages: the same Qt as the host's qt6-base-dev, whose moc,
# rcc and uic the cross build runs.
ghs_source_packages() {
  local qt_version
  qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
  echo "qt6-base=$qt_version icu xxhash sqlite3 expat googletest"
}

ghs_ensure_deb_src() {
  if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    ghs_log "adding deb-src lines for the machine's Debian archive"
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      >/etc/apt/sources.list.d/ghstrings-debian-src.sources
    apt-get update -qq >/dev/null
  fi
}

ghs_fetch_sources() {
  mkdir -p "$GHS_CACHE_SOURCES"
  local package name
  for package in $(ghs_source_packages); do
    name=${package%%=*}
    if ! ls "$GHS_CACHE_SOURCES/${name}_"*.orig.tar.* >/dev/null 2>&1; then
      ghs_ensure_deb_src
      ghs_log "fetching the Debian source of $name"
      (cd "$GHS_CACHE_SOURCES" && apt-get source --download-only -qq "$package" >/dev/null) ||
        (apt-get update -qq >/dev/null &&
          cd "$GHS_CACHE_SOURCES" && apt-get source --download-only -qq "$package" >/dev/null)
    fi
  done
}

# The upstream tarball of a source package.
ghs_orig_tarball() {
  ls "$GHS_CACHE_SOURCES/${1}_"*.orig.tar.* | grep -v -- '-www\|\.asc$' | head -1
}

# Unpacks a tarball afresh into src/ and prints the tree's path.
ghs_unpack() {
  local tarball=$1 tree=$2
  rm -rf "${GHS_CACHE_SRC:?}/$tree"
  mkdir -p "$GHS_CACHE_SRC"
  tar xf "$tarball" -C "$GHS_CACHE_SRC"
  echo "$GHS_CACHE_SRC/$tree"
}

ghs_nice() {
  nice -n 10 "$@"
}

ghs_cross_cmake() {
  local source=$1 build=$2
  shift 2
  ghs_nice cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$GHS_TOOLCHAIN" -DCMAKE_INSTALL_PREFIX="$GHS_WINDOWS_PREFIX" \
    -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@" >/dev/null
  ghs_nice cmake --build "$build" -j2 -- --quiet
  cmake --install "$build" >/dev/null
}

# ------------------------------------------------------------------ recipes

# xxHash is used from its header alone, as on Linux.
recipe_xxhash() {
  local tree
  tree=$(ghs_unpack "$(ghs_orig_tarball xxhash)" xxHash-0.8.1)
  install -Dm644 "$tree/xxhash.h" "$GHS_WINDOWS_PREFIX/include/xxhash.h"
  install -Dm644 "$tree/LICENSE" "$GHS_WINDOWS_PREFIX/share/licenses/xxhash/LICENSE"
  mkdir -p "$GHS_WINDOWS_PREFIX/lib/pkgconfig"
  cat >"$GHS_WINDOWS_PREFIX/lib/pkgconfig/libxxhash.pc" <<EOF
prefix=$GHS_WINDOWS_PREFIX
includedir=\${prefix}/include
Name: libxxhash
Description: extremely fast hash algorithm (header only)
Version: 0.8.1
Cflags: -I\${includedir} -DXXH_INLINE_ALL
EOF
}

# SQLite: the amalgamation made on the host (tclsh), compiled by the cross
# compiler into a static library.
recipe_sqlite() {
  local tree build=$GHS_CACHE_BUILD/sqlite
  tree=$(ghs_unpack "$(ghs_orig_tarball sqlite3)" sqlite3-3.40.1)
  rm -rf "$build" && mkdir -p "$build"
  (cd "$build" && "$tree/configure" >/dev/null && ghs_nice make -s sqlite3.c >/dev/null)
  (cd "$build" &&
    ghs_nice "$GHS_MINGW-gcc-posix" -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_DEFAULT_FOREIGN_KEYS=1 \
      -c sqlite3.c -o sqlite3.o &&
    "$GHS_MINGW-gcc-ar-posix" rcs libsqlite3.a sqlite3.o)
  install -Dm644 "$build/sqlite3.h" "$GHS_WINDOWS_PREFIX/include/sqlite3.h"
  install -Dm644 "$build/sqlite3ext.h" "$GHS_WINDOWS_PREFIX/include/sqlite3ext.h"
  install -Dm644 "$build/libsqlite3.a" "$GHS_WINDOWS_PREFIX/lib/libsqlite3.a"
  cat >"$GHS_WINDOWS_PREFIX/lib/pkgconfig/sqlite3.pc" <<EOF
prefix=$GHS_WINDOWS_PREFIX
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: SQLite
Description: SQL database engine
Version: 3.40.1
Libs: -L\${libdir} -lsqlite3
Cflags: -I\${includedir}
EOF
}

recipe_expat() {
  local tree
  tree=$(ghs_unpack "$(ghs_orig_tarball expat)" libexpat-R_2_5_0)
  ghs_cross_cmake "$tree/expat" "$GHS_CACHE_BUILD/expat" -DEXPAT_SHARED_LIBS=OFF \
    -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF
}

recipe_googletest() {
  local tree
  tree=$(ghs_unpack "$(ghs_orig_tarball googletest)" googletest-release-1.12.1)
  ghs_cross_cmake "$tree" "$GHS_CACHE_BUILD/googletest" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
}

# ICU cross-builds from a host build of the same tree, whose tools make the
# data library.
recipe_icu() {
  local tree host=$GHS_CACHE_BUILD/icu-host cross=$GHS_CACHE_BUILD/icu
  tree=$(ghs_unpack "$(ghs_orig_tarball icu)" icu)
  rm -rf "$host" "$cross" && mkdir -p "$host" "$cross"
  (cd "$host" && ghs_nice "$tree/source/configure" --disable-tests --disable-samples >/dev/null &&
    ghs_nice make -s -j2 >/dev/null)
  (cd "$cross" &&
    CC=$GHS_MINGW-gcc-posix CXX=$GHS_MINGW-g++-posix CXXFLAGS="-O2 -std=c++17" \
      ghs_nice "$tree/source/configure" --host=$GHS_MINGW --with-cross-build="$host" \
      --prefix="$GHS_WINDOWS_PREFIX" --enable-shared --disable-static --disable-tests \
      --disable-samples --disable-extras --disable-tools >/dev/null &&
    ghs_nice make -s -j2 >/dev/null && make -s install >/dev/null)
}

# Nuspell, kept in the repository (Debian does not serve its source).
recipe_nuspell() {
  local tree
  tree=$(ghs_unpack "$GHS_WINDOWS_DIR/third_party/nuspell-5.1.2.tar.gz" nuspell-5.1.2)
  ghs_cross_cmake "$tree" "$GHS_CACHE_BUILD/nuspell" -DBUILD_SHARED_LIBS=ON \
    -DBUILD_TESTING=OFF -DBUILD_TOOLS=OFF -DBUILD_DOCS=OFF
}

# Qt's configure arguments; the toolchain file is the checkout's own.
ghs_qt_configure_arguments() {
  printf '%s\n' -release -shared -xplatform win32-g++ -qt-host-path /usr \
    -prefix "$GHS_WINDOWS_PREFIX" -nomake examples -nomake tests -no-opengl -no-dbus -no-icu \
    -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-xml \
    -no-feature-vulkan -no-feature-tabletevent -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg \
    -qt-harfbuzz -qt-freetype -- "-DCMAKE_TOOLCHAIN_FILE=$GHS_TOOLCHAIN" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
}

# The arguments a configured tree was made with, the toolchain file named by
# the hash of its content, so that a tree configured from another checkout
# with the same toolchain counts as the same recipe.
ghs_normalized_arguments() {
  local line
  while IFS= read -r line; do
    case $line in
    -DCMAKE_TOOLCHAIN_FILE=*) echo "toolchain $(sha256sum <"${line#*=}" | cut -d' ' -f1)" ;;
    *) echo "$line" ;;
    esac
  done
}

# Qt: about a thousand steps. A tree already configured with the same
# arguments (a build that was interrupted, or made by hand from another
# checkout) is finished rather than started over.
recipe_qt() {
  local tree=$GHS_CACHE_SRC/qtbase-everywhere-src-6.4.2 build=$GHS_CACHE_BUILD/qt
  local wanted
  wanted=$(ghs_qt_configure_arguments | ghs_normalized_arguments)
  if [ ! -f "$build/config.opt" ] || [ ! -d "$tree" ] ||
    [ "$(ghs_normalized_arguments <"$build/config.opt")" != "$wanted" ]; then
    tree=$(ghs_unpack "$(ghs_orig_tarball qt6-base)" qtbase-everywhere-src-6.4.2)
    rm -rf "$build" && mkdir -p "$build"
    local arguments
    mapfile -t arguments < <(ghs_qt_configure_arguments)
    (cd "$build" && ghs_nice "$tree/configure" "${arguments[@]}" >"$build/configure.log" 2>&1)
  fi
  ghs_nice cmake --build "$build" -j2 -- --quiet
  cmake --install "$build" >/dev/null
}

# The order parts are built in, and what each builds on.
GHS_CACHE_PARTS=(xxhash sqlite expat googletest icu nuspell qt)
declare -A GHS_CACHE_NEEDS=([nuspell]="icu")

ghs_recipe_key() {
  local part=$1 needed
  {
    declare -f "recipe_$part"
    "$GHS_MINGW-g++-posix" --version | head -1
    sha256sum <"$GHS_TOOLCHAIN"
    [ "$part" = qt ] && ghs_qt_configure_arguments | ghs_normalized_arguments
    [ "$part" = qt ] && ghs_source_packages
    for needed in ${GHS_CACHE_NEEDS[$part]:-}; do
      cat "$GHS_CACHE_STAMPS/$needed" 2>/dev/null
    done
  } | sha256sum | cut -d' ' -f1
}

# Builds a part unless its stamp matches its recipe.
ghs_cache_part() {
  local part=$1 key
  key=$(ghs_recipe_key "$part")
  if [ "$(cat "$GHS_CACHE_STAMPS/$part" 2>/dev/null)" = "$key" ]; then
    return 0
  fi
  ghs_log "building $part into $GHS_WINDOWS_PREFIX"
  rm -f "$GHS_CACHE_STAMPS/$part"
  mkdir -p "$GHS_WINDOWS_PREFIX/lib/pkgconfig" "$GHS_CACHE_BUILD" "$GHS_CACHE_STAMPS"
  "recipe_$part"
  echo "$key" >"$GHS_CACHE_STAMPS/$part"
}
