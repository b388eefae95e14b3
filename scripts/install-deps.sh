#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the app need.
# Does nothing when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libpng-dev libx11-dev
  libfreetype-dev libharfbuzz-dev libfribidi-dev libunibreak-dev libfontconfig-dev
  # the Unicode rules of text fields, search and sort (platform/text/)
  libutf8proc-dev libicu-dev
  libcurl4-openssl-dev nlohmann-json3-dev
  libglib2.0-dev
  clang libclang-rt-14-dev clang-format
  fonts-dejavu-core fonts-noto-core fonts-noto-cjk
  xvfb xdotool
  # the desktop: links open through xdg-open; the MIME and application indexes the game is
  # found by (tests build their own); the package checks and the .deb build
  xdg-utils shared-mime-info desktop-file-utils appstream dpkg-dev file lintian help2man
  # "Show in folder" asks the file manager on the session bus; its tests start a bus of their own
  dbus-daemon
  python3 zip
  libzip-dev
  # the online catalogue: signatures and hashes; the publishing tool; its tests and demo
  # serve it from a local nginx with a test CA made by openssl
  libsodium-dev python3-nacl nginx-light openssl
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "These Debian packages are missing: ${missing[*]}" >&2
  echo "Run this script as root (or: sudo apt-get install ${missing[*]})." >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
