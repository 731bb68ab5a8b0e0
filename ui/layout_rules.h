#pragma once

// Decisions of the window's page controls and status bar that need no
// window.

#include <algorithm>
#include <optional>

// The page Ctrl+Tab (step 1) or Ctrl+Shift+Tab (step -1) brings a page
// control of `count` pages to. Past its last page (or before its first) the
// key goes on to the page control around it when there is one that may
// change its page (std::nullopt), so that nested page controls cycle as
// one; the outermost one goes round.
inline std::optional<int> pageAfterCtrlTab(int current, int count, int step, bool outerTakesOver)
{
    const int next = current + step;
    if (next >= 0 && next < count)
        return next;
    if (outerTakesOver || count < 2)
        return std::nullopt;
    return (next + count) % count;
}

// The page a page control shows when Ctrl+Tab or Ctrl+Shift+Tab enters the
// page around it: its first going forward, its last going back.
inline int pageOnCtrlTabEntry(int count, int step)
{
    return step > 0 ? 0 : std::max(0, count - 1);
}

// The right status panel keeps the width the layout gives it (`ruled`)
// unless its text needs more; it then takes the room the left panel's text
// leaves, never more than its text needs nor less than `ruled`. `bar` is
// the width both panels share.
inline int statusRightWidth(int ruled, int bar, int leftNeeds, int rightNeeds)
{
    if (rightNeeds <= ruled)
        return ruled;
    const int leftKeeps = std::min(leftNeeds, bar - ruled);
    return std::max(ruled, std::min(rightNeeds, bar - leftKeeps));
}
