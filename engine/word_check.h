#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lettrino {

class WordListSource;

// Is `word` a line of the list of set `code` and length |word|, read from
// `lists`? Reads the list
// in file order and stops at the first equal line. A word shorter than 2 or
// longer than 15 is never in a list (no file is read). Throws WordListError
// when the list cannot be opened or read.
bool checkWord(const WordListSource &lists, std::string_view code, std::string_view word);

// Words to check at once, packed one after the other: a string apiece would
// take some twenty times the words' own bytes when they are many and short.
class WordBatch {
public:
    void append(std::string_view word)
    {
        m_letters.append(word);
        m_ends.push_back(static_cast<std::uint32_t>(m_letters.size()));
    }
    std::size_t size() const { return m_ends.size(); }
    std::string_view at(std::size_t i) const
    {
        const std::size_t begin = i == 0 ? 0 : m_ends[i - 1];
        return std::string_view(m_letters).substr(begin, m_ends[i] - begin);
    }

private:
    std::string m_letters;
    std::vector<std::uint32_t> m_ends; // where each word ends in m_letters
};

// checkWord for every word of the batch, in its order: each list read once
// whatever the number of words, and only the lists of the words' lengths.
// Throws WordListError as checkWord does, before any verdict is known.
std::vector<bool> checkWords(const WordListSource &lists, std::string_view code, const WordBatch &words);

} // namespace lettrino
