// The size of the table a count will give, estimated in one pass over the
// text before it is counted, so that the memory the count and its table take
// can be judged before either is made: the number of different items by a
// cardinality sketch (HyperLogLog), which keeps a few KB however many items
// there are, and the widths of the table's columns.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "wordgen/counter/counter.h"

// The number of different strings among those added, within about one percent
// (the standard error of 2^14 registers is 0.8 %), in 16 KB.
class TDistinctCounter {
 public:
  void Add(std::string_view item);
  uint64_t Estimate() const;

 private:
  static constexpr int kIndexBits = 14;
  std::array<uint8_t, size_t{1} << kIndexBits> FRegisters{};
  // The registers set, while they are few (one more: too many to list), so
  // that the estimate of a few items looks at those alone.
  static constexpr size_t kFewRegisters = 64;
  std::array<uint16_t, kFewRegisters> FSet{};
  size_t FSetCount = 0;
};

struct TCountTableEstimate {
  // Different items, and the UTF-8 bytes they take together.
  uint64_t Items = 0;
  uint64_t ItemBytes = 0;
  // The widest item in characters: the item column is padded to it.
  uint64_t WidestItem = 0;
  // Their characters together: the item column pads the rest with blanks.
  uint64_t ItemCharacters = 0;
  // All occurrences counted.
  uint64_t Occurrences = 0;
  // At least the largest count of an item (the largest counts of the pieces
  // added up): the number column is as wide as this at most.
  uint64_t LargestCount = 0;
};

// Fed the text as it will be counted (UTF-8, in pieces split anywhere on
// whole characters), counts it a piece of about a megabyte at a time the way
// the count will, by the same settings, and sketches the pieces' items. Items
// that the regular-expression filter would pick from the text are estimated
// as the items of the whole text, which holds them.
class TCountTableEstimator {
 public:
  explicit TCountTableEstimator(const TCounterSettings& settings);
  void Feed(std::string_view text);
  TCountTableEstimate Finish();

 private:
  void CountPiece(std::string_view piece);

  TCounterSettings FSettings;
  std::string FExcluded;
  std::string FOnlyCounted;
  std::string FPending;
  std::string FPrepared;
  TDistinctCounter FDistinct;
  uint64_t FPieceItems = 0;
  uint64_t FPieceItemBytes = 0;
  uint64_t FPieceItemCharacters = 0;
  TCountTableEstimate FResult;
};

// At most the bytes of the shown table (ShownCountAusgabe) of a count that
// gives the estimated table: every row padded to the widest item, each cell
// between its two marks, and the total row.
uint64_t ShownTableBytesBound(const TCountTableEstimate& table, const TCounterSettings& settings);
