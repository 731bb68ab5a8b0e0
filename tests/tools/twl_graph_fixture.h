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
