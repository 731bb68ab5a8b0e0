#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <vector>

// The edges of a tiny word graph: AA, AB, ABS, AS and BA, with the end of
// word node and the S node shared the way a DAWG shares them.
inline std::vector<std::uint32_t> fixtureGraph()
{
    const auto edge = [](char letter, std::uint32_t child, bool more) {
        return (more ? 0x80000000u : 0u) | std::uint32_t(letter) << 24 | child;
    };
    return {
        edge('A', 2, true), edge('B', 6, false),                     // 0-1: root
        edge('A', 5, true), edge('B', 7, true), edge('S', 5, false), // 2-4: after A
        edge('$', 0, false),                                         // 5: a word ends
        edge('A', 5, false),                                         // 6: after B
        edge('$', 0, true), edge('S', 5, false),                     // 7-8: after AB
    };
}

// The records as scrabble-dict stores them: little-endian, zlib, base64,
// cut into quoted literals on indented lines.
inline QByteArray graphText(const std::vector<std::uint32_t> &records)
{
    QByteArray raw;
    for (const std::uint32_t r : records)
        for (int shift = 0; shift < 32; shift += 8)
            raw.append(static_cast<char>((r >> shift) & 0xFF));
    const QByteArray base64 = qCompress(raw).mid(4).toBase64(); // qCompress puts a length first
    QByteArray text;
    for (qsizetype i = 0; i < base64.size(); i += 16)
        text += (i == 0 ? "\"" : "\n    \"") + base64.mid(i, 16) + '"';
    return text;
}

// A graph that spells `letters` to the power `depth` paths from a few
// hundred records: `depth` levels of `letters` edges (A, B, ...), every edge
// of a level leading to the whole next level. With `words`, a word ends at
// every level below the root (A, B, ..., AA, AB, ...); without, none ends
// anywhere.
inline std::vector<std::uint32_t> fanGraph(int depth, int letters, bool words)
{
    std::vector<std::uint32_t> records;
    for (int level = 0; level < depth; ++level) {
        const bool wordEnds = words && level > 0;
        const int edges = letters + (wordEnds ? 1 : 0);
        const auto next = static_cast<std::uint32_t>(records.size() + static_cast<std::size_t>(edges));
        for (int e = 0; e < edges; ++e) {
            const bool more = e + 1 < edges;
            const bool end = wordEnds && e == 0;
            const std::uint32_t letter = end ? '$' : static_cast<std::uint32_t>('A' + e - (wordEnds ? 1 : 0));
            const std::uint32_t child = end || level + 1 == depth ? 0 : next;
            records.push_back((more ? 0x80000000u : 0u) | letter << 24 | child);
        }
    }
    return records;
}
