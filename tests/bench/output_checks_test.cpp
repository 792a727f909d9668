// Peers that did other work than ours, and the cases they make: a sort in
// another order, a filter of another pattern, counts that differ. Each is
// "not measured" with the difference as its reason, whatever its time; a
// peer that did the same work (equal keys in another order included) is
// measured.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "generator_checks.h"
#include "output_checks.h"
#include "paired_runs.h"
#include "report_line.h"

namespace {

namespace fs = std::filesystem;
using benchtest::ExpectLine;
using benchtest::LastSummaryLine;
using benchtest::ReportedLine;

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return s;
}

// A fake tool in bin printing printed into out, timed against a side of a
// microsecond (far below any process start, so that a peer that did the
// same work always meets the target) and then checked: the summary line the
// case gets.
std::string FakePeerLine(const fs::path& bin, const std::string& tool, const std::string& printed,
                         const std::string& out, const std::function<std::string()>& check, const std::string& caseName,
                         double target) {
  std::ofstream(bin / tool) << "#!/bin/sh\nprintf '" << printed << "'\n";
  fs::permissions(bin / tool, fs::perms::owner_all);
  const std::string command = bench::ShellQuote((bin / tool).string()) + " > " + bench::ShellQuote(out);
  bench::TPairedTimes t = bench::RunPaired(
      3, [] { return 1e-6; }, [&] { return bench::TimeCommand(command, {out}); });
  bench::CheckOutputs(t, check);
  bench::AddReportLine(caseName, tool, t, target);
  return LastSummaryLine();
}

const std::vector<std::string> kNames = {"delta", "Alpha", "charlie", "bravo", "Echo", "alpha"};

// Sorted case-insensitively, as ours sorts; the order of equal keys kept.
std::vector<std::string> SortedNoCase(std::vector<std::string> names) {
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return Upper(a) < Upper(b); });
  return names;
}

std::vector<bench::TSortedRow> Rows(const std::vector<std::string>& names) {
  std::vector<bench::TSortedRow> rows;
  for (const std::string& n : names) rows.push_back({Upper(n), n});
  return rows;
}

TEST(OutputChecks, SortInAnotherOrderIsNotMeasured) {
  const std::vector<std::string> ours = SortedNoCase(kNames);
  struct TCase {
    const char* What;
    std::vector<std::string> Peer;
    const char* Printed;  // empty: measured
  };
  std::vector<std::string> caseSensitive = kNames;
  std::sort(caseSensitive.begin(), caseSensitive.end());
  std::vector<std::string> descending = ours;
  std::reverse(descending.begin(), descending.end());
  std::vector<std::string> tiesSwapped = ours;  // "Alpha" and "alpha" are equal keys
  std::swap(tiesSwapped[0], tiesSwapped[1]);
  std::vector<std::string> oneLost(ours.begin(), ours.end() - 1);
  std::vector<std::string> otherRow = ours;
  otherRow[1] = "ALPHA";
  const std::vector<TCase> cases = {
      {"the same sort", ours, ""},
      {"equal keys in another order", tiesSwapped, ""},
      {"case-sensitive", caseSensitive, "peer sorted otherwise: row 2 ours 'ALPHA', peer 'ECHO'"},
      {"descending", descending, "peer sorted otherwise: row 1 ours 'ALPHA', peer 'ECHO'"},
      {"a row lost", oneLost, "peer sorted 5 rows, we 6"},
      {"another row under an equal key", otherRow, "peer sorted other rows: at row 1 ours 'Alpha', peer 'ALPHA'"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    ExpectLine(ReportedLine([&] { return bench::SortsDiffer(Rows(ours), Rows(c.Peer), "peer"); }), c.Printed);
  }
  // Keys alone, as the list views compare their orders.
  std::vector<std::string> ourKeys, peerKeys;
  for (const std::string& n : ours) ourKeys.push_back(Upper(n));
  for (const std::string& n : caseSensitive) peerKeys.push_back(Upper(n));
  ExpectLine(ReportedLine([&] { return bench::RowsDiffer(ourKeys, peerKeys, "peer", "sorted"); }),
             "peer sorted otherwise: row 2 ours 'ALPHA', peer 'ECHO'");
  ExpectLine(ReportedLine([&] { return bench::RowsDiffer(ourKeys, ourKeys, "peer", "sorted"); }), "");
}

TEST(OutputChecks, FilterOfAnotherPatternIsNotMeasured) {
  std::vector<std::string> paths;
  for (int i = 0; i < 40; ++i) paths.push_back("/music/folder" + std::to_string(i) + "/song.mp3");
  auto kept = [&](const char* pattern) {
    const std::regex re(pattern);
    std::vector<std::string> rows;
    for (const std::string& p : paths)
      if (std::regex_match(p, re)) rows.push_back(p);
    return rows;
  };
  const std::vector<std::string> ours = kept(".*/folder1\\d/.*");
  ASSERT_EQ(ours.size(), 10u);
  struct TCase {
    const char* Pattern;
    const char* Printed;  // empty: measured
  };
  const std::vector<TCase> cases = {
      {".*/folder1\\d/.*", ""},
      {".*/folder1\\d*/.*", "peer kept 11 rows, we 10"},
      {".*/folder2\\d/.*",
       "peer kept otherwise: row 1 ours '/music/folder10/song.mp3', peer '/music/folder20/song.mp3'"},
      {".*\\.flac", "peer kept 0 rows, we 10"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Pattern);
    ExpectLine(ReportedLine([&] { return bench::RowsDiffer(ours, kept(c.Pattern), "peer", "kept"); }), c.Printed);
  }
}

// An awk on PATH printing canned counts ("count item" lines), timed and read
// back as the container benchmark reads mawk's.
TEST(OutputChecks, CountsThatDifferAreNotMeasured) {
  bench::TWorkDir work("output-checks-test");
  const fs::path bin = work.Path() / "bin";
  fs::create_directories(bin);
  const std::string out = work.File("counts.txt");
  const bench::TCounts ours = {{"ka", 3}, {"lo", 1}, {"mi", 2}};
  struct TCase {
    const char* Printed;  // what the fake awk prints
    const char* Reason;   // empty: measured
  };
  const std::vector<TCase> cases = {
      {"1 lo\n3 ka\n2 mi\n", ""},
      {"3 ka\n1 lo\n3 mi\n",
       "mawk counted otherwise: 0 items only ours, 0 only mawk's, 1 counted differently (first: 'mi' "
       "ours 2, mawk 3)"},
      {"3 ka\n1 lo\n",
       "mawk counted otherwise: 1 items only ours, 0 only mawk's, 0 counted differently (first: 'mi' "
       "ours 2, mawk none)"},
      {"3 ka\n1 lo\n2 mi\n5 ne\n",
       "mawk counted otherwise: 0 items only ours, 1 only mawk's, 0 counted differently (first: 'ne' ours none, mawk "
       "5)"},
      // Only the number of items, as the benchmark once compared: not the counts.
      {"3\n", "mawk counted otherwise: 3 items only ours"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Printed);
    ExpectLine(FakePeerLine(
                   bin, "mawk", c.Printed, out,
                   [&] { return bench::CountsDiffer(ours, bench::ReadCountLines(out), "mawk"); }, "Inc", 0.2),
               c.Reason);
  }
}

// A pcre2grep on PATH printing canned lines to the file the filter case reads
// back: the lines kept are compared, not their number.
TEST(OutputChecks, FilterPeerKeepingOtherLinesIsNotMeasured) {
  bench::TWorkDir work("output-checks-filter");
  const fs::path bin = work.Path() / "bin";
  fs::create_directories(bin);
  const std::string out = work.File("kept.txt");
  const std::vector<std::string> ours = {"aeir", "bouten", "kaun"};
  struct TCase {
    const char* Printed;  // what the fake pcre2grep prints
    const char* Reason;   // empty: measured
  };
  const std::vector<TCase> cases = {
      {"aeir\nbouten\nkaun\n", ""},
      {"aeir\nbouten\nzeal\n", "pcre2grep kept otherwise: row 3 ours 'kaun', pcre2grep 'zeal'"},
      {"kaun\naeir\nbouten\n", "pcre2grep kept otherwise: row 1 ours 'aeir', pcre2grep 'kaun'"},
      // The count alone, as pcre2grep -c prints it.
      {"3\n", "pcre2grep kept 1 rows, we 3"},
      {"aeir\nbouten\n", "pcre2grep kept 2 rows, we 3"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Printed);
    ExpectLine(
        FakePeerLine(
            bin, "pcre2grep", c.Printed, out,
            [&] { return bench::RowsDiffer(ours, bench::ReadLines(out), "pcre2grep", "kept"); }, "regex filter", 1.5),
        c.Reason);
  }
}

// Words of a generator run with the entries each side drew for them: every
// word made, each drawn as as many entries of the list as its place asks and
// made of their syllables, on both sides. The list holds single letters too,
// so that the text of a word cannot tell how many syllables it has.
bench::TDrawnWords Drawn(const std::vector<std::string>& list, const std::vector<std::vector<int32_t>>& words) {
  bench::TDrawnWords drawn;
  for (const std::vector<int32_t>& entries : words) {
    std::string word;
    for (int32_t e : entries) {
      drawn.Entries.push_back(e);
      if (e >= 0 && static_cast<size_t>(e) < list.size()) word += list[static_cast<size_t>(e)];
    }
    drawn.EndWord(word);
  }
  return drawn;
}

TEST(OutputChecks, GeneratorSidesThatDrewOtherwiseAreNotMeasured) {
  //                                       0     1     2     3      4     5    6    7    8
  const std::vector<std::string> syllables = {"ka", "lo", "mi", "ter", "st", "k", "a", "l", "o"};
  // Every entry of the same weight, allowed anywhere: too few draws for the
  // test of the weights, which the cases with other draws meet elsewhere.
  TSilbenFrequencyArray table;
  for (const std::string& syllable : syllables) table.push_back({syllable, 1});
  const auto syllablesOf = [](size_t w) { return 2 + static_cast<int>(w % 2); };  // 2, 3, 2, 3
  const bench::TDrawnWords ours = Drawn(syllables, {{0, 1}, {2, 3, 4}, {1, 0}, {0, 0, 0}});
  const auto withWord = [](bench::TDrawnWords drawn, size_t w, const std::string& word) {
    drawn.Words[w] = word;
    return drawn;
  };
  struct TCase {
    const char* What;
    bench::TDrawnWords Ours;
    bench::TDrawnWords Peer;
    const char* Reason;  // empty: measured
  };
  const std::vector<TCase> cases = {
      {"the same number of words of the list", ours, Drawn(syllables, {{2, 2}, {3, 1, 4}, {4, 4}, {1, 1, 2}}), ""},
      {"single letters drawn as asked", ours, Drawn(syllables, {{5, 6}, {7, 8, 5}, {6, 6}, {0, 7, 8}}), ""},
      {"fewer words", ours, Drawn(syllables, {{2, 2}, {3, 1, 4}, {4, 4}}), "the peer made 3 of 4 words"},
      // Words left empty in a list of the right size, as a run stopped early leaves it.
      {"words left empty", ours, Drawn(syllables, {{2, 2}, {3, 1, 4}, {}, {}}), "the peer made 2 of 4 words"},
      // "kalo" splits into two syllables of the list as well as into four.
      {"one syllable more in one word", ours, Drawn(syllables, {{2, 2}, {5, 6, 7, 8}, {4, 4}, {1, 1, 2}}),
       "1 of the peer's words are not as drawn and asked (first: word 2 'kalo': 4 syllables drawn where 3 were asked)"},
      {"every word one syllable short", ours, Drawn(syllables, {{2}, {3, 1}, {4}, {1, 1}}),
       "4 of the peer's words are not as drawn and asked (first: word 1 'mi': 1 syllables drawn where 2 were asked)"},
      {"our side one syllable short", Drawn(syllables, {{0}, {2, 3}, {1}, {0, 0}}),
       Drawn(syllables, {{2, 2}, {3, 1, 4}, {4, 4}, {1, 1, 2}}),
       "4 of our words are not as drawn and asked (first: word 1 'ka': 1 syllables drawn where 2 were asked)"},
      {"a word that is not its syllables", ours,
       withWord(Drawn(syllables, {{2, 2}, {3, 1, 4}, {4, 4}, {1, 1, 2}}), 2, "xyxy"),
       "1 of the peer's words are not as drawn and asked (first: word 3 'xyxy': the word is not the syllables drawn "
       "for it (at entry 4 'st'))"},
      {"a word longer than its syllables", ours,
       withWord(Drawn(syllables, {{2, 2}, {3, 1, 4}, {4, 4}, {1, 1, 2}}), 0, "mimika"),
       "1 of the peer's words are not as drawn and asked (first: word 1 'mimika': the word is longer than the "
       "syllables drawn for it)"},
      {"an entry outside the list", ours, Drawn(syllables, {{2, 2}, {3, 1, 9}, {4, 4}, {1, 1, 2}}),
       "1 of the peer's words are not as drawn and asked (first: word 2 'terlo': entry 9 is not in the list of 9)"},
      {"words without their entries", ours,
       [&] {
         bench::TDrawnWords peer = Drawn(syllables, {{2, 2}, {3, 1, 4}, {4, 4}, {1, 1, 2}});
         peer.Ends.pop_back();
         return peer;
       }(),
       "the peer gave the drawn syllables of 3 of 4 words"},
      // A word the engine gave up on is a NUL, and no entries.
      {"our word given up on", withWord(Drawn(syllables, {{0, 1}, {}, {1, 0}, {0, 0, 0}}), 1, std::string(1, '\0')),
       ours, "we made 3 of 4 words"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    ExpectLine(ReportedLine([&] {
                 return bench::GeneratedWordsDiffer(table, syllablesOf, 4, c.Ours, {}, c.Peer, {}, "the peer");
               }),
               c.Reason);
  }
}

}  // namespace
