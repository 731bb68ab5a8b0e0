#pragma once

#include "form_budget.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lettrino::import {

// The word graph of the scrabble-dict package (assets/data.txt): quoted
// string literals whose contents, joined, are base64 of a zlib stream of
// little-endian 32-bit records. A record is one edge: bit 31 set when more
// sibling edges follow, bits 24-30 the letter ('$' ends a word), bits 0-23
// the index of the child's first edge (0: no child). Record 0 starts the
// root's edges.

// The words the records spell, sorted; empty with `error` set when the
// graph points outside itself or loops, or as soon as it passes the budget
// of `maxWords` words (see FormBudget).
std::optional<std::vector<std::string>> wordsOfGraph(const std::vector<std::uint32_t> &records,
                                                     std::string &error,
                                                     std::size_t maxWords = kMaxSourceForms);

// Decodes data.txt down to its records.
std::optional<std::vector<std::uint32_t>> readGraphRecords(std::string_view text, std::string &error);

} // namespace lettrino::import
