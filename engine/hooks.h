#pragma once

// Hooks: the letters that, put before a word (front) or after it (back),
// make another word of the same word-list set.

#include "search_query.h"

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lettrino {

// Letters A..Z as bits 0..25.
using LetterSet = std::uint32_t;

inline LetterSet letterBit(char c)
{
    return c >= 'A' && c <= 'Z' ? LetterSet{1} << (c - 'A') : 0;
}

struct Hooks {
    LetterSet front = 0;
    LetterSet back = 0;
    bool operator==(const Hooks &) const = default;
};

// A word of at most kPackedHookLetters letters A-Z as one key, 5 bits a
// letter with A as 1: never 0 for such a word, and two words differ as their
// keys. 0 for anything else (the empty word too), which the callers keep
// out of their packed stores.
inline constexpr std::size_t kPackedHookLetters = 12;
inline std::uint64_t packHookWord(std::string_view word)
{
    if (word.size() > kPackedHookLetters)
        return 0;
    std::uint64_t key = 0;
    for (const char c : word) {
        if (c < 'A' || c > 'Z')
            return 0;
        key = (key << 5) | static_cast<std::uint64_t>(c - 'A' + 1);
    }
    return key;
}

// The letters of a set in alphabetical order ("FP").
std::string letterSetText(LetterSet letters);

// The alphabetical order of the texts of two sets, without building them.
inline bool letterSetBefore(LetterSet a, LetterSet b)
{
    while (a != 0 && b != 0) {
        const int la = std::countr_zero(a), lb = std::countr_zero(b);
        if (la != lb)
            return la < lb;
        a &= a - 1;
        b &= b - 1;
    }
    return a == 0 && b != 0;
}

// The hooks of a group of words, found by offering it the words of the list
// one letter longer. Words of up to kPackedHookLetters letters A-Z (all the
// words of a real list's short lengths) are kept as packed keys in an
// open-address table sized once for the group, a few thousand words, so
// that it stays in cache; any other word in a plain map. Most words offered
// that are not there are screened out before the table is touched: by a
// bitmap of the keys' hashes, and when offered as text, by the first three
// letters of their tail and head before anything is packed. The words may
// come in any order and repeat: equal words share their hooks.
class HookSet {
public:
    // The words asked about, numbered in this order; their hooks start
    // empty. The views must stay valid while words are offered.
    void assign(std::span<const std::string_view> words);
    // A word of the longer list: the word less its first letter gains that
    // letter as a front hook, and the word less its last letter gains that
    // letter as a back hook. `tail` and `head` let a caller that screened
    // the two parts offer only what may count.
    void offer(std::string_view longer, bool tail = true, bool head = true);
    // The same for a word of `letters` letters given as its packHookWord key.
    void offerPacked(std::uint64_t longer, std::size_t letters, bool tail, bool head)
    {
        const std::uint64_t tailKey = longer & ((std::uint64_t{1} << (5 * (letters - 1))) - 1);
        const std::uint64_t headKey = longer >> 5;
        if (tail)
            if (const std::uint32_t w = find(tailKey); w != kNone)
                m_hooks[w].front |= LetterSet{1} << ((longer >> (5 * (letters - 1))) - 1);
        if (head)
            if (const std::uint32_t w = find(headKey); w != kNone)
                m_hooks[w].back |= LetterSet{1} << ((longer & 31) - 1);
    }
    // The hooks of the i-th word assigned.
    Hooks of(std::size_t i) const { return m_hooks[m_first[i]]; }
    std::size_t size() const { return m_first.size(); }

private:
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};
    // The first three characters, 5 bits each; a shorter word is padded with
    // 0, which can only let more words through the screen.
    static unsigned prefixKey(std::string_view word)
    {
        const auto at = [&](std::size_t i) { return static_cast<unsigned char>(word[i]) & 31u; };
        if (word.size() >= 3)
            return at(0) << 10 | at(1) << 5 | at(2);
        return word.empty() ? 0 : word.size() == 1 ? at(0) << 10 : at(0) << 10 | at(1) << 5;
    }
    bool mayHold(unsigned prefix) const { return (m_prefixes[prefix >> 6] >> (prefix & 63)) & 1; }
    // Bit (h >> 20) & 0xFFFF of a key's hash h is set for every key of the
    // table: most keys that are not there are told by this bitmap, small
    // enough to stay in the first-level cache, before the table is touched.
    static std::size_t bloomBit(std::uint64_t hash) { return static_cast<std::size_t>(hash >> 20) & 0xFFFF; }
    // Fibonacci hashing: the table's slot is the top bits, the bitmap's bit
    // bits below them.
    static std::uint64_t hashOf(std::uint64_t key) { return key * 0x9E3779B97F4A7C15ULL; }
    // The first word of that key, or kNone.
    std::uint32_t find(std::uint64_t key) const
    {
        const std::uint64_t hash = hashOf(key);
        if (!((m_bloom[bloomBit(hash) >> 6] >> (bloomBit(hash) & 63)) & 1))
            return kNone;
        for (std::size_t i = static_cast<std::size_t>(hash >> m_shift);; i = (i + 1) & m_mask) {
            if (m_keys[i] == key)
                return m_slotWord[i];
            if (m_keys[i] == 0)
                return kNone;
        }
    }
    std::uint32_t find(std::string_view word) const;

    std::vector<std::uint64_t> m_keys;     // by slot; 0: empty
    std::vector<std::uint32_t> m_slotWord; // by slot: the first word of that key
    std::size_t m_mask = 0;
    int m_shift = 64;
    std::unordered_map<std::string_view, std::uint32_t> m_others; // words that do not pack
    std::vector<std::uint32_t> m_first; // by word: the first word equal to it
    std::vector<Hooks> m_hooks;         // by word, kept on the first of equal words
    std::array<std::uint64_t, (1u << 15) / 64> m_prefixes{}; // prefixKey of every word
    std::array<std::uint64_t, (1u << 16) / 64> m_bloom{};    // bloomBit of every key
};

inline void HookSet::offer(std::string_view longer, bool tail, bool head)
{
    if (longer.size() < 2)
        return;
    const std::size_t parts = longer.size() - 1;
    tail = tail && letterBit(longer.front()) != 0 && mayHold(prefixKey(longer.substr(1)));
    head = head && letterBit(longer.back()) != 0 && mayHold(prefixKey(longer.substr(0, parts)));
    if (!tail && !head)
        return;
    if (const std::uint64_t key = packHookWord(longer); key != 0) {
        offerPacked(key, longer.size(), tail, head);
        return;
    }
    if (tail)
        if (const std::uint32_t w = find(longer.substr(1)); w != kNone)
            m_hooks[w].front |= letterBit(longer.front());
    if (head)
        if (const std::uint32_t w = find(longer.substr(0, parts)); w != kNone)
            m_hooks[w].back |= letterBit(longer.back());
}

// The hooks of words of one length, all of them from the list of set `code`
// and length `length` + 1, read once; none for words of the longest length.
// Throws WordListError when that list cannot be read.
std::vector<Hooks> findHooks(std::string_view code, int length, std::span<const std::string_view> words);

} // namespace lettrino
