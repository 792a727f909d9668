#include "foundation/proportional_widths.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// Columns kept at least as wide as their captions need.
TEST(ProportionalWidths, MinimumsAreKeptWithinTheRoom) {
  const struct {
    const char* Name;
    TIntArray Widths;
    int32_t Room;
    TIntArray Minimums;
    TIntArray Expected;
  } kCases[] = {
      {"all above their minimums", {100, 300}, 800, {50, 50}, {200, 600}},
      // The second needs 40 more; the first and third give 20 each (equal surplus).
      {"one raised", {300, 100, 300}, 700, {100, 140, 100}, {280, 140, 280}},
      // Only the surplus above the minimum counts: 200 and 100 above give 2:1.
      {"given in proportion to the surplus", {250, 40, 200}, 490, {50, 100, 100}, {210, 100, 180}},
      // A pixel that the rounding leaves over comes from the first that can give.
      {"rounding", {100, 100, 100, 10}, 310, {0, 0, 0, 11}, {99, 100, 100, 11}},
      // The minimums alone exceed the room: each column gets its minimum.
      {"no room for the minimums", {100, 100}, 150, {90, 80}, {90, 80}},
      // A total of 0 shares the room equally before the minimums apply.
      {"zero total", {0, 0}, 400, {300, 0}, {300, 100}},
      // No room: the widths stay, whatever the minimums.
      {"no room", {10, 20}, 0, {50, 50}, {10, 20}},
      // Minimums that do not match the widths are not used.
      {"mismatched minimums", {100, 300}, 800, {500}, {200, 600}},
  };
  for (const auto& c : kCases) {
    const TIntArray result = ProportionalWidths(c.Widths, c.Room, c.Minimums);
    EXPECT_EQ(result, c.Expected) << c.Name;
    for (size_t i = 0; i < result.size() && c.Room > 0 && c.Minimums.size() == result.size(); ++i)
      EXPECT_GE(result[i], c.Minimums[i]) << c.Name;
  }
  // Within the room the total stays what the proportional widths give.
  const TIntArray widths{120, 80, 60, 200, 40};
  const TIntArray plain = ProportionalWidths(widths, 613);
  const TIntArray fitted = ProportionalWidths(widths, 613, {90, 90, 90, 90, 90});
  EXPECT_EQ(std::accumulate(fitted.begin(), fitted.end(), 0), std::accumulate(plain.begin(), plain.end(), 0));
}

}  // namespace
