# bash completion of qxhost: its commands, their options, and files or folders where an option
# takes them. Installed by `cmake --install` into share/bash-completion/completions.
_qxhost() {
    local cur prev command word
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    local global="--help --version --assist-dir --plugins-dir --log-dir --take-lock --json"
    local commands="plugin-info open demo report serve"
    command=
    for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
        case " $commands " in *" $word "*) command=$word; break ;; esac
    done
    case $prev in
        --assist-dir|--plugins-dir|--log-dir|--keep|--pictures|--csv)
            COMPREPLY=($(compgen -d -- "$cur")); return ;;
        --script|--plugin|--html)
            COMPREPLY=($(compgen -f -- "$cur")); return ;;
        --port|--gone-after)
            return ;;
    esac
    local options
    case $command in
        '') COMPREPLY=($(compgen -W "$global $commands" -- "$cur")); return ;;
        open) options="--help --script --plugin" ;;
        serve) options="--help --port --gone-after --plugin" ;;
        report) options="--help --html --csv --json --strict --plugin" ;;
        demo) options="--help --keep --pictures" ;;
        plugin-info) options="--help" ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    else
        COMPREPLY=($(compgen -f -- "$cur"))
    fi
}
complete -o filenames -F _qxhost qxhost
