// The Date column under the patterns of the system's locale: what lists
// showed and wrote before stays as it was, and a month name becomes a number.
#include <gtest/gtest.h>

#include <fstream>

#include "file_list_test_items.h"
#include "foundation/str_split.h"

namespace {

// Builds three fixed instants, 5 Jan 2026 10:00:00, 31 Dec 2026 23:59:59 and 1 Jan 2026 00:00:00,
// each as the encoded day plus the encoded time of day; the last one has a zero time part.
std::vector<TDateTime> FixedDates() {
  const struct {
    int Year, Month, Day, Hour, Minute, Second;
  } parts[] = {{2026, 1, 5, 10, 0, 0}, {2026, 12, 31, 23, 59, 59}, {2026, 1, 1, 0, 0, 0}};
  std::vector<TDateTime> dates;
  for (const auto& p : parts) {
    TDateTime day = 0;
    TDateTime time = 0;
    // EXPECT rather than ASSERT: if an encode fails, day or time stays 0 and the loop still pushes
    // a value.
    EXPECT_TRUE(TryEncodeDate(p.Year, p.Month, p.Day, day));
    EXPECT_TRUE(TryEncodeTime(p.Hour, p.Minute, p.Second, 0, time));
    dates.push_back(day + time);
  }
  return dates;
}

TEST(FileListLocaleDates, CellsOfEveryPatternTheEarlierCodeGotRightStayAsTheyWere) {
  std::ifstream in(std::string(SYLLABRIX_SOURCE_TESTS) + "/filelist/core/data/locale_date_cells_written_before.tsv",
                   std::ios::binary);
  ASSERT_TRUE(in) << "fixture missing";
  const std::vector<TDateTime> dates = FixedDates();
  int patterns = 0;
  bool sawGerman = false, sawAmerican = false;
  for (std::string line; std::getline(in, line);) {
    // Fixture rows are tab-separated: date pattern, time pattern, three shown cells, then three
    // written cells; blank lines and lines starting with '#' are skipped.
    if (line.empty() || line[0] == '#') continue;
    TStrArray f;
    ExplodeAtChar(f, '\t', line);
    ASSERT_EQ(f.size(), 8u) << line;
    SCOPED_TRACE(f[0] + " | " + f[1]);
    const TLocaleDateCells cells = LocaleDateCells(f[0], f[1], dates);
    EXPECT_EQ(cells.Shown, (TStrArray{f[2], f[3], f[4]}));
    EXPECT_EQ(cells.Written, (TStrArray{f[5], f[6], f[7]}));
    // These two flags and the count of at least 80 rows fail the test if the fixture loses rows,
    // since a file with no rows would otherwise pass every check in the loop.
    sawGerman |= f[0] == "dd.MM.yy" && f[1] == "HH:mm:ss t";
    sawAmerican |= f[0] == "M/d/yy" && f[1] == "h:mm:ss AP t";
    ++patterns;
  }
  EXPECT_GE(patterns, 80);
  EXPECT_TRUE(sawGerman);
  EXPECT_TRUE(sawAmerican);
}

// The C locale (containers, minimal systems) names the month in its short
// date; Taiwan's long time starts with a day period.
TEST(FileListLocaleDates, MonthNamesAsNumbersAndNoLettersOfFieldsNotShown) {
  const struct {
    const char* date;
    const char* time;
    TStrArray shown;
    TStrArray written;
  } cases[] = {
      {"d MMM yyyy",
       "HH:mm:ss t",
       {"05 01 2026 10:00:00", "31 12 2026 23:59:59", "01 01 2026 00:00:00"},
       {"5 01 2026 10:00:00", "31 12 2026 23:59:59", "1 01 2026"}},
      {"dd MMMM yyyy",
       "HH:mm:ss",
       {"05 01 2026 10:00:00", "31 12 2026 23:59:59", "01 01 2026 00:00:00"},
       {"05 01 2026 10:00:00", "31 12 2026 23:59:59", "01 01 2026"}},
      {"yyyy/M/d",
       "Bh:mm:ss [t]",
       {"2026/01/05 10:00:00", "2026/12/31 23:59:59", "2026/01/01 0:00:00"},
       {"2026/1/5 10:00:00 []", "2026/12/31 23:59:59 []", "2026/1/1"}},
  };
  const std::vector<TDateTime> dates = FixedDates();
  // For "d MMM yyyy" the shown cell pads the day to "05" while the written one keeps "5", and at
  // midnight the written cell drops the time, as "1 01 2026" shows.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.date) + " | " + c.time);
    const TLocaleDateCells cells = LocaleDateCells(c.date, c.time, dates);
    EXPECT_EQ(cells.Shown, c.shown);
    EXPECT_EQ(cells.Written, c.written);
  }
}

}  // namespace
