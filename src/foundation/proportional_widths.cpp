#include "foundation/proportional_widths.h"

#include <algorithm>
#include <cmath>

namespace {

// Raises the widths below their minimums and takes the pixels from the others' surplus.
void RaiseToMinimums(TIntArray& widths, const TIntArray& minimums) {
  TIntArray least(minimums.size());
  for (size_t i = 0; i < minimums.size(); ++i) least[i] = std::max(minimums[i], 0);
  int64_t needed = 0, surplus = 0;
  for (size_t i = 0; i < widths.size(); ++i) {
    if (widths[i] < least[i])
      needed += least[i] - widths[i];
    else
      surplus += widths[i] - least[i];
  }
  if (needed == 0) return;
  if (needed >= surplus) {
    widths = least;
    return;
  }
  // Each gives its share rounded down; the pixels left over come one by one
  // from the first columns that still have some to give.
  TIntArray gives(widths.size(), 0);
  int64_t taken = 0;
  for (size_t i = 0; i < widths.size(); ++i) {
    if (widths[i] <= least[i]) continue;
    gives[i] = static_cast<int32_t>(needed * (widths[i] - least[i]) / surplus);
    taken += gives[i];
  }
  for (size_t i = 0; i < widths.size() && taken < needed; ++i) {
    if (widths[i] - gives[i] > least[i]) {
      ++gives[i];
      ++taken;
    }
  }
  for (size_t i = 0; i < widths.size(); ++i) widths[i] = std::max(widths[i] - gives[i], least[i]);
}

}  // namespace

TIntArray ProportionalWidths(const TIntArray& widths, int32_t available, const TIntArray& minimums) {
  if (available <= 0 || widths.empty()) return widths;
  int64_t sum = 0;
  for (int32_t w : widths) sum += w;
  TIntArray result(widths.size());
  if (sum <= 0) {
    std::fill(result.begin(), result.end(), available / static_cast<int32_t>(widths.size()));
  } else {
    const double ratio = static_cast<double>(sum) / static_cast<double>(available);
    for (size_t i = 0; i < widths.size(); ++i) {
      result[i] = static_cast<int32_t>(std::floor(static_cast<double>(widths[i]) / ratio));
    }
  }
  if (minimums.size() == widths.size()) RaiseToMinimums(result, minimums);
  return result;
}
