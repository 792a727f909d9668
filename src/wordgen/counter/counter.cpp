#include "wordgen/counter/counter.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "foundation/code_pages.h"
#include "foundation/doc_txt.h"
#include "foundation/letter_case.h"
#include "foundation/letters.h"
#include "foundation/regex.h"
#include "foundation/str_split.h"
#include "foundation/str_transform.h"
#include "foundation/utf8.h"
#include "text/text_store.h"
#include "wordgen/counter/text_statistics.h"

namespace {

constexpr StrResGlobal kSlotInformation = 1;
constexpr StrResGlobal kSlotTotal = 377;
constexpr StrResGlobal kSlotEmptyCounterInput = 990;

constexpr std::string_view kSmallSharpS = "\xC3\x9F";        // ß
constexpr std::string_view kCapitalSharpS = "\xE1\xBA\x9E";  // ẞ

// Combining the cases of one text. An "ß" is first written as the two
// letters "SS" or as the capital "ẞ" (which the upper-casing keeps); with
// alwayscountsmallß every "ẞ" goes back to "ß" afterwards. The excluded and
// only-counted lists take the same way as the text, so that their "ß" still
// names the character the text holds.
// hasSharpS tells whether the whole text holds a "ß" (text may be a piece of it).
std::string CombineCase(std::string_view text, const TCounterSettings& s, bool hasSharpS) {
  std::string out;
  if (hasSharpS) out = StringReplaceFast(text, kSmallSharpS, s.ReplaceCapitalSharpS ? "SS" : kCapitalSharpS);
  out = UpperCaseNarrow(hasSharpS ? std::string_view(out) : text);
  if (hasSharpS && !s.ReplaceCapitalSharpS && s.AlwaysCountSmallSharpS)
    out = StringReplaceFast(out, kCapitalSharpS, kSmallSharpS);
  return out;
}

std::string CombineCase(std::string_view text, const TCounterSettings& s) {
  return CombineCase(text, s, text.find(kSmallSharpS) != std::string_view::npos);
}

// Bytes of the text that are prepared and counted at a time when a count
// goes piece by piece: the text is never copied whole.
constexpr size_t kCountPieceBytes = size_t{1} << 20;

// Words and groups (with or without positions) of a text that is taken as
// it is or only has its cases combined: these are counted piece by piece,
// as the text comes, cut after a control character, which no item spans.
class TPiecewiseCount {
 public:
  TPiecewiseCount(const TCounterSettings& s, std::string_view excluded, std::string_view onlyCounted, bool hasSharpS)
      : FSettings(s),
        FKind(s.CountType == ctWords ? TKind::Words
              : s.CountPositions     ? TKind::GroupPositions
                                     : TKind::Groups),
        FCounter(FKind, s.CountType, excluded, onlyCounted, s.CountBlanks),
        FHasSharpS(s.CombineLowUp && hasSharpS) {
    if (FKind == TKind::Groups && s.Sorting == csCharList) FCounter.PreFill();
  }

  void Take(std::string_view piece) {
    FBytes += piece.size();
    if (!FPending.empty()) {
      // The line carried over ends at the first control character that comes.
      const size_t end = FirstBreakEnd(piece);
      FPending.append(piece.substr(0, end));
      piece.remove_prefix(end);
      if (end == 0 || !AfterBreak(FPending)) return;
      CountWhole(FPending);
      FPending.clear();
    }
    const size_t end = LastBreakEnd(piece);
    CountWhole(piece.substr(0, end));
    FPending.assign(piece.substr(end));
  }

  // A whole text in one piece, held by the caller while it is counted.
  void TakeWhole(std::string_view text) {
    FBytes += text.size();
    CountWhole(text);
  }

  // The text has come: what waited for a line's end is counted.
  void End() {
    CountWhole(FPending);
    FPending.clear();
  }
  TIntStrArrayObj Finish() { return FCounter.Finish(); }

  size_t Bytes() const { return FBytes; }
  // Whether the text's cases combine otherwise than counted so far: a "ß"
  // came after a "ẞ" that was counted as if the text held none.
  bool CountAgain() const { return FCountAgain; }

 private:
  using TKind = TPieceCounter::TKind;
  static bool IsBreak(char c) { return static_cast<unsigned char>(c) <= 31; }
  static bool AfterBreak(std::string_view text) { return !text.empty() && IsBreak(text.back()); }
  static size_t FirstBreakEnd(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i)
      if (IsBreak(text[i])) return i + 1;
    return text.size();
  }
  static size_t LastBreakEnd(std::string_view text) {
    for (size_t i = text.size(); i > 0; --i)
      if (IsBreak(text[i - 1])) return i;
    return 0;
  }

  // Text that ends after a control character (or the text's end), in pieces
  // of about kCountPieceBytes.
  void CountWhole(std::string_view text) {
    while (!text.empty()) {
      const size_t end = CountPieceEnd(text, kCountPieceBytes);
      CountPiece(text.substr(0, end));
      text.remove_prefix(end);
    }
  }

  void CountPiece(std::string_view piece) {
    const TCounterSettings& s = FSettings;
    if (!s.CombineLowUp) {
      FCounter.Feed(piece);
      return;
    }
    // A "ß" anywhere in the text decides how its cases combine, which only
    // tells where a "ẞ" is to count as "ß".
    if (!FHasSharpS && piece.find(kSmallSharpS) != std::string_view::npos) {
      FHasSharpS = true;
      FCountAgain = FCountAgain || FCapitalSharpSCounted;
    }
    if (FHasSharpS) {
      FCounter.Feed(CombineCase(piece, s, true));
      return;
    }
    if (!s.ReplaceCapitalSharpS && s.AlwaysCountSmallSharpS && piece.find(kCapitalSharpS) != std::string_view::npos)
      FCapitalSharpSCounted = true;
    UpperCaseNarrow(piece, FCombined);
    FCounter.Feed(FCombined);
  }

  const TCounterSettings& FSettings;
  TKind FKind;
  TPieceCounter FCounter;
  bool FHasSharpS;
  bool FCapitalSharpSCounted = false;
  bool FCountAgain = false;
  size_t FBytes = 0;
  // A line whose end has not come yet.
  std::string FPending;
  // A piece with its cases combined.
  std::string FCombined;
};

// A text that comes in pieces, or a whole one.
struct TCountInput {
  const TTextPieces* Pieces = nullptr;
  std::string_view Whole;
};

// The text counted piece by piece; empty when it had no bytes.
std::optional<TIntStrArrayObj> CountInPieces(const TCountInput& input, const TCounterSettings& s,
                                             std::string_view excluded, std::string_view onlyCounted) {
  bool hasSharpS = false;
  for (int pass = 0; pass < 2; ++pass) {
    TPiecewiseCount count(s, excluded, onlyCounted, hasSharpS);
    if (input.Pieces)
      (*input.Pieces)([&](std::string_view piece) { count.Take(piece); });
    else
      count.TakeWhole(input.Whole);
    count.End();
    if (count.Bytes() == 0) return std::nullopt;
    if (!count.CountAgain()) return count.Finish();
    hasSharpS = true;
  }
  return std::nullopt;  // not reached: the second pass knows the text's "ß"
}

const std::string& CountExcludeCharsDefaultText() {
  static const std::string chars =
      ".?!:,;-_\u2015\"'\u2019\u2018\u201C\u201D\u201E\u00A7\u20AC$\u00A3%&\u2014/\\\u2044()[]{}+*~#\u00B4`^\u00B0"
      "\u2022\u2026=<>\u00AB\u00BB\u2013|0123456789";
  return chars;
}

}  // namespace

const std::string& CountExcludeCharsDefault() { return CountExcludeCharsDefaultText(); }

std::optional<int64_t> TCounterObj::MinFrequencyLimit(std::string_view percentText, int32_t sum) {
  const std::string s = Trim(percentText);
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  std::string digits;  // significant digits of the mantissa, no leading zeros
  int64_t fractionDigits = 0;
  bool anyDigit = false, separator = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      anyDigit = true;
      if (!digits.empty() || c != '0') digits.push_back(c);
      if (separator) ++fractionDigits;
    } else if ((c == '.' || c == ',') && !separator) {
      separator = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return std::nullopt;
  int64_t exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
    const size_t first = i;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
      exponent = std::min<int64_t>(exponent * 10 + (s[i] - '0'), 1000000);
    if (i == first) return std::nullopt;
    if (expNegative) exponent = -exponent;
  }
  if (i != s.size()) return std::nullopt;
  if (digits.empty() || negative) return std::nullopt;  // p is not above 0
  if (sum == 0) return 0;

  // |sum| × digits as a decimal number; the limit is that number shifted
  // right by `scale` digits, rounded up (or down, for a negative sum).
  const uint64_t factor =
      sum < 0 ? uint64_t{0} - static_cast<uint64_t>(static_cast<int64_t>(sum)) : static_cast<uint64_t>(sum);
  std::string product;  // least significant digit first
  uint64_t carry = 0;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    const uint64_t v = static_cast<uint64_t>(*it - '0') * factor + carry;
    product.push_back(static_cast<char>('0' + v % 10));
    carry = v / 10;
  }
  for (; carry > 0; carry /= 10) product.push_back(static_cast<char>('0' + carry % 10));
  std::reverse(product.begin(), product.end());

  const int64_t scale = fractionDigits - exponent + 2;
  std::string_view whole = product;
  bool fraction = false;
  int64_t trailingZeros = 0;
  if (scale <= 0) {
    trailingZeros = -scale;
  } else if (static_cast<int64_t>(product.size()) <= scale) {
    whole = {};
    fraction = true;  // both factors are above 0
  } else {
    const size_t cut = product.size() - static_cast<size_t>(scale);
    whole = std::string_view(product).substr(0, cut);
    fraction = std::string_view(product).substr(cut).find_first_not_of('0') != std::string_view::npos;
  }
  constexpr int64_t kHuge = std::numeric_limits<int64_t>::max();
  if (static_cast<int64_t>(whole.size()) + trailingZeros > 18) return sum > 0 ? kHuge : -kHuge - 1;
  int64_t value = 0;
  for (char c : whole) value = value * 10 + (c - '0');
  for (int64_t z = 0; z < trailingZeros; ++z) value *= 10;
  if (sum > 0) return value + (fraction ? 1 : 0);
  return -value;
}

TCountOutcome TCounterObj::Count(std::string_view input, const TCounterSettings& settings, const NumberFormat& format,
                                 TCountTableForm form) {
  return CountText(nullptr, input, settings, format, form);
}

TCountOutcome TCounterObj::Count(const TTextPieces& input, const TCounterSettings& settings, const NumberFormat& format,
                                 TCountTableForm form) {
  return CountText(&input, {}, settings, format, form);
}

TCountOutcome TCounterObj::CountText(const TTextPieces* pieces, std::string_view whole,
                                     const TCounterSettings& settings, const NumberFormat& format,
                                     TCountTableForm form) {
  const TCounterSettings& s = settings;
  const TCountInput input{pieces, whole};
  TCountOutcome outcome;
  auto empty = [&outcome] {
    outcome.MessageCaption = SprText(kSlotInformation);
    outcome.MessageText = SprText(kSlotEmptyCounterInput);
    return outcome;
  };

  const int32_t sorting = s.Sorting;
  const int32_t countType = s.CountType;
  std::string onlyCounted = s.OnlyCount ? s.OnlyChars : std::string();
  std::string excluded = s.Exclude ? s.ExcludeChars : std::string();
  if (s.CombineLowUp) {
    onlyCounted = CombineCase(onlyCounted, s);
    excluded = CombineCase(excluded, s);
  }

  TIntStrArrayObj counted;
  const bool regex = s.UseRegex && !s.RegexExpr.empty();
  if (!regex && !s.ReplaceUmlauts && !s.ReplaceAccents && countType >= ctWords && countType <= ctHexagrams) {
    std::optional<TIntStrArrayObj> pieces = CountInPieces(input, s, excluded, onlyCounted);
    if (!pieces) return empty();
    counted = std::move(*pieces);
  } else {
    std::string text(whole);
    if (pieces) (*pieces)([&text](std::string_view piece) { text.append(piece); });
    if (text.empty()) return empty();
    if (regex) {
      text = Implode(s.RegexBrackets ? RegFindTextFromRegexFromBrackets(text, s.RegexExpr, false)
                                     : RegFindTextFromRegex(text, s.RegexExpr),
                     "\n");
      if (s.RegexShowMatches && OnShowMatches) OnShowMatches(text);
    }
    if (s.ReplaceUmlauts) text = DiacriticsToAlternative(text, true);
    if (s.ReplaceAccents) text = DiacriticsToLetters(text);
    if (s.CombineLowUp) text = CombineCase(text, s);

    if (countType == ctWords) {
      counted = CountWords(text, excluded, onlyCounted);
    } else if (countType >= ctLetters && countType <= ctHexagrams) {
      if (s.CountPositions)
        counted = CountCharacterPositions(text, countType, excluded, onlyCounted, s.CountBlanks);
      else
        counted = CountCharacters(text, countType, excluded, onlyCounted, s.CountBlanks, sorting == csCharList);
    } else if (countType == ctSyllables) {
      counted = CountSyllables(text);
    }
  }

  // The result as it was, given back should the count run out of memory on
  // the way (or the window find no room to show it).
  TIntStrArrayObj previous = s.ResetCounter ? std::move(GlobalErg) : GlobalErg;
  const int32_t previousCount = GlobalErgCount;
  try {
    if (s.ResetCounter)
      GlobalErg = std::move(counted);
    else
      GlobalErg.AddOrIncreaseIfStringExists(counted);
    counted.Clear();
    FinishCount(s, format, form, outcome);
  } catch (const std::bad_alloc&) {
    GlobalErg = std::move(previous);
    GlobalErgCount = previousCount;
    throw;
  }
  if (form == TCountTableForm::Shown) {
    outcome.PreviousErg = std::move(previous);
    outcome.PreviousErgCount = previousCount;
  }
  return outcome;
}

void TCounterObj::PutBackPrevious(TCountOutcome& outcome) {
  GlobalErg = std::move(outcome.PreviousErg);
  GlobalErgCount = outcome.PreviousErgCount;
  outcome.PreviousErg.Clear();
}

void TCounterObj::FinishCount(const TCounterSettings& s, const NumberFormat& format, TCountTableForm form,
                              TCountOutcome& outcome) {
  const int32_t sorting = s.Sorting;
  const int32_t countType = s.CountType;
  GlobalErgCount = GlobalErg.Sum();

  if (sorting != csCharList && s.AddAllCountedChars) {
    // The character list as typed: the items it adds may differ in case from
    // the counted ones. An invalid byte is added as U+FFFD, as the text reads it.
    TStrArrayObj chars;
    chars.AddStringAsCharArray(UTF8IsValid(s.OnlyChars) ? s.OnlyChars : UTF8Repair(s.OnlyChars));
    const size_t added = PossibleCombinationCount(chars.Items.size(), countType);
    if (added <= kMaxPossibleCombinations) GlobalErg.Items.reserve(GlobalErg.Items.size() + added);
    ForEachPossibleCombination(chars.Items, countType,
                               [&](std::string_view item) { GlobalErg.AddIfStringNotExists(0, item); });
  }

  switch (sorting) {
    case csCharUp: GlobalErg.SortStrUp(); break;
    case csCharDown: GlobalErg.SortStrDown(); break;
    case csFreqUp: GlobalErg.SortIntUp(); break;
    case csFreqDown: GlobalErg.SortIntDown(); break;
    default: break;  // occurrence and character-list order stay
  }

  if (sorting == csCharList && !s.AddAllCountedChars) GlobalErg.DeleteAllValuesSmallerThan(1);

  if (s.MinIsPercent) {
    if (auto limit = MinFrequencyLimit(s.MinFrequence, GlobalErg.Sum())) {
      if (*limit > std::numeric_limits<int32_t>::max())
        GlobalErg.Clear();
      else if (*limit > std::numeric_limits<int32_t>::min())
        GlobalErg.DeleteAllValuesSmallerThan(static_cast<int32_t>(*limit));
    }
  } else if (s.MinFrequenceInt > 0) {
    GlobalErg.DeleteAllValuesSmallerThan(s.MinFrequenceInt);
  }

  if (!s.OnlyElementsStartingWith.empty())
    GlobalErg.DeleteAllStringsNotStartingWith(s.OnlyElementsStartingWith, s.OnlyElementsCase, s.OnlyElementsRegex);
  if (!s.OnlyElementsEndingWith.empty())
    GlobalErg.DeleteAllStringsNotEndingWith(s.OnlyElementsEndingWith, s.OnlyElementsCase, s.OnlyElementsRegex);
  if (!s.OnlyElementsContaining.empty())
    GlobalErg.DeleteAllStringsNotContaining(s.OnlyElementsContaining, s.OnlyElementsCase, s.OnlyElementsRegex);

  if (s.MinLength > 1) GlobalErg.DeleteAllStringsShorterThan(s.MinLength);

  outcome.Counted = true;
  if (form == TCountTableForm::Shown)
    outcome.Shown = ShownCountAusgabe(s, format);
  else
    outcome.Output = CountAusgabe(s, format);
}

void TCounterObj::ResetCounter() { GlobalErg.Clear(); }

namespace {

// The percentage cell of a count: of the sum after the count (old_basis) or
// of the sum now.
std::string PercentCell(int32_t count, int32_t base, const TCounterSettings& settings, const NumberFormat& format) {
  const double percent = base > 0 ? static_cast<double>(count) / static_cast<double>(base) * 100.0 : 0.0;
  return FormatFloatFixed(percent, settings.PercentDecimalPlaces, format) + "%";
}

int32_t PercentBase(const TCounterObj& counter, const TCounterSettings& settings) {
  return settings.OldBasis ? counter.GlobalErgCount : counter.GlobalErg.Sum();
}

}  // namespace

TStrArray2D TCounterObj::GlobalErgAsStrArray2D(const TCounterSettings& settings, const NumberFormat& format) const {
  TStrArray2D table;
  table.reserve(GlobalErg.Items.size());
  const int32_t base = PercentBase(*this, settings);
  for (const TIntStr& pair : GlobalErg.Items) {
    TStrArray row;
    row.reserve(3);
    row.push_back(pair.Str);
    if (settings.ShowNumber) row.push_back(IntToStr(pair.Int));
    if (settings.ShowFrequency) row.push_back(PercentCell(pair.Int, base, settings, format));
    table.push_back(std::move(row));
  }
  return table;
}

namespace {

// The cells of a column one after the other in one text.
class TTextColumn {
 public:
  void Reserve(size_t cells) { FEnds.reserve(cells); }
  void Add(std::string_view cell) {
    FText += cell;
    FEnds.push_back(FText.size());
  }
  std::string_view operator[](size_t i) const {
    const size_t begin = i > 0 ? FEnds[i - 1] : 0;
    return std::string_view(FText).substr(begin, FEnds[i] - begin);
  }

 private:
  std::string FText;
  std::vector<size_t> FEnds;
};

// The rows of GlobalErgAsStrArray2D and the total row, handed to the writer
// as views: the items' own texts, the numbers and percentages each in one
// column text, instead of a table of strings of its own for every row. With
// a layout, the table is written as the field shows it, and the layout
// learns where its marks stand.
void WriteCountTable(const TCounterObj& counter, const TCounterSettings& settings, const NumberFormat& format,
                     TDocTXT& doc, std::shared_ptr<const TShownTableLayout>* layout) {
  const auto& items = counter.GlobalErg.Items;
  if (items.empty()) return;
  const int32_t base = PercentBase(counter, settings);
  TTextColumn numbers, percents;
  if (settings.ShowNumber) numbers.Reserve(items.size());
  if (settings.ShowFrequency) percents.Reserve(items.size());
  for (const TIntStr& pair : items) {
    if (settings.ShowNumber) numbers.Add(IntToStr(pair.Int));
    if (settings.ShowFrequency) percents.Add(PercentCell(pair.Int, base, settings, format));
  }
  // Items that the field shows with stand-ins, by row (few, if any).
  std::vector<std::pair<size_t, std::string>> standIns;
  if (layout)
    for (size_t row = 0; row < items.size(); ++row)
      if (std::string shown = CellWithStandIns(items[row].Str); !shown.empty())
        standIns.emplace_back(row, std::move(shown));
  auto shownItem = [&](size_t row) -> std::string_view {
    if (standIns.empty()) return items[row].Str;
    const auto it =
        std::lower_bound(standIns.begin(), standIns.end(), row, [](const auto& s, size_t r) { return s.first < r; });
    return it != standIns.end() && it->first == row ? std::string_view(it->second) : std::string_view(items[row].Str);
  };
  const std::string totalLabel = SprText(kSlotTotal), total = IntToStr(counter.GlobalErg.Sum());
  const size_t rows = items.size() + (settings.ShowTotal ? 1 : 0);
  const TDocTXT::TRowCells cellsOf = [&](size_t row, std::vector<std::string_view>& cells) {
    cells.clear();
    if (row == items.size()) {
      cells.insert(cells.end(), {totalLabel, total, std::string_view()});
      return;
    }
    cells.push_back(shownItem(row));
    if (settings.ShowNumber) cells.push_back(numbers[row]);
    if (settings.ShowFrequency) cells.push_back(percents[row]);
  };
  doc.SetColAlignment(1, TDocTXT::taRightJustify);
  doc.SetColAlignment(2, TDocTXT::taRightJustify);
  if (layout) {
    doc.CellMarks = IsolatingMarks;
    doc.RecordMarkRanges = false;
  }
  doc.AddRows(rows, cellsOf);
  if (!layout) return;
  auto shown = std::make_shared<TShownTableLayout>(
      doc.ColumnWidths.Items, 1 + (settings.ShowNumber ? 1 : 0) + (settings.ShowFrequency ? 1 : 0));
  shown->Reserve(rows);
  std::vector<std::string_view> cells;
  size_t next = 0;  // the next row with stand-ins
  for (size_t row = 0; row < rows; ++row) {
    cellsOf(row, cells);
    std::string_view counted;
    if (next < standIns.size() && standIns[next].first == row) counted = items[standIns[next++].first].Str;
    shown->AddRow(cells, counted);
  }
  *layout = std::move(shown);
}

}  // namespace

std::string TCounterObj::CountAusgabe(const TCounterSettings& settings, const NumberFormat& format) const {
  TDocTXT doc;
  WriteCountTable(*this, settings, format, doc, nullptr);
  return std::move(doc.AsText);
}

TShownCountTable TCounterObj::ShownCountAusgabe(const TCounterSettings& settings, const NumberFormat& format) const {
  TDocTXT doc;
  TShownCountTable table;
  WriteCountTable(*this, settings, format, doc, &table.Layout);
  table.Shown = std::move(doc.AsText);
  return table;
}
