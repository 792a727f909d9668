#include "wordgen/counter/count_estimate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <functional>

#include "foundation/letter_case.h"
#include "foundation/letters.h"
#include "foundation/str_transform.h"
#include "foundation/utf8.h"
#include "wordgen/counter/text_statistics.h"

namespace {

// Text counted at a time; an item that a cut without a line break splits
// counts as two, which changes the estimate by next to nothing.
constexpr size_t kEstimatePieceBytes = size_t{1} << 20;

// A 64-bit mix of the string's bytes whose every bit depends on all of them:
// the sketch takes its register index from the top bits and the rank from
// the rest.
uint64_t ItemHash(std::string_view item) {
  uint64_t h = std::hash<std::string_view>{}(item);
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDULL;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ULL;
  h ^= h >> 33;
  return h;
}

// The length of the text's first bytes that end on a whole character, about
// want of them.
size_t WholeCharacterEnd(std::string_view text, size_t want) {
  if (want >= text.size()) return text.size();
  size_t end = want;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return end == 0 ? want : end;
}

constexpr std::string_view kSmallSharpS = "\xC3\x9F";        // ß
constexpr std::string_view kCapitalSharpS = "\xE1\xBA\x9E";  // ẞ

// The cases of a piece combined as the count combines them: a "ß" as "SS" or
// as the capital "ẞ", which the upper-casing keeps, and with
// alwayscountsmallß back to "ß".
std::string_view CombineCase(std::string_view piece, const TCounterSettings& s, std::string& out) {
  if (piece.find(kSmallSharpS) == std::string_view::npos) {
    UpperCaseNarrow(piece, out);
    return out;
  }
  out = UpperCaseNarrow(StringReplaceFast(piece, kSmallSharpS, s.ReplaceCapitalSharpS ? "SS" : kCapitalSharpS));
  if (!s.ReplaceCapitalSharpS && s.AlwaysCountSmallSharpS) out = StringReplaceFast(out, kCapitalSharpS, kSmallSharpS);
  return out;
}

}  // namespace

void TDistinctCounter::Add(std::string_view item) {
  const uint64_t h = ItemHash(item);
  const size_t index = static_cast<size_t>(h >> (64 - kIndexBits));
  // The rank: where the first one bit of the rest stands, from 1.
  const uint64_t rest = (h << kIndexBits) | (uint64_t{1} << (kIndexBits - 1));
  const auto rank = static_cast<uint8_t>(std::countl_zero(rest) + 1);
  if (rank <= FRegisters[index]) return;
  if (FRegisters[index] == 0 && FSetCount <= kFewRegisters) {
    if (FSetCount < kFewRegisters) FSet[FSetCount] = static_cast<uint16_t>(index);
    ++FSetCount;
  }
  FRegisters[index] = rank;
}

uint64_t TDistinctCounter::Estimate() const {
  const double m = static_cast<double>(FRegisters.size());
  // The registers by their value (those set alone, while they are few), then
  // the sum of their powers of one half, smallest first: the estimate of the
  // few items of a word typed costs next to nothing.
  std::array<uint32_t, 256> registers{};
  if (FSetCount <= kFewRegisters) {
    registers[0] = static_cast<uint32_t>(FRegisters.size() - FSetCount);
    for (size_t i = 0; i < FSetCount; ++i) ++registers[FRegisters[FSet[i]]];
  } else {
    for (const uint8_t r : FRegisters) ++registers[r];
  }
  double sum = 0;
  for (int r = static_cast<int>(registers.size()) - 1; r >= 0; --r)
    if (registers[static_cast<size_t>(r)] != 0) sum += std::ldexp(registers[static_cast<size_t>(r)], -r);
  const size_t zeros = registers[0];
  const double alpha = 0.7213 / (1.0 + 1.079 / m);
  double estimate = alpha * m * m / sum;
  // Few items leave registers empty, and counting those is the closer estimate.
  if (estimate <= 2.5 * m && zeros > 0) estimate = m * std::log(m / static_cast<double>(zeros));
  return static_cast<uint64_t>(std::llround(estimate));
}

TCountTableEstimator::TCountTableEstimator(const TCounterSettings& settings) : FSettings(settings) {
  FOnlyCounted = settings.OnlyCount ? settings.OnlyChars : std::string();
  FExcluded = settings.Exclude ? settings.ExcludeChars : std::string();
  if (settings.CombineLowUp) {
    std::string combined;
    FOnlyCounted = std::string(CombineCase(FOnlyCounted, settings, combined));
    FExcluded = std::string(CombineCase(FExcluded, settings, combined));
  }
}

void TCountTableEstimator::Feed(std::string_view text) {
  // A NUL is counted as a blank, like the rest of the text: it is read on.
  FPending.append(text);
  while (FPending.size() >= 2 * kEstimatePieceBytes) {
    // Cut after a line break where there is one, as the count does.
    size_t end = CountPieceEnd(FPending, kEstimatePieceBytes);
    if (end > 2 * kEstimatePieceBytes || end == FPending.size()) end = WholeCharacterEnd(FPending, kEstimatePieceBytes);
    CountPiece(std::string_view(FPending).substr(0, end));
    FPending.erase(0, end);
  }
}

TCountTableEstimate TCountTableEstimator::Finish() {
  if (!FPending.empty()) CountPiece(FPending);
  std::string().swap(FPending);
  FResult.Items = FDistinct.Estimate();
  if (FPieceItems > 0) {
    const double share = static_cast<double>(FResult.Items) / static_cast<double>(FPieceItems);
    FResult.ItemBytes = static_cast<uint64_t>(share * static_cast<double>(FPieceItemBytes));
    FResult.ItemCharacters = static_cast<uint64_t>(share * static_cast<double>(FPieceItemCharacters));
  }
  return FResult;
}

void TCountTableEstimator::CountPiece(std::string_view piece) {
  const TCounterSettings& s = FSettings;
  const bool replaces = s.ReplaceUmlauts || s.ReplaceAccents;
  TIntStrArrayObj table;
  if (!replaces && s.CountType >= ctWords && s.CountType <= ctHexagrams) {
    using TKind = TPieceCounter::TKind;
    const TKind kind = s.CountType == ctWords ? TKind::Words : s.CountPositions ? TKind::GroupPositions : TKind::Groups;
    TPieceCounter counter(kind, s.CountType, FExcluded, FOnlyCounted, s.CountBlanks);
    if (s.CombineLowUp) {
      counter.Feed(CombineCase(piece, s, FPrepared));
    } else {
      counter.Feed(piece);
    }
    table = counter.Finish();
  } else {
    std::string text(piece);
    if (s.ReplaceUmlauts) text = DiacriticsToAlternative(text, true);
    if (s.ReplaceAccents) text = DiacriticsToLetters(text);
    if (s.CombineLowUp) text = std::string(CombineCase(text, s, FPrepared));
    if (s.CountType == ctWords)
      table = CountWords(text, FExcluded, FOnlyCounted);
    else if (s.CountType >= ctLetters && s.CountType <= ctHexagrams && s.CountPositions)
      table = CountCharacterPositions(text, s.CountType, FExcluded, FOnlyCounted, s.CountBlanks);
    else if (s.CountType >= ctLetters && s.CountType <= ctHexagrams)
      table = CountCharacters(text, s.CountType, FExcluded, FOnlyCounted, s.CountBlanks, false);
    else if (s.CountType == ctSyllables)
      table = CountSyllables(text);
  }
  uint64_t largest = 0;
  for (const TIntStr& item : table.Items) {
    FDistinct.Add(item.Str);
    FPieceItems += 1;
    FPieceItemBytes += item.Str.size();
    const auto count = static_cast<uint64_t>(std::max(item.Int, 0));
    FResult.Occurrences += count;
    largest = std::max(largest, count);
    const uint64_t width = UTF8Length(item.Str);
    FPieceItemCharacters += width;
    if (width > FResult.WidestItem) FResult.WidestItem = width;
  }
  FResult.LargestCount += largest;
}

uint64_t ShownTableBytesBound(const TCountTableEstimate& table, const TCounterSettings& settings) {
  // Each cell's isolating marks before and after it and a byte to spare, the
  // blanks between columns, the line feed.
  constexpr uint64_t kCellMarks = 7;
  constexpr uint64_t kBetweenColumns = 2;
  auto digits = [](uint64_t n) {
    uint64_t d = 1;
    for (; n >= 10; n /= 10) ++d;
    return d;
  };
  const uint64_t largest = std::min(table.LargestCount, table.Occurrences);
  uint64_t row = table.WidestItem + kCellMarks + 1;
  // The total row's count is the widest number.
  if (settings.ShowNumber) row += kBetweenColumns + kCellMarks + digits(table.Occurrences);
  // The largest percentage, with the separator, the places and the sign.
  if (settings.ShowFrequency) {
    const uint64_t whole = table.Occurrences > 0 ? std::min<uint64_t>(largest * 100 / table.Occurrences, 100) : 0;
    row += kBetweenColumns + kCellMarks + digits(whole) + 2 +
           static_cast<uint64_t>(std::max(settings.PercentDecimalPlaces, 0));
  }
  // Multi-byte characters take more bytes than the columns they pad.
  const uint64_t beyondColumns = table.ItemBytes > table.ItemCharacters ? table.ItemBytes - table.ItemCharacters : 0;
  return beyondColumns + (table.Items + 1) * row;
}
