#!/usr/bin/env bash
# Installs the Debian packages the game and its tests build on, skipping those already present.
set -euo pipefail
want=(build-essential cmake ninja-build pkg-config
      libsdl2-dev libx11-dev libsdl2-ttf-dev libfluidsynth-dev libfontconfig-dev timgm6mb-soundfont fonts-vlgothic
      libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev)
if [ "${1:-}" = "--test" ]; then
  # xfonts-base: the fonts the virtual X server draws the error box's text with.
  want+=(xvfb xauth xdotool x11-apps imagemagick xfonts-base)
fi
# scripts/fuzz: clang and its libFuzzer and sanitizer runtimes.
if [ "${1:-}" = "--fuzz" ]; then
  want+=(clang libclang-rt-14-dev)
fi
missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq || true
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
