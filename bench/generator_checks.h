// The words both sides of a generator case made, compared before their times
// count. Each side hands over, beside every word, the entries of the list it
// drew for it, in order: the word must have exactly as many as its place in
// the run asks, each an entry of the list, and be their syllables one after
// the other. The words' text alone cannot tell how many syllables were drawn
// (a list that holds every single letter splits any word of k to 3k letters
// into k syllables), so a side that drew more or fewer than asked did other
// work and is not measured.
//
// Nor can the entries alone tell how they were drawn: a side that drew every
// entry alike, only a part of the list, or one syllable fewer and a fixed
// entry after it, hands over words of the list as asked. So the entries are
// also tested against the distribution an honest side draws from, per
// position of each word length: no entry may stand where its position rule,
// its weight of 0, the readability rules or the once-per-word rule keep it
// out, and the counts of the entries taken must pass a chi-square test
// against their expected counts.
//
// Every repetition of a side is checked so, each drawn at a seed of its own
// into words emptied before it: a side that drew once and then returned at
// once, or handed over its first words again, did not do the work its later
// times are of. Words that come out the same at another seed are such a
// copy.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "chi_square.h"
#include "foundation/containers_maps.h"
#include "output_checks.h"
#include "paired_runs.h"
#include "wordgen/engine/readability.h"
#include "wordgen/engine/syllable_list.h"
#include "wordgen/engine/word_generator.h"

namespace bench {

// What one side of a generator case made: its words, and the list entries of
// each word as drawn.
struct TDrawnWords {
  std::vector<std::string> Words;
  std::vector<int32_t> Entries;  // every word's entries, one word after the other
  std::vector<size_t> Ends;      // where each word's entries end in Entries

  void Clear() {
    Words.clear();
    Entries.clear();
    Ends.clear();
  }
  void Reserve(size_t words, size_t entries) {
    Words.reserve(words);
    Entries.reserve(entries);
    Ends.reserve(words);
  }
  // The word whose entries were appended to Entries since the last word.
  void EndWord(std::string word) {
    Words.push_back(std::move(word));
    Ends.push_back(Entries.size());
  }
};

// How a side draws: what decides, beside the weights and the position rules
// of the list, which entries it may take.
struct TDrawRules {
  bool OncePerWord = false;
  // The readability rules it follows after the word so far, with its
  // if-no-rule flag; nullptr: it draws without them.
  const TKeyStrArrayArrayObj* Readability = nullptr;
  bool IfNoRule = true;
};

// Every position of every word length is one chi-square test, with this
// chance of failing an honest side. Categories are pooled until each is
// expected at least kMinExpectedDraws times, where the counts are close
// enough to normal for the bound to hold that far out in its tail: for the
// worst case, one such category against the rest of 250,000 draws, the
// binomial distribution gives a real chance of 8e-9. A run of the benchmark
// tests about 200 positions in each of its five repetitions, so an honest
// side fails in fewer than one in 100,000 runs. Each repetition draws at a
// fixed seed of its own, so an honest side that passes once passes every
// time until the draws themselves change.
inline constexpr double kDrawFalseAlarm = 1e-9;
inline constexpr double kMinExpectedDraws = 100;

namespace detail {

// "" when word is the syllables of entries [begin, end) of the list, asked of
// them; else why not.
inline std::string WordNotDrawn(const TSilbenFrequencyArray& table, const std::string& word, const int32_t* begin,
                                const int32_t* end, int asked) {
  if (end - begin != asked)
    return std::to_string(end - begin) + " syllables drawn where " + std::to_string(asked) + " were asked";
  size_t at = 0;
  for (const int32_t* e = begin; e != end; ++e) {
    if (*e < 0 || static_cast<size_t>(*e) >= table.size())
      return "entry " + std::to_string(*e) + " is not in the list of " + std::to_string(table.size());
    const std::string& syllable = table[static_cast<size_t>(*e)].Syllable;
    if (word.compare(at, syllable.size(), syllable) != 0)
      return "the word is not the syllables drawn for it (at entry " + std::to_string(*e) + " " + Shown(syllable) + ")";
    at += syllable.size();
  }
  if (at != word.size()) return "the word is longer than the syllables drawn for it";
  return {};
}

inline std::string Possessive(const std::string& name) { return name == "we" ? std::string("our") : name + "'s"; }

// The draws at one position of one word length, and the counts an honest
// side is expected to have there.
struct TPositionTally {
  std::vector<char> Base;  // per entry: a weight above 0 and allowed here
  std::vector<int64_t> Observed;
  std::vector<double> Expected;
  // Per set of candidates (the readability verdicts after the word so far):
  // their weight, and the sum of 1 / (the weight a draw had to choose from)
  // over the draws made from them.
  struct TCandidates {
    const std::vector<char>* Verdicts = nullptr;
    double Weight = 0;
    double Reciprocals = 0;
  };
  std::unordered_map<std::string, TCandidates> Candidates;
};

}  // namespace detail

// "" when side made wanted words, word w drawn as syllablesOf(w) entries of
// the list whose syllables make it; else what the side made instead. An empty
// word, or the single NUL the engine returns for a word it gave up on, is a
// word not made.
inline std::string WordsNotDrawn(const TSilbenFrequencyArray& table, const std::function<int(size_t)>& syllablesOf,
                                 size_t wanted, const TDrawnWords& side, const std::string& name) {
  size_t made = 0;
  for (const std::string& word : side.Words)
    if (!word.empty() && word != std::string(1, '\0')) ++made;
  if (made != wanted || side.Words.size() != wanted)
    return name + " made " + std::to_string(made) + " of " + std::to_string(wanted) + " words";
  if (side.Ends.size() != side.Words.size() || (!side.Ends.empty() && side.Ends.back() != side.Entries.size()))
    return name + " gave the drawn syllables of " + std::to_string(side.Ends.size()) + " of " + std::to_string(wanted) +
           " words";
  size_t otherwise = 0;
  std::string first;
  size_t begin = 0;
  for (size_t w = 0; w < side.Words.size(); ++w) {
    const size_t end = side.Ends[w];
    std::string why = end < begin ? std::string("its syllables are given out of order")
                                  : detail::WordNotDrawn(table, side.Words[w], side.Entries.data() + begin,
                                                         side.Entries.data() + end, syllablesOf(w));
    if (!why.empty() && otherwise++ == 0)
      first = "word " + std::to_string(w + 1) + " " + detail::Shown(side.Words[w]) + ": " + why;
    begin = std::max(begin, end);
  }
  if (otherwise > 0)
    return std::to_string(otherwise) + " of " + detail::Possessive(name) +
           " words are not as drawn and asked (first: " + first + ")";
  return {};
}

// "" when the entries side drew (its words already found as drawn and
// asked) can come from the list as rules draw; else why not.
//
// A draw is weighted by the entries' frequencies (a negative one counts as 0)
// among the candidates: the entries allowed at the position, not yet in the
// word when once per word, and accepted by the readability rules after the
// word so far when the side follows them. A refused candidate is drawn again,
// so readability changes which entries can follow, but not how likely the
// accepted ones are against each other: what is taken at a position is still
// drawn with the weights of the candidates the word so far leaves. The check
// sums these chances draw by draw into each position's expected counts. This
// tests every position of readable words too, the last one included (where a
// word padded with a fixed entry differs), without asking a side for the
// draws its filter threw away. The counts then spread at most as a
// multinomial's of the same expected counts, so the chi-square bound stays
// on the safe side.
inline std::string DrawsOffWeights(const TSilbenFrequencyArray& table, const TDrawRules& rules, const TDrawnWords& side,
                                   const std::string& name) {
  const size_t n = table.size();
  std::vector<double> weight(n);
  for (size_t i = 0; i < n; ++i) weight[i] = static_cast<double>(std::max<int32_t>(table[i].Frequency, 0));
  TReadabilityIndex index;
  if (rules.Readability) index.Build(*rules.Readability);
  // The rules' verdicts on every entry depend on as many last bytes of the
  // word as the longest rule key has, so they are worked out once per such
  // ending (marked apart from the empty word, whose verdict is always yes).
  const size_t endingBytes = index.MaxKeyLength();
  std::unordered_map<std::string, std::vector<char>> verdicts;
  verdicts.emplace(std::string(), std::vector<char>(n, 1));

  std::map<std::pair<size_t, size_t>, detail::TPositionTally> tallies;  // by length and position
  const auto tallyAt = [&](size_t length, size_t position) -> detail::TPositionTally& {
    const auto [it, added] = tallies.try_emplace({length, position});
    detail::TPositionTally& tally = it->second;
    if (added) {
      tally.Base.resize(n);
      for (size_t i = 0; i < n; ++i)
        tally.Base[i] =
            weight[i] > 0 && IsAllowedAtPosition(table[i].PositionType, table[i].PositionValue,
                                                 static_cast<int64_t>(position), static_cast<int64_t>(length));
      tally.Observed.assign(n, 0);
      tally.Expected.assign(n, 0.0);
    }
    return tally;
  };

  size_t faults = 0;
  std::string firstFault;
  std::vector<int32_t> inWord;
  std::string key;
  size_t begin = 0;
  for (size_t w = 0; w < side.Words.size(); ++w) {
    const std::string& word = side.Words[w];
    const size_t end = side.Ends[w], length = end - begin;
    inWord.clear();
    size_t at = 0;  // bytes of the word so far
    for (size_t k = begin; k < end; ++k) {
      const auto e = static_cast<size_t>(side.Entries[k]);
      const size_t position = k - begin + 1;
      detail::TPositionTally& tally = tallyAt(length, position);
      key.clear();
      if (rules.Readability && at > 0) {
        key = '+';
        key.append(word, at - std::min(at, endingBytes), std::min(at, endingBytes));
      }
      auto v = verdicts.find(key);
      if (v == verdicts.end()) {
        std::vector<char> row(n);
        const std::string_view before(word.data(), at);
        for (size_t i = 0; i < n; ++i) row[i] = index.Check(before, table[i].Syllable, rules.IfNoRule) ? 1 : 0;
        v = verdicts.emplace(key, std::move(row)).first;
      }
      const std::vector<char>& allowed = v->second;
      const bool taken =
          rules.OncePerWord && std::find(inWord.begin(), inWord.end(), static_cast<int32_t>(e)) != inWord.end();
      std::string why;
      if (weight[e] <= 0)
        why = "its weight is 0";
      else if (!tally.Base[e])
        why =
            "its position rule keeps it out of position " + std::to_string(position) + " of " + std::to_string(length);
      else if (!allowed[e])
        why = "the readability rules refuse it after " + detail::Shown(word.substr(0, at));
      else if (taken)
        why = "it is in the word already";
      if (!why.empty()) {
        if (faults++ == 0)
          firstFault = "word " + std::to_string(w + 1) + " " + detail::Shown(word) + ", entry " + std::to_string(e) +
                       " " + detail::Shown(table[e].Syllable) + ": " + why;
      } else {
        auto [c, added] = tally.Candidates.try_emplace(key);
        detail::TPositionTally::TCandidates& candidates = c->second;
        if (added) {
          candidates.Verdicts = &allowed;
          for (size_t i = 0; i < n; ++i)
            if (tally.Base[i] && allowed[i]) candidates.Weight += weight[i];
        }
        // Once per word, the entries already in the word are out of this draw.
        double from = candidates.Weight;
        const auto outOfDraw = [&](int32_t u) {
          return rules.OncePerWord && tally.Base[static_cast<size_t>(u)] && allowed[static_cast<size_t>(u)];
        };
        for (int32_t u : inWord)
          if (outOfDraw(u)) from -= weight[static_cast<size_t>(u)];
        candidates.Reciprocals += 1 / from;
        for (int32_t u : inWord)
          if (outOfDraw(u)) tally.Expected[static_cast<size_t>(u)] -= weight[static_cast<size_t>(u)] / from;
        ++tally.Observed[e];
      }
      inWord.push_back(static_cast<int32_t>(e));
      at += table[e].Syllable.size();
    }
    begin = end;
  }
  if (faults > 0)
    return std::to_string(faults) + " of " + detail::Possessive(name) +
           " draws take an entry that cannot be drawn there (first: " + firstFault + ")";

  size_t off = 0;
  std::string firstOff;
  std::map<int, double> bounds;
  for (auto& [place, tally] : tallies) {
    for (const auto& set : tally.Candidates)
      for (size_t i = 0; i < n; ++i)
        if (tally.Base[i] && (*set.second.Verdicts)[i]) tally.Expected[i] += weight[i] * set.second.Reciprocals;
    // What once per word took out again leaves rounding dust at entries that
    // could never be drawn here.
    for (double& x : tally.Expected)
      if (x < 1e-9) x = 0;
    const TPearson pearson = PooledPearson(tally.Expected, tally.Observed, kMinExpectedDraws);
    if (pearson.DegreesOfFreedom == 0) continue;
    auto b = bounds.find(pearson.DegreesOfFreedom);
    if (b == bounds.end())
      b = bounds.emplace(pearson.DegreesOfFreedom, ChiSquareBound(pearson.DegreesOfFreedom, kDrawFalseAlarm)).first;
    if (pearson.Statistic <= b->second) continue;
    if (off++ == 0) {
      char text[160];
      std::snprintf(text, sizeof text, "position %zu of %zu: chi-square %.1f on %d degrees of freedom, bound %.1f",
                    place.second, place.first, pearson.Statistic, pearson.DegreesOfFreedom, b->second);
      firstOff = text;
    }
  }
  if (off > 0)
    return detail::Possessive(name) + " draws do not follow the list's weights at " + std::to_string(off) + " of " +
           std::to_string(tallies.size()) + " positions (first: " + firstOff + ")";
  return {};
}

// One side of a generator case: its words as drawn and asked, then its draws
// against the list's weights.
inline std::string SideNotAsDrawn(const TSilbenFrequencyArray& table, const std::function<int(size_t)>& syllablesOf,
                                  size_t wanted, const TDrawnWords& side, const TDrawRules& rules,
                                  const std::string& name) {
  std::string why = WordsNotDrawn(table, syllablesOf, wanted, side, name);
  if (why.empty()) why = DrawsOffWeights(table, rules, side, name);
  return why;
}

// Both sides of a generator case: ours first, then the peer.
inline std::string GeneratedWordsDiffer(const TSilbenFrequencyArray& table,
                                        const std::function<int(size_t)>& syllablesOf, size_t wanted,
                                        const TDrawnWords& ours, const TDrawRules& ourRules, const TDrawnWords& peer,
                                        const TDrawRules& peerRules, const std::string& peerName) {
  std::string why = SideNotAsDrawn(table, syllablesOf, wanted, ours, ourRules, "we");
  if (why.empty()) why = SideNotAsDrawn(table, syllablesOf, wanted, peer, peerRules, peerName);
  return why;
}

// One side of a generator case: a run makes the words at the seed given into
// words (emptied before) and returns its seconds (negative: it failed).
struct TGeneratorSide {
  std::function<double(uint64_t seed, TDrawnWords& words)> Run;
  TDrawRules Rules;
  std::string Name;  // "we", "the peer"
};

namespace detail {

// A digest of a run's words, each with the entries drawn for it, whatever
// their order: a side that hands over an earlier run's words in another
// order has not drawn them anew. Equal digests are equal multisets of words
// (but for a collision of 64-bit hashes). The run's words are checked first:
// each word's entries end where Ends says.
inline uint64_t DrawnDigest(const TDrawnWords& words) {
  constexpr uint64_t kBasis = 14695981039346656037ull, kPrime = 1099511628211ull;
  const auto mix = [](uint64_t& h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * kPrime;
  };
  std::vector<uint64_t> each(words.Words.size());
  size_t begin = 0;
  for (size_t w = 0; w < each.size(); ++w) {
    uint64_t h = kBasis;
    mix(h, words.Words[w].data(), words.Words[w].size() + 1);
    const size_t end = std::clamp(words.Ends[w], begin, words.Entries.size());
    mix(h, words.Entries.data() + begin, (end - begin) * sizeof(int32_t));
    begin = end;
    each[w] = h;
  }
  std::sort(each.begin(), each.end());
  uint64_t h = kBasis;
  mix(h, each.data(), each.size() * sizeof(uint64_t));
  return h;
}

}  // namespace detail

// Both sides of a generator case, the given number of times as RunPaired
// runs them, repetition r of each at firstSeed + r; each repetition's words
// are checked as soon as it ends, outside its time (SideNotAsDrawn), and
// against the side's earlier repetitions: drawn at other seeds, they cannot
// all come out the same. The first repetition that fails ends the case,
// "not measured" with the reason.
inline TPairedTimes RunGeneratorCase(int repetitions, uint64_t firstSeed, const TSilbenFrequencyArray& table,
                                     const std::function<int(size_t)>& syllablesOf, size_t wanted,
                                     const TGeneratorSide& ours, const TGeneratorSide& peer) {
  std::string why;
  struct TRuns {
    const TGeneratorSide& Side;
    TDrawnWords Words;
    std::vector<uint64_t> Digests;
  };
  TRuns sides[2] = {{ours, {}, {}}, {peer, {}, {}}};
  const auto run = [&](TRuns& s) {
    const int r = static_cast<int>(s.Digests.size());
    s.Words.Clear();
    const double seconds = s.Side.Run(firstSeed + static_cast<uint64_t>(r), s.Words);
    if (seconds < 0) return seconds;
    const std::string repetition = "repetition " + std::to_string(r + 1) + " of " + std::to_string(repetitions);
    why = SideNotAsDrawn(table, syllablesOf, wanted, s.Words, s.Side.Rules, s.Side.Name);
    if (!why.empty()) {
      why = repetition + ": " + why;
      return -1.0;
    }
    const uint64_t digest = detail::DrawnDigest(s.Words);
    for (size_t k = 0; k < s.Digests.size(); ++k)
      if (s.Digests[k] == digest) {
        why = repetition + ": " + detail::Possessive(s.Side.Name) + " words are those of repetition " +
              std::to_string(k + 1) + ", drawn at another seed";
        return -1.0;
      }
    s.Digests.push_back(digest);
    return seconds;
  };
  TPairedTimes t = RunPaired(
      repetitions, [&] { return run(sides[0]); }, [&] { return run(sides[1]); });
  if (!why.empty()) t = NotMeasured(why);
  return t;
}

}  // namespace bench
