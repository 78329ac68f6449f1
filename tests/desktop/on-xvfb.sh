#!/usr/bin/env bash
# Runs a program on a virtual X display of its own (Xvfb, on the first free display number) with a
# window manager, as the editor's desktop check needs: never on the machine's display.
#   on-xvfb.sh WINDOW-MANAGER PROGRAM [ARGUMENT...]
# The window managers are openbox and metacity: two families that frame, place and report frames
# each their own way. Each runs with a home of its own, so a person's settings do not reach it.
# Exits 77, which ctest counts as skipped, only where Xvfb is not installed; an Xvfb or a window
# manager that is missing otherwise or does not start fails the check.
set -u

if [ $# -lt 2 ]; then
  echo "usage: $0 openbox|metacity PROGRAM [ARGUMENT...]" >&2
  exit 2
fi
name=$1
shift
case "$name" in
  openbox) wm_command=(openbox --sm-disable) ;;
  # No compositor: it would draw through OpenGL, which a virtual display does without. Its
  # settings stay in memory, so it needs no session bus to keep them.
  metacity) wm_command=(env GSETTINGS_BACKEND=memory metacity --sm-disable --compositor=none) ;;
  *)
    echo "desktop check: no window manager named $name (openbox or metacity)" >&2
    exit 2
    ;;
esac

if ! command -v Xvfb >/dev/null; then
  echo "desktop check skipped: Xvfb is not installed (./zelvo test installs it)"
  exit 77
fi
for tool in "$name" xprop xwininfo; do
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
  echo "desktop check: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$number"
unset WAYLAND_DISPLAY XAUTHORITY

mkdir -p "$work/home"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
  XDG_DATA_HOME="$work/home/.local/share" "${wm_command[@]}" >"$work/wm.log" 2>&1 &
wm=$!
# The window manager is up once it has put its check window on the root window.
deadline=$((SECONDS + 30))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  if ! kill -0 "$wm" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
    echo "desktop check: $name did not start on $DISPLAY:" >&2
    cat "$work/wm.log" >&2
    exit 1
  fi
  sleep 0.05
done

QT_QPA_PLATFORM=xcb "$@"
status=$?
# A window manager that died under the program has not checked anything.
if ! kill -0 "$wm" 2>/dev/null; then
  echo "desktop check: $name stopped while the check ran:" >&2
  cat "$work/wm.log" >&2
  exit 1
fi
exit $status
