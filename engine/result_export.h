#pragma once

// The results of a search written out as a file: every group (one word
// length), longest first, each group's rows in the order given.

#include "hooks.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lettrino {

struct ExportRow {
    std::string_view word;
    int score = 0;
    Hooks hooks{}; // written only when asked for
    std::uint64_t blanks = 0; // bit i: the (i+1)-th letter is a blank's
    bool absent = false; // the list marked against lacks it (absentWords); written only when asked for
};

struct ExportGroup {
    int length = 0;
    std::vector<ExportRow> rows; // in the order they are shown
};

// One CSV field (RFC 4180): quoted, inner quotes doubled, when it holds a
// comma, a quote or a line break; prefixed with a single quote when it
// starts with a character (= + - @, tab, CR) that would make a spreadsheet
// read it as a formula.
std::string csvField(std::string_view text);

// "length,word,score" then one line per word; with the hooks,
// "length,word,score,front,back", each hook field its letters in
// alphabetical order. With the marks, a last field "absent": "#" for a word
// the list marked against lacks, empty for the others. Words come from
// lists that a player may have edited by hand, so the word field goes
// through csvField. Lines end with '\n'.
std::string resultsCsv(std::span<const ExportGroup> groups, bool withHooks = false, bool withMarks = false);

// One "WORD score" line per word.
std::string resultsText(std::span<const ExportGroup> groups);

// The words alone, each on a line of its own (the clipboard's copy of a
// whole list).
std::string wordLines(std::span<const ExportRow> rows);

// Which of the two a file name asks for: text when it ends in ".txt" (in
// any case), CSV otherwise.
enum class ExportFormat { Csv, Text };
ExportFormat exportFormatFor(std::string_view fileName);

// The hooks and the marks go into the CSV only.
std::string exportResults(ExportFormat format, std::span<const ExportGroup> groups, bool withHooks = false,
                          bool withMarks = false);

} // namespace lettrino
