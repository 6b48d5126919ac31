# Shared by ./run and ./test: installs what the build needs when it is
# missing, then configures and builds into build/. Quiet when all is there.

GHS_PACKAGES=(cmake ninja-build g++ pkg-config libicu-dev libacl1-dev libgtest-dev libsqlite3-dev libexpat1-dev
  libnuspell-dev libxxhash-dev hunspell-ru hunspell-fr hunspell-en-us
  qt6-base-dev qt6-translations-l10n qt6-l10n-tools gettext
  librsvg2-bin desktop-file-utils appstream man-db groff-base bash-completion strace dpkg-dev acl)

# What ./package needs besides: fakeroot for dpkg's tools, lintian to check
# the package.
GHS_PACKAGING_PACKAGES=(fakeroot lintian)

ghs_missing_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  echo "${missing[@]}"
}

ghs_ensure_packages() {
  local missing
  missing=$(ghs_missing_packages "$@")
  [ -z "$missing" ] && return 0
  echo "Installing: $missing"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq >/dev/null
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing >/dev/null
}

# ghs_build SOURCE_DIR BUILD_DIR [cmake options...]
ghs_build() {
  local src=$1 dir=$2
  shift 2
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$src" -B "$dir" -G Ninja "$@" >/dev/null
  fi
  cmake --build "$dir" -- --quiet
}
