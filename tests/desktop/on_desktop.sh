#!/usr/bin/env bash
# Runs a test program on a real desktop of its own: an X server (Xvfb) of
# 1280 x 1024 with the openbox window manager, which keeps the bottom 40
# pixels free as a task bar would. Frames, work area and window placement
# are then the window manager's, as on a player's desktop.
#
# With --atspi, the program runs in a D-Bus session of its own, where it
# and the system's Python with pyatspi meet on the accessibility bus.
#
# With --top-panel N, openbox also keeps the top N pixels free, as for the
# panel that many desktops have at the top of the screen. The program finds
# N in DESKTOP_TOP_PANEL (0 without the option).
#
# Exits with 77 (the test is skipped) when a program it needs is missing.
set -euo pipefail

atspi=0
top_panel=0
while [ $# -ge 1 ]; do
  case "$1" in
    --atspi) atspi=1; shift ;;
    --top-panel)
      if [ $# -lt 2 ] || ! [[ "$2" =~ ^[0-9]+$ ]]; then
        echo "$0: --top-panel takes a number of pixels" >&2
        exit 2
      fi
      top_panel="$2"; shift 2 ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] || { echo "usage: $0 [--atspi] [--top-panel N] PROGRAM [ARGS...]" >&2; exit 2; }
export DESKTOP_TOP_PANEL="$top_panel"

for tool in Xvfb openbox xprop; do
  command -v "$tool" >/dev/null || { echo "$tool missing: skipped" >&2; exit 77; }
done
if [ "$atspi" = 1 ]; then
  command -v dbus-run-session >/dev/null || { echo "dbus-run-session missing: skipped" >&2; exit 77; }
  /usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "Python's pyatspi missing: skipped" >&2; exit 77; }
fi

work="$(mktemp -d)"
server=""
manager=""
cleanup() {
  if [ -n "$manager" ]; then kill "$manager" 2>/dev/null || true; fi
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

cat >"$work/rc.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>$top_panel</top><bottom>40</bottom><left>0</left><right>0</right></margins>
  <theme><name>Clearlooks</name></theme>
  <focus><focusNew>yes</focusNew></focus>
  <placement><policy>Smart</policy></placement>
</openbox_config>
XML

# shellcheck source=scripts/x_server.sh
source "$(dirname "$0")/../../scripts/x_server.sh"
start_x_server "$work" || exit 1
server="$X_SERVER_PID"
export DISPLAY="$X_DISPLAY"
openbox --config-file "$work/rc.xml" >"$work/openbox.log" 2>&1 &
manager=$!
# The window manager is ready once it has published its work area; up to
# 30 s, as for the server.
for _ in $(seq 300); do
  xprop -root _NET_WORKAREA 2>/dev/null | grep -q '=' && break
  sleep 0.1
done
xprop -root _NET_WORKAREA 2>/dev/null | grep -q '=' || {
  echo "openbox did not start on $DISPLAY" >&2
  cat "$work/openbox.log" "$work/xvfb.log" >&2
  exit 1
}

export QT_QPA_PLATFORM=xcb
if [ "$atspi" = 1 ]; then
  dbus-run-session -- "$@"
else
  "$@"
fi
