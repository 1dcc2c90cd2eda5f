#!/bin/sh
# Installs what Velmora needs to build, run and test on Debian 12, and the
# tools and fonts the package's install checks use (lintian, the AppStream
# validators, hardening-check from devscripts, and the fonts the package
# recommends for the shipped translations).
# Runs as root or as a user with sudo; does nothing when all is installed.
set -eu

packages="build-essential cmake pkg-config
  libgtkmm-3.0-dev libjson-glib-dev libsqlite3-dev libgif-dev fonts-hosny-amiri
  libpango1.0-dev libcairo2-dev libfontconfig-dev
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev libsoup-3.0-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-alsa lame
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth openbox xdotool wmctrl x11-utils dbus-daemon gstreamer1.0-tools playerctl
  desktop-file-utils appstream dpkg-dev file clang-format fontconfig libglib2.0-bin
  libatspi2.0-dev at-spi2-core
  lintian appstream-util devscripts gzip fonts-dejavu-core fonts-noto-cjk fonts-lohit-beng-bengali"
# The data packages come from npm; a machine without it takes Debian's.
command -v npm >/dev/null 2>&1 || packages="$packages nodejs npm"

missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then as_root=""; else as_root="sudo"; fi
echo "Installing:$missing"
$as_root apt-get update -q
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
