#!/usr/bin/env bash
# Installs the build into a temporary prefix with `cmake --install` and checks
# one part of the installed tree:
#
#   check_install.sh CHECK BUILD_DIR
#
#   tree        every file in its place, icon sizes, desktop entry and
#               AppStream metainfo validate
#   manuals     both manual pages render without warnings, and the
#               converter's page names every command, option and extension
#               of its --help
#   converter   the installed converter's --version and a conversion
#   catalogues  the installed editor, on the offscreen platform, opens its
#               interface catalogue from the data folder, prefers one beside
#               the executable, and still finds it when the prefix is moved
#   completion  bash completion of commands, options and file names
#
# Needs no network and no root; prints nothing when the check passes.
set -euo pipefail

check=$1
build=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$HOME"

readonly app_id=org.example.ghstrings
readonly version=1.3.0.0
readonly icon_sizes=(16 24 32 48 64 128 256)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

install_prefix() {
    cmake --install "$build" --prefix "$1" >"$work/install.log" 2>&1 || {
        cat "$work/install.log" >&2
        fail "cmake --install into $1"
    }
}

# The width and height stored in a PNG file's header.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'
}

check_tree() {
    install_prefix "$prefix"
    local expected=(
        bin/ghstrings bin/ghstrings-cli
        share/ghstrings/languages/ghstrings.fr.po share/ghstrings/languages/ghstrings.ja.po
        "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml"
        "share/icons/hicolor/scalable/apps/$app_id.svg"
        share/man/man1/ghstrings.1.gz share/man/man1/ghstrings-cli.1.gz
        share/bash-completion/completions/ghstrings-cli
        share/doc/ghstrings/copyright share/doc/ghstrings/changelog.gz
    )
    local file size
    for file in "${expected[@]}"; do
        [ -f "$prefix/$file" ] || fail "$file is not installed"
    done
    [ -x "$prefix/bin/ghstrings" ] && [ -x "$prefix/bin/ghstrings-cli" ] || fail "the programs are not executable"
    for size in "${icon_sizes[@]}"; do
        file=$prefix/share/icons/hicolor/${size}x$size/apps/$app_id.png
        [ -f "$file" ] || fail "the ${size} px icon is not installed"
        [ "$(png_size "$file")" = "${size}x$size" ] || fail "$file is $(png_size "$file"), not ${size}x$size"
    done

    local desktop=$prefix/share/applications/$app_id.desktop
    desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 || true
    [ ! -s "$work/desktop.log" ] || fail "desktop-file-validate: $(cat "$work/desktop.log")"
    grep -qx "Exec=ghstrings %F" "$desktop" || fail "the desktop entry does not start the editor with %F"
    grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry names another icon"

    local metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
    appstreamcli validate --no-net --pedantic "$metainfo" >"$work/metainfo.log" 2>&1 ||
        fail "appstreamcli validate: $(cat "$work/metainfo.log")"
    grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$metainfo" || fail "the metainfo lacks release $version"
    grep -q "<caption>..*</caption>" "$metainfo" || fail "the metainfo's screenshot has no caption"
}

# Renders a page as man shows it; groff's warnings (and man's) go to stderr.
render_page() {
    MANWIDTH=80 man --warnings -l "$1" 2>"$work/render.log" || fail "man -l $1"
    [ ! -s "$work/render.log" ] || fail "man -l $1 warns: $(cat "$work/render.log")"
}

check_manuals() {
    install_prefix "$prefix"
    local page
    for page in ghstrings ghstrings-cli; do
        render_page "$prefix/share/man/man1/$page.1.gz" >"$work/$page.txt"
        grep -q "^NAME" "$work/$page.txt" || fail "$page.1 has no NAME section"
    done
    grep -q "ghstrings $version" "$work/ghstrings-cli.txt" || fail "ghstrings-cli.1 is not of version $version"

    # The converter's page must keep up with its --help: each command (the
    # word after the program on a usage line) and each option that --help
    # shows has an item of its own in the rendered page, and each file
    # extension is mentioned.
    "$prefix/bin/ghstrings-cli" --help >"$work/help.txt"
    # man renders hyphens and minus signs as U+2010 and U+2212 in UTF-8.
    sed 's/\xe2\x80\x90/-/g; s/\xe2\x88\x92/-/g' "$work/ghstrings-cli.txt" >"$work/page.txt"
    local found=0 word
    for word in $(sed -n 's/^ *ghstrings-cli \([a-z][a-z-]*\).*/\1/p' "$work/help.txt" | sort -u); do
        grep -qE "^ +$word( |\$)" "$work/page.txt" || fail "ghstrings-cli.1 has no item for the command $word"
        found=$((found + 1))
    done
    for word in $(grep -o -- '--[a-z][a-z-]*' "$work/help.txt" | sort -u); do
        grep -qE -- "^ +(-[a-z], )?$word( |\$)" "$work/page.txt" || fail "ghstrings-cli.1 has no item for $word"
        found=$((found + 1))
    done
    for word in $(grep -oE '\.[a-z]{2,4}\b' "$work/help.txt" | sort -u); do
        grep -qF -- "$word" "$work/page.txt" || fail "ghstrings-cli.1 does not mention $word, which --help shows"
    done
    [ "$found" -ge 4 ] || fail "too few commands and options found in ghstrings-cli --help"
}

check_converter() {
    install_prefix "$prefix"
    local cli=$prefix/bin/ghstrings-cli
    [ "$("$cli" --version)" = "ghstrings-cli $version" ] || fail "ghstrings-cli --version: $("$cli" --version)"
    printf 'one\0two\0' >"$work/text_eng.dat"
    "$cli" convert "$work/text_eng.dat" "$work/text_eng.txt"
    [ "$(cat "$work/text_eng.txt")" = "$(printf 'one\r\ntwo\r')" ] || fail "the conversion to .txt wrote something else"
    "$cli" convert "$work/text_eng.txt" "$work/back.dat"
    "$cli" convert "$work/back.dat" "$work/back.txt"
    cmp -s "$work/text_eng.txt" "$work/back.txt" || fail "the strings changed on the way .txt, .dat, .txt"
}

# Starts the installed editor on the offscreen platform with the French
# interface, traces the files it opens until it has opened a catalogue, and
# ends it. Prints the catalogue it read and, on a second line, Qt's own
# French translation when the editor went on to install one: it does that
# only after the catalogue was read and accepted.
opened_catalogue() {
    local editor=$1 log=$work/trace.log
    rm -f "$log"
    QT_QPA_PLATFORM=offscreen strace -f -qq -e trace=openat -o "$log" "$editor" --lang=fr >/dev/null 2>&1 &
    local tracer=$! waited=0
    until grep -q 'qtbase_fr\.qm' "$log" 2>/dev/null || [ $waited -ge 600 ]; do
        kill -0 "$tracer" 2>/dev/null || break
        sleep 0.1
        waited=$((waited + 1))
    done
    local editor_pid
    editor_pid=$(awk 'NR == 1 { print $1 }' "$log" 2>/dev/null || true)
    [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null || true
    wait "$tracer" 2>/dev/null || true
    grep -E 'openat\(AT_FDCWD, "[^"]*(\.po|qtbase_fr\.qm)", [^)]*\) = [0-9]+$' "$log" |
        sed 's/.*openat(AT_FDCWD, "\([^"]*\)".*/\1/' || true
}

check_catalogues() {
    command -v strace >/dev/null || fail "strace is not installed"
    install_prefix "$prefix"
    local opened
    opened=$(opened_catalogue "$prefix/bin/ghstrings")
    [ "$(head -n 1 <<<"$opened")" = "$prefix/share/ghstrings/languages/ghstrings.fr.po" ] ||
        fail "the installed editor did not read its catalogue from the data folder: ${opened:-nothing opened}"
    grep -q 'qtbase_fr\.qm$' <<<"$opened" || fail "the installed editor did not apply the French catalogue"

    # A catalogue beside the executable is found first.
    mkdir -p "$prefix/bin/languages"
    cp "$prefix/share/ghstrings/languages/ghstrings.fr.po" "$prefix/bin/languages/"
    opened=$(opened_catalogue "$prefix/bin/ghstrings")
    [ "$(head -n 1 <<<"$opened")" = "$prefix/bin/languages/ghstrings.fr.po" ] ||
        fail "a catalogue beside the executable was not preferred: ${opened:-nothing opened}"
    rm -r "$prefix/bin/languages"

    # The whole prefix moved elsewhere still finds its data folder.
    mv "$prefix" "$work/moved"
    opened=$(opened_catalogue "$work/moved/bin/ghstrings")
    [ "$(head -n 1 <<<"$opened")" = "$work/moved/share/ghstrings/languages/ghstrings.fr.po" ] ||
        fail "the moved installation did not find its catalogue: ${opened:-nothing opened}"
}

# The completions bash would offer for a command line; the last word is the
# one being completed.
complete_words() {
    local script=$1
    shift
    (
        cd "$work/files"
        bash --norc --noprofile -c '
            source "$1"; shift
            COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
            _ghstrings_cli
            ((${#COMPREPLY[@]})) && printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort
            true' _ "$script" "$@"
    )
}

check_completion() {
    install_prefix "$prefix"
    local script=$prefix/share/bash-completion/completions/ghstrings-cli
    mkdir -p "$work/files/folder"
    touch "$work/files/"{text_eng.dat,NOTES.TXT,text_eng.po,text_eng.pot,sheet.csv,picture.png}

    local got
    expect() {
        local want=$1
        shift
        got=$(complete_words "$script" ghstrings-cli "$@" | tr '\n' ' ')
        [ "$got" = "$want" ] || fail "completing \"$*\" gave \"$got\", not \"$want\""
    }
    expect "convert " co
    expect "--help --version " --
    expect "--allow-lossy --codepage --help --save-codepage " convert --
    expect "--allow-lossy --codepage --help " import-script --
    expect "--checks --codepage --dictionary --help --previous-source --source --spelling --strict " check --
    expect "" convert --codepage ""
    expect "" convert --codepage = ""
    expect "NOTES.TXT folder sheet.csv text_eng.dat text_eng.po text_eng.pot " convert ""
    expect "NOTES.TXT folder sheet.csv text_eng.dat text_eng.pot " convert text_eng.po ""
    expect "NOTES.TXT folder sheet.csv text_eng.dat text_eng.pot " convert --codepage 1251 text_eng.po ""
    expect "NOTES.TXT folder " import-script ""
    expect "" convert text_eng.po text_eng.dat ""
    expect "NOTES.TXT folder sheet.csv text_eng.dat text_eng.po text_eng.pot " check --source ""
    expect "NOTES.TXT folder sheet.csv text_eng.dat text_eng.po text_eng.pot " check --source text_eng.dat ""
    expect "" check text_eng.po ""

    # Every command and option that --help shows is offered.
    "$prefix/bin/ghstrings-cli" --help >"$work/help.txt"
    local commands word
    commands=$(complete_words "$script" ghstrings-cli "" | tr '\n' ' ')
    for word in $(sed -n 's/^ *ghstrings-cli \([a-z][a-z-]*\).*/\1/p' "$work/help.txt"); do
        [[ " $commands" == *" $word "* ]] || fail "completion does not offer the command $word"
        local line options
        line=$(grep "^ *ghstrings-cli $word " "$work/help.txt")
        options=$(complete_words "$script" ghstrings-cli "$word" -- | tr '\n' ' ')
        for option in $(grep -o -- '--[a-z][a-z-]*' <<<"$line"); do
            [[ " $options" == *" $option "* ]] || fail "completion does not offer $option after $word"
        done
    done
}

case $check in
    tree | manuals | converter | catalogues | completion) "check_$check" ;;
    *) fail "unknown check $check" ;;
esac
