/*
 * Builds the text of an exported result list as a single string, either CSV under a header line or
 * plain lines of word and score. exportFormatFor derives the format from a file name and
 * exportResults hands the groups to the matching writer. Both writers walk the groups through
 * longestFirst and size their buffer with rowCount. No state is kept between calls, and opening or
 * writing the file is left to the caller.
 */
#include "result_export.h"

#include <algorithm>
#include <cctype>

namespace lettrino {

namespace {

// Longest first; groups of one length keep the order they came in.
std::vector<const ExportGroup *> longestFirst(std::span<const ExportGroup> groups)
{
    // Pointers into the caller's groups spare copying their row vectors, so the groups must stay
    // alive and unmoved while the result is in use.
    std::vector<const ExportGroup *> ordered;
    ordered.reserve(groups.size());
    for (const ExportGroup &g : groups)
        ordered.push_back(&g);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ExportGroup *a, const ExportGroup *b) { return a->length > b->length; });
    return ordered;
}

std::size_t rowCount(std::span<const ExportGroup> groups)
{
    std::size_t n = 0;
    for (const ExportGroup &g : groups)
        n += g.rows.size();
    return n;
}

} // namespace

std::string csvField(std::string_view text)
{
    // A spreadsheet reads a cell that starts with one of these as a formula.
    const bool formula = !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
    const bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos;
    std::string out;
    // Room for the two enclosing quotes and the apostrophe; doubled inner quotes may still make
    // the string grow.
    out.reserve(text.size() + 3);
    if (quoted)
        out += '"';
    // The apostrophe goes inside the opening quote so that it belongs to the cell: =1,2 becomes
    // "'=1,2".
    if (formula)
        out += '\'';
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    if (quoted)
        out += '"';
    return out;
}

std::string resultsCsv(std::span<const ExportGroup> groups, bool withHooks, bool withMarks)
{
    // Both headers must end with the line break, because the marks' column name is inserted just
    // before the last character.
    std::string out = withHooks ? "length,word,score,front,back\n" : "length,word,score\n";
    // The marks come last, after every other field.
    if (withMarks)
        out.insert(out.size() - 1, ",absent");
    out.reserve(out.size() + rowCount(groups) * 24);
    for (const ExportGroup *g : longestFirst(groups)) {
        const std::string length = std::to_string(g->length);
        for (const ExportRow &row : g->rows) {
            out += length;
            out += ',';
            out += csvField(row.word);
            out += ',';
            out += std::to_string(row.score);
            if (withHooks) {
                out += ',';
                out += letterSetText(row.hooks.front);
                out += ',';
                out += letterSetText(row.hooks.back);
            }
            // A word that is not absent still gets its comma, so each row has as many fields as
            // the header.
            if (withMarks)
                out += row.absent ? ",#" : ",";
            out += '\n';
        }
    }
    return out;
}

std::string resultsText(std::span<const ExportGroup> groups)
{
    std::string out;
    // An estimate of the bytes a row takes; a longer row only costs a reallocation.
    out.reserve(rowCount(groups) * 20);
    for (const ExportGroup *g : longestFirst(groups)) {
        for (const ExportRow &row : g->rows) {
            out += row.word;
            out += ' ';
            out += std::to_string(row.score);
            out += '\n';
        }
    }
    return out;
}

std::string wordLines(std::span<const ExportRow> rows)
{
    std::string out;
    out.reserve(rows.size() * 10);
    for (const ExportRow &row : rows) {
        out += row.word;
        out += '\n';
    }
    return out;
}

ExportFormat exportFormatFor(std::string_view fileName)
{
    constexpr std::string_view suffix = ".txt";
    // Without this test the subtraction below would wrap around for a name shorter than the
    // suffix.
    if (fileName.size() < suffix.size())
        return ExportFormat::Csv;
    const std::string_view tail = fileName.substr(fileName.size() - suffix.size());
    // Only the name's side is lowered, so the suffix must stay in lower case. The cast matters
    // because tolower is undefined for negative char values.
    const bool text = std::equal(tail.begin(), tail.end(), suffix.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
    return text ? ExportFormat::Text : ExportFormat::Csv;
}

std::string exportResults(ExportFormat format, std::span<const ExportGroup> groups, bool withHooks, bool withMarks)
{
    return format == ExportFormat::Text ? resultsText(groups) : resultsCsv(groups, withHooks, withMarks);
}

} // namespace lettrino
