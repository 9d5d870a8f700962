# fish completion for qorvex(1), installed in
# share/fish/vendor_completions.d.

complete -c qorvex -f -a '(__fish_complete_directories (commandline -ct))'
complete -c qorvex -s h -l help -d 'Show the help and exit'
complete -c qorvex -s V -l version -d 'Show the version and exit'
complete -c qorvex -l ui -x -a 'auto gui console' -d 'Where the dialog, progress and questions are shown'
complete -c qorvex -l yes -d 'Answer OK to every question'
complete -c qorvex -l quiet -d 'Print only what must be seen'
complete -c qorvex -s r -l recursive -d 'Every directory below that holds a project'
complete -c qorvex -s j -l jobs -x -d 'Directories at once (1 to 256)'
complete -c qorvex -l threads -x -d "Threads that read each project's modules ahead (1 to 64)"
complete -c qorvex -l vbp -d 'VB 4-6 projects (*.vbp) too'
complete -c qorvex -l procedures -x -a 'sub all' -d 'The lines that open a procedure'
complete -c qorvex -l format -x -a 'listing grep json ctags' -d 'What the run writes'
complete -c qorvex -s o -l output -r -F -d 'A format for tools into FILE, not stdout'
complete -c qorvex -l ext -x -a 'TXT SUB' -d "The listings' extension for this run"
complete -c qorvex -l string -x -d 'The extraction string for this run (empty: none)'
complete -c qorvex -l auto-open -x -a '0 1 999' -d 'How many listings this run opens'
complete -c qorvex -l no-dialog -d 'No settings dialog for this run'
