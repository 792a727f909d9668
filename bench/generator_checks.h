// The words both sides of a generator case made, compared before their times
// count. Each side hands over, beside every word, the entries of the list it
// drew for it, in order: the word must have exactly as many as its place in
// the run asks, each an entry of the list, and be their syllables one after
// the other. The words' text alone cannot tell how many syllables were drawn
// (a list that holds every single letter splits any word of k to 3k letters
// into k syllables), so a side that drew more or fewer than asked did other
// work and is not measured.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "output_checks.h"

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

namespace detail {

// "" when word is the syllables of entries [begin, end) of the list, asked of
// them; else why not.
inline std::string WordNotDrawn(const std::vector<std::string>& syllableList, const std::string& word,
                                const int32_t* begin, const int32_t* end, int asked) {
  if (end - begin != asked)
    return std::to_string(end - begin) + " syllables drawn where " + std::to_string(asked) + " were asked";
  size_t at = 0;
  for (const int32_t* e = begin; e != end; ++e) {
    if (*e < 0 || static_cast<size_t>(*e) >= syllableList.size())
      return "entry " + std::to_string(*e) + " is not in the list of " + std::to_string(syllableList.size());
    const std::string& syllable = syllableList[static_cast<size_t>(*e)];
    if (word.compare(at, syllable.size(), syllable) != 0)
      return "the word is not the syllables drawn for it (at entry " + std::to_string(*e) + " " + Shown(syllable) + ")";
    at += syllable.size();
  }
  if (at != word.size()) return "the word is longer than the syllables drawn for it";
  return {};
}

}  // namespace detail

// "" when side made wanted words, word w drawn as syllablesOf(w) entries of
// the list whose syllables make it; else what the side made instead. An empty
// word, or the single NUL the engine returns for a word it gave up on, is a
// word not made.
inline std::string WordsNotDrawn(const std::vector<std::string>& syllableList,
                                 const std::function<int(size_t)>& syllablesOf, size_t wanted, const TDrawnWords& side,
                                 const std::string& name) {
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
                                  : detail::WordNotDrawn(syllableList, side.Words[w], side.Entries.data() + begin,
                                                         side.Entries.data() + end, syllablesOf(w));
    if (!why.empty() && otherwise++ == 0)
      first = "word " + std::to_string(w + 1) + " " + detail::Shown(side.Words[w]) + ": " + why;
    begin = std::max(begin, end);
  }
  if (otherwise > 0)
    return std::to_string(otherwise) + " of " + (name == "we" ? std::string("our") : name + "'s") +
           " words are not as drawn and asked (first: " + first + ")";
  return {};
}

// Both sides of a generator case: ours first, then the peer.
inline std::string GeneratedWordsDiffer(const std::vector<std::string>& syllableList,
                                        const std::function<int(size_t)>& syllablesOf, size_t wanted,
                                        const TDrawnWords& ours, const TDrawnWords& peer, const std::string& peerName) {
  std::string why = WordsNotDrawn(syllableList, syllablesOf, wanted, ours, "we");
  if (why.empty()) why = WordsNotDrawn(syllableList, syllablesOf, wanted, peer, peerName);
  return why;
}

}  // namespace bench
