// The size of a count's table, estimated before the count: the number of
// different items within a few percent, the widest item exactly, and a bound
// of the shown table's bytes, for every kind of count.
#include "wordgen/counter/count_estimate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "foundation/number_format.h"
#include "foundation/utf8.h"

namespace {

TEST(CountEstimate, TheSketchCountsDifferentStringsWithinAFewPercent) {
  for (const uint64_t distinct : {uint64_t{0}, uint64_t{1}, uint64_t{100}, uint64_t{5000}, uint64_t{60000},
                                  uint64_t{300000}, uint64_t{2000000}}) {
    TDistinctCounter sketch;
    // Each string three times: repeats change nothing.
    for (int round = 0; round < 3; ++round)
      for (uint64_t i = 0; i < distinct; ++i) sketch.Add("item " + std::to_string(i));
    const double estimate = static_cast<double>(sketch.Estimate());
    EXPECT_NEAR(estimate, static_cast<double>(distinct), 0.03 * static_cast<double>(distinct) + 1) << distinct;
  }
}

// The sketch's estimates are the figures it gave when it summed a power of
// one half for each of its registers, few items and many.
TEST(CountEstimate, TheSketchGivesTheFiguresItGave) {
  const struct {
    uint64_t Distinct, Estimate;
  } cases[] = {{0, 0},   {1, 1},   {3, 3},   {10, 10},  {50, 50},     {63, 63},       {64, 64},
               {65, 65}, {66, 66}, {70, 70}, {100, 99}, {5000, 4994}, {60000, 59951}, {300000, 296575}};
  for (const auto& c : cases) {
    TDistinctCounter sketch;
    for (uint64_t i = 0; i < c.Distinct; ++i) sketch.Add("item " + std::to_string(i));
    EXPECT_EQ(sketch.Estimate(), c.Estimate) << c.Distinct;
  }
}

// A text of many different words over many pieces, with letters beyond ASCII,
// line breaks, NULs, a few long lines, and words that recur in every piece.
std::string MixedText() {
  std::string text;
  for (uint64_t n = 1; text.size() < (size_t{5} << 19); ++n) {
    for (uint64_t v = n * 7919; v != 0; v /= 23) text.push_back(static_cast<char>('a' + v % 23));
    text += n % 5 == 0   ? " \xC3\xA9t\xC3\xA9 "
            : n % 7 == 0 ? " Stra\xC3\x9F"
                           "e "
                         : " the ";
    text += n % 11 == 0 ? '\n' : n % 997 == 0 ? '\0' : ' ';
    if (n % 50000 == 0) text += std::string(3000, 'x') + "\n";
  }
  return text;
}

TEST(CountEstimate, TheEstimateMeetsTheCountOfEveryKind) {
  const std::string text = MixedText();
  const struct {
    const char* Name;
    TCountType Type;
    bool Positions;
    bool Accents;
  } kinds[] = {
      {"words", ctWords, false, false},         {"letters", ctLetters, false, false},
      {"trigrams", ctTrigrams, false, false},   {"hexagrams with positions", ctHexagrams, true, false},
      {"syllables", ctSyllables, false, false}, {"words without accents", ctWords, false, true},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.Name);
    TCounterSettings settings;
    settings.CountType = k.Type;
    settings.CountPositions = k.Positions;
    settings.ReplaceAccents = k.Accents;
    TCounterObj counter;
    const TCountOutcome outcome = counter.Count(text, settings, NumberFormat{}, TCountTableForm::Shown);
    ASSERT_TRUE(outcome.Counted);
    TCountTableEstimator estimator(settings);
    // Fed in pieces of every size, as a file is read.
    for (size_t at = 0, step = 1; at < text.size(); at += step, step = step * 3 % 70001 + 1) {
      size_t end = std::min(text.size(), at + step);
      while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
      estimator.Feed(std::string_view(text).substr(at, end - at));
      step = end - at;
    }
    const TCountTableEstimate estimate = estimator.Finish();
    const auto& items = counter.GlobalErg.Items;
    const double actual = static_cast<double>(items.size());
    EXPECT_NEAR(static_cast<double>(estimate.Items), actual, 0.03 * actual + 2);
    uint64_t widest = 0, bytes = 0, occurrences = 0;
    for (const TIntStr& item : items) {
      widest = std::max<uint64_t>(widest, UTF8Length(item.Str));
      bytes += item.Str.size();
      occurrences += static_cast<uint64_t>(item.Int);
    }
    EXPECT_EQ(estimate.WidestItem, widest);
    EXPECT_EQ(estimate.Occurrences, occurrences);
    EXPECT_NEAR(static_cast<double>(estimate.ItemBytes), static_cast<double>(bytes),
                0.25 * static_cast<double>(bytes) + 8);
    const uint64_t shown = outcome.Shown.Shown.size();
    const uint64_t bound = ShownTableBytesBound(estimate, settings);
    EXPECT_GE(static_cast<double>(bound), 0.97 * static_cast<double>(shown));
    EXPECT_LE(bound, 3 * shown + 1000);
  }
}

// A NUL is a blank to the count, which reads on past it: so does the
// estimate, in every kind, whether the NUL ends a piece fed or stands inside one.
TEST(CountEstimate, TheTextAfterANulIsEstimatedAsTheCountReadsIt) {
  std::string text = "one two ";
  text += '\0';
  for (uint64_t n = 1; n <= 20000; ++n) {
    for (uint64_t v = n; v != 0; v /= 26) text.push_back(static_cast<char>('a' + v % 26));
    text += n % 100 == 0 ? std::string(1, '\0') : n % 10 == 0 ? "\n" : " ";
  }
  for (const TCountType type : {ctWords, ctLetters, ctTrigrams, ctSyllables}) {
    SCOPED_TRACE(type);
    TCounterSettings settings;
    settings.CountType = type;
    settings.CountPositions = type == ctTrigrams;
    TCounterObj counter;
    ASSERT_TRUE(counter.Count(text, settings, NumberFormat{}, TCountTableForm::Shown).Counted);
    const double actual = static_cast<double>(counter.GlobalErg.Items.size());
    TCountTableEstimator estimator(settings);
    const size_t nul = text.find('\0');
    estimator.Feed(std::string_view(text).substr(0, nul + 1));
    estimator.Feed(std::string_view(text).substr(nul + 1));
    const TCountTableEstimate estimate = estimator.Finish();
    EXPECT_NEAR(static_cast<double>(estimate.Items), actual, 0.03 * actual + 2);
    if (type == ctWords) {
      EXPECT_GT(estimate.Items, 19000u);
    }
  }
}

}  // namespace
