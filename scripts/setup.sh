#!/usr/bin/env bash
# Installs the Debian 12 packages the game builds with, skipping those present,
# then configures and builds. Sourced by run.sh and test.sh.
set -euo pipefail

PACKAGES=(cmake ninja-build g++ pkgconf ccache libbullet-dev librecast-dev libsdl2-dev libsdl2-mixer-dev
  nlohmann-json3-dev libsqlite3-dev libglm-dev libfmt-dev libimgui-dev libstb-dev libepoxy-dev libgl-dev
  libgl1-mesa-dri fonts-dejavu-core libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool)

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
fi

# A compiler cache outside the clone, so fresh clones on one machine share it.
export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/cargoshop-ccache}"
build="${CARGOSHOP_BUILD_DIR:-$repo/build}"
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${CARGOSHOP_BUILD_TYPE:-RelWithDebInfo}" \
  ${CARGOSHOP_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "${CARGOSHOP_JOBS:-$(nproc)}"
