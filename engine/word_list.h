#pragma once

#include "dictionary.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lettrino {

// Raised when a word list cannot be opened or read. Carries the path as it
// was opened (relative to the current directory) so that callers can name it.
class WordListError : public std::runtime_error {
public:
    WordListError(std::filesystem::path path, const std::string &reason);
    const std::filesystem::path &path() const { return m_path; }
    const std::string &reason() const { return m_reason; }

private:
    std::filesystem::path m_path;
    std::string m_reason;
};

// "Dicos/<code>/dico<length>.txt", relative: lists are resolved against the
// current directory, which is the installation directory.
std::filesystem::path wordListPath(std::string_view code, int length);

// One word list, read forward once. Lines end with CR LF or a lone LF; the
// last line may lack its break; empty lines are skipped. The file is closed
// when the object goes, whichever way reading ends.
class WordList {
public:
    explicit WordList(const std::filesystem::path &path);
    ~WordList();
    WordList(const WordList &) = delete;
    WordList &operator=(const WordList &) = delete;

    // True when only line breaks (or nothing) are left.
    bool atEnd()
    {
        if (m_begin < m_end && !isBreak(m_data[m_begin]))
            return false;
        return atEndSlow();
    }

    // The next non-empty line without its line end. The view stays valid
    // until the next call on this list. Empty when the list is at its end.
    std::string_view nextWord()
    {
        // Fast path: a whole line already in the buffer.
        if (m_begin < m_end && !isBreak(m_data[m_begin])) {
            const char *start = m_data + m_begin;
            if (const void *nl = std::memchr(start, '\n', m_end - m_begin)) {
                std::size_t len = static_cast<const char *>(nl) - start;
                m_begin += len + 1;
                if (start[len - 1] == '\r')
                    --len;
                return {start, len};
            }
        }
        return nextWordSlow();
    }

    const std::filesystem::path &path() const { return m_path; }

private:
    static bool isBreak(char c) { return c == '\n' || c == '\r'; }
    bool atEndSlow();
    std::string_view nextWordSlow();
    bool fill();

    std::filesystem::path m_path;
    std::FILE *m_file = nullptr;
    std::vector<char> m_buffer;
    char *m_data = nullptr; // m_buffer.data(), kept at hand for the hot path
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    bool m_eof = false;
};

// Opens the list of a set and a length for reading from its first line;
// throws WordListError when it cannot be opened.
inline WordList openWordList(std::string_view code, int length)
{
    return WordList(wordListPath(code, length));
}

inline std::string_view nextWord(WordList &list) { return list.nextWord(); }

} // namespace lettrino
