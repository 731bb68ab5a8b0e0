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
    char support = 0; // a support search's board letter; 0 for a bingo
    bool absent = false; // the list marked against lacks it (absentWords); written only when asked for
};

struct ExportGroup {
    int length = 0;
    std::vector<ExportRow> rows; // in the order they are shown
};

// The fields a row may have beyond its length, word and score, each written
// only when asked for.
struct ExportFields {
    bool hooks = false;   // "front", "back": the front and back hooks
    bool support = false; // "support": the support letter, empty for a bingo
    bool marks = false;   // "absent": "#" for a word the list marked against lacks
};

// Calls `field(name, value)` for each field asked for, in the one order
// that every output gives them (CSV, the finder's plain text and JSON):
// front, back, support, absent. A new field goes at the end, here alone.
template <typename Field>
void forEachExtraField(const ExportFields &fields, const ExportRow &row, Field field)
{
    if (fields.hooks) {
        field(std::string_view("front"), letterSetText(row.hooks.front));
        field(std::string_view("back"), letterSetText(row.hooks.back));
    }
    if (fields.support)
        field(std::string_view("support"), row.support != 0 ? std::string(1, row.support) : std::string());
    if (fields.marks)
        field(std::string_view("absent"), row.absent ? std::string("#") : std::string());
}

// One CSV field (RFC 4180): quoted, inner quotes doubled, when it holds a
// comma, a quote or a line break; prefixed with a single quote when it
// starts with a character (= + - @, tab, CR) that would make a spreadsheet
// read it as a formula.
std::string csvField(std::string_view text);

// "length,word,score" then one line per word; then the fields asked for
// (forEachExtraField): with the hooks "front,back", each its letters in
// alphabetical order; with the support letters "support"; with the marks "absent", "#" for a word
// the list marked against lacks. Words come from
// lists that a player may have edited by hand, so the word field goes
// through csvField. Lines end with '\n'.
std::string resultsCsv(std::span<const ExportGroup> groups, const ExportFields &fields = {});
inline std::string resultsCsv(std::span<const ExportGroup> groups, bool withHooks)
{
    return resultsCsv(groups, ExportFields{.hooks = withHooks});
}
inline std::string resultsCsv(std::span<const ExportGroup> groups, bool withHooks, bool withMarks)
{
    return resultsCsv(groups, ExportFields{.hooks = withHooks, .marks = withMarks});
}

// One "WORD score" line per word.
std::string resultsText(std::span<const ExportGroup> groups);

// The words alone, each on a line of its own (the clipboard's copy of a
// whole list).
std::string wordLines(std::span<const ExportRow> rows);

// Which of the two a file name asks for: text when it ends in ".txt" (in
// any case), CSV otherwise.
enum class ExportFormat { Csv, Text };
ExportFormat exportFormatFor(std::string_view fileName);

// The fields beyond the score go into the CSV only.
std::string exportResults(ExportFormat format, std::span<const ExportGroup> groups, const ExportFields &fields = {});
inline std::string exportResults(ExportFormat format, std::span<const ExportGroup> groups, bool withHooks)
{
    return exportResults(format, groups, ExportFields{.hooks = withHooks});
}
inline std::string exportResults(ExportFormat format, std::span<const ExportGroup> groups, bool withHooks,
                                 bool withMarks)
{
    return exportResults(format, groups, ExportFields{.hooks = withHooks, .marks = withMarks});
}

} // namespace lettrino
