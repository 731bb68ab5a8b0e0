/*
 * Tests words for membership in the list files, one at a time or as a batch. The single check
 * scans one list until a line matches; the batch check turns the search around, sorting the words'
 * indexes and looking each list line up among them. The lists themselves therefore need no
 * particular order, and comparison is byte for byte, so case counts.
 */
#include "word_check.h"

#include "dictionary.h"
#include "word_list.h"

#include <algorithm>
#include <numeric>

namespace lettrino {

bool checkWord(const WordListSource &lists, std::string_view code, std::string_view word)
{
    const int length = static_cast<int>(word.size());
    if (length < kMinWordLength || length > kMaxWordLength)
        return false;
    WordList list = lists.open(code, length);
    while (!list.atEnd()) {
        if (list.nextWord() == word)
            return true;
    }
    return false;
}

namespace {

// Compares a word of the batch, by its index, with a line of a list.
struct ByText {
    const WordBatch &words;
    bool operator()(std::uint32_t a, std::string_view b) const { return words.at(a) < b; }
    bool operator()(std::string_view a, std::uint32_t b) const { return a < words.at(b); }
};

} // namespace

std::vector<bool> checkWords(const WordListSource &lists, std::string_view code, const WordBatch &words)
{
    // The words' indexes by length, then word: each list is then read once,
    // its lines looked up among the words of its length.
    std::vector<std::uint32_t> order(words.size());
    std::iota(order.begin(), order.end(), 0);
    const auto before = [&words](std::uint32_t a, std::uint32_t b) {
        const std::string_view x = words.at(a), y = words.at(b);
        // Within one length this must stay the order ByText uses, or the binary search below
        // breaks. TO, CAT, AT gives the indexes 2, 0, 1.
        return x.size() != y.size() ? x.size() < y.size() : x < y;
    };
    std::sort(order.begin(), order.end(), before);
    std::vector<bool> verdicts(words.size(), false);
    for (auto first = order.begin(); first != order.end();) {
        const std::size_t length = words.at(*first).size();
        // At least one past first, since *first has this length, so the outer loop always
        // advances.
        const auto last = std::find_if(first, order.end(),
                                       [&](std::uint32_t i) { return words.at(i).size() != length; });
        // Words of other lengths keep their false verdict and no list is opened for them.
        if (length >= static_cast<std::size_t>(kMinWordLength) && length <= static_cast<std::size_t>(kMaxWordLength)) {
            WordList list = lists.open(code, static_cast<int>(length));
            while (!list.atEnd()) {
                const std::string_view line = list.nextWord();
                const auto [from, to] = std::equal_range(first, last, line, ByText{words});
                // A word repeated in the batch fills several neighbouring entries; each index
                // leads back to its own place in the batch.
                for (auto it = from; it != to; ++it)
                    verdicts[*it] = true;
            }
        }
        first = last;
    }
    return verdicts;
}

} // namespace lettrino
