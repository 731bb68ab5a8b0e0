#pragma once

// Tab widths of the results tab control, W its width and n its tab count;
// halving truncates toward zero.
inline int tabWidthAfterWord(int W, int n) { return n > 0 ? (W - 8) / n : 0; }
inline int tabWidthAtDone(int W, int n) { return (W - 8) / (n + 1); }
inline int tabWidthOnResize(int W, int n) { return n > 0 ? (W - 4) / n : 0; }
