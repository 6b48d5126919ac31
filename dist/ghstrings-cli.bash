# Bash completion for ghstrings-cli: its commands, their options, and file
# names by the extensions each file argument takes.

# Extensions read and written, as the converter's --help lists them.
_ghstrings_cli_read_extensions="dat txt po pot csv"
_ghstrings_cli_write_extensions="dat txt pot csv"

# Adds to COMPREPLY the folders and the files with one of the extensions,
# matched without regard to letter case as the converter matches them.
_ghstrings_cli_files()
{
    local current=$1 extension pattern letter i
    local -a found
    for extension in $2; do
        pattern=""
        for ((i = 0; i < ${#extension}; i++)); do
            letter=${extension:i:1}
            pattern+="[${letter,,}${letter^^}]"
        done
        mapfile -t found < <(compgen -f -X "!*.$pattern" -- "$current")
        COMPREPLY+=("${found[@]}")
    done
    mapfile -t found < <(compgen -d -- "$current")
    COMPREPLY+=("${found[@]}")
    compopt -o filenames 2>/dev/null
}

_ghstrings_cli()
{
    local current=${COMP_WORDS[COMP_CWORD]}
    local previous=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()

    if ((COMP_CWORD == 1)); then
        mapfile -t COMPREPLY < <(compgen -W "convert import-script check --help --version" -- "$current")
        return
    fi

    local command=${COMP_WORDS[1]} options
    case $command in
        convert) options="--codepage --save-codepage --allow-lossy --help" ;;
        import-script) options="--codepage --allow-lossy --help" ;;
        check) options="--codepage --source --previous-source --checks --strict --spelling --dictionary --help" ;;
        *) return ;;
    esac
    # A code page number follows these, also after an "=" that bash splits
    # off as a word of its own; there is nothing to offer.
    if [[ $previous == = ]]; then
        previous=${COMP_WORDS[COMP_CWORD - 2]}
    elif [[ $current == = ]]; then
        return
    fi
    case $previous in
        --codepage | --save-codepage) return ;;
        --checks)
            # Names separated by commas: complete the one after the last comma.
            local prefix=${current%"${current##*,}"}
            mapfile -t COMPREPLY < <(compgen -P "$prefix" -W "unwritable placeholders line-breaks whitespace inconsistent untranslated source-changed" -- "${current##*,}")
            return
            ;;
        --dictionary)
            # The dictionaries of the system's hunspell and myspell folders.
            mapfile -t COMPREPLY < <(compgen -W "$(cd /usr/share && ls hunspell myspell 2>/dev/null |
                sed -n 's/\.aff$//p')" -- "$current")
            return
            ;;
        --source | --previous-source)
            _ghstrings_cli_files "$current" "$_ghstrings_cli_read_extensions"
            return
            ;;
    esac

    # Count the file names given before this word: after "--" every word is
    # one, and an option's separate value is not.
    local files=0 only_files=0 i word
    for ((i = 2; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if ((only_files)) || [[ $word != -* || $word == - ]]; then
            ((++files))
        elif [[ $word == -- ]]; then
            only_files=1
        elif [[ $word == --codepage || $word == --save-codepage || $word == --source || $word == --previous-source || $word == --checks || $word == --dictionary ]]; then
            if [[ ${COMP_WORDS[i + 1]} == = ]]; then
                ((i += 2))
            else
                ((++i))
            fi
        fi
    done

    if ((!only_files)) && [[ $current == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$current")
        return
    fi
    case $command:$files in
        convert:0) _ghstrings_cli_files "$current" "$_ghstrings_cli_read_extensions" ;;
        import-script:0) _ghstrings_cli_files "$current" "txt" ;;
        check:0) _ghstrings_cli_files "$current" "$_ghstrings_cli_read_extensions" ;;
        check:*) ;;
        *:1) _ghstrings_cli_files "$current" "$_ghstrings_cli_write_extensions" ;;
    esac
}

complete -F _ghstrings_cli ghstrings-cli
