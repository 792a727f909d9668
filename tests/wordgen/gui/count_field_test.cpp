// The count table field through the user's edits in the real window: what is
// saved and copied is exactly what the field holds less the display's own
// marks, after typing, deleting, pasting, Enter, input methods, the menu's
// undo, language switches and zoom, undo and redo, in the English and the
// Arabic interface; and a table that does not fit in memory leaves the
// fields as they were.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGlyphRun>
#include <QInputMethodEvent>
#include <QRawFont>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QWheelEvent>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "controls/zoom_memo.h"
#include "count_field_test_support.h"
#include "foundation/number_format.h"
#include "foundation/qt/qt_strings.h"
#include "foundation/str_split.h"
#include "foundation/utf8.h"
#include "qt_test_support.h"
#include "text/language_constants.h"
#include "text/text_store.h"
#include "wordgen/counter/counter.h"
#include "wordgen/gui/settings_ids.h"
#include "wordgen_gui_test_app.h"

namespace {

const std::string kFsiMark = "\xE2\x81\xA8", kPdiMark = "\xE2\x81\xA9";

// The caret at line's start (or end), focus in the field.
void CaretAt(Tprog& w, int line, bool end) {
  QPlainTextEdit* field = w.m_counter_out();
  const QTextBlock block = field->document()->findBlockByNumber(line);
  QTextCursor cursor(block);
  if (end) cursor.movePosition(QTextCursor::EndOfBlock);
  field->setTextCursor(cursor);
  field->setFocus();
}

void SelectLines(Tprog& w, int first, int count) {
  QPlainTextEdit* field = w.m_counter_out();
  QTextCursor cursor(field->document()->findBlockByNumber(first));
  cursor.setPosition(field->document()->findBlockByNumber(first + count).position(), QTextCursor::KeepAnchor);
  field->setTextCursor(cursor);
  field->setFocus();
}

// Text typed as an input method commits it, which is how characters that
// no key gives (isolates) are typed.
void Type(Tprog& w, const std::string& text) {
  QInputMethodEvent commit;
  commit.setCommitString(ToQString(text));
  QApplication::sendEvent(w.m_counter_out(), &commit);
}

void Key(Tprog& w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(w.m_counter_out(), key, modifiers);
}

// An input method's text, composed first and then committed, as an input
// method of a language typed with it writes it.
void Compose(Tprog& w, const std::string& text) {
  QInputMethodEvent compose("ka", {});
  QApplication::sendEvent(w.m_counter_out(), &compose);
  Type(w, text);
}

// The interface's language as the settings window switches it.
void SwitchTo(Tprog& w, int32_t language) {
  w.SP().SettingsObj().SetLanguage(language);
  w.SP().SettingsObj().OnLanguageChange(language);
}

using countfieldtest::TriggerMenuAction;

class CountField : public countfieldtest::TCountFieldFixture {
 protected:
  // What "Save as text file" writes.
  std::string Saved(Tprog& w) {
    const std::string file = FSaves.file("table" + std::to_string(++FSaveCount) + ".txt");
    Dialogs.SaveAnswers = {file};
    w.Item("pm_counter_out_save_txt")->trigger();
    return testsupport::ReadFileBytes(file);
  }
  // Ctrl+A Ctrl+C in the field.
  static std::string CopiedAll(Tprog& w) {
    QApplication::clipboard()->clear();
    w.m_counter_out()->setFocus();
    QTest::keyClick(w.m_counter_out(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.m_counter_out(), Qt::Key_C, Qt::ControlModifier);
    return FromQString(QApplication::clipboard()->text());
  }

  testsupport::TempDir FSaves;
  int FSaveCount = 0;
};

// The table's rows as counted, and the same after an edit of the user's.
struct TEditCase {
  const char* Name;
  std::function<void(Tprog& w)> Edit;
  std::function<void(TStrArray& rows)> Expected;
};

const std::vector<TEditCase>& EditCases() {
  static const std::vector<TEditCase> cases = {
      {"typed at both ends of a row",
       [](Tprog& w) {
         CaretAt(w, 1, false);
         QTest::keyClicks(w.m_counter_out(), "* ");
         CaretAt(w, 1, true);
         QTest::keyClicks(w.m_counter_out(), " <- check");
       },
       [](TStrArray& rows) { rows[1] = "* " + rows[1] + " <- check"; }},
      {"a row deleted, then typed at the end of the next",
       [](Tprog& w) {
         SelectLines(w, 0, 1);
         QTest::keyClick(w.m_counter_out(), Qt::Key_Delete);
         CaretAt(w, 0, true);
         QTest::keyClicks(w.m_counter_out(), "x");
       },
       [](TStrArray& rows) {
         rows.erase(rows.begin());
         rows[0] += "x";
       }},
      {"Enter at the very start, then typed at the end of a row",
       [](Tprog& w) {
         CaretAt(w, 0, false);
         QTest::keyClick(w.m_counter_out(), Qt::Key_Return);
         CaretAt(w, 2, true);
         QTest::keyClicks(w.m_counter_out(), "x");
       },
       [](TStrArray& rows) {
         rows.insert(rows.begin(), "");
         rows[2] += "x";
       }},
      {"a row replaced by a typed note with isolates of its own",
       [](Tprog& w) {
         QPlainTextEdit* field = w.m_counter_out();
         QTextCursor cursor(field->document()->findBlockByNumber(1));
         cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
         field->setTextCursor(cursor);
         Type(w, kFsiMark + "x" + kPdiMark);
       },
       [](TStrArray& rows) { rows[1] = kFsiMark + "x" + kPdiMark; }},
      {"a row cut and pasted before the total",
       [](Tprog& w) {
         SelectLines(w, 0, 1);
         Key(w, Qt::Key_X, Qt::ControlModifier);
         CaretAt(w, 1, false);
         Key(w, Qt::Key_V, Qt::ControlModifier);
       },
       [](TStrArray& rows) { std::swap(rows[0], rows[1]); }},
      {"a row doubled by copy and paste",
       [](Tprog& w) {
         SelectLines(w, 1, 1);
         Key(w, Qt::Key_C, Qt::ControlModifier);
         CaretAt(w, 1, false);
         Key(w, Qt::Key_V, Qt::ControlModifier);
       },
       [](TStrArray& rows) { rows.insert(rows.begin() + 1, rows[1]); }},
      {"pasted isolates at the end of a row",
       [](Tprog& w) {
         QApplication::clipboard()->setText(ToQString(kFsiMark + "y" + kPdiMark));
         CaretAt(w, 0, true);
         Key(w, Qt::Key_V, Qt::ControlModifier);
       },
       [](TStrArray& rows) { rows[0] += kFsiMark + "y" + kPdiMark; }},
      {"an input method's text at the start of a row",
       [](Tprog& w) {
         CaretAt(w, 1, false);
         Compose(w, "x");
       },
       [](TStrArray& rows) { rows[1] = "x" + rows[1]; }},
      {"an input method's text at the end of a row",
       [](Tprog& w) {
         CaretAt(w, 1, true);
         Compose(w, "x");
       },
       [](TStrArray& rows) { rows[1] += "x"; }},
      {"Ctrl+V at the very start",
       [](Tprog& w) {
         QApplication::clipboard()->setText("x");
         CaretAt(w, 0, false);
         Key(w, Qt::Key_V, Qt::ControlModifier);
       },
       [](TStrArray& rows) { rows[0] = "x" + rows[0]; }},
      {"two lines pasted at the very start",
       [](Tprog& w) {
         QApplication::clipboard()->setText("p\nq");
         CaretAt(w, 0, false);
         Key(w, Qt::Key_V, Qt::ControlModifier);
       },
       [](TStrArray& rows) {
         rows[0] = "q" + rows[0];
         rows.insert(rows.begin(), "p");
       }},
      {"a row deleted, and the menu's undo",
       [](Tprog& w) {
         SelectLines(w, 0, 1);
         Key(w, Qt::Key_Delete);
         ASSERT_TRUE(TriggerMenuAction(w.m_counter_out(), "edit-undo"));
       },
       [](TStrArray&) {}},
      {"typed after a count, the menu's undo, then Ctrl+Y",
       [](Tprog& w) {
         CaretAt(w, 1, true);
         QTest::keyClicks(w.m_counter_out(), "x");
         ASSERT_TRUE(TriggerMenuAction(w.m_counter_out(), "edit-undo"));
         Key(w, Qt::Key_Y, Qt::ControlModifier);
       },
       [](TStrArray& rows) { rows[1] += "x"; }},
      {"typed, then the language switched and back, the field zoomed",
       [](Tprog& w) {
         CaretAt(w, 0, true);
         QTest::keyClicks(w.m_counter_out(), "x");
         const int32_t language = w.SP().Language();
         SwitchTo(w, language == SprLangArabic ? SprLangEnglish : SprLangArabic);
         SwitchTo(w, language);
         const QPoint at = w.m_counter_out()->viewport()->rect().center();
         QWheelEvent wheel(at, w.m_counter_out()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                           Qt::ControlModifier, Qt::NoScrollPhase, false);
         QApplication::sendEvent(w.m_counter_out(), &wheel);
       },
       [](TStrArray& rows) { rows[0] += "x"; }},
      {"a mark deleted with Backspace after a row's end",
       [](Tprog& w) {
         // The row ends with its percentage's closing isolate: Backspace
         // takes it, and the rest of the row stays as counted.
         CaretAt(w, 0, true);
         Key(w, Qt::Key_Backspace);
       },
       [](TStrArray&) {}},
  };
  return cases;
}

// Every fixed edit in the real window, English and Arabic: the saved file,
// the copy item and Ctrl+A Ctrl+C hold the field less its marks; undo back
// to the count gives the table as counted, redo the edit again.
TEST_F(CountField, SavesAndCopiesHoldWhatTheFieldHoldsAfterEdits) {
  for (int32_t language : {SprLangEnglish, SprLangArabic}) {
    for (const TEditCase& c : EditCases()) {
      SCOPED_TRACE(std::string(c.Name) + ", language " + std::to_string(language));
      Tprog w(Options());
      w.resize(900, 600);
      w.show();
      SwitchLanguage(w, language);
      CountLetters(w, "aab");
      const std::string counted = w.Counter().CountAusgabe(w.ReadCounterSettings(), GlobalNumberFormat());
      TStrArray rows;
      Explode(rows, "\n", counted);
      ASSERT_EQ(rows.size(), 4u);  // A, B, the total and the empty end
      c.Edit(w);
      // An edit that ends in an undo leaves a step to redo, which is not its result.
      const bool endsUndone = w.m_counter_out()->document()->isRedoAvailable();
      c.Expected(rows);
      const std::string expected = Implode(rows, "\n");
      EXPECT_EQ(Saved(w), expected);
      Dialogs.Clipboard.clear();
      w.Item("pm_counter_out_clipboard_text")->trigger();
      EXPECT_EQ(Dialogs.Clipboard, expected);
      EXPECT_EQ(CopiedAll(w), expected);
      // Undo back to the count, and redo.
      QTextDocument* document = w.m_counter_out()->document();
      for (int k = 0; k < 50 && document->isUndoAvailable(); ++k) Key(w, Qt::Key_Z, Qt::ControlModifier);
      EXPECT_FALSE(document->isUndoAvailable());
      EXPECT_EQ(Saved(w), counted);
      for (int k = 0; k < 50 && document->isRedoAvailable(); ++k)
        Key(w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
      if (!endsUndone) {
        EXPECT_EQ(Saved(w), expected);
      }
    }
  }
}

// The field's document, edited as the field edits it (each edit one undo
// step), undone and redone with the keys, against a model of its units.
TEST_F(CountField, RandomEditsUndoAndRedoThroughTheField) {
  struct TUnit {
    QChar Value;
    bool Display;
  };
  for (const auto& [language, seed] : {std::pair{SprLangEnglish, 1u}, std::pair{SprLangEnglish, 2u},
                                       std::pair{SprLangArabic, 3u}, std::pair{SprLangArabic, 4u}}) {
    SCOPED_TRACE("language " + std::to_string(language) + ", seed " + std::to_string(seed));
    Tprog w(Options());
    w.show();
    SwitchLanguage(w, language);
    CountLetters(w, "the cat and \xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8\xD9\x8B \xD9\x84\xD8\xA7 " + kFsiMark + "b" + kPdiMark);
    QPlainTextEdit* field = w.m_counter_out();
    QTextDocument* document = field->document();
    // The display's units as the field shows the table (where they stand
    // against the writer's own record is the counter's tests' concern).
    const std::string counted = w.Counter().CountAusgabe(w.ReadCounterSettings(), GlobalNumberFormat());
    std::vector<TUnit> model;
    TFieldMarks marks;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
      if (block != document->begin()) model.push_back({QChar('\n'), false});
      w.CountField().Marks().LineMarks(static_cast<size_t>(block.blockNumber()), marks);
      const QString line = block.text();
      size_t next = 0;
      for (qsizetype i = 0; i < line.size(); ++i) {
        const bool display = next < marks.size() && marks[next].Offset == static_cast<uint32_t>(i);
        if (display) ++next;
        model.push_back({line.at(i), display});
      }
    }
    auto storedOfModel = [&](size_t begin, size_t end) {
      QString out;
      for (size_t i = begin; i < end; ++i)
        if (!model[i].Display) out += model[i].Value;
      return FromQString(out);
    };
    ASSERT_EQ(storedOfModel(0, model.size()), counted);
    std::vector<std::vector<TUnit>> undo, redo;
    std::mt19937 gen(seed);
    auto pick = [&](size_t n) { return n == 0 ? size_t{0} : std::uniform_int_distribution<size_t>(0, n - 1)(gen); };
    const std::vector<QString> typed = {"x", "* ", "\n", QString::fromUtf8("\xE2\x81\xA8z\xE2\x81\xA9"), "ab\ncd"};
    for (int step = 0; step < 500; ++step) {
      const size_t size = model.size();
      const size_t kind = pick(6);
      if (kind == 0 && document->isUndoAvailable()) {
        Key(w, Qt::Key_Z, Qt::ControlModifier);
        redo.push_back(model);
        model = undo.back();
        undo.pop_back();
      } else if (kind == 1 && document->isRedoAvailable()) {
        Key(w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        undo.push_back(model);
        model = redo.back();
        redo.pop_back();
      } else {
        // A selection replaced by typed text, a deletion, or a line moved.
        size_t from = pick(size + 1), to = std::min(size, from + pick(40));
        QString inserted = kind == 2 ? QString() : typed[pick(typed.size())];
        if (kind == 3) inserted = ToQString(storedOfModel(from, to));  // the cut text pasted back
        // Nothing replaced by nothing is no step of the field's.
        if (from == to && inserted.isEmpty()) continue;
        undo.push_back(model);
        redo.clear();
        // At the field's own selection, as the user's edits are.
        QTextCursor selection(document);
        selection.setPosition(static_cast<int>(from));
        selection.setPosition(static_cast<int>(to), QTextCursor::KeepAnchor);
        field->setTextCursor(selection);
        QTextCursor cursor = field->textCursor();
        cursor.beginEditBlock();
        cursor.insertText(inserted);
        cursor.endEditBlock();
        model.erase(model.begin() + static_cast<ptrdiff_t>(from), model.begin() + static_cast<ptrdiff_t>(to));
        std::vector<TUnit> units;
        for (QChar c : inserted) units.push_back({c, false});
        model.insert(model.begin() + static_cast<ptrdiff_t>(from), units.begin(), units.end());
      }
      ASSERT_EQ(static_cast<size_t>(document->characterCount() - 1), model.size()) << step;
      ASSERT_EQ(w.CountField().StoredText(), storedOfModel(0, model.size())) << "step " << step;
      // A selection copied takes the same.
      const size_t from = pick(model.size() + 1), to = std::min(model.size(), from + pick(60));
      ASSERT_EQ(w.CountField().StoredText(static_cast<int>(from), static_cast<int>(to)), storedOfModel(from, to))
          << "step " << step;
    }
  }
}

// Rows the user can read: a counted line or paragraph separator shows as a
// stand-in, so that every row is one line of the field with its columns in
// place; and a mark counted alone, on its circle at the field's edge in the
// Arabic interface, is drawn inside the field.
TEST_F(CountField, EveryRowIsOneLineInsideTheField) {
  const std::string text =
      "a\xE2\x80\xA8"
      "b \xD9\x8B \xD9\x8C \xCC\x81 \xE2\x80\xA9 x";
  for (int32_t language : {SprLangEnglish, SprLangArabic}) {
    SCOPED_TRACE(language);
    Tprog w(Options());
    w.resize(900, 600);
    w.show();
    SwitchLanguage(w, language);
    Set(w, kSettingCountExclude, 0);
    CountLetters(w, text);
    QApplication::processEvents();
    QPlainTextEdit* field = w.m_counter_out();
    int rows = 0;
    for (QTextBlock block = field->document()->firstBlock(); block.isValid(); block = block.next()) {
      if (block.text().trimmed().isEmpty()) continue;
      ++rows;
      SCOPED_TRACE(FromQString(block.text()));
      ASSERT_NE(block.layout(), nullptr);
      EXPECT_EQ(block.layout()->lineCount(), 1);
      // Every glyph's ink inside the field (its rows are narrower than it).
      const qreal fieldWidth = field->viewport()->width();
      for (const QGlyphRun& run : block.layout()->glyphRuns(0, block.length())) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype g = 0; g < glyphs.size(); ++g) {
          const QRectF ink = font.boundingRect(glyphs[g]).translated(positions[g]);
          if (ink.isEmpty()) continue;
          EXPECT_GE(ink.left(), 0) << "glyph " << glyphs[g] << " of " << FromQString(font.familyName());
          EXPECT_LE(ink.right(), fieldWidth) << "glyph " << glyphs[g] << " of " << FromQString(font.familyName());
        }
      }
    }
    EXPECT_GE(rows, 8);
    SaveScreenshot(&w, language == SprLangArabic ? "count_marks_arabic" : "count_marks_english");
  }
}

// A count whose table does not fit in the memory left: the message, the
// fields and the result as they were, and the program goes on: a small
// count after it is shown (a forked child under an address-space limit).
TEST_F(CountField, ATableThatDoesNotFitLeavesTheFieldsAsTheyWere) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#endif
  Tprog w(Options());
  Show(w);
  CountLetters(w, "earlier table");
  const std::string earlier = w.CountField().StoredText();
  const std::string earlierResult = w.Counter().CountAusgabe(w.ReadCounterSettings(), GlobalNumberFormat());
  ASSERT_FALSE(earlier.empty());
  // Millions of different words on long lines.
  std::string text;
  text.reserve(size_t{25} << 20);
  for (int i = 0; text.size() < (size_t{24} << 20); ++i) {
    for (int n = i; n > 0; n /= 26) text += static_cast<char>('a' + n % 26);
    text += "q ";
    if (i % 1000 == 999) text += '\n';
  }
  w.m_counter_in()->setPlainText(ToQString(text));
  const int inputLines = w.m_counter_in()->document()->blockCount();
  std::string().swap(text);
  Set(w, kSettingCountType, ctWords);
  // Room that the count runs out of, and room for the count but not for its
  // table in the field.
  for (size_t room : {size_t{192} << 20, size_t{640} << 20}) {
    SCOPED_TRACE(std::to_string(room >> 20) + " MB");
    const int code = ExitCodeOfWindowsUnderMemoryLimit(room, [&]() -> int {
      w.bt_countClick(nullptr);
      if (Dialogs.Messages.size() != 1) return 10;
      if (Dialogs.Messages[0].Kind != TMessageKind::Error || Dialogs.Messages[0].Caption != SprText(7)) return 11;
      if (Dialogs.Messages[0].Text.find("needs more memory") == std::string::npos) return 12;
      if (w.CountField().StoredText() != earlier) return 13;
      if (w.m_counter_in()->document()->blockCount() != inputLines) return 14;
      // The result is the earlier one: saves of every format take it.
      Set(w, kSettingCountType, ctLetters);
      if (w.Counter().CountAusgabe(w.ReadCounterSettings(), GlobalNumberFormat()) != earlierResult) return 15;
      // The program goes on.
      w.m_counter_in()->setPlainText("zz y");
      w.bt_countClick(nullptr);
      if (Dialogs.Messages.size() != 1 || w.CountField().StoredText().find('Z') == std::string::npos) return 16;
      return 0;
    });
    EXPECT_EQ(code, 0);
  }
}

}  // namespace
