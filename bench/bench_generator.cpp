// Speed of the word builder against a bare weighted draw.
//
// The engine makes 10^6 words of 3 to 6 syllables (lengths in turn, 4.5
// syllables a word) from the full German list; the peer (bench/bare_draws.h)
// draws as many syllables with std::discrete_distribution over the same
// weights, per position over the entries allowed there, and appends them to a
// string. One more case runs on the German list with position codes, so that
// a side that ignores them fails. Both sides run five times, alternating
// which goes first; the summary gives minimum and median of both and their
// ratios. Targets: at most 1 times the peer with readability off, at most 2
// with the default rules on. Every run begins as a user's Create does: the
// table and the rules built from the list, so that no readability verdict is
// remembered from an earlier run, and the generator at the run's seed, each
// repetition's its own; the peer builds its draws anew and starts its
// generator at that seed too. Both sides hand over the words of every run
// with the list entries drawn for each, and a case is "not measured" unless
// in every run both made every word, each drawn as as many entries of the
// list as its place asks and made of their syllables, unless each side's
// draws follow the list's weights as it draws, and unless no run of a side
// repeats an earlier one's words (bench/generator_checks.h). A word that
// fails after its 200001 readability tests is compared with 200001 bare
// draws.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "bare_draws.h"
#include "foundation/random.h"
#include "generator_checks.h"
#include "paired_runs.h"
#include "syllables/syllable_lists.h"
#include "wordgen/engine/readability.h"
#include "wordgen/engine/word_generator.h"

namespace {

constexpr int kWords = 1000000;
constexpr int32_t kLongestWord = 6;
// Repetition r of both sides' generators starts at kSeed + r, so that the
// draws the checks test are the same in every run of the benchmark.
constexpr uint64_t kSeed = 12345;

const TStrArray& GermanList() {
  static const TStrArray list = LoadListDE(true, true, true);
  return list;
}

// The German list with a position code on every line, the seven forms of the
// format in turn (none, B, E, M, L2, R2, P2): every position of words of 3 to
// 6 syllables keeps entries of its own, and each form keeps its entries out
// of some position.
const TStrArray& GermanListWithPositions() {
  static const TStrArray list = [] {
    const char* const codes[] = {"", "B", "E", "M", "L2", "R2", "P2"};
    TStrArray lines;
    size_t k = 0;
    for (const std::string& line : GermanList()) {
      const size_t blank = line.find(' ');
      lines.push_back(blank == std::string::npos
                          ? line
                          : line.substr(0, blank) + codes[k++ % std::size(codes)] + line.substr(blank));
    }
    return lines;
  }();
  return list;
}

// The table and the rules built from list anew, as the create command builds
// them before every run.
void LoadList(TWordGenEngine& engine, const TStrArray& list, const std::string& rules) {
  engine.CreateSilbenFrequencyArray(list, false, "");
  engine.CreateGlobalLesbarRegeln(rules);
}

int WordLength(int w) { return 3 + w % 4; }

// Room for the words of a run and the entries drawn for them.
void PrepareRun(bench::TDrawnWords& words) {
  words.Clear();
  words.Reserve(kWords, static_cast<size_t>(kWords) * kLongestWord);
}

// One run as a user's Create makes it: the table and the rules built from
// the list, the generator at seed, then 10^6 words from the engine into
// words; seconds.
double TimeEngine(TWordGenEngine& engine, TSeededRandom& gen, const TStrArray& list, bool readable, bool oncePerWord,
                  uint64_t seed, bench::TDrawnWords& words) {
  PrepareRun(words);
  gen = TSeededRandom(seed);
  const auto start = bench::Clock::now();
  LoadList(engine, list, DefaultReadabilityRules());
  for (int w = 0; w < kWords; ++w)
    words.EndWord(engine.CreateWord(WordLength(w), readable, true, oncePerWord, &words.Entries));
  benchmark::DoNotOptimize(words.Words.data());
  return bench::SecondsSince(start);
}

// One run of the peer: its draws built from the table, its generator at
// seed, then 10^6 words into words; seconds.
double TimeBareWords(const TSilbenFrequencyArray& table, uint64_t seed, bench::TDrawnWords& words) {
  PrepareRun(words);
  const auto start = bench::Clock::now();
  bench::TBareDraws bare(table, kLongestWord, seed);
  for (int w = 0; w < kWords; ++w) bare.Word(WordLength(w), words);
  benchmark::DoNotOptimize(words.Words.data());
  return bench::SecondsSince(start);
}

void BM_Engine(benchmark::State& state, const std::string& name, const TStrArray& (*list)(), bool readable,
               bool oncePerWord, double target) {
  TWordGenEngine engine;
  TSeededRandom gen(kSeed);
  engine.SetRandomGenerator(&gen);
  // The peer gets the weights as the list holds them, read once.
  TWordGenEngine plain;
  LoadList(plain, list(), "");
  // The table and the rules the checks read are the engine's, built anew
  // with every run of ours from the same list.
  LoadList(engine, list(), DefaultReadabilityRules());
  bench::TGeneratorSide ours{[&](uint64_t seed, bench::TDrawnWords& words) {
                               return TimeEngine(engine, gen, list(), readable, oncePerWord, seed, words);
                             },
                             {},
                             "we"};
  ours.Rules.OncePerWord = oncePerWord;
  if (readable) ours.Rules.Readability = &engine.LesbarRegeln();
  const bench::TGeneratorSide peer{
      [&](uint64_t seed, bench::TDrawnWords& words) { return TimeBareWords(plain.SFA(), seed, words); },
      {},
      "the peer"};
  for (auto _ : state) {
    const bench::TPairedTimes t = bench::RunGeneratorCase(
        bench::kDefaultRepetitions, kSeed, engine.SFA(), [](size_t w) { return WordLength(static_cast<int>(w)); },
        kWords, ours, peer);
    bench::Report(state, name, "bare draws", t, target);
  }
}

// One word whose second position is refused 200001 times: rules that never
// speak about the German endings, with the if-no-rule flag off; against as
// many bare draws.
void BM_FailingWord(benchmark::State& state) {
  TWordGenEngine engine;
  TSeededRandom gen(kSeed);
  engine.SetRandomGenerator(&gen);
  TWordGenEngine plain;
  LoadList(plain, GermanList(), "");
  constexpr int kWordsPerRun = 20;
  for (auto _ : state) {
    const auto t = bench::RunPaired(
        bench::kDefaultRepetitions,
        [&] {
          gen = TSeededRandom(kSeed);
          const auto start = bench::Clock::now();
          LoadList(engine, GermanList(), "X>Y");
          for (int k = 0; k < kWordsPerRun; ++k) {
            const std::string word = engine.CreateWord(2, true, false, false);
            if (word.size() != 1 || word[0] != '\0') return -1.0;
          }
          return bench::SecondsSince(start);
        },
        [&] {
          const auto start = bench::Clock::now();
          bench::TBareDraws bare(plain.SFA(), 0, kSeed);
          size_t sum = 0;
          for (int i = 0; i < kWordsPerRun * kMaxReadabilityTests; ++i) sum += bare.Draw();
          benchmark::DoNotOptimize(sum);
          return bench::SecondsSince(start);
        });
    bench::Report(state, "failing_word", "bare 200001 draws", t, 0);
  }
}

BENCHMARK_CAPTURE(BM_Engine, readable_off, std::string("words_readable_off"), GermanList, false, false, 1.0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Engine, readable_off_once, std::string("words_readable_off_once_per_word"), GermanList, false,
                  true, 0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Engine, readable_on, std::string("words_readable_on"), GermanList, true, false, 2.0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Engine, readable_on_once, std::string("words_readable_on_once_per_word"), GermanList, true, true,
                  0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Engine, positions, std::string("words_positions_readable_off"), GermanListWithPositions, false,
                  false, 0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_FailingWord)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return bench::RunAndSummarize(argc, argv); }
