// The main window as a user relies on it every day: any file opens, no single
// keystroke throws work away, clearing can be undone, and a save says what it
// replaced or why it failed.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <vector>

#include "controls/application_language.h"
#include "controls/dialogs.h"
#include "controls/zoom_memo.h"
#include "failing_folders.h"
#include "foundation/code_pages.h"
#include "foundation/qt/qt_strings.h"
#include "foundation/str_transform.h"
#include "foundation/text_files.h"
#include "frame/qt/settings_user_dialogs_qt.h"
#include "qt_test_support.h"
#include "text/text_store.h"
#include "wordgen/counter/counter.h"
#include "wordgen/gui/settings_ids.h"
#include "wordgen/gui/text_memory.h"
#include "wordgen_gui_test_app.h"

namespace {

namespace fs = std::filesystem;

std::string Text(const QPlainTextEdit* memo) { return memo->toPlainText().toStdString(); }

class EverydaySafety : public TWordGenFixture {
 protected:
  static void Set(Tprog& w, int32_t id, int32_t value) {
    w.SP().SettingsObj().Controls()[id].Value = std::to_string(value);
    w.SP().SettingsObj().Controls()[id].ValueInt = value;
  }
  // Escape in the field, as a user presses it; true when the window closed.
  static bool PressEscapeIn(Tprog& w, QWidget* field) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Escape);
    QApplication::processEvents();
    return !w.isVisible();
  }
  std::string CloseQuestion() const { return SprLocalText(123); }
  // "ab ab cd" counted by words on the counter tab.
  static void CountWords(Tprog& w) {
    Set(w, kSettingCountType, ctWords);
    w.pc()->setCurrentWidget(w.tab_counter());
    w.m_counter_in()->setPlainText("ab ab cd");
    w.bt_countClick(nullptr);
  }
  // Words created and a text counted by words: both fields have something to save.
  static void CreateAndCount(Tprog& w) {
    w.bt_createClick(nullptr);
    CountWords(w);
  }
};

// --- Any file opens ------------------------------------------------------------

TEST_F(EverydaySafety, FilesWithoutExtensionOpenThroughTheScriptedDialogs) {
  Tprog w(Options());
  testsupport::TempDir dir;
  testsupport::WriteFileBytes(dir.file("README"), "0100 KA\n0100 TI\n");
  Dialogs.OpenAnswers = {dir.file("README")};
  w.Item("m_silbenliste_load")->trigger();
  EXPECT_EQ(Text(w.m_silben()), "0100 KA\n0100 TI\n");
  const std::string licence = "/usr/share/common-licenses/GPL-3";
  if (fs::is_regular_file(licence)) {
    Dialogs.OpenAnswers = {licence};
    w.Item("pm_counter_in_load")->trigger();
    EXPECT_EQ(Text(w.m_counter_in()), LoadString(licence));
    EXPECT_NE(Text(w.m_counter_in()).find("GNU GENERAL PUBLIC LICENSE"), std::string::npos);
  }
  EXPECT_TRUE(Dialogs.Messages.empty());
  // A file that is not there: the path and the reason, and the field keeps its text.
  Dialogs.OpenAnswers = {dir.file("gone")};
  w.Item("m_silbenliste_load")->trigger();
  ASSERT_EQ(Dialogs.Messages.size(), 1u);
  EXPECT_EQ(Dialogs.Messages[0].Caption, SprText(7));
  EXPECT_EQ(Dialogs.Messages[0].Text, "File not found.\n\n" + dir.file("gone") + "\n" + std::strerror(ENOENT));
  EXPECT_EQ(Text(w.m_silben()), "0100 KA\n0100 TI\n");
  // A name that is a folder cannot be read: the path and why.
  Dialogs.OpenAnswers = {dir.str()};
  w.Item("m_silbenliste_load")->trigger();
  ASSERT_EQ(Dialogs.Messages.size(), 2u);
  EXPECT_EQ(Dialogs.Messages[1].Text, dir.str() + "\n" + std::strerror(EISDIR));
  EXPECT_EQ(Text(w.m_silben()), "0100 KA\n0100 TI\n");
}

// Chooses the filter entry of a file dialog, types the name into its name
// field and presses Return, as a user does.
void TypeNameAndReturn(QFileDialog* dialog, const QString& name, int filterEntry) {
  const QStringList filters = dialog->nameFilters();
  if (filterEntry < filters.size()) dialog->selectNameFilter(filters.at(filterEntry));
  auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(edit, nullptr);
  edit->setText(name);
  // The name's completion list would take the Return key.
  if (edit->completer() && edit->completer()->popup()) edit->completer()->popup()->hide();
  // Pressed after the caller's step returns: a window the key opens runs its
  // own loop, in which the caller's timer must fire again.
  QMetaObject::invokeMethod(
      edit, [edit] { QTest::keyClick(edit, Qt::Key_Return); }, Qt::QueuedConnection);
}

// Drives the next file dialog as a user does: chooses the filter entry,
// types the name into the name field and presses Return. A window the
// dialog opens over itself ("File not found") counts as a refusal; it is
// closed and the dialog cancelled.
class TFileDialogDriver {
 public:
  TFileDialogDriver(QString name, int filterEntry) : FName(std::move(name)), FFilterEntry(filterEntry) {
    FTimer.setInterval(20);
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Step(); });
    FTimer.start();
  }
  bool Refused = false;
  QStringList Filters;

 private:
  void Step() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      Refused = true;
      box->done(QMessageBox::Ok);
      if (FDialog) FDialog->reject();
      return;
    }
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (dialog != nullptr && dialog == FDialog) {
      // A dialog that keeps ignoring the typed name would keep the test in exec().
      if (FTyped.elapsed() < kModalBoundMs) return;
      ADD_FAILURE() << "The file dialog \"" << dialog->windowTitle().toStdString() << "\" did not take \""
                    << FName.toStdString() << "\"; closing it";
      dialog->reject();
      return;
    }
    if (dialog == nullptr) return;
    FDialog = dialog;
    FTyped.start();
    Filters = dialog->nameFilters();
    TypeNameAndReturn(dialog, FName, FFilterEntry);
  }

  QString FName;
  int FFilterEntry;
  QTimer FTimer;
  QFileDialog* FDialog = nullptr;
  QElapsedTimer FTyped;
};

TEST_F(EverydaySafety, TheRealOpenDialogsOpenATypedNameAsItExists) {
  WordGenTestApp();
  testsupport::TempDir dir;
  testsupport::WriteFileBytes(dir.file("README"), "a");
  testsupport::WriteFileBytes(dir.file("notes.txt"), "b");
  testsupport::WriteFileBytes(dir.file("profile"), "[s]\n");
  testsupport::WriteFileBytes(dir.file("work.sxs"), "[s]\n");
  TQtProgDialogs prog(nullptr);
  const std::string filter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*";
  const struct {
    std::string Typed;
    std::string Opened;
  } kProgCases[] = {
      {dir.file("README"), dir.file("README")},
      // A name that does not exist as typed still finds the file with the default extension.
      {dir.file("notes"), dir.file("notes.txt")},
      {"/usr/share/common-licenses/GPL-3", "/usr/share/common-licenses/GPL-3"},
  };
  for (const auto& c : kProgCases) {
    if (!fs::exists(c.Opened)) continue;
    TFileDialogDriver driver(QString::fromStdString(c.Typed), 1);
    EXPECT_EQ(prog.OpenFile("Open", filter), c.Opened) << c.Typed;
    EXPECT_FALSE(driver.Refused) << c.Typed;
    // "All Files" shows every file, those without a dot too.
    EXPECT_EQ(driver.Filters, (QStringList{"Text Files (*.txt)", "All Files (*)"}));
  }
  // The frame's open dialog for settings files and profiles.
  TQtSettingsUserDialogs frame(nullptr);
  const std::string settingsFilter = "Syllabrix Settings (*.sxs)|*.sxs";
  for (const auto& [typed, opened] :
       {std::pair{dir.file("profile"), dir.file("profile")}, std::pair{dir.file("work"), dir.file("work.sxs")}}) {
    TFileDialogDriver driver(QString::fromStdString(typed), 0);
    EXPECT_EQ(frame.OpenFileDialog("Load", "sxs", settingsFilter), opened) << typed;
    EXPECT_FALSE(driver.Refused) << typed;
  }
  // A name that exists in neither form is refused by the dialog.
  TFileDialogDriver driver(QString::fromStdString(dir.file("nothing")), 1);
  EXPECT_EQ(prog.OpenFile("Open", filter), "");
  EXPECT_TRUE(driver.Refused);
}

// --- No keystroke throws work away ---------------------------------------------

TEST_F(EverydaySafety, EscapeAsksOnlyWhileAFieldHoldsUnsavedText) {
  testsupport::TempDir dir;
  testsupport::WriteFileBytes(dir.file("input"), "loaded text");
  const struct {
    const char* Name;
    std::function<void(Tprog&, TScriptedProgDialogs&)> Work;
    bool Asks;
  } kCases[] = {
      {"nothing done", [](Tprog&, TScriptedProgDialogs&) {}, false},
      {"words created", [](Tprog& w, TScriptedProgDialogs&) { w.bt_createClick(nullptr); }, true},
      {"words created and saved",
       [&](Tprog& w, TScriptedProgDialogs& d) {
         w.bt_createClick(nullptr);
         d.SaveAnswers = {dir.file("words.txt")};
         w.Item("m_save_result_general")->trigger();
       },
       false},
      {"words created and copied",
       [](Tprog& w, TScriptedProgDialogs&) {
         w.bt_createClick(nullptr);
         w.Item("m_copy_result_to_clipboard_text")->trigger();
       },
       false},
      {"words copied with Ctrl+A, Ctrl+C",
       [](Tprog& w, TScriptedProgDialogs&) {
         w.bt_createClick(nullptr);
         w.m_creator_out()->setFocus();
         w.m_creator_out()->selectAll();
         QTest::keyClick(w.m_creator_out(), Qt::Key_C, Qt::ControlModifier);
       },
       false},
      {"a part of the words copied",
       [](Tprog& w, TScriptedProgDialogs&) {
         w.bt_createClick(nullptr);
         QTextCursor cursor = w.m_creator_out()->textCursor();
         cursor.setPosition(0);
         cursor.setPosition(2, QTextCursor::KeepAnchor);
         w.m_creator_out()->setTextCursor(cursor);
         QTest::keyClick(w.m_creator_out(), Qt::Key_C, Qt::ControlModifier);
       },
       true},
      {"words created, then cleared",
       [](Tprog& w, TScriptedProgDialogs&) {
         w.bt_createClick(nullptr);
         w.Item("m_clear_result")->trigger();
       },
       false},
      {"input typed",
       [](Tprog& w, TScriptedProgDialogs&) {
         w.pc()->setCurrentWidget(w.tab_counter());
         QTest::keyClicks(w.m_counter_in(), "typed by hand");
       },
       true},
      {"input loaded from a file",
       [&](Tprog& w, TScriptedProgDialogs& d) {
         d.OpenAnswers = {dir.file("input")};
         w.Item("pm_counter_in_load")->trigger();
       },
       false},
      {"input loaded, counted, result and input copied",
       [&](Tprog& w, TScriptedProgDialogs& d) {
         d.OpenAnswers = {dir.file("input")};
         w.Item("pm_counter_in_load")->trigger();
         w.pc()->setCurrentWidget(w.tab_counter());
         w.bt_countClick(nullptr);
         w.Item("m_copy_result_to_clipboard_table")->trigger();
       },
       false},
      {"input loaded and counted",
       [&](Tprog& w, TScriptedProgDialogs& d) {
         d.OpenAnswers = {dir.file("input")};
         w.Item("pm_counter_in_load")->trigger();
         w.bt_countClick(nullptr);
       },
       true},
      {"syllable list typed",
       [](Tprog& w, TScriptedProgDialogs&) {
         QTest::keyClicks(w.m_silben(), "0100 XY");
         QTest::keyClick(w.m_silben(), Qt::Key_Return);
       },
       true},
      {"syllable list typed, then a built-in list chosen",
       [](Tprog& w, TScriptedProgDialogs&) {
         QTest::keyClicks(w.m_silben(), "0100 XY");
         QTest::keyClick(w.m_silben(), Qt::Key_Return);
         w.Item("m_silben_de")->trigger();
       },
       false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    Dialogs.Questions.clear();
    Tprog w(Options());
    Show(w);
    c.Work(w, Dialogs);
    const std::string words = Text(w.m_creator_out());
    EXPECT_EQ(w.HoldsUnsavedText(), c.Asks);
    // Escape in a text field: the question, and No keeps the window and its text.
    const bool closed = PressEscapeIn(w, w.m_counter_in());
    if (!c.Asks) {
      EXPECT_TRUE(closed);
      EXPECT_TRUE(Dialogs.Questions.empty());
      continue;
    }
    EXPECT_FALSE(closed);
    ASSERT_EQ(Dialogs.Questions.size(), 1u);
    EXPECT_EQ(Dialogs.Questions[0].Caption, SprText(3));
    EXPECT_EQ(Dialogs.Questions[0].Prompt, CloseQuestion());
    EXPECT_EQ(Dialogs.Questions[0].OkCaption, "Yes");
    EXPECT_EQ(Dialogs.Questions[0].CancelCaption, "No");
    EXPECT_EQ(Text(w.m_creator_out()), words);
    // Yes closes.
    Dialogs.YesNoAnswers = {true};
    EXPECT_TRUE(PressEscapeIn(w, w.m_creator_out()));
    EXPECT_EQ(Dialogs.Questions.size(), 2u);
  }
}

TEST_F(EverydaySafety, EveryWayOfClosingAsksOnceAndNoSavesNoSettings) {
  Tprog w(Options());
  Show(w);
  w.bt_createClick(nullptr);
  // Saving the settings on exit waits for the answer.
  w.SP().SettingsObj().SetAutoSaveOnExit(true);
  w.Item("m_close")->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(w.isVisible());
  w.close();  // the window's close button
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(Dialogs.Questions.size(), 2u);
  EXPECT_FALSE(fs::exists(ConfigDir() + "start.sxs"));
  Dialogs.YesNoAnswers = {true};
  w.close();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(Dialogs.Questions.size(), 3u);
  EXPECT_TRUE(fs::exists(ConfigDir() + "start.sxs"));
}

// --- Settings are not lost on exit -----------------------------------------------

// The question when the settings could not be saved on exit, as the window asks it.
std::string SettingsNotSavedQuestion(const std::string& file, int reason) {
  return FileFailureText(SprLocalText(136), file, reason) + "\n\n" + SprLocalText(137);
}

// With saving on exit switched on, settings that cannot be written are not
// lost without a word: closing says so, with the file and the system's
// reason, and asks whether to close anyway, No being the default. No keeps
// the window; yes closes it. The start file of the last save stays as it
// was, and nothing else is left in its folder.
TEST_F(EverydaySafety, SettingsThatCannotBeSavedOnExitKeepTheWindowUntilTheUserSaysClose) {
  enum class TBreak { ReadOnlySystem, FullSystem, FolderForFile, FileForFolder, LockedFolder };
  const struct {
    const char* Name;
    TBreak How;
    int Reason;
    int32_t Language;
  } kCases[] = {
      {"a read-only file system", TBreak::ReadOnlySystem, EROFS, SprLangEnglish},
      {"a full file system", TBreak::FullSystem, ENOSPC, SprLangEnglish},
      {"a folder where the file goes", TBreak::FolderForFile, EISDIR, SprLangEnglish},
      {"a file where the folder goes", TBreak::FileForFolder, ENOTDIR, SprLangEnglish},
      {"a file where the folder goes, in Arabic", TBreak::FileForFolder, ENOTDIR, SprLangArabic},
      {"a folder the user may not write", TBreak::LockedFolder, EACCES, SprLangEnglish},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    testsupport::TempDir home;
    std::unique_ptr<testsupport::TSmallFileSystem> system;
    std::unique_ptr<testsupport::TReadOnlyFolder> locked;
    if (c.How == TBreak::ReadOnlySystem || c.How == TBreak::FullSystem) {
      system = std::make_unique<testsupport::TSmallFileSystem>(home.str());
      if (!system->Unavailable().empty()) {
        std::cout << "[ SKIPPED  ] " << c.Name << ": " << system->Unavailable() << "\n";
        continue;
      }
    }
    setenv("XDG_CONFIG_HOME", home.str().c_str(), 1);
    const std::string start = ConfigDir() + "start.sxs";
    std::string old;
    if (c.How != TBreak::LockedFolder) {
      // The settings of the last run, saved on its exit.
      Tprog last(Options());
      Show(last);
      last.SP().SettingsObj().SetAutoSaveOnExit(true);
      ASSERT_TRUE(last.close());
      old = testsupport::ReadFileBytes(start);
      ASSERT_NE(old.find("autosave"), std::string::npos);
    }
    Tprog w(Options());
    Show(w);
    if (c.How == TBreak::LockedFolder) {
      locked = std::make_unique<testsupport::TReadOnlyFolder>();
      if (!locked->Unavailable().empty()) {
        std::cout << "[ SKIPPED  ] " << c.Name << ": " << locked->Unavailable() << "\n";
        continue;
      }
      setenv("XDG_CONFIG_HOME", locked->Folder().c_str(), 1);
      w.SP().SettingsObj().SetAutoSaveOnExit(true);
    }
    ASSERT_TRUE(w.SP().SettingsAutoSaveOnExit());
    SwitchLanguage(w, c.Language);
    w.cb_anzahl()->setEditText(QStringLiteral("7"));
    const std::string file = ConfigDir() + "start.sxs";
    switch (c.How) {
      case TBreak::ReadOnlySystem: ASSERT_TRUE(system->MakeReadOnly()) << system->Unavailable(); break;
      case TBreak::FullSystem: ASSERT_TRUE(system->Fill()) << system->Unavailable(); break;
      case TBreak::FolderForFile:
        fs::remove(start);
        fs::create_directory(start);
        break;
      case TBreak::FileForFolder:
        fs::remove_all(ConfigDir());
        testsupport::WriteFileBytes(fs::path(ConfigDir()).parent_path().string(), old);
        break;
      case TBreak::LockedFolder: break;
    }
    Dialogs.Questions.clear();
    Dialogs.Messages.clear();
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(Dialogs.Questions.size(), 1u);
    EXPECT_EQ(Dialogs.Questions[0].Caption, SprText(3));
    EXPECT_EQ(Dialogs.Questions[0].Prompt, SettingsNotSavedQuestion(file, c.Reason));
    EXPECT_EQ(Dialogs.Questions[0].OkCaption, SprText(193));
    EXPECT_EQ(Dialogs.Questions[0].CancelCaption, SprText(194));
    EXPECT_TRUE(Dialogs.Messages.empty());
    if (c.How == TBreak::ReadOnlySystem || c.How == TBreak::FullSystem) {
      EXPECT_EQ(testsupport::ReadFileBytes(start), old);
      std::vector<std::string> left;
      for (const auto& entry : fs::directory_iterator(ConfigDir())) left.push_back(entry.path().string());
      EXPECT_EQ(left, std::vector<std::string>{start});
    }
    // Yes: the window closes, and the old settings are still there.
    Dialogs.YesNoAnswers = {true};
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Dialogs.Questions.size(), 2u);
    if (c.How == TBreak::ReadOnlySystem || c.How == TBreak::FullSystem) {
      EXPECT_EQ(testsupport::ReadFileBytes(start), old);
      if (c.How == TBreak::ReadOnlySystem) system->MakeWritable();
    }
    if (c.How == TBreak::LockedFolder) {
      EXPECT_FALSE(fs::exists(file));
    }
  }
}

// --- Clearing can be undone ------------------------------------------------------

TEST_F(EverydaySafety, ClearedFieldsComeBackWithUndo) {
  Tprog w(Options());
  Show(w);
  // Ctrl+W clears the counter's input, Ctrl+Z brings it back.
  w.pc()->setCurrentWidget(w.tab_counter());
  QApplication::processEvents();
  w.m_counter_in()->setFocus();
  QTest::keyClicks(w.m_counter_in(), "Hello, hello!");
  QTest::keyClick(w.m_counter_in(), Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(Text(w.m_counter_in()), "");
  QTest::keyClick(w.m_counter_in(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text(w.m_counter_in()), "Hello, hello!");
  // Ctrl+Delete clears the count, Ctrl+Z brings it back.
  w.bt_countClick(nullptr);
  const std::string count = Text(w.m_counter_out());
  ASSERT_FALSE(count.empty());
  w.m_counter_out()->setFocus();
  QTest::keyClick(w.m_counter_out(), Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Text(w.m_counter_out()), "");
  QTest::keyClick(w.m_counter_out(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text(w.m_counter_out()), count);
  // The created words the same way, on the creator tab.
  w.pc()->setCurrentWidget(w.tab_creator());
  QApplication::processEvents();
  w.bt_createClick(nullptr);
  const std::string words = Text(w.m_creator_out());
  ASSERT_FALSE(words.empty());
  w.m_creator_out()->setFocus();
  QTest::keyClick(w.m_creator_out(), Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Text(w.m_creator_out()), "");
  QTest::keyClick(w.m_creator_out(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text(w.m_creator_out()), words);
  // The restored text is unsaved work again.
  EXPECT_TRUE(w.HoldsUnsavedText());
  // The popup's clear of the syllable list too.
  const std::string list = Text(w.m_silben());
  w.Item("pm_silben_clear")->trigger();
  EXPECT_EQ(Text(w.m_silben()), "");
  w.m_silben()->undo();
  EXPECT_EQ(Text(w.m_silben()), list);
}

// --- Saves say what they replaced or why they failed ------------------------------

TEST_F(EverydaySafety, ALossySaveSaysHowManyCharactersWereReplaced) {
  Tprog w(Options());
  testsupport::TempDir dir;
  w.m_creator_out()->setPlainText("k\xC3\xA4\xE6\x97\xA5\xE6\x9C\xACm\xC3\xBC");  // "kä日本mü"
  Set(w, kSettingEncoding, cpISO88591);
  Dialogs.SaveAnswers = {dir.file("latin1.txt")};
  w.Item("pm_creator_out_save_txt")->trigger();
  EXPECT_EQ(testsupport::ReadFileBytes(dir.file("latin1.txt")), "k\xE4??m\xFC");
  ASSERT_EQ(Dialogs.Messages.size(), 1u);
  // It warns, as its caption says.
  EXPECT_EQ(Dialogs.Messages[0].Kind, TMessageKind::Warning);
  EXPECT_EQ(Dialogs.Messages[0].Caption, SprText(3));
  std::string expected = StringReplaceFast(SprLocalText(124), "<N>", "2");
  expected = StringReplaceFast(expected, "<E>", CodePageToStr(cpISO88591, true));
  EXPECT_EQ(Dialogs.Messages[0].Text, expected);
  EXPECT_NE(expected.find("UTF-8"), std::string::npos);
  // The file is saved all the same: closing asks nothing.
  EXPECT_FALSE(w.HoldsUnsavedText());

  // In UTF-8 nothing is replaced and nothing is said.
  Dialogs.Messages.clear();
  Set(w, kSettingEncoding, cpUTF8);
  Dialogs.SaveAnswers = {dir.file("utf8.txt")};
  w.Item("pm_creator_out_save_txt")->trigger();
  EXPECT_TRUE(Dialogs.Messages.empty());

  // A count table in CSV: the letters of the counted words that the code page cannot hold.
  Set(w, kSettingEncoding, cpISO88591);
  Set(w, kSettingCountType, ctWords);
  w.pc()->setCurrentWidget(w.tab_counter());
  w.m_counter_in()->setPlainText("\xD0\xB6\xD1\x83\xD0\xBA k\xC3\xA4 \xD0\xB6\xD1\x83\xD0\xBA");  // "жук kä жук"
  w.bt_countClick(nullptr);
  Dialogs.SaveAnswers = {dir.file("table.csv")};
  w.Item("m_counter_out_save_csv")->trigger();
  ASSERT_EQ(Dialogs.Messages.size(), 1u);
  EXPECT_EQ(Dialogs.Messages[0].Text, StringReplaceFast(StringReplaceFast(SprLocalText(124), "<N>", "3"), "<E>",
                                                        CodePageToStr(cpISO88591, true)));
}

TEST_F(EverydaySafety, FailedSavesShowTheFileAndTheReason) {
  Tprog w(Options());
  testsupport::TempDir dir;
  w.bt_createClick(nullptr);
  auto expectFailure = [&](const std::string& file, int reason) {
    for (const char* sender : {"pm_creator_out_save_txt", "m_creator_out_save_docx"}) {
      Dialogs.Messages.clear();
      Dialogs.SaveAnswers = {file};
      w.Item(sender)->trigger();
      ASSERT_EQ(Dialogs.Messages.size(), 1u) << file;
      EXPECT_EQ(Dialogs.Messages[0].Kind, TMessageKind::Error);
      const std::string written = file + (std::string(sender).ends_with("docx") ? ".docx" : ".txt");
      EXPECT_EQ(Dialogs.Messages[0].Text, FileFailureText(SprText(158), written, reason)) << sender;
      EXPECT_NE(Dialogs.Messages[0].Text.find(std::strerror(reason)), std::string::npos);
    }
  };
  expectFailure(dir.file("missing") + "/words", ENOENT);
  {
    testsupport::TReadOnlyFolder locked;
    if (locked.Unavailable().empty()) {
      expectFailure(locked.Folder() + "words", EACCES);
    } else {
      // A path under a file stands in for a folder the user may not write.
      std::cout << "[ SKIPPED ] read-only folder: " << locked.Unavailable() << "\n";
      testsupport::WriteFileBytes(dir.file("file"), "x");
      expectFailure(dir.file("file") + "/words", ENOTDIR);
    }
  }
  testsupport::TFullFileSystem full;
  if (!full.Unavailable().empty()) GTEST_SKIP() << "full file system: " << full.Unavailable();
  w.m_creator_out()->setPlainText(QString(200000, QLatin1Char('x')));
  expectFailure(full.Folder() + "words", ENOSPC);
}

// What stands in the folder before a save: the typed name, the name the save
// writes (the typed one with the format's extension), both or neither.
struct TStanding {
  const char* Name;
  bool Typed, Written;
};
constexpr TStanding kStandingFiles[] = {
    {"typed name", true, false}, {"written name", false, true}, {"both", true, true}, {"neither", false, false}};

// The replace question, as the window words it in the interface language.
std::string ReplaceQuestion(const std::string& fileName) {
  return SprText(164) + "\n\n" + fileName + "\n\n" + SprText(545);
}

// One question, about the file that gets written (the typed name with the
// format's extension), in the program's own words in the interface language.
// No brings the dialog back with the typed name and keeps every file byte for
// byte; Yes replaces only the file written.
TEST_F(EverydaySafety, TheReplaceQuestionAsksOnceAboutTheFileWritten) {
  Tprog w(Options());
  testsupport::TempDir dir;
  CreateAndCount(w);
  const std::string oldTyped = "the typed name's own file\n", oldWritten = "kept byte for byte\r\n\xFF";
  const struct {
    const char* Sender;
    const char* Typed;
    const char* Written;
  } kFormats[] = {
      {"m_creator_out_save_docx", "only.v2", "only.v2.docx"},
      {"pm_creator_out_save_txt", "only.v2", "only.v2.txt"},
      {"m_counter_out_save_xlsx", "table.2026", "table.2026.xlsx"},
      {"pm_counter_out_save_txt", "table.2026", "table.2026.txt"},
      // A name typed with its extension, and the syllable list, saved under the name as typed.
      {"m_counter_out_save_ods", "counts.ods", "counts.ods"},
      {"m_silbenliste_save", "list.v2", "list.v2"},
  };
  for (int32_t language : {SprLangEnglish, SprLangSerbian, SprLangArabic}) {
    SwitchLanguage(w, language);
    if (language != SprLangEnglish) {
      ASSERT_NE(SprText(164), "This file already exists:");
    }
    for (const auto& f : kFormats) {
      const bool onlyOneName = std::string(f.Typed) == f.Written;
      for (const TStanding& standing : kStandingFiles) {
        if (onlyOneName && standing.Typed != standing.Written) continue;
        SCOPED_TRACE(std::to_string(language) + " " + f.Sender + ", existing: " + standing.Name);
        const std::string typed = dir.file(f.Typed), written = dir.file(f.Written);
        fs::remove(typed);
        fs::remove(written);
        if (standing.Typed) testsupport::WriteFileBytes(typed, oldTyped);
        if (standing.Written) testsupport::WriteFileBytes(written, oldWritten);
        w.pc()->setCurrentWidget(std::string(f.Sender).find("counter") != std::string::npos ? w.tab_counter()
                                                                                            : w.tab_creator());
        // No: the dialog comes back with the typed name; cancelling it writes nothing.
        Dialogs.Saves.clear();
        Dialogs.Questions.clear();
        Dialogs.SaveAnswers = {typed};
        Dialogs.YesNoAnswers = {false};
        w.Item(f.Sender)->trigger();
        EXPECT_TRUE(Dialogs.Messages.empty());
        if (!standing.Written) {
          // Nothing stands under the name written: nothing to ask.
          EXPECT_TRUE(Dialogs.Questions.empty());
          EXPECT_EQ(Dialogs.Saves.size(), 1u);
          EXPECT_TRUE(fs::exists(written));
          if (!onlyOneName) {
            EXPECT_NE(testsupport::ReadFileBytes(written), oldWritten);
          }
          if (standing.Typed && !onlyOneName) {
            EXPECT_EQ(testsupport::ReadFileBytes(typed), oldTyped);
          }
          continue;
        }
        ASSERT_EQ(Dialogs.Questions.size(), 1u);
        EXPECT_EQ(Dialogs.Questions[0].Caption, w.DialogCaptions().Save.Title);
        EXPECT_EQ(Dialogs.Questions[0].Prompt, ReplaceQuestion(written));
        EXPECT_EQ(Dialogs.Questions[0].OkCaption, SprText(193));
        EXPECT_EQ(Dialogs.Questions[0].CancelCaption, SprText(194));
        ASSERT_EQ(Dialogs.Saves.size(), 2u);
        EXPECT_EQ(Dialogs.Saves[1].FileName, typed);
        EXPECT_EQ(testsupport::ReadFileBytes(written), oldWritten);
        if (standing.Typed && !onlyOneName) {
          EXPECT_EQ(testsupport::ReadFileBytes(typed), oldTyped);
        }
        if (!standing.Typed) {
          EXPECT_FALSE(fs::exists(typed));
        }
        // Yes replaces the file written, and only that one.
        Dialogs.Questions.clear();
        Dialogs.SaveAnswers = {typed};
        Dialogs.YesNoAnswers = {true};
        w.Item(f.Sender)->trigger();
        EXPECT_EQ(Dialogs.Questions.size(), 1u);
        EXPECT_NE(testsupport::ReadFileBytes(written), oldWritten);
        if (standing.Typed && !onlyOneName) {
          EXPECT_EQ(testsupport::ReadFileBytes(typed), oldTyped);
        }
        EXPECT_TRUE(Dialogs.Messages.empty());
      }
    }
  }
}

// Drives the real save dialog and the question after it as a user does: types
// the name and presses Return, answers the replace question with No, and
// cancels the dialog when it comes back.
class TSaveDialogDriver {
 public:
  TSaveDialogDriver(QString name, int filterEntry) : FName(std::move(name)), FFilterEntry(filterEntry) {
    FTimer.setInterval(20);
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Step(); });
    FTimer.start();
    FStarted.start();
  }
  QStringList Questions;
  int DialogsShown = 0;
  // Where the first question is photographed, when not empty.
  std::string ScreenshotName;

 private:
  void Step() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == FHandled.data()) {
      if (FStarted.elapsed() > kModalBoundMs * 4 && modal != nullptr) {
        ADD_FAILURE() << "the window \"" << modal->windowTitle().toStdString() << "\" stayed open; closing it";
        static_cast<QDialog*>(modal)->reject();
      }
      return;
    }
    FHandled = modal;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      if (Questions.isEmpty() && !ScreenshotName.empty()) SaveScreenshot(box, ScreenshotName);
      Questions.push_back(box->text());
      auto* no = box->findChild<QPushButton*>(QString::fromLatin1(kDialogNoButtonName));
      if (no != nullptr)
        QMetaObject::invokeMethod(
            no, [no] { no->click(); }, Qt::QueuedConnection);
      else
        box->reject();
      return;
    }
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (dialog == nullptr) return;
    if (++DialogsShown > 1) {
      QMetaObject::invokeMethod(
          dialog, [dialog] { dialog->reject(); }, Qt::QueuedConnection);
      return;
    }
    TypeNameAndReturn(dialog, FName, FFilterEntry);
  }

  QString FName;
  int FFilterEntry;
  QTimer FTimer;
  // A window handled once; gone with it, so that the next one at the same address counts as new.
  QPointer<QWidget> FHandled;
  QElapsedTimer FStarted;
};

// The marks that keep a name whole and in its order on the screen.
QString WithoutDisplayMarks(QString shown) {
  for (char16_t mark : {u'\u2060', u'\u2066', u'\u2067', u'\u2068', u'\u2069'}) shown.remove(QChar(mark));
  return shown;
}

// Typed into the real save dialog, a name is asked about once, by the window,
// about the file it writes: the dialog asks nothing of its own, also when the
// typed name exists. No keeps every file byte for byte and brings the dialog back.
TEST_F(EverydaySafety, TheRealSaveDialogLeavesTheOneQuestionToTheWindow) {
  TProgOptions options = Options();
  options.Dialogs = nullptr;
  Tprog w(options);
  Show(w);
  testsupport::TempDir dir;
  CreateAndCount(w);
  const std::string oldTyped = "the typed name's own file\n", oldWritten = "kept byte for byte\r\n\xFF";
  const struct {
    const char* Sender;
    int FilterEntry;
    const char* Written;
  } kCases[] = {
      {"m_creator_out_save_docx", 1, "counts.v2.docx"},
      {"m_counter_out_save_ods", 3, "counts.v2.ods"},
  };
  for (int32_t language : {SprLangEnglish, SprLangSerbian, SprLangArabic}) {
    SwitchLanguage(w, language);
    const std::string code = language == SprLangEnglish ? "en" : language == SprLangSerbian ? "sr" : "ar";
    for (const auto& c : kCases) {
      for (const TStanding& standing : kStandingFiles) {
        SCOPED_TRACE(code + " " + c.Sender + ", existing: " + standing.Name);
        const std::string typed = dir.file("counts.v2"), written = dir.file(c.Written);
        fs::remove(typed);
        fs::remove(written);
        if (standing.Typed) testsupport::WriteFileBytes(typed, oldTyped);
        if (standing.Written) testsupport::WriteFileBytes(written, oldWritten);
        TSaveDialogDriver driver(QString::fromStdString(typed), c.FilterEntry);
        if (standing.Typed && standing.Written && std::string(c.Sender).ends_with("docx"))
          driver.ScreenshotName = "replace_question_" + code;
        w.Item(c.Sender)->trigger();
        if (standing.Typed) {
          EXPECT_EQ(testsupport::ReadFileBytes(typed), oldTyped);
        }
        if (!standing.Written) {
          EXPECT_TRUE(driver.Questions.isEmpty()) << FromQString(driver.Questions.join(QStringLiteral(" | ")));
          EXPECT_EQ(driver.DialogsShown, 1);
          EXPECT_TRUE(fs::exists(written));
          continue;
        }
        ASSERT_EQ(driver.Questions.size(), 1) << FromQString(driver.Questions.join(QStringLiteral(" | ")));
        EXPECT_EQ(WithoutDisplayMarks(driver.Questions[0]), ToQString(ReplaceQuestion(written)));
        EXPECT_EQ(driver.DialogsShown, 2);
        EXPECT_EQ(testsupport::ReadFileBytes(written), oldWritten);
        if (!standing.Typed) {
          EXPECT_FALSE(fs::exists(typed));
        }
      }
    }
  }
}

// The notice of a folder that stands under the name a save would write.
std::string FolderNotice(const std::string& folder) { return SprText(167) + "\n\n" + folder; }

// A folder under the name a save writes is never offered for replacing: the
// window says at once that a folder of that name exists and brings the dialog
// back with the typed name, as No to the replace question does; a name given
// then saves. The folder and what it holds stay as they were. A folder under
// the typed name alone is no obstacle when the save adds the format's extension.
TEST_F(EverydaySafety, AFolderUnderTheNameWrittenIsNamedAndTheDialogComesBack) {
  Tprog w(Options());
  testsupport::TempDir dir;
  CreateAndCount(w);
  const struct {
    const char* Sender;
    const char* Typed;
    const char* Folder;   // made before the save
    const char* Written;  // what the save writes, "" when the folder is in its way
  } kCases[] = {
      {"m_creator_out_save_docx", "words.docx", "words.docx", ""},
      // The extension the format adds makes the folder's name.
      {"m_creator_out_save_docx", "words", "words.docx", ""},
      {"pm_creator_out_save_txt", "words.v2", "words.v2.txt", ""},
      {"m_counter_out_save_xlsx", "table", "table.xlsx", ""},
      {"pm_counter_out_save_txt", "table.txt", "table.txt", ""},
      // The syllable list is saved under the name as typed.
      {"m_silbenliste_save", "list", "list", ""},
      // A folder under the typed name only: the save writes beside it.
      {"m_creator_out_save_docx", "plain", "plain", "plain.docx"},
      {"m_counter_out_save_ods", "plain", "plain", "plain.ods"},
  };
  for (int32_t language : {SprLangEnglish, SprLangArabic}) {
    SwitchLanguage(w, language);
    for (const auto& c : kCases) {
      SCOPED_TRACE(std::to_string(language) + " " + c.Sender + " " + c.Typed);
      const std::string typed = dir.file(c.Typed), folder = dir.file(c.Folder);
      fs::create_directories(folder);
      testsupport::WriteFileBytes(folder + "/inside.txt", "kept");
      w.pc()->setCurrentWidget(std::string(c.Sender).find("counter") != std::string::npos ? w.tab_counter()
                                                                                          : w.tab_creator());
      Dialogs.Messages.clear();
      Dialogs.Questions.clear();
      Dialogs.Saves.clear();
      // The dialog that comes back is cancelled.
      Dialogs.SaveAnswers = {typed};
      w.Item(c.Sender)->trigger();
      EXPECT_TRUE(Dialogs.Questions.empty());
      EXPECT_TRUE(fs::is_directory(folder));
      EXPECT_EQ(testsupport::ReadFileBytes(folder + "/inside.txt"), "kept");
      if (*c.Written != '\0') {
        EXPECT_TRUE(Dialogs.Messages.empty());
        EXPECT_EQ(Dialogs.Saves.size(), 1u);
        EXPECT_TRUE(fs::is_regular_file(dir.file(c.Written)));
        fs::remove(dir.file(c.Written));
        continue;
      }
      ASSERT_EQ(Dialogs.Messages.size(), 1u);
      EXPECT_EQ(Dialogs.Messages[0].Kind, TMessageKind::Error);
      EXPECT_EQ(Dialogs.Messages[0].Caption, SprText(7));
      EXPECT_EQ(Dialogs.Messages[0].Text, FolderNotice(folder));
      ASSERT_EQ(Dialogs.Saves.size(), 2u);
      EXPECT_EQ(Dialogs.Saves[1].FileName, typed);
      EXPECT_EQ(Dialogs.Saves[1].FilterIndex, Dialogs.Saves[0].FilterIndex);
      // Another name given to the dialog that comes back saves.
      const std::string other = dir.file("other");
      Dialogs.Messages.clear();
      Dialogs.SaveAnswers = {typed, other};
      w.Item(c.Sender)->trigger();
      EXPECT_EQ(Dialogs.Messages.size(), 1u);
      EXPECT_TRUE(Dialogs.Questions.empty());
      std::string written = other;
      if (std::string(c.Sender) != "m_silbenliste_save") written += fs::path(c.Folder).extension().string();
      EXPECT_TRUE(fs::is_regular_file(written)) << written;
      fs::remove(written);
      EXPECT_EQ(testsupport::ReadFileBytes(folder + "/inside.txt"), "kept");
      fs::remove_all(folder);
    }
  }
}

// The real save dialog takes a name whose final form, with the format's
// extension, is a folder: the window names the folder, asks nothing, and the
// dialog comes back.
TEST_F(EverydaySafety, TheRealSaveDialogComesBackAfterTheFolderNotice) {
  TProgOptions options = Options();
  options.Dialogs = nullptr;
  Tprog w(options);
  Show(w);
  testsupport::TempDir dir;
  CreateAndCount(w);
  const std::string folder = dir.file("counts.v2.docx");
  fs::create_directories(folder);
  for (int32_t language : {SprLangEnglish, SprLangArabic}) {
    SwitchLanguage(w, language);
    const std::string code = language == SprLangEnglish ? "en" : "ar";
    SCOPED_TRACE(code);
    TSaveDialogDriver driver(QString::fromStdString(dir.file("counts.v2")), 1);
    driver.ScreenshotName = "folder_notice_after_dialog_" + code;
    w.Item("m_creator_out_save_docx")->trigger();
    ASSERT_EQ(driver.Questions.size(), 1) << FromQString(driver.Questions.join(QStringLiteral(" | ")));
    EXPECT_EQ(WithoutDisplayMarks(driver.Questions[0]), ToQString(FolderNotice(folder)));
    EXPECT_EQ(driver.DialogsShown, 2);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_FALSE(fs::exists(dir.file("counts.v2")));
  }
}

// The system's "Invalid argument" would not say what to change: a CSV quote of
// several characters is refused with a reason of its own, and nothing is
// written. One character, "%tab%" and no quote at all save.
TEST_F(EverydaySafety, ACsvQuoteOfSeveralCharactersIsRefusedWithItsOwnReason) {
  Tprog w(Options());
  testsupport::TempDir dir;
  CountWords(w);
  std::string& quote = w.SP().SettingsObj().Controls()[kSettingQuoteCharacter].Value;
  quote = "''";
  w.InitialDir = "/keep/";
  for (const char* sender : {"m_counter_out_save_csv", "m_save_result_general"}) {
    Dialogs.Messages.clear();
    Dialogs.SaveAnswers = {dir.file("t.csv")};
    w.Item(sender)->trigger();
    ASSERT_EQ(Dialogs.Messages.size(), 1u) << sender;
    EXPECT_EQ(Dialogs.Messages[0].Kind, TMessageKind::Error);
    EXPECT_EQ(Dialogs.Messages[0].Caption, SprText(7));
    EXPECT_EQ(Dialogs.Messages[0].Text, SprText(158) + "\n\n" + dir.file("t.csv") + "\n" + SprLocalText(128));
    EXPECT_EQ(Dialogs.Messages[0].Text.find(std::strerror(EINVAL)), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.file("t.csv"))) << sender;
    EXPECT_EQ(w.InitialDir, "/keep/");
    EXPECT_TRUE(w.HoldsUnsavedText());
  }
  // The spreadsheet formats do not quote.
  Dialogs.Messages.clear();
  Dialogs.SaveAnswers = {dir.file("t.ods")};
  w.Item("m_counter_out_save_ods")->trigger();
  EXPECT_TRUE(Dialogs.Messages.empty());
  EXPECT_TRUE(fs::exists(dir.file("t.ods")));
  for (const char* accepted : {"'", "%tab%", ""}) {
    quote = accepted;
    Dialogs.SaveAnswers = {dir.file("t.csv")};
    w.Item("m_counter_out_save_csv")->trigger();
    EXPECT_TRUE(Dialogs.Messages.empty()) << accepted;
    EXPECT_EQ(testsupport::ReadFileBytes(dir.file("t.csv")).substr(0, 4), "AB,2") << accepted;
    fs::remove(dir.file("t.csv"));
  }
}

// A field separator and quote that would make an ambiguous CSV file are
// refused with a reason that names both settings, and nothing is written:
// the same character, a quote inside the separator, "%tab%" for both, a line
// break in either.
TEST_F(EverydaySafety, ACsvSeparatorAndQuoteThatMakeAnAmbiguousFileAreRefusedWithTheirOwnReason) {
  Tprog w(Options());
  testsupport::TempDir dir;
  CountWords(w);
  std::string& separator = w.SP().SettingsObj().Controls()[kSettingFieldSeparator].Value;
  std::string& quote = w.SP().SettingsObj().Controls()[kSettingQuoteCharacter].Value;
  w.InitialDir = "/keep/";
  const struct {
    const char* Separator;
    const char* Quote;
  } kRefused[] = {{",", ","}, {"||", "|"}, {"%tab%", "%tab%"}, {",\n", "\""}, {";", "\r"}};
  for (const auto& c : kRefused) {
    SCOPED_TRACE(std::string(c.Separator) + " / " + c.Quote);
    separator = c.Separator;
    quote = c.Quote;
    for (const char* sender : {"m_counter_out_save_csv", "m_save_result_general"}) {
      Dialogs.Messages.clear();
      Dialogs.SaveAnswers = {dir.file("t.csv")};
      w.Item(sender)->trigger();
      ASSERT_EQ(Dialogs.Messages.size(), 1u) << sender;
      EXPECT_EQ(Dialogs.Messages[0].Kind, TMessageKind::Error);
      EXPECT_EQ(Dialogs.Messages[0].Caption, SprText(7));
      EXPECT_EQ(Dialogs.Messages[0].Text, SprText(158) + "\n\n" + dir.file("t.csv") + "\n" + SprLocalText(130));
      EXPECT_FALSE(fs::exists(dir.file("t.csv"))) << sender;
      EXPECT_EQ(w.InitialDir, "/keep/");
      EXPECT_TRUE(w.HoldsUnsavedText());
    }
  }
  // The text names both settings by the labels of the storage-format tab.
  EXPECT_NE(SprLocalText(130).find("field separator"), std::string::npos);
  EXPECT_NE(SprLocalText(130).find("field delimiter"), std::string::npos);
  // The spreadsheet formats use neither; a separator and quote apart save.
  Dialogs.Messages.clear();
  Dialogs.SaveAnswers = {dir.file("t.ods")};
  w.Item("m_counter_out_save_ods")->trigger();
  EXPECT_TRUE(Dialogs.Messages.empty());
  EXPECT_TRUE(fs::exists(dir.file("t.ods")));
  separator = "||";
  quote = "'";
  Dialogs.SaveAnswers = {dir.file("t.csv")};
  w.Item("m_counter_out_save_csv")->trigger();
  EXPECT_TRUE(Dialogs.Messages.empty());
  EXPECT_EQ(testsupport::ReadFileBytes(dir.file("t.csv")).substr(0, 5), "AB||2");
}

// --- How the two new windows look -------------------------------------------------

// Runs show() while the modal window it opens is photographed and closed with
// the button of the given object name (a message box with its OK button).
void ScreenshotOfModal(const std::string& name, const char* button, const std::function<void()>& show) {
  bool taken = false;
  OnNextModal([&](QWidget* modal) {
    taken = true;
    SaveScreenshot(modal, name);
    if (auto* b = modal->findChild<QPushButton*>(QString::fromLatin1(button)))
      b->click();
    else if (auto* box = qobject_cast<QMessageBox*>(modal))
      box->button(QMessageBox::Ok)->click();
  });
  show();
  EXPECT_TRUE(taken) << name;
}

TEST_F(EverydaySafety, ScreenshotsOfTheCloseQuestionAndTheReplacementNotice) {
  Tprog w(Options());
  Show(w);
  TQtProgDialogs real(&w);
  for (uint32_t language : {0u, 1u, 13u}) {
    SetSprResGlobal(language);
    SetApplicationLanguage(static_cast<int32_t>(language));
    const std::string code = language == 0 ? "en" : language == 1 ? "de" : "ar";
    bool answer = true;
    ScreenshotOfModal("close_question_" + code, kDialogNoButtonName,
                      [&] { answer = real.AskYesNo(SprText(3), SprLocalText(123), SprText(193), SprText(194)); });
    EXPECT_FALSE(answer);
    std::string text = StringReplaceFast(SprLocalText(124), "<N>", "2");
    text = StringReplaceFast(text, "<E>", CodePageToStr(cpISO88591, true));
    ScreenshotOfModal("replaced_characters_" + code, "",
                      [&] { real.MessageBox(TMessageKind::Warning, SprText(3), text); });
  }
  SetApplicationLanguage(0);
}

// The refusal of a CSV quote of several characters, as the window words it.
TEST_F(EverydaySafety, ScreenshotsOfTheQuoteRefusal) {
  Tprog w(Options());
  Show(w);
  TQtProgDialogs real(&w);
  testsupport::TempDir dir;
  w.pc()->setCurrentWidget(w.tab_counter());
  w.m_counter_in()->setPlainText("ab ab cd");
  w.bt_countClick(nullptr);
  // A quote of several characters, and a separator and quote that make an
  // ambiguous file.
  const struct {
    const char* Name;
    const char* Separator;
    const char* Quote;
    int32_t Text;
  } kRefusals[] = {{"quote_refused_", ",", "''", 128}, {"separator_and_quote_refused_", ",", ",", 130}};
  for (const auto& r : kRefusals) {
    w.SP().SettingsObj().Controls()[kSettingFieldSeparator].Value = r.Separator;
    w.SP().SettingsObj().Controls()[kSettingQuoteCharacter].Value = r.Quote;
    for (uint32_t language : {0u, 13u}) {
      SetSprResGlobal(language);
      SetApplicationLanguage(static_cast<int32_t>(language));
      Dialogs.Messages.clear();
      Dialogs.SaveAnswers = {dir.file("table.csv")};
      w.Item("m_counter_out_save_csv")->trigger();
      ASSERT_EQ(Dialogs.Messages.size(), 1u);
      const TScriptedProgDialogs::TMessage shown = Dialogs.Messages[0];
      EXPECT_NE(shown.Text.find(SprLocalText(r.Text)), std::string::npos);
      ScreenshotOfModal(std::string(r.Name) + (language == 0 ? "en" : "ar"), "",
                        [&] { real.MessageBox(shown.Kind, shown.Caption, shown.Text); });
    }
  }
  SetSprResGlobal(0);
  SetApplicationLanguage(0);
}

// The folder notice, the question when the settings could not be saved on
// exit and the syllable list's refusal of a text too large, as the window
// shows them, in the languages of every script the program writes.
TEST_F(EverydaySafety, ScreenshotsOfTheFolderNoticeTheSettingsQuestionAndTheListRefusal) {
  Tprog w(Options());
  Show(w);
  TQtProgDialogs real(&w);
  testsupport::TempDir dir;
  w.bt_createClick(nullptr);
  fs::create_directories(dir.file("words.docx"));
  // A file where the configuration folder goes.
  w.SP().SettingsObj().SetAutoSaveOnExit(true);
  const fs::path folder = fs::path(ConfigDir()).parent_path();
  fs::create_directories(folder.parent_path());
  testsupport::WriteFileBytes(folder.string(), "not a folder");
  const struct {
    int32_t Language;
    const char* Code;
  } kLanguages[] = {{SprLangEnglish, "en"},
                    {SprLangGerman, "de"},
                    {SprLangArabic, "ar"},
                    {SprLangJapanese, "ja"},
                    {SprLangSimplifiedChinese, "zh"}};
  for (const auto& l : kLanguages) {
    SCOPED_TRACE(l.Code);
    SwitchLanguage(w, l.Language);
    Dialogs.Messages.clear();
    Dialogs.Questions.clear();
    Dialogs.SaveAnswers = {dir.file("words")};
    w.Item("m_creator_out_save_docx")->trigger();
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    const TScriptedProgDialogs::TMessage notice = Dialogs.Messages[0];
    ScreenshotOfModal(std::string("folder_notice_") + l.Code, "",
                      [&] { real.MessageBox(notice.Kind, notice.Caption, notice.Text); });
    // Unsaved words ask first; yes to that leads to the settings question.
    Dialogs.YesNoAnswers = {true, false};
    EXPECT_FALSE(w.close());
    ASSERT_EQ(Dialogs.Questions.size(), 2u);
    EXPECT_EQ(Dialogs.Questions[0].Prompt, SprLocalText(123));
    const TScriptedProgDialogs::TAsked question = Dialogs.Questions[1];
    bool answer = true;
    ScreenshotOfModal(std::string("settings_not_saved_") + l.Code, kDialogNoButtonName, [&] {
      answer = real.AskYesNo(question.Caption, question.Prompt, question.OkCaption, question.CancelCaption);
    });
    EXPECT_FALSE(answer);
    const std::string refusal = TextTooLargeText(dir.file("syllables.txt"), 734003200, TTextDestination::SyllableList);
    ScreenshotOfModal(std::string("list_refusal_") + l.Code, "",
                      [&] { real.MessageBox(TMessageKind::Error, SprText(7), refusal); });
  }
}

}  // namespace
