/*
 * Compiles the criteria of a search into a matcher that tells which words the letters and jokers
 * can form. The constructor counts the pool once in several shapes: a plain array without a cap,
 * 4-bit lanes and, for few kinds of letter, byte lanes. It then sets up either the pattern or the
 * placed letters and sequence, not both. The header's inline tests work on the lanes; the Slow
 * methods here go back to the plain counts, or to whole matches, where the lanes do not serve.
 * They spend letters from local copies, leaving the matcher unchanged between words.
 */
#include "search_query.h"

#include "dictionary.h"

#include <algorithm>

namespace lettrino {

namespace {

// One past Z's slot, so it also indexes the extra last cell of the 27-cell count arrays: a byte of
// any value can be counted without a test.
constexpr std::uint8_t kNoLetter = 26;

// Lower-case letters map to kNoLetter too. The query's text is upper-cased before it is looked up,
// but words are not, so a lower-case letter in a word counts as one the pool lacks.
constexpr std::array<std::uint8_t, 256> makeSlots()
{
    std::array<std::uint8_t, 256> slots{};
    for (auto &s : slots)
        s = kNoLetter;
    for (int c = 'A'; c <= 'Z'; ++c)
        slots[c] = static_cast<std::uint8_t>(c - 'A');
    return slots;
}
// Being a compile-time constant, the table is filled before the initializer of kOneHot reads it.
constexpr std::array<std::uint8_t, 256> kSlot = makeSlots();

char upperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upperAscii(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        c = upperAscii(c);
    return out;
}

bool allLetters(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return kSlot[static_cast<unsigned char>(c)] != kNoLetter; });
}

// Slot 17 (R), for example, adds at bit 4 of the high half. Callers must keep each lane at 15 or
// less, or the carry spills into the next letter's lane.
void addToLane(std::uint64_t &low, std::uint64_t &high, int slot, std::uint64_t amount)
{
    if (slot < 16)
        low += amount << (4 * slot);
    else
        high += amount << (4 * (slot - 16));
}
} // namespace

const std::array<WordMatcher::Nibbles, 256> WordMatcher::kOneHot = [] {
    std::array<Nibbles, 256> table{};
    for (int b = 0; b < 256; ++b)
        addToLane(table[b].low, table[b].high, kSlot[b], 1);
    return table;
}();

std::string LetterPool(const SearchQuery &query)
{
    return upperAscii(query.rack + query.letter1 + query.letter2 + query.sequence);
}

SearchQuery bingoQuery(const SearchQuery &query)
{
    // Starts from a default query rather than a copy, which leaves the letters, the sequence and
    // the pattern empty.
    SearchQuery bingos;
    bingos.rack = query.rack;
    bingos.jokers = query.jokers;
    bingos.lengthMode = LengthMode::Exact;
    bingos.length = bingoLength(query);
    return bingos;
}

int maxLength(const SearchQuery &query)
{
    if (!query.pattern.empty()) {
        const auto pattern = WordPattern::parse(query.pattern);
        if (!pattern)
            return 0;
        if (!pattern->hasStar())
            return pattern->fixedLength();
        if (query.rack.empty())
            return kMaxWordLength;
        // Two board letters, a rack of seven and one joker give 10, before the cap.
        const std::size_t letters = pattern->boardLetters().size() + query.rack.size() +
                                    static_cast<std::size_t>(std::max(0, query.jokers));
        return static_cast<int>(std::min<std::size_t>(kMaxWordLength, letters));
    }
    const auto poolLength = query.rack.size() + query.letter1.size() + query.letter2.size() +
                            query.sequence.size();
    return static_cast<int>(std::min<std::size_t>(kMaxWordLength, poolLength + query.jokers));
}

bool lengthAllowed(const SearchQuery &query, int n)
{
    if (n < kMinWordLength || n > kMaxWordLength)
        return false;
    if (!query.pattern.empty()) {
        const auto pattern = WordPattern::parse(query.pattern);
        return pattern && (pattern->hasStar() ? n >= pattern->fixedLength() : n == pattern->fixedLength());
    }
    if (query.sequence.empty())
        return true;
    // The word must be longer than the sequence and reach its place: three letters at position 4
    // need 3 + 4 - 1 = 6. Anywhere uses 2, which asks for no more than n > s already does.
    const int s = static_cast<int>(query.sequence.size());
    const int p = query.sequenceMode == PositionMode::Anywhere ? 2 : query.sequencePosition;
    return n > s && n >= s + p - 1;
}

WordMatcher::WordMatcher(const SearchQuery &query) : m_jokers(query.jokers)
{
    std::string pool = LetterPool(query);
    if (!query.pattern.empty()) {
        auto pattern = WordPattern::parse(query.pattern);
        if (!pattern)
            return; // nothing is longer than nothing: no word matches
        // The board's letters join the rack because the word uses them as well; the letter count
        // then charges the jokers only for what the rack's squares lack.
        pool = upperAscii(query.rack) + pattern->boardLetters();
        m_anyLetters = query.rack.empty();
        if (m_anyLetters)
            m_jokers = 0;
        m_boardLetters = pattern->boardLetters().size();
        // With zero here the length test in screen() holds for every word, which sends pattern
        // queries to the slow path.
        m_screenLengths = 0;
        // The pattern is moved from here, so its board letters have to be read before this line.
        // Copies of the matcher share the one parsed pattern.
        m_pattern = std::make_shared<const WordPattern>(std::move(*pattern));
        m_fixedPlaces = true;
    }
    // Characters outside A-Z never supply a letter. A lane holds at most 15,
    // which is as many as a word short enough for the lanes can use.
    for (const char c : pool) {
        const int slot = kSlot[static_cast<unsigned char>(c)];
        if (slot == kNoLetter)
            continue;
        ++m_poolCounts[slot];
        if (m_poolCounts[slot] <= 15)
            addToLane(m_pool.low, m_pool.high, slot, 1);
    }
    m_longestPossible = pool.size() + static_cast<std::size_t>(std::max(0, m_jokers));
    // Kinds are numbered in alphabetical order: a pool of AAEST gives A, E, S and T lanes 0 to 3
    // with counts 2, 1, 1 and 1, and every other letter lane 7. SEATS then has two S against one
    // and lacks one letter.
    std::array<int, kNoLetter + 1> kindOf{};
    int kinds = 0;
    for (int slot = 0; slot < kNoLetter; ++slot)
        kindOf[static_cast<std::size_t>(slot)] = m_poolCounts[static_cast<std::size_t>(slot)] > 0 ? kinds++ : 7;
    kindOf[kNoLetter] = 7;
    // An eighth kind would land on lane 7, which stands for letters the pool lacks, and a ninth
    // would shift by 64 bits. Such pools use the 4-bit lanes instead.
    m_fewKinds = kinds <= 7;
    if (m_fewKinds) {
        for (int b = 0; b < 256; ++b)
            m_kindLane[static_cast<std::size_t>(b)] = std::uint64_t{1} << (8 * kindOf[kSlot[static_cast<std::size_t>(b)]]);
        for (int slot = 0; slot < kNoLetter; ++slot) {
            // The cap changes no result, since the byte lanes are read only for words of at most
            // 15 letters.
            const int count = std::min(15, m_poolCounts[static_cast<std::size_t>(slot)]);
            if (count > 0)
                m_kindPool += static_cast<std::uint64_t>(count) << (8 * kindOf[static_cast<std::size_t>(slot)]);
        }
    }

    auto place = [](const std::string &text, PositionMode mode, int position, bool single) {
        Placed p;
        p.single = single;
        p.text = upperAscii(text);
        p.mode = mode;
        p.position = position;
        // True for an empty text. One character outside A-Z makes it false, and placedHolds then
        // refuses every word.
        p.matchable = allLetters(p.text);
        return p;
    };
    if (m_pattern)
        return; // the two letters and the sequence count for nothing
    m_letter1 = place(query.letter1, query.letter1Mode, query.letter1Position, true);
    m_letter2 = place(query.letter2, query.letter2Mode, query.letter2Position, true);
    m_sequence = place(query.sequence, query.sequenceMode, query.sequencePosition, false);
    m_placed = !m_letter1.text.empty() || !m_letter2.text.empty() || !m_sequence.text.empty();
    // Only a text whose place is known in advance can hold squares ahead of the blanks' walk, so
    // those imposed anywhere do not count here.
    for (const Placed *p : {&m_letter1, &m_letter2, &m_sequence})
        m_fixedPlaces = m_fixedPlaces || (!p->text.empty() && p->matchable && p->mode != PositionMode::Anywhere);
}

// An imposed letter is tested as a run of one, except from the start, where
// only the letter at that place matters. For the sequence, and for a letter
// counted from the end, only the first occurrence counts.
bool WordMatcher::placedHolds(const Placed &p, std::string_view word)
{
    if (p.text.empty())
        return true;
    if (!p.matchable)
        return false;
    if (p.single && p.mode == PositionMode::FromStart)
        return p.position >= 1 && static_cast<std::size_t>(p.position) <= word.size() &&
               word.compare(p.position - 1, p.text.size(), p.text) == 0;
    const std::size_t first = word.find(p.text);
    if (first == std::string_view::npos)
        return false;
    // Signed, so that a place before the word's start comes out negative and equals no index. In
    // BANANA, an N at 4 from the end gives 6 - 1 - 4 + 1 = 2, the index of the first N.
    const long L = static_cast<long>(word.size());
    const long s = static_cast<long>(p.text.size());
    switch (p.mode) {
    case PositionMode::Anywhere:
        return true;
    case PositionMode::FromStart:
        return static_cast<long>(first) == p.position - 1;
    case PositionMode::FromEnd:
        return static_cast<long>(first) == L - s - p.position + 1;
    }
    return false;
}

long WordMatcher::fixedStart(const Placed &p, std::string_view word)
{
    if (p.text.empty() || !p.matchable || p.mode == PositionMode::Anywhere)
        return -1;
    const long L = static_cast<long>(word.size());
    const long s = static_cast<long>(p.text.size());
    const long start = p.mode == PositionMode::FromStart ? p.position - 1 : L - s - p.position + 1;
    // The range is tested before the comparison, because a negative start turned into size_t would
    // make compare throw.
    if (start < 0 || start + s > L || word.compare(static_cast<std::size_t>(start), p.text.size(), p.text) != 0)
        return -1;
    return start;
}

std::uint64_t WordMatcher::blankPositionsSlow(std::string_view word) const
{
    std::array<int, kNoLetter + 1> left{}; // the last slot, everything else, stays 0
    std::copy(m_poolCounts.begin(), m_poolCounts.end(), left.begin());
    constexpr std::size_t kMarked = 64;
    std::uint64_t held = 0; // places the board holds
    if (m_pattern) {
        if (m_anyLetters || !m_pattern->matches(word, &held))
            return 0;
        // Letters on the board are spent first, leaving only the rack's for the walk below.
        for (std::size_t i = 0; i < word.size() && i < kMarked; ++i)
            if (held >> i & 1u)
                --left[kSlot[static_cast<unsigned char>(word[i])]];
    }
    // Fixed places come before the walk because they decide which of two equal letters is the
    // blank. With a pool of A, B, T, one joker and A imposed at 4 from the start, ABTA has its
    // last A held and the blank at the first, so the result is bit 0.
    for (const Placed *p : {&m_letter1, &m_letter2, &m_sequence}) {
        const long start = fixedStart(*p, word);
        if (start < 0)
            continue;
        for (std::size_t i = static_cast<std::size_t>(start); i < static_cast<std::size_t>(start) + p->text.size(); ++i) {
            if (i >= kMarked)
                break;
            const std::uint64_t bit = std::uint64_t{1} << i;
            // When the pool has none of this letter left, the place stays unheld and the walk
            // below marks it as a blank's.
            int &slot = left[kSlot[static_cast<unsigned char>(word[i])]];
            if ((held & bit) || slot == 0)
                continue; // two rules on one place take one letter
            --slot;
            held |= bit;
        }
    }
    std::uint64_t blanks = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        // Shifting by 64 or more is undefined, so later places get no bit; they still use up pool
        // letters.
        const std::uint64_t bit = i < kMarked ? std::uint64_t{1} << i : 0;
        if (held & bit)
            continue;
        int &slot = left[kSlot[static_cast<unsigned char>(word[i])]];
        if (slot > 0)
            --slot;
        else
            blanks |= bit;
    }
    return blanks;
}

// X adds one to the pool's count of X: the word then lacks one letter fewer
// when it holds more X than the pool, and as many otherwise. Imposed
// anywhere, X must be in the word.
std::uint32_t WordMatcher::supportLettersSlow(std::string_view word, int missing) const
{
    std::array<int, kNoLetter + 1> counts{};
    for (const char c : word)
        ++counts[kSlot[static_cast<unsigned char>(c)]];
    const long length = static_cast<long>(word.size());
    std::uint32_t letters = 0;
    // Stops before the last cell, so a character outside A-Z is not offered as a support letter.
    for (std::size_t slot = 0; slot < kNoLetter; ++slot) {
        if (counts[slot] == 0)
            continue;
        // With a pool of AEST and no joker, ASSET lacks one S: adding S brings that to 0 and
        // passes, while A, E or T leaves it at 1.
        const int lacking = missing - (counts[slot] > m_poolCounts[slot] ? 1 : 0);
        if (covers(lacking, length))
            letters |= std::uint32_t{1} << slot;
    }
    return letters;
}

WordMatcher::Parts WordMatcher::matchesWithPartsSlow(std::string_view word) const
{
    Parts parts;
    parts.whole = matches(word);
    // A shorter word has no part worth testing, and substr(1) would throw on an empty one.
    if (word.size() >= 2) {
        parts.tail = matches(word.substr(1));
        parts.head = matches(word.substr(0, word.size() - 1));
    }
    return parts;
}

int WordMatcher::missingLettersSlow(std::string_view word) const
{
    std::array<int, kNoLetter + 1> left{}; // the last slot, everything else, stays 0
    std::copy(m_poolCounts.begin(), m_poolCounts.end(), left.begin());
    int missing = 0;
    for (const char c : word) {
        // Each pool letter is spent once: against AAB, the word ABBA finds its second B used up
        // and lacks one letter.
        int &slot = left[kSlot[static_cast<unsigned char>(c)]];
        if (slot > 0)
            --slot;
        else
            ++missing;
    }
    return missing;
}

} // namespace lettrino
