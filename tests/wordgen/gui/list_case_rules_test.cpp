// The letter-case rules of the created words belong to the list in the
// syllable field: the Turkic ones (I with ı, İ with i) only for the built-in
// Türkçe list, whatever list came before or after it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTextCursor>
#include <functional>
#include <memory>
#include <string>

#include "controls/zoom_memo.h"
#include "foundation/config_files.h"
#include "foundation/qt/qt_strings.h"
#include "foundation/random.h"
#include "wordgen/counter/counter.h"
#include "wordgen/engine/create_command.h"
#include "wordgen/gui/settings_ids.h"
#include "wordgen_gui_test_app.h"

namespace {

constexpr const char* kList = "0100 MI\n0100 LI\n0100 KI";
constexpr const char* kDotlessI = "\xC4\xB1";        // ı
constexpr const char* kDottedCapitalI = "\xC4\xB0";  // İ

class ListCaseRules : public TWordGenFixture {
 protected:
  static void Set(Tprog& w, int32_t id, int32_t value) {
    w.SP().SettingsObj().Controls()[id].Value = std::to_string(value);
    w.SP().SettingsObj().Controls()[id].ValueInt = value;
  }
  // 400 words of four letters, written all lowercase: 1,600 letters, among
  // which the Türkçe list's I (under 4 % of its letters) is all but sure to be
  // drawn (one run in 10^26 would draw none; forty words left it out of one
  // run in 500).
  static std::string CreateLowercase(Tprog& w) {
    Set(w, kSettingWriting, kWritingLowerCase);
    Set(w, kSettingClearListBeforeCreation, 1);
    // Any two syllables make a word.
    Set(w, kSettingReadableWords, 0);
    w.cb_laenge()->setCurrentText("4");
    w.cb_anzahl()->setCurrentText("400");
    w.pc()->setCurrentWidget(w.tab_creator());
    w.bt_createClick(nullptr);
    return FromQString(w.m_creator_out()->toPlainText());
  }
  static bool Turkic(const std::string& words) {
    return words.find(kDotlessI) != std::string::npos || words.find(kDottedCapitalI) != std::string::npos;
  }
};

TEST_F(ListCaseRules, OnlyTheTurkishListWritesWithTheTurkicRules) {
  testsupport::TempDir dir;
  testsupport::WriteFileBytes(dir.file("list.txt"), kList);
  const struct {
    const char* Name;
    std::function<void(Tprog&, TScriptedProgDialogs&)> SetList;
    // A random list may leave I out of forty words.
    bool Random = false;
  } kSources[] = {
      {"a list file",
       [&](Tprog& w, TScriptedProgDialogs& d) {
         d.OpenAnswers = {dir.file("list.txt")};
         w.Item("m_silbenliste_load")->trigger();
       }},
      {"a list typed over the whole field",
       [](Tprog& w, TScriptedProgDialogs&) {
         w.m_silben()->setFocus();
         w.m_silben()->selectAll();
         QTest::keyClicks(w.m_silben(), "0100 MI");
         QTest::keyClick(w.m_silben(), Qt::Key_Return);
         QTest::keyClicks(w.m_silben(), "0100 LI");
       }},
      {"a list pasted over the whole field",
       [](Tprog& w, TScriptedProgDialogs&) {
         w.m_silben()->selectAll();
         w.m_silben()->insertPlainText(QString::fromLatin1(kList));
       }},
      {"the field cleared, then a list typed",
       [](Tprog& w, TScriptedProgDialogs&) {
         w.Item("m_silbenliste_del")->trigger();
         w.m_silben()->setFocus();
         QTest::keyClicks(w.m_silben(), "0100 KI");
       }},
      {"another built-in list", [](Tprog& w, TScriptedProgDialogs&) { w.Item("m_silben_en")->trigger(); }},
      {"a counter result",
       [](Tprog& w, TScriptedProgDialogs&) {
         w.SP().SettingsObj().Controls()[kSettingCountType].Value = std::to_string(ctWords);
         w.SP().SettingsObj().Controls()[kSettingCountType].ValueInt = ctWords;
         w.pc()->setCurrentWidget(w.tab_counter());
         w.m_counter_in()->setPlainText(QStringLiteral("MI LI KI MI"));
         w.bt_countClick(nullptr);
         w.Item("m_use_result_as_list")->trigger();
       }},
      {"a random Latin list", [](Tprog& w, TScriptedProgDialogs&) { w.Item("m_silbenliste_zufall_latein")->trigger(); },
       true},
      {"a random list of the user's letters",
       [](Tprog& w, TScriptedProgDialogs& d) {
         d.InputAnswers = {"MIKL"};
         w.Item("m_silbenliste_zufall_benutzer")->trigger();
       },
       true},
      {"a settings file with its list",
       [](Tprog& w, TScriptedProgDialogs&) {
         Set(w, kSettingSaveWithSettings, 1);
         TConfigSaver settings;
         settings.Add("mainform", "syllables", kList);
         w.SPSettingsLoad(settings);
       }},
  };
  for (const auto& source : kSources) {
    SCOPED_TRACE(source.Name);
    Tprog w(Options());
    w.Item("m_silben_tu")->trigger();
    ASSERT_TRUE(Turkic(CreateLowercase(w))) << "the Türkçe list itself writes ı";
    source.SetList(w, Dialogs);
    ASSERT_NE(FromQString(w.m_silben()->toPlainText()).find('I'), std::string::npos);
    const std::string words = CreateLowercase(w);
    ASSERT_FALSE(words.empty()) << (Dialogs.Messages.empty() ? "" : Dialogs.Messages.back().Text);
    EXPECT_FALSE(Turkic(words)) << words;
    if (!source.Random) {
      EXPECT_NE(words.find('i'), std::string::npos) << words;
    }
  }
}

// Editing a few syllables of the Türkçe list keeps its rules; choosing it
// again after another list brings them back.
TEST_F(ListCaseRules, EditsOfTheTurkishListKeepItsRules) {
  Tprog w(Options());
  w.Item("m_silben_tu")->trigger();
  QTextCursor end = w.m_silben()->textCursor();
  end.movePosition(QTextCursor::End);
  w.m_silben()->setTextCursor(end);
  w.m_silben()->setFocus();
  QTest::keyClick(w.m_silben(), Qt::Key_Return);
  QTest::keyClicks(w.m_silben(), "0100 MI");
  EXPECT_TRUE(Turkic(CreateLowercase(w)));
  w.Item("m_silben_de")->trigger();
  EXPECT_FALSE(Turkic(CreateLowercase(w)));
  w.Item("m_silben_tu")->trigger();
  EXPECT_TRUE(Turkic(CreateLowercase(w)));
}

// The rules go with the list through every command on it: a change of its
// frequencies, undo and redo keep them, and undo and redo across a list put
// over it bring back the rules of the list they bring back.
TEST_F(ListCaseRules, ChangesUndoAndRedoKeepTheListsRules) {
  enum TWhose { kShown, kOther, kEmpty };
  auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers) {
    return [k, modifiers](Tprog& w) {
      w.m_silben()->setFocus();
      QTest::keyClick(w.m_silben(), k, modifiers);
    };
  };
  const auto undo = key(Qt::Key_Z, Qt::ControlModifier);
  const auto redo = key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  const struct {
    const char* Name;
    std::function<void(Tprog&)> Do;
    TWhose Whose;
  } kSteps[] = {
      {"equal frequencies", [](Tprog& w) { w.Item("pm_silben_change_freq_equal")->trigger(); }, kShown},
      {"random frequencies", [](Tprog& w) { w.Item("pm_silben_change_freq_rand")->trigger(); }, kShown},
      {"undo", undo, kShown},
      {"redo", redo, kShown},
      {"Ctrl+A, Delete",
       [&](Tprog& w) {
         key(Qt::Key_A, Qt::ControlModifier)(w);
         key(Qt::Key_Delete, Qt::NoModifier)(w);
       },
       kEmpty},
      {"undo of the delete", undo, kShown},
      {"another list pasted over it",
       [](Tprog& w) {
         w.m_silben()->selectAll();
         w.m_silben()->insertPlainText(QString::fromLatin1(kList));
       },
       kOther},
      {"undo of the paste", undo, kShown},
      {"redo of the paste", redo, kOther},
      {"undo of the paste again", undo, kShown},
      {"the clear command", [](Tprog& w) { w.Item("pm_silben_clear")->trigger(); }, kEmpty},
      {"undo of the clear", undo, kShown},
      {"a line typed at the end",
       [&](Tprog& w) {
         w.m_silben()->moveCursor(QTextCursor::End);
         key(Qt::Key_Return, Qt::NoModifier)(w);
         QTest::keyClicks(w.m_silben(), "0100 MI");
       },
       kShown},
  };
  // Random frequencies can all but drop a letter: a seeded draw keeps the
  // Türkçe list's I in every list the steps make.
  SetProgramRandom(std::make_unique<TSeededRandom>(2026));
  for (const bool turkish : {true, false}) {
    SCOPED_TRACE(turkish ? "the Türkçe list" : "the English list");
    Tprog w(Options());
    w.show();
    w.Item(turkish ? "m_silben_tu" : "m_silben_en")->trigger();
    const std::string list = FromQString(w.m_silben()->toPlainText());
    for (const auto& step : kSteps) {
      SCOPED_TRACE(step.Name);
      step.Do(w);
      const std::string field = FromQString(w.m_silben()->toPlainText());
      if (step.Whose == kEmpty) {
        EXPECT_TRUE(field.empty());
        continue;
      }
      if (step.Whose == kOther) {
        EXPECT_EQ(field, kList);
      } else {
        EXPECT_NE(field.find('I'), std::string::npos);
      }
      const std::string words = CreateLowercase(w);
      ASSERT_FALSE(words.empty());
      EXPECT_EQ(Turkic(words), turkish && step.Whose == kShown) << words;
    }
    // Undo went back through the frequency changes to the list as chosen.
    for (int i = 0; i < 20; ++i) undo(w);
    EXPECT_EQ(FromQString(w.m_silben()->toPlainText()), list);
    EXPECT_EQ(Turkic(CreateLowercase(w)), turkish);
  }
}

}  // namespace
