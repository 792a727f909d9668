// The words both sides of a generator case made, compared before their times
// count: each side must have made every word it was asked for, each of as
// many syllables of the list as its place in the run asks. A side that made
// fewer words, or words of other pieces, did other work.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "output_checks.h"

namespace bench {

// Whether word is made of exactly count syllables of the set (whose longest
// has longest bytes).
inline bool MadeOfSyllables(std::string_view word, int count, const std::unordered_set<std::string_view>& syllables,
                            size_t longest) {
  if (count < 0) return false;
  // reach[k][pos]: k syllables can end at pos.
  std::vector<std::vector<uint8_t>> reach(static_cast<size_t>(count) + 1, std::vector<uint8_t>(word.size() + 1, 0));
  reach[0][0] = 1;
  for (int k = 0; k < count; ++k) {
    for (size_t pos = 0; pos < word.size(); ++pos) {
      if (!reach[k][pos]) continue;
      for (size_t len = 1; len <= longest && pos + len <= word.size(); ++len)
        if (syllables.count(word.substr(pos, len))) reach[k + 1][pos + len] = 1;
    }
  }
  return reach[count][word.size()] != 0;
}

// "" when words holds wanted words, word w made of syllablesOf(w) syllables of
// the list; else what side made instead. An empty word, or the single NUL
// the engine returns for a word it gave up on, is a word not made.
inline std::string WordsNotMade(const std::vector<std::string>& syllableList,
                                const std::function<int(size_t)>& syllablesOf, size_t wanted,
                                const std::vector<std::string>& words, const std::string& side) {
  std::unordered_set<std::string_view> syllables;
  size_t longest = 0;
  for (const std::string& s : syllableList) {
    if (s.empty()) continue;
    syllables.insert(s);
    longest = std::max(longest, s.size());
  }
  size_t made = 0, otherwise = 0;
  std::string first;
  for (size_t w = 0; w < words.size(); ++w) {
    const std::string& word = words[w];
    if (word.empty() || word == std::string(1, '\0')) continue;
    ++made;
    if (!MadeOfSyllables(word, syllablesOf(w), syllables, longest) && otherwise++ == 0) first = word;
  }
  if (made != wanted || words.size() != wanted)
    return side + " made " + std::to_string(made) + " of " + std::to_string(wanted) + " words";
  if (otherwise > 0)
    return std::to_string(otherwise) + " of " + side + "'s words are not made of their syllables of the list (first: " +
           detail::Shown(first) + ")";
  return {};
}

// Both sides of a generator case: ours first, then the peer.
inline std::string GeneratedWordsDiffer(const std::vector<std::string>& syllableList,
                                        const std::function<int(size_t)>& syllablesOf, size_t wanted,
                                        const std::vector<std::string>& ours, const std::vector<std::string>& peer,
                                        const std::string& peerName) {
  std::string why = WordsNotMade(syllableList, syllablesOf, wanted, ours, "we");
  if (why.empty()) why = WordsNotMade(syllableList, syllablesOf, wanted, peer, peerName);
  return why;
}

}  // namespace bench
