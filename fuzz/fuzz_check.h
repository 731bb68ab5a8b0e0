#pragma once

#include <cstdio>
#include <cstdlib>

// Says which check failed, and where in the target, so that a finding reads
// at once.
inline void check(bool condition, const char *file = __builtin_FILE(), int line = __builtin_LINE())
{
    if (condition)
        return;
    std::fprintf(stderr, "check failed at %s:%d\n", file, line);
    std::abort();
}
