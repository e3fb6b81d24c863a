#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game: in a window where there
# is a display, headless (for a bounded number of frames) otherwise.
# Extra arguments go to the game, e.g. scripts/run.sh --scene Level_Timber_01.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: running headless."
  args=(--headless "${args[@]}")
  case " ${args[*]} " in *" --frames "*) ;; *) args+=(--frames 600) ;; esac
fi
exec "$build/app/cargoshop" "${args[@]}"
