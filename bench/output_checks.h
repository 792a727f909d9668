// What the two sides of a case made, compared before their times count: a
// peer that sorted in another order, kept other rows or counted otherwise
// did other work, and its time is no measure of ours (bench::CheckOutputs
// makes such a case "not measured" with the reason these give).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace bench {

namespace detail {

// A cell for a reason: long texts cut, so that the summary line stays a line.
inline std::string Shown(const std::string& s) { return "'" + (s.size() > 60 ? s.substr(0, 57) + "..." : s) + "'"; }

}  // namespace detail

// The rows both sides show, each a key of the order (a name, a size): ""
// when they are the same in the same order, else how they differ. done says
// what the peer did ("sorted", "kept").
inline std::string RowsDiffer(const std::vector<std::string>& ours, const std::vector<std::string>& peer,
                              const std::string& peerName, const std::string& done) {
  if (ours.size() != peer.size())
    return peerName + " " + done + " " + std::to_string(peer.size()) + " rows, we " + std::to_string(ours.size());
  for (size_t i = 0; i < ours.size(); ++i) {
    if (ours[i] != peer[i])
      return peerName + " " + done + " otherwise: row " + std::to_string(i + 1) + " ours " + detail::Shown(ours[i]) +
             ", " + peerName + " " + detail::Shown(peer[i]);
  }
  return {};
}

// A row of a sorted list: the key it is sorted by and the row as a whole.
struct TSortedRow {
  std::string Key;
  std::string Row;
};

// Two sides' sorts of the same rows: "" when the keys come in the same order
// and each run of equal keys holds the same rows (in any order: the order of
// equal keys is free), else the first difference.
inline std::string SortsDiffer(const std::vector<TSortedRow>& ours, const std::vector<TSortedRow>& peer,
                               const std::string& peerName) {
  if (ours.size() != peer.size())
    return peerName + " sorted " + std::to_string(peer.size()) + " rows, we " + std::to_string(ours.size());
  for (size_t i = 0; i < ours.size();) {
    if (ours[i].Key != peer[i].Key)
      return peerName + " sorted otherwise: row " + std::to_string(i + 1) + " ours " + detail::Shown(ours[i].Key) +
             ", " + peerName + " " + detail::Shown(peer[i].Key);
    size_t end = i + 1;
    while (end < ours.size() && ours[end].Key == ours[i].Key && peer[end].Key == ours[i].Key) ++end;
    std::vector<std::string> a, b;
    for (size_t k = i; k < end; ++k) {
      a.push_back(ours[k].Row);
      b.push_back(peer[k].Row);
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    for (size_t k = 0; k < a.size(); ++k) {
      if (a[k] != b[k])
        return peerName + " sorted other rows: at row " + std::to_string(i + 1) + " ours " + detail::Shown(a[k]) +
               ", " + peerName + " " + detail::Shown(b[k]);
    }
    i = end;
  }
  return {};
}

// The lines of a peer's output file, without their line ends.
inline std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// Numbers as the keys of RowsDiffer.
template <typename T>
std::vector<std::string> NumbersAsKeys(const std::vector<T>& numbers) {
  std::vector<std::string> keys;
  keys.reserve(numbers.size());
  for (const T& n : numbers) keys.push_back(std::to_string(n));
  return keys;
}

using TCounts = std::map<std::string, int64_t>;

// "" when both sides counted the same items the same number of times, else
// how many items differ and the first of them.
inline std::string CountsDiffer(const TCounts& ours, const TCounts& peer, const std::string& peerName) {
  if (ours.empty()) return "our table is empty";
  size_t onlyOurs = 0, onlyPeer = 0, differ = 0;
  std::string first;
  for (const auto& [item, n] : ours) {
    const auto it = peer.find(item);
    if (it != peer.end() && it->second == n) continue;
    if (it == peer.end())
      ++onlyOurs;
    else
      ++differ;
    if (first.empty())
      first = detail::Shown(item) + " ours " + std::to_string(n) + ", " + peerName + " " +
              (it == peer.end() ? std::string("none") : std::to_string(it->second));
  }
  for (const auto& [item, n] : peer) {
    if (ours.count(item)) continue;
    ++onlyPeer;
    if (first.empty()) first = detail::Shown(item) + " ours none, " + peerName + " " + std::to_string(n);
  }
  if (onlyOurs == 0 && onlyPeer == 0 && differ == 0) return {};
  char why[200];
  std::snprintf(why, sizeof why, "%s counted otherwise: %zu items only ours, %zu only %s's, %zu counted differently",
                peerName.c_str(), onlyOurs, onlyPeer, peerName.c_str(), differ);
  return std::string(why) + " (first: " + first + ")";
}

// A table of lines "count item", as an awk's END loop prints it.
inline TCounts ReadCountLines(const std::string& path) {
  TCounts table;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const size_t blank = line.find(' ');
    if (blank == std::string::npos) continue;
    table[line.substr(blank + 1)] += std::strtoll(line.c_str(), nullptr, 10);
  }
  return table;
}

}  // namespace bench
