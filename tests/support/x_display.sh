# Sourced by the window tests: an X server of the test's own (Xvfb, on a display number the
# server picks itself) with openbox for the title bars where it is installed.

# Skips the test (exit 77) unless every tool named is installed; then makes $work (a folder for
# the logs, removed at the end with every process in the array pids) and fail, which prints the
# reason and the logs and ends the test.
begin_x_test() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
  done
  work=$(mktemp -d)
  pids=()
  trap x_test_cleanup EXIT
}
x_test_cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
fail() {
  echo "FAIL: $*"
  for f in "$work"/*.log; do [ -f "$f" ] && { echo "--- $f"; tail -n 40 "$f"; }; done
  exit 1
}

# Sets DISPLAY.
start_x_display() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$work/display")"
  if command -v openbox >/dev/null; then
    openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    sleep 1
  fi
}
