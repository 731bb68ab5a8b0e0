// Feeds arbitrary word graphs to the graph reader and walker, with a small
// budget, and checks the walk against a plain recursive one.
#include "twl_graph.h"

#include "fuzz_check.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

using namespace lettrino::import;

namespace {

constexpr std::size_t kMaxWords = 1000;
constexpr std::size_t kMaxLength = 63; // a longer word would be a graph that loops

// The words the records spell, by the definition of the format, with the
// edges it takes to find them, as long as that is at most `maxEdges` edges.
struct Model {
    const std::vector<std::uint32_t> &records;
    std::size_t maxEdges;
    std::vector<std::string> words;
    std::size_t bytes = 0;
    std::size_t edges = 0;
    bool damaged = false; // points past its end, or deeper than a word can be

    // Whether the walk went through: not damaged, not too long.
    bool walk(std::size_t first, std::string &prefix)
    {
        for (std::size_t edge = first;; ++edge) {
            if (edge >= records.size()) {
                damaged = true;
                return false;
            }
            if (++edges > maxEdges)
                return false;
            const std::uint32_t record = records[edge];
            const char letter = static_cast<char>((record >> 24) & 0x7F);
            const std::size_t child = record & 0x00FFFFFF;
            if (letter == '$') {
                words.push_back(prefix);
                bytes += prefix.size();
            } else if (child != 0) {
                if (prefix.size() + 1 > kMaxLength) {
                    damaged = true;
                    return false;
                }
                prefix.push_back(letter);
                const bool through = walk(child, prefix);
                prefix.pop_back();
                if (!through)
                    return false;
            }
            if (!(record & 0x80000000u))
                return true;
        }
    }
};

// The records as scrabble-dict stores them (see twl_graph.h).
QByteArray storedText(const std::vector<std::uint32_t> &records)
{
    QByteArray raw;
    for (const std::uint32_t r : records)
        for (int shift = 0; shift < 32; shift += 8)
            raw.append(static_cast<char>((r >> shift) & 0xFF));
    return '"' + qCompress(raw).mid(4).toBase64() + '"'; // qCompress puts a length first
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A first byte 'T' makes the rest a data.txt to read; any other, the
    // rest is the records themselves (so that the walk is reached without
    // the fuzzer having to make zlib streams).
    if (size < 1)
        return 0;
    std::string error;
    std::vector<std::uint32_t> records;
    if (data[0] == 'T') {
        const auto read = readGraphRecords({reinterpret_cast<const char *>(data) + 1, size - 1}, error);
        if (!read) {
            check(!error.empty());
            return 0;
        }
        check(!read->empty());
        records = *read;
    } else {
        if (size < 5)
            return 0;
        records.resize((size - 1) / 4);
        std::memcpy(records.data(), data + 1, records.size() * 4);
        // Stored and read back, the records come back the same.
        const auto read = readGraphRecords(storedText(records).toStdString(), error);
        check(read && *read == records);
    }

    error.clear();
    const auto words = wordsOfGraph(records, error, kMaxWords);
    Model model{records, 4 * kMaxWords * FormBudget::kStepsPerForm, {}};
    std::string prefix;
    const bool walked = model.walk(0, prefix);
    if (words) {
        check(error.empty());
        check(std::is_sorted(words->begin(), words->end()));
    } else {
        check(!error.empty());
    }
    // A damaged graph, or one whose walk is longer than the budget, is
    // refused; any other is read whole when within the budget, refused
    // otherwise.
    if (!walked) {
        check(!words);
        return 0;
    }
    const bool within = model.words.size() <= kMaxWords &&
                        model.bytes <= kMaxWords * FormBudget::kBytesPerForm &&
                        model.edges <= kMaxWords * FormBudget::kStepsPerForm;
    check(words.has_value() == within);
    if (words) {
        std::sort(model.words.begin(), model.words.end());
        check(model.words == *words);
    }
    return 0;
}
