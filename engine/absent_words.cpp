#include "absent_words.h"

#include "word_list.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

namespace lettrino {

std::filesystem::path MarkList::path(int length) const
{
    return shipped ? lists.dataFolder() / shippedWordListPath(code, length) : lists.path(code, length);
}

namespace {

// Eight bytes as one number, the first on top.
std::uint64_t bigEndian(const unsigned char *p)
{
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    if constexpr (std::endian::native == std::endian::little)
        x = __builtin_bswap64(x);
    return x;
}

// A word's first sixteen bytes as two numbers, the first byte on top,
// padded with zeros: two words whose keys differ are ordered as their keys
// are (bytes compared unsigned, a word before any longer word it begins),
// so that most comparisons are one or two comparisons of numbers.
struct Keys {
    std::uint64_t high, low;
};

Keys keysOf(std::string_view word)
{
    // Byte by byte, into registers: a copy into a buffer read back eight
    // bytes at a time would wait for the copy's stores.
    const auto byteAt = [word](std::size_t i) {
        return std::uint64_t{static_cast<unsigned char>(word[i])} << (56 - 8 * (i % 8));
    };
    Keys keys{0, 0};
    const std::size_t n = std::min<std::size_t>(word.size(), 16);
    for (std::size_t i = 0; i < std::min<std::size_t>(n, 8); ++i)
        keys.high |= byteAt(i);
    for (std::size_t i = 8; i < n; ++i)
        keys.low |= byteAt(i);
    return keys;
}

// Whether a key holds the byte `b` (not 0: the padding is 0).
bool holdsByte(std::uint64_t key, unsigned char b)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
    const std::uint64_t x = key ^ (b * kOnes); // a zero byte where the key has b
    return ((x - kOnes) & ~x & kHighs) != 0;
}

// A word to mark: its first sixteen bytes as two keys (the second 0 for a
// word of at most 8), which tell it from any other word of its length; and
// its index among the caller's words.
struct Entry {
    std::uint64_t high, low;
    std::uint32_t index;
};

bool operator<(const Entry &a, const Entry &b)
{
    return a.high != b.high ? a.high < b.high : a.low < b.low;
}

// -1, 0 or 1 as `line` sorts before, with or after the entry, a word of
// `letters` letters.
int compare(std::string_view line, const Entry &e, std::size_t letters)
{
    const auto [high, low] = keysOf(line);
    if (high != e.high)
        return high < e.high ? -1 : 1;
    if (low != e.low)
        return low < e.low ? -1 : 1;
    // The same first sixteen bytes: the longer is the later, the entry's
    // last bytes being those zeros.
    return line.size() < letters ? -1 : line.size() > letters ? 1 : 0;
}

// One mark a word, 1 while it is not found: the entries that a list holds
// get 0.
using Marks = std::vector<std::uint8_t>;

// Looks each line of `list` up among the entries (sorted), words of
// `letters` letters: for a list whose lines are not in order.
void lookUpEachLine(WordList &list, std::span<const Entry> entries, std::size_t letters, Marks &marks)
{
    list.rewind();
    while (!list.atEnd()) {
        const std::string_view line = list.nextWord();
        const auto at = std::partition_point(entries.begin(), entries.end(),
                                             [&](const Entry &e) { return compare(line, e, letters) > 0; });
        for (auto it = at; it != entries.end() && compare(line, *it, letters) == 0; ++it)
            marks[it->index] = 0;
    }
}

// Walks the entries (sorted) beside the lines of `list`, one line at a
// time; each line is held against the line before it, and one out of order
// sends the list to lookUpEachLine. The lines past the last entry are read
// all the same: one of them out of order may be the word of an entry passed.
void walkLines(WordList &list, std::span<const Entry> entries, std::size_t letters, Marks &marks)
{
    std::size_t next = 0;
    std::string_view last;
    while (!list.atEnd()) {
        const std::string_view line = list.nextWord();
        if (line < last) [[unlikely]] {
            lookUpEachLine(list, entries, letters, marks);
            return;
        }
        last = line;
        while (next < entries.size() && compare(line, entries[next], letters) > 0)
            ++next;
        for (std::size_t e = next; e < entries.size() && compare(line, entries[e], letters) == 0; ++e)
            marks[entries[e].index] = 0;
    }
}

// The lists as the set-up and the import write them: every line `letters`
// long, each ended the same way (the last may lack its end), in order. Their
// lines are then records of a fixed width, found without a search for line
// ends. The shape is checked first, over every record and without a branch;
// then each entry (sorted, without repeats) is looked up once, from the
// record the entry before it reached. False, and nothing marked, when the
// list has not that shape.
template <bool Long>
bool walkRecords(std::string_view text, std::size_t letters, std::span<const Entry> entries, Marks &marks)
{
    // The width, from the first line's end.
    const auto *const p0 = reinterpret_cast<const unsigned char *>(text.data());
    std::size_t breakBytes;
    if (text.size() > letters && p0[letters] == '\n')
        breakBytes = 1;
    else if (text.size() > letters + 1 && p0[letters] == '\r' && p0[letters + 1] == '\n')
        breakBytes = 2;
    else
        return false;
    const std::size_t width = letters + breakBytes;
    const std::size_t ended = text.size() / width; // the records with their line end
    const std::size_t rest = text.size() % width;
    if (rest != 0 && rest != letters)
        return false;

    // A record's keys are its first eight and next eight bytes, each with
    // the bytes past its letters set to zero.
    const auto lettersMask = [](std::size_t n) {
        return n >= 8 ? ~std::uint64_t{0} : ~(~std::uint64_t{0} >> (8 * n));
    };
    const std::uint64_t highMask = lettersMask(letters), lowMask = Long ? lettersMask(letters - 8) : 0;
    // The line end as the two bytes after the letters hold it (the byte
    // after a lone LF not looked at).
    const unsigned char endText[2] = {static_cast<unsigned char>(breakBytes == 2 ? '\r' : '\n'),
                                      static_cast<unsigned char>(breakBytes == 2 ? '\n' : 0)};
    const unsigned char endLanes[2] = {0xFF, static_cast<unsigned char>(breakBytes == 2 ? 0xFF : 0)};
    std::uint16_t endBytes, endMask;
    std::memcpy(&endBytes, endText, 2);
    std::memcpy(&endMask, endLanes, 2);

    // The shape: the line end where it belongs, each record at least the
    // one before; the last record's end, when it has none, is not read. A
    // line break among a record's letters is not looked for: such a record
    // is no line and equals no entry (the caller keeps entries with line
    // breaks away), and no line of the list's length can start inside it,
    // the record's own end being the first line end after it.
    bool broken = false;
    std::uint64_t lastHigh = 0, lastLow = 0;
    // The last record's end: the first byte past the records that have one.
    const unsigned char *const endedEnd = p0 + ended * width;
    for (const unsigned char *p = p0; p != endedEnd; p += width) {
        const std::uint64_t high = bigEndian(p) & highMask, low = Long ? bigEndian(p + 8) & lowMask : 0;
        std::uint16_t end;
        std::memcpy(&end, p + letters, 2);
        broken |= (high < lastHigh) | ((high == lastHigh) & (low < lastLow)) | ((end & endMask) != endBytes);
        lastHigh = high;
        lastLow = low;
    }
    if (rest != 0) {
        const std::uint64_t high = bigEndian(endedEnd) & highMask, low = Long ? bigEndian(endedEnd + 8) & lowMask : 0;
        broken |= (high < lastHigh) | ((high == lastHigh) & (low < lastLow));
    }
    if (broken)
        return false;

    // Each entry looked up once, from the record the entry before it
    // reached: by doubling steps, then halving (a few records on where a
    // search finds many words of the length, far where it finds few).
    const std::size_t count = ended + (rest != 0);
    const auto before = [&](std::size_t i, const Entry &entry) {
        const unsigned char *p = p0 + i * width;
        const std::uint64_t high = bigEndian(p) & highMask;
        return high < entry.high || (Long && high == entry.high && (bigEndian(p + 8) & lowMask) < entry.low);
    };
    std::size_t from = 0; // the first record not before the entry before
    for (const Entry &entry : entries) {
        std::size_t step = 1, to = from;
        while (to < count && before(to, entry)) {
            from = to + 1;
            to += step;
            step *= 2;
        }
        to = std::min(to, count);
        while (from < to) {
            const std::size_t middle = from + (to - from) / 2;
            if (before(middle, entry))
                from = middle + 1;
            else
                to = middle;
        }
        if (from < count) {
            const unsigned char *p = p0 + from * width;
            const bool equal = (bigEndian(p) & highMask) == entry.high &&
                               (!Long || (bigEndian(p + 8) & lowMask) == entry.low);
            marks[entry.index] = static_cast<std::uint8_t>(!equal);
        }
    }
    return true;
}

struct Scratch {
    // The entries, by length.
    std::vector<Entry> entries;
    // Each repeat left out of the entries, with the entry that stands for it.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> repeats;
    std::vector<char> text;
};

} // namespace

std::vector<std::uint8_t> absentWords(std::span<const std::string_view> words, const MarkList &list)
{
    static thread_local Scratch scratch;
    const auto counted = [](std::string_view word) {
        return word.size() >= static_cast<std::size_t>(kMinWordLength) &&
               word.size() <= static_cast<std::size_t>(kMaxWordLength);
    };
    // The words by length: where each length's entries start, then the
    // entries.
    std::array<std::size_t, kMaxWordLength + 2> start{};
    for (const std::string_view word : words)
        if (counted(word))
            ++start[word.size() + 1];
    for (std::size_t n = 1; n < start.size(); ++n)
        start[n] += start[n - 1];
    std::vector<Entry> &entries = scratch.entries;
    entries.resize(start.back());
    std::array<std::size_t, kMaxWordLength + 1> next{};
    std::copy(start.begin(), start.end() - 1, next.begin());
    // The lengths with a word that holds a line break, which walkRecords
    // cannot tell (no line holds LF; a CR may end a record's letters and
    // not the line's).
    std::array<bool, kMaxWordLength + 1> withBreaks{};
    for (std::size_t i = 0; i < words.size(); ++i)
        if (counted(words[i])) {
            const auto [high, low] = keysOf(words[i]);
            entries[next[words[i].size()]++] = {high, low, static_cast<std::uint32_t>(i)};
            if (holdsByte(high, '\n') || holdsByte(high, '\r') || holdsByte(low, '\n') || holdsByte(low, '\r'))
                withBreaks[words[i].size()] = true;
        }

    Marks marks(words.size(), 1);
    for (std::size_t n = kMinWordLength; n <= kMaxWordLength; ++n) {
        Entry *const first = entries.data() + start[n];
        Entry *const last = entries.data() + next[n];
        if (first == last)
            continue;
        // A search's words come in their list's order: most often sorted
        // already.
        if (!std::is_sorted(first, last))
            std::sort(first, last);
        scratch.repeats.clear();
        Entry *kept = first + 1;
        for (const Entry *e = first + 1; e != last; ++e) {
            if (kept[-1] < *e)
                *kept++ = *e;
            else
                scratch.repeats.emplace_back(e->index, kept[-1].index);
        }
        const std::span<const Entry> single(first, kept);
        const std::filesystem::path path = list.path(static_cast<int>(n));
        const std::string_view text = readWordListText(path, scratch.text);
        const bool done = !withBreaks[n] && (n > 8 ? walkRecords<true>(text, n, single, marks)
                                                   : walkRecords<false>(text, n, single, marks));
        if (!done) {
            WordList other(path, text);
            walkLines(other, single, n, marks);
        }
        for (const auto &[repeat, standsFor] : scratch.repeats)
            marks[repeat] = marks[standsFor];
    }
    return marks;
}

} // namespace lettrino
