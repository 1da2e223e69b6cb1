# Sourced by the window tests: an X server of the test's own (Xvfb, on a display number the
# server picks itself) with openbox for the title bars where it is installed. Needs $work (a
# folder for the logs), the array pids (the servers are added to it for the clean-up) and a
# function fail; sets DISPLAY.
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
