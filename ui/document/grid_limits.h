#pragma once

#include <climits>

namespace ghs {

// How large a table the window shows. QHeaderView keeps the position of
// every row in int pixels: once rows x row height passes INT_MAX the
// positions overflow and the grid draws nothing at all, with the data
// intact. At the default font's row height (about 20 pixels) that happens
// near 107,000,000 rows; a 72-point font's 100-pixel rows reach it near
// 21,000,000. So the window holds at most kMaxGridStrings strings, whatever
// opens, imports, makes or inserts them, and no row is taller than
// kMaxRowHeight: every table it accepts draws at every font. The converter
// has no such limit.
inline constexpr int kMaxGridStrings = 10'000'000;
inline constexpr int kMaxRowHeight = INT_MAX / (kMaxGridStrings + 1);

static_assert(static_cast<long long>(kMaxGridStrings) * kMaxRowHeight < INT_MAX);

}  // namespace ghs
