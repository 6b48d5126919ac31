# wine for dist/windows/test (sourced): a prefix of the test's own, one
# wineserver kept running for every program the test starts (a cold start
# costs seconds each time), Windows 10 as Qt 6 needs.

# A fresh 64-bit prefix at PATH; no Mono or Gecko asked for.
ghs_fresh_wine_prefix() {
  export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  rm -rf "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  wineserver -p
  # A new prefix says Windows 7; Qt 6 needs 10.
  wine reg add 'HKCU\Software\Wine' /v Version /t REG_SZ /d win10 /f >/dev/null 2>&1
  wineserver -w
}

# Ends the prefix's wineserver and every program still running in it.
ghs_stop_wine() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null || true
}

# Unix folders as a WINEPATH (Z: is the root of the Unix file system).
ghs_wine_path() {
  local folder path=""
  for folder in "$@"; do
    path+="${path:+;}Z:${folder//\//\\}"
  done
  echo "$path"
}
