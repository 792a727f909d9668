// Pearson's chi-square test of counts against their expected values, with
// the bound taken from the chi-square distribution at a chosen false-alarm
// probability, for the checks that tell whether a side drew as it should.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace bench {

// ln Q(s, x), Q the regularized upper incomplete gamma function: the chance
// that a chi-square variable of 2s degrees of freedom exceeds 2x. Worked in
// logarithms, so that chances far below the smallest double stay exact
// enough to compare.
inline double LogUpperGammaRegularized(double s, double x) {
  if (x <= 0) return 0;
  const double logFront = -x + s * std::log(x) - std::lgamma(s);
  constexpr double kEpsilon = 1e-15;
  if (x < s + 1) {
    // The series of P converges fast here, and Q = 1 - P is not small.
    double term = 1 / s, sum = term;
    for (int n = 1; n < 100000 && std::fabs(term) > std::fabs(sum) * kEpsilon; ++n) {
      term *= x / (s + n);
      sum += term;
    }
    return std::log1p(-std::min(1.0, sum * std::exp(logFront)));
  }
  // Continued fraction of Q (modified Lentz).
  constexpr double kTiny = 1e-300;
  double b = x + 1 - s, c = 1 / kTiny, d = 1 / b, h = d;
  for (int i = 1; i < 100000; ++i) {
    const double an = -i * (i - s);
    b += 2;
    d = an * d + b;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = b + an / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1 / d;
    const double delta = d * c;
    h *= delta;
    if (std::fabs(delta - 1) < kEpsilon) break;
  }
  return logFront + std::log(h);
}

// The value that a chi-square variable of df degrees of freedom exceeds with
// the chance falseAlarm (df ≥ 1, falseAlarm in (0, 1)).
inline double ChiSquareBound(int df, double falseAlarm) {
  const double target = std::log(falseAlarm);
  const double s = df / 2.0;
  double lo = 0, hi = df + 10.0;
  while (LogUpperGammaRegularized(s, hi / 2) > target) hi *= 2;
  for (int i = 0; i < 200 && hi - lo > 1e-12 * hi; ++i) {
    const double mid = (lo + hi) / 2;
    (LogUpperGammaRegularized(s, mid / 2) > target ? lo : hi) = mid;
  }
  return hi;
}

struct TPearson {
  double Statistic = 0;
  int DegreesOfFreedom = 0;  // 0: a single category, nothing to test
};

// Pearson's statistic of observed against expected counts (both per
// category; categories expected 0 times are left out, and the caller has
// made sure nothing was observed there). Categories expected fewer than
// minExpected times are pooled into one, and a pool still below it joins the
// least expected of the others, until every category is expected at least
// minExpected times or only one is left. Pooling goes by the expected counts
// alone, so that it cannot follow what was drawn.
inline TPearson PooledPearson(const std::vector<double>& expected, const std::vector<int64_t>& observed,
                              double minExpected) {
  struct TCell {
    double Expected;
    double Observed;
  };
  std::vector<TCell> cells;
  for (size_t i = 0; i < expected.size() && i < observed.size(); ++i)
    if (expected[i] > 0) cells.push_back({expected[i], static_cast<double>(observed[i])});
  std::sort(cells.begin(), cells.end(), [](const TCell& a, const TCell& b) { return a.Expected < b.Expected; });
  // The pool takes cells from the front, the least expected, for as long as
  // the next cell or the pool begun is below the minimum.
  TCell pool{0, 0};
  size_t pooled = 0;
  while (pooled < cells.size() &&
         (cells[pooled].Expected < minExpected || (pooled > 0 && pool.Expected < minExpected))) {
    pool.Expected += cells[pooled].Expected;
    pool.Observed += cells[pooled].Observed;
    ++pooled;
  }
  TPearson result;
  const auto add = [&](const TCell& c) {
    const double d = c.Observed - c.Expected;
    result.Statistic += d * d / c.Expected;
    ++result.DegreesOfFreedom;
  };
  if (pooled > 0) add(pool);
  for (size_t i = pooled; i < cells.size(); ++i) add(cells[i]);
  result.DegreesOfFreedom = std::max(0, result.DegreesOfFreedom - 1);
  return result;
}

}  // namespace bench
