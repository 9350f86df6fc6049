#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, when any is missing.
# Idempotent: prints nothing when everything is already there.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config clang-format
  qt6-base-dev qt6-base-private-dev qt6-base-dev-tools qt6-websockets-dev qcoro-qt6-dev qt6-webengine-dev qt6-pdf-dev
  qt6-svg-dev qtkeychain-qt6-dev librlottie-dev fonts-inter qt6-httpserver-dev libqt6sql6-sqlite
  qt6-qpa-plugins qt6-image-formats-plugins libqt6svg6 libgl-dev gnome-keyring dbus-x11 xvfb xauth x11-utils openssl
  clang libclang-rt-14-dev libfuzzer-14-dev fonts-material-design-icons-iconfont
  libsimdjson-dev desktop-file-utils appstream xdotool openbox at-spi2-core python3-pyatspi
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
((${#missing[@]})) || exit 0
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
