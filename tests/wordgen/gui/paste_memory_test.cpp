// A text pasted or dropped into any of the window's four fields is judged as
// a load of the same text into that field: where it would not fit, it is
// refused with the message a load gives, and the field keeps its text, its
// history and the count table's marks; a text that fits goes in. Copies of
// the count table field's text, by the menu and by the keys, are judged by
// one estimate and get one answer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "controls/zoom_memo.h"
#include "foundation/qt/qt_strings.h"
#include "qt_test_support.h"
#include "test_support.h"
#include "text/text_store.h"
#include "wordgen/gui/settings_ids.h"
#include "wordgen/gui/text_memory.h"
#include "wordgen_gui_test_app.h"

namespace {

using PasteMemory = TWordGenFixture;

// What a field holds, told apart without a copy of its whole text.
std::string FieldState(const TAdvancedMemo* field) {
  const QTextDocument& document = *field->document();
  size_t hash = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    hash = hash * 1000003 ^ qHash(block.text());
  const QTextCursor caret = field->textCursor();
  return std::to_string(document.blockCount()) + " blocks, " + std::to_string(document.characterCount()) +
         " characters, hash " + std::to_string(hash) + ", " + std::to_string(document.availableUndoSteps()) +
         " undo steps" + (document.isRedoAvailable() ? ", redo" : "") + ", selection " +
         std::to_string(caret.selectionStart()) + "-" + std::to_string(caret.selectionEnd());
}

std::string Shown(const TScriptedProgDialogs& dialogs) {
  std::string shown;
  for (const TScriptedProgDialogs::TMessage& m : dialogs.Messages)
    shown += (m.Kind == TMessageKind::Error ? "error|" : "other|") + m.Caption + "|" + m.Text + "\n";
  return shown;
}

// Ten million one-letter lines broken by line separators (40 MB in UTF-8),
// the text whose load the window refuses under an address-space limit that
// leaves 2 GiB: pasted with Ctrl+V and dropped into each of the four fields
// under that limit, it is refused with the load's message (the counter's
// input and the syllable list name their own use; the two result fields,
// which no file loads into, give the memory message), every field as it was,
// the count table's marks too. A text of the same kind that fits goes in,
// both ways, into each field, and the program ends normally.
TEST_F(PasteMemory, APasteOrDropIntoAnyFieldIsDoneOrRefusedAsALoadOfItsText) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#endif
  testsupport::TempDir dir;
  Tprog w(Options());
  Show(w);
  w.pc()->setCurrentWidget(w.tab_counter());
  w.m_counter_in()->setPlainText(QStringLiteral("ab ab cd"));
  w.bt_countClick(nullptr);
  ASSERT_TRUE(Dialogs.Messages.empty());
  ASSERT_FALSE(w.m_counter_out()->document()->isEmpty());
  w.m_creator_out()->setPlainText(QStringLiteral("earlier words"));
  // A step of each field's history that a refusal must keep.
  for (TAdvancedMemo* field : {w.m_counter_in(), w.m_silben(), w.m_creator_out(), w.m_counter_out()})
    field->textCursor().insertText(QStringLiteral("z"));

  constexpr size_t kLines = 10'000'000;
  QString big;
  big.reserve(2 * kLines);
  for (size_t i = 0; i < kLines; ++i) big += QStringLiteral("a\u2028");
  const std::string memoryRefusal = "error|" + SprText(7) + "|" + SprLocalText(138) + "\n";
  const std::string caption = "error|" + SprText(7) + "|";
  const struct {
    const char* Name;
    TAdvancedMemo* Field;
    QWidget* Tab;
    std::string Refusal;
  } fields[] = {
      {"counter input", w.m_counter_in(), w.tab_counter(),
       caption + TextTooLargeText("", 4 * kLines, TTextDestination::CounterInput) + "\n"},
      {"syllable list", w.m_silben(), w.tab_creator(),
       caption + TextTooLargeText("", 4 * kLines, TTextDestination::SyllableList) + "\n"},
      {"created words", w.m_creator_out(), w.tab_creator(), memoryRefusal},
      {"count table", w.m_counter_out(), w.tab_counter(), memoryRefusal},
  };
  for (const auto& f : fields) {
    SCOPED_TRACE(f.Name);
    w.pc()->setCurrentWidget(f.Tab);
    QApplication::processEvents();
    const auto all = [&w] {
      return FieldState(w.m_counter_in()) + "\n" + FieldState(w.m_silben()) + "\n" + FieldState(w.m_creator_out()) +
             "\n" + FieldState(w.m_counter_out()) + "\n" + w.CountField().StoredText();
    };
    const std::string before = all();
    const std::string seen = dir.file(std::string("seen in ") + f.Name);
    const int code = ExitCodeOfWindowsUnderMemoryLimit(size_t{2} << 30, [&]() -> int {
      Dialogs.Messages.clear();
      PasteWithKeys(f.Field, big);
      DropFromElsewhere(f.Field, big);
      QApplication::clipboard()->clear();
      QApplication::processEvents();
      std::string found = Shown(Dialogs) + "---\n" + all();
      // A text of the same kind that fits goes in both ways.
      Dialogs.Messages.clear();
      const auto separators = [&f] { return f.Field->document()->toRawText().count(QChar(0x2028)); };
      const qsizetype separatorsBefore = separators();
      const QString small = QStringLiteral("x\u2028y\u2028");
      PasteWithKeys(f.Field, small);
      DropFromElsewhere(f.Field, small);
      QApplication::processEvents();
      found += "\n---\n" + Shown(Dialogs) + std::to_string(separators() - separatorsBefore);
      testsupport::WriteFileBytes(seen, found);
      return 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(testsupport::ReadFileBytes(seen), f.Refusal + f.Refusal + "---\n" + before + "\n---\n4");
  }
}

// A count table of a million rows: its text copied by the menu's two ways
// (the menu bar and the field's own menu) and by Ctrl+A Ctrl+C of the field
// gets one answer under a limit. Where the room left takes the copy with
// some to spare, all three are done and the clipboard holds the same text;
// where it does not, all three are refused with the memory message and the
// clipboard keeps what it held.
TEST_F(PasteMemory, TheMenuAndTheKeysCopyTheCountTableAlike) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#endif
  testsupport::TempDir dir;
  Tprog w(Options());
  Show(w);
  w.pc()->setCurrentWidget(w.tab_counter());
  w.SP().SettingsObj().Controls()[kSettingCountType].Value = std::to_string(ctWords);
  w.SP().SettingsObj().Controls()[kSettingCountType].ValueInt = ctWords;
  {
    const std::string text = DifferentWords(1'000'000);
    w.m_counter_in()->setPlainText(ToQString(text));
  }
  w.bt_countClick(nullptr);
  ASSERT_TRUE(Dialogs.Messages.empty());
  ASSERT_GT(w.m_counter_out()->document()->blockCount(), 950'000);
  const std::string table = w.CountField().StoredText();
  // The copy takes three bytes for each byte of the text at its peak, beside the reserve.
  const size_t copy = 3 * table.size() + kFieldMemoryReserve;
  const struct {
    const char* Name;
    size_t Room;
    bool Done;
  } limits[] = {
      {"room to spare", copy + (size_t{160} << 20), true},
      {"too little room", table.size() + (size_t{32} << 20), false},
  };
  const std::string refusal = "error|" + SprText(7) + "|" + SprLocalText(138) + "\n";
  for (const auto& limit : limits) {
    SCOPED_TRACE(limit.Name);
    const struct {
      const char* Name;
      bool Keys;
    } ways[] = {{"m_copy_result_to_clipboard_text", false}, {"pm_counter_out_clipboard_text", false}, {"Ctrl+C", true}};
    for (const auto& way : ways) {
      SCOPED_TRACE(way.Name);
      const std::string seen = dir.file(std::string(limit.Name) + " " + way.Name);
      const int code = ExitCodeOfWindowsUnderMemoryLimit(limit.Room, [&]() -> int {
        TakeFreeHeap();
        Dialogs.Messages.clear();
        Dialogs.Clipboard = "earlier clipboard";
        QApplication::clipboard()->setText(QStringLiteral("earlier clipboard"));
        std::string copied;
        if (way.Keys) {
          TAdvancedMemo* field = w.m_counter_out();
          field->setFocus();
          QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
          QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
          const QString text = QApplication::clipboard()->text();
          copied = std::to_string(text.size()) + " " + FromQString(text.left(40));
        } else {
          w.Item(way.Name)->trigger();
          copied = std::to_string(ToQString(Dialogs.Clipboard).size()) + " " +
                   FromQString(ToQString(Dialogs.Clipboard).left(40));
        }
        testsupport::WriteFileBytes(seen, Shown(Dialogs) + "---\n" + copied);
        return 0;
      });
      EXPECT_EQ(code, 0);
      const QString whole = ToQString(table);
      const std::string expected = limit.Done
                                       ? "---\n" + std::to_string(whole.size()) + " " + FromQString(whole.left(40))
                                       : refusal + "---\n17 earlier clipboard";
      EXPECT_EQ(testsupport::ReadFileBytes(seen), expected);
    }
  }
}

}  // namespace
