#!/usr/bin/env bash
# Installs the Debian packages Hatchpop needs, when they are missing: as root
# directly, otherwise through sudo. Safe to run again.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libbox2d-dev libtweeny-dev libsimdjson-dev nlohmann-json3-dev libsqlite3-dev
  librsvg2-dev libcairo2-dev libcli11-dev libvorbis-dev
  libfluidsynth-dev fluid-soundfont-gm
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  fonts-comfortaa fonts-dejavu-core
)
# A real window with no screen, and a finger for it (scripts/measure-window.sh).
if [[ "${HATCHPOP_WITH_XVFB:-0}" == 1 ]]; then PACKAGES+=(xvfb xauth xdotool); fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  SUDO=()
elif command -v sudo >/dev/null; then
  SUDO=(sudo)
else
  echo "Missing packages (${missing[*]}) and neither root nor sudo is available." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
