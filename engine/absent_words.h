#pragma once

// Marks: which words of a search another word list lacks (the words of
// SOWPODS that TWL refuses, or what an imported edition added to the list
// the installation shipped).

#include "dictionary.h"
#include "word_list.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace lettrino {

// The lists that words are marked against.
struct MarkList {
    DictionaryCode code; // "ODS", "SOW" or "TWL"
    // False: the set's lists as a search reads them (a player's own copy
    // when one is in force). True: the installation's own lists of the
    // set, whatever copy is in force.
    bool shipped = false;
    WordListSource lists; // where the installation's and the player's lists are

    std::filesystem::path path(int length) const;
};

// For each of `words`, in its order: 1 when the list of its length in
// `list` lacks it, 0 when it holds it (bytes rather than a vector<bool>,
// whose bit by bit filling cost a tenth of the marking). A word is in a list when it is one of its lines, byte for
// byte, as checkWord has it; a word shorter than 2 or longer than 15 letters
// is in no list. The words may come in any order, from any lengths, and
// repeat.
//
// Each list of a length that some word has is read once, and no other: the
// words of that length, sorted, are walked beside the list's lines, so that
// each word is looked up once whatever the list's size. A list's lines are
// in alphabetical order as the set-up and the import write them; a list
// found out of order (edited by hand) is looked up line by line instead,
// from the text already read. Marking the words of a whole search, group by
// group or all at once, therefore reads each list at most once.
//
// Throws WordListError when a list cannot be opened or read, before any
// verdict is known.
std::vector<std::uint8_t> absentWords(std::span<const std::string_view> words, const MarkList &list);

} // namespace lettrino
