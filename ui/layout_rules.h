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

// The counts panel's text in full, or brief when the full one would cut the
// left panel's text (which keeps up to half the bar); when even the brief
// one does not fit beside the left text, the counts come first: they are
// what a search is for, and the left panel only says how it went.
struct StatusPlan {
    bool brief;
    int rightWidth;
};
inline StatusPlan planStatusPanels(int ruled, int bar, int leftNeeds, int fullNeeds, int briefNeeds)
{
    const int room = statusRightWidth(ruled, bar, leftNeeds, bar);
    const bool brief = fullNeeds > room && briefNeeds < fullNeeds;
    const int needs = brief ? briefNeeds : fullNeeds;
    if (needs <= room)
        return {brief, statusRightWidth(ruled, bar, leftNeeds, needs)};
    return {brief, std::max(ruled, std::min(needs, bar))};
}
