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

// letterBit() by byte, for the words of a list: one load, no branch.
inline constexpr auto kLetterBits = [] {
    std::array<LetterSet, 256> bits{};
    for (int c = 'A'; c <= 'Z'; ++c)
        bits[static_cast<std::size_t>(c)] = LetterSet{1} << (c - 'A');
    return bits;
}();

struct Hooks {
    LetterSet front = 0;
    LetterSet back = 0;
    bool operator==(const Hooks &) const = default;
};

// A word of at most kKeyedLetters bytes as a key: its bytes in two 64-bit
// words, as they lie in memory, zero past its end, and its length in the
// last byte. Two such words are equal when their keys are. Taken straight
// from the bytes, without a look at each letter: equal views, equal keys.
inline constexpr std::size_t kKeyedLetters = 15;
struct WordBytes {
    std::uint64_t low = 0, high = 0;
    bool operator==(const WordBytes &) const = default;
};

namespace hooks_detail {
// The first n bytes (0..8) of an 8-byte load, whatever the byte order.
constexpr std::uint64_t firstBytes(std::size_t n)
{
    if (n >= 8)
        return ~std::uint64_t{0};
    if constexpr (std::endian::native == std::endian::little)
        return (std::uint64_t{1} << (8 * n)) - 1;
    else
        return n == 0 ? 0 : ~std::uint64_t{0} << (8 * (8 - n));
}
inline constexpr int kLengthShift = std::endian::native == std::endian::little ? 56 : 0;
// By length 0..kKeyedLetters: what of each half a word keeps.
inline constexpr auto kMasks = [] {
    std::array<WordBytes, kKeyedLetters + 1> masks{};
    for (std::size_t n = 0; n <= kKeyedLetters; ++n)
        masks[n] = {firstBytes(n), n > 8 ? firstBytes(n - 8) : 0};
    return masks;
}();
} // namespace hooks_detail

// The key of the n bytes (n <= kKeyedLetters) at p, which must be followed
// by at least 16 - n readable bytes (a word of a WordList has them,
// kWordListReadAhead): loaded 16 bytes at once.
inline WordBytes wordBytesAhead(const char *p, std::size_t n)
{
    WordBytes b;
    std::memcpy(&b.low, p, 8);
    std::memcpy(&b.high, p + 8, 8);
    const WordBytes &mask = hooks_detail::kMasks[n];
    b.low &= mask.low;
    b.high = (b.high & mask.high) | std::uint64_t{n} << hooks_detail::kLengthShift;
    return b;
}

// The same for any word of at most kKeyedLetters bytes.
inline WordBytes wordBytes(std::string_view word)
{
    char bytes[16] = {};
    std::memcpy(bytes, word.data(), word.size());
    return wordBytesAhead(bytes, word.size());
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

// Where a word lies in the text of its WordList.
struct WordPlace {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

// The hooks of a group of words, found by offering it the words of the list
// one letter longer. Words of up to kKeyedLetters bytes (all the words of a
// real list) are kept by keys of their bytes in an open-address table sized
// once for the group, a few thousand words, so that it stays in cache; any
// other word in a plain map. Most parts offered that are not there are
// screened out before the table is touched, by a bitmap of the keys, and
// when a whole list is offered, by one of the words' first four letters.
// The words may come in any order and repeat: equal words share their hooks.
class HookSet {
public:
    // The words asked about, numbered in this order; their hooks start
    // empty. The views must stay valid while words are offered.
    void assign(std::span<const std::string_view> words);
    // The same for words of a WordList, loaded 16 bytes at a time
    // (wordBytesAhead).
    void assignListWords(std::span<const std::string_view> words);
    // A word of the longer list: the word less its first letter gains that
    // letter as a front hook, and the word less its last letter gains that
    // letter as a back hook.
    void offer(std::string_view longer);
    // offer() for words of the WordList whose text starts at `text` (the
    // words of a list that may hold a word of the group, say). Their parts
    // are loaded 16 bytes at a time (wordBytesAhead), and the bitmap of the
    // keys screens them all first, without a branch on what it says: only
    // the parts it lets through reach the table.
    void offerListWords(const char *text, std::span<const WordPlace> words);
    // offerListWords() for every word of a list, from its first line, with
    // beforeEachLine() called before each line is read. A word whose two
    // parts start with none of the first four letters of the group's words
    // is passed over before anything else of it is read: most words of a
    // list are no hook of the few words of a group.
    template <class BeforeEachLine>
    void offerList(WordList &longer, BeforeEachLine beforeEachLine);
    // The hooks of the i-th word assigned.
    Hooks of(std::size_t i) const { return m_hooks[m_first[i]]; }
    std::size_t size() const { return m_first.size(); }

private:
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};
    // The key of a word's bytes, its length left out (a slot holds it): for
    // a word of up to 8 bytes, all in the low half, one multiplication by an
    // odd number, which two different halves never share, so that the key
    // and the length tell the word; for a longer word, a hash, which the
    // word's bytes then confirm. The table's slot is the top bits, the
    // bitmap's bit the top 16.
    static std::uint64_t keyOfLow(std::uint64_t low) { return low * 0x9E3779B97F4A7C15ULL; }
    static std::uint64_t keyOf(const WordBytes &b)
    {
        constexpr std::uint64_t kLength = std::uint64_t{0xFF} << hooks_detail::kLengthShift;
        return keyOfLow(b.low ^ (b.high & ~kLength) * 0xC2B2AE3D27D4EB4FULL);
    }
    static std::size_t bloomBit(std::uint64_t key) { return static_cast<std::size_t>(key >> 48); }
    // The first four bytes of a word hashed to a bit of m_prefixes.
    static unsigned prefixBit(const char *word)
    {
        std::uint32_t first;
        std::memcpy(&first, word, 4);
        return (first * 0x9E3779B1u) >> 16;
    }
    bool mayStart(unsigned bit) const { return (m_prefixes[bit >> 6] >> (bit & 63)) & 1; }
    bool mayHold(std::uint64_t key) const
    {
        const std::size_t bit = bloomBit(key);
        return (m_bloom[bit >> 6] >> (bit & 63)) & 1;
    }
    // A slot of the table: the key, length and first word of a word; an
    // empty slot has no word.
    struct Slot {
        std::uint64_t key;
        std::uint32_t word;
        std::uint32_t letters;
    };
    // Is the slot's word the word of that key, length and bytes?
    bool holds(const Slot &slot, std::uint64_t key, std::size_t letters, const WordBytes &bytes) const
    {
        return slot.key == key && slot.letters == letters && (letters <= 8 || m_bytes[slot.word] == bytes);
    }
    // The first word of the `letters` bytes at `at` (read ahead), whose key
    // is `key`, or kNone.
    std::uint32_t findInTable(std::uint64_t key, const char *at, std::size_t letters) const
    {
        for (std::size_t i = static_cast<std::size_t>(key >> m_shift);; i = (i + 1) & m_mask) {
            const Slot &slot = m_slots[i];
            if (slot.word == kNone)
                return kNone;
            if (slot.key == key && slot.letters == letters &&
                (letters <= 8 || m_bytes[slot.word] == wordBytesAhead(at, letters)))
                return slot.word;
        }
    }
    std::uint32_t find(std::string_view word) const;
    template <bool kAhead>
    void assignWords(std::span<const std::string_view> words);
    // The first half of offering a word of a list: its parts written from
    // m_parts[count] on, the count returned past those the bitmap lets
    // through.
    std::size_t screenParts(const char *at, std::size_t length, std::size_t count);
    // The second half: the first `count` parts looked up in the table.
    void findParts(std::size_t count);
    void markPrefixes();

    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
    int m_shift = 64;
    std::unordered_map<std::string_view, std::uint32_t> m_others; // longer than kKeyedLetters
    std::vector<WordBytes> m_bytes;     // by word, for those not in m_others
    std::vector<std::uint32_t> m_first; // by word: the first word equal to it
    std::vector<Hooks> m_hooks;         // by word, kept on the first of equal words
    std::array<std::uint64_t, (1u << 16) / 64> m_bloom{}; // bloomBit of every key
    // prefixBit of every word of four bytes or more, marked by offerList(),
    // which passes over a word whose parts start with none of them.
    std::array<std::uint64_t, (1u << 16) / 64> m_prefixes{};
    std::span<const std::string_view> m_words; // as assigned
    // The parts screenParts() lets through to the table: a part's key,
    // where its bytes are and how many, and its letter with the top bit
    // set for a back hook.
    struct Part {
        std::uint64_t key;
        const char *at;
        std::uint32_t letters;
        std::uint32_t letter;
    };
    static constexpr std::uint32_t kBack = std::uint32_t{1} << 31;
    // Words screened before their parts are looked up: the parts stay in
    // the first-level cache.
    static constexpr std::size_t kScreenedWords = 256;
    std::array<Part, 2 * kScreenedWords + 2> m_parts;
};

inline void HookSet::offer(std::string_view longer)
{
    if (longer.size() < 2)
        return;
    const LetterSet front = letterBit(longer.front()), back = letterBit(longer.back());
    if (front != 0)
        if (const std::uint32_t w = find(longer.substr(1)); w != kNone)
            m_hooks[w].front |= front;
    if (back != 0)
        if (const std::uint32_t w = find(longer.substr(0, longer.size() - 1)); w != kNone)
            m_hooks[w].back |= back;
}

inline std::size_t HookSet::screenParts(const char *at, std::size_t length, std::size_t count)
{
    if (length < 2 || length - 1 > kKeyedLetters) [[unlikely]] {
        offer(std::string_view(at, length));
        return count;
    }
    const std::size_t letters = length - 1;
    const LetterSet front = kLetterBits[static_cast<unsigned char>(at[0])];
    const LetterSet back = kLetterBits[static_cast<unsigned char>(at[letters])];
    std::uint64_t tailKey, headKey;
    if (letters <= 8) {
        std::uint64_t tail, head;
        std::memcpy(&tail, at + 1, 8);
        std::memcpy(&head, at, 8);
        const std::uint64_t mask = hooks_detail::kMasks[letters].low;
        tailKey = keyOfLow(tail & mask);
        headKey = keyOfLow(head & mask);
    } else {
        tailKey = keyOf(wordBytesAhead(at + 1, letters));
        headKey = keyOf(wordBytesAhead(at, letters));
    }
    m_parts[count] = {tailKey, at + 1, static_cast<std::uint32_t>(letters), front};
    count += static_cast<std::size_t>((front != 0) & mayHold(tailKey));
    m_parts[count] = {headKey, at, static_cast<std::uint32_t>(letters), kBack | back};
    count += static_cast<std::size_t>((back != 0) & mayHold(headKey));
    return count;
}

template <class BeforeEachLine>
void HookSet::offerList(WordList &longer, BeforeEachLine beforeEachLine)
{
    markPrefixes();
    longer.rewind();
    while (!longer.atEnd()) {
        std::size_t count = 0;
        for (std::size_t i = 0; i < kScreenedWords && !longer.atEnd(); ++i) {
            beforeEachLine();
            const std::string_view word = longer.nextWord();
            // When both parts have four letters or more, their first four
            // tell.
            if (word.size() >= 5 && !mayStart(prefixBit(word.data())) && !mayStart(prefixBit(word.data() + 1)))
                continue;
            count = screenParts(word.data(), word.size(), count);
        }
        findParts(count);
    }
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
