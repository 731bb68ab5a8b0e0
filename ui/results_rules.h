#pragma once

// Tab widths of the results tab control, W its width and n its tab count;
// halving truncates toward zero.
inline int tabWidthAfterWord(int W, int n) { return n > 0 ? (W - 8) / n : 0; }
inline int tabWidthAtDone(int W, int n) { return (W - 8) / (n + 1); }
inline int tabWidthOnResize(int W, int n) { return n > 0 ? (W - 4) / n : 0; }

#include "result_order.h"

#include <Qt>

#include <algorithm>

// Result-list columns, left to right: [support] [front] word [back] [mark]
// score. The words and the scores are always there; the front and back
// hooks on either side of the words when they are shown; the support letter
// first, on the tab of a support search's supported words; the mark of the
// words another list lacks just before the score, when marks are on. Every index of a result
// column is taken from here: a column is -1 where it is not shown, and each
// index follows from the columns before it.
struct ResultColumns {
    bool hooks = false;
    bool support = false;
    bool marks = false;
    constexpr int supportLetter() const { return support ? 0 : -1; }
    constexpr int front() const { return hooks ? firstAfterSupport() : -1; }
    constexpr int word() const { return firstAfterSupport() + (hooks ? 1 : 0); }
    constexpr int back() const { return hooks ? word() + 1 : -1; }
    constexpr int mark() const { return marks ? word() + (hooks ? 2 : 1) : -1; }
    constexpr int score() const { return word() + (hooks ? 2 : 1) + (marks ? 1 : 0); }
    constexpr int count() const { return score() + 1; }

private:
    constexpr int firstAfterSupport() const { return support ? 1 : 0; }
};

// Width of the score column, and what the list keeps beside the score for
// the words (and their hooks) and the frame.
constexpr int kScoreColumnWidth = 50;
constexpr int kWordColumnMargin = 70;

struct ColumnWidths {
    int front = 0, word = 0, back = 0, score = kScoreColumnWidth;
    int support = 0;
};

// The hooks share the words' width, so that the list keeps its width: each
// column keeps what it needs (its header caption, its longest text), the
// hooks first; the hooks share what is left in halves. Short of room, the
// word column still keeps `wordKeeps` (its words, without the room its
// caption wants) and the hooks share the rest in proportion to their needs.
// A narrow column (the support letter) takes what it needs from the words'
// width first, never more than a third of it.
inline ColumnWidths columnWidths(int listWidth, bool hooks, int wordNeeds, int frontNeeds, int backNeeds,
                                 int wordKeeps = 0, int supportNeeds = 0)
{
    const int all = std::max(0, listWidth - kWordColumnMargin);
    const int support = std::clamp(supportNeeds, 0, all / 3);
    const int words = all - support;
    if (!hooks)
        return {0, words, 0, kScoreColumnWidth, support};
    const int spare = std::max(0, words - wordNeeds - frontNeeds - backNeeds) / 2;
    const int front = frontNeeds + spare, back = backNeeds + spare;
    if (words - front - back >= wordKeeps || frontNeeds + backNeeds <= 0)
        return {front, std::max(0, words - front - back), back, kScoreColumnWidth, support};
    const int word = std::min(wordKeeps, words);
    const int hookRoom = words - word;
    const int shared = static_cast<int>(static_cast<long long>(hookRoom) * frontNeeds / (frontNeeds + backNeeds));
    return {shared, word, hookRoom - shared, kScoreColumnWidth, support};
}

// A click on the score header sorts highest first, or toggles between
// highest and lowest first; a click on the word header returns to the
// order of the lists, and so does the support header (the lists' order on
// a support tab is by support letter); a hook header sorts by its hooks,
// the marks' header puts the marked words first. Other columns change
// nothing.
inline lettrino::ResultOrder orderAfterHeaderClick(lettrino::ResultOrder current, int column,
                                                   ResultColumns columns = {})
{
    using lettrino::ResultOrder;
    if (column == columns.word() || (columns.support && column == columns.supportLetter()))
        return ResultOrder::List;
    if (columns.marks && column == columns.mark())
        return ResultOrder::Marks;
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
    case lettrino::ResultOrder::Marks:
        if (columns.marks)
            return {columns.mark(), Qt::AscendingOrder};
        break;
    case lettrino::ResultOrder::List:
        break;
    }
    return {columns.word(), Qt::AscendingOrder};
}
