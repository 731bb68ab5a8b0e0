#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while (60 s by
# default, FUZZ_SECONDS to change). A finding fails the script and leaves the
# input that triggered it in build-fuzz/findings/.
#
# With --replay (the test command) each target only runs once over its
# committed seeds (fuzz/seeds/<target>/, plus the shipped skins for the skin
# reader): seconds, not minutes, and every input that once mattered stays
# checked.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
FUZZ_BUILD="$ROOT/build-fuzz"
SECONDS_EACH="${FUZZ_SECONDS:-60}"
REPLAY=0
[ "${1:-}" = "--replay" ] && REPLAY=1

if [ ! -f "$FUZZ_BUILD/build.ninja" ]; then
  CXX=clang++ cmake -S "$ROOT/fuzz" -B "$FUZZ_BUILD" -G Ninja >/dev/null
fi
cmake --build "$FUZZ_BUILD" -- -j"$(nproc)"

for target in page_extraction_fuzz dict_answer_fuzz skin_fuzz; do
  corpus="$FUZZ_BUILD/corpus/$target"
  mkdir -p "$corpus" "$FUZZ_BUILD/findings"
  # Seeds: valid inputs to start from, which random bytes would hardly find.
  [ -d "$ROOT/fuzz/seeds/$target" ] && cp -n "$ROOT/fuzz/seeds/$target"/* "$corpus"/
  [ "$target" = skin_fuzz ] && cp -n "$ROOT"/data/skins/*.json "$corpus"/
  if [ "$REPLAY" = 1 ]; then
    printf '== replaying the corpus of %s\n' "$target" >&2
    "$FUZZ_BUILD/$target" -runs=0 -artifact_prefix="$FUZZ_BUILD/findings/" "$corpus" \
      2>"$FUZZ_BUILD/$target.log" || { tail -40 "$FUZZ_BUILD/$target.log" >&2; exit 1; }
    continue
  fi
  printf '== fuzzing %s for %ss\n' "$target" "$SECONDS_EACH" >&2
  "$FUZZ_BUILD/$target" -max_total_time="$SECONDS_EACH" -print_final_stats=0 \
    -dict="$ROOT/fuzz/${target%_fuzz}.dict" -artifact_prefix="$FUZZ_BUILD/findings/" \
    "$corpus" 2>"$FUZZ_BUILD/$target.log" || { tail -40 "$FUZZ_BUILD/$target.log" >&2; exit 1; }
done
