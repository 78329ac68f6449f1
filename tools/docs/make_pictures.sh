#!/usr/bin/env bash
# Draws the README's pictures, editor.png and player.png, as the programs of a build draw them
# today: the editor offscreen on a fresh copy of the bundled game and skin (editor_shots), the
# player headless on the bundled game (play_script). Only the bundled font is seen, so the
# pictures come out the same on every machine whatever other fonts it has.
#
# usage: tools/docs/make_pictures.sh BUILD_FOLDER OUT_FOLDER
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_FOLDER OUT_FOLDER" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fonts=/usr/share/fonts/opentype/ipafont-gothic
if [ ! -f "$fonts/ipag.ttf" ]; then
  echo "make_pictures: $fonts/ipag.ttf is missing (./zelvo setup installs fonts-ipafont-gothic)" >&2
  exit 1
fi
cat > "$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>$fonts</dir>
  <cachedir>$work/fontcache</cachedir>
</fontconfig>
CONF
export FONTCONFIG_FILE="$work/fonts.conf"
export QT_QPA_PLATFORM=offscreen
unset QT_STYLE_OVERRIDE QT_QPA_PLATFORMTHEME QT_FONT_DPI QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS \
      QT_ENABLE_HIGHDPI_SCALING QT_SCALE_FACTOR_ROUNDING_POLICY

# Only what the build made: no game, skin choice or window place a person left in the run folder.
mkdir -p "$work/edit/Skin" "$work/play" "$work/out"
cp -r "$build/run/Default" "$work/edit/Default"
cp -r "$build/run/Skin/Default" "$work/edit/Skin/Default"
cp -r "$build/run/Default" "$work/play/Default"

(cd "$work/edit" && "$build/tools/editor_shots" "$work/out") >/dev/null
printf '3 tap Return\n40 tap Right\n60 shot player.png\n' > "$work/player.script"
"$build/tools/play_script" "$work/play" "$work/player.script" "$work/out" >/dev/null
cp "$work/out/editor.png" "$work/out/player.png" "$out/"
