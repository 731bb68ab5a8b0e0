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

// Hooks by word, as a list of length L + 1 gives them to words of length L.
// Words of up to 12 letters A-Z, packed in 64 bits, go into an open-address
// table: a run adds tens of thousands of them between two lookups. Any other
// word goes into a plain map.
class HookTable {
public:
    // A word of the longer list: its tail takes its first letter as a front
    // hook, its head its last letter as a back hook.
    void addLongerWord(std::string_view word);
    // Only the tail or the head, for a caller that screened them.
    void addFront(std::string_view tail, char letter) { add(tail, Hooks{letterBit(letter), 0}); }
    void addBack(std::string_view head, char letter) { add(head, Hooks{0, letterBit(letter)}); }
    Hooks of(std::string_view word) const;
    void clear();

private:
    static constexpr std::size_t kPackedLetters = kPackedHookLetters;
    static std::uint64_t pack(std::string_view word) { return packHookWord(word); }
    void add(std::string_view word, Hooks hooks);
    std::size_t slotOf(std::uint64_t key) const;
    void grow();

    struct Slot {
        std::uint64_t key = 0; // 0: empty
        Hooks hooks;
    };
    std::vector<Slot> m_slots;
    std::size_t m_used = 0;

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Hooks, Hash, std::equal_to<>> m_others;
};

// Hooks by word, gathered from a list of length L + 1 as it is read and
// asked for words of length L as the next list is read. Lists are sorted, so
// the heads come in order and the tails come in 26 ordered runs, one for each
// front letter: a word's hooks are found by moving 27 cursors forward, with
// nothing hashed and no table to fill. Anything out of order, or a word that
// does not pack into 64 bits, sends the rest of the length to a HookTable.
class HookMerge {
public:
    void addFront(std::string_view tail, char letter);
    void addBack(std::string_view head, char letter);
    // Asked once every word is added. Words asked in order are found by the
    // cursors; the first one out of order moves everything into the table.
    Hooks of(std::string_view word);
    void clear();

private:
    static constexpr std::size_t kPackedLetters = kPackedHookLetters;
    static std::uint64_t pack(std::string_view word) { return packHookWord(word); }
    static std::string unpack(std::uint64_t key);
    void toTable();
    static constexpr std::array<std::uint64_t, 26> filled(std::uint64_t v)
    {
        std::array<std::uint64_t, 26> a{};
        a.fill(v);
        return a;
    }

    std::array<std::vector<std::uint64_t>, 26> m_fronts; // packed tails by front letter
    std::array<std::size_t, 26> m_frontAt{};
    static constexpr std::uint64_t kNone = ~std::uint64_t{0}; // past a run's end
    std::array<std::uint64_t, 26> m_frontNext = filled(kNone);
    std::vector<std::uint64_t> m_backs; // packed longer words: head, then the back letter
    std::size_t m_backAt = 0;
    std::uint64_t m_lastAsked = 0;
    bool m_inTable = false;
    HookTable m_table;
};

// The hooks of words of one length, all of them from the list of set `code`
// and length `length` + 1, read once; none for words of the longest length.
// Throws WordListError when that list cannot be read.
std::vector<Hooks> findHooks(std::string_view code, int length, std::span<const std::string_view> words);

} // namespace lettrino
