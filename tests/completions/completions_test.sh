#!/usr/bin/env bash
# The completion script of one shell, as cmake --install installs it: the
# shell finds it where it looks under the prefix and completes every option
# that --help names, the values of the options that take one of a few, as
# their usage errors list them, files after -o, and directories. Exit status 77 (skipped) where the shell is not installed.
# Usage: completions_test.sh bash|zsh|fish QORVEX_BINARY SOURCE_DIR BUILD_DIR
set -uo pipefail
shell=$1 bin=$2 src=$3 build=$4
source "$src/tests/e2e/common.sh"
command -v "$shell" >/dev/null || { echo "$shell is not installed: skipped"; exit 77; }
start_case "completions_$shell"

prefix=$root/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
share=$prefix/share

# What the shell offers at the end of LINE, one a line, as the user would
# type it in place of the word: without "--opt=" before a value, without a
# description, "=" or "/" after it; sorted, each once (zsh's directories come
# in two calls of compadd).
offered() {
  case $shell in
    bash) bash_offers "$1" ;;
    zsh) zsh -f "$src/tests/completions/zsh_complete.zsh" "$share/zsh/site-functions" "$1" ;;
    # fish loads a command's completions only when the command is on PATH.
    fish) PATH=$prefix/bin:$PATH XDG_DATA_DIRS=$share HOME=$root XDG_CONFIG_HOME=$root/config \
      fish -c 'complete -C $argv[1]' "$1" ;;
  esac | sed -e 's/\t.*//' -e 's/[=/]$//' -e 's/^--[a-z-]*=//' | grep -v '^$' | sort -u
}

# bash has no way to complete a line but its line editor: the words are given
# as readline splits them ("=" is one of COMP_WORDBREAKS), to the function
# that bash-completion loads from the prefix (where bash-completion is
# installed; else the installed file is sourced).
bash_offers() {
  XDG_DATA_DIRS=$share bash --norc --noprofile -c '
    if [[ -f /usr/share/bash-completion/bash_completion ]]; then
      source /usr/share/bash-completion/bash_completion
      __load_completion qorvex || echo "bash-completion did not load it" >&2
    else
      source "$2/bash-completion/completions/qorvex"
    fi
    line=$1 spaced=${1//=/ = }
    read -ra COMP_WORDS <<<"$spaced"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) COMP_LINE=$line COMP_POINT=${#line}
    function=$(complete -p qorvex | sed -n "s/.*-F \([^ ]*\).*/\1/p")
    "$function" qorvex "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}"' bash "$1" "$share"
}

expect() {  # LINE, then what is offered, one a line
  local line=$1 got want
  shift
  got=$(offered "$line")
  want=$(printf '%s\n' "$@" | sort)
  [[ "$got" == "$want" ]] || fail "'$line' offers [${got//$'\n'/ }], not [${want//$'\n'/ }]"
}

cd "$root" && mkdir -p work/orders work/other && touch work/out.json && cd work || exit 1
# Every option --help names: the long ones wherever it names them, the
# short ones where an option's line begins ("  -r, --recursive").
long=$("$bin" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
short=$("$bin" --help | sed -n 's/^  \(-[A-Za-z]\),.*/\1/p')
[[ -n $long && -n $short ]] || fail "no options in --help"
for option in $long; do
  expect "qorvex $option" "$option"
done
all=$(offered "qorvex -")
for option in $long $short; do
  grep -qxF -- "$option" <<<"$all" || fail "'qorvex -' does not offer $option"
done
# The values of each option that takes one of a few, as its usage error
# lists them ("(auto, gui or console)"); the unknown option after it stops
# a run should the value be taken.
for option in $long; do
  choices=$("$bin" "$option=%" --no-such-option 2>&1 >/dev/null </dev/null |
    sed -n "s/.* for '$option' (\([a-z]*\(, [a-z]*\)* or [a-z]*\))\$/\1/p" | sed 's/,* or /, /; s/, /\n/g')
  [[ -n $choices ]] && expect "qorvex $option=" $choices
done
[[ -n $(offered "qorvex --format=") ]] || fail "no values of --format found"
expect "qorvex --ui=co" console
expect "qorvex -r --format=j" json
expect "qorvex --auto-open=" 0 1 999
expect "qorvex --no" --no-dialog
expect "qorvex o" orders other
expect "qorvex --yes ot" other
# -o takes a file, not the directories the arguments are.
expect "qorvex -o ou" out.json
expect "qorvex --format=json --output=ou" out.json
expect "qorvex --output ou" out.json

finish_case
tally "completions ($shell)"
