#!/usr/bin/env bash
# Installs the Debian packages Barrowgun needs to build, test and run.
# Idempotent: when every package is present it changes nothing and asks for nothing.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config git
  # the game and its libraries
  libsdl2-dev libjpeg62-turbo-dev libenet-dev libopenmpt-dev libmpg123-dev
  libcurl4-openssl-dev libsodium-dev
  # content generators
  libfreetype-dev fonts-dejavu-core fonts-dejavu-extra fonts-liberation libmp3lame-dev
  # tests, benchmarks, fuzzing
  googletest libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev libpng-dev
  clang-14 libclang-rt-14-dev
  # the master server, its tests and the soak scripts
  python3
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$p")
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "install-deps: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
