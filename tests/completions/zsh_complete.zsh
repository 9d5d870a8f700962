# Prints what zsh's completion offers for a command line, one match a line:
# an interactive zsh in a pseudo terminal (zpty) loads the completion system
# with FPATH_DIR first in its fpath, compadd is wrapped to print the matches
# it is given (after zsh's own matching against the word), and a Tab is typed
# at the end of the line.
# Usage: zsh -f zsh_complete.zsh FPATH_DIR 'qorvex --ui='
zmodload zsh/zpty || exit 77
dir=$1 line=$2
output=''

# Reads the shell's output until it holds the marker N; the next input is
# typed only then, since a line editor starting anew may drop what came early.
await() {
  repeat 100; do
    while zpty -r -t shell chunk; do output+=$chunk; done
    [[ $output == *"<mark $1>"* ]] && return
    sleep 0.1
  done
  print -u2 "zsh did not answer: ${(q+)output}"
  exit 1
}
# The marker is printed split, so that the echo of the command is no marker.
send() {
  zpty -w shell "$2; print -r -- '<mark' '$1>'"
  await $1
}

zpty shell zsh -f -i
send 1 "PS1=''; fpath=(${(q)dir} \$fpath); autoload -U compinit; compinit -u -D"
send 2 'compadd() {
  if (( ${@[(I)-[OAD]*]} )); then builtin compadd "$@"; return; fi
  local -a found; builtin compadd -O found "$@"; print -rl -- "" "<match>"${^found}
  builtin compadd "$@"
}'
# The Tab runs a widget that completes and then says so: a line typed while
# the line editor was not yet reading is dropped (a loaded machine shows it),
# and is typed again until the completion has been seen to run.
send 3 "probe() { zle complete-word; print -rn -- '<comp' 'leted>' }; zle -N probe
bindkey '^I' probe; zstyle ':completion:*' menu no"
for attempt in 1 2 3 4 5; do
  output=''
  zpty -w -n shell "${line}"$'\t'
  repeat 50; do
    while zpty -r -t shell chunk; do output+=$chunk; done
    [[ $output == *"<comp leted>"* ]] && break 2
    sleep 0.1
  done
  zpty -w -n shell $'\C-u'
done
[[ $output == *"<comp leted>"* ]] || { print -u2 "zsh never completed: ${(q+)output}"; exit 1; }
zpty -w shell $'\C-uprint -r -- \'<mark\' \'4>\''
await 4
zpty -d shell
print -rl -- ${${(M)${(f)output//$'\r'/}:#<match>*}#<match>}
