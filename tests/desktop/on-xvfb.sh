#!/usr/bin/env bash
# Runs a program on a virtual X display of its own (Xvfb, on the first free display number) with a
# window manager (openbox), as the editor's desktop check needs: never on the machine's display.
# Exits 77, which ctest counts as skipped, only where Xvfb cannot start.
set -u

if ! command -v Xvfb >/dev/null; then
  echo "desktop check skipped: Xvfb is not installed (./zelvo test installs it)"
  exit 77
fi
for tool in openbox xprop xwininfo; do
  if ! command -v "$tool" >/dev/null; then
    echo "desktop check: $tool is missing (./zelvo test installs it)" >&2
    exit 1
  fi
done

work=$(mktemp -d)
xvfb= wm=
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb chooses a free display number and writes it to the pipe once it accepts clients.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
if ! read -r -t 30 number <"$work/display" || [ -z "$number" ]; then
  echo "desktop check skipped: Xvfb could not start: $(tail -n 3 "$work/xvfb.log" | tr '\n' ' ')"
  exit 77
fi
export DISPLAY=":$number"
unset WAYLAND_DISPLAY XAUTHORITY

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
# The window manager is up once it has put its check window on the root window.
deadline=$((SECONDS + 30))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  if ! kill -0 "$wm" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
    echo "desktop check: openbox did not start on $DISPLAY:" >&2
    cat "$work/openbox.log" >&2
    exit 1
  fi
  sleep 0.05
done

QT_QPA_PLATFORM=xcb "$@"
