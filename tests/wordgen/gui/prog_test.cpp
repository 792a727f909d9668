/*
 * Tests the main window by building a Tprog from the fixture's Options() and driving it the way a
 * user would: clicking buttons, triggering actions looked up by name with Item(), or calling
 * handlers directly. Each test then checks the text fields, the splitter shares, the remembered
 * values and what the fixture's Dialogs object recorded. Dialogs keeps each message, input prompt,
 * save request and clipboard write, and hands out queued answers in order. The MainWindow fixture
 * can write a start settings file or switch the interface to German, and it must do so before the
 * Tprog is constructed, because the window reads them only then. Text, Lines and ComboItems turn
 * widget contents into std strings so they can be compared directly.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "controls/zoom_memo.h"
#include "foundation/config_files.h"
#include "foundation/str_split.h"
#include "foundation/str_transform.h"
#include "foundation/text_files.h"
#include "text/language_constants.h"
#include "text/text_store.h"
#include "wordgen/engine/list_builders.h"
#include "wordgen/gui/settings_ids.h"
#include "wordgen_gui_test_app.h"

namespace {

namespace fs = std::filesystem;

// Goes through QString::toStdString, so the result is UTF-8 and multi-byte letters count as
// several bytes.
std::string Text(const QPlainTextEdit* memo) { return memo->toPlainText().toStdString(); }

// The empty check makes an empty field give zero lines, whatever Explode returns for an empty
// string, so an empty result can be compared with an empty array.
TStrArray Lines(const std::string& text) {
  TStrArray lines;
  if (!text.empty()) Explode(lines, "\n", text);
  return lines;
}

// Collects the item texts in list order, so a whole dropdown can be checked against one vector.
std::vector<std::string> ComboItems(const QComboBox* box) {
  std::vector<std::string> items;
  for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
  return items;
}

// Adds setup helpers to TWordGenFixture, which supplies Options(), Dialogs, AppDir and ConfigDir()
// to these tests.
class MainWindow : public TWordGenFixture {
 protected:
  // Writes the start settings file that the program loads at start.
  void WriteStartSettings(const std::string& text) {
    // The folder is created first so the write has a parent directory. The file only takes effect
    // if it is written before the Tprog is constructed.
    fs::create_directories(ConfigDir());
    testsupport::WriteFileBytes(ConfigDir() + "start.sxs", text);
  }
  // Switches the interface language through lang.cfg in the application folder. Like the start
  // settings, it must come before the window is built.
  void UseGerman() { testsupport::WriteFileBytes(AppDir.file("lang.cfg"), "lang=de"); }
  // Shows the window and lets both tabs lay out once.
  static void ShowBothTabs(Tprog& w) {
    // A fixed size keeps the splitter arithmetic and the screenshots comparable between runs.
    w.resize(515, 610);
    w.show();
    QApplication::processEvents();
    // Each tab is made current and events are processed, so both splitters get a real width.
    // Without this, a tab never shown would report no real width.
    w.pc()->setCurrentWidget(w.tab_counter());
    QApplication::processEvents();
    w.pc()->setCurrentWidget(w.tab_creator());
    QApplication::processEvents();
  }
};

TEST_F(MainWindow, StartsInEnglishWithTheEnglishLettersAndTheDefaultFields) {
  Tprog w(Options());
  EXPECT_EQ(w.pc()->currentWidget(), w.tab_creator());
  // The English list has one line per letter of the alphabet, as LoadList builds it with these
  // flags.
  EXPECT_EQ(Lines(Text(w.m_silben())), LoadList("en", true, false, false));
  EXPECT_EQ(Lines(Text(w.m_silben())).size(), 26u);
  EXPECT_EQ(w.cb_laenge()->currentText(), "3-6");
  EXPECT_EQ(ComboItems(w.cb_laenge()),
            (std::vector<std::string>{"1", "2", "3", "4", "5", "10", "15", "25", "1-3", "2-5", "3-6", "3-10"}));
  EXPECT_EQ(w.cb_anzahl()->currentText(), "6");
  EXPECT_EQ(ComboItems(w.cb_anzahl()),
            (std::vector<std::string>{"1", "2", "3", "4", "5", "10", "15", "25", "50", "100", "500", "1000"}));
  EXPECT_TRUE(Text(w.m_creator_out()).empty());
  EXPECT_TRUE(Text(w.m_counter_in()).empty());
  EXPECT_TRUE(Text(w.m_counter_out()).empty());
  // The number range starts at "1-20", and the range prompt is prefilled with it, as
  // SyllableListSourcesAskAndFillTheField shows.
  EXPECT_EQ(w.RandNumbers, "1-20");
  EXPECT_EQ(w.InitialDir, "");
  EXPECT_TRUE(Dialogs.Messages.empty());
  // The settings button of each tab opens its own settings tab.
  EXPECT_EQ(w.SchemaTabs().Creator, 1);
  EXPECT_EQ(w.SchemaTabs().SyllableList, 2);
  EXPECT_EQ(w.SchemaTabs().Counter, 3);
}

TEST_F(MainWindow, GermanInterfaceLoadsTheGermanLetters) {
  UseGerman();
  Tprog w(Options());
  // The German item is language 1 of the frame's language list.
  EXPECT_EQ(w.SP().Language(), 1);
  EXPECT_EQ(Lines(Text(w.m_silben())), LoadList("de", true, false, false));
  EXPECT_EQ(Lines(Text(w.m_silben())).size(), 30u);
}

TEST_F(MainWindow, SplittersStartAtAThirdAndAtHalfTheWidthAndKeepTheirRatio) {
  Tprog w(Options());
  ShowBothTabs(w);
  TRatioSplitter* creator = w.splitter_creator();
  TRatioSplitter* counter = w.splitter_counter();
  // Below 300 pixels the minimum pane widths checked at the end of this test would overlap, and
  // the share checks would mean nothing.
  const int width = creator->width();
  ASSERT_GT(width, 300);
  // The share is kept truncated to 1/10000, so a later layout may stand one pixel short.
  EXPECT_EQ(creator->Tag, static_cast<int>(static_cast<double>(width / 3) / width * 10000));
  EXPECT_NEAR(creator->BarLeft(), width / 3, 1);
  const int counterWidth = counter->width();
  // The counter splitter starts at half its width less two pixels. With width 500 that is 248, so
  // Tag is 248/500*10000 = 4960.
  EXPECT_EQ(counter->Tag, static_cast<int>(static_cast<double>(counterWidth / 2 - 2) / counterWidth * 10000));
  EXPECT_NEAR(counter->BarLeft(), counterWidth / 2 - 2, 1);
  SaveScreenshot(&w, "main_window_start");
  // The first show centres the window on its screen.
  const QRect screen = w.screen()->availableGeometry();
  // The frame's centre may differ from the screen centre by a rounding step, hence the 2-pixel
  // tolerance.
  EXPECT_NEAR(w.frameGeometry().center().x(), screen.center().x(), 2);
  EXPECT_NEAR(w.frameGeometry().center().y(), screen.center().y(), 2);

  // A wider window keeps the share.
  const int tag = creator->Tag;
  // A resize keeps Tag unchanged and only moves the bar, so the pixel position scales with the
  // width.
  w.resize(900, 610);
  QApplication::processEvents();
  EXPECT_EQ(creator->Tag, tag);
  EXPECT_NEAR(creator->BarLeft(), creator->width() / 3, 2);

  // Shares beyond the limits stop at the panes' smallest widths.
  creator->Tag = 9000;
  // ResizeAll(false) applies Tag at once, without waiting for a resize event. A share of 9000
  // would leave the right pane too narrow, so the bar stops at width - 190.
  w.ResizeAll(false);
  EXPECT_EQ(creator->BarLeft(), creator->width() - 150 - 40);
  creator->Tag = 100;
  w.ResizeAll(false);
  // A share of 100 (1%) would leave the left pane too narrow, so the bar stops at 150 pixels.
  EXPECT_EQ(creator->BarLeft(), 150);
}

TEST_F(MainWindow, StoredRatiosPlaceTheSplittersAtTheFirstLayout) {
  // The ratio for the counter splitter is not a number.
  WriteStartSettings("[windowsize]\nratio_creator=5000\nratio_counter=abc\n");
  Tprog w(Options());
  EXPECT_EQ(w.splitter_creator()->Tag, 5000);
  // A value that does not parse becomes 0, and 0 means no stored share. The splitter then takes
  // its default position at the first layout, checked at 138.
  EXPECT_EQ(w.splitter_counter()->Tag, 0);
  ShowBothTabs(w);
  // 5000 ten-thousandths puts the bar at half the width.
  EXPECT_NEAR(w.splitter_creator()->BarLeft(), w.splitter_creator()->width() / 2, 1);
  EXPECT_NEAR(w.splitter_counter()->BarLeft(), w.splitter_counter()->width() / 2 - 2, 1);
}

// The defaults "3-6" and "6" decide what one click produces.
TEST_F(MainWindow, CreateButtonWritesSixWordsOfThreeToSixLetters) {
  Tprog w(Options());
  w.findChild<QPushButton*>("bt_create")->click();
  const TStrArray words = Lines(Text(w.m_creator_out()));
  ASSERT_EQ(words.size(), 6u);
  for (const std::string& word : words) {
    // size() counts bytes, which equals letters here because the English list is ASCII.
    EXPECT_GE(word.size(), 3u) << word;
    EXPECT_LE(word.size(), 6u) << word;
  }
  EXPECT_TRUE(Dialogs.Messages.empty());
  // The caret stands after the last word.
  EXPECT_EQ(w.m_creator_out()->textCursor().position(), w.m_creator_out()->toPlainText().size());
  w.resize(515, 610);
  w.show();
  QApplication::processEvents();
  SaveScreenshot(&w, "main_window_created");
  // Ctrl+N creates on the creator tab.
  w.Item("m_create_count")->trigger();
  // A second creation adds six more words instead of replacing the first six. The
  // clearlist_beforecreation setting defaults to 0, as the schema test shows.
  EXPECT_EQ(Lines(Text(w.m_creator_out())).size(), 12u);
}

TEST_F(MainWindow, CreateCommandShowsItsMessages) {
  Tprog w(Options());
  // The empty-list message carries this extra paragraph after a blank line.
  const std::string more = "\n\n" + SprLocalText(122);
  struct TCase {
    std::string Length, Number, List, Text;
  };
  // Each case breaks exactly one input: a length that does not parse, a number that does not
  // parse, or an empty list. The list "0100 A" is otherwise valid.
  const std::vector<TCase> cases = {
      {"abc", "6", "0100 A", SprLocalText(40)},
      {"3", "ten", "0100 A", SprLocalText(39)},
      {"3", "6", "", SprLocalText(42) + more},
  };
  for (const TCase& c : cases) {
    // Messages are cleared per case, so the size check counts only this case's messages.
    Dialogs.Messages.clear();
    w.cb_laenge()->setCurrentText(QString::fromStdString(c.Length));
    w.cb_anzahl()->setCurrentText(QString::fromStdString(c.Number));
    w.m_silben()->setPlainText(QString::fromStdString(c.List));
    // The handler is called with no sender, like the button's click.
    w.bt_createClick(nullptr);
    ASSERT_EQ(Dialogs.Messages.size(), 1u) << c.Length << " " << c.Number;
    EXPECT_EQ(Dialogs.Messages[0].Kind, TMessageKind::Error);
    EXPECT_EQ(Dialogs.Messages[0].Caption, "Error");
    EXPECT_EQ(Dialogs.Messages[0].Text, c.Text);
    // A refused creation writes nothing to the result field.
    EXPECT_TRUE(Text(w.m_creator_out()).empty());
  }
}

// Counting "Hello, hello!" with the default settings merges upper and lower case and leaves out
// the punctuation and the blank. That gives 10 letters, with L at 4/10 = 40.00%. The rows are
// sorted by character.
TEST_F(MainWindow, CountsAndCopiesTheTableAndUsesItAsList) {
  Tprog w(Options());
  w.pc()->setCurrentWidget(w.tab_counter());
  // An empty input asks for a text first.
  w.findChild<QPushButton*>("bt_count")->click();
  // The count is refused with an information message, not an error.
  ASSERT_EQ(Dialogs.Messages.size(), 1u);
  EXPECT_EQ(Dialogs.Messages[0].Kind, TMessageKind::Information);
  EXPECT_EQ(Dialogs.Messages[0].Caption, "Information");
  EXPECT_EQ(Dialogs.Messages[0].Text, SprLocalText(43));

  // The action behind Ctrl+N depends on the current tab, which was switched to the counter at 189.
  w.m_counter_in()->setPlainText("Hello, hello!");
  w.Item("m_create_count")->trigger();  // Ctrl+N counts on the counter tab
  // The field shows the table with its cells isolated; copied, it is the table as counted.
  const std::string table =
      "E       2  20.00%\n"
      "H       2  20.00%\n"
      "L       4  40.00%\n"
      "O       2  20.00%\n"
      "Total  10        \n";
  // The two marks the field puts around cells are removed, so what remains can be compared with
  // the plain table.
  std::string shown = Text(w.m_counter_out());
  for (const char* mark : {"\xE2\x81\xA8", "\xE2\x81\xA9"}) shown = StringReplaceFast(shown, mark, "");
  EXPECT_EQ(shown, table);
  // GlobalErgCount holds the total, the same 10 as the Total row.
  EXPECT_EQ(w.Counter().GlobalErgCount, 10);
  w.resize(515, 610);
  w.show();
  QApplication::processEvents();
  SaveScreenshot(&w, "main_window_counted");

  w.Item("m_copy_result_to_clipboard_table")->trigger();
  // The table copy is tab-separated and has neither the Total row nor a final newline.
  EXPECT_EQ(Dialogs.Clipboard, "E\t2\t20.00%\nH\t2\t20.00%\nL\t4\t40.00%\nO\t2\t20.00%");
  w.Item("m_copy_result_to_clipboard_text")->trigger();
  // The text copy is the table exactly as counted, with the Total row and the padding.
  EXPECT_EQ(Dialogs.Clipboard, table);
  w.Item("pm_counter_in_clipboard")->trigger();
  EXPECT_EQ(Dialogs.Clipboard, "Hello, hello!");

  // Each share becomes a four-digit frequency in ten-thousandths. E has 2 of 10 = 0.2, which gives
  // 2000, and L has 4 of 10, which gives 4000. The window switches to the creator tab with the
  // caret at the start.
  w.Item("m_use_result_as_list")->trigger();
  EXPECT_EQ(Text(w.m_silben()), "2000 E\n2000 H\n4000 L\n2000 O");
  EXPECT_EQ(w.pc()->currentWidget(), w.tab_creator());
  EXPECT_EQ(w.m_silben()->textCursor().position(), 0);

  // The reset forgets the result: using it then is refused.
  w.Item("pm_counter_resetcounter")->trigger();
  // The reset clears the output field and forgets the result behind it.
  EXPECT_TRUE(Text(w.m_counter_out()).empty());
  Dialogs.Messages.clear();
  // The second route to using the result gives the same error as the counter's table saves without
  // a count (text 41). The list from 222 stays as it was.
  w.Item("pm_counter_out_aslist")->trigger();
  ASSERT_EQ(Dialogs.Messages.size(), 1u);
  EXPECT_EQ(Dialogs.Messages[0].Caption, "Error");
  EXPECT_EQ(Dialogs.Messages[0].Text, SprLocalText(41));
  EXPECT_EQ(Text(w.m_silben()), "2000 E\n2000 H\n4000 L\n2000 O");
}

TEST_F(MainWindow, SyllableListSourcesAskAndFillTheField) {
  Tprog w(Options());
  // The number range starts from "1-20" and remembers what was typed.
  Dialogs.InputAnswers = {"1-20", " 3 - 5 ", "a-b"};
  // Each prompt takes the next queued answer: "1-20" first, then " 3 - 5 ", then "a-b".
  w.Item("m_silbenliste_zufall_zahlen")->trigger();
  ASSERT_EQ(Dialogs.Inputs.size(), 1u);
  EXPECT_EQ(Dialogs.Inputs[0].Text, "1-20");
  EXPECT_EQ(Dialogs.Inputs[0].Caption, SprLocalText(22));
  EXPECT_EQ(Dialogs.Inputs[0].Prompt, "Numbers:");
  TStrArray lines = Lines(Text(w.m_silben()));
  ASSERT_EQ(lines.size(), 20u);
  // Each line is a four-digit frequency, a blank and the number, so the text after the first four
  // characters of the twentieth line is " 20".
  EXPECT_EQ(lines[19].substr(4), " 20");
  w.Item("m_silbenliste_zufall_zahlen")->trigger();
  // Blanks around the numbers are accepted: 3 to 5 gives three lines.
  EXPECT_EQ(Lines(Text(w.m_silben())).size(), 3u);
  // The range is remembered as typed, blanks included, and the next prompt shows it unchanged.
  EXPECT_EQ(w.RandNumbers, " 3 - 5 ");
  w.Item("m_silbenliste_zufall_zahlen")->trigger();  // no range: nothing changes
  EXPECT_EQ(Dialogs.Inputs[2].Text, " 3 - 5 ");
  EXPECT_EQ(Lines(Text(w.m_silben())).size(), 3u);
  EXPECT_EQ(w.RandNumbers, " 3 - 5 ");
  // The prompt ends with the colon of the window's language.
  const struct {
    // Language IDs from language_constants, switched through the settings object as a language
    // change would be.
    int32_t Language;
    const char* Prompt;
  } kPrompts[] = {{SprLangFrench, "Nombres\u00A0:"}, {SprLangEnglish, "Numbers:"}};
  for (const auto& p : kPrompts) {
    // SetLanguage alone does not reach the window; OnLanguageChange passes the switch on to it.
    w.SP().SettingsObj().SetLanguage(p.Language);
    w.SP().SettingsObj().OnLanguageChange(p.Language);
    // The queue is empty now, so the prompt counts as cancelled and the list is untouched, as
    // checked at 268.
    w.Item("m_silbenliste_zufall_zahlen")->trigger();
    EXPECT_EQ(Dialogs.Inputs.back().Prompt, p.Prompt) << p.Language;
  }
  EXPECT_EQ(Lines(Text(w.m_silben())).size(), 3u);

  // The own characters start from the setting; cancelling changes nothing.
  w.Item("m_silbenliste_zufall_benutzer")->trigger();
  // The prompt starts from the userdefinedlist setting, whose default is "ABCDEF". With no answer
  // queued, it is cancelled.
  EXPECT_EQ(Dialogs.Inputs.back().Text, "ABCDEF");
  EXPECT_EQ(Lines(Text(w.m_silben())).size(), 3u);
  Dialogs.InputAnswers = {"XYZ"};
  w.Item("m_silbenliste_zufall_benutzer")->trigger();
  lines = Lines(Text(w.m_silben()));
  ASSERT_EQ(lines.size(), 3u);
  // Each character of the answer becomes one line, after a four-digit frequency.
  EXPECT_EQ(lines[0].substr(4), " X");

  // A language item loads its list; equal frequencies rewrite every line.
  w.Item("m_silben_fr")->trigger();
  // The language item replaces the whole field with that language's list.
  EXPECT_EQ(Lines(Text(w.m_silben())), LoadList("fr", true, false, false));
  // Comments, empty lines and position codes keep what they mean.
  w.m_silben()->setPlainText("0558 A\nA\n# note\n\n0100P2 AB");
  // Every line that names an element gets frequency 0001, including the line "A" that had none.
  // The comment line, the empty line and the P2 position code are kept.
  w.Item("pm_silben_change_freq_equal")->trigger();
  EXPECT_EQ(Text(w.m_silben()), "0001 A\n0001 A\n# note\n\n0001P2 AB");
  // Only menu items with their tags change frequencies.
  w.ChangeSilbenlistFrequencies(w.findChild<QPushButton*>("bt_create"));
  // A push button as sender carries no frequency tag, so the text stays the same.
  EXPECT_EQ(Text(w.m_silben()), "0001 A\n0001 A\n# note\n\n0001P2 AB");
}

// A range of more lines than a list takes is refused as a list that does not
// fit is, with the message, once: the list and the remembered range stay.
// A text that is no range still changes nothing and says nothing.
TEST_F(MainWindow, ANumberRangeTooLargeSaysSo) {
  Tprog w(Options());
  // Answers in order: a valid start list, two ranges too large for a list, then four texts that
  // are no range (a single number, letters, a missing start, a missing end).
  Dialogs.InputAnswers = {"1-20", "1-2000000000", "1-2000000", "10", "a-b", "-5", "1-"};
  w.Item("m_silbenliste_zufall_zahlen")->trigger();
  const std::string list = Text(w.m_silben());
  ASSERT_EQ(Lines(list).size(), 20u);
  for (const char* range : {"1-2000000000", "1-2000000"}) {
    SCOPED_TRACE(range);
    Dialogs.Messages.clear();
    w.Item("m_silbenliste_zufall_zahlen")->trigger();
    // The refused range leaves the field exactly as it was, compared as the whole text.
    EXPECT_EQ(Text(w.m_silben()), list);
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Dialogs.Messages[0].Caption, "Error");
    EXPECT_EQ(Dialogs.Messages[0].Text, SprLocalText(138));
    // A refused range is not remembered, so the next prompt still starts from "1-20".
    EXPECT_EQ(w.RandNumbers, "1-20");
  }
  Dialogs.Messages.clear();
  // Invalid texts are dropped without a message, unlike ranges that are too large.
  for (const char* range : {"10", "a-b", "-5", "1-"}) {
    w.Item("m_silbenliste_zufall_zahlen")->trigger();
    EXPECT_EQ(Text(w.m_silben()), list) << range;
  }
  EXPECT_TRUE(Dialogs.Messages.empty());
  EXPECT_EQ(w.RandNumbers, "1-20");
}

TEST_F(MainWindow, ProgramKeysGoIntoTheSettingsOnlyWhenTheyShould) {
  Tprog w(Options());
  // A fresh saver shows which keys the window writes when nothing has changed.
  TConfigSaver plain;
  w.SPSettingsSave(plain);
  // The list is written only with savewithsettings on, which is off by default.
  EXPECT_EQ(plain.ReadString("mainform", "syllables", "missing"), "missing");
  // The range is left out while it equals its start value "1-20".
  EXPECT_EQ(plain.ReadString("syllablelist", "rand_numbers", "missing"), "missing");
  // initial_dir is written even when empty: ReadString returns "" and not the fallback "missing".
  EXPECT_EQ(plain.ReadString("main", "initial_dir", "missing"), "");

  w.RandNumbers = "5-9";
  w.InitialDir = "/tmp/";
  TConfigSaver changed;
  w.SPSettingsSave(changed);
  EXPECT_EQ(changed.ReadString("syllablelist", "rand_numbers", ""), "5-9");
  EXPECT_EQ(changed.ReadString("main", "initial_dir", ""), "/tmp/");

  // SPWindowSizeSave writes Tag as its decimal text under the section name it is given.
  w.splitter_creator()->Tag = 3333;
  TConfigSaver sizes;
  w.SPWindowSizeSave("windowsize", sizes);
  EXPECT_EQ(sizes.ReadString("windowsize", "ratio_creator", ""), "3333");

  // A reset brings back the range, the length and number fields, and puts the
  // save folder at the working folder.
  w.cb_laenge()->setCurrentText("2");
  // "99" is not one of the number items; setting it as text still changes the field.
  w.cb_anzahl()->setCurrentText("99");
  // ResetSettings also resets the window's own fields, not only the schema's settings.
  w.SP().ResetSettings();
  EXPECT_EQ(w.cb_laenge()->currentText(), "3-6");
  EXPECT_EQ(w.cb_anzahl()->currentText(), "6");
  EXPECT_EQ(w.RandNumbers, "1-20");
  // The save folder always keeps a trailing slash, here after the working folder.
  EXPECT_EQ(w.InitialDir, fs::current_path().string() + "/");
}

TEST_F(MainWindow, StartSettingsBringValuesAndTheListOnlyWithSavingTheListOn) {
  // The stored list uses "\n" escapes in one ini value; loading turns them back into lines.
  WriteStartSettings(
      "[creator]\nwriting=uppercase\nlength=2-3\n[syllablelist]\nsavewithsettings=1\nrand_numbers=7-8\n"
      "[mainform]\nsyllables=0100 KA\\n0200 TI\n[main]\ninitial_dir=/srv/\n");
  {
    Tprog w(Options());
    // The value text "uppercase" is read back as item number 1 of the writing group.
    EXPECT_EQ(w.SP().ReadInt(kSettingWriting, 0), 1);
    EXPECT_EQ(w.cb_laenge()->currentText(), "2-3");
    // The list is taken from the file only because savewithsettings=1 is in the same file.
    EXPECT_EQ(Text(w.m_silben()), "0100 KA\n0200 TI");
    EXPECT_EQ(w.RandNumbers, "7-8");
    EXPECT_EQ(w.InitialDir, "/srv/");
    // Saving the list round-trips its lines.
    TConfigSaver saved;
    // Saving writes the lines back joined with newlines, as they were loaded.
    w.SPSettingsSave(saved);
    EXPECT_EQ(saved.ReadString("mainform", "syllables", ""), "0100 KA\n0200 TI");
  }
  // Without saving the list on, the default list replaces it.
  WriteStartSettings("[mainform]\nsyllables=0100 KA\n");
  // The block above has ended the first window before the file was replaced.
  Tprog w(Options());
  EXPECT_EQ(Lines(Text(w.m_silben())), LoadList("en", true, false, false));
}

TEST_F(MainWindow, ClosingWritesNoSettingsFileByDefault) {
  // The window is created with new because WA_DeleteOnClose makes Qt delete it on close. Deleting
  // a stack object that way would be undefined.
  auto* w = new Tprog(Options());
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->show();
  QApplication::processEvents();
  // Closing goes through the menu action, the path a user takes.
  w->Item("m_close")->trigger();
  QApplication::processEvents();
  // Nothing writes start.sxs on close while the defaults are in force.
  EXPECT_FALSE(fs::exists(ConfigDir() + "start.sxs"));
}

TEST_F(MainWindow, SavesEveryFormatAndReportsAFailedSave) {
  // The save dialog's answer decides the file's name and format. Each case checks the first bytes
  // of the file.
  Tprog w(Options());
  testsupport::TempDir out;
  w.m_creator_out()->setPlainText("KATI\nROMU");
  struct TCase {
    const char* Sender;
    const char* File;
    std::string Magic;
  };
  // "PK" is the ZIP signature that DOCX, ODT, XLSX and ODS files begin with. RTF files begin with
  // "{\rtf".
  const TCase wordCases[] = {
      {"pm_creator_out_save_txt", "w.txt", "KATI\nROMU"},  {"m_creator_out_save_docx", "w.docx", "PK"},
      {"m_creator_out_save_odt", "w.odt", "PK"},           {"pm_creator_out_save_rtf", "w.rtf", "{\\rtf"},
      {"m_creator_out_save_docx", "w2.TXT", "KATI\nROMU"},  // the extension decides
  };
  // Each case queues exactly one save answer for its one save dialog.
  for (const TCase& c : wordCases) {
    Dialogs.SaveAnswers = {out.file(c.File)};
    w.Item(c.Sender)->trigger();
    ASSERT_TRUE(fs::exists(out.file(c.File))) << c.Sender;
    EXPECT_EQ(testsupport::ReadFileBytes(out.file(c.File)).substr(0, c.Magic.size()), c.Magic) << c.Sender;
    // After a successful save, the save folder becomes the saved file's folder, with a trailing
    // slash.
    EXPECT_EQ(w.InitialDir, out.str() + "/");
  }
  EXPECT_TRUE(Dialogs.Messages.empty());
  // The first save dialog offers "Result" as the file name.
  EXPECT_EQ(Dialogs.Saves[0].FileName, "Result");
  // The DOCX save dialog opens with filter 2 selected.
  EXPECT_EQ(Dialogs.Saves[1].FilterIndex, 2);

  // Table formats need a count first; the text format saves the field.
  w.pc()->setCurrentWidget(w.tab_counter());
  // The answer is queued, but the count check refuses the save first, so no file appears.
  Dialogs.SaveAnswers = {out.file("early.xlsx")};
  w.Item("m_counter_out_save_xlsx")->trigger();
  ASSERT_EQ(Dialogs.Messages.size(), 1u);
  EXPECT_EQ(Dialogs.Messages[0].Text, SprLocalText(41));
  EXPECT_FALSE(fs::exists(out.file("early.xlsx")));
  Dialogs.Messages.clear();

  w.m_counter_in()->setPlainText("Hello, hello!");
  // A count gives the table formats a result to write.
  w.bt_countClick(nullptr);
  // The CSV starts with a comma-separated row because the default field separator is "," when the
  // decimal separator is ".".
  const TCase tableCases[] = {
      {"pm_counter_out_save_txt", "t.txt", "E       2"}, {"m_counter_out_save_csv", "t.csv", "E,2,20.00%\n"},
      {"m_counter_out_save_xlsx", "t.xlsx", "PK"},       {"pm_counter_out_save_ods", "t.ods", "PK"},
      {"m_counter_out_save_dif", "t.dif", "TABLE"},      {"m_counter_out_save_html", "t.html", "<"},
  };
  for (const TCase& c : tableCases) {
    Dialogs.SaveAnswers = {out.file(c.File)};
    w.Item(c.Sender)->trigger();
    ASSERT_TRUE(fs::exists(out.file(c.File))) << c.Sender;
    EXPECT_EQ(testsupport::ReadFileBytes(out.file(c.File)).substr(0, c.Magic.size()), c.Magic) << c.Sender;
  }
  EXPECT_TRUE(Dialogs.Messages.empty());

  // A name without a fitting extension takes the chosen format's.
  Dialogs.SaveAnswers = {out.file("plain")};
  // The file name "plain" has no extension, so ".ods" is appended.
  w.Item("m_counter_out_save_ods")->trigger();
  EXPECT_TRUE(fs::exists(out.file("plain.ods")));

  // A folder that does not exist: the error, and the save folder stays.
  w.InitialDir = "/keep/";
  // Both the table route (CSV) and the text route (TXT) report the failure the same way.
  for (const char* sender : {"m_counter_out_save_csv", "pm_counter_out_save_txt"}) {
    Dialogs.Messages.clear();
    Dialogs.SaveAnswers = {out.file("missing/t.csv")};
    w.Item(sender)->trigger();
    ASSERT_EQ(Dialogs.Messages.size(), 1u) << sender;
    EXPECT_EQ(Dialogs.Messages[0].Caption, "Error");
    // The message joins SprText(158), a blank line, the path and the system's error text for a
    // missing file.
    EXPECT_EQ(Dialogs.Messages[0].Text,
              SprText(158) + "\n\n" + out.file("missing/t.csv") + "\n" + std::strerror(ENOENT));
    // A failed save leaves the remembered save folder as it was.
    EXPECT_EQ(w.InitialDir, "/keep/");
  }
}

TEST_F(MainWindow, LoadsFilesIntoTheFieldOfTheSender) {
  // The file's encoding is detected when it is loaded, and line breaks are normalized.
  Tprog w(Options());
  testsupport::TempDir in;
  // A UTF-16LE byte order mark followed by "Hi", CR LF and "!". The explicit length 12 keeps the
  // embedded zero bytes that a C string would stop at.
  testsupport::WriteFileBytes(in.file("u16.txt"), std::string("\xFF\xFE"
                                                              "H\0i\0\r\0\n\0!\0",
                                                              12));
  Dialogs.OpenAnswers = {in.file("u16.txt")};
  w.Item("pm_counter_in_load")->trigger();
  // The CR LF pair becomes a single "\n".
  EXPECT_EQ(Text(w.m_counter_in()), "Hi\n!");
  // Cancelling keeps the field.
  w.Item("m_load_general")->trigger();
  // With no open answer queued, the dialog counts as cancelled, and the letter list keeps its 26
  // lines.
  EXPECT_EQ(Lines(Text(w.m_silben())).size(), 26u);
}

TEST_F(MainWindow, KeysOfTheWindowReachTheirCommands) {
  Tprog w(Options());
  // The window must be shown, so that key events reach the focused field and the window's
  // shortcuts.
  w.show();
  QApplication::processEvents();
  w.m_creator_out()->setPlainText("KA TI");
  w.m_creator_out()->setFocus();
  // Ctrl+Delete clears the result although the field has the focus.
  QTest::keyClick(w.m_creator_out(), Qt::Key_Delete, Qt::ControlModifier);
  // The window's command wins over the field's own handling of the key, and the whole result is
  // cleared.
  EXPECT_TRUE(Text(w.m_creator_out()).empty());
  // Command+A selects the whole field.
  w.m_silben()->setFocus();
  // The key sequence selects everything and leaves the text unchanged.
  QTest::keyClick(w.m_silben(), Qt::Key_A, Qt::MetaModifier);
  EXPECT_EQ(Lines(Text(w.m_silben())).size(), 26u);
  // The selection spans the whole text, compared by length in QString units.
  EXPECT_EQ(w.m_silben()->textCursor().selectedText().size(), w.m_silben()->toPlainText().size());
}

}  // namespace

namespace {

TEST_F(MainWindow, SettingsButtonsOpenTheirTabsAndFontChangesActAtOnce) {
  // The settings buttons and the font handling are checked without opening a settings window.
  Tprog w(Options());
  std::vector<int32_t> opened;
  // The hook replaces opening the settings window and records the requested tab numbers.
  w.SP().SettingsObj().WindowHooks.ShowSettings = [&](int32_t tab) { opened.push_back(tab); };
  w.findChild<QPushButton*>("bt_settings_creator")->click();
  w.findChild<QPushButton*>("bt_settings_counter")->click();
  w.Item("m_silbenliste_einst")->trigger();
  // The close action carries no settings tab, so no tab is recorded.
  w.ShowSettingsClick(w.Item("m_close"));  // any other sender opens nothing
  EXPECT_EQ(opened,
            (std::vector<int32_t>{w.SchemaTabs().Creator, w.SchemaTabs().Counter, w.SchemaTabs().SyllableList}));

  // A new font and size reach the four fields when the settings window reports the change.
  w.SP().SettingsObj().Controls()[kSettingFont].Value = "DejaVu Serif";
  // The values are set directly; the change handler below is what applies them.
  w.SP().SettingsObj().Controls()[kSettingFontSize].Value = "17";
  // Reporting the font size change makes the window apply font and size to its four text fields.
  w.SPSettingsCustomInputChange(kSettingFontSize, "17", 17);
  for (QPlainTextEdit* memo :
       {static_cast<QPlainTextEdit*>(w.m_silben()), static_cast<QPlainTextEdit*>(w.m_creator_out()),
        static_cast<QPlainTextEdit*>(w.m_counter_in()), static_cast<QPlainTextEdit*>(w.m_counter_out())}) {
    EXPECT_EQ(memo->font().family(), "DejaVu Serif") << memo->objectName().toStdString();
    EXPECT_EQ(memo->font().pointSize(), 17);
  }
  // Other settings act only when a command reads them.
  w.SP().SettingsObj().Controls()[kSettingFont].Value = "DejaVu Sans";
  // A change to the writing setting does not re-apply the font, so the fields keep the serif face.
  w.SPSettingsCustomInputChange(kSettingWriting, "1", 1);
  EXPECT_EQ(w.m_silben()->font().family(), "DejaVu Serif");
}

}  // namespace

namespace {

TEST_F(MainWindow, InfoDialogShowsTheProgramsHelpTexts) {
  Tprog w(Options());
  // The info dialog is shown on page 5000, and its form exists only after this call.
  w.SP().InfoDialogObj().ShowInfoDialog(5000);
  QWidget* info = w.SP().InfoDialogObj().Form();
  ASSERT_NE(info, nullptr);
  // The page text is read back as a string, so the paragraphs can be looked for in it.
  const std::string page = w.SP().InfoDialogObj().GetInfoDialogText(5000);
  for (int n : {110, 111, 112, 113, 114}) {
    // At most the first 20 bytes of each text are looked for; std::min keeps substr within shorter
    // texts.
    const std::string text = SprLocalText(n);
    // The first words of every paragraph stand on the introduction page.
    EXPECT_NE(page.find(text.substr(0, std::min<size_t>(text.size(), 20))), std::string::npos) << n;
  }
  // The screenshot is taken before the dialog is closed.
  SaveScreenshot(info, "info_dialog");
  info->close();
}

}  // namespace
