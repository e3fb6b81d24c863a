#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export MESA_SHADER_CACHE_DIR="${MESA_SHADER_CACHE_DIR:-$build/mesa-shader-cache}"
ctest --test-dir "$build" -j "${CARGOSHOP_JOBS:-$(nproc)}" --output-on-failure --timeout 600
