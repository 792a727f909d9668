// Every command of the main window that turns a large count table into
// something else (a syllable list, a file of each format, a clipboard text)
// or makes a large text (the created words) is done or refused with the
// memory message: a table that the count took and the field shows may not
// fit in the command, and then the fields, the files and the clipboard stay
// as they were and the program goes on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "controls/zoom_memo.h"
#include "foundation/qt/qt_strings.h"
#include "qt_test_support.h"
#include "test_support.h"
#include "text/text_store.h"
#include "wordgen/gui/settings_ids.h"
#include "wordgen_gui_test_app.h"

namespace {

class CommandMemory : public TWordGenFixture {
 protected:
  static void Set(Tprog& w, int32_t id, int32_t value) {
    w.SP().SettingsObj().Controls()[id].Value = std::to_string(value);
    w.SP().SettingsObj().Controls()[id].ValueInt = value;
  }
};

// What a field holds, told apart without a copy of its whole text, which a
// child under a tight limit could not make.
std::string FieldState(const QTextDocument& document) {
  size_t hash = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    hash = hash * 1000003 ^ qHash(block.text());
  return std::to_string(document.blockCount()) + " blocks, " + std::to_string(document.characterCount()) +
         " characters, hash " + std::to_string(hash) + (document.isUndoAvailable() ? ", undo" : "");
}

// The files in the folder, with the content of a small one and the size of any other.
std::string FilesIn(const std::string& folder) {
  std::string names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const uintmax_t size = entry.file_size();
    names += entry.path().filename().string() + "=" +
             (size <= 100 ? testsupport::ReadFileBytes(entry.path().string()) : std::to_string(size) + " bytes") + ";";
  }
  return names;
}

// A million different words are counted, and their table shown, without a
// limit. Then each command runs in a child whose address space may grow by
// less than the command takes: the list in the syllable field, each save
// format, the copies of the table and of the field's text, and 600,000
// created words. Each is refused with the memory message; every field, every
// file in the folder (an old file of the name chosen, which the user agreed
// to replace) and the clipboard are as they were, no temporary file is left,
// and the child ends normally.
TEST_F(CommandMemory, ACommandThatDoesNotFitLeavesFieldsFilesAndClipboardAsTheyWere) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#endif
  testsupport::TempDir dir;
  Tprog w(Options());
  Show(w);
  w.pc()->setCurrentWidget(w.tab_counter());
  Set(w, kSettingCountType, ctWords);
  {
    const std::string text = DifferentWords(1'000'000);
    w.m_counter_in()->setPlainText(ToQString(text));
  }
  w.bt_countClick(nullptr);
  ASSERT_TRUE(Dialogs.Messages.empty());
  ASSERT_GT(w.m_counter_out()->document()->blockCount(), 950'000);
  w.m_creator_out()->setPlainText(QStringLiteral("earlier words"));
  w.cb_anzahl()->setCurrentText(QStringLiteral("600000"));
  w.cb_laenge()->setCurrentText(QStringLiteral("3-5"));
  const auto fields = [&w] {
    return "list: " + FieldState(*w.m_silben()->document()) + "\nwords: " + FieldState(*w.m_creator_out()->document()) +
           "\ninput: " + FieldState(*w.m_counter_in()->document()) +
           "\ntable: " + FieldState(*w.m_counter_out()->document());
  };
  const std::string fieldsBefore = fields();
  const auto click = [&w](const char* name) {
    return [&w, name] { w.findChild<QPushButton*>(QString::fromLatin1(name))->click(); };
  };
  const auto trigger = [&w](const char* name) { return [&w, name] { w.Item(name)->trigger(); }; };
  const struct {
    const char* Name;
    std::function<void()> Run;
    const char* SavedAs;  // the file the save dialog answers, "" for none
    size_t RoomMB;
  } commands[] = {
      {"use result as list", trigger("m_use_result_as_list"), "", 400},
      {"as list from the popup", trigger("pm_counter_out_aslist"), "", 400},
      {"save as text", trigger("pm_counter_out_save_txt"), "table.txt", 24},
      {"save as CSV", trigger("m_counter_out_save_csv"), "table.csv", 64},
      {"save as XLSX", trigger("m_counter_out_save_xlsx"), "table.xlsx", 64},
      {"save as ODS", trigger("m_counter_out_save_ods"), "table.ods", 64},
      {"save as DIF", trigger("m_counter_out_save_dif"), "table.dif", 64},
      {"save as HTML", trigger("m_counter_out_save_html"), "table.html", 64},
      {"copy as table", trigger("m_copy_result_to_clipboard_table"), "", 64},
      {"copy the field's text", trigger("pm_counter_out_clipboard_text"), "", 64},
      {"copy the result as text", trigger("m_copy_result_to_clipboard_text"), "", 64},
      {"create words", click("bt_create"), "", 300},
  };
  const std::string refusal = "error|" + SprText(7) + "|" + SprLocalText(138) + "\n";
  for (const auto& c : commands) {
    SCOPED_TRACE(c.Name);
    const std::string folder = dir.file(std::string("files of ") + c.Name);
    std::filesystem::create_directory(folder);
    if (*c.SavedAs != '\0') testsupport::WriteFileBytes(folder + "/" + c.SavedAs, "old content");
    const std::string filesBefore = FilesIn(folder);
    const std::string seen = dir.file(std::string("seen by ") + c.Name);
    Dialogs.Messages.clear();
    Dialogs.Clipboard = "earlier clipboard";
    // The child tells what it found through a file, so that a difference reads as text here.
    const int code = ExitCodeOfWindowsUnderMemoryLimit(c.RoomMB << 20, [&]() -> int {
      TakeFreeHeap();
      if (*c.SavedAs != '\0') {
        Dialogs.SaveAnswers = {folder + "/" + c.SavedAs};
        Dialogs.YesNoAnswers = {true};
      }
      try {
        c.Run();
        std::string shown;
        for (const TScriptedProgDialogs::TMessage& m : Dialogs.Messages)
          shown += (m.Kind == TMessageKind::Error ? "error|" : "other|") + m.Caption + "|" + m.Text + "\n";
        testsupport::WriteFileBytes(seen, shown + "---\n" + fields() + "\n---\n" + FilesIn(folder) + "\n---\n" +
                                              Dialogs.Clipboard.substr(0, 100));
      } catch (const std::bad_alloc&) {
        // Out of memory where the window does not catch it.
        return 20;
      }
      return 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(testsupport::ReadFileBytes(seen),
              refusal + "---\n" + fieldsBefore + "\n---\n" + filesBefore + "\n---\nearlier clipboard");
  }
  // Ctrl+C of the whole table in the field, and Ctrl+X: the same message,
  // the clipboard and the field as they were.
  for (const Qt::Key key : {Qt::Key_C, Qt::Key_X}) {
    SCOPED_TRACE(key == Qt::Key_C ? "Ctrl+C" : "Ctrl+X");
    QApplication::clipboard()->setText(QStringLiteral("earlier clipboard"));
    const std::string seen = dir.file(key == Qt::Key_C ? "seen by Ctrl+C" : "seen by Ctrl+X");
    const int code = ExitCodeOfWindowsUnderMemoryLimit(size_t{64} << 20, [&]() -> int {
      TakeFreeHeap();
      Dialogs.Messages.clear();
      TAdvancedMemo* field = w.m_counter_out();
      field->setFocus();
      field->selectAll();
      QTest::keyClick(field, key, Qt::ControlModifier);
      std::string shown;
      for (const TScriptedProgDialogs::TMessage& m : Dialogs.Messages)
        shown += (m.Kind == TMessageKind::Error ? "error|" : "other|") + m.Caption + "|" + m.Text + "\n";
      testsupport::WriteFileBytes(
          seen, shown + "---\n" + fields() + "\n---\n" + FromQString(QApplication::clipboard()->text()).substr(0, 100));
      return 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(testsupport::ReadFileBytes(seen), refusal + "---\n" + fieldsBefore + "\n---\nearlier clipboard");
  }
  // With room enough, the same commands are done under the limit.
  const std::string saved = dir.file("saved.xlsx");
  const int code = ExitCodeOfWindowsUnderMemoryLimit(size_t{3} << 30, [&]() -> int {
    TakeFreeHeap();
    Dialogs.Messages.clear();
    Dialogs.SaveAnswers = {saved};
    w.Item("m_counter_out_save_xlsx")->trigger();
    if (!Dialogs.Messages.empty()) return 10;
    w.Item("m_use_result_as_list")->trigger();
    if (!Dialogs.Messages.empty()) return 11;
    if (w.m_silben()->document()->blockCount() < 950'000) return 12;
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_GT(std::filesystem::file_size(saved), 1'000'000u);
}

}  // namespace
