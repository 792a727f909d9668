/*
 * Checks the settings schema that DeclareSettingsSchema builds into a TPwkProgObj frame: which
 * record each place holds, the seven tabs with their ini sections, the keys and default texts, and
 * the radio groups and toggle boxes. It also checks that values survive saving and loading. The
 * fixture sets up a frame the way the program does. A frame can be declared only once (a second
 * declaration throws), so tests that need another frame build one with NewFrame(nullptr).
 * Initialize() must run before settings are saved from a frame or its settings window is shown.
 * StoredCases lists every input setting; two of its defaults depend on the decimal separator.
 */
#include "wordgen/gui/settings_schema.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QRadioButton>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/code_pages.h"
#include "foundation/doc_ini.h"
#include "foundation/qt/qt_strings.h"
#include "frame/core/frame_core_fixture.h"
#include "frame/qt/pwk_prog_obj.h"
#include "text/language_constants.h"
#include "text/text_store.h"
#include "wordgen/counter/counter.h"
#include "wordgen/engine/readability.h"
#include "wordgen/gui/settings_ids.h"
#include "wordgen_gui_test_app.h"

namespace {

constexpr int32_t kProgramText = 947;  // the store's slot of program text 0
// Records run from place 0 to place 105 with no gaps.
constexpr size_t kSchemaLength = 106;

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx). "ß" is two bytes, C3 9F, and
// counts as one.
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// A main window with its frame, set up as the program sets it up, with the
// schema declared.
class SettingsSchema : public TWordGenFixture {
 protected:
  // The base fixture is set up first, because NewFrame uses its AppDir and Dialogs.
  void SetUp() override {
    TWordGenFixture::SetUp();
    // The window is given a fixed size before the frame is created with it as owner.
    Window = std::make_unique<QMainWindow>();
    Window->resize(400, 300);
    Frame = NewFrame(Window.get());
  }
  void TearDown() override {
    // Teardown runs in reverse order of creation. The posted deferred deletions are then run, so
    // widgets released with deleteLater are gone before the base fixture tears down.
    Frame.reset();
    Window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TWordGenFixture::TearDown();
  }
  // All frames share the program name, the settings extension "sxs", the application folder and
  // the dialogs, so their files and messages match.
  std::unique_ptr<TPwkProgObj> NewFrame(QObject* owner) {
    auto frame = std::make_unique<TPwkProgObj>(owner);
    frame->SetProgName("SyllabrixSchemaTest");
    frame->SetProgFileExtSettings("sxs");
    frame->SettingsObj().SetApplicationFolder(AppDir.str());
    frame->SetUserDialogs(&Dialogs);
    // No splash screen, so showing the frame opens no extra window.
    frame->SplashScreenAutoShow = false;
    TLanguageSet languages = TLanguageSet::AllLanguages();
    // langKO is left out of the frame's languages.
    languages.Exclude(langKO);
    frame->SetLanguages(languages);
    return frame;
  }
  // Declare takes the current Defaults, so a change to them affects only frames declared
  // afterwards.
  TSettingsSchemaTabs Declare(TPwkProgObj& frame) { return DeclareSettingsSchema(frame, Defaults); }
  const std::vector<TSOControlRecord>& Records() { return Frame->SettingsObj().Controls(); }

  // The font, the font size and the decimal separator. With "." the minimum frequency defaults to
  // "0.00" and the field separator to ","; with "," they are "0,00" and ";".
  TSettingsSchemaDefaults Defaults{"DejaVu Sans Mono", 13, "."};
  TScriptedDialogs Dialogs;
  std::unique_ptr<QMainWindow> Window;
  std::unique_ptr<TPwkProgObj> Frame;
};

// Every stored setting: its place, its tab's section, its key and its default text.
struct TStoredCase {
  // The setting's ID, which is also its place among the records.
  int32_t ID;
  const char* Section;
  const char* Key;
  std::string Default;
};

// The two arguments carry the defaults that depend on the decimal separator; DefaultsReadBack
// passes both pairs.
std::vector<TStoredCase> StoredCases(const std::string& minFrequence, const std::string& fieldSeparator) {
  // Keys may hold non-ASCII characters ("replacecapitalß", "alwayscountsmallß"); the round-trip
  // tests check that they are written and read back unchanged.
  return {
      {kSettingFont, "general", "font", "DejaVu Sans Mono"},
      {kSettingFontSize, "general", "fontsize", "13"},
      {kSettingWriting, "creator", "writing", "0"},
      {kSettingWordsBeside, "creator", "wordsbeside", "0"},
      {kSettingWordsBesideBetweenChar, "creator", "wordsbeside_betweenchar", " "},
      {kSettingInsertLineBreakBetweenCreations, "creator", "insert_linebreak_betweencreations", "0"},
      {kSettingUseLineBreakChar, "creator", "use_linebreakchar", "0"},
      {kSettingLineBreakChar, "creator", "linebreakchar", "/nl"},
      {kSettingClearListBeforeCreation, "creator", "clearlist_beforecreation", "0"},
      {kSettingReadableWords, "creator", "readable_words", "1"},
      {kSettingReadableIfNoRule, "creator", "readable_ifnorule", "1"},
      {kSettingSyllableOncePerWord, "creator", "syllableonceperword", "0"},
      {kSettingReadabilityRules, "creator", "readabilityrules", DefaultReadabilityRules()},
      {kSettingAddSingle, "syllablelist", "add_single", "1"},
      {kSettingAddDigrams, "syllablelist", "add_digrams", "0"},
      {kSettingAddTrigrams, "syllablelist", "add_trigrams", "0"},
      {kSettingAddDeleteOld, "syllablelist", "add_deleteold", "1"},
      {kSettingUserDefinedList, "syllablelist", "userdefinedlist", "ABCDEF"},
      {kSettingSaveWithSettings, "syllablelist", "savewithsettings", "0"},
      {kSettingCountType, "counter", "count_type", "1"},
      {kSettingCountBlanks, "counter", "count_blanks", "0"},
      {kSettingCountPositions, "counter", "count_positions", "0"},
      {kSettingCountResetCounter, "counter", "count_resetcounter", "1"},
      {kSettingCountExclude, "countercharacters", "count_exclude", "1"},
      {kSettingCountExcludeChars, "countercharacters", "count_exclude_chars", CountExcludeCharsDefault()},
      {kSettingCountOnly, "countercharacters", "count_only", "0"},
      {kSettingCountOnlyChars, "countercharacters", "count_only_chars", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {kSettingCountRegex, "countercharacters", "count_regex", "0"},
      {kSettingCountRegexExpr, "countercharacters", "count_regex_expr", ""},
      {kSettingCountRegexBrackets, "countercharacters", "count_regex_brackets", "1"},
      {kSettingCountRegexShowMatches, "countercharacters", "count_regex_showmatches", "0"},
      {kSettingCombineLowUp, "countercharacters", "combinelowup", "1"},
      {kSettingReplaceUmlauts, "countercharacters", "replaceumlauts", "0"},
      {kSettingReplaceAccents, "countercharacters", "replaceaccents", "0"},
      {kSettingReplaceCapitalSharpS, "countercharacters", "replacecapitalß", "0"},
      {kSettingAlwaysCountSmallSharpS, "countercharacters", "alwayscountsmallß", "0"},
      {kSettingSorting, "counteroutput", "sorting", "0"},
      {kSettingShowNumber, "counteroutput", "show_number", "1"},
      {kSettingShowFrequency, "counteroutput", "show_frequency", "1"},
      {kSettingShowTotal, "counteroutput", "show_total", "1"},
      {kSettingAddAllCountedChars, "counteroutput", "add_all_counted_chars", "0"},
      {kSettingMinLength, "counteroutput", "min_length", "1"},
      {kSettingMinFrequence, "counteroutput", "min_frequence", minFrequence},
      {kSettingMinIsPercent, "counteroutput", "min_is_percent", "1"},
      {kSettingOnlyElementsStartingWith, "counteroutput", "only_elements_starting_with", ""},
      {kSettingOnlyElementsEndingWith, "counteroutput", "only_elements_ending_with", ""},
      {kSettingOnlyElementsContaining, "counteroutput", "only_elements_containing", ""},
      {kSettingOnlyElementsCase, "counteroutput", "only_elements_case", "1"},
      {kSettingOnlyElementsRegex, "counteroutput", "only_elements_regex", "0"},
      {kSettingOldBasis, "counteroutput", "old_basis", "1"},
      {kSettingPercentDecimalPlaces, "counteroutput", "percent_decimalplaces", "2"},
      {kSettingEncoding, "storageformat", "encoding", CodePageToStrID(cpUTF8)},
      {kSettingBOM, "storageformat", "bom", "0"},
      {kSettingFieldSeparator, "storageformat", "fieldseparator", fieldSeparator},
      {kSettingQuoteCharacter, "storageformat", "quotecharacter", "\""},
      {kSettingQuoteOnlyIfNecessary, "storageformat", "quoteonlyifnecessary", "1"},
  };
}

TEST_F(SettingsSchema, EveryIDTakesItsPlace) {
  TSettingsSchemaTabs tabs;
  // A collision between places throws ESettingsObjError, so the assertion also proves that the
  // schema is free of overlaps.
  ASSERT_NO_THROW(tabs = Declare(*Frame));
  // Tab 0 is the general tab, so the tabs that settings buttons open start at 1.
  EXPECT_EQ(tabs.Creator, 1);
  EXPECT_EQ(tabs.SyllableList, 2);
  EXPECT_EQ(tabs.Counter, 3);
  const TSettingsObj& so = Frame->SettingsObj();
  const std::vector<std::string> sections = {"general",           "creator",       "syllablelist", "counter",
                                             "countercharacters", "counteroutput", "storageformat"};
  // The tabs must come in this section order, because records refer to their tab by index.
  ASSERT_EQ(so.Tabs().size(), sections.size());
  for (size_t t = 0; t < sections.size(); ++t) EXPECT_EQ(so.Tabs()[t].IniSection, sections[t]);
  // Caption IDs are compared as stored, some as offsets from program text 0.
  const std::vector<int32_t> tabCaptions = {
      14, kProgramText + 1, kProgramText + 14, kProgramText + 0, kProgramText + 120, kProgramText + 121, 232};
  for (size_t t = 0; t < tabCaptions.size(); ++t) EXPECT_EQ(so.Tabs()[t].CaptionText, tabCaptions[t]) << t;

  // No gaps: every place 0..105 is taken.
  ASSERT_EQ(Records().size(), kSchemaLength);
  // Every place must be in use, so a new setting must take the next free place.
  for (size_t i = 0; i < Records().size(); ++i) EXPECT_TRUE(Records()[i].InUse) << i;

  // The stored settings: each ID on the tab of its section, under its key.
  const std::vector<TStoredCase> stored = StoredCases("0.00", ",");
  // Counts the records that hold a value. Each one must appear in StoredCases, so a new setting
  // needs a new row there.
  size_t inputs = 0;
  for (const TSOControlRecord& r : Records()) inputs += r.IsInput;
  EXPECT_EQ(inputs, stored.size());
  // Each stored setting's tab is found through its TabID, and that tab's section is compared.
  for (const TStoredCase& c : stored) {
    const TSOControlRecord& r = Records()[c.ID];
    EXPECT_TRUE(r.IsInput) << c.Key;
    EXPECT_EQ(r.IniKey, c.Key) << c.ID;
    EXPECT_EQ(so.Tabs()[r.TabID].IniSection, c.Section) << c.Key;
    EXPECT_EQ(r.DefaultValue, c.Default) << c.Key;
  }

  // The elements without an ID of their own.
  const std::vector<int32_t> headings = {0, 3, 10, 17, 23, 28, 30, 32, 42, 46, 65, 71, 79, 84, 93, 96, 99};
  // Headings take places of their own between the settings; their places are listed in order.
  for (int32_t h : headings) EXPECT_EQ(Records()[h].ControlType, ctHeading) << h;
  EXPECT_EQ(Records()[0].CaptionText, 601);
  EXPECT_EQ(Records()[99].CaptionText, kProgramText + 115);
  // A label record shows text only and stores no value.
  EXPECT_EQ(Records()[102].ControlType, ctLabel);
  EXPECT_EQ(Records()[102].CaptionText, 688);
  // Two notes close the storage-format tab: the one on empty fields without a
  // quote below the CSV settings, then the one that HTML pages are not written
  // in UTF-7 or UTF-32.
  for (const auto& [place, text] : {std::pair{104, 129}, std::pair{105, 125}}) {
    // Each note is a label on the storage-format tab, starting a row of its own.
    EXPECT_EQ(Records()[place].ControlType, ctLabel) << place;
    EXPECT_EQ(Records()[place].CaptionText, kProgramText + text) << place;
    EXPECT_EQ(so.Tabs()[Records()[place].TabID].IniSection, "storageformat") << place;
    EXPECT_FALSE(Records()[place].PlaceBeside) << place;
  }
  // Place 22 is a button that resets another setting. DefaultInt names its target, the readability
  // rules, and the button sits beside that setting's control.
  EXPECT_EQ(Records()[22].ControlType, ctActionButtonSetToDefault);
  EXPECT_EQ(Records()[22].DefaultInt, kSettingReadabilityRules);
  EXPECT_TRUE(Records()[22].PlaceBeside);
  // The rules are edited through a button that opens a memo, with a description text.
  EXPECT_EQ(Records()[kSettingReadabilityRules].ControlType, ctMemoAsButton);
  EXPECT_EQ(Records()[kSettingReadabilityRules].DescriptionText, kProgramText + 55);
}

struct TRadioItemCase {
  int32_t Place;
  int32_t Group;
  int32_t Number;
  const char* Value;
  // Caption store ID, either absolute or offset from program text 0.
  int32_t Caption;
  int32_t Left;  // 0: a new row at the margin
};

// Radio items fill three columns at Left 0, 225 and 450. Their numbers run down the columns, not
// along the rows: the count types at places 34 to 41 carry 1, 4, 7, 2, 5, 0, 3, 6, so the first
// column reads 1, 2, 3.
TEST_F(SettingsSchema, RadioItemsCarryTheirNumbersAndValueTexts) {
  Declare(*Frame);
  const TRadioItemCase cases[] = {
      {5, kSettingWriting, 0, "likelist", kProgramText + 45, 0},
      {6, kSettingWriting, 1, "uppercase", 415, 225},
      {7, kSettingWriting, 2, "random", 421, 450},
      {8, kSettingWriting, 3, "firstuppercase", 414, 0},
      {9, kSettingWriting, 4, "lowercase", 416, 225},
      {34, kSettingCountType, 1, "letters", 405, 0},
      {35, kSettingCountType, 4, "quadgrams", kProgramText + 69, 225},
      {36, kSettingCountType, 7, "syllables", kProgramText + 72, 450},
      {37, kSettingCountType, 2, "digrams", kProgramText + 67, 0},
      {38, kSettingCountType, 5, "quintgrams", kProgramText + 70, 225},
      {39, kSettingCountType, 0, "words", 412, 450},
      {40, kSettingCountType, 3, "trigrams", kProgramText + 68, 0},
      {41, kSettingCountType, 6, "hexagrams", kProgramText + 71, 225},
      {73, kSettingSorting, 0, "char_up", kProgramText + 116, 0},
      {74, kSettingSorting, 2, "freq_up", kProgramText + 118, 225},
      {75, kSettingSorting, 4, "occurence", 397, 450},
      {76, kSettingSorting, 1, "char_down", kProgramText + 117, 0},
      {77, kSettingSorting, 3, "freq_down", kProgramText + 119, 225},
      {78, kSettingSorting, 5, "char_list", kProgramText + 99, 450},
  };
  // Each item is checked for its type, its group, its number, its value text, its caption and its
  // position.
  for (const TRadioItemCase& c : cases) {
    const TSOControlRecord& r = Records()[c.Place];
    EXPECT_EQ(r.ControlType, ctRadioButtonGroupItem) << c.Place;
    EXPECT_EQ(r.GroupID, c.Group) << c.Place;
    // IntID is the number that ReadInt returns when this item is chosen.
    EXPECT_EQ(r.IntID, c.Number) << c.Place;
    EXPECT_EQ(r.StrID, c.Value) << c.Place;
    EXPECT_EQ(r.CaptionText, c.Caption) << c.Place;
    // An item at Left 0 starts a new row; any other item stands beside the one before it.
    EXPECT_EQ(r.Left, c.Left) << c.Place;
    EXPECT_EQ(r.PlaceBeside, c.Left != 0) << c.Place;
    // The value text maps back to the number, and -1 is returned only if no item has that text.
    EXPECT_EQ(Frame->SettingsObj().GetRadioButtonGroupItemIntIDFromStrID(c.Group, c.Value, -1), c.Number);
  }
  // The group record lists its item places in place order.
  EXPECT_EQ(Records()[kSettingWriting].ItemIDs, (TIntArray{5, 6, 7, 8, 9}));
  // The count type has eight items and the sorting has six; only some of them are listed in the
  // cases above.
  EXPECT_EQ(Records()[kSettingCountType].ItemIDs.size(), 8u);
  EXPECT_EQ(Records()[kSettingSorting].ItemIDs.size(), 6u);
}

struct TToggleCase {
  int32_t Place;
  int32_t Caption;
  const char* First;  // the first character
  // Number of characters the box adds, counted in code points and not in bytes.
  size_t Count;
};

// Each box toggles its characters in the "only count these characters" input,
// kSettingCountOnlyChars.
TEST_F(SettingsSchema, ToggleBoxesFillTheOnlyCountedCharacters) {
  Declare(*Frame);
  // Upper- and lower-case alphabets, plus one box of digits; the characters themselves are the
  // box's DefaultValue.
  const TToggleCase cases[] = {
      {51, kProgramText + 89, "A", 26}, {52, kProgramText + 90, "Ä", 3},
      {53, kProgramText + 91, "А", 33}, {54, kProgramText + 92, "Α", 24},
      {55, kProgramText + 97, "ა", 33}, {56, kProgramText + 93, "a", 26},
      {57, kProgramText + 94, "ä", 3},  {58, kProgramText + 95, "а", 33},
      {59, kProgramText + 96, "α", 25}, {60, 401, "0", 10},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const TToggleCase& c = cases[i];
    const TSOControlRecord& r = Records()[c.Place];
    EXPECT_EQ(r.ControlType, ctActionCheckBoxToggleCharsInInput) << c.Place;
    EXPECT_EQ(r.TargetID, kSettingCountOnlyChars) << c.Place;
    EXPECT_EQ(r.CaptionText, c.Caption) << c.Place;
    // Counted in code points, because most of these alphabets use two-byte UTF-8 characters.
    EXPECT_EQ(CodePoints(r.DefaultValue), c.Count) << c.Place;
    // rfind(c.First, 0) == 0 is a starts-with check.
    EXPECT_EQ(r.DefaultValue.rfind(c.First, 0), 0u) << c.Place;
    // Five boxes per row, 135 pixels apart and starting at 18. Box i=4 sits at 558, and box i=5
    // starts a new row at 18.
    EXPECT_EQ(r.Left, 18 + 135 * static_cast<int32_t>(i % 5)) << c.Place;
    // The first box of each row starts the row; the others stand beside it.
    EXPECT_EQ(r.PlaceBeside, i % 5 != 0) << c.Place;
  }
  // The final sigma makes the lower-case Greek list one character longer than the upper-case one.
  EXPECT_NE(Records()[59].DefaultValue.find("ς"), std::string::npos);  // final sigma included
}

struct TDefaultsCase {
  std::string DecimalSeparator;
  std::string MinFrequence;
  std::string FieldSeparator;
};

TEST_F(SettingsSchema, DefaultsReadBack) {
  // Each row gives a decimal separator and the two defaults it implies.
  const TDefaultsCase systems[] = {{".", "0.00", ","}, {",", "0,00", ";"}};
  for (const TDefaultsCase& system : systems) {
    SCOPED_TRACE(system.DecimalSeparator);
    // A fresh frame is built for each separator, because a frame cannot be declared twice.
    auto frame = NewFrame(nullptr);
    // Defaults is changed before Declare, because the defaults are fixed at declaration.
    Defaults.DecimalSeparator = system.DecimalSeparator;
    Declare(*frame);
    // Every stored setting reads back its default text before anything has been loaded.
    for (const TStoredCase& c : StoredCases(system.MinFrequence, system.FieldSeparator))
      EXPECT_EQ(frame->ReadString(c.ID, "?"), c.Default) << c.Key;
    // Both "0.00" and "0,00" read as the number 0.
    EXPECT_EQ(frame->ReadFloat(kSettingMinFrequence, -1), 0.0);
    EXPECT_EQ(frame->ReadInt(kSettingMinFrequence, -1), 0);
  }
  // The fixture's frame is declared only now, with the separator left at "," by the loop above.
  Declare(*Frame);
  const struct {
    int32_t ID;
    int32_t Number;
  } numbers[] = {
      {kSettingWriting, 0},   {kSettingCountType, 1}, {kSettingSorting, 0},       {kSettingEncoding, 65001},
      {kSettingFontSize, 13}, {kSettingMinLength, 1}, {kSettingReadableWords, 1}, {kSettingPercentDecimalPlaces, 2},
      {kSettingBOM, 0}};
  // Radio groups read as item numbers, and the encoding as its code page number.
  for (const auto& n : numbers) EXPECT_EQ(Frame->ReadInt(n.ID, -1), n.Number) << n.ID;
  EXPECT_TRUE(Frame->ReadBoolean(kSettingReadableWords, false));
  EXPECT_FALSE(Frame->ReadBoolean(kSettingWordsBeside, true));
  EXPECT_EQ(Frame->ReadString(kSettingFont, ""), "DejaVu Sans Mono");
  const std::string rules = Frame->ReadString(kSettingReadabilityRules, "");
  // The byte count and the code-point count together pin down the rules text, including its
  // multi-byte characters.
  EXPECT_EQ(rules.size(), 1052u);
  EXPECT_EQ(CodePoints(rules), 736u);
  EXPECT_EQ(CodePoints(Frame->ReadString(kSettingCountExcludeChars, "")), 59u);
}

TEST_F(SettingsSchema, ChosenRadioItemIsSavedAsItsValueText) {
  const TSettingsSchemaTabs tabs = Declare(*Frame);
  // Initialize() must run before settings are saved or the settings window is shown.
  ASSERT_TRUE(Frame->Initialize());
  const std::string path = AppDir.file("before.sxs");
  ASSERT_TRUE(Frame->SettingsObj().SaveSettings(cslFileName, path, false));
  // By default, only values that differ from their defaults are written, so the creator section is
  // absent.
  EXPECT_FALSE(TDocINI(path).Contains("creator"));  // nothing differs from its default yet

  Frame->ShowSettings(tabs.Creator);
  TSOWindow* window = Frame->SettingsWindowHost().SettingsWindow();
  ASSERT_NE(window, nullptr);
  // A radio button's object name is "rb" followed by its place; place 6 is the "uppercase" item.
  auto* upper = window->findChild<QRadioButton*>("rb6");
  ASSERT_NE(upper, nullptr);
  upper->click();
  // The click changes the stored value at once, without closing the window.
  EXPECT_EQ(Frame->ReadInt(kSettingWriting, -1), 1);
  const std::string after = AppDir.file("after.sxs");
  ASSERT_TRUE(Frame->SettingsObj().SaveSettings(cslFileName, after, false));
  // The file holds the value text, not the number 1.
  EXPECT_EQ(TDocINI(after).ReadString("creator", "writing", ""), "uppercase");
  window->close();
}

struct TLoadCase {
  const char* Section;
  const char* Key;
  const char* Text;
  int32_t ID;
  int32_t Number;
};

TEST_F(SettingsSchema, LoadedValueTextsGiveTheItemNumbers) {
  Declare(*Frame);
  // A value text and a plain item number are both accepted; the encoding accepts a code page name.
  const TLoadCase cases[] = {
      {"creator", "writing", "uppercase", kSettingWriting, 1},
      {"creator", "writing", "3", kSettingWriting, 3},
      {"counter", "count_type", "trigrams", kSettingCountType, 3},
      {"counter", "count_type", "words", kSettingCountType, 0},
      {"counteroutput", "sorting", "freq_down", kSettingSorting, 3},
      {"counteroutput", "sorting", "occurence", kSettingSorting, 4},
      {"storageformat", "encoding", "windows-1252", kSettingEncoding, 1252},
  };
  for (const TLoadCase& c : cases) {
    const std::string path = AppDir.file("load.sxs");
    // The same file is rewritten for each case, holding only that one key.
    testsupport::WriteFileBytes(path, std::string("[") + c.Section + "]\n" + c.Key + "=" + c.Text + "\n");
    ASSERT_TRUE(Frame->SettingsObj().LoadSettings(path, false));
    EXPECT_EQ(Frame->ReadInt(c.ID, -1), c.Number) << c.Text;
  }
}

// Two settings that shared a key in one section would lose one value here.
TEST_F(SettingsSchema, EverySettingRoundTripsThroughAFile) {
  Declare(*Frame);
  TSettingsObj& so = Frame->SettingsObj();
  // The values written, by place; only input places are filled.
  std::vector<std::string> changed(kSchemaLength);
  for (size_t i = 0; i < so.Controls().size(); ++i) {
    TSOControlRecord& r = so.Controls()[i];
    if (!r.IsInput) continue;
    switch (r.ControlType) {
      // A checkbox is flipped away from its default, so it must be written.
      case ctCheckBox: r.Value = r.DefaultInt == 1 ? "0" : "1"; break;
      // The group's last item is chosen: place 9 (number 4) for writing, 41 (number 6) for count
      // type, 78 (number 5) for sorting, as checked at 918 to 920.
      case ctRadioButtonGroup: r.Value = so.Controls()[r.ItemIDs.back()].StrID; break;
      // Code page 1252 differs from the UTF-8 default.
      case ctCodePageComboBoxTextRight: r.Value = CodePageToStrID(1252); break;
      // The rules text includes an empty line, so blank lines must survive too.
      case ctMemoAsButton: r.Value = "A>B\n\nB>A"; break;
      // The text differs at every place and includes a two-byte character, so a shared key or a
      // lost encoding would show.
      default: r.Value = "v" + std::to_string(i) + "ß"; break;
    }
    changed[i] = r.Value;
  }
  const std::string path = AppDir.file("all.sxs");
  ASSERT_TRUE(so.SaveSettings(cslFileName, path, false));
  // A fresh frame with its own declaration, so every value it holds comes from the file.
  auto loaded = NewFrame(nullptr);
  Declare(*loaded);
  ASSERT_TRUE(loaded->SettingsObj().LoadSettings(path, false));
  for (size_t i = 0; i < kSchemaLength; ++i) {
    if (!so.Controls()[i].IsInput) continue;
    // Every input reads back as the text written, radio groups included, as their value texts.
    EXPECT_EQ(loaded->ReadString(static_cast<int32_t>(i), "?"), changed[i]) << i;
  }
  EXPECT_EQ(loaded->ReadInt(kSettingWriting, -1), 4);
  EXPECT_EQ(loaded->ReadInt(kSettingCountType, -1), 6);
  EXPECT_EQ(loaded->ReadInt(kSettingSorting, -1), 5);
  EXPECT_EQ(loaded->ReadInt(kSettingEncoding, -1), 1252);
}

// A file that writes every value, defaults included, gives the defaults back
// exactly: the blank between words and the lone quotation mark among them.
TEST_F(SettingsSchema, DefaultsWrittenOutReadBackUnchanged) {
  Declare(*Frame);
  // Defaults are written too, so the file holds every key.
  Frame->SetSettingsSaveNoDefaultValues(false);
  const std::string path = AppDir.file("defaults.sxs");
  ASSERT_TRUE(Frame->SettingsObj().SaveSettings(cslFileName, path, false));
  // With defaults written, the writing group appears as "0" and not as a value text.
  EXPECT_EQ(TDocINI(path).ReadString("creator", "writing", ""), "0");
  auto loaded = NewFrame(nullptr);
  Declare(*loaded);
  // Every input is set to "changed" first, so any value left unread would show.
  for (TSOControlRecord& r : loaded->SettingsObj().Controls()) {
    if (r.IsInput) r.Value = "changed";
  }
  // A key missing from the file would then leave "changed" in place instead of restoring the
  // default.
  loaded->SetSettingsLoadDefaultValueIfNoKey(false);
  ASSERT_TRUE(loaded->SettingsObj().LoadSettings(path, false));
  // The blank and the lone quotation mark come back unchanged.
  for (const TStoredCase& c : StoredCases("0.00", ",")) EXPECT_EQ(loaded->ReadString(c.ID, "?"), c.Default) << c.Key;
}

TEST_F(SettingsSchema, DeclaringTwiceIsRefused) {
  Declare(*Frame);
  try {
    Declare(*Frame);
    // Reached only if the second declaration does not throw.
    FAIL() << "no exception";
  } catch (const ESettingsObjError& e) {
    // The second heading of the general tab took place 106 before the font setting collided.
    EXPECT_EQ(std::string(e.what()), "SO-CONTROL-ID 1 ALREADY IN USE - LEN=107 - INIKEY=font");
  }
}

// The notes on empty CSV fields and on HTML pages are lines of text at the
// end of the storage-format tab: in every language each shows whole, inside
// the tab, below the last setting and the one before it.
TEST_F(SettingsSchema, StorageNotesShowWholeInEveryLanguage) {
  // The notes' positions are measured in the settings window, which needs Initialize().
  Declare(*Frame);
  ASSERT_TRUE(Frame->Initialize());
  // Every language ID from English to Arabic is shown in turn.
  for (int32_t language = SprLangEnglish; language <= SprLangArabic; ++language) {
    SCOPED_TRACE(language);
    Frame->SetLanguage(language);
    // Tab 6 is the storage-format tab, the last of the seven.
    Frame->ShowSettings(6);
    TSOWindow* window = Frame->SettingsWindowHost().SettingsWindow();
    ASSERT_NE(window, nullptr);
    // A checkbox's object name is "cb" followed by its setting ID; the first note must sit below
    // this box.
    QWidget* above = window->findChild<QCheckBox*>("cb" + QString::number(kSettingQuoteOnlyIfNecessary));
    ASSERT_NE(above, nullptr);
    // Labels are named "la" followed by their place.
    for (const auto& [name, text] : {std::pair{"la104", 129}, std::pair{"la105", 125}}) {
      auto* note = window->findChild<QLabel*>(QString::fromLatin1(name));
      ASSERT_NE(note, nullptr) << name;
      EXPECT_EQ(FromQString(note->text()), SprLocalText(text));
      // The label is at least as wide as its size hint, so its text is not cut.
      EXPECT_GE(note->width(), note->sizeHint().width()) << name;
      // The whole label lies inside its parent.
      EXPECT_TRUE(note->parentWidget()->rect().contains(note->geometry()))
          << FromQString(note->text()) << ": " << note->x() << "+" << note->width() << " in "
          << note->parentWidget()->width();
      EXPECT_GE(note->y(), above->geometry().bottom()) << name;
      // The second note is then checked against the first.
      above = note;
    }
  }
  Frame->SettingsWindowHost().SettingsWindow()->close();
  Frame->SetLanguage(SprLangEnglish);
}

TEST_F(SettingsSchema, Screenshots) {
  // Shows the creator tab and tabs 4 to 6 in English, German, Japanese and Arabic, saving one
  // screenshot each.
  const TSettingsSchemaTabs tabs = Declare(*Frame);
  ASSERT_TRUE(Frame->Initialize());
  const struct {
    int32_t Tab;
    const char* Name;
  } shown[] = {{tabs.Creator, "creator"}, {4, "countercharacters"}, {5, "counteroutput"}, {6, "storageformat"}};
  const struct {
    int32_t Language;
    const char* Suffix;
  } languages[] = {{0, "en"}, {SprLangGerman, "de"}, {SprLangJapanese, "ja"}, {SprLangArabic, "ar"}};
  for (const auto& l : languages) {
    Frame->SetLanguage(l.Language);
    for (const auto& s : shown) {
      // Showing another tab reuses the settings window that is already open.
      Frame->ShowSettings(s.Tab);
      TSOWindow* window = Frame->SettingsWindowHost().SettingsWindow();
      ASSERT_NE(window, nullptr);
      SaveScreenshot(window, std::string("settings_") + s.Name + "_" + l.Suffix);
    }
  }
  Frame->SettingsWindowHost().SettingsWindow()->close();
  // The frame is set back to language 0, English, after the loop.
  Frame->SetLanguage(0);
}

}  // namespace
