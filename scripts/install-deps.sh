#!/usr/bin/env bash
# Installs what building, running and testing Вермело need on Debian 12, and nothing that is there.
set -euo pipefail

packages=(
  cmake g++ make pkg-config ccache
  qt6-base-dev qt6-multimedia-dev qt6-5compat-dev qt6-svg-dev qt6-translations-l10n libgl-dev
  gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-plugins-ugly gstreamer1.0-libav
  timgm6mb-soundfont gstreamer1.0-tools libgstreamer1.0-dev ffmpeg
  libbenchmark-dev libsodium-dev
  xvfb xauth x11-utils x11-apps x11-xserver-utils trayer openbox xdotool
  desktop-file-utils appstream dpkg-dev
  sound-theme-freedesktop fonts-dejavu-core fonts-dejavu-extra
  tzdata procps dbus
  at-spi2-core python3-gi gir1.2-atspi-2.0
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
