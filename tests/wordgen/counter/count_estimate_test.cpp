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

// A text of many different words over many pieces, with letters beyond ASCII,
// line breaks, a few long lines, and words that recur in every piece.
std::string MixedText() {
  std::string text;
  for (uint64_t n = 1; text.size() < (size_t{5} << 19); ++n) {
    for (uint64_t v = n * 7919; v != 0; v /= 23) text.push_back(static_cast<char>('a' + v % 23));
    text += n % 5 == 0   ? " \xC3\xA9t\xC3\xA9 "
            : n % 7 == 0 ? " Stra\xC3\x9F"
                           "e "
                         : " the ";
    text += n % 11 == 0 ? '\n' : ' ';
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

TEST(CountEstimate, NothingAfterANulIsEstimated) {
  TCounterSettings settings;
  settings.CountType = ctWords;
  TCountTableEstimator estimator(settings);
  estimator.Feed("one two ");
  estimator.Feed(std::string_view("three\0four five", 15));
  estimator.Feed("six");
  const TCountTableEstimate estimate = estimator.Finish();
  EXPECT_EQ(estimate.Items, 3u);
  EXPECT_EQ(estimate.Occurrences, 3u);
  EXPECT_EQ(estimate.WidestItem, 5u);
}

}  // namespace
