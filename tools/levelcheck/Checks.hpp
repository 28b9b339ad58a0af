#pragma once
// The checker's two modes; each returns the tool's exit code.
#include "levelcheck/CheckOptions.hpp"

namespace levelcheck {

// A few seeds per level: every level must load and be won at least once.
// 0, or 1 naming the levels that failed.
int QuickCheck(const CheckOptions& options);

// `runs` seeds per level; with tuning, a batch with plenty of shots, moves
// chosen from it, and re-checks until each level lies in its band; then
// thresholds from the wins, the report and the plot, and with --write the
// level files. 0 when every level lies on the curve, 1 naming those that
// do not, 2 when the data cannot be read.
int FullCheck(const CheckOptions& options);

}  // namespace levelcheck
