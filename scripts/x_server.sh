# shellcheck shell=bash
# Starts an X server of its own (Xvfb, 1280 x 1024) for the desktop tests
# and the package check. The server takes a free display number itself and
# writes it out once it accepts connections, so that two servers started at
# once never pick the same one.
#
#   start_x_server WORK   starts it, its log and display number in WORK;
#                         sets X_SERVER_PID and X_DISPLAY (":N"), or stops
#                         it, says why and returns 1
start_x_server() {
  local work="$1"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  X_SERVER_PID=$!
  # Up to 30 s: a loaded machine can take that long.
  for _ in $(seq 300); do
    [ -s "$work/display" ] && break
    kill -0 "$X_SERVER_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$work/display" ]; then
    kill "$X_SERVER_PID" 2>/dev/null || true
    echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
    return 1
  fi
  # shellcheck disable=SC2034 # for the caller
  X_DISPLAY=":$(head -n 1 "$work/display")"
}
