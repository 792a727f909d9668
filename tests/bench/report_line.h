// The summary line a case gets, for the checks' tests: sides timed as both
// having run, then the check of what they made.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "paired_runs.h"

namespace benchtest {

inline std::string LastSummaryLine() { return bench::SummaryLines().empty() ? "" : bench::SummaryLines().back(); }

// Times of sides that both ran, then the check: the summary line the case
// gets.
inline std::string ReportedLine(const std::function<std::string()>& check) {
  bench::TPairedTimes t = bench::RunPaired(
      3, [] { return 0.001; }, [] { return 0.01; });
  bench::CheckOutputs(t, check);
  bench::AddReportLine("case", "peer", t, 0.5);
  return LastSummaryLine();
}

// printed empty: the case was measured and met its target; else it was not
// measured, for a reason that begins with printed.
inline void ExpectLine(const std::string& line, const std::string& printed) {
  if (printed.empty()) {
    EXPECT_NE(line.find("ratio"), std::string::npos) << line;
    EXPECT_NE(line.find("met"), std::string::npos) << line;
  } else {
    EXPECT_NE(line.find("not measured (" + printed), std::string::npos) << line;
    EXPECT_EQ(line.find("ratio"), std::string::npos) << line;
  }
}

}  // namespace benchtest
