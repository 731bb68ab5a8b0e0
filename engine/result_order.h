#pragma once

// The orders in which a result list can be shown. A list is born in the
// order of its word list (alphabetical for the lists we ship); the score
// orders break ties alphabetically so that a list always reads the same
// whatever order its words arrived in.

#include "hooks.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace lettrino {

enum class ResultOrder : std::uint8_t {
    List,            // the order of the word list
    ScoreDescending, // highest first
    ScoreAscending,  // lowest first
    FrontHooks,      // by the text of the front hooks, alphabetically
    BackHooks,       // by the text of the back hooks, alphabetically
    Marks,           // the words another list lacks first, then alphabetically
};

inline bool isScoreOrder(ResultOrder order)
{
    return order == ResultOrder::ScoreDescending || order == ResultOrder::ScoreAscending;
}

inline bool isHookOrder(ResultOrder order)
{
    return order == ResultOrder::FrontHooks || order == ResultOrder::BackHooks;
}

// One row as the orders see it; `position` is its place in the list.
struct RowKey {
    std::string_view word;
    int score = 0;
    std::uint32_t position = 0;
    Hooks hooks{};
    bool absent = false; // the list marked against lacks the word
};

// A strict total order on the rows of one list: no two distinct rows are
// equivalent, so any sort gives the same result, and a row can be found
// again by binary search.
inline bool rowBefore(ResultOrder order, const RowKey &a, const RowKey &b)
{
    if (order == ResultOrder::FrontHooks && a.hooks.front != b.hooks.front)
        return letterSetBefore(a.hooks.front, b.hooks.front);
    if (order == ResultOrder::BackHooks && a.hooks.back != b.hooks.back)
        return letterSetBefore(a.hooks.back, b.hooks.back);
    if (order == ResultOrder::Marks && a.absent != b.absent)
        return a.absent;
    if (isScoreOrder(order) && a.score != b.score)
        return order == ResultOrder::ScoreDescending ? a.score > b.score : a.score < b.score;
    if (order != ResultOrder::List && a.word != b.word)
        return a.word < b.word;
    return a.position < b.position;
}

// Sorts `rows` (positions in the list) by `order`; `key(position)` gives a
// row's key.
template <typename KeyOf>
void sortRows(ResultOrder order, std::vector<std::uint32_t> &rows, KeyOf key)
{
    std::sort(rows.begin(), rows.end(),
              [&](std::uint32_t a, std::uint32_t b) { return rowBefore(order, key(a), key(b)); });
}

// `rows[0, sortedCount)` is already in `order`; the rest has just arrived.
// Sorts the newcomers alone and merges them in: the work grows with the
// batch and one pass over the list, never with a full sort per batch.
template <typename KeyOf>
void mergeNewRows(ResultOrder order, std::vector<std::uint32_t> &rows, std::size_t sortedCount, KeyOf key)
{
    const auto less = [&](std::uint32_t a, std::uint32_t b) { return rowBefore(order, key(a), key(b)); };
    const auto middle = rows.begin() + static_cast<std::ptrdiff_t>(sortedCount);
    std::sort(middle, rows.end(), less);
    if (middle == rows.begin() || middle == rows.end() || !less(*middle, *(middle - 1)))
        return; // the batch goes after every row already there
    std::inplace_merge(rows.begin(), middle, rows.end(), less);
}

// mergeNewRows for a list whose ties go by position (rows that arrived in
// word order): the newcomers, in position order, are sorted by a counting
// sort on their scores, which are small, in time linear in the batch.
template <typename ScoreOf>
void mergeNewRowsByScore(ResultOrder order, std::vector<std::uint32_t> &rows, std::size_t sortedCount,
                         ScoreOf scoreOf)
{
    if (!isScoreOrder(order) || sortedCount >= rows.size())
        return;
    const auto middle = rows.begin() + static_cast<std::ptrdiff_t>(sortedCount);
    int low = scoreOf(*middle), high = low;
    for (auto it = middle; it != rows.end(); ++it) {
        low = std::min(low, scoreOf(*it));
        high = std::max(high, scoreOf(*it));
    }
    const bool descending = order == ResultOrder::ScoreDescending;
    // Bucket of a score, in the order the buckets are shown.
    const auto bucket = [&](int score) {
        return static_cast<std::size_t>(descending ? high - score : score - low);
    };
    std::vector<std::size_t> start(static_cast<std::size_t>(high - low) + 2, 0);
    for (auto it = middle; it != rows.end(); ++it)
        ++start[bucket(scoreOf(*it)) + 1];
    for (std::size_t b = 1; b < start.size(); ++b)
        start[b] += start[b - 1];
    std::vector<std::uint32_t> batch(static_cast<std::size_t>(rows.end() - middle));
    for (auto it = middle; it != rows.end(); ++it)
        batch[start[bucket(scoreOf(*it))]++] = *it;
    std::copy(batch.begin(), batch.end(), middle);
    const auto less = [&](std::uint32_t a, std::uint32_t b) {
        return rowBefore(order, {{}, scoreOf(a), a}, {{}, scoreOf(b), b});
    };
    if (middle == rows.begin() || !less(*middle, *(middle - 1)))
        return;
    std::inplace_merge(rows.begin(), middle, rows.end(), less);
}

} // namespace lettrino
