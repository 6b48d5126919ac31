# The program folder and what is made of it (sourced by dist/windows/build):
# the two programs, every DLL they load, Qt's plugins, the catalogues, the
# dictionaries and the licences; then the installer and the portable zip.

# Where the DLLs a program imports are looked for: the cache's prefix, then
# the cross compiler's runtime (libstdc++, libgcc, winpthread). A DLL found
# in none is the system's (KERNEL32.dll, USER32.dll, ...).
ghs_dll_folders() {
  echo "$GHS_WINDOWS_PREFIX/bin"
  echo "$GHS_WINDOWS_PREFIX/lib"
  dirname "$("$GHS_MINGW-g++-posix" -print-file-name=libstdc++-6.dll)"
  dirname "$("$GHS_MINGW-gcc-posix" -print-file-name=libwinpthread-1.dll)"
}

ghs_imports_of() {
  "$GHS_MINGW-objdump" -p "$1" | sed -n 's/^\s*DLL Name: //p'
}

# Copies into FOLDER every DLL that the given programs and plugins load,
# and the DLLs those load, found by walking their import tables.
ghs_collect_dlls() {
  local folder=$1
  shift
  local -a queue=("$@") search
  mapfile -t search < <(ghs_dll_folders)
  local -A seen=()
  while [ ${#queue[@]} -gt 0 ]; do
    local binary=${queue[0]} dll dir found
    queue=("${queue[@]:1}")
    for dll in $(ghs_imports_of "$binary"); do
      [ -n "${seen[${dll,,}]:-}" ] && continue
      seen[${dll,,}]=1
      found=
      for dir in "${search[@]}"; do
        found=$(find "$dir" -maxdepth 1 -iname "$dll" -print -quit 2>/dev/null)
        [ -n "$found" ] && break
      done
      [ -z "$found" ] && continue
      install -m644 "$found" "$folder/"
      # The cross compiler's runtime comes with its debugging symbols.
      "$GHS_MINGW-strip" --strip-unneeded "$folder/$(basename "$found")"
      queue+=("$found")
    done
  done
}

# The program folder, laid out as the installer installs it and as the zip
# holds it.
ghs_bundle() {
  local build=$1 folder=$2
  ghs_log "laying out $folder"
  rm -rf "$folder"
  mkdir -p "$folder"/{platforms,styles,languages,translations,dictionaries,licences}
  install -m755 "$build/ghstrings.exe" "$build/ghstrings-cli.exe" "$folder/"
  install -m644 "$GHS_WINDOWS_PREFIX/plugins/platforms/qwindows.dll" "$folder/platforms/"
  install -m644 "$GHS_WINDOWS_PREFIX/plugins/styles/qwindowsvistastyle.dll" "$folder/styles/"
  ghs_collect_dlls "$folder" "$folder"/*.exe "$folder/platforms/qwindows.dll" "$folder/styles/qwindowsvistastyle.dll"
  # Qt finds its plugins and its own catalogues beside the program.
  printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' >"$folder/qt.conf"
  install -m644 "$GHS_ROOT"/translations/*.po "$folder/languages/"
  local code
  for code in ja fr; do
    install -m644 /usr/share/qt6/translations/qtbase_$code.qm "$folder/translations/"
  done
  for code in fr_FR ru_RU en_US; do
    install -m644 "/usr/share/hunspell/$code.aff" "/usr/share/hunspell/$code.dic" "$folder/dictionaries/"
  done
  ghs_bundle_licences "$folder/licences"
}

ghs_bundle_licences() {
  local folder=$1 qt=$GHS_WINDOWS_CACHE/src/qtbase-everywhere-src-6.4.2
  install -m644 "$GHS_ROOT/dist/copyright" "$folder/ghstrings.txt"
  install -m644 "$GHS_WINDOWS_DIR/third_party/nuspell-5.1.2-licence/COPYING.LESSER" "$folder/nuspell-lgpl-3.txt"
  install -m644 "$GHS_WINDOWS_DIR/third_party/nuspell-5.1.2-licence/COPYING" "$folder/nuspell-gpl-3.txt"
  install -m644 "$qt/LICENSES/LGPL-3.0-only.txt" "$folder/qt-lgpl-3.txt"
  install -m644 "$GHS_WINDOWS_CACHE/src/icu/LICENSE" "$folder/icu.txt"
  install -m644 /usr/share/doc/hunspell-ru/copyright "$folder/dictionary-ru.txt"
  install -m644 /usr/share/doc/hunspell-fr-classical/copyright "$folder/dictionary-fr.txt" 2>/dev/null ||
    install -m644 /usr/share/doc/hunspell-fr/copyright "$folder/dictionary-fr.txt"
  install -m644 /usr/share/doc/hunspell-en-us/copyright "$folder/dictionary-en.txt"
  install -m644 /usr/share/doc/gcc-mingw-w64-base/copyright "$folder/gcc-runtime.txt"
}

# The installer (NSIS) and the portable zip of the program folder.
ghs_installer() {
  local folder=$1
  local setup=$GHS_WINDOWS_OUT/ghstrings-$GHS_VERSION-setup.exe
  local zip=$GHS_WINDOWS_OUT/ghstrings-$GHS_VERSION-portable.zip
  ghs_log "writing $setup"
  makensis -V2 -DVERSION="$GHS_VERSION" -DPROGRAM_FOLDER="$folder" -DOUTFILE="$setup" \
    -DUNINSTALLER="$(ghs_uninstaller_name)" -DICON="$GHS_WINDOWS_OUT/build/generated/ghstrings.ico" \
    "$GHS_WINDOWS_DIR/installer.nsi"
  ghs_log "writing $zip"
  rm -f "$zip"
  (cd "$(dirname "$folder")" && zip -qr9 "$zip" "$(basename "$folder")")
}

# The uninstaller's name, which the program also reads to tell an installed
# copy from a portable one.
ghs_uninstaller_name() {
  sed -n 's/^inline constexpr const char\* kUninstallerName = "\(.*\)";/\1/p' "$GHS_ROOT/base/user_folders.h"
}
