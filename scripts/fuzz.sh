#!/usr/bin/env bash
# Fuzzes the readers of outside input with libFuzzer (built with clang apart
# from the main build, in build-fuzz/):
#   page_extraction_fuzz  the definition page extraction (lookup/page_extraction.cpp)
#   skin_fuzz             the skin loader: gzip, JSON, fonts, palette, style sheet (ui/skin_file.cpp)
#   settings_fuzz         the settings reader and writer (app/settings_file.cpp)
#   dict_answer_fuzz      the DICT answer parser (lookup/dict_conversation.cpp)
#   hunspell_fuzz         the Hunspell expansion of an affix file and a dictionary, within a
#                         small budget (tools/hunspell_expand.cpp)
#   twl_graph_fuzz        the scrabble-dict word graph: reading and walking it (tools/twl_graph.cpp)
#   word_source_fuzz      the import's sources: the UTF-8 check, plain text, JSON (tools/word_import.cpp)
#   options_fuzz          the display options' reader and writer, Options.ini (app/options_file.cpp)
#   dict_address_fuzz     the address files, DICT addresses and the DEFINE command
#                         (app/online_dictionary.cpp, lookup/dict_address.cpp)
#   find_options_fuzz     the finder's command line and its words to check (tools/find_options.cpp)
#
# Usage:
#   scripts/fuzz.sh [TARGET...]        fuzz each target for FUZZ_SECONDS (60 by default)
#   scripts/fuzz.sh --replay           run each target once over its committed corpus (the
#                                      test command does this: seconds, not minutes)
#   scripts/fuzz.sh --build-only       build the targets and stop (the test command builds
#                                      them in the background, then replays)
#   scripts/fuzz.sh --minimise [TARGET...]
#                                      fold what the long runs found (build-fuzz/corpus/) into
#                                      the committed corpus, keeping only inputs that reach
#                                      code the others do not
#
# The committed corpus is fuzz/corpus/<target>/: hand-written seeds with
# names that say what they hold, and minimised finds named by their hash.
# The skin loader also starts from the shipped skins (data/skins/). A long
# run works on a copy in build-fuzz/corpus/<target>/; a finding fails the
# script and leaves the input that triggered it in build-fuzz/findings/
# (add it to the corpus once fixed, so that it stays checked).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
FUZZ_BUILD="$ROOT/build-fuzz"
SECONDS_EACH="${FUZZ_SECONDS:-60}"
ALL_TARGETS=(page_extraction_fuzz skin_fuzz settings_fuzz dict_answer_fuzz hunspell_fuzz twl_graph_fuzz
             word_source_fuzz options_fuzz dict_address_fuzz find_options_fuzz)

MODE=fuzz
case "${1:-}" in
  --replay) MODE=replay; shift ;;
  --build-only) MODE=build; shift ;;
  --minimise) MODE=minimise; shift ;;
  -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
  -*) echo "unknown option $1 (see $0 --help)" >&2; exit 2 ;;
esac
TARGETS=("$@")
[ ${#TARGETS[@]} -gt 0 ] || TARGETS=("${ALL_TARGETS[@]}")

# Configured once; a ccache, when the machine has one, keeps the objects
# across trees.
if [ ! -f "$FUZZ_BUILD/build.ninja" ]; then
  launcher=()
  command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  CXX=clang++ cmake -S "$ROOT/fuzz" -B "$FUZZ_BUILD" -G Ninja "${launcher[@]}" >/dev/null
fi
cmake --build "$FUZZ_BUILD" --target "${TARGETS[@]}" -- -j"$(nproc)"
[ "$MODE" = build ] && exit 0
mkdir -p "$FUZZ_BUILD/findings"

# A find(1) pattern for the files libFuzzer names by their SHA-1.
HASH_NAME='.*/[0-9a-f]{40}'

# The committed inputs of a target: its corpus, and the shipped skins for the
# skin loader.
committed() {
  echo "$ROOT/fuzz/corpus/$1"
  [ "$1" = skin_fuzz ] && echo "$ROOT/data/skins"
  return 0
}

for target in "${TARGETS[@]}"; do
  mapfile -t inputs < <(committed "$target")
  log="$FUZZ_BUILD/$target.log"
  case "$MODE" in
    replay)
      printf '== replaying the corpus of %s\n' "$target" >&2
      "$FUZZ_BUILD/$target" -runs=0 -artifact_prefix="$FUZZ_BUILD/findings/" "${inputs[@]}" \
        2>"$log" || { tail -40 "$log" >&2; exit 1; }
      ;;
    fuzz)
      corpus="$FUZZ_BUILD/corpus/$target"
      mkdir -p "$corpus"
      cp -n "$ROOT/fuzz/corpus/$target"/* "$corpus"/
      printf '== fuzzing %s for %ss\n' "$target" "$SECONDS_EACH" >&2
      "$FUZZ_BUILD/$target" -max_total_time="$SECONDS_EACH" -print_final_stats=0 \
        -dict="$ROOT/fuzz/${target%_fuzz}.dict" -artifact_prefix="$FUZZ_BUILD/findings/" \
        "$corpus" "${inputs[@]:1}" 2>"$log" || { tail -40 "$log" >&2; exit 1; }
      ;;
    minimise)
      # The seeds (and the shipped skins) stay as they are and are the
      # base; of everything else, only what reaches code that they do not
      # comes back, named by its hash.
      merged="$(mktemp -d)"
      trap 'rm -rf "$merged"' EXIT
      find "${inputs[@]}" -regextype posix-extended -type f ! -regex "$HASH_NAME" -exec cp -t "$merged" {} +
      mkdir -p "$FUZZ_BUILD/corpus/$target"
      printf '== minimising the corpus of %s\n' "$target" >&2
      # Edges only (no hit counts), which keeps the corpus to a few dozen
      # files.
      "$FUZZ_BUILD/$target" -merge=1 -use_counters=0 "$merged" "$ROOT/fuzz/corpus/$target" "$FUZZ_BUILD/corpus/$target" \
        2>"$log" || { tail -40 "$log" >&2; exit 1; }
      find "$ROOT/fuzz/corpus/$target" -regextype posix-extended -type f -regex "$HASH_NAME" -delete
      find "$merged" -regextype posix-extended -type f -regex "$HASH_NAME" -exec cp -t "$ROOT/fuzz/corpus/$target" {} +
      rm -rf "$merged"
      trap - EXIT
      printf '   %s files in fuzz/corpus/%s\n' "$(find "$ROOT/fuzz/corpus/$target" -type f | wc -l)" "$target" >&2
      ;;
  esac
done
