#!/usr/bin/env bash
# Sets everything up, builds dist/, then builds and runs every test: the
# window's and the engine's in the release build, and everything below the
# window (engine, settings, tools and DICT client tests) under the address and
# undefined-behaviour sanitizers. The tests that need Qt Core only are left
# out of the release tree, since the sanitizer tree runs them.
export LETTRINO_BUILD_TESTS=ON
export LETTRINO_CORE_TESTS=OFF
# shellcheck source=scripts/common.sh
source "$(dirname "$0")/common.sh"
setup_build

# Should a step fail, the jobs still running in the background stop with the
# command, rather than go on building in the trees that a next run uses. The
# package installation, which must not be cut short, is not among them.
# Each process is held still before its children are listed, so that it
# cannot start another one meanwhile.
stop_tree() {
  local child
  kill -STOP "$1" 2>/dev/null || return 0
  for child in $(pgrep -P "$1"); do stop_tree "$child"; done
  kill -TERM "$1" 2>/dev/null || true
  kill -CONT "$1" 2>/dev/null || true
}
stop_background_jobs() {
  local status=$? pid
  if [ "$status" -ne 0 ]; then
    for pid in $(jobs -p); do
      [ "$pid" = "${LATER_SETUP_PID:-}" ] || stop_tree "$pid"
    done
    wait 2>/dev/null || true
  fi
}
trap stop_background_jobs EXIT

# The sanitizer tree compiles in the background, at a lower priority, while
# dist/ is assembled and the release tests run: those leave a core idle most
# of the time. The fuzzers follow it, beside the sanitizer tree's tests. Both
# are compiled by clang, which comes with the packages installed in the
# background, and which compiles instrumented code in about half the time GCC
# takes.
ASAN_BUILD="$ROOT/build-asan"
ASAN_LOG="$ROOT/build-asan.log"
FUZZ_LOG="$ROOT/build-fuzz.log"
log "building the sanitizer tree, then the fuzzers, in the background (logs: build-asan.log, build-fuzz.log)"
(
  wait_for_later_setup
  # A tree that another compiler configured starts again from nothing.
  if [ -f "$ASAN_BUILD/CMakeCache.txt" ] &&
     ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++$' "$ASAN_BUILD/CMakeCache.txt"; then
    rm -rf "$ASAN_BUILD"
  fi
  # Configured every time (cheap when nothing changed), so that a change of
  # its flags reaches the tree. Line tables are all the sanitizers' reports
  # need of the debugging information.
  cmake -S "$ROOT" -B "$ASAN_BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DLETTRINO_ENGINE_ONLY=OFF -DLETTRINO_NO_GUI=ON -DLETTRINO_SANITIZE=ON \
    -DLETTRINO_BUILD_TESTS=ON -DLETTRINO_CORE_TESTS=ON \
    -DLETTRINO_WERROR=ON "${CCACHE_ARGS[@]}"
  nice -n 10 cmake --build "$ASAN_BUILD" -- -j"$(nproc)"
) >"$ASAN_LOG" 2>&1 &
ASAN_PID=$!
(
  wait_for_sibling "$ASAN_PID"
  nice -n 10 "$ROOT/scripts/fuzz.sh" --build-only
) >"$FUZZ_LOG" 2>&1 &
FUZZ_PID=$!

# Waits for a background job, showing its log if it failed.
wait_for_job() {
  local pid="$1" job_log="$2" what="$3"
  if ! wait "$pid"; then
    cat "$job_log" >&2
    log "$what failed"
    exit 1
  fi
}

setup_rest
log "set-up done"

export QT_QPA_PLATFORM=offscreen
export LETTRINO_DIST_DIR="$DIST"

log "tests (release)"
ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)"

# The package is built from the release tree and checked in the background
# too, beside the sanitizer tree's tests. Packing yields to the sanitizer
# tree, whose tests wait for it; the check (lintian, and the program's
# windows, which it waits for) keeps the usual priority.
PACKAGE_LOG="$ROOT/package.log"
log "building and checking the Debian package in the background (log: package.log)"
(
  nice -n 15 bash "$ROOT/scripts/package.sh"
  if [ "$(id -u)" -eq 0 ]; then
    bash "$ROOT/scripts/check_package.sh"
  else
    log "package check skipped: it needs root to run the programs as nobody"
  fi
) >"$PACKAGE_LOG" 2>&1 &
PACKAGE_PID=$!

log "waiting for the sanitizer tree"
wait_for_job "$ASAN_PID" "$ASAN_LOG" "building the sanitizer tree"
log "tests (engine, settings, tools and DICT client, sanitizers)"
ctest --test-dir "$ASAN_BUILD" --output-on-failure -j"$(nproc)"

log "shell scripts"
shellcheck -x "$ROOT"/scripts/*.sh "$ROOT"/tests/desktop/*.sh "$ROOT"/.ci/run

log "waiting for the fuzzers"
wait_for_job "$FUZZ_PID" "$FUZZ_LOG" "building the fuzzers"
log "replaying the fuzz corpora (scripts/fuzz.sh alone fuzzes for minutes)"
"$ROOT/scripts/fuzz.sh" --replay

log "waiting for the Debian package: build, lintian, contents, a run as an unprivileged user"
wait_for_job "$PACKAGE_PID" "$PACKAGE_LOG" "building or checking the Debian package"
grep -E '^== .*(built|package check)' "$PACKAGE_LOG" >&2 || true

log "all tests passed"
