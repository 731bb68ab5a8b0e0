#pragma once

// Hooks: the letters that, put before a word (front) or after it (back),
// make another word of the same word-list set.

#include "search_query.h"
#include "word_list.h"

#include <array>
#include <bit>
#include <cstring>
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

// packHookWord for a word followed by at least 16 readable bytes (a word of
// a WordList, kWordListReadAhead): its letters are loaded and checked 8 at
// a time rather than one by one.
inline std::uint64_t packHookWordAhead(std::string_view word)
{
    const std::size_t n = word.size();
    if (n == 0 || n > kPackedHookLetters)
        return 0;
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL, kOnes = 0x0101010101010101ULL;
    // The first `count` (1..8) bytes at p as lanes, the first in the top
    // lane in use; whether each is A-Z; their 5-bit values side by side.
    const auto pack8 = [&](const char *p, std::size_t count, bool &outside) {
        std::uint64_t x;
        std::memcpy(&x, p, 8);
        x = __builtin_bswap64(x) >> (8 * (8 - count));
        const std::uint64_t lanes = count == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * count)) - 1;
        // Per lane, with the top bit kept out of the subtractions: >= 'A'
        // sets it in the first, >= 'Z' + 1 in the second.
        const std::uint64_t low7 = x & ~kHigh;
        const std::uint64_t atLeastA = (low7 | kHigh) - 'A' * kOnes;
        const std::uint64_t pastZ = (low7 | kHigh) - ('Z' + 1) * kOnes;
        outside = outside || (((~atLeastA | pastZ | x) & kHigh & lanes) != 0);
        std::uint64_t v = x & 0x1F1F1F1F1F1F1F1FULL & lanes;
        v = (v & 0x001F001F001F001FULL) | ((v & 0x1F001F001F001F00ULL) >> 3);
        v = (v & 0x000003FF000003FFULL) | ((v & 0x03FF000003FF0000ULL) >> 6);
        return (v & 0xFFFFF) | ((v >> 12) & 0xFFFFF00000ULL);
    };
    bool outside = false;
    std::uint64_t key = pack8(word.data(), n < 8 ? n : 8, outside);
    if (n > 8)
        key = key << (5 * (n - 8)) | pack8(word.data() + 8, n - 8, outside);
    return outside ? 0 : key;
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
// bitmap of the keys' hashes, and when offered as text, by the first four
// letters of their tail and head before anything is packed. The words may
// come in any order and repeat: equal words share their hooks.
class HookSet {
public:
    // The words asked about, numbered in this order; their hooks start
    // empty. The views must stay valid while words are offered.
    void assign(std::span<const std::string_view> words);
    // The same with each word's packHookWord key given (keys[i] for
    // words[i]), so that the letters of words that pack are not read again.
    void assign(std::span<const std::string_view> words, std::span<const std::uint64_t> keys);
    // A word of the longer list: the word less its first letter gains that
    // letter as a front hook, and the word less its last letter gains that
    // letter as a back hook. `tail` and `head` let a caller that screened
    // the two parts offer only what may count.
    void offer(std::string_view longer, bool tail = true, bool head = true);
    // offer() for a word of a WordList, whose letters can be loaded 8 at a
    // time (packHookWordAhead).
    void offerListWord(std::string_view longer);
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
    // offerPacked() for many words of `letters` letters, each key carrying
    // `tailFlag` and `headFlag` (bits above the letters) when its tail and
    // head may count. The bitmap screens every part first, without a branch
    // on what it says, and only the parts it lets through reach the table.
    void offerPackedWords(std::span<const std::uint64_t> keys, std::size_t letters, std::uint64_t tailFlag,
                          std::uint64_t headFlag);
    // The hooks of the i-th word assigned.
    Hooks of(std::size_t i) const { return m_hooks[m_first[i]]; }
    std::size_t size() const { return m_first.size(); }

private:
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};
    // The first four characters, 5 bits each (for a letter, as packHookWord
    // has it), a shorter word padded with 0; hashed to the bit of the screen.
    static unsigned prefixKey(std::string_view word)
    {
        std::uint32_t prefix = 0;
        for (std::size_t i = 0; i < 4; ++i)
            prefix = prefix << 5 | (i < word.size() ? static_cast<unsigned char>(word[i]) & 31u : 0u);
        return prefixBit(prefix);
    }
    // The same from a word's packHookWord key and its number of letters.
    static unsigned prefixKey(std::uint64_t key, std::size_t letters)
    {
        return prefixBit(static_cast<std::uint32_t>(letters >= 4 ? key >> (5 * (letters - 4)) : key << (5 * (4 - letters))));
    }
    static unsigned prefixBit(std::uint32_t prefix) { return (prefix * 0x9E3779B1u) >> 16; }
    bool mayHold(unsigned prefix) const { return (m_prefixes[prefix >> 6] >> (prefix & 63)) & 1; }
    // Bit (h >> 20) & 0xFFFF of a key's hash h is set for every key of the
    // table: most keys that are not there are told by this bitmap, small
    // enough to stay in the first-level cache, before the table is touched.
    static std::size_t bloomBit(std::uint64_t hash) { return static_cast<std::size_t>(hash >> 20) & 0xFFFF; }
    // Fibonacci hashing: the table's slot is the top bits, the bitmap's bit
    // bits below them.
    static std::uint64_t hashOf(std::uint64_t key) { return key * 0x9E3779B97F4A7C15ULL; }
    bool mayHoldKey(std::uint64_t key) const
    {
        const std::size_t bit = bloomBit(hashOf(key));
        return (m_bloom[bit >> 6] >> (bit & 63)) & 1;
    }
    // The first word of that key, or kNone.
    std::uint32_t find(std::uint64_t key) const
    {
        if (!mayHoldKey(key))
            return kNone;
        return findInTable(key);
    }
    std::uint32_t findInTable(std::uint64_t key) const
    {
        const std::uint64_t hash = hashOf(key);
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
    std::array<std::uint64_t, (1u << 16) / 64> m_prefixes{}; // prefixKey of every word
    std::array<std::uint64_t, (1u << 16) / 64> m_bloom{};    // bloomBit of every key
    // The parts offerPackedWords lets through to the table: a part's key,
    // and its letter with the top bit set for a back hook.
    struct Part {
        std::uint64_t key;
        std::uint32_t letter;
    };
    std::vector<Part> m_parts;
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

inline void HookSet::offerListWord(std::string_view longer)
{
    const std::size_t n = longer.size();
    if (n < 5 || n > kPackedHookLetters) {
        offer(longer); // a tail or head shorter than the screen's four letters
        return;
    }
    std::uint64_t x;
    std::memcpy(&x, longer.data(), 8);
    x = __builtin_bswap64(x); // the first character in the top byte
    // Four characters (the top one first) as prefixKey reads them.
    const auto prefixOf = [](std::uint64_t four) {
        std::uint64_t v = four & 0x1F1F1F1F;
        v = (v & 0x001F001F) | ((v & 0x1F001F00) >> 3);
        return prefixBit(static_cast<std::uint32_t>((v & 0x3FF) | ((v & 0x03FF0000) >> 6)));
    };
    const bool tail = letterBit(longer.front()) != 0 && mayHold(prefixOf(x >> 24));
    const bool head = letterBit(longer.back()) != 0 && mayHold(prefixOf(x >> 32));
    if (!tail && !head)
        return;
    if (const std::uint64_t key = packHookWordAhead(longer); key != 0)
        offerPacked(key, n, tail, head);
    else
        offer(longer, tail, head);
}

// The hooks of words of one length, all of them from the list of set `code`
// and length `length` + 1 from `lists`, read once; none for words of the
// longest length. Throws WordListError when that list cannot be read.
std::vector<Hooks> findHooks(const WordListSource &lists, std::string_view code, int length,
                             std::span<const std::string_view> words);
// The same from the list one letter longer already read, from its first line
// whatever was read of it before.
std::vector<Hooks> findHooks(WordList &longer, std::span<const std::string_view> words);

} // namespace lettrino
