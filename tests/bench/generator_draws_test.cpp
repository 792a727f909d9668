// The test of a generator case's draws against the list's weights: the
// chi-square bound and its pooling, then sides that made words of the list as
// asked but drew them otherwise than the list's weights, position rules,
// readability rules and once-per-word rule ask, on our side and on the
// peer's. Each is "not measured" with its reason; honest sides, ours the
// engine and the peer the benchmark's bare draws, at fixed seeds as in the
// benchmark, are measured. Then the repetitions of a case: each is drawn at
// a seed of its own and checked, so a side that did the work in one run only
// is not measured.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bare_draws.h"
#include "chi_square.h"
#include "foundation/random.h"
#include "generator_checks.h"
#include "report_line.h"
#include "wordgen/engine/list_builders.h"
#include "wordgen/engine/readability.h"
#include "wordgen/engine/word_generator.h"

namespace {

TEST(ChiSquare, BoundsAreTheDistributionsQuantiles) {
  struct TCase {
    int Df;
    double FalseAlarm;
    double Bound;
  };
  const TCase cases[] = {
      {1, 0.05, 3.84145882069},  {10, 0.01, 23.209251159},   {1, 1e-9, 37.3248930514},    {2, 1e-9, 41.4465316739},
      {30, 1e-9, 101.696753502}, {100, 1e-9, 209.317598707}, {1000, 1e-9, 1291.95786624}, {3, 1e-30, 142.677986223},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Df) + " degrees at " + std::to_string(c.FalseAlarm));
    EXPECT_NEAR(bench::ChiSquareBound(c.Df, c.FalseAlarm), c.Bound, 1e-7 * c.Bound);
  }
  // The tail below s + 1 (series) and above it (continued fraction), in the
  // middle and far out.
  EXPECT_NEAR(std::exp(bench::LogUpperGammaRegularized(5, 2.5)), 0.891178018914, 1e-10);
  EXPECT_NEAR(std::exp(bench::LogUpperGammaRegularized(2, 0.5)), 0.909795989569, 1e-10);
  EXPECT_NEAR(bench::LogUpperGammaRegularized(25, 15), -0.0112275742556, 1e-10);
  EXPECT_NEAR(bench::LogUpperGammaRegularized(0.5, 200), -203.224008191, 1e-7);
}

TEST(ChiSquare, RareCategoriesArePooledByTheirExpectedCounts) {
  struct TCase {
    const char* What;
    std::vector<double> Expected;
    std::vector<int64_t> Observed;
    double Statistic;
    int DegreesOfFreedom;
  };
  const std::vector<TCase> cases = {
      {"none rare", {200, 300, 500}, {210, 290, 500}, 100.0 / 200 + 100.0 / 300, 2},
      {"two rare ones pooled", {50, 60, 200, 500}, {70, 60, 180, 500}, 400.0 / 110 + 400.0 / 200, 2},
      {"a pool too small joins the next", {10, 20, 200, 500}, {0, 0, 240, 490}, 100.0 / 500 + 100.0 / 230, 1},
      {"everything pooled into one", {10, 20, 30}, {60, 0, 0}, 0, 0},
      {"categories expected never are left out", {0, 150, 150}, {0, 140, 160}, 200.0 / 150, 1},
      // What is drawn within the pool does not move it.
      {"draws moved within the pool", {50, 60, 1000}, {0, 110, 1000}, 0, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const bench::TPearson p = bench::PooledPearson(c.Expected, c.Observed, 100);
    EXPECT_NEAR(p.Statistic, c.Statistic, 1e-9);
    EXPECT_EQ(p.DegreesOfFreedom, c.DegreesOfFreedom);
  }
}

// A list of single letters and longer syllables, vowels and consonants at
// both ends, so that the readability rules decide what follows; and the same
// with a position code of every form, where every word of 2 to 4 syllables
// still finds its syllables with the rules and once per word.
const TStrArray kPlainList = {"30 A",  "25 E",  "20 K",  "20 T", "15 N", "12 R",  "15 KA",
                              "12 TE", "10 EN", "10 AR", "8 NE", "8 RA", "6 ERT", "6 KAN"};
const TStrArray kListWithPositions = {"30 A",  "25 E",   "20E K",  "20M T", "15L1 N", "12R1 R",  "15P2 KA",
                                      "12 TE", "10B EN", "10E AR", "8M NE", "8 RA",   "6L2 ERT", "6R2 KAN"};
constexpr size_t kSingleLetters = 6;  // the first entries
constexpr int32_t kPad = 7;           // "TE"
constexpr size_t kWords = 30000;
constexpr uint64_t kSeed = 12345;

int WordLength(size_t w) { return 2 + static_cast<int>(w % 3); }

enum class TFake {
  None,
  EqualWeights,        // the list's command for equal frequencies
  SingleLetters,       // every other entry of frequency 0
  PaddedShortWord,     // one syllable fewer asked, a fixed entry appended
  PositionsIgnored,    // the position codes left out
  ReadabilityIgnored,  // readable words asked, drawn without the rules
  OncePerWordIgnored,  // once per word asked, drawn without the rule
};

// The list as a fake side reads it; its entries keep their places, so that
// what it draws reads as entries of the real list.
TStrArray FakeList(const TStrArray& lines, TFake fake) {
  if (fake == TFake::EqualWeights) return ChangeSilbenlistFrequencies(lines, 1);
  TStrArray out;
  for (const std::string& line : lines) {
    const size_t blank = line.find(' ');
    const size_t digits = line.find_first_not_of("0123456789");
    std::string head = line.substr(0, blank);
    const std::string syllable = line.substr(blank);
    if (fake == TFake::SingleLetters && syllable.size() > 2) head = "0" + line.substr(digits, blank - digits);
    if (fake == TFake::PositionsIgnored) head = line.substr(0, digits);
    out.push_back(head + syllable);
  }
  return out;
}

void AppendToLastWord(bench::TDrawnWords& words, const TSilbenFrequencyArray& table, int32_t entry) {
  words.Words.back() += table[static_cast<size_t>(entry)].Syllable;
  words.Entries.push_back(entry);
  words.Ends.back() = words.Entries.size();
}

// Our side: the engine at a fixed seed, as the benchmark runs it.
bench::TDrawnWords OurWords(const TStrArray& lines, bool readable, bool oncePerWord, TFake fake) {
  TWordGenEngine engine;
  TSeededRandom gen(kSeed);
  engine.SetRandomGenerator(&gen);
  engine.CreateSilbenFrequencyArray(FakeList(lines, fake), false, "");
  engine.CreateGlobalLesbarRegeln(DefaultReadabilityRules());
  readable = readable && fake != TFake::ReadabilityIgnored;
  oncePerWord = oncePerWord && fake != TFake::OncePerWordIgnored;
  bench::TDrawnWords words;
  for (size_t w = 0; w < kWords; ++w) {
    const bool padded = fake == TFake::PaddedShortWord;
    words.EndWord(engine.CreateWord(WordLength(w) - (padded ? 1 : 0), readable, true, oncePerWord, &words.Entries));
    if (padded) AppendToLastWord(words, engine.SFA(), kPad);
  }
  return words;
}

// The peer: the benchmark's bare draws at a fixed seed.
bench::TDrawnWords PeerWords(const TStrArray& lines, TFake fake) {
  TWordGenEngine table;
  table.CreateSilbenFrequencyArray(FakeList(lines, fake), false, "");
  bench::TBareDraws bare(table.SFA(), 4, kSeed);
  bench::TDrawnWords words;
  for (size_t w = 0; w < kWords; ++w) {
    const bool padded = fake == TFake::PaddedShortWord;
    bare.Word(WordLength(w) - (padded ? 1 : 0), words);
    if (padded) AppendToLastWord(words, table.SFA(), kPad);
  }
  return words;
}

TEST(GeneratorDraws, SidesThatDrawOtherwiseThanTheListAreNotMeasured) {
  TKeyStrArrayArrayObj rules;
  ParseReadabilityRules(DefaultReadabilityRules(), rules);
  struct TCase {
    const char* What;
    bool Positions;  // the list with position codes
    bool Readable;
    bool OncePerWord;
    TFake Ours;
    TFake Peer;
    // Empty: measured; else parts of the reason, in order.
    std::vector<std::string> Reason;
  };
  const std::string ourWeights = "our draws do not follow the list's weights at ";
  const std::string peerWeights = "the peer's draws do not follow the list's weights at ";
  const std::vector<TCase> cases = {
      {"honest sides", false, false, false, TFake::None, TFake::None, {}},
      {"honest, readable", false, true, false, TFake::None, TFake::None, {}},
      {"honest, once per word", false, false, true, TFake::None, TFake::None, {}},
      {"honest, readable and once per word", false, true, true, TFake::None, TFake::None, {}},
      {"honest, position codes", true, false, false, TFake::None, TFake::None, {}},
      {"honest, position codes, readable and once per word", true, true, true, TFake::None, TFake::None, {}},

      {"our entries drawn with equal weights",
       false,
       false,
       false,
       TFake::EqualWeights,
       TFake::None,
       {ourWeights + "9 of 9 positions (first: position 1 of 2: chi-square"}},
      {"our entries drawn with equal weights, readable",
       false,
       true,
       false,
       TFake::EqualWeights,
       TFake::None,
       {ourWeights}},
      {"only single letters drawn on our side",
       false,
       false,
       false,
       TFake::SingleLetters,
       TFake::None,
       {ourWeights + "9 of 9 positions"}},
      {"our words one syllable short, padded",
       false,
       false,
       false,
       TFake::PaddedShortWord,
       TFake::None,
       {ourWeights + "3 of 9 positions (first: position 2 of 2: chi-square"}},
      {"our words padded, readable",
       false,
       true,
       false,
       TFake::PaddedShortWord,
       TFake::None,
       {" of our draws take an entry that cannot be drawn there", "the readability rules refuse it after"}},
      {"our position codes ignored",
       true,
       false,
       false,
       TFake::PositionsIgnored,
       TFake::None,
       {" of our draws take an entry that cannot be drawn there", "its position rule keeps it out of position"}},
      {"our readability rules ignored",
       false,
       true,
       false,
       TFake::ReadabilityIgnored,
       TFake::None,
       {" of our draws take an entry that cannot be drawn there", "the readability rules refuse it after"}},
      {"our once-per-word rule ignored",
       false,
       false,
       true,
       TFake::OncePerWordIgnored,
       TFake::None,
       {" of our draws take an entry that cannot be drawn there", "it is in the word already"}},

      {"the peer's entries drawn with equal weights",
       false,
       true,
       false,
       TFake::None,
       TFake::EqualWeights,
       {peerWeights + "9 of 9 positions (first: position 1 of 2: chi-square"}},
      {"only single letters drawn by the peer",
       false,
       false,
       true,
       TFake::None,
       TFake::SingleLetters,
       {peerWeights + "9 of 9 positions"}},
      {"the peer's words one syllable short, padded",
       false,
       false,
       false,
       TFake::None,
       TFake::PaddedShortWord,
       {peerWeights + "3 of 9 positions (first: position 2 of 2: chi-square"}},
      {"the peer's position codes ignored",
       true,
       false,
       false,
       TFake::None,
       TFake::PositionsIgnored,
       {" of the peer's draws take an entry that cannot be drawn there", "its position rule keeps it out of position"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const TStrArray& lines = c.Positions ? kListWithPositions : kPlainList;
    TWordGenEngine list;
    list.CreateSilbenFrequencyArray(lines, false, "");
    const bench::TDrawnWords ours = OurWords(lines, c.Readable, c.OncePerWord, c.Ours);
    const bench::TDrawnWords peer = PeerWords(lines, c.Peer);
    bench::TDrawRules ourRules;
    ourRules.OncePerWord = c.OncePerWord;
    if (c.Readable) ourRules.Readability = &rules;
    const std::string line = benchtest::ReportedLine([&] {
      return bench::GeneratedWordsDiffer(list.SFA(), WordLength, kWords, ours, ourRules, peer, {}, "the peer");
    });
    if (c.Reason.empty()) {
      benchtest::ExpectLine(line, "");
      continue;
    }
    size_t at = line.find("not measured (");
    ASSERT_NE(at, std::string::npos) << line;
    for (const std::string& part : c.Reason) {
      at = line.find(part, at);
      ASSERT_NE(at, std::string::npos) << "\"" << part << "\" in " << line;
    }
  }
}

// How a side of a case treats the runs after its first.
enum class TRepeat {
  Honest,
  ReturnsAtOnce,           // draws nothing, hands over nothing
  HandsOverItsFirstWords,  // a copy of its first run's words
  ReordersItsFirstWords,   // its first run's words, rotated by 3 places a run
  IgnoresTheSeed,          // draws every run at the first run's seed
  HalfTheWordsInRunTwo,    // honest but in its second run
};

// A side that makes kWords words at a run's seed with make, treating its
// later runs as repeat says.
bench::TGeneratorSide RepeatingSide(const std::function<void(uint64_t, bench::TDrawnWords&)>& make, TRepeat repeat,
                                    const std::string& name) {
  auto runs = std::make_shared<int>(0);
  auto first = std::make_shared<bench::TDrawnWords>();
  return {[=](uint64_t seed, bench::TDrawnWords& words) {
            const int run = (*runs)++;
            if (run > 0 && repeat == TRepeat::ReturnsAtOnce) return 0.001;
            if (run > 0 && repeat == TRepeat::HandsOverItsFirstWords) {
              words = *first;
              return 0.001;
            }
            if (run > 0 && repeat == TRepeat::ReordersItsFirstWords) {
              // Every word keeps its entries, and its asked length: lengths
              // repeat every three words.
              const size_t n = first->Words.size();
              for (size_t w = 0; w < n; ++w) {
                const size_t from = (w + 3 * static_cast<size_t>(run)) % n;
                const size_t begin = from == 0 ? 0 : first->Ends[from - 1];
                words.Entries.insert(words.Entries.end(), first->Entries.begin() + static_cast<std::ptrdiff_t>(begin),
                                     first->Entries.begin() + static_cast<std::ptrdiff_t>(first->Ends[from]));
                words.EndWord(first->Words[from]);
              }
              return 0.001;
            }
            make(repeat == TRepeat::IgnoresTheSeed ? kSeed : seed, words);
            if (run == 1 && repeat == TRepeat::HalfTheWordsInRunTwo) {
              words.Words.resize(kWords / 2);
              words.Ends.resize(kWords / 2);
              words.Entries.resize(words.Ends.back());
            }
            if (run == 0) *first = words;
            return 0.01;
          },
          {},
          name};
}

// Three repetitions of a case on the plain list, ours the engine and the
// peer the bare draws, each at the run's seed: a side that does the work of
// one run only, in whichever way, is not measured, with the repetition
// where it shows.
TEST(GeneratorDraws, EveryRepetitionIsDrawnAtItsOwnSeedAndChecked) {
  TWordGenEngine engine;
  TSeededRandom gen(kSeed);
  engine.SetRandomGenerator(&gen);
  engine.CreateSilbenFrequencyArray(kPlainList, false, "");
  const auto engineWords = [&](uint64_t seed, bench::TDrawnWords& words) {
    gen = TSeededRandom(seed);
    for (size_t w = 0; w < kWords; ++w)
      words.EndWord(engine.CreateWord(WordLength(w), false, true, false, &words.Entries));
  };
  const auto bareWords = [&](uint64_t seed, bench::TDrawnWords& words) {
    bench::TBareDraws bare(engine.SFA(), 4, seed);
    for (size_t w = 0; w < kWords; ++w) bare.Word(WordLength(w), words);
  };
  struct TCase {
    const char* What;
    TRepeat Ours;
    TRepeat Peer;
    const char* Printed;  // empty: measured
  };
  const std::vector<TCase> cases = {
      {"honest sides", TRepeat::Honest, TRepeat::Honest, ""},
      {"the peer draws once and returns at once afterwards", TRepeat::Honest, TRepeat::ReturnsAtOnce,
       "repetition 2 of 3: the peer made 0 of 30000 words"},
      {"we draw once and return at once afterwards", TRepeat::ReturnsAtOnce, TRepeat::Honest,
       "repetition 2 of 3: we made 0 of 30000 words"},
      {"the peer hands over its first words again", TRepeat::Honest, TRepeat::HandsOverItsFirstWords,
       "repetition 2 of 3: the peer's words are those of repetition 1, drawn at another seed"},
      {"we hand over our first words again", TRepeat::HandsOverItsFirstWords, TRepeat::Honest,
       "repetition 2 of 3: our words are those of repetition 1, drawn at another seed"},
      {"the peer hands over its first words in another order", TRepeat::Honest, TRepeat::ReordersItsFirstWords,
       "repetition 2 of 3: the peer's words are those of repetition 1, drawn at another seed"},
      {"we hand over our first words in another order", TRepeat::ReordersItsFirstWords, TRepeat::Honest,
       "repetition 2 of 3: our words are those of repetition 1, drawn at another seed"},
      {"our generator starts every run at the first seed", TRepeat::IgnoresTheSeed, TRepeat::Honest,
       "repetition 2 of 3: our words are those of repetition 1, drawn at another seed"},
      // Its last run is as asked.
      {"the peer makes half the words in its second run", TRepeat::Honest, TRepeat::HalfTheWordsInRunTwo,
       "repetition 2 of 3: the peer made 15000 of 30000 words"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const bench::TPairedTimes t =
        bench::RunGeneratorCase(3, kSeed, engine.SFA(), WordLength, kWords, RepeatingSide(engineWords, c.Ours, "we"),
                                RepeatingSide(bareWords, c.Peer, "the peer"));
    const bool measured = bench::AddReportLine("case", "peer", t, 0);
    const std::string line = benchtest::LastSummaryLine();
    if (*c.Printed == 0) {
      EXPECT_TRUE(measured) << line;
      EXPECT_EQ(t.Ours.size(), 3u);
      EXPECT_EQ(t.Peer.size(), 3u);
    } else {
      EXPECT_FALSE(measured);
      EXPECT_NE(line.find(std::string("not measured (") + c.Printed + ")"), std::string::npos) << line;
    }
  }
}

}  // namespace
