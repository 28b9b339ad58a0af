#!/usr/bin/env bash
# The home-screen icons of the installed page, rasterized from the game's own
# art (the freed baby dragon) with rsvg-convert: icon-192.png, icon-512.png,
# and icon-maskable-512.png, the dragon inside the middle 70 % of a square
# of the page's colour, which a phone may cut to a circle or a squircle.
#   web/icons.sh ART.svg OUT_FOLDER
set -euo pipefail
art=$1 out=$2
colour='#2a1846'
mkdir -p "$out"
if ! command -v rsvg-convert > /dev/null; then
  echo "icons.sh: rsvg-convert is missing (Debian's librsvg2-bin; scripts/web-build.sh installs it)" >&2
  exit 1
fi
# The dragon on a rounded square of the page's colour for the plain icons;
# full bleed for the maskable one (the phone draws its own shape).
wrap() {  # wrap CORNER INSET
  local corner=$1 inset=$2 size
  size=$((100 - 2 * inset))
  printf '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">\n'
  printf '<rect width="100" height="100" rx="%s" fill="%s"/>\n' "$corner" "$colour"
  # The art's own <svg>, placed inside the square (its viewBox keeps its shape).
  sed -e '/<?xml/d' -e "0,/<svg /s//<svg x=\"$inset\" y=\"$inset\" width=\"$size\" height=\"$size\" /" "$art"
  printf '</svg>\n'
}
plain=$(mktemp) maskable=$(mktemp)
trap 'rm -f "$plain" "$maskable"' EXIT
wrap 18 6 > "$plain"
wrap 0 15 > "$maskable"
rsvg-convert -w 192 -h 192 -o "$out/icon-192.png.new" "$plain"
rsvg-convert -w 512 -h 512 -o "$out/icon-512.png.new" "$plain"
rsvg-convert -w 512 -h 512 -o "$out/icon-maskable-512.png.new" "$maskable"
for name in icon-192 icon-512 icon-maskable-512; do mv "$out/$name.png.new" "$out/$name.png"; done
