/*
 * Builds the frequency table from list lines, draws entries weighted by frequency and assembles
 * words one position at a time. Each parsed line becomes an entry whose running total is kept
 * twice, in GlobalSFA and contiguously in FCumulative; a draw maps a uniform r onto that column
 * through the guide table FGuide. With readability on, every syllable after the first is tested by
 * FIndex against the word's ending keys, and the verdicts are remembered in FCache per set of
 * ending keys. Any change to the table or the rules empties FCache, and adding an entry drops
 * FGuide so that the next draw rebuilds it.
 */
#include "wordgen/engine/word_generator.h"

#include <algorithm>
#include <utility>

#include "foundation/letters.h"
#include "foundation/number_format.h"
#include "foundation/str_transform.h"
#include "foundation/utf8.h"

namespace {
// Bytes the remembered verdicts may take.
constexpr size_t kMaxVerdictBytes = size_t{64} << 20;
}  // namespace

// EndingRows goes too, since its slots hold row indices into Verdicts; RowAfter sizes it again on
// its next use.
void TWordGenEngine::TVerdictCache::Clear() {
  Rows.clear();
  Verdicts.clear();
  BeginsWithKey.clear();
  RowKeys.clear();
  EndingRows.clear();
}

void TWordGenEngine::ClearSilbenFrequencyArray() {
  FCache.Clear();
  GlobalSFA.clear();
  FCumulative.clear();
  FGuide.clear();
  GlobalMaxKum = 0;
}

int32_t TWordGenEngine::AddToSyllableList(std::string syllable, int32_t frequency, int32_t positionType,
                                          int32_t positionValue) {
  // Verdict rows and BeginsWithKey hold one byte per entry of the old table, so they cannot
  // outlive an added entry.
  FCache.Clear();
  TSilbenFrequencyItem item;
  item.Syllable = std::move(syllable);
  item.Frequency = frequency;
  // Example: frequencies 3, -2 and 5 give Cumulative 3, 3 and 8. Counting a negative frequency as
  // 0 keeps FCumulative sorted for lower_bound.
  item.Cumulative = GlobalMaxKum + std::max<int64_t>(frequency, 0);
  item.PositionType = positionType;
  item.PositionValue = positionValue;
  GlobalMaxKum = item.Cumulative;
  FCumulative.push_back(item.Cumulative);
  // Guide blocks depend on the total, which has just grown.
  FGuide.clear();
  GlobalSFA.push_back(std::move(item));
  return static_cast<int32_t>(GlobalSFA.size() - 1);
}

void TWordGenEngine::CreateSilbenFrequencyArray(const TStrArray& lines, bool useLineBreakChar,
                                                std::string_view lineBreakChar) {
  ClearSilbenFrequencyArray();
  TSyllableHead head;
  std::string syllable;
  for (const std::string& line : lines) {
    if (ParseSyllableLine(line, head, syllable))
      AddToSyllableList(std::move(syllable), head.Frequency, head.PositionType, head.PositionValue);
  }
  FCache.Clear();
  // An empty lineBreakChar is skipped, as replacing an empty pattern has no meaning.
  if (useLineBreakChar && !lineBreakChar.empty()) {
    for (TSilbenFrequencyItem& item : GlobalSFA) item.Syllable = StringReplaceFast(item.Syllable, lineBreakChar, "\n");
  }
}

bool TWordGenEngine::CheckSyllableListForPositions(int32_t wordLength, std::string& missing) const {
  missing.clear();
  // A length of zero or less needs no entry: true, with missing left empty.
  if (wordLength <= 0) return true;
  const int64_t length = wordLength;
  // Each entry covers one run of positions; the gaps between the runs are the
  // missing positions. Working on runs keeps long words cheap.
  std::vector<std::pair<int64_t, int64_t>> runs;
  for (const TSilbenFrequencyItem& item : GlobalSFA) {
    const int64_t n = item.PositionValue;
    int64_t lo = 1;
    int64_t hi = 0;
    switch (item.PositionType) {
      case kPosAnywhere:
        lo = 1;
        hi = length;
        break;
      case kPosBegin:
        lo = 1;
        hi = 1;
        break;
      case kPosEnd:
        lo = length;
        hi = length;
        break;
      case kPosMiddle:
        lo = 2;
        hi = length - 1;
        break;
      case kPosLeft:
        lo = 1;
        hi = std::min(n, length);
        break;
      case kPosRight:
        lo = std::max<int64_t>(1, length - n + 1);
        hi = length;
        break;
      case kPosExact:
        lo = n;
        hi = n;
        break;
      // An unknown type leaves lo 1 and hi 0, so the entry covers nothing and is skipped below.
      default: break;
    }
    lo = std::max<int64_t>(lo, 1);
    hi = std::min(hi, length);
    // Clipping drops entries that fit nowhere, for example kPosMiddle in a word of length 1 (2..0)
    // or kPosExact beyond the length.
    if (lo > hi) continue;
    // One entry that fits everywhere settles it; missing is still empty here.
    if (lo == 1 && hi == length) return true;
    runs.emplace_back(lo, hi);
  }
  std::sort(runs.begin(), runs.end());
  int64_t next = 1;  // first position not yet covered
  for (const auto& [lo, hi] : runs) {
    for (int64_t p = next; p < lo; ++p) missing += IntToStr(p) + " ";
    // max, because runs may overlap or nest. Example: length 4, runs (1,1) and (3,3): "2 " is
    // added before the second run, next becomes 4, and the tail adds "4 ", so missing is "2 4 ".
    next = std::max(next, hi + 1);
  }
  for (int64_t p = next; p <= length; ++p) missing += IntToStr(p) + " ";
  return missing.empty();
}

void TWordGenEngine::CreateGlobalLesbarRegeln(std::string_view rulesText) {
  ParseReadabilityRules(rulesText, GlobalLesbarRegeln);
  FIndex.Build(GlobalLesbarRegeln);
  FCache.Clear();
}

bool TWordGenEngine::CheckSyllableListIfLesbar() const {
  bool vowel = false;
  bool consonant = false;
  for (const TSilbenFrequencyItem& item : GlobalSFA) {
    const std::string first = UTF8FirstChar(item.Syllable);
    if (IsVokal(first)) {
      vowel = true;
    } else if (IsKonsonant(first)) {
      consonant = true;
    } else {
      vowel = true;
      consonant = true;
    }
    if (vowel && consonant) return true;
  }
  return false;
}

int32_t TWordGenEngine::GetSyllablePositionFromGlobalSFA(int64_t r) const {
  // The first running total that reaches r wins. With totals 3, 3, 8, r = 1..3 gives 0 and r =
  // 4..8 gives 2; entry 1 (frequency 0 or less) never comes up.
  const auto it = std::lower_bound(FCumulative.begin(), FCumulative.end(), r);
  if (it == FCumulative.end()) return -1;
  return static_cast<int32_t>(it - FCumulative.begin());
}

// Needs GlobalMaxKum > 0, which DrawSyllable checks; with 0, total - 1 would wrap.
int32_t TWordGenEngine::GuidedPosition(int64_t r) {
  if (FGuide.empty()) {
    // About four blocks per entry.
    const auto total = static_cast<uint64_t>(GlobalMaxKum);
    const auto entries = static_cast<uint64_t>(FCumulative.size()) * 4;
    FGuideShift = 0;
    while ((total >> FGuideShift) > entries) ++FGuideShift;
    // The extra block lets FGuide[b + 1] be read for the last block. Example: total 1000 and 10
    // entries give 40, shift 5 (1000 >> 5 = 31), and (999 >> 5) + 2 = 33 blocks.
    const size_t blocks = static_cast<size_t>((total - 1) >> FGuideShift) + 2;
    FGuide.resize(blocks);
    for (size_t b = 0; b < blocks; ++b) {
      // The first r of block b is b·2^shift + 1; it is clamped to the total so that the trailing
      // block still selects a real entry.
      const int64_t first = static_cast<int64_t>(std::min<uint64_t>(total, (uint64_t{b} << FGuideShift) + 1));
      FGuide[b] = GetSyllablePositionFromGlobalSFA(first);
    }
  }
  // The entry lies between the ones that the first values of this block and
  // of the next select.
  const size_t b = static_cast<size_t>(static_cast<uint64_t>(r - 1) >> FGuideShift);
  int32_t i = FGuide[b];
  const int32_t last = FGuide[b + 1];
  // FGuide[b + 1] is selected by an r at least this large, so the answer lies in [i, last]. A wide
  // span is binary-searched; a narrow one is scanned.
  if (last - i > 8)
    return static_cast<int32_t>(std::lower_bound(FCumulative.begin() + i, FCumulative.begin() + last, r) -
                                FCumulative.begin());
  while (FCumulative[static_cast<size_t>(i)] < r) ++i;
  return i;
}

int32_t TWordGenEngine::DrawSyllable() {
  if (GlobalMaxKum <= 0) return -1;
  // r from 1 to the total: every entry gets exactly its frequency's share,
  // and an entry of frequency 0 never comes up.
  const int64_t r = static_cast<int64_t>(Random().Random(static_cast<uint64_t>(GlobalMaxKum))) + 1;
  return GuidedPosition(r);
}

int32_t TWordGenEngine::FindSyllablePosInGlobalSFA(int32_t a, int32_t b, bool oncePerWord) {
  // A fresh budget equal to the loop bound, so only kMaxDrawsPerSearch limits this call.
  int64_t drawsLeft = kMaxDrawsPerSearch;
  return FindSyllablePos(a, b, oncePerWord, drawsLeft);
}

int32_t TWordGenEngine::FindSyllablePos(int32_t a, int32_t b, bool oncePerWord, int64_t& drawsLeft) {
  if (GlobalMaxKum <= 0) return -1;
  for (int32_t draws = 0; draws < kMaxDrawsPerSearch; ++draws) {
    if (drawsLeft <= 0) return -1;
    --drawsLeft;
    const int32_t i = DrawSyllable();
    if (i < 0) continue;
    const TSilbenFrequencyItem& item = GlobalSFA[i];
    // A used entry is drawn again and costs a draw from both limits.
    if (oncePerWord && item.Used) continue;
    if (IsAllowedAtPosition(item.PositionType, item.PositionValue, a, b)) return i;
  }
  return -1;
}

int8_t* TWordGenEngine::VerdictRow() {
  // The raw bytes of the key integers form the map key, so equal key sequences share one row.
  FRowKey.assign(reinterpret_cast<const char*>(FEndingKeys.data()), FEndingKeys.size() * sizeof(int32_t));
  const auto it = FCache.Rows.find(FRowKey);
  if (it != FCache.Rows.end()) {
    FRowIndex = it->second;
    return FCache.Verdicts[it->second].data();
  }
  // Full: once rows times entries would exceed kMaxVerdictBytes, no new row is made, but rows
  // already made are still returned. Example: 100000 entries allow 671 rows.
  if ((FCache.Verdicts.size() + 1) * GlobalSFA.size() > kMaxVerdictBytes) return nullptr;
  FRowIndex = static_cast<int32_t>(FCache.Verdicts.size());
  FCache.Rows.emplace(FRowKey, FRowIndex);
  // A new row starts with every entry unknown (-1).
  FCache.Verdicts.emplace_back(GlobalSFA.size(), int8_t{-1});
  FCache.RowKeys.push_back(FEndingKeys);
  return FCache.Verdicts.back().data();
}

int8_t* TWordGenEngine::RowAfter(const std::string& word) {
  // The ending keys depend on the word's last bytes, as many as the longest
  // key has, alone.
  const size_t keyLength = FIndex.MaxKeyLength();
  // Longer keys cannot be packed into the 56 low bits of ending, so the keys are looked up for
  // every call.
  if (keyLength > 7) {
    FIndex.EndingKeys(word, FEndingKeys);
    return VerdictRow();
  }
  const size_t n = std::min(keyLength, word.size());
  // The byte count in the top byte keeps a short word apart from a longer ending with zero bytes.
  // Example: keyLength 3, word "tamo": 'a', 'm', 'o' in bytes 0 to 2 and 3 in byte 56.
  uint64_t ending = uint64_t{n} << 56;
  for (size_t k = 0; k < n; ++k) ending |= uint64_t{static_cast<unsigned char>(word[word.size() - n + k])} << (8 * k);
  constexpr size_t kEndingRowBits = 12;
  if (FCache.EndingRows.empty()) FCache.EndingRows.resize(size_t{1} << kEndingRowBits);
  // A multiplicative hash whose top 12 bits pick one of 4096 slots; a colliding ending overwrites
  // the slot.
  auto& slot = FCache.EndingRows[(ending * 0x9E3779B97F4A7C15ULL) >> (64 - kEndingRowBits)];
  // Comparing the whole ending rules out a hash collision.
  if (slot.Row >= 0 && slot.Ending == ending) {
    // SyllableAllowed reads FEndingKeys, so the keys of this row are restored.
    FEndingKeys = FCache.RowKeys[slot.Row];
    return FCache.Verdicts[slot.Row].data();
  }
  FIndex.EndingKeys(word, FEndingKeys);
  int8_t* row = VerdictRow();
  // A refused row is not remembered, so the ending is looked up again next time.
  if (row) slot = {ending, FRowIndex};
  return row;
}

bool TWordGenEngine::SyllableAllowed(int32_t entry, bool ifNoRule, int8_t* row) {
  const std::string& syllable = GlobalSFA[entry].Syllable;
  bool rule;
  // A null row (cache full) means the rules are asked for every test.
  if (row && row[entry] >= 0) {
    rule = row[entry] != 0;
  } else {
    rule = FIndex.RuleAllows(FEndingKeys, syllable);
    if (row) row[entry] = rule ? 1 : 0;
  }
  if (rule) return true;
  if (!ifNoRule) return false;
  // With ifNoRule, a syllable no rule allows still passes after a word with no ending key, or when
  // it does not begin with any key.
  if (FEndingKeys.empty()) return true;
  // Whether a syllable begins with a key does not depend on the word, so one column serves every
  // row; it is rebuilt when the table size has changed.
  if (FCache.BeginsWithKey.size() != GlobalSFA.size()) FCache.BeginsWithKey.assign(GlobalSFA.size(), int8_t{-1});
  int8_t& begins = FCache.BeginsWithKey[entry];
  if (begins < 0) begins = FIndex.BeginsWithKey(syllable) ? 1 : 0;
  return begins == 0;
}

std::string TWordGenEngine::CreateWord(int32_t length, bool readable, bool ifNoRule, bool oncePerWord,
                                       std::vector<int32_t>* taken) {
  std::string word;
  int64_t drawsLeft = kMaxDrawsPerWord;
  const size_t takenBefore = taken ? taken->size() : 0;
  // Cuts taken back to its size on entry, so indices the caller held before stay and this word's
  // indices go.
  const auto failed = [&] {
    if (taken) taken->resize(takenBefore);
    return NulMarker();
  };
  const auto take = [&](int32_t i) {
    word += GlobalSFA[i].Syllable;
    GlobalSFA[i].Used = true;
    if (taken) taken->push_back(i);
  };
  // Without oncePerWord, Used is still set by take but never read in the search.
  if (oncePerWord)
    for (TSilbenFrequencyItem& item : GlobalSFA) item.Used = false;
  for (int64_t pos = 1; pos <= length; ++pos) {
    const int32_t a = static_cast<int32_t>(pos);
    if (!readable) {
      const int32_t i = FindSyllablePos(a, length, oncePerWord, drawsLeft);
      if (i < 0) return failed();
      take(i);
      continue;
    }
    // The word only changes when a syllable is taken, so its ending keys are
    // looked up once per position.
    int8_t* row = nullptr;
    // The first syllable is never tested, since there is nothing to follow.
    if (!word.empty()) row = RowAfter(word);
    int32_t tests = 0;
    for (;;) {
      const int32_t i = FindSyllablePos(a, length, oncePerWord, drawsLeft);
      if (i < 0) return failed();
      // Each rejected syllable costs one test here and at least one draw from the word's shared
      // drawsLeft; either limit ends the word as a failure.
      if (tests >= kMaxReadabilityTests) return failed();
      ++tests;
      if (word.empty() || SyllableAllowed(i, ifNoRule, row)) {
        take(i);
        break;
      }
    }
  }
  return word;
}
