#pragma once

#include "dictionary.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lettrino {

// Raised when a word list cannot be opened or read. Carries the path as it
// was opened (WordListSource::path) so that callers can name it.
class WordListError : public std::runtime_error {
public:
    WordListError(std::filesystem::path path, const std::string &reason);
    const std::filesystem::path &path() const { return m_path; }
    const std::string &reason() const { return m_reason; }

private:
    std::filesystem::path m_path;
    std::string m_reason;
};

// The largest list read: the longest real list is about half a megabyte.
inline constexpr std::uintmax_t kMaxWordListBytes = 16 * 1024 * 1024;

// Bytes that can be read past the end of a WordList's text (zeros): a word
// of the list can be loaded 8 bytes at a time without a test of its end.
inline constexpr std::size_t kWordListReadAhead = 16;

// "Dicos/<code>/dico<length>.txt": where an installation keeps a set's list,
// relative to the folder that holds the installation's data.
std::filesystem::path shippedWordListPath(std::string_view code, int length);

class WordList;

// Where a program reads the word lists: "<data>/Dicos/<code>/dico<length>.txt"
// in the installation's data folder, or, for a set given a folder of its own
// (a player's own copy of a set in an installation shared by every user),
// "<folder>/dico<length>.txt". Each window or tool holds its own, so that
// two of them in one process may read two installations.
class WordListSource {
public:
    // No installation yet: lists named "Dicos/<code>/...", relative.
    WordListSource() = default;
    explicit WordListSource(std::filesystem::path dataFolder) : m_data(std::move(dataFolder)) {}

    // Reads the lists of set `code` from `folder` instead of the
    // installation's. An empty folder goes back to the installation's; an
    // unknown code changes nothing.
    void setSetFolder(std::string_view code, const std::filesystem::path &folder);

    const std::filesystem::path &dataFolder() const { return m_data; }
    // The list of a set and a length as it is opened.
    std::filesystem::path path(std::string_view code, int length) const;
    // Opens the list of a set and a length for reading from its first line;
    // throws WordListError when it cannot be opened or read.
    WordList open(std::string_view code, int length) const;

private:
    std::filesystem::path m_data;
    // One entry a set, in the order of kWordListSets; empty: the installation's.
    std::array<std::filesystem::path, kWordListSets.size()> m_own;
};

// One word list, read forward once. Lines end with CR LF or a lone LF; the
// last line may lack its break; empty lines are skipped.
//
// The whole file is read when the list is opened, and closed at once: a list
// is at most about half a megabyte (more than kMaxWordListBytes, or anything
// but a regular file, is refused), and one read is both simpler and faster
// than refilling a buffer line by line. Open and read errors therefore both
// surface from the constructor.
class WordList {
public:
    explicit WordList(const std::filesystem::path &path);
    // A list over a text that readWordListText read, not copied: the text
    // must outlive the list.
    WordList(std::filesystem::path path, std::string_view text);
    WordList(const WordList &) = delete;
    WordList &operator=(const WordList &) = delete;

    // True when only line breaks (or nothing) are left.
    bool atEnd() const { return m_next == m_end; }

    // The next non-empty line without its line end. The view stays valid as
    // long as the list. Empty when the list is at its end.
    std::string_view nextWord()
    {
        const char *start = m_next;
        const char *stop = findBreak(start);
        m_next = stop == m_end ? m_end : stop + 1;
        skipBreaks();
        if (stop > start && stop[-1] == '\r')
            --stop;
        return {start, static_cast<std::size_t>(stop - start)};
    }

    // nextWord() for the first line left that holds `first` and, `gap`
    // places after it, `second` (upper-case letters, found in either case):
    // the lines before it are passed over, sixteen bytes at a time. Empty,
    // and the list at its end, when no line left holds them.
    std::string_view nextWordHolding(char first, char second, std::size_t gap)
    {
        for (const char *from = m_next;;) {
            const char *at = findPair(from, first, second, gap);
            if (at == m_end) {
                m_next = m_end;
                return {};
            }
            // The pair may span a line break: then on from the next place.
            if (findBreak(at) <= at + gap) {
                from = at + 1;
                continue;
            }
            // Back to the start of its line, which holds a letter: not empty.
            while (at > m_next && at[-1] != '\n')
                --at;
            m_next = at;
            return nextWord();
        }
    }

    // Reads another list in place of this one, from its first line, into
    // the same buffer when it is large enough: a caller that reads list
    // after list pays for fresh memory, page by page, once. Errors as for
    // the constructor; the list then holds nothing.
    void reopen(const std::filesystem::path &path);

    const std::filesystem::path &path() const { return m_path; }

    // Where the list's text starts: a word's offset from here says where
    // the word is for as long as the list lives.
    const char *text() const { return m_begin; }

    // Back to the first line, to be read again.
    void rewind()
    {
        m_next = m_begin;
        skipBreaks();
    }

private:
    // The first LF at or after `from`, or the end. A word's line is short:
    // sixteen bytes at a time, inline, cost far less than a call to memchr
    // for each. The read-ahead zeros (no LF among them) let a load run past
    // the end.
    const char *findBreak(const char *from) const
    {
#if defined(__SSE2__)
        static_assert(kWordListReadAhead >= 16);
        const __m128i breaks = _mm_set1_epi8('\n');
        for (const char *p = from; p < m_end; p += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, breaks)));
            if (mask != 0) {
                const char *at = p + std::countr_zero(mask);
                return at < m_end ? at : m_end;
            }
        }
        return m_end;
#else
        const void *nl = std::memchr(from, '\n', static_cast<std::size_t>(m_end - from));
        return nl ? static_cast<const char *>(nl) : m_end;
#endif
    }

    // The first place at or after `from` where `first` is and `second`
    // `gap` places further (lower case folded), or the end. The read-ahead
    // zeros match no letter.
    const char *findPair(const char *from, char first, char second, std::size_t gap) const
    {
        const char *p = from;
        const auto fold = [](char c) { return static_cast<char>(c & ~0x20); };
#if defined(__SSE2__)
        static_assert(kWordListReadAhead >= 16);
        const __m128i caseBit = _mm_set1_epi8(~0x20), a = _mm_set1_epi8(first), b = _mm_set1_epi8(second);
        // Both loads end within the read-ahead.
        for (; p + gap <= m_end; p += 16) {
            const __m128i x = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)), caseBit);
            const __m128i y = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + gap)), caseBit);
            const unsigned mask = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(x, a), _mm_cmpeq_epi8(y, b))));
            if (mask != 0)
                return p + std::countr_zero(mask);
        }
#endif
        for (; p < m_end; ++p)
            if (fold(*p) == first && p + gap < m_end && fold(p[gap]) == second)
                return p;
        return m_end;
    }

    // Moves to the start of the next non-empty line, or to the end. Steps
    // over LF and CR LF; a CR that ends the text is an empty last line. Any
    // other CR belongs to the line it starts.
    void skipBreaks()
    {
        // A line that starts with a letter, as nearly all do: nothing to skip.
        if (m_next != m_end && static_cast<unsigned char>(*m_next) > '\r') [[likely]]
            return;
        while (m_next != m_end) {
            if (*m_next == '\n')
                ++m_next;
            else if (*m_next == '\r' && (m_next + 1 == m_end || m_next[1] == '\n'))
                m_next += m_next + 1 == m_end ? 1 : 2;
            else
                break;
        }
    }

    void open(const std::filesystem::path &path);

    std::filesystem::path m_path;
    std::unique_ptr<char[]> m_text; // the whole file, unless the text was given
    std::size_t m_capacity = 0;     // of m_text
    const char *m_begin = nullptr;  // the text read or given
    const char *m_next = nullptr;   // always on a non-empty line, or at m_end
    const char *m_end = nullptr;
};

// Reads the whole text of a list into `buffer`, with WordList's checks
// and errors, and kWordListReadAhead zeros after it: for a reader of many
// lists that keeps one buffer for them all, which is only grown. The view
// is valid until `buffer` changes.
std::string_view readWordListText(const std::filesystem::path &path, std::vector<char> &buffer);

inline WordList WordListSource::open(std::string_view code, int length) const
{
    return WordList(path(code, length));
}

} // namespace lettrino
