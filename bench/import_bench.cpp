// The import's time and peak memory on large sources of the shapes that
// cost the most: blank lines, one short word repeated, a JSON array, and
// distinct long words. The peak is the process's resident high-water mark
// over one import, reset before it (Linux's clear_refs), as a counter in MB
// and as a multiple of the source's size.
#include "word_import.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <string>

namespace {

constexpr qsizetype kSourceBytes = 32 * 1024 * 1024;

void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// VmHWM, in kB.
double peakKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6));
    return 0;
}

QByteArray newlines() { return QByteArray(kSourceBytes, '\n'); }

QByteArray repeatedWord()
{
    QByteArray bytes;
    bytes.reserve(kSourceBytes);
    while (bytes.size() + 3 <= kSourceBytes)
        bytes.append("AB\n");
    return bytes;
}

QByteArray jsonArray()
{
    QByteArray bytes("[");
    bytes.reserve(kSourceBytes);
    while (bytes.size() + 6 < kSourceBytes)
        bytes.append("\"ab\",");
    bytes.append("\"ab\"]");
    return bytes;
}

QByteArray distinctLongWords()
{
    QByteArray bytes;
    bytes.reserve(kSourceBytes);
    char word[17] = "ABCDEFGHIJKLMNO\n";
    for (int i = 0; bytes.size() + 16 <= kSourceBytes; ++i) {
        int n = i;
        for (int k = 14; k >= 9; --k, n /= 26)
            word[k] = static_cast<char>('A' + n % 26);
        bytes.append(word, 16);
    }
    return bytes;
}

void importSource(benchmark::State &state, QByteArray (*make)())
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("source.txt"));
    {
        QFile file(path);
        const QByteArray bytes = make();
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            state.SkipWithError("cannot write the source");
            return;
        }
    }
    double peak = 0;
    for (auto _ : state) {
        resetPeak();
        lettrino::import::ImportError error;
        auto words = lettrino::import::collectWords({path}, error);
        benchmark::DoNotOptimize(words);
        peak = std::max(peak, peakKb());
    }
    state.counters["peak_MB"] = peak / 1024;
    state.counters["peak_per_source"] = peak * 1024 / static_cast<double>(kSourceBytes);
}

} // namespace

BENCHMARK_CAPTURE(importSource, Newlines, newlines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(importSource, RepeatedWord, repeatedWord)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(importSource, JsonArray, jsonArray)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(importSource, DistinctLongWords, distinctLongWords)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
