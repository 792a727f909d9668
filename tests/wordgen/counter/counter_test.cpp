/*
 * Pins the behaviour of TCounterObj by counting texts under chosen TCounterSettings and checking
 * the pairs left in GlobalErg.Items, the percentage base in GlobalErgCount, and the tables built
 * from them. The tests that reuse the fixture's counter count again and again on it, so their
 * results add up or are replaced as the ResetCounter setting says; tests that need a clean slate
 * make a fresh TCounterObj. Tables come in two forms: CountAusgabe and GlobalErgAsStrArray2D give
 * the stored data, and ShownCountAusgabe gives a display text whose Stored() must give the stored
 * text back. Further tests cover the parsing of the minimum-frequency limit, the default exclusion
 * list, large pre-filled results and randomized settings.
 */
#include "wordgen/counter/counter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <limits>
#include <map>

#include "counter_test_support.h"
#include "foundation/line_breaks.h"
#include "foundation/random.h"
#include "foundation/sort_adversary.h"
#include "foundation/str_split.h"
#include "foundation/str_transform.h"
#include "foundation/utf8.h"
#include "text/program_texts.h"
#include "text/text_store.h"

// The tests below name count types and sortings by their constants; these are
// the numbers that settings files store for them.
static_assert(ctWords == 0 && ctLetters == 1 && ctDigrams == 2 && ctTrigrams == 3 && ctQuadgrams == 4 &&
              ctQuintgrams == 5 && ctHexagrams == 6 && ctSyllables == 7);
static_assert(csCharUp == 0 && csCharDown == 1 && csFreqUp == 2 && csFreqDown == 3 && csOccurence == 4 &&
              csCharList == 5);

using countertest::Pairs;

namespace {

// The first string is the decimal sign: counting with kComma turns 20.00% into 20,00% in the
// tables below.
const NumberFormat kPoint{".", ","};
const NumberFormat kComma{",", "."};

class CounterTest : public ::testing::Test {
 protected:
  // Sets up the program texts before any count; under this setting the empty-input test expects
  // its caption and message in English.
  void SetUp() override {
    InitSprResLocal();
    SetSprResGlobal(0);
  }

  // Counts into the fixture's counter with the point format unless the caller picks another, and
  // returns the outcome with its Counted flag, table text and any message.
  TCountOutcome Count(const std::string& text, const TCounterSettings& s, const NumberFormat& fmt = kPoint) {
    return counter.Count(text, s, fmt);
  }

  // gtest builds a new fixture for each test, so this counter starts empty in every test and only
  // the counts within one test can add up.
  TCounterObj counter;
};

// Every cell of the shown table keeps its own direction, so each row reads in
// the window's direction and the per cent sign stays on one side in every
// row, and a mark counted alone stands on a dotted circle; the table's data
// stays as it is.
TEST_F(CounterTest, ShownTableIsolatesEveryCell) {
  TCounterSettings s;
  s.ShowTotal = false;
  // With exclusion off no character of the text is dropped, so each distinct character gets its
  // own row.
  s.Exclude = false;
  // The Arabic comma, a letter and a fathatan (a combining mark).
  const std::string comma = "\xD8\x8C", letter = "\xD9\x83", tanwin = "\xD9\x8B";
  // The letter occurs twice but makes one row, so the table has three rows: the comma, the letter
  // and the lone mark.
  ASSERT_TRUE(Count(comma + letter + letter + tanwin, s).Counted);
  const std::string fsi = "\xE2\x81\xA8", pdi = "\xE2\x81\xA9", circle = "\xE2\x97\x8C";
  const TShownCountTable table = counter.ShownCountAusgabe(s, kPoint);
  const std::string& shown = table.Shown;
  TStrArray lines;
  // TrimRight drops the last line break, so the split gives no empty last line and exactly the
  // three item rows.
  ExplodeAtAllTypesOfLineBreaks(lines, TrimRight(shown));
  ASSERT_EQ(lines.size(), 3u) << shown;
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    EXPECT_TRUE(line.starts_with(fsi)) << line;
    EXPECT_TRUE(line.ends_with("%" + pdi)) << line;
  }
  // The Arabic mark stands on the circle behind an ARABIC LETTER MARK, which
  // lets the text engine shape the cell as Arabic and set the mark over the circle.
  const std::string alm = "\xD8\x9C";
  // The lone fathatan must appear as one isolated cell in which the mark follows the circle.
  EXPECT_NE(shown.find(fsi + alm + circle + tanwin + pdi), std::string::npos) << shown;
  EXPECT_NE(shown.find(fsi + comma + pdi), std::string::npos) << shown;
  // The data for files and the clipboard has no such marks.
  for (const TStrArray& row : counter.GlobalErgAsStrArray2D(s, kPoint))
    for (const std::string& cell : row) EXPECT_EQ(cell.find(fsi), std::string::npos) << cell;
  EXPECT_EQ(counter.CountAusgabe(s, kPoint).find(fsi), std::string::npos);
  // Stripping the shown table's marks must give exactly the stored text that files and the
  // clipboard get.
  EXPECT_EQ(table.Stored(), counter.CountAusgabe(s, kPoint));
}

// The shown table is the stored one with marks that take no room: taking the
// marks out gives the stored table byte for byte, padding included, whatever
// the counted text holds — isolates, circles, Arabic letter marks and word
// joiners that were counted are cells of their own and stay.
TEST_F(CounterTest, TheShownTableWithoutItsMarksIsTheStoredTable) {
  const std::string circle = "\xE2\x97\x8C", acute = "\xCC\x81", grave = "\xCC\x80", fathatan = "\xD9\x8B";
  const std::string fsi = "\xE2\x81\xA8", pdi = "\xE2\x81\xA9", lri = "\xE2\x81\xA6", alm = "\xD8\x9C",
                    joiner = "\xE2\x81\xA0";
  const struct {
    const char* Name;
    std::string Input;
    TCountType Type;
    bool ShowTotal;
  } kCases[] = {
      {"Arabic letters and a lone fathatan", "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8 " + fathatan + " \xD9\x83", ctLetters,
       true},
      {"a lone acute among Latin letters", "abc " + acute + " aab", ctLetters, false},
      {"the circle itself counted", circle + " " + circle + acute + " x", ctLetters, true},
      {"a mark after a letter", "e" + acute + " e", ctLetters, true},
      {"counted isolates", "a" + fsi + "b" + pdi + " " + fsi + " " + pdi + " x", ctLetters, true},
      {"circles with marks as groups", "accent " + circle + acute + " and " + circle + grave, ctDigrams, true},
      {"isolates, marks and joiners as groups", fsi + alm + circle + acute + pdi + " " + lri + joiner + "ab", ctDigrams,
       true},
      {"words of marks", fsi + "word" + pdi + " " + alm + circle + fathatan + " " + joiner + pdi, ctWords, false},
  };
  // Each case counts on the shared counter, and the stored and shown tables are compared as whole
  // texts and then row by row.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    TCounterSettings s;
    s.CountType = c.Type;
    s.ShowTotal = c.ShowTotal;
    s.Exclude = false;
    ASSERT_TRUE(Count(c.Input, s).Counted);
    const std::string stored = counter.CountAusgabe(s, kPoint);
    const TShownCountTable table = counter.ShownCountAusgabe(s, kPoint);
    // Every case holds something the shown table marks, so the two texts must differ before the
    // marks are removed.
    EXPECT_NE(table.Shown, stored);
    EXPECT_EQ(table.Stored(), stored);
    // Each row taken alone gives its stored row.
    TStrArray storedRows, shownRows;
    Explode(storedRows, "\n", stored);
    Explode(shownRows, "\n", table.Shown);
    ASSERT_EQ(storedRows.size(), shownRows.size());
    TFieldMarks marks;
    // Splitting at each line feed leaves an empty piece after the final one, so the loop stops one
    // row short of the end.
    for (size_t r = 0; r + 1 < shownRows.size(); ++r) {
      // RowMarks fills the marks of row r, and AppendWithoutMarks copies the row without them,
      // padding included.
      table.Layout->RowMarks(r, marks);
      std::string row;
      AppendWithoutMarks(shownRows[r], marks, row);
      EXPECT_EQ(row, storedRows[r]);
    }
    // Empties the result before the next case, so its table holds only that case's items.
    counter.ResetCounter();
  }
}

// Tables that the earlier program saved and copied (its English window, which
// showed no marks): the table as counted and the shown table less its marks
// still give them byte for byte.
TEST_F(CounterTest, TablesAsTheEarlierProgramSavedThem) {
  // Opened in binary mode so the bytes of the saved tables, line ends included, reach getline
  // unchanged.
  std::ifstream in(std::string(SYLLABRIX_SOURCE_TESTS) + "/wordgen/counter/data/count_tables_written_before.txt",
                   std::ios::binary);
  ASSERT_TRUE(in) << "fixture missing";
  std::map<std::string, std::string> written;
  std::string line, name;
  while (std::getline(in, line)) {
    // A "## " line names the table that follows; indexing the map creates the entry, so a named
    // table is present even if no line follows it.
    if (line.starts_with("## ")) {
      name = line.substr(3);
      written[name];
      continue;
    }
    // Every other line joins the current table with its line feed restored; a line before any
    // heading would go under the empty name and fail the size check below.
    written[name] += line + "\n";
  }
  const std::string mixed =
      "Hello 123 \xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 world \xD8\xB9\xD8\xA7\xD9\x84\xD9\x85\xD8\x8C hello "
      "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7!";
  const std::string arabic =
      "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8\xD8\x8C \xD9\x82\xD9\x84\xD9\x85\xD9\x8C "
      "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8\xD9\x8C\xD8\x8C \xD8\xA8\xD9\x8A\xD8\xAA \xD9\x84\xD8\xA7 "
      "\xD8\xA7\xD9\x84\xD8\xA5\xD8\xAC\xD9\x85\xD8\xA7\xD9\x84\xD9\x8A";
  const std::string latin =
      "The quick brown fox jumps over the lazy dog. Stra\xC3\x9F"
      "e, caf\xC3\xA9 na\xC3\xAFve e\xCC\x81t\xC3\xA9 \xC3\x86sir!";
  const struct {
    const char* Name;
    std::string Text;
    TCountType Type;
    bool Positions, Total;
    int32_t Places;
    TCountSorting Sorting;
  } kCases[] = {
      {"letters of a mixed text", mixed, ctLetters, false, true, 2, csCharUp},
      {"words of a mixed text", mixed, ctWords, false, true, 2, csFreqDown},
      {"letters of an Arabic text", arabic, ctLetters, false, true, 2, csCharUp},
      {"words of an Arabic text", arabic, ctWords, false, false, 3, csCharUp},
      {"two-letter groups of an Arabic text", arabic, ctDigrams, false, true, 2, csCharUp},
      {"letters of a Latin text", latin, ctLetters, false, true, 1, csFreqDown},
      {"three-letter groups with positions", latin, ctTrigrams, true, true, 2, csCharUp},
      {"words of a Latin text", latin, ctWords, false, false, 0, csOccurence},
  };
  // Each named table in the file must match exactly one case, and each case exactly one table.
  ASSERT_EQ(written.size(), std::size(kCases));
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    // A fresh counter for each case, so no earlier result leaks into the table.
    TCounterObj fresh;
    TCounterSettings s;
    s.CountType = c.Type;
    s.CountPositions = c.Positions;
    s.ShowTotal = c.Total;
    s.PercentDecimalPlaces = c.Places;
    s.Sorting = c.Sorting;
    ASSERT_TRUE(fresh.Count(c.Text, s, kPoint).Counted);
    EXPECT_EQ(fresh.CountAusgabe(s, kPoint), written[c.Name]);
    EXPECT_EQ(fresh.ShownCountAusgabe(s, kPoint).Stored(), written[c.Name]);
  }
}

// Default settings upper-case letters and drop the comma and the exclamation mark, leaving 10
// letters: L gives 4 of 10 = 40.00% and each other letter 2 of 10 = 20.00%. The columns are padded
// to the widest cell, "Total".
TEST_F(CounterTest, DefaultsGiveTheExactTable) {
  TCounterSettings s;
  auto out = Count("Hello, hello!", s);
  ASSERT_TRUE(out.Counted);
  EXPECT_EQ(out.Output,
            "E       2  20.00%\n"
            "H       2  20.00%\n"
            "L       4  40.00%\n"
            "O       2  20.00%\n"
            "Total  10        \n");
  // The base of the percentages is the number of letters counted.
  EXPECT_EQ(counter.GlobalErgCount, 10);
  EXPECT_EQ(counter.GlobalErg.Items, Pairs({{"E", 2}, {"H", 2}, {"L", 4}, {"O", 2}}));

  // The same text counted again shows 2 per letter again, so the default replaces the result;
  // kComma changes only the decimal sign.
  out = Count("Hello, hello!", s, kComma);
  EXPECT_EQ(out.Output,
            "E       2  20,00%\n"
            "H       2  20,00%\n"
            "L       4  40,00%\n"
            "O       2  20,00%\n"
            "Total  10        \n");
}

// An empty text is refused: Counted is false, a message comes back, and the earlier result of
// "abc", base 3, stays as it was.
TEST_F(CounterTest, EmptyInputShowsTheMessageAndKeepsTheResult) {
  TCounterSettings s;
  Count("abc", s);
  auto before = counter.GlobalErg.Items;
  auto out = Count("", s);
  EXPECT_FALSE(out.Counted);
  EXPECT_EQ(out.MessageCaption, "Information");
  EXPECT_EQ(out.MessageText, SprText(990));
  EXPECT_EQ(out.MessageText, "Please copy or load a text into the field \"Input\" first.");
  EXPECT_EQ(counter.GlobalErg.Items, before);
  EXPECT_EQ(counter.GlobalErgCount, 3);

  // Blanks only are a text: counted, giving an empty table.
  out = Count("   ", s);
  EXPECT_TRUE(out.Counted);
  EXPECT_EQ(out.Output, "");
  EXPECT_TRUE(counter.GlobalErg.Items.empty());
}

// Two accumulating counts of 10 letters double every pair and the base: 10 + 10 = 20.
TEST_F(CounterTest, AccumulateResetAndReplace) {
  TCounterSettings s;
  s.ResetCounter = false;
  Count("Hello, hello!", s);
  Count("Hello, hello!", s);
  EXPECT_EQ(counter.GlobalErg.Items, Pairs({{"E", 4}, {"H", 4}, {"L", 8}, {"O", 4}}));
  EXPECT_EQ(counter.GlobalErgCount, 20);

  // Replace mode: a second count shows what the first one showed.
  s.ResetCounter = true;
  // With ResetCounter set, each count replaces the last one, so the base stays 10.
  auto first = Count("Hello, hello!", s).Output;
  EXPECT_EQ(Count("Hello, hello!", s).Output, first);
  EXPECT_EQ(counter.GlobalErgCount, 10);

  // The reset command empties the result but keeps the base; an accumulating
  // count after it equals a single count.
  s.ResetCounter = false;
  Count("xyz", s);
  // The base of 13, from 10 plus the 3 letters of "xyz", is still there after the reset, yet the
  // next accumulating count shows the table of a single count.
  counter.ResetCounter();
  EXPECT_TRUE(counter.GlobalErg.Items.empty());
  EXPECT_EQ(counter.GlobalErgCount, 13);
  EXPECT_EQ(Count("Hello, hello!", s).Output, first);
}

// In occurrence order a second count raises A where it stands and appends the new C at the end: B
// 1, A 2, C 1.
TEST_F(CounterTest, AccumulateKeepsTheOrderAndAppendsNewItems) {
  TCounterSettings s;
  s.ResetCounter = false;
  s.Sorting = csOccurence;
  Count("BA", s);
  Count("CA", s);
  EXPECT_EQ(counter.GlobalErg.Items, Pairs({{"B", 1}, {"A", 2}, {"C", 1}}));
}

// One count on a fresh counter: the pairs it leaves.
struct PipelineCase {
  // Each case changes the default settings through set, and expected lists the pairs that one
  // count leaves, as count and item.
  const char* name;
  std::string input;
  std::function<void(TCounterSettings&)> set;
  TIntStrArray expected;
};

TEST_F(CounterTest, PipelineTable) {
  const std::string bigS = "\xE1\xBA\x9E";  // ẞ
  const std::vector<PipelineCase> cases = {
      {"words combine case", "Der der DER", [](auto& s) { s.CountType = ctWords; }, Pairs({{"DER", 3}})},
      {"words keep case without combining", "Der der DER",
       [](auto& s) {
         s.CountType = ctWords;
         // With cases kept apart the three spellings stay separate items, each counted once.
         s.CombineLowUp = false;
       },
       Pairs({{"DER", 1}, {"der", 1}, {"Der", 1}})},
      {"sharp s as capital sharp s", "Straße", [](auto&) {},
       Pairs({{"A", 1}, {"E", 1}, {"R", 1}, {"S", 1}, {"T", 1}, {bigS, 1}})},
      {"sharp s as SS", "Straße", [](auto& s) { s.ReplaceCapitalSharpS = true; },
       Pairs({{"A", 1}, {"E", 1}, {"R", 1}, {"S", 3}, {"T", 1}})},
      {"sharp s kept small", "Straße", [](auto& s) { s.AlwaysCountSmallSharpS = true; },
       Pairs({{"A", 1}, {"E", 1}, {"R", 1}, {"S", 1}, {"ß", 1}, {"T", 1}})},
      {"small sharp s turns a capital one small too", "ẞß", [](auto& s) { s.AlwaysCountSmallSharpS = true; },
       Pairs({{"ß", 2}})},
      {"capital sharp s alone stays", "ẞ", [](auto& s) { s.AlwaysCountSmallSharpS = true; }, Pairs({{bigS, 1}})},
      {"character list order, without zeros", "DAD",
       [](auto& s) {
         s.Sorting = csCharList;
         s.OnlyCount = true;
         // Only A to D are counted, and the rows follow the list's order; B and C never occur and
         // get no pair.
         s.OnlyChars = "ABCD";
       },
       Pairs({{"A", 1}, {"D", 2}})},
      {"character list order, with zeros", "DAD",
       [](auto& s) {
         s.Sorting = csCharList;
         s.OnlyCount = true;
         s.OnlyChars = "ABCD";
         // AddAllCountedChars adds a zero pair for every listed character that did not occur.
         s.AddAllCountedChars = true;
       },
       Pairs({{"A", 1}, {"B", 0}, {"C", 0}, {"D", 2}})},
      {"character list order for digrams", "abba",
       [](auto& s) {
         s.Sorting = csCharList;
         s.OnlyCount = true;
         s.OnlyChars = "ab";
         // For digrams the list order applies to each place of the pair: "ABBA" gives AB, BA and
         // BB, with no zero pairs because the extension is off.
         s.CountType = ctDigrams;
       },
       Pairs({{"AB", 1}, {"BA", 1}, {"BB", 1}})},
      {"extension with a lower-case list", "AB",
       [](auto& s) {
         s.AddAllCountedChars = true;
         // The extension takes the list as written, so a and b get zero pairs beside the counted A
         // and B.
         s.OnlyChars = "ab";
       },
       Pairs({{"a", 0}, {"A", 1}, {"b", 0}, {"B", 1}})},
      {"extension skips present items, digrams", "ABA",
       [](auto& s) {
         s.AddAllCountedChars = true;
         s.OnlyChars = "AB";
         s.CountType = ctDigrams;
         // In occurrence order the counted AB and BA come first, followed by zero pairs for the
         // digrams of the list that did not occur, AA and BB.
         s.Sorting = csOccurence;
       },
       Pairs({{"AB", 1}, {"BA", 1}, {"AA", 0}, {"BB", 0}})},
      {"extension for words adds the characters", "A B",
       [](auto& s) {
         s.AddAllCountedChars = true;
         s.OnlyChars = "ABC";
         s.CountType = ctWords;
         // For words the extension adds the list's single characters; C did not occur and gets 0.
         s.Sorting = csOccurence;
       },
       Pairs({{"A", 1}, {"B", 1}, {"C", 0}})},
      {"extension reads an invalid byte of the list as U+FFFD", "A",
       [](auto& s) {
         s.AddAllCountedChars = true;
         s.OnlyChars = "A\xFF";
         // The lone \xFF byte is not valid UTF-8 and is read as U+FFFD, which gets a zero pair of
         // its own.
         s.Sorting = csOccurence;
       },
       Pairs({{"A", 1}, {"\xEF\xBF\xBD", 0}})},
      {"extension adds nothing to syllables", "HALLO",
       [](auto& s) {
         s.AddAllCountedChars = true;
         // Syllables get no extension, so only the syllables of the text appear.
         s.CountType = ctSyllables;
       },
       Pairs({{"HAL", 1}, {"LO", 1}})},
      {"quicksort tie order by count down", "AABCCDEE", [](auto& s) { s.Sorting = csFreqDown; },
       Pairs({{"C", 2}, {"E", 2}, {"A", 2}, {"D", 1}, {"B", 1}})},
      {"count up", "AABCCC", [](auto& s) { s.Sorting = csFreqUp; }, Pairs({{"B", 1}, {"A", 2}, {"C", 3}})},
      {"items down", "ABCA", [](auto& s) { s.Sorting = csCharDown; }, Pairs({{"C", 1}, {"B", 1}, {"A", 2}})},
      {"occurrence order", "CBCA", [](auto& s) { s.Sorting = csOccurence; }, Pairs({{"C", 2}, {"B", 1}, {"A", 1}})},
      {"minimum frequency 10 % of 25", "AAABBCCCCCCCCCCDDDDDDDDDD", [](auto& s) { s.MinFrequence = "10"; },
       Pairs({{"A", 3}, {"C", 10}, {"D", 10}})},
      {"minimum frequency with a decimal comma", "AAABBCCCCCCCCCCDDDDDDDDDD", [](auto& s) { s.MinFrequence = "10,0"; },
       Pairs({{"A", 3}, {"C", 10}, {"D", 10}})},
      {"absolute minimum frequency", "AAABBCCCCCCCCCCDDDDDDDDDD",
       [](auto& s) {
         s.MinIsPercent = false;
         s.MinFrequence = "10";
         // MinFrequenceInt 3 works as an absolute floor: B, counted twice, is dropped.
         s.MinFrequenceInt = 3;
       },
       Pairs({{"A", 3}, {"C", 10}, {"D", 10}})},
      {"minimum length with positions", "AB",
       [](auto& s) {
         s.CountPositions = true;
         // The single letters are kept even though MinLength is 2, because positions are counted.
         s.MinLength = 2;
       },
       Pairs({{"A_1", 1}, {"B_2", 1}})},
      {"minimum length removes short words", "a bb ccc",
       [](auto& s) {
         s.CountType = ctWords;
         // The word "a" is shorter than 2 characters and is dropped.
         s.MinLength = 2;
       },
       Pairs({{"BB", 1}, {"CCC", 1}})},
      {"starting with", "AB AC BA",
       [](auto& s) {
         s.CountType = ctWords;
         s.OnlyElementsStartingWith = "A";
       },
       Pairs({{"AB", 1}, {"AC", 1}})},
      {"ending with", "AB AC BA",
       [](auto& s) {
         s.CountType = ctWords;
         s.OnlyElementsEndingWith = "A";
       },
       Pairs({{"BA", 1}})},
      {"containing", "AB AC BA",
       [](auto& s) {
         s.CountType = ctWords;
         s.OnlyElementsContaining = "C";
       },
       Pairs({{"AC", 1}})},
      {"filter text is not upper-cased",
       "AB AC BA",
       [](auto& s) {
         s.CountType = ctWords;
         // The items are upper-cased but the filter is not, so "a" matches nothing: the result is
         // empty while Counted stays true.
         s.OnlyElementsStartingWith = "a";
       },
       {}},
      {"filter without case", "AB AC BA",
       [](auto& s) {
         s.CountType = ctWords;
         s.OnlyElementsStartingWith = "a";
         // Turning OnlyElementsCase off compares without case, so "a" matches AB and AC.
         s.OnlyElementsCase = false;
       },
       Pairs({{"AB", 1}, {"AC", 1}})},
      {"filter as regular expression", "AB AC BA",
       [](auto& s) {
         s.CountType = ctWords;
         s.OnlyElementsContaining = "[BC]$";
         // With OnlyElementsRegex set the containing filter is a regular expression, and [BC]$
         // keeps the words that end in B or C.
         s.OnlyElementsRegex = true;
       },
       Pairs({{"AB", 1}, {"AC", 1}})},
      {"filters apply in turn", "ABC ABD XBC",
       [](auto& s) {
         s.CountType = ctWords;
         s.OnlyElementsStartingWith = "A";
         // Both filters must pass: ABD fails the ending and XBC fails the start.
         s.OnlyElementsEndingWith = "C";
       },
       Pairs({{"ABC", 1}})},
      {"regex whole matches", "a1b22c333",
       [](auto& s) {
         s.UseRegex = true;
         s.RegexExpr = "[0-9]+";
         s.RegexBrackets = false;
         // With RegexBrackets off the whole matches 1, 22 and 333 are counted as letters, giving
         // one 1, two 2s and three 3s; exclusion is off, so the digits stay.
         s.Exclude = false;
       },
       Pairs({{"1", 1}, {"2", 2}, {"3", 3}})},
      {"regex groups of a pattern without groups",
       "a1b22c333",
       [](auto& s) {
         s.UseRegex = true;
         s.RegexExpr = "[0-9]+";
         // Left at its default, RegexBrackets takes the groups of each match, and [0-9]+ has none,
         // so nothing is counted.
         s.Exclude = false;
       },
       {}},
      {"regex groups", "a1b22c333",
       [](auto& s) {
         s.UseRegex = true;
         s.RegexExpr = "[a-z]([0-9]+)";
         // The group holds only the digits after each letter, so a, b and c are not counted.
         s.Exclude = false;
       },
       Pairs({{"1", 1}, {"2", 2}, {"3", 3}})},
      {"regex that does not compile",
       "a1b22c333",
       [](auto& s) {
         s.UseRegex = true;
         s.RegexExpr = "([0-9";
         s.RegexBrackets = false;
         // A pattern that does not compile leaves an empty result, but the count still reports
         // Counted.
         s.Exclude = false;
       },
       {}},
      {"regex off ignores the pattern", "ab", [](auto& s) { s.RegexExpr = "x"; }, Pairs({{"A", 1}, {"B", 1}})},
      {"empty pattern ignores the filter", "ab", [](auto& s) { s.UseRegex = true; }, Pairs({{"A", 1}, {"B", 1}})},
      {"umlauts as alternative writing", "Äpfel grün",
       [](auto& s) {
         s.CountType = ctWords;
         s.CombineLowUp = false;
         s.ReplaceUmlauts = true;
         // With cases kept apart, the replaced umlauts show as Ae and ue.
         s.Sorting = csOccurence;
       },
       Pairs({{"Aepfel", 1}, {"gruen", 1}})},
      {"accents as base letters", "Café",
       [](auto& s) {
         s.CountType = ctWords;
         s.CombineLowUp = false;
         s.ReplaceAccents = true;
       },
       Pairs({{"Cafe", 1}})},
      {"exclusion off counts digits", "a1", [](auto& s) { s.Exclude = false; }, Pairs({{"1", 1}, {"A", 1}})},
      {"only-counted list is upper-cased with the text", "abcx",
       [](auto& s) {
         s.OnlyCount = true;
         // The list "ab" is upper-cased along with the text, so A and B are admitted and C and X
         // are not.
         s.OnlyChars = "ab";
       },
       Pairs({{"A", 1}, {"B", 1}})},
      {"syllables", "Hallo Welt", [](auto& s) { s.CountType = ctSyllables; },
       Pairs({{"HAL", 1}, {"LO", 1}, {"WELT", 1}})},
      {"trigrams", "Hello", [](auto& s) { s.CountType = ctTrigrams; }, Pairs({{"ELL", 1}, {"HEL", 1}, {"LLO", 1}})},
      {"blanks counted", "a b", [](auto& s) { s.CountBlanks = true; }, Pairs({{" ", 1}, {"A", 1}, {"B", 1}})},
      {"unknown count type counts nothing",
       "abc",
       [](auto& s) { s.CountType = static_cast<TCountType>(ctSyllables + 1); },
       {}},
  };
  for (const auto& c : cases) {
    TCounterObj fresh;
    TCounterSettings s;
    c.set(s);
    auto out = fresh.Count(c.input, s, kPoint);
    EXPECT_TRUE(out.Counted) << c.name;
    EXPECT_EQ(fresh.GlobalErg.Items, c.expected) << c.name;
  }
}

// A NUL in the text is a blank, as a tab is: every kind of count reads the
// whole text and counts the NUL where it counts a tab, with each option that
// changes the text on its way to the count.
TEST_F(CounterTest, ANulCountsAsATabInEveryKind) {
  const std::string nul(1, '\0');
  const std::vector<std::string> texts = {"alpha beta" + nul + "gamma delta\nepsilon zeta",
                                          "Grüße" + nul + "café" + nul + nul + "Straße élan\nÄrger",
                                          "alphabet\xFF" + nul + "centaur\xC3" + nul + "elephant giraffe"};
  struct TOption {
    const char* Name;
    std::function<void(TCounterSettings&)> Apply;
  };
  const std::vector<TOption> options = {
      {"as set", [](TCounterSettings&) {}},
      {"cases apart", [](TCounterSettings& s) { s.CombineLowUp = false; }},
      {"positions", [](TCounterSettings& s) { s.CountPositions = true; }},
      {"blanks counted", [](TCounterSettings& s) { s.CountBlanks = true; }},
      {"umlauts replaced", [](TCounterSettings& s) { s.ReplaceUmlauts = true; }},
      {"accents replaced", [](TCounterSettings& s) { s.ReplaceAccents = true; }},
      {"sharp s kept small", [](TCounterSettings& s) { s.AlwaysCountSmallSharpS = true; }},
      {"regular expression",
       [](TCounterSettings& s) {
         s.UseRegex = true;
         s.RegexExpr = "\\w+";
         s.RegexBrackets = false;
       }},
      {"regular expression, brackets",
       [](TCounterSettings& s) {
         s.UseRegex = true;
         s.RegexExpr = "-?(\\w+)";
       }},
      {"character list order", [](TCounterSettings& s) { s.Sorting = csCharList; }},
  };
  // Every count type from words to syllables, with every option on every text: 8 kinds × 10
  // options × 3 texts gives 240 pairs of counts.
  for (int32_t kind = ctWords; kind <= ctSyllables; ++kind) {
    for (const TOption& option : options) {
      for (const std::string& text : texts) {
        SCOPED_TRACE(::testing::Message() << "kind " << kind << ", " << option.Name << ", " << text.substr(0, 5));
        TCounterSettings s;
        s.CountType = static_cast<TCountType>(kind);
        option.Apply(s);
        std::string tabbed = text;
        // The reference text has each NUL turned into a tab, and the original text must then leave
        // the same pairs.
        std::replace(tabbed.begin(), tabbed.end(), '\0', '\t');
        ASSERT_TRUE(Count(tabbed, s).Counted);
        const TIntStrArray withTab = counter.GlobalErg.Items;
        // A result that is not empty keeps the check below from passing on two empty results.
        ASSERT_FALSE(withTab.empty());
        // The default replaces the result, so the second count leaves only its own pairs to
        // compare.
        ASSERT_TRUE(Count(text, s).Counted);
        EXPECT_EQ(counter.GlobalErg.Items, withTab);
      }
    }
  }
  // The words of the first text, all six of them.
  TCounterSettings words;
  words.CountType = ctWords;
  const TCountOutcome outcome = Count(texts[0], words);
  // The NUL separates "beta" from "gamma" as a blank would, giving six words in alphabetical
  // order.
  EXPECT_EQ(counter.GlobalErg.Items,
            Pairs({{"ALPHA", 1}, {"BETA", 1}, {"DELTA", 1}, {"EPSILON", 1}, {"GAMMA", 1}, {"ZETA", 1}}));
  // Sum adds the counts of all pairs: six words counted once each.
  EXPECT_EQ(counter.GlobalErg.Sum(), 6);
  EXPECT_NE(outcome.Output.find("ZETA"), std::string::npos);
}

// With ß excluded, STRASSE keeps its three S, because the ß of the list does not touch S.
TEST_F(CounterTest, ExcludedSharpSTakesTheSameWayAsTheText) {
  TCounterSettings s;
  s.ExcludeChars = "ß";
  Count("STRASSE", s);
  EXPECT_EQ(counter.GlobalErg.GetInt("S", 0), 3);

  // The text's ß becomes ẞ and the list's too: excluded, the S of STRA stays.
  Count("Straße", s);
  EXPECT_EQ(counter.GlobalErg.Items, Pairs({{"A", 1}, {"E", 1}, {"R", 1}, {"S", 1}, {"T", 1}}));
  // Keeping the sharp s small changes nothing here, since the text and the list still take the
  // same form and the sharp s stays excluded.
  s.AlwaysCountSmallSharpS = true;
  Count("Straße", s);
  EXPECT_EQ(counter.GlobalErg.Items, Pairs({{"A", 1}, {"E", 1}, {"R", 1}, {"S", 1}, {"T", 1}}));

  // Only-counted list holding ß: the text's sharp s is admitted as ẞ, the S is not.
  TCounterSettings only;
  only.OnlyCount = true;
  only.OnlyChars = "ßa";
  Count("Straße", only);
  EXPECT_EQ(counter.GlobalErg.Items, Pairs({{"A", 1}, {"\xE1\xBA\x9E", 1}}));
}

TEST_F(CounterTest, RegexMatchesGoToTheDialogCallback) {
  std::vector<std::string> shown;
  counter.OnShowMatches = [&](const std::string& m) { shown.push_back(m); };
  TCounterSettings s;
  s.UseRegex = true;
  s.RegexExpr = "[0-9]+";
  s.RegexBrackets = false;
  Count("a1b22c333", s);
  // Nothing is shown while RegexShowMatches is off.
  EXPECT_TRUE(shown.empty());  // the dialog setting is off
  s.RegexShowMatches = true;
  Count("a1b22c333", s);
  s.RegexExpr = "x+";
  // A pattern with no match still calls back, with an empty string; the matches of a count are
  // joined by line feeds.
  Count("a1b22c333", s);
  EXPECT_EQ(shown, (std::vector<std::string>{"1\n22\n333", ""}));
}

TEST_F(CounterTest, TableColumnsPercentBaseAndTotal) {
  TCounterSettings s;
  s.ShowNumber = false;
  s.ShowFrequency = false;
  // Without the number and frequency columns each row holds only the padded item, yet the total
  // row still shows the base of 10.
  EXPECT_EQ(Count("Hello, hello!", s).Output,
            "E    \n"
            "H    \n"
            "L    \n"
            "O    \n"
            "Total  10  \n");

  // Percentages on the base of every counted item, or of those shown.
  TCounterSettings f;
  f.OnlyElementsStartingWith = "A";
  // Only A passes the filter, but by default the base is all 4 counted letters, so 3 of 4 is
  // 75.00%; the total row shows the 3 that are listed.
  EXPECT_EQ(Count("AAAB", f).Output,
            "A      3  75.00%\n"
            "Total  3        \n");
  EXPECT_EQ(counter.GlobalErgAsStrArray2D(f, kPoint), (TStrArray2D{{"A", "3", "75.00%"}}));
  // With OldBasis off the base is the listed items, so 3 of 3 is 100.00%.
  f.OldBasis = false;
  EXPECT_EQ(counter.GlobalErgAsStrArray2D(f, kPoint), (TStrArray2D{{"A", "3", "100.00%"}}));
  f.PercentDecimalPlaces = 0;
  EXPECT_EQ(counter.GlobalErgAsStrArray2D(f, kPoint), (TStrArray2D{{"A", "3", "100%"}}));
  // A negative number of places is treated like 0.
  f.PercentDecimalPlaces = -3;
  EXPECT_EQ(counter.GlobalErgAsStrArray2D(f, kPoint), (TStrArray2D{{"A", "3", "100%"}}));
  f.PercentDecimalPlaces = 4;
  f.OldBasis = true;
  EXPECT_EQ(counter.GlobalErgAsStrArray2D(f, kComma), (TStrArray2D{{"A", "3", "75,0000%"}}));
  f.ShowNumber = false;
  // Without the number column a row holds only the item and its percentage.
  EXPECT_EQ(counter.GlobalErgAsStrArray2D(f, kPoint), (TStrArray2D{{"A", "75.0000%"}}));

  // No total row without the setting, and none for an empty result.
  f.ShowTotal = false;
  f.ShowNumber = true;
  f.PercentDecimalPlaces = 2;
  EXPECT_EQ(counter.CountAusgabe(f, kPoint), "A  3  75.00%\n");
  counter.ResetCounter();
  // An empty result gives no text at all, not even a total row.
  EXPECT_EQ(counter.CountAusgabe(TCounterSettings{}, kPoint), "");

  // A base of 0 writes every percentage as 0.
  counter.GlobalErg.Add(0, "A");
  // With a base of 0 no share can be computed, so each percentage reads 0 with the set number of
  // places and the set decimal sign.
  counter.GlobalErgCount = 0;
  EXPECT_EQ(counter.GlobalErgAsStrArray2D(TCounterSettings{}, kPoint), (TStrArray2D{{"A", "0", "0.00%"}}));
  EXPECT_EQ(counter.GlobalErgAsStrArray2D(TCounterSettings{}, kComma), (TStrArray2D{{"A", "0", "0,00%"}}));
}

TEST_F(CounterTest, WideCharactersAreAlignedByCharacterCount) {
  TCounterSettings s;
  s.CountType = ctWords;
  s.Sorting = csOccurence;
  // Padding counts characters, not bytes: МИР takes 6 bytes but 3 characters, so it gets the same
  // 4 spaces as the 2-letter AB gets 5, and both line up under Total.
  EXPECT_EQ(Count("мир ab", s).Output,
            "МИР    1  50.00%\n"
            "AB     1  50.00%\n"
            "Total  2        \n");
}

TEST_F(CounterTest, ExactMinimumFrequencyLimit) {
  // 3000 counts at 0.3 % give exactly 9: an item counted 9 times stays.
  TCounterSettings s;
  s.MinFrequence = "0.3";
  // 9 + 2983 + 8 = 3000 letters, and 0.3 % of 3000 is 9, so C with 8 drops out.
  Count(std::string(9, 'A') + std::string(2983, 'B') + std::string(8, 'C'), s);
  EXPECT_EQ(counter.GlobalErg.Items, Pairs({{"A", 9}, {"B", 2983}}));

  struct LimitCase {
    std::string text;
    int32_t sum;
    std::optional<int64_t> limit;
  };
  constexpr int64_t kHuge = std::numeric_limits<int64_t>::max();
  // The limit is the share of the sum rounded up. 10 % of 25 is 2.5, giving 3; a hair above 0.3 %
  // of 3000 gives 10 and a hair below gives 9; 50 % of -3 is -1.5, giving -1. Results beyond int32
  // stay exact, huge ones stop at the int64 maximum, and zero, negative or unparsable texts give
  // no limit.
  const std::vector<LimitCase> cases = {
      {"0.3", 3000, 9},
      {"0,3", 3000, 9},
      {"3e-1", 3000, 9},
      {"0.03E1", 3000, 9},
      {"10", 25, 3},
      {" 10.00 ", 25, 3},
      {"0.30000000000001", 3000, 10},
      {"0.29999999999999", 3000, 9},
      {"12.", 100, 12},
      {".5", 1000, 5},
      {"100", 2147483647, 2147483647},
      {"200", 2147483647, 4294967294},
      {"1e30", 5, kHuge},
      {"1e-30", 5, 1},
      {"1e999999999999", 5, kHuge},
      {"50", -3, -1},
      {"100", 0, 0},
      {"+1", 100, 1},
      {"0", 100, std::nullopt},
      {"0.00", 100, std::nullopt},
      {"-5", 100, std::nullopt},
      {"abc", 100, std::nullopt},
      {"", 100, std::nullopt},
      {"1.2.3", 100, std::nullopt},
      {"1e", 100, std::nullopt},
      {"1 %", 100, std::nullopt},
      {".", 100, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TCounterObj::MinFrequencyLimit(c.text, c.sum), c.limit) << c.text << " of " << c.sum;
  }

  // A limit beyond every count removes every pair.
  s.MinFrequence = "1e30";
  EXPECT_EQ(Count("AB", s).Output, "");
}

TEST_F(CounterTest, DefaultExcludedCharacters) {
  // The default list holds 59 characters, and the code points below are compared in order, so the
  // order of the list is checked as well.
  const std::string& chars = CountExcludeCharsDefault();
  EXPECT_EQ(UTF8Length(chars), 59u);
  const std::u32string expected = {
      0x2E,   0x3F, 0x21,   0x3A, 0x2C, 0x3B, 0x2D, 0x5F,   0x2015, 0x22, 0x27,   0x2019, 0x2018, 0x201C, 0x201D,
      0x201E, 0xA7, 0x20AC, 0x24, 0xA3, 0x25, 0x26, 0x2014, 0x2F,   0x5C, 0x2044, 0x28,   0x29,   0x5B,   0x5D,
      0x7B,   0x7D, 0x2B,   0x2A, 0x7E, 0x23, 0xB4, 0x60,   0x5E,   0xB0, 0x2022, 0x2026, 0x3D,   0x3C,   0x3E,
      0xAB,   0xBB, 0x2013, 0x7C, U'0', U'1', U'2', U'3',   U'4',   U'5', U'6',   U'7',   U'8',   U'9'};
  EXPECT_EQ(UTF8ToUTF32(chars), expected);
  // A default-built settings object starts with this list as its excluded characters.
  EXPECT_EQ(TCounterSettings{}.ExcludeChars, chars);
}

TEST_F(CounterTest, LargePreFillAndExtensionFinish) {
  // Every character of the ten toggle groups of the settings, in triples.
  std::string chars =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
      "ÄÖÜ"
      "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
      "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ"
      "აბგდევზთიკლმნოპჟრსტუფქღყშჩცძწჭხჯჰ"
      "abcdefghijklmnopqrstuvwxyz"
      "äöü"
      "абвгдеёжзийклмнопрстуфхцчшщъыьэюя"
      "αβγδεζηθικλμνξοπρσςτυφχψω"
      "0123456789";
  // The full list has 216 characters, and only its length is checked here.
  ASSERT_EQ(UTF8Length(chars), 216u);
  // A smaller list keeps the sanitizer build quick; the bench times the full one.
  std::string part =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
      "ÄÖÜ"
      "αβγδεζηθικλμνξοπρσςτυφχψω";
  TCounterSettings s;
  s.CountType = ctTrigrams;
  s.Sorting = csCharList;
  s.OnlyCount = true;
  s.OnlyChars = part;
  s.CombineLowUp = false;
  s.AddAllCountedChars = true;
  Count("ABA", s);
  const size_t k = UTF8Length(part);
  // 26 Latin capitals, 3 umlauts and 25 small Greek letters make 54.
  ASSERT_EQ(k, 54u);
  // Every trigram over the 54 characters gets a pair: 54 × 54 × 54 = 157464.
  ASSERT_EQ(counter.GlobalErg.Items.size(), k * k * k);
  EXPECT_EQ(counter.GlobalErg.Items[0], (TIntStr{0, "AAA"}));
  // In list order an index reads as three digits in base k: ABA is 0·k² + 1·k + 0 = k.
  EXPECT_EQ(counter.GlobalErg.Items[k], (TIntStr{1, "ABA"}));
  EXPECT_EQ(counter.GlobalErg.Items.back(), (TIntStr{0, "ωωω"}));

  s.Sorting = csOccurence;
  Count("ABA", s);
  ASSERT_EQ(counter.GlobalErg.Items.size(), k * k * k);
  // In occurrence order the counted ABA leads and the zero pairs follow in list order, starting
  // with AAA.
  EXPECT_EQ(counter.GlobalErg.Items[0], (TIntStr{1, "ABA"}));
  EXPECT_EQ(counter.GlobalErg.Items[1], (TIntStr{0, "AAA"}));
}

// Random settings on random texts: every count ends with a table whose
// lines all end with a line feed, and whose items are valid UTF-8.
TEST_F(CounterTest, CraftedWordOrderSortsQuickly) {
  // Distinct words in an order built against the sort's middle pivot took
  // seconds to sort alphabetically.
  const std::vector<std::string> words = sortadversary::Words(320000);
  std::string text;
  for (const auto& w : words) text += w + ' ';
  TCounterSettings s;
  s.CountType = ctWords;
  s.Sorting = csCharUp;
  // With cases kept apart no two words merge, so the count below must equal the number of words.
  s.CombineLowUp = false;
  ASSERT_TRUE(Count(text, s).Counted);
  ASSERT_EQ(counter.GlobalErg.Count(), 320000);
  // Every item must be strictly greater than the one before it, with no ties.
  for (int32_t k = 1; k < counter.GlobalErg.Count(); ++k)
    ASSERT_LT(counter.GlobalErg.Items[k - 1].Str, counter.GlobalErg.Items[k].Str);
}

TEST_F(CounterTest, RandomSettingsAndTexts) {
  // A fixed seed makes the 300 rounds the same in every run.
  TSeededRandom rnd(5);
  const std::vector<std::string> pieces = {
      "a", "B", " ", "\n", "ß", "ẞ", "Ä", "é", "ω", "1", ",", "\xFF", "ch", "SCH", std::string(1, '\0')};
  // The patterns include an empty one and one that does not compile.
  const std::vector<std::string> patterns = {"", "[a-z]+", "(a)(b)?", "([0-9", "\\w"};
  auto flag = [&] { return rnd.Random(2) == 1; };
  for (int round = 0; round < 300; ++round) {
    std::string text;
    const size_t len = 1 + rnd.Random(30);
    for (size_t i = 0; i < len; ++i) text += pieces[rnd.Random(pieces.size())];
    TCounterSettings s;
    // The count type is drawn from words up to syllables, and the sorting below from csCharUp up
    // to csCharList.
    s.CountType = static_cast<TCountType>(rnd.Random(ctSyllables + 1));
    s.CountBlanks = flag();
    s.CountPositions = flag();
    s.ResetCounter = flag();
    s.Exclude = flag();
    s.OnlyCount = flag();
    s.OnlyChars = flag() ? "abß" : "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    s.UseRegex = rnd.Random(4) == 0;
    s.RegexExpr = patterns[rnd.Random(patterns.size())];
    s.RegexBrackets = flag();
    s.CombineLowUp = flag();
    s.ReplaceUmlauts = flag();
    s.ReplaceAccents = flag();
    s.ReplaceCapitalSharpS = flag();
    s.AlwaysCountSmallSharpS = flag();
    s.Sorting = static_cast<TCountSorting>(rnd.Random(csCharList + 1));
    s.ShowNumber = flag();
    s.ShowFrequency = flag();
    s.ShowTotal = flag();
    s.AddAllCountedChars = flag();
    s.MinLength = static_cast<int32_t>(rnd.Random(4));
    s.MinFrequence = flag() ? "0.00" : "12,5";
    s.MinFrequenceInt = static_cast<int32_t>(rnd.Random(3));
    s.MinIsPercent = flag();
    s.OnlyElementsContaining = rnd.Random(4) == 0 ? "A" : "";
    s.OnlyElementsCase = flag();
    s.OldBasis = flag();
    // The number of places runs from -3 to 21, so negative values occur too.
    s.PercentDecimalPlaces = static_cast<int32_t>(rnd.Random(25)) - 3;
    auto out = Count(text, s, flag() ? kPoint : kComma);
    ASSERT_TRUE(out.Counted);
    // Any table that is not empty must end with a line feed.
    ASSERT_TRUE(out.Output.empty() || out.Output.back() == '\n');
    // Every counted item must be valid UTF-8, even when the text held a stray byte.
    for (const auto& p : counter.GlobalErg.Items) ASSERT_TRUE(UTF8IsValid(p.Str));
  }
}

}  // namespace
