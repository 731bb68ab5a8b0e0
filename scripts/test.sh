#!/usr/bin/env bash
# Sets everything up, builds dist/, then builds and runs every test: the whole
# suite in the release build, and the engine tests again under the address and
# undefined-behaviour sanitizers.
export LETTRINO_WERROR=ON
source "$(dirname "$0")/common.sh"
setup_all

export QT_QPA_PLATFORM=offscreen
export LETTRINO_DIST_DIR="$DIST"

log "tests (release)"
ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)"

ASAN_BUILD="$ROOT/build-asan"
if [ ! -f "$ASAN_BUILD/build.ninja" ]; then
  cmake -S "$ROOT" -B "$ASAN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DLETTRINO_ENGINE_ONLY=ON -DLETTRINO_SANITIZE=ON >/dev/null
fi
log "tests (engine, sanitizers)"
cmake --build "$ASAN_BUILD" -- -j"$(nproc)"
ctest --test-dir "$ASAN_BUILD" --output-on-failure -j"$(nproc)"

log "fuzzing the page extraction"
"$ROOT/scripts/fuzz.sh"
