#pragma once

// Tab widths of the results tab control, W its width and n its tab count;
// halving truncates toward zero.
inline int tabWidthAfterWord(int W, int n) { return n > 0 ? (W - 8) / n : 0; }
inline int tabWidthAtDone(int W, int n) { return (W - 8) / (n + 1); }
inline int tabWidthOnResize(int W, int n) { return n > 0 ? (W - 4) / n : 0; }

#include "result_order.h"

#include <Qt>

// Result-list columns: 1 holds the words, 2 the scores.
constexpr int kWordColumn = 1;
constexpr int kScoreColumn = 2;

// A click on the score header sorts highest first, or toggles between
// highest and lowest first; a click on the word header returns to the
// order of the lists. Other columns change nothing.
inline lettrino::ResultOrder orderAfterHeaderClick(lettrino::ResultOrder current, int column)
{
    using lettrino::ResultOrder;
    if (column == kWordColumn)
        return ResultOrder::List;
    if (column == kScoreColumn)
        return current == ResultOrder::ScoreDescending ? ResultOrder::ScoreAscending : ResultOrder::ScoreDescending;
    return current;
}

// Where the header shows the order in force: the word column rising for the
// lists' (alphabetical) order, the score column either way.
struct SortIndicator {
    int column;
    Qt::SortOrder order;
};
inline SortIndicator sortIndicatorFor(lettrino::ResultOrder order)
{
    switch (order) {
    case lettrino::ResultOrder::ScoreDescending:
        return {kScoreColumn, Qt::DescendingOrder};
    case lettrino::ResultOrder::ScoreAscending:
        return {kScoreColumn, Qt::AscendingOrder};
    case lettrino::ResultOrder::List:
        break;
    }
    return {kWordColumn, Qt::AscendingOrder};
}
