/*
 * Decodes a word graph stored as string literals and lists the words it holds. readGraphRecords
 * joins the literals, undoes the base64 and the zlib compression, and assembles 32-bit records;
 * wordsOfGraph then walks those records depth first. Each stage stops at its first failure with a
 * message in `error` and no result. Limits on inflated size, depth and edges followed bound the
 * work, since a small input can expand enormously.
 */
#include "twl_graph.h"

#include <QByteArray>

#include <algorithm>

#include <zlib.h>

namespace lettrino::import {

namespace {

// Layout of a record: bit 31 says that the next record is a sibling, bits 24 to 30 hold the
// letter, and the low 24 bits the index of the first child. 0xC1000005 is thus 'A' with a further
// sibling and children from record 5 on.
constexpr std::uint32_t kMoreSiblings = 0x80000000u;
constexpr int kLetterShift = 24;
constexpr std::uint32_t kLetterMask = 0x7F;
constexpr std::uint32_t kChildMask = 0x00FFFFFF;
// Far beyond any word list; a graph deeper than this loops.
constexpr std::size_t kMaxDepth = 64;
// A child index has 24 bits: a graph of more records could not point to
// its end. (And a few kilobytes of zlib inflate to that much already.)
constexpr std::size_t kMaxInflated = std::size_t{4} << 24;

// Accepts literals with whitespace, + and commas between them. Escapes are not interpreted: a
// literal ends at the next quote of its own kind.
std::optional<QByteArray> joinLiterals(std::string_view text, std::string &error)
{
    QByteArray joined;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            const std::size_t close = text.find(c, i + 1);
            if (close == std::string_view::npos) {
                error = "an unterminated string literal";
                return std::nullopt;
            }
            joined.append(text.data() + i + 1, static_cast<qsizetype>(close - i - 1));
            i = close + 1;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '+' || c == ',') {
            ++i;
        } else {
            error = "not a list of string literals";
            return std::nullopt;
        }
    }
    return joined;
}

std::optional<QByteArray> inflateStream(const QByteArray &compressed, std::string &error)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        error = "zlib cannot start";
        return std::nullopt;
    }
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    QByteArray out;
    char chunk[1 << 16];
    int rc = Z_OK;
    // Input that stops short makes inflate return Z_BUF_ERROR, which ends the loop and is reported
    // as damage, since only Z_STREAM_END counts as complete.
    while (rc == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(chunk);
        stream.avail_out = sizeof chunk;
        rc = inflate(&stream, Z_NO_FLUSH);
        out.append(chunk, static_cast<qsizetype>(sizeof chunk - stream.avail_out));
        // Checked after each chunk, so the output passes the limit of 64 MB (16,777,216 records of
        // 4 bytes) by at most one 64 KB chunk.
        if (static_cast<std::size_t>(out.size()) > kMaxInflated) {
            inflateEnd(&stream);
            error = "the graph inflates to more than " + std::to_string(kMaxInflated >> 20) +
                    " MB, more records than it can point to";
            return std::nullopt;
        }
    }
    inflateEnd(&stream);
    if (rc != Z_STREAM_END) {
        error = "the compressed data is damaged";
        return std::nullopt;
    }
    return out;
}

} // namespace

std::optional<std::vector<std::uint32_t>> readGraphRecords(std::string_view text, std::string &error)
{
    const auto joined = joinLiterals(text, error);
    if (!joined)
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(*joined, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        error = "the string literals are not base64";
        return std::nullopt;
    }
    const auto raw = inflateStream(*decoded, error);
    if (!raw)
        return std::nullopt;
    if (raw->isEmpty() || raw->size() % 4 != 0) {
        error = "the graph is not a whole number of 32-bit records";
        return std::nullopt;
    }
    std::vector<std::uint32_t> records(static_cast<std::size_t>(raw->size() / 4));
    const auto *bytes = reinterpret_cast<const unsigned char *>(raw->constData());
    // Assembled lowest byte first, so the result does not depend on the byte order of the machine.
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i] = std::uint32_t(bytes[4 * i]) | std::uint32_t(bytes[4 * i + 1]) << 8 |
                     std::uint32_t(bytes[4 * i + 2]) << 16 | std::uint32_t(bytes[4 * i + 3]) << 24;
    return records;
}

std::optional<std::vector<std::string>> wordsOfGraph(const std::vector<std::uint32_t> &records,
                                                     std::string &error, std::size_t maxWords)
{
    std::vector<std::string> words;
    // Every edge followed is paid for: a graph without a single word can
    // still hold billions of paths.
    FormBudget budget(maxWords, "words");
    if (records.empty())
        return words;
    // One entry per level: the edge being followed there.
    std::vector<std::size_t> path{0};
    std::string prefix;
    // Walks without recursion. At the top of each turn `prefix` holds one letter for every level
    // but the last, so it is one shorter than `path`.
    while (!path.empty()) {
        const std::size_t edge = path.back();
        // A child index or a step to the next sibling can run past the end. Every other entry of
        // `path` has already passed this test, which lets the climb below read the records
        // unchecked.
        if (edge >= records.size()) {
            error = "the graph points past its end";
            return std::nullopt;
        }
        const std::uint32_t record = records[edge];
        const char letter = static_cast<char>((record >> kLetterShift) & kLetterMask);
        const std::size_t child = record & kChildMask;
        if (!budget.spend(1) || (letter == '$' && !budget.keep(prefix.size()))) {
            error = budget.exceeded();
            return std::nullopt;
        }
        // '$' ends a word and adds no letter, and its child index is ignored. On other letters a
        // child of 0 means none, as record 0 starts the root level.
        if (letter == '$') {
            words.push_back(prefix);
        } else if (child != 0) {
            if (path.size() >= kMaxDepth) {
                error = "the graph loops";
                return std::nullopt;
            }
            prefix.push_back(letter);
            path.push_back(child);
            continue;
        }
        // Next sibling, or back up to the first level that has one.
        while (!path.empty()) {
            if (records[path.back()] & kMoreSiblings) {
                ++path.back();
                break;
            }
            path.pop_back();
            // Drops the letter of the level returned to, added on the way down; leaving the root
            // level drops nothing.
            if (!prefix.empty() && !path.empty())
                prefix.pop_back();
        }
    }
    std::sort(words.begin(), words.end());
    return words;
}

} // namespace lettrino::import
