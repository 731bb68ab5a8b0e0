#pragma once

// Tab widths of the results tab control, W its width and n its tab count;
// halving truncates toward zero.
inline int tabWidthAfterWord(int W, int n) { return n > 0 ? (W - 8) / n : 0; }
inline int tabWidthAtDone(int W, int n) { return (W - 8) / (n + 1); }
inline int tabWidthOnResize(int W, int n) { return n > 0 ? (W - 4) / n : 0; }

#include "result_order.h"

#include <Qt>

#include <algorithm>

// Result-list columns: the words and the scores, with the front and back
// hooks on either side of the words when they are shown. Every index of a
// result column is taken from here.
struct ResultColumns {
    bool hooks = false;
    constexpr int count() const { return hooks ? 4 : 2; }
    constexpr int front() const { return hooks ? 0 : -1; }
    constexpr int word() const { return hooks ? 1 : 0; }
    constexpr int back() const { return hooks ? 2 : -1; }
    constexpr int score() const { return hooks ? 3 : 1; }
};

// Width of the score column, and what the list keeps beside the score for
// the words (and their hooks) and the frame.
constexpr int kScoreColumnWidth = 50;
constexpr int kWordColumnMargin = 70;

struct ColumnWidths {
    int front = 0, word = 0, back = 0, score = kScoreColumnWidth;
};

// The hooks share the words' width, so that the list keeps its width: each
// column keeps what it needs (its header caption, its longest text), the
// hooks first; the hooks share what is left in halves. Short of room, the
// word column still keeps `wordKeeps` (its words, without the room its
// caption wants) and the hooks share the rest in proportion to their needs.
inline ColumnWidths columnWidths(int listWidth, bool hooks, int wordNeeds, int frontNeeds, int backNeeds,
                                 int wordKeeps = 0)
{
    const int words = std::max(0, listWidth - kWordColumnMargin);
    if (!hooks)
        return {0, words, 0, kScoreColumnWidth};
    const int spare = std::max(0, words - wordNeeds - frontNeeds - backNeeds) / 2;
    const int front = frontNeeds + spare, back = backNeeds + spare;
    if (words - front - back >= wordKeeps || frontNeeds + backNeeds <= 0)
        return {front, std::max(0, words - front - back), back, kScoreColumnWidth};
    const int word = std::min(wordKeeps, words);
    const int hookRoom = words - word;
    const int shared = static_cast<int>(static_cast<long long>(hookRoom) * frontNeeds / (frontNeeds + backNeeds));
    return {shared, word, hookRoom - shared, kScoreColumnWidth};
}

// A click on the score header sorts highest first, or toggles between
// highest and lowest first; a click on the word header returns to the
// order of the lists; a hook header sorts by its hooks. Other columns
// change nothing.
inline lettrino::ResultOrder orderAfterHeaderClick(lettrino::ResultOrder current, int column,
                                                   ResultColumns columns = {})
{
    using lettrino::ResultOrder;
    if (column == columns.word())
        return ResultOrder::List;
    if (column == columns.score())
        return current == ResultOrder::ScoreDescending ? ResultOrder::ScoreAscending : ResultOrder::ScoreDescending;
    if (column == columns.front())
        return ResultOrder::FrontHooks;
    if (column == columns.back())
        return ResultOrder::BackHooks;
    return current;
}

// Where the header shows the order in force: the word column rising for the
// lists' (alphabetical) order, the score column either way.
struct SortIndicator {
    int column;
    Qt::SortOrder order;
};
inline SortIndicator sortIndicatorFor(lettrino::ResultOrder order, ResultColumns columns = {})
{
    switch (order) {
    case lettrino::ResultOrder::ScoreDescending:
        return {columns.score(), Qt::DescendingOrder};
    case lettrino::ResultOrder::ScoreAscending:
        return {columns.score(), Qt::AscendingOrder};
    case lettrino::ResultOrder::FrontHooks:
        if (columns.hooks)
            return {columns.front(), Qt::AscendingOrder};
        break;
    case lettrino::ResultOrder::BackHooks:
        if (columns.hooks)
            return {columns.back(), Qt::AscendingOrder};
        break;
    case lettrino::ResultOrder::List:
        break;
    }
    return {columns.word(), Qt::AscendingOrder};
}
