#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for a
# while: scripts/fuzz.sh [SECONDS] [TARGET...] (60 s each, every target).
# Work corpora and crash files stay in build-fuzz/; copy a crashing input into
# fuzz/corpus/TARGET/ once it is fixed, so the normal suite replays it forever.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
shift || true
if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  echo "Installing clang and its libFuzzer runtime"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q clang libclang-rt-dev 2>/dev/null ||
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q clang
fi
build="$repo/build-fuzz"
export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/cargoshop-ccache}"
CXX=clang++ CC=clang cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCARGOSHOP_FUZZ=ON -DCARGOSHOP_TESTS=OFF >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$repo"/fuzz/targets/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
cmake --build "$build" -j "${CARGOSHOP_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
status=0
for t in "${targets[@]}"; do
  work="$build/corpus/$t" crashes="$build/crashes/$t/"
  mkdir -p "$work" "$crashes"
  echo "== $t for ${seconds}s"
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$crashes" \
    "$work" "$repo/fuzz/corpus/$t" || status=1
done
exit $status
