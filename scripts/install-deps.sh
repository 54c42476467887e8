#!/usr/bin/env bash
# Installs every Debian package the project builds, runs and tests with. Idempotent; quiet when all is present.
set -euo pipefail

PKGS=(
  build-essential cmake ninja-build ccache lld pkg-config git zip unzip sqlite3 openssl
  qtbase5-dev qtbase5-dev-tools libqt5sql5-sqlite libqt5opengl5-dev libqt5svg5-dev
  qtmultimedia5-dev libqt5multimedia5-plugins qtwebengine5-dev libqt5webchannel5-dev
  libminizip-dev libssl-dev zlib1g-dev libmpv-dev
  libpocketsphinx-dev libsphinxbase-dev pocketsphinx-en-us
  espeak-ng sox ffmpeg xvfb xauth pulseaudio pulseaudio-utils
  fontconfig fonts-wqy-microhei imagemagick
  clang-14 libclang-rt-14-dev
)

# One query for the whole list: this runs before every build and test.
declare -A installed=()
while read -r name state; do
  [ "$state" = "install ok installed" ] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${PKGS[@]}" 2>/dev/null || true)
missing=()
for p in "${PKGS[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
