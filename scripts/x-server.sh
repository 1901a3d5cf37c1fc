# Starts and stops the tests' X server: Xvfb on a display it picks itself, with a
# window manager (openbox), so that the window and grid tests run a second time on
# the xcb platform as a person meets them: real focus, real stacking, and a popup
# that takes the keyboard for itself. Nothing of the machine's own display is used.
# Sourced by scripts/test.sh: start_x_server exports QUELMAR_TEST_DISPLAY (":N"),
# which the tests read; stop_x_server ends both processes it started.

# wait_for_file FILE PID: waits up to ten seconds for FILE to hold something,
# giving up early when process PID has ended.
wait_for_file() {
  for _ in $(seq 100); do
    [ -s "$1" ] && return 0
    kill -0 "$2" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$1" ]
}

start_x_server() {
  local dir display
  dir=$(mktemp -d /tmp/quelmar-xserver.XXXXXX)
  X_SERVER_DIR=$dir
  # With -displayfd the server takes a free display and writes its number there
  # once it accepts connections.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 </dev/null &
  X_SERVER_PID=$!
  if ! wait_for_file "$dir/display" "$X_SERVER_PID"; then
    echo "x server: Xvfb did not start" >&2
    cat "$dir/xvfb.log" >&2 || true
    return 1
  fi
  display=":$(tr -d '[:space:]' < "$dir/display")"
  # The window manager runs its startup command once it manages the screen.
  DISPLAY=$display openbox --startup "sh -c 'echo ready > $dir/window-manager'" >"$dir/openbox.log" 2>&1 </dev/null &
  WINDOW_MANAGER_PID=$!
  if ! wait_for_file "$dir/window-manager" "$WINDOW_MANAGER_PID"; then
    echo "x server: the window manager did not start on $display" >&2
    cat "$dir/openbox.log" >&2 || true
    return 1
  fi
  export QUELMAR_TEST_DISPLAY=$display
  echo "x server: Xvfb (process $X_SERVER_PID) with openbox (process $WINDOW_MANAGER_PID) on $display"
}

stop_x_server() {
  local pid
  for pid in "${WINDOW_MANAGER_PID:-}" "${X_SERVER_PID:-}"; do
    [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || continue
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
  WINDOW_MANAGER_PID= X_SERVER_PID=
  unset QUELMAR_TEST_DISPLAY
  [ -n "${X_SERVER_DIR:-}" ] && rm -rf "$X_SERVER_DIR"
  X_SERVER_DIR=
}
