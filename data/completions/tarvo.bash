# bash completion for tarvo. Made by tarvo-cli-reference from
# src/app/cli/definition.cpp; do not edit.
_tarvo() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
  local command=${COMP_WORDS[1]}
  if [ "$COMP_CWORD" -eq 1 ]; then
    COMPREPLY=($(compgen -W 'run snap swap throw windows shortcuts replay help --help -h --version' -- "$cur"))
    return
  fi
  case $prev in
    --window|-w) COMPREPLY=(); return ;;
  esac
  case $command in
    run) COMPREPLY=($(compgen -W '-h --help' -- "$cur")) ;;
    snap) COMPREPLY=($(compgen -W '-h --help -w --window left right top bottom top-left top-right bottom-left bottom-right maximize center' -- "$cur")) ;;
    swap) COMPREPLY=($(compgen -W '-h --help -w --window' -- "$cur")) ;;
    throw) COMPREPLY=($(compgen -W '-h --help -w --window left right' -- "$cur")) ;;
    windows) COMPREPLY=($(compgen -W '-h --help -d --displays' -- "$cur")) ;;
    shortcuts) COMPREPLY=($(compgen -W '-h --help --json' -- "$cur")) ;;
    replay) COMPREPLY=($(compgen -f -- "$cur")) ;;
    help) COMPREPLY=($(compgen -W '-h --help run snap swap throw windows shortcuts replay help' -- "$cur")) ;;
  esac
}
complete -F _tarvo tarvo
