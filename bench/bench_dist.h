#pragma once

#include "word_list.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

// Word lists resolve against the current directory, so the benchmarks run
// from an assembled dist/ (LETTRINO_DIST_DIR, or the one beside the sources).
inline bool enterDist(benchmark::State &state)
{
    const char *env = std::getenv("LETTRINO_DIST_DIR");
    std::error_code ec;
    std::filesystem::current_path(env ? env : LETTRINO_DEFAULT_DIST, ec);
    if (ec || !std::filesystem::exists(lettrino::wordListPath("SOW", 9))) {
        state.SkipWithError("no SOW lists: set LETTRINO_DIST_DIR to an assembled dist/");
        return false;
    }
    return true;
}
