#!/usr/bin/env bash
# Installs the Debian packages Potflow needs to build, test and run. Quiet when everything is there.
set -euo pipefail

packages=(
  cmake ninja-build g++
  qt6-base-dev qt6-svg-dev libqt6svg6-dev qt6-image-formats-plugins
  libgtest-dev libgmock-dev libbenchmark-dev
  libemf2svg-dev libwmf-dev
  libtomlplusplus-dev libxml2-dev
  zlib1g-dev
  fonts-liberation
  xvfb xdotool
  poppler-utils
  desktop-file-utils libxml2-utils shared-mime-info
  chromium
)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

missing=()
for p in "${packages[@]}"; do
  # libqt6svg6-dev is a virtual package: qt6-svg-dev provides it.
  if [ "$p" = libqt6svg6-dev ] && installed qt6-svg-dev; then continue; fi
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
  echo "Please install these Debian packages as root, then run this again:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
