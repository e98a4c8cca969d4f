#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need, when they are missing.
# Sourced by scripts/play and scripts/test; a second run installs nothing.
set -euo pipefail

CINDERHOLD_PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libsdl2-ttf-dev libmpg123-dev
  libbox2d-dev libzip-dev libpugixml-dev nlohmann-json3-dev
  libcairo2-dev libfreetype-dev libmp3lame-dev libstb-dev
  fonts-dejavu-core fonts-bebas-neue fonts-league-spartan
  libgtest-dev libgmock-dev googletest libbenchmark-dev
)

cinderhold_install_deps() {
  local missing=()
  local p
  for p in "${CINDERHOLD_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
