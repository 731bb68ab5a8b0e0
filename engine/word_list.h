#pragma once

#include "dictionary.h"

#include <cstdio>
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
    bool atEnd();

    // The next non-empty line without its line end. The view stays valid
    // until the next call on this list. Empty when the list is at its end.
    std::string_view nextWord();

    const std::filesystem::path &path() const { return m_path; }

private:
    bool fill();

    std::filesystem::path m_path;
    std::FILE *m_file = nullptr;
    std::vector<char> m_buffer;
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
