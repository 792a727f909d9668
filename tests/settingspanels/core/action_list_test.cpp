// The action-list model and its text format: reading lines against a
// vocabulary, the lookups, writing lines byte for byte, and round trips of
// random lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "foundation/str_transform.h"
#include "heap_peak.h"
#include "settingspanels/core/action_list.h"
#include "settingspanels/core/action_list_vocabulary.h"
#include "test_support.h"
#include "text/program_texts.h"
#include "text/text_store.h"

namespace {

class ActionList : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetUp runs before every test, so each test starts from an empty list over the same test
    // vocabulary, with SetSprResGlobal(0) called before the vocabulary is filled.
    SetSprResGlobal(0);
    FillTestVocabulary(L);
  }
  // Loads text, expects exactly one action and returns a reference into L.Actions. The tests read
  // each reference before the next load replaces the actions. If the count check fails on an empty
  // list, at(0) throws and gtest reports the test as failed.
  const TActionListActionRecord& Only(const std::string& text, bool decode = false) {
    EXPECT_TRUE(L.LoadFromString(text, decode)) << text;
    EXPECT_EQ(L.GetCount(), 1) << text;
    return L.Actions.at(0);
  }
  // Writes one action as a line through ActionListLine with L's vocabulary. The default form is
  // Row; Fields is passed explicitly where a test needs it.
  std::string Line(int32_t d, const std::string& scope, const std::string& p1, const std::string& p2,
                   const std::string& options, TActionListLineForm form = TActionListLineForm::Row) {
    return ActionListLine(L, d, scope, p1, p2, options, form);
  }
  TBaseActionList L;
};

// LoadFromString returns false when no line yields an action, and every text here holds only empty
// lines, whether split by LF, CR LF or a lone CR.
TEST_F(ActionList, EmptyTextsAndEmptyLinesYieldNothing) {
  for (const char* text : {"", "\n", "\r\n\r\n", "\r\r\r"}) {
    EXPECT_FALSE(L.LoadFromString(text, false)) << text;
    EXPECT_EQ(L.GetCount(), 0);
  }
  // A new load replaces what the last one read.
  ASSERT_TRUE(L.LoadFromString("clear\nclear", false));
  // Two lines of the same word are two actions; duplicates are kept, not merged.
  EXPECT_EQ(L.GetCount(), 2);
  EXPECT_FALSE(L.LoadFromString("", false));
  EXPECT_EQ(L.GetCount(), 0);
}

TEST_F(ActionList, LinesSplitAtOneKindOfBreak) {
  // CR LF wins when the text holds any; the lone LF then stays inside a line,
  // which makes "clear\nrepeat" an unknown word and so a comment.
  ASSERT_TRUE(L.LoadFromString("clear\r\nclear\nrepeat 2\r\n", false));
  ASSERT_EQ(L.GetCount(), 2);
  EXPECT_EQ(L.Actions[0].DefinitionIndex, taClear);
  EXPECT_EQ(L.Actions[1].DefinitionIndex, taComment);
  EXPECT_EQ(L.Actions[1].Param1, "clear\nrepeat 2");
  // With no CR LF and no LF, a lone CR is the break. The trailing CR leaves an empty last line,
  // which yields nothing, so the count stays 2.
  ASSERT_TRUE(L.LoadFromString("clear\rrepeat 3\r", false));
  ASSERT_EQ(L.GetCount(), 2);
  EXPECT_EQ(L.Actions[1].Param1Int, 3);
}

// A bare "replace" still gets one scope part, because replace has a one-part scope; that part has
// empty text and no numbers.
TEST_F(ActionList, AKnownWordAloneLeavesEveryPartEmpty) {
  const TActionListActionRecord& a = Only("replace");
  EXPECT_EQ(a.DefinitionIndex, taReplace);
  EXPECT_EQ(a.GroupIndex, 1);
  EXPECT_EQ(a.Scope, "");
  EXPECT_EQ(a.Param1, "");
  EXPECT_EQ(a.Param2, "");
  EXPECT_EQ(a.OptionsText, "");
  EXPECT_EQ(a.Options, 0u);
  ASSERT_EQ(a.ScopeTexts.size(), 1u);
  EXPECT_EQ(a.ScopeTexts[0], "");
  EXPECT_TRUE(a.ScopeNumbers[0].empty());
}

TEST_F(ActionList, TokensSplitAtBlanksWithQuotes) {
  struct TCase {
    const char* Line;
    const char* Scope;
    const char* Param1;
    const char* Param2;
    const char* Options;
  };
  // Row by row: an empty token between two blanks, a quoted blank, a doubled quote read as one
  // quote, an empty quoted token, tokens past the options ignored, and missing trailing tokens
  // left empty.
  const TCase cases[] = {
      {"replace 1 a b -c", "1", "a", "b", "-c"},
      {"replace  a b", "", "a", "b", ""},                // two blanks: an empty scope
      {"replace 1 \"x y\" z", "1", "x y", "z", ""},      // a quoted blank
      {"replace 1 \"a\"\"b\" c", "1", "a\"b", "c", ""},  // a doubled quote
      {"replace 1 \"\" b", "1", "", "b", ""},            // an empty quoted token
      {"replace 1 a b -c extra tokens", "1", "a", "b", "-c"},
      {"replace 1 a", "1", "a", "", ""},
  };
  for (const TCase& c : cases) {
    const TActionListActionRecord& a = Only(c.Line);
    EXPECT_EQ(a.Scope, c.Scope) << c.Line;
    EXPECT_EQ(a.Param1, c.Param1) << c.Line;
    EXPECT_EQ(a.Param2, c.Param2) << c.Line;
    EXPECT_EQ(a.OptionsText, c.Options) << c.Line;
  }
}

// Only the upper-case word ALL sets ScopeIsAll; lower-case "all" stays scope text. Numbers are
// one-based in the text and zero-based once read.
TEST_F(ActionList, OneAndTwoPartScopes) {
  const TActionListActionRecord& all = Only("replace ALL a");
  EXPECT_EQ(all.ScopeIsAll, TBooleanArray({1}));
  EXPECT_EQ(all.ScopeIsSelected, TBooleanArray({0}));
  EXPECT_EQ(all.ScopeTexts, TStrArray({""}));
  const TActionListActionRecord& lower = Only("replace all a");
  EXPECT_EQ(lower.ScopeIsAll, TBooleanArray({0}));
  EXPECT_EQ(lower.ScopeTexts, TStrArray({"all"}));
  EXPECT_TRUE(lower.ScopeNumbers[0].empty());
  const TActionListActionRecord& numbers = Only("replace 1-3,7;-2 a");
  // Traced: "1-3" gives 0, 1, 2; ",7" gives 6; ";-2" keeps -2 as written. Comma and semicolon both
  // separate, and the raw text is kept beside the numbers.
  EXPECT_EQ(numbers.ScopeNumbers[0], TIntArray({0, 1, 2, 6, -2}));
  EXPECT_EQ(numbers.ScopeTexts[0], "1-3,7;-2");

  struct TCase {
    const char* Token;
    TBooleanArray All, Selected;
    TStrArray Texts;
    TIntArray2D Numbers;
  };
  // replacelines has a two-part scope, split at the first colon only. A left-out second part
  // counts as ALL, as in "3" and "ALL"; an empty part after a colon, as in ":", does not. "4:5"
  // goes whole into the second part and gives it no numbers.
  const TCase cases[] = {
      {"3", {0, 1}, {0, 0}, {"3", ""}, {{2}, {}}},
      {"ALL", {1, 1}, {0, 0}, {"", ""}, {{}, {}}},
      {"SELECTED", {0, 0}, {1, 1}, {"", ""}, {{}, {}}},
      {"\" 2 : SELECTED\"", {0, 0}, {0, 1}, {"2", ""}, {{1}, {}}},
      {"1-2:4:5", {0, 0}, {0, 0}, {"1-2", "4:5"}, {{0, 1}, {}}},
      {":", {0, 0}, {0, 0}, {"", ""}, {{}, {}}},
  };
  for (const TCase& c : cases) {
    const TActionListActionRecord& a = Only(std::string("replacelines ") + c.Token + " x");
    EXPECT_EQ(a.ScopeIsAll, c.All) << c.Token;
    EXPECT_EQ(a.ScopeIsSelected, c.Selected) << c.Token;
    EXPECT_EQ(a.ScopeTexts, c.Texts) << c.Token;
    EXPECT_EQ(a.ScopeNumbers, c.Numbers) << c.Token;
  }
  // Without scope the per-part arrays stay empty.
  const TActionListActionRecord& none = Only("repeat 2");
  // repeat has no scope, so these arrays get no parts at all rather than one empty part.
  EXPECT_TRUE(none.ScopeTexts.empty());
  EXPECT_TRUE(none.ScopeIsAll.empty());
}

TEST_F(ActionList, ParametersAreReadByTheirKind) {
  // Whole-number parameters: a leading non-digit gives 0, blanks inside quotes before the sign are
  // accepted, and 99999999999 does not fit in 32 bits, so it reads as 0.
  const TActionListActionRecord& whole = Only("repeat 12");
  EXPECT_EQ(whole.Param1Int, 12);
  EXPECT_EQ(Only("repeat x12").Param1Int, 0);
  EXPECT_EQ(Only("repeat \" -7\"").Param1Int, -7);
  EXPECT_EQ(Only("repeat 99999999999").Param1Int, 0);

  // pick reads Param1 as one-based numbers ("2,4-5" gives 1, 3, 4) and Param2 as a float. A comma
  // in Param2 acts as the decimal point, so "1,5" is 1.5. Param1Int stays 0 for a numbers
  // parameter.
  const TActionListActionRecord& pick = Only("pick ALL 2,4-5 1,5");
  EXPECT_EQ(pick.Param1Numbers, TIntArray({1, 3, 4}));
  EXPECT_DOUBLE_EQ(pick.Param2Float, 1.5);
  EXPECT_EQ(pick.Param1Int, 0);
  // A fraction is read too: 3/4 gives 0.75. Unreadable text gives 0, and a list with no digits
  // gives no numbers.
  EXPECT_DOUBLE_EQ(Only("pick ALL 1 3/4").Param2Float, 0.75);
  EXPECT_DOUBLE_EQ(Only("pick ALL 1 2.5").Param2Float, 2.5);
  EXPECT_DOUBLE_EQ(Only("pick ALL 1 x").Param2Float, 0);
  EXPECT_TRUE(Only("pick ALL x,y").Param1Numbers.empty());
}

TEST_F(ActionList, OptionLettersAnywhereInTheToken) {
  // Letters are matched in lower case only, so "-CR" sets nothing. The dash is not required: "cr"
  // sets case and regex.
  EXPECT_EQ(Only("replace 1 a b -CR").Options, 0u);
  EXPECT_EQ(Only("replace 1 a b cr").Options, ActionListOptionBit(alOptTypeCase) | ActionListOptionBit(alOptTypeRegex));
  // The five letters i, w, a, r and c together give exactly the letter-option mask; other letters
  // and a trailing dash add nothing.
  EXPECT_EQ(TBaseActionList::StrToOptions("-iwarc"), kActionListLetterOptions);
  EXPECT_EQ(TBaseActionList::StrToOptions("xyz-"), 0u);
  // An action without letter options reads no options token.
  EXPECT_EQ(Only("repeat 2 -c").OptionsText, "");
}

TEST_F(ActionList, EscapesAreDecodedOnlyWhenAsked) {
  // Without decoding, backslash sequences stay as typed. With decoding, \n becomes LF, an escaped
  // backslash followed by n stays a backslash and an n, and \r\n becomes CR LF.
  EXPECT_EQ(Only("replace 1 a\\nb", false).Param1, "a\\nb");
  EXPECT_EQ(Only("replace 1 a\\nb", true).Param1, "a\nb");
  EXPECT_EQ(Only("replace 1 a\\\\nb", true).Param1, "a\\nb");
  EXPECT_EQ(Only("replace 1 a\\r\\nb\\\\r", true).Param1, "a\r\nb\\r");
  // The action word itself is never decoded.
  EXPECT_EQ(Only("x\\ny", true).Param1, "x\\ny");
  // A backslash before a letter that is not an escape, as in "C:\dir", is kept with that letter.
  // Encoding and then decoding gives back every text in the loop, the empty one included.
  EXPECT_EQ(ActionListDecodeEscapes("C:\\dir"), "C:\\dir");
  for (const char* text : {"a\nb", "\\n\n\\r\r", "line1\r\nline2", "plain", ""})
    EXPECT_EQ(ActionListDecodeEscapes(ActionListEncodeEscapes(text)), text) << text;
}

TEST_F(ActionList, UnknownWordsBecomeCommentsOrAreDropped) {
  // Words are matched case-sensitively, so "Replace" is unknown and the line becomes a comment.
  // Its tokens are joined with single blanks, and the empty token between the two blanks adds the
  // second blank; the quotes are dropped.
  const TActionListActionRecord& a = Only("Replace  \"these words\" here");
  EXPECT_EQ(a.DefinitionIndex, taComment);
  EXPECT_EQ(a.Param1, "Replace  these words here");
  EXPECT_EQ(a.Scope, "");

  // A comment typed without quotes keeps every word of its line.
  EXPECT_EQ(Only("# two words").Param1, "two words");
  // "#" is the comment word, so the rest of its line becomes Param1, with or without quotes.
  EXPECT_EQ(Only("# \"two words\"").Param1, "two words");

  // A vocabulary of only "clear" has no comment definition, so unknown lines are dropped. The load
  // is false when nothing is left and true when one known line remains.
  TBaseActionList noComments;
  TActionListActionDefinitionRecord clear;
  clear.Name = "clear";
  noComments.AddDefinition(clear);
  EXPECT_FALSE(noComments.LoadFromString("unknown line\nanother", false));
  EXPECT_TRUE(noComments.LoadFromString("unknown\nclear", false));
  EXPECT_EQ(noComments.GetCount(), 1);
  // An empty token array names no action, so AddAction returns -1.
  EXPECT_EQ(noComments.AddAction(TStrArray{}), -1);
}

TEST_F(ActionList, TheFirstOptionMayBeLeftOut) {
  // insert's first parameter is a named option. When the first token names none, the option
  // defaults to "before" and that token becomes Param2; the writer leaves "before" out again.
  const TActionListActionRecord& omitted = Only("insert hello");
  EXPECT_EQ(omitted.Param1, "before");
  EXPECT_EQ(omitted.Param2, "hello");
  const TActionListActionRecord& named = Only("insert after hello");
  EXPECT_EQ(named.Param1, "after");
  EXPECT_EQ(named.Param2, "hello");
  EXPECT_EQ(Line(taInsert, "", "before", "hello", ""), "insert hello");
  // Parameter 2 moved into parameter 1's place keeps its own place empty, so
  // the options still stand where they are read.
  EXPECT_EQ(Line(taInsert, "", "before", "hello", "-c"), "insert hello \"\" -c");
  // The empty quoted token keeps Param2's place, so the reader still finds "-c" as the options
  // token.
  const TActionListActionRecord& withOptions = Only("insert hello \"\" -c");
  EXPECT_EQ(withOptions.Param1, "before");
  EXPECT_EQ(withOptions.Param2, "hello");
  EXPECT_EQ(withOptions.OptionsText, "-c");
  EXPECT_EQ(Line(taInsert, "", "after", "hello", ""), "insert after hello");
  // With "before" and an empty Param2, nothing after the word is needed.
  EXPECT_EQ(Line(taInsert, "", "before", "", ""), "insert");
  EXPECT_EQ(Only("insert").Param1, "before");
}

TEST_F(ActionList, AParameterNamingAnOptionKeepsTheFirstOption) {
  // Leaving "before" out here would make "after" read as the option.
  EXPECT_EQ(Line(taInsert, "", "before", "after", ""), "insert before after");
  // Reading back shows why the writer kept "before": both tokens name options, and the first fills
  // Param1.
  const TActionListActionRecord& a = Only("insert before after");
  EXPECT_EQ(a.Param1, "before");
  EXPECT_EQ(a.Param2, "after");
}

TEST_F(ActionList, Lookups) {
  // Action lookup is case-sensitive; an unknown word gives -1.
  EXPECT_EQ(L.StrToAction("replace"), taReplace);
  EXPECT_EQ(L.StrToAction("Replace"), -1);
  // Scope options have no letter, so OptionToChar gives '\0' for them.
  EXPECT_EQ(TBaseActionList::OptionToChar(alOptTypeCase), 'c');
  EXPECT_EQ(TBaseActionList::OptionToChar(alOptTypeInclude), 'i');
  EXPECT_EQ(TBaseActionList::OptionToChar(alOptTypeScopeAll1), '\0');
  TActionListOptionTypeArr options;
  // With the flag set only the five letter options are listed; without it all nine are, ending
  // with the second part's SELECTED option.
  TBaseActionList::GetAllAvailableOptions(options, true);
  EXPECT_EQ(options.size(), 5u);
  TBaseActionList::GetAllAvailableOptions(options, false);
  EXPECT_EQ(options.size(), 9u);
  EXPECT_EQ(options.back(), alOptTypeScopeSelected2);

  // Every option bit is set; the two flags narrow the count from 12 to 8, 9 or 5.
  const TActionListOptionTypes everything = (1u << alOptTypeCount) - 1;
  EXPECT_EQ(TBaseActionList::GetNumberOfOptions(everything, false, false), 12);
  EXPECT_EQ(TBaseActionList::GetNumberOfOptions(everything, true, false), 8);
  EXPECT_EQ(TBaseActionList::GetNumberOfOptions(everything, false, true), 9);
  EXPECT_EQ(TBaseActionList::GetNumberOfOptions(everything, true, true), 5);

  // Both outputs start at 9 so the checks prove they are overwritten. A miss resets them to 0 and
  // -1, and taCount is no valid definition, so that lookup fails too.
  int32_t kind = 9, slot = 9;
  EXPECT_TRUE(L.GetParamsForActionOption(taInsert, "before", kind, slot));
  EXPECT_EQ(kind, alOptKindParam2AndLetters);
  EXPECT_EQ(slot, 627);
  EXPECT_FALSE(L.GetParamsForActionOption(taInsert, "nothing", kind, slot));
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(slot, -1);
  EXPECT_FALSE(L.GetParamsForActionOption(taCount, "before", kind, slot));
  // "line" is insert's option at index 2; a definition index of -1 gives -1.
  EXPECT_EQ(L.GetIndexOfActionOption(taInsert, "line"), 2);
  EXPECT_EQ(L.GetIndexOfActionOption(-1, "line"), -1);
  EXPECT_EQ(L.GetActionDefinitionIndexOfComment(), taComment);

  // Answers come from the definitions of insert's named options; an unknown option name gives
  // false.
  EXPECT_TRUE(L.ActionOptionNeedsParam2(taInsert, "before"));
  EXPECT_TRUE(L.ActionOptionNeedsParam2(taInsert, "after"));
  EXPECT_FALSE(L.ActionOptionNeedsParam2(taInsert, "line"));
  EXPECT_TRUE(L.ActionOptionNeedsParam2(taInsert, "keep"));  // as the definition says
  EXPECT_FALSE(L.ActionOptionNeedsParam2(taInsert, "unknown"));
  EXPECT_TRUE(L.ActionOptionHasOptions(taInsert, "before"));
  EXPECT_FALSE(L.ActionOptionHasOptions(taInsert, "after"));

  ASSERT_TRUE(L.LoadFromString("clear\nrepeat 1", false));
  // Index 1 is the second action read. Out-of-range action indexes and a record whose definition
  // index (99) is out of range all give an empty word.
  EXPECT_EQ(L.GetActionStrOfActionIndex(1), "repeat");
  EXPECT_EQ(L.GetActionStrOfActionIndex(L.GetCount()), "");
  EXPECT_EQ(L.GetActionStrOfActionIndex(-1), "");
  L.Actions[0].DefinitionIndex = 99;
  EXPECT_EQ(L.GetActionStrOfActionIndex(0), "");
  // A definition index equal to the definition count is out of range, so AddAction returns -1.
  EXPECT_EQ(L.AddAction(L.GetActionDefinitionsCount(), "", "", "", ""), -1);
  // ClearActions drops the actions but keeps the vocabulary of taCount definitions.
  L.ClearActions();
  EXPECT_EQ(L.GetCount(), 0);
  EXPECT_EQ(L.GetActionDefinitionsCount(), taCount);
}

TEST_F(ActionList, LinesForEveryKindOfActionByteForByte) {
  struct TCase {
    int32_t Definition;
    const char* Scope;
    const char* Param1;
    const char* Param2;
    const char* Options;
    const char* Line;
  };
  // A comment is quoted with inner quotes doubled. An empty Param1 or Param2 that precedes a
  // written token becomes "", and an empty options text is not written. Scopes of actions without
  // a scope are dropped, clear writes its options but no parameters, and taCount or -1 write
  // nothing.
  const TCase cases[] = {
      {taComment, "Comment", "a note, with \"quotes\"", "", "", "# \"a note, with \"\"quotes\"\"\""},
      {taReplace, "ALL", "a", "b", "-cr", "replace ALL a b -cr"},
      {taReplace, "1-3", "two words", "", "-w", "replace 1-3 \"two words\" \"\" -w"},
      {taReplace, "1", "", "b", "", "replace 1 \"\" b"},
      {taReplace, "1", "a", "", "", "replace 1 a"},
      {taReplace, "", "", "", "", "replace \"\""},
      {taReplaceLines, "2:SELECTED", "x\\ny", "", "-i", "replacelines 2:SELECTED x\\ny \"\" -i"},
      {taRepeat, "All", "3", "", "", "repeat 3"},
      {taPick, "SELECTED", "1,4-6", "0.5", "", "pick SELECTED 1,4-6 0.5"},
      {taInsert, "All", "line", "", "", "insert line"},
      {taInsert, "All", "after", "x", "-c", "insert after x -c"},
      {taClear, "All", "", "", "", "clear"},
      {taClear, "All", "ignored", "ignored", "-c", "clear -c"},
      {taCount, "", "", "", "", ""},
      {-1, "", "", "", "", ""},
  };
  // The Row form writes "x\ny" unchanged; only a real line break is escaped.
  for (const TCase& c : cases) EXPECT_EQ(Line(c.Definition, c.Scope, c.Param1, c.Param2, c.Options), c.Line) << c.Line;
}

TEST_F(ActionList, AwkwardCharactersSurviveALine) {
  // Each text is used at once as scope, Param1 and Param2, with "-c" as options. The reader must
  // give every part back exactly, including texts that look like quotes, options, ALL, a comment
  // word or a number list.
  const std::string texts[] = {"\"",       "\"\"",       " ",       "a\tb", "ünï cødé 文字 مرحبا", "\\",
                               "\\\\n",    "-c",         "ALL",     "#",    "trailing ",           " leading",
                               "a\"b c\"", "\"quoted\"", "x:y,1-2", ";"};
  for (const std::string& t : texts) {
    const std::string line = Line(taReplace, t, t, t, "-c");
    const TActionListActionRecord& a = Only(line);
    EXPECT_EQ(a.Scope, t) << line;
    EXPECT_EQ(a.Param1, t) << line;
    EXPECT_EQ(a.Param2, t) << line;
  }
}

TEST_F(ActionList, TheFieldsFormTrimsAndEscapes) {
  const auto fields = TActionListLineForm::Fields;
  // The Fields form trims the scope and the options. It escapes a LF as \n and a backslash as a
  // doubled backslash, so "C:\new" is written as C:\\new.
  EXPECT_EQ(Line(taReplaceLines, " ALL ", "one\ntwo", "C:\\new", " -c ", fields),
            "replacelines ALL one\\ntwo C:\\\\new -c");
  // Options of an action without letters are not written.
  EXPECT_EQ(Line(taRepeat, "", "2", "", "-c", fields), "repeat 2");
  // A line break that reaches a row cell is escaped, never written raw.
  EXPECT_EQ(Line(taReplace, "1", "a\nb", "", ""), "replace 1 a\\nb");
}

TEST_F(ActionList, LinesRoundTripThroughTheirFile) {
  // Written by one writer, read as the file is read, and written again: the
  // parts and the line come back as they were.
  struct TCase {
    int32_t Definition;
    const char* Param1;
    const char* Options;
    TActionListLineForm Form;
    bool Decode;
    const char* Line;
    const char* ReadParam1;
    const char* ReadOptions;
  };
  const auto fields = TActionListLineForm::Fields;
  const auto row = TActionListLineForm::Row;
  // For a backslash followed by a line break, the Fields form writes an escaped backslash, then
  // "~", then the escaped break; decoding gives back the backslash and the raw break.
  const TCase cases[] = {
      // A backslash before a line break keeps both.
      {taReplaceLines, "C:\\dir\\\nnext", "", fields, true, "replacelines 1 C:\\dir\\\\~\\nnext", "C:\\dir\\\nnext",
       ""},
      {taReplaceLines, "end\\\r\nx", "", fields, true, "replacelines 1 end\\\\~\\r\\nx", "end\\\r\nx", ""},
      {taReplaceLines, "a b\\\n", "", fields, true, "replacelines 1 \"a b\\\\~\\n\"", "a b\\\n", ""},
      // A line break in the options token is no option letter.
      {taReplace, "a", "-c\ri", row, false, "replace 1 a \"\" -ci", "a", "-ci"},
      {taReplace, "a", "-c\r\ni", fields, true, "replace 1 a \"\" -ci", "a", "-ci"},
      {taReplace, "a", "\n", row, false, "replace 1 a", "a", ""},
  };
  for (const auto& c : cases) {
    // Every case uses scope "1" and an empty Param2, so only Param1 and the options vary.
    const std::string line = Line(c.Definition, "1", c.Param1, "", c.Options, c.Form);
    EXPECT_EQ(line, c.Line);
    const TActionListActionRecord& a = Only(line + "\n", c.Decode);
    EXPECT_EQ(a.Param1, c.ReadParam1) << line;
    EXPECT_EQ(a.OptionsText, c.ReadOptions) << line;
    // The option bits must match those of the options text as read, so a CR, LF or CR LF in the
    // options never adds a letter; the row "\n" case writes no options at all.
    EXPECT_EQ(a.Options, TBaseActionList::StrToOptions(c.ReadOptions)) << line;
  }
  // A CR LF file with a lone CR in the options: shown as the letters it has,
  // and written back without turning the CR into the letter r.
  const TActionListActionRecord& read = Only("replace 1 a b -c\ri\r\n");
  // The line is split at CR LF, so the lone CR stays in the options token yet sets only the c and
  // i bits.
  EXPECT_EQ(read.Options, ActionListOptionBit(alOptTypeCase) | ActionListOptionBit(alOptTypeInclude));
  // Writing the read parts back as a row and reading them again keeps the same two bits.
  const TActionListActionRecord& again =
      Only(Line(taReplace, read.Scope, read.Param1, read.Param2, read.OptionsText) + "\n");
  EXPECT_EQ(again.Options, ActionListOptionBit(alOptTypeCase) | ActionListOptionBit(alOptTypeInclude));
}

// Files written by an earlier writer: an escaped backslash before n stays a backslash and an n
// when decoded, and "\;" is no escape, so its backslash stays.
TEST_F(ActionList, FilesWrittenBeforeReadAsBefore) {
  struct TCase {
    const char* Text;
    bool Decode;
    const char* Param1;
    const char* Options;
  };
  // In the last two rows the undecoded "\ri" counts as the letters r and i, so the regex bit is
  // set; decoded, the CR adds no letter.
  const TCase cases[] = {
      {"replace 1 C:\\dir\\\\nnext", true, "C:\\dir\\nnext", ""},
      {"replace 1 C:\\dir\\\\nnext", false, "C:\\dir\\\\nnext", ""},
      {"replace 1 a\\nb", true, "a\nb", ""},
      {"replace 1 a\\r\\nb\\\\r", true, "a\r\nb\\r", ""},
      {"replace 1 x\\;y", true, "x\\;y", ""},
      {"replace 1 x\\;\\\\n", true, "x\\;\\n", ""},
      {"replace 1 \"find . -exec rm {} \\;\\necho done\"", true, "find . -exec rm {} \\;\necho done", ""},
      // Options an earlier writer made of a CR keep the letter it became.
      {"replace 1 a b -c\\ri", false, "a", "-c\\ri"},
      {"replace 1 a b -c\\ri", true, "a", "-c\ri"},
  };
  for (const auto& c : cases) {
    const TActionListActionRecord& a = Only(c.Text, c.Decode);
    EXPECT_EQ(a.Param1, c.Param1) << c.Text;
    EXPECT_EQ(a.OptionsText, c.Options) << c.Text;
    EXPECT_EQ(a.Options, TBaseActionList::StrToOptions(c.Options)) << c.Text;
  }
}

// Random texts from characters that the format treats specially.
class TRandomTexts {
 public:
  // A fixed seed makes each test's random lists the same on every run.
  explicit TRandomTexts(uint32_t seed) : FGen(seed) {}
  // Builds from 0 to 6 pieces. When lineBreaks is set, each piece has a one in six chance of being
  // a LF or a CR LF instead.
  std::string Text(bool lineBreaks) {
    static const std::vector<std::string> pieces = {"a", "Z", " ",   "\"", "\\", "r",  "n",  ":", ",",        "-",
                                                    "1", "9", "ALL", "c",  "é",  "文", "\t", ";", "SELECTED", "#"};
    std::string s;
    const int n = Pick(7);
    for (int i = 0; i < n; ++i) {
      if (lineBreaks && Pick(6) == 0) {
        s += Pick(2) ? "\n" : "\r\n";
      } else {
        s += pieces[static_cast<size_t>(Pick(static_cast<int>(pieces.size())))];
      }
    }
    return s;
  }
  // Uniform over 0 to n-1, so n must be at least 1.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(FGen); }

 private:
  std::mt19937 FGen;
};

struct TParts {
  int32_t Definition;
  std::string Scope, Param1, Param2, Options;
};

// What the reader gives back for an action written from these parts: the
// parts a definition does not have are empty.
TParts Expected(const TBaseActionList& list, TParts p) {
  // Parts a definition lacks are cleared, and the scope is cleared for comment scopes too; options
  // are cleared for definitions with no letter options.
  const TActionListActionDefinitionRecord& def = list.Definitions[static_cast<size_t>(p.Definition)];
  if (def.ScopeType == alScopeNone || def.ScopeType == alScopeComment) p.Scope.clear();
  if (def.Param1Type == alParamNone) p.Param1.clear();
  if (def.Param2Type == alParamNone) p.Param2.clear();
  if ((def.OptionSet & kActionListLetterOptions) == 0) p.Options.clear();
  return p;
}

// Scopes never get line breaks. A named-option Param1 is replaced by one of the definition's first
// four option names, so each such definition must have at least four options.
TParts RandomParts(const TBaseActionList& list, TRandomTexts& r, bool lineBreaks) {
  TParts p;
  p.Definition = r.Pick(list.GetActionDefinitionsCount());
  const TActionListActionDefinitionRecord& def = list.Definitions[static_cast<size_t>(p.Definition)];
  p.Scope = r.Text(false);
  p.Param1 = r.Text(lineBreaks);
  p.Param2 = r.Text(lineBreaks);
  // The options token is read only by actions with letters, and an empty one is not written.
  if (r.Pick(2)) p.Options = "-" + r.Text(false);
  // Options, when present, start with "-" so the reader takes them as an options token.
  if (def.Param1Type == alParamNamedOption) p.Param1 = def.Options[static_cast<size_t>(r.Pick(4))].Name;
  return Expected(list, p);
}

// Compares the text parts only; derived numbers are covered by the other tests.
void ExpectParts(const TActionListActionRecord& a, const TParts& p, const std::string& text) {
  EXPECT_EQ(a.DefinitionIndex, p.Definition) << text;
  EXPECT_EQ(a.Scope, p.Scope) << text;
  EXPECT_EQ(a.Param1, p.Param1) << text;
  EXPECT_EQ(a.Param2, p.Param2) << text;
  EXPECT_EQ(a.OptionsText, p.Options) << text;
}

TEST_F(ActionList, RandomListsRoundTripAsRows) {
  TRandomTexts r(4242);
  // 300 rounds of 1 to 8 lines each: Pick(8) gives 0 to 7 and the loop runs down to 0 inclusive.
  for (int round = 0; round < 300; ++round) {
    std::vector<TParts> parts;
    std::string text;
    for (int i = r.Pick(8); i >= 0; --i) {
      parts.push_back(RandomParts(L, r, false));
      const TParts& p = parts.back();
      // Row lines without line breaks are read back without decoding.
      text += Line(p.Definition, p.Scope, p.Param1, p.Param2, p.Options) + "\n";
    }
    ASSERT_TRUE(L.LoadFromString(text, false)) << text;
    ASSERT_EQ(L.GetCount(), static_cast<int32_t>(parts.size())) << text;
    for (size_t i = 0; i < parts.size(); ++i) ExpectParts(L.Actions[i], parts[i], text);
  }
}

TEST_F(ActionList, RandomListsWithLineBreaksRoundTripThroughEscapes) {
  TRandomTexts r(777);
  for (int round = 0; round < 300; ++round) {
    std::vector<TParts> parts;
    std::string text;
    for (int i = r.Pick(8); i >= 0; --i) {
      parts.push_back(RandomParts(L, r, true));
      TParts& p = parts.back();
      // The fields form trims the scope and the options.
      p.Scope = Trim(p.Scope);
      // The expected parts are trimmed here so they match what the Fields form writes.
      p.Options = Trim(p.Options);
      text += Line(p.Definition, p.Scope, p.Param1, p.Param2, p.Options, TActionListLineForm::Fields) + "\n";
    }
    // Fields lines escape their line breaks, so the load must decode to get the parts back.
    ASSERT_TRUE(L.LoadFromString(text, true)) << text;
    ASSERT_EQ(L.GetCount(), static_cast<int32_t>(parts.size())) << text;
    for (size_t i = 0; i < parts.size(); ++i) ExpectParts(L.Actions[i], parts[i], text);
  }
}

TEST_F(ActionList, ALoadTellsWhenNumbersWereLeftOut) {
  struct TCase {
    std::string Text;
    bool Cut;
  };
  // 100000 lines of 20 numbers each hold 2,000,000 numbers; 50000 lines hold exactly 1,000,000.
  // Together with the single ranges below, the cases put the limit between 1,000,000 and 1,000,001
  // numbers.
  std::string many;
  for (int i = 0; i < 100000; ++i) many += "replace 1-20 a b\n";
  std::string full;
  for (int i = 0; i < 50000; ++i) full += "replace 1-20 a b\n";
  // One more scope number past a full text cuts, while a comment line adds no numbers.
  const TCase cases[] = {
      {many, true},
      {full, false},
      {"replace 1-1000001 a b", true},
      {"replace 1-1000000 a b", false},
      {full + "replace 7 a b", true},
      {full + "# 1-20", false},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(L.LoadFromString(c.Text, false));
    EXPECT_EQ(L.NumbersCut(), c.Cut) << c.Text.size();
    // The flag outlives the actions, which the rows take and clear.
    L.ClearActions();
    // Clearing the actions keeps the flag, so it can still be reported after the actions have been
    // handed on.
    EXPECT_EQ(L.NumbersCut(), c.Cut) << c.Text.size();
  }
}

TEST_F(ActionList, RangesNeverMakeTheModelHoldMoreThanItsLimit) {
  std::string text;
  // Each line asks for 900,000 scope numbers and 900,000 Param1 numbers, far more than the limit
  // over 5000 lines.
  for (int i = 0; i < 5000; ++i) text += "pick 1-900000 1-900000 1\n";
  ASSERT_TRUE(L.LoadFromString(text, false));
  EXPECT_EQ(L.GetCount(), 5000);
  EXPECT_LE(L.NumbersHeld(), kActionListMaxNumbersHeld);
  // The parameters are read before the scope.
  EXPECT_EQ(L.Actions[0].Param1Numbers.size(), 900000u);
  EXPECT_TRUE(L.Actions[0].ScopeNumbers[0].empty());
  EXPECT_TRUE(L.Actions.back().Param1Numbers.empty());
  // A cut scope keeps its text, so the line can still be written unchanged.
  EXPECT_EQ(L.Actions.back().ScopeTexts[0], "1-900000");
  EXPECT_TRUE(L.NumbersCut());
  // A new load has the whole room again.
  ASSERT_TRUE(L.LoadFromString("pick 5-6", false));
  EXPECT_FALSE(L.NumbersCut());
  EXPECT_EQ(L.Actions[0].ScopeNumbers[0], TIntArray({4, 5}));
}

// Texts of about size bytes made of one piece again and again, after a head.
std::string Repeated(const std::string& head, const std::string& piece, size_t size) {
  // The loop may overshoot size by less than one piece, which the reserve of size plus one piece
  // covers.
  std::string text = head;
  text.reserve(size + piece.size());
  while (text.size() < size) text += piece;
  return text;
}

TEST_F(ActionList, ReadingHoldsASmallMultipleOfTheText) {
  // A 10 MB line of blanks once took 55 times its size; the other shapes are
  // smaller, as the multiple does not depend on the size.
  constexpr size_t kLine = 10 * 1024 * 1024;
  // 2 MB for most shapes and 10 MB for the blank lines.
  constexpr size_t kSize = 2 * 1024 * 1024;
  struct TCase {
    const char* Name;
    std::string Text;
    bool Decode;
    int32_t Actions;
  };
  // Each case is a shape of text with the number of actions it yields. The last case has kSize/16
  // bytes of "x\n", which is kSize/32 lines, each an unknown word and so a comment action.
  const TCase cases[] = {
      {"a line of blanks", std::string(kLine, ' '), false, 1},
      {"a line of blanks, decoded", std::string(kLine, ' '), true, 1},
      {"empty quoted tokens", Repeated("x", " \"\"", kSize), true, 1},
      {"a token of quotes", Repeated("x ", "\"", kSize), false, 1},
      {"empty lines", std::string(kSize, '\n'), false, 0},
      {"empty CR LF lines", Repeated("", "\r\n", kSize), false, 0},
      {"short tokens", Repeated("a", " a", kSize), false, 1},
      {"tokens nothing reads", Repeated("clear", " a", kSize), false, 1},
      {"a scope of separators", Repeated("pick ", ",;", kSize), false, 1},
      {"a two-part scope of separators", Repeated("replacelines ", ",,", kSize) + ":;;", false, 1},
      {"numbers and ranges of separators", Repeated("pick ALL ", ",", kSize), false, 1},
      {"escapes", Repeated("# ", "\\r\\\\n", kSize), true, 1},
      {"short lines", Repeated("", "x\n", kSize / 16), false, static_cast<int32_t>(kSize / 32)},
  };
  for (const TCase& c : cases) {
    size_t growth = 0;
    {
      // Growth is measured only while the list, its vocabulary and its load are alive in this
      // block.
      THeapPeak peak;
      TBaseActionList list;
      FillTestVocabulary(list);
      list.LoadFromString(c.Text, c.Decode);
      EXPECT_EQ(list.GetCount(), c.Actions) << c.Name;
      growth = peak.Growth();
    }
    // Each action has its record; besides, a few copies of the text at most.
    const size_t records = static_cast<size_t>(c.Actions) * (sizeof(TActionListActionRecord) + 16);
    EXPECT_LE(growth, 3 * c.Text.size() + records) << c.Name << ": " << c.Text.size() << " bytes read";
  }
}

// Handing actions over one at a time reads what a load keeps, numbers cut
// included, and holds no array of records: one-character lines, the shape
// with the most actions per byte, cost a few copies of the text.
TEST_F(ActionList, ActionsHandedOverOneAtATimeAreThoseALoadKeeps) {
  // Texts covering CR LF, empty lines, unknown words, decoding, a cut range and empty input; each
  // is read once by a load and once handed over.
  const std::string texts[] = {
      "replace ALL a b -c\r\n\r\nrepeat 3\r\nunknown words here\r\npick 1-3,7 2,5\r\n",
      "replacelines 1-2:ALL a\\nb c -ci\ninsert \"\" x\nclear extra\n# \"a note\"\n",
      "pick 1-1000001 1\npick 5 2\n",
      "",
  };
  for (const std::string& text : texts) {
    for (const bool decode : {false, true}) {
      SCOPED_TRACE(text);
      const bool loaded = L.LoadFromString(text, decode);
      // A copy is kept because ReadActions leaves L.Actions empty.
      const TActionListActionRecordArr kept = L.Actions;
      const bool cut = L.NumbersCut();
      TActionListActionRecordArr handed;
      // The callback copies each handed record so it can be compared with what the load kept.
      const bool read = L.ReadActions(text, decode, [&handed](TActionListActionRecord& a) { handed.push_back(a); });
      EXPECT_EQ(read, loaded);
      EXPECT_EQ(L.NumbersCut(), cut);
      EXPECT_TRUE(L.Actions.empty());
      ASSERT_EQ(handed.size(), kept.size());
      for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(handed[i].DefinitionIndex, kept[i].DefinitionIndex);
        EXPECT_EQ(handed[i].Param1, kept[i].Param1);
        EXPECT_EQ(handed[i].Param2, kept[i].Param2);
        EXPECT_EQ(handed[i].Scope, kept[i].Scope);
        EXPECT_EQ(handed[i].OptionsText, kept[i].OptionsText);
        EXPECT_EQ(handed[i].ScopeNumbers, kept[i].ScopeNumbers);
        EXPECT_EQ(handed[i].Param1Numbers, kept[i].Param1Numbers);
        EXPECT_EQ(handed[i].Param2Float, kept[i].Param2Float);
        EXPECT_EQ(handed[i].Options, kept[i].Options);
      }
    }
  }
  // 4 MB of "x\n" lines gives two million comment actions, none of them kept.
  const std::string ones = Repeated("", "x\n", 4 * 1024 * 1024);
  size_t growth = 0;
  size_t count = 0;
  {
    THeapPeak peak;
    TBaseActionList list;
    FillTestVocabulary(list);
    list.ReadActions(ones, false, [&count](TActionListActionRecord&) { ++count; });
    growth = peak.Growth();
  }
  EXPECT_EQ(count, ones.size() / 2);
  // Handing actions over must cost no more than the size of the text, far less than keeping two
  // million records would.
  EXPECT_LE(growth, ones.size());
}

TEST_F(ActionList, LongLinesReadAsBefore) {
  // A line of n blanks is n + 1 empty tokens, which the comment joins again.
  ASSERT_TRUE(L.LoadFromString(std::string(100000, ' '), true));
  EXPECT_EQ(L.Actions.at(0).Param1, std::string(100000, ' '));
  // Each " \"\"" piece adds an empty token, which rejoins as one blank. The text is "x" plus 333
  // pieces, 1000 bytes, so Param1 is "x" plus (1000 - 1) / 3 = 333 blanks.
  const std::string quoted = Repeated("x", " \"\"", 1000);
  ASSERT_TRUE(L.LoadFromString(quoted, false));
  EXPECT_EQ(L.Actions.at(0).Param1, "x" + std::string((quoted.size() - 1) / 3, ' '));
  // Five quotes read as an opening quote and two doubled quotes, giving a token of two quote
  // characters.
  ASSERT_TRUE(L.LoadFromString("x \"\"\"\"\"", false));
  EXPECT_EQ(L.Actions.at(0).Param1, "x \"\"");
  // Decoded, the comment is a, CR, b, a blank, a backslash and n from the escaped backslash, and a
  // LF.
  ASSERT_TRUE(L.LoadFromString("# a\\rb \\\\n\\n", true));
  EXPECT_EQ(L.Actions.at(0).Param1, "a\rb \\n\n");
  // Empty items between separators are skipped: 5 gives 4 and 2-3 gives 1 and 2. ALL here is
  // Param1, not a scope.
  ASSERT_TRUE(L.LoadFromString("pick ,;5;,2-3, ALL", false));
  EXPECT_EQ(L.Actions.at(0).ScopeNumbers.at(0), TIntArray({4, 1, 2}));
  EXPECT_EQ(L.Actions.at(0).Param1, "ALL");
  // The colon splits inside the quotes; the first part is trimmed to "2 ;", whose numbers are just
  // 1.
  ASSERT_TRUE(L.LoadFromString("replacelines \" 2 ;: SELECTED\"", false));
  EXPECT_EQ(L.Actions.at(0).ScopeTexts, TStrArray({"2 ;", ""}));
  EXPECT_EQ(L.Actions.at(0).ScopeNumbers.at(0), TIntArray({1}));
  EXPECT_EQ(L.Actions.at(0).ScopeIsSelected, TBooleanArray({0, 1}));
}

}  // namespace

namespace {

// A load keeps every action of a list that fits in memory, however many
// there are, and holds their records once when it can count them first (a
// vocabulary with a comment makes every line an action); without, they grow
// by doubling.
TEST(ActionListLoad, KeepsEveryActionOfAListThatFits) {
  // Lines in a vocabulary with a comment are all actions, so their count can be taken before the
  // records are made; the vocabulary of only "clear" cannot count its kept lines ahead.
  TBaseActionList withComments;
  FillTestVocabulary(withComments);
  TBaseActionList noComments;
  TActionListActionDefinitionRecord clear;
  clear.Name = "clear";
  noComments.AddDefinition(clear);
  // Builds count copies of a line, each ending in LF, reserving the whole text once.
  auto lines = [](size_t count, const std::string& line) {
    std::string text;
    text.reserve(count * (line.size() + 1));
    for (size_t i = 0; i < count; ++i) text += line + "\n";
    return text;
  };
  struct TCase {
    const char* Name;
    TBaseActionList* List;
    std::string Text;
    size_t Actions;
    size_t RecordsHeld;  // the most records the load may hold at once
  };
  // The comment-vocabulary cases may hold only their own records. The "clear"-only cases get room
  // for an old and a new array while the records grow by doubling.
  const TCase cases[] = {
      {"300,000 replacements", &withComments, lines(300000, "replace 1 ab cd -c"), 300000, 300000},
      {"1,000,000 replacements", &withComments, lines(1000000, "replace 1 ab cd -c"), 1000000, 1000000},
      {"a million one-character lines", &withComments, lines(size_t{1} << 20, "x"), size_t{1} << 20, size_t{1} << 20},
      {"known words only", &noComments, lines(300000, "clear"), 300000, 3 * (size_t{1} << 19)},
      {"unknown words around known ones", &noComments, lines(600000, "unknown") + lines(300000, "clear"), 300000,
       3 * (size_t{1} << 19)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // An earlier small load gives the list contents, so the measured load also replaces them.
    c.List->LoadFromString("clear\n", false);
    size_t growth = 0;
    {
      THeapPeak peak;
      ASSERT_TRUE(c.List->LoadFromString(c.Text, false));
      growth = peak.Growth();
    }
    EXPECT_EQ(c.List->LoadError(), TActionListLoadError::None);
    EXPECT_EQ(ActionListLoadErrorText(c.List->LoadError()), "");
    ASSERT_EQ(static_cast<size_t>(c.List->GetCount()), c.Actions);
    EXPECT_FALSE(c.List->NumbersCut());
    const TActionListActionRecord& last = c.List->Actions.back();
    // Only the replacement texts are checked field by field; the one-character lines are comments.
    if (c.List == &withComments && c.Text[0] == 'r') {
      EXPECT_EQ(last.DefinitionIndex, taReplace);
      EXPECT_EQ(last.ScopeNumbers, TIntArray2D({{0}}));
      EXPECT_EQ(last.Param1, "ab");
      EXPECT_EQ(last.Param2, "cd");
      EXPECT_EQ(last.OptionsText, "-c");
    }
    // The records, the arrays of their scopes and the line being read.
    EXPECT_LE(growth, c.RecordsHeld * sizeof(TActionListActionRecord) + c.Actions * 192 + (size_t{64} << 10));
  }
}

// A list whose actions do not fit in the memory the process may still take
// fails with a reason the user can read and keeps nothing, whether it is
// refused before its records are made (a vocabulary with a comment) or while
// they grow; the process goes on, and a list that fits loads afterwards.
TEST(ActionListLoad, AListThatDoesNotFitFailsWithTheReasonAndKeepsNothing) {
#if defined(__SANITIZE_ADDRESS__)
  // Under the address sanitizer the memory limit cannot be applied, so the test is skipped.
  GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#endif
  TBaseActionList withComments;
  FillTestVocabulary(withComments);
  TBaseActionList noComments;
  TActionListActionDefinitionRecord clear;
  clear.Name = "clear";
  noComments.AddDefinition(clear);
  std::string ones, clears;
  // 16 MB of one-character lines and 24 MB of "clear" lines, each of which makes more records than
  // the 256 MiB limit leaves room for.
  for (size_t i = 0; i < (size_t{8} << 20); ++i) ones += "x\n";
  for (size_t i = 0; i < (size_t{4} << 20); ++i) clears += "clear\n";
  struct TCase {
    const char* Name;
    TBaseActionList* List;
    const std::string* Text;
  };
  const TCase cases[] = {{"8 million one-character lines", &withComments, &ones},
                         {"4 million known words", &noComments, &clears}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each check answers with its own code.
    const int code = testsupport::ExitCodeUnderMemoryLimit(size_t{256} << 20, [&c]() -> int {
      // The reason is a program text, which the program puts into the store.
      InitSprResLocal();
      // The reason text is looked up in the program texts, so they are set up inside the limited
      // run before the failing load.
      SetSprResGlobal(0);
      c.List->LoadFromString("clear\n", false);
      // Each failed check returns its own code from 10 to 15, so a nonzero result tells which
      // check failed.
      if (c.List->LoadFromString(*c.Text, false)) return 10;
      if (c.List->LoadError() != TActionListLoadError::OutOfMemory) return 11;
      // A failed load must keep no actions and release their storage, so the capacity is 0 as well
      // as the count.
      if (c.List->GetCount() != 0 || c.List->Actions.capacity() != 0) return 12;
      if (ActionListLoadErrorText(c.List->LoadError()) !=
          "This list needs more memory than is available and was not loaded. Nothing was changed.")
        return 13;
      // After the failure a small list loads normally, and the error is cleared back to None.
      if (!c.List->LoadFromString("clear\nclear\n", false) || c.List->GetCount() != 2) return 14;
      return c.List->LoadError() == TActionListLoadError::None ? 0 : 15;
    });
    EXPECT_EQ(code, 0);
  }
}

}  // namespace
