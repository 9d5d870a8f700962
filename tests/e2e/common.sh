# What the end-to-end scripts share; sourced after `bin` is set. Each case
# calls start_case NAME and finish_case; fail records a failure.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
failures=0
passes=0
root=$(mktemp -d)
# A case may leave a directory read-only.
trap 'chmod -R u+w "$root"; rm -rf "$root"' EXIT
# Sanitizers reserve memory of their own: peak figures mean little there.
sanitized=0
readelf -d "$bin" | grep -q 'libasan\|libubsan' && sanitized=1

fail() { echo "FAIL: $case_name: $*"; failures=$((failures + 1)); }
start_case() {
  case_name=$1
  before=$failures
}
finish_case() { [[ $failures -eq $before ]] && passes=$((passes + 1)); }
# Prints the tally as "NAME: P passed, F failed" and answers whether all passed.
tally() {
  echo "$1: $passes passed, $failures failed"
  [[ $failures -eq 0 ]]
}
