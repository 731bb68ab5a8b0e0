#!/usr/bin/env bash
# Sets everything up, builds dist/, then builds and runs every test: the whole
# suite in the release build, and everything below the window again (engine,
# settings and tools tests) under the address and undefined-behaviour
# sanitizers.
export LETTRINO_WERROR=ON
source "$(dirname "$0")/common.sh"
setup_all

export QT_QPA_PLATFORM=offscreen
export LETTRINO_DIST_DIR="$DIST"

log "tests (release)"
ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)"

ASAN_BUILD="$ROOT/build-asan"
if ! grep -q '^LETTRINO_NO_GUI:BOOL=ON' "$ASAN_BUILD/CMakeCache.txt" 2>/dev/null; then
  cmake -S "$ROOT" -B "$ASAN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DLETTRINO_ENGINE_ONLY=OFF -DLETTRINO_NO_GUI=ON -DLETTRINO_SANITIZE=ON \
    -DLETTRINO_WERROR="$LETTRINO_WERROR" >/dev/null
fi
log "tests (engine, settings and tools, sanitizers)"
cmake --build "$ASAN_BUILD" -- -j"$(nproc)"
ctest --test-dir "$ASAN_BUILD" --output-on-failure -j"$(nproc)"

log "fuzzing the page extraction, the DICT answer and the skin reader"
"$ROOT/scripts/fuzz.sh"
