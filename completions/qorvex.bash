# bash completion for qorvex(1)
# Installed as share/bash-completion/completions/qorvex, which bash-completion
# loads the first time qorvex is completed; it needs nothing of
# bash-completion's own, so `source` works too.

_qorvex() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  local option='' prefix='' values
  # "--ui=co": bash splits at "=" when it is in COMP_WORDBREAKS (its
  # default), else the word holds the whole option.
  if [[ $cur == = ]]; then
    option=$prev cur=''
  elif [[ $prev == = ]] && ((COMP_CWORD >= 2)); then
    option=${COMP_WORDS[COMP_CWORD - 2]}
  elif [[ $cur == --*=* ]]; then
    option=${cur%%=*} prefix=${cur%%=*}= cur=${cur#*=}
  else
    case $prev in
      --ui | --procedures | --format | --output | -o | --ext | --string | --auto-open | --jobs | -j | --threads)
        option=$prev
        ;;
    esac
  fi

  case $option in
    --ui) values='auto gui console' ;;
    --procedures) values='sub all' ;;
    --format) values='listing grep json ctags' ;;
    --output | -o)
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      COMPREPLY=("${COMPREPLY[@]/#/$prefix}")
      compopt -o filenames 2>/dev/null
      return 0
      ;;
    --ext) values='TXT SUB' ;;
    --auto-open) values='0 1 999' ;;
    --string | --jobs | -j | --threads) return 0 ;;  # free text, a number
  esac
  if [[ -n $option ]]; then
    mapfile -t COMPREPLY < <(compgen -W "${values-}" -- "$cur")
    COMPREPLY=("${COMPREPLY[@]/#/$prefix}")
    return 0
  fi

  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W '-h --help -V --version --ui= --yes --quiet -r
      --recursive -j --jobs= --threads= --vbp --procedures= --format= -o --output= --ext= --string=
      --auto-open= --no-dialog --' -- "$cur")
    # An option that takes its value after "=" is completed without a blank.
    [[ ${COMPREPLY[*]} == *= ]] && compopt -o nospace 2>/dev/null
    return 0
  fi
  mapfile -t COMPREPLY < <(compgen -d -- "$cur")
  compopt -o filenames 2>/dev/null
  return 0
}
complete -F _qorvex qorvex
