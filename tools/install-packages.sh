#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
set -euo pipefail
packages=(cmake make g++ googletest libgtest-dev libbenchmark-dev nlohmann-json3-dev g++-mingw-w64-i686
          clang libclang-rt-14-dev
          wine wine32:i386 wine64 xvfb xauth imagemagick xdotool xclip x11-utils python3 python3-pefile time
          libsqlite3-dev libpq-dev postgresql libcli11-dev libgmime-3.0-dev libssl-dev chromium)
sudo=""
[ "$(id -u)" = 0 ] || sudo=sudo
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} = 0 ] && exit 0
echo "Installing: ${missing[*]}"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
