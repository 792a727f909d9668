// The generator benchmark's peer: what a bare program that makes words of a
// weighted syllable list does. For every position of a word it draws with
// std::discrete_distribution over the frequencies of the entries allowed
// there (a negative frequency counts as 0) and appends the syllable. It has
// no readability rules and no once-per-word rule, so its draws must follow
// the list's weights and position rules alone.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "generator_checks.h"
#include "wordgen/engine/syllable_list.h"
#include "wordgen/engine/word_generator.h"

namespace bench {

class TBareDraws {
 public:
  // The draws of every position of words of 1 to maxLength syllables from
  // table, and of the whole table, with the generator at seed.
  TBareDraws(const TSilbenFrequencyArray& table, int32_t maxLength, uint64_t seed) : FGen(seed) {
    for (const TSilbenFrequencyItem& item : table) FSyllables.push_back(&item.Syllable);
    std::vector<double> weights(table.size());
    for (int32_t length = 1; length <= maxLength; ++length)
      for (int32_t position = 1; position <= length; ++position) {
        bool any = false;
        for (size_t i = 0; i < table.size(); ++i) {
          const bool allowed = IsAllowedAtPosition(table[i].PositionType, table[i].PositionValue, position, length);
          weights[i] = allowed && table[i].Frequency > 0 ? table[i].Frequency : 0;
          any = any || weights[i] > 0;
        }
        FAny.push_back(any);
        // A distribution of no weight at all is not defined: the position
        // makes the word fail before it would draw.
        if (any)
          FPositions.emplace_back(weights.begin(), weights.end());
        else
          FPositions.emplace_back();
      }
    for (size_t i = 0; i < table.size(); ++i) weights[i] = table[i].Frequency > 0 ? table[i].Frequency : 0;
    FWhole = std::discrete_distribution<size_t>(weights.begin(), weights.end());
  }

  // Appends a word of length syllables with its entries to words; a word
  // with a position where nothing may stand is left empty.
  void Word(int32_t length, TDrawnWords& words) {
    const size_t first = static_cast<size_t>(length) * static_cast<size_t>(length - 1) / 2;
    FWord.clear();
    const size_t entriesBefore = words.Entries.size();
    for (int32_t position = 0; position < length; ++position) {
      const size_t at = first + static_cast<size_t>(position);
      if (at >= FPositions.size() || !FAny[at]) {
        words.Entries.resize(entriesBefore);
        FWord.clear();
        break;
      }
      const size_t entry = FPositions[at](FGen);
      FWord += *FSyllables[entry];
      words.Entries.push_back(static_cast<int32_t>(entry));
    }
    words.EndWord(FWord);
  }

  // One draw over the whole table.
  size_t Draw() { return FWhole(FGen); }

 private:
  std::vector<const std::string*> FSyllables;
  std::mt19937_64 FGen;
  // By word length and position: length (length - 1) / 2 + position - 1.
  std::vector<std::discrete_distribution<size_t>> FPositions;
  std::vector<bool> FAny;
  std::discrete_distribution<size_t> FWhole;
  std::string FWord;
};

}  // namespace bench
