// The Date column under every locale Qt knows: no field of the wrong width
// and no letter of a field the cell does not show, on screen or written out.
#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <set>

#include "filelist/core/file_list_test_items.h"
#include "foundation/qt/qt_strings.h"
#include "qt_test_support.h"

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The letters of the pattern's literal text (between apostrophes).
std::string LiteralLetters(const std::string& pattern) {
  std::string letters;
  bool quoted = false;
  for (char c : pattern) {
    if (c == '\'') quoted = !quoted;
    if (quoted && IsAsciiLetter(c)) letters += c;
  }
  return letters;
}

// The lengths of the runs of digits: a day, month, hour, minute or second
// has one or two, a year two or four.
std::vector<size_t> DigitRuns(const std::string& text) {
  std::vector<size_t> runs;
  for (size_t i = 0; i < text.size();) {
    if (text[i] < '0' || text[i] > '9') {
      ++i;
      continue;
    }
    size_t n = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++n;
    runs.push_back(n);
  }
  return runs;
}

TEST(FileListLocaleDates, EveryLocalesPatternsGiveNumbersOfTheirWidth) {
  const std::set<std::pair<std::string, std::string>> pairs = EveryLocalesDateAndTimePatterns();
  ASSERT_GT(pairs.size(), 50u);
  const struct {
    int Year, Month, Day, Hour, Minute, Second;
  } parts[] = {{2026, 1, 1, 10, 0, 0}, {2026, 1, 5, 23, 59, 59}, {2026, 12, 31, 10, 0, 0}};
  std::vector<TDateTime> dates;
  for (const auto& p : parts) {
    TDateTime day = 0;
    TDateTime time = 0;
    ASSERT_TRUE(TryEncodeDate(p.Year, p.Month, p.Day, day));
    ASSERT_TRUE(TryEncodeTime(p.Hour, p.Minute, p.Second, 0, time));
    dates.push_back(day + time);
  }
  for (const auto& [date, time] : pairs) {
    SCOPED_TRACE(date + " | " + time);
    const TLocaleDateCells cells = LocaleDateCells(date, time, dates);
    TTestFileListView view;
    view.UseLocaleDatePatterns(date, time);
    const std::string allowed = LiteralLetters(date) + LiteralLetters(time) + "AMPamp";
    ASSERT_EQ(cells.Shown.size(), dates.size());
    ASSERT_EQ(cells.Written.size(), dates.size());
    for (size_t k = 0; k < dates.size(); ++k) {
      const std::string& shown = cells.Shown[k];
      const std::string& written = cells.Written[k];
      for (char c : shown) EXPECT_FALSE(IsAsciiLetter(c)) << shown;
      for (char c : written) {
        if (IsAsciiLetter(c)) {
          EXPECT_NE(allowed.find(c), std::string::npos) << written;
        }
      }
      for (const std::string& text : {shown, written})
        for (size_t run : DigitRuns(text)) EXPECT_TRUE(run == 1 || run == 2 || run == 4) << text;
      // What the column shows reads back through its format: every number
      // stands in the field the format gives it, the month among them.
      const TDateTime back = StrToDateTimeFormatDef(shown, view.DateFormat, -1);
      ASSERT_NE(back, -1) << view.DateFormat << " -> " << shown;
      EXPECT_EQ(std::floor(back), std::floor(dates[k])) << view.DateFormat << " -> " << shown;
      EXPECT_EQ(FormatDateTimeWith(view.DateFormat, back), shown);
    }
  }
}

// The toolkit's own C locale, as containers and minimal systems run it.
TEST(FileListLocaleDates, TheCLocaleShowsTheMonthAsTwoDigits) {
  const QLocale c = QLocale::c();
  TDateTime day = 0;
  TDateTime time = 0;
  ASSERT_TRUE(TryEncodeDate(2026, 1, 5, day));
  ASSERT_TRUE(TryEncodeTime(10, 0, 0, 0, time));
  const TLocaleDateCells cells = LocaleDateCells(FromQString(c.dateFormat(QLocale::ShortFormat)),
                                                 FromQString(c.timeFormat(QLocale::LongFormat)), {day + time});
  EXPECT_EQ(cells.Shown, TStrArray{"05 01 2026 10:00:00"});
  EXPECT_EQ(cells.Written, TStrArray{"5 01 2026 10:00:00"});
}

}  // namespace
