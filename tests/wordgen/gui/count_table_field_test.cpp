// The count table field shows the table as counted with marks of its own
// (each cell isolated, a lone mark on a dotted circle); what is saved or
// copied from it is the table as counted, the same bytes in every interface
// language, whatever characters were counted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGlyphRun>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <algorithm>
#include <string>
#include <vector>

#include "controls/zoom_memo.h"
#include "foundation/number_format.h"
#include "foundation/qt/qt_strings.h"
#include "foundation/str_split.h"
#include "foundation/str_transform.h"
#include "text/language_constants.h"
#include "text/text_store.h"
#include "wordgen/counter/counter.h"
#include "wordgen/gui/settings_ids.h"
#include "wordgen_gui_test_app.h"

namespace {

const std::string kFsi = "\xE2\x81\xA8", kPdi = "\xE2\x81\xA9", kLri = "\xE2\x81\xA6", kCircle = "\xE2\x97\x8C",
                  kAlm = "\xD8\x9C", kJoiner = "\xE2\x81\xA0", kAcute = "\xCC\x81", kGrave = "\xCC\x80";

class CountTableField : public TWordGenFixture {
 protected:
  static void Set(Tprog& w, int32_t id, int32_t value) {
    w.SP().SettingsObj().Controls()[id].Value = std::to_string(value);
    w.SP().SettingsObj().Controls()[id].ValueInt = value;
  }
  static void CountIn(Tprog& w, const std::string& text, TCountType type, bool showTotal) {
    Set(w, kSettingCountType, type);
    Set(w, kSettingShowTotal, showTotal ? 1 : 0);
    Set(w, kSettingCountExclude, 0);
    w.pc()->setCurrentWidget(w.tab_counter());
    w.m_counter_in()->setPlainText(ToQString(text));
    w.bt_countClick(nullptr);
  }
  // Ctrl+C in the field over the positions [begin, end) of its text.
  static std::string CtrlC(Tprog& w, int begin, int end) {
    QPlainTextEdit* field = w.m_counter_out();
    QTextCursor cursor(field->document());
    cursor.setPosition(begin);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    field->setTextCursor(cursor);
    field->setFocus();
    QApplication::clipboard()->clear();
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    return FromQString(QApplication::clipboard()->text());
  }
  // The field's positions of its rows [first, last] without their line feeds.
  static std::pair<int, int> RowsRange(Tprog& w, int first, int last) {
    QTextDocument* document = w.m_counter_out()->document();
    const QTextBlock from = document->findBlockByNumber(first), to = document->findBlockByNumber(last);
    return {from.position(), to.position() + to.length() - 1};
  }
};

struct TCountCase {
  const char* Name;
  std::string Text;
  TCountType Type;
};

const TCountCase kCountCases[] = {
    {"counted isolates", "a" + kFsi + "b" + kPdi + " " + kFsi + " " + kPdi + " x", ctLetters},
    {"circles with Latin marks as groups", "accent " + kCircle + kAcute + " and " + kCircle + kGrave, ctDigrams},
    {"Arabic letters and lone tanwin", "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8\xD9\x8C \xD9\x8C \xD9\x82\xD9\x84\xD9\x85",
     ctLetters},
    {"every mark of the display counted", kLri + kAlm + kCircle + kAcute + " " + kJoiner + kFsi + kPdi + " " + kAcute,
     ctLetters},
    {"mixed words", "Hello 123 \xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 world " + kFsi + "w" + kPdi + " hello",
     ctWords},
};

// Saved file, both copy items and Ctrl+C of the whole field and of a
// selection of rows hold the table as counted: the bytes the English
// interface gives, which are the counter's own table.
TEST_F(CountTableField, SavesAndCopiesHoldTheTableAsCounted) {
  testsupport::TempDir dir;
  int saves = 0;
  for (const TCountCase& c : kCountCases) {
    for (int32_t language : {SprLangEnglish, SprLangArabic, SprLangRussian}) {
      SCOPED_TRACE(std::string(c.Name) + ", language " + std::to_string(language));
      Tprog w(Options());
      w.resize(1000, 700);
      w.show();
      SwitchLanguage(w, language);
      CountIn(w, c.Text, c.Type, false);
      const std::string expected = w.Counter().CountAusgabe(w.ReadCounterSettings(), GlobalNumberFormat());
      ASSERT_FALSE(expected.empty());
      const std::string shown = FromQString(w.m_counter_out()->toPlainText());
      ASSERT_NE(shown, expected) << "the display marks its cells";

      const std::string saved = dir.file("table" + std::to_string(++saves) + ".txt");
      Dialogs.SaveAnswers = {saved};
      w.Item("pm_counter_out_save_txt")->trigger();
      EXPECT_EQ(testsupport::ReadFileBytes(saved), expected);
      for (const char* item : {"pm_counter_out_clipboard_text", "m_copy_result_to_clipboard_text"}) {
        Dialogs.Clipboard.clear();
        w.Item(item)->trigger();
        EXPECT_EQ(Dialogs.Clipboard, expected) << item;
      }
      const int end = w.m_counter_out()->document()->characterCount() - 1;
      EXPECT_EQ(CtrlC(w, 0, end), expected);
      // The second and third rows, as selected with the mouse.
      TStrArray rows;
      Explode(rows, "\n", expected);
      if (rows.size() >= 4) {
        const auto [from, to] = RowsRange(w, 1, 2);
        EXPECT_EQ(CtrlC(w, from, to), rows[1] + "\n" + rows[2]);
      }
    }
  }
}

// With the total row, the tables of two languages differ only in the
// total's word and the padding a longer word adds.
TEST_F(CountTableField, WithTheTotalOnlyItsWordDiffers) {
  const TCountCase& c = kCountCases[0];
  auto countedIn = [&](int32_t language) {
    Tprog w(Options());
    SwitchLanguage(w, language);
    CountIn(w, c.Text, c.Type, true);
    Dialogs.Clipboard.clear();
    w.Item("pm_counter_out_clipboard_text")->trigger();
    TStrArray rows;
    Explode(rows, "\n", Dialogs.Clipboard);
    for (std::string& row : rows) row = TrimRight(row);
    return rows;
  };
  const TStrArray english = countedIn(SprLangEnglish), arabic = countedIn(SprLangArabic);
  ASSERT_EQ(english.size(), arabic.size());
  ASSERT_GE(english.size(), 3u);
  const std::string totalEnglish = SprText(377);
  for (size_t r = 0; r + 2 < english.size(); ++r) {
    // A longer word widens the first column: the rows differ only in blanks.
    auto squeeze = [](std::string row) {
      row.erase(std::unique(row.begin(), row.end(), [](char a, char b) { return a == ' ' && b == ' '; }), row.end());
      return row;
    };
    EXPECT_EQ(squeeze(english[r]), squeeze(arabic[r])) << r;
  }
  EXPECT_NE(english[english.size() - 2], arabic[arabic.size() - 2]);
}

// The x extent of the characters [from, from + length) of a row as laid out.
std::pair<qreal, qreal> Extent(const QTextBlock& block, int from, int length) {
  qreal left = 1e9, right = -1e9;
  for (const QGlyphRun& run : block.layout()->glyphRuns(from, length)) {
    const QRectF box = run.boundingRect();
    if (box.isEmpty()) continue;
    left = std::min(left, box.left());
    right = std::max(right, box.right());
  }
  return {left, right};
}

// Every row is laid out in the interface's direction with its cells in their
// columns, whatever script its first cell is in: in English the item stands
// left of its count and the count left of its percentage, in Arabic the other
// way round, and the total's count stands in the count column.
TEST_F(CountTableField, RowsReadInTheInterfacesDirection) {
  const std::string text =
      "Hello 123 \xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 world \xD8\xB9\xD8\xA7\xD9\x84\xD9\x85\xD8\x8C hello "
      "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7!";
  for (int32_t language : {SprLangEnglish, SprLangArabic}) {
    SCOPED_TRACE(language);
    Tprog w(Options());
    w.resize(1000, 800);
    w.show();
    SwitchLanguage(w, language);
    CountIn(w, text, ctLetters, true);
    QApplication::processEvents();
    const bool rightToLeft = language == SprLangArabic;
    QTextDocument* document = w.m_counter_out()->document();
    int rows = 0;
    qreal countColumn = 0;
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
      const QString row = block.text();
      if (row.trimmed().isEmpty()) continue;
      // The cells: runs between a first strong isolate and its pop.
      std::vector<std::pair<qreal, qreal>> cells;
      for (int at = 0; (at = row.indexOf(QChar(0x2068), at)) >= 0;) {
        const int close = row.indexOf(QChar(0x2069), at + 1);
        ASSERT_GT(close, at) << FromQString(row);
        cells.push_back(Extent(block, at + 1, close - at - 1));
        at = close + 1;
      }
      SCOPED_TRACE(FromQString(row));
      ASSERT_GE(cells.size(), 2u);
      for (size_t i = 1; i < cells.size(); ++i) {
        if (rightToLeft)
          EXPECT_LT(cells[i].second, cells[i - 1].first) << i;
        else
          EXPECT_GT(cells[i].first, cells[i - 1].second) << i;
      }
      // The count column: its numbers end at one edge, the total's too.
      const qreal edge = rightToLeft ? cells[1].first : cells[1].second;
      if (rows++ == 0) countColumn = edge;
      EXPECT_NEAR(edge, countColumn, 1.0);
    }
    EXPECT_GT(rows, 8);
    SaveScreenshot(&w, rightToLeft ? "count_rows_arabic" : "count_rows_english");
  }
}

// At the window's default size the rows of a table of long words are wider
// than the field. In every direction each row stays one line and the field
// scrolls sideways: Up and Down go from row to row, and the rows begin at
// the edge where the interface's lines begin, the right one in Arabic,
// where the field shows them first. Every part of every row can be scrolled to.
TEST_F(CountTableField, RowsAreOneLineAtTheDefaultSizeInEveryDirection) {
  std::string text;
  for (int i = 0; i < 30; ++i) {
    text += std::string(static_cast<size_t>(8 + 3 * (i % 13)), static_cast<char>('a' + i % 26)) + " ";
    text += "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8" + std::string(static_cast<size_t>(1 + i % 9), 'x') + " ";
  }
  for (int32_t language : {SprLangEnglish, SprLangArabic}) {
    SCOPED_TRACE(language);
    Tprog w(Options());
    Show(w);
    SwitchLanguage(w, language);
    CountIn(w, text, ctWords, true);
    QApplication::processEvents();
    const bool rightToLeft = language == SprLangArabic;
    TAdvancedMemo* field = w.m_counter_out();
    QTextDocument* document = field->document();
    ASSERT_GT(document->blockCount(), 30);
    const int viewportWidth = field->viewport()->width();
    const qreal documentWidth = document->documentLayout()->documentSize().width();
    const qreal margin = document->documentMargin();
    // Every row laid out: one line each, all of it where scrolling reaches.
    qreal widest = 0;
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
      document->documentLayout()->blockBoundingRect(block);
      if (block.text().isEmpty()) continue;
      SCOPED_TRACE(FromQString(block.text()));
      ASSERT_EQ(block.layout()->lineCount(), 1);
      const auto [left, right] = Extent(block, 0, block.length() - 1);
      widest = std::max(widest, right - left);
      EXPECT_GE(left, 0);
      EXPECT_LE(right, documentWidth + 0.5);
    }
    EXPECT_GT(widest, viewportWidth) << "rows wider than the field";
    QApplication::processEvents();
    EXPECT_GT(field->horizontalScrollBar()->maximum(), 0);
    // The rows in view begin at the interface's edge.
    const QTextBlock firstRow = document->firstBlock();
    QTextCursor cursor(firstRow);
    field->setTextCursor(cursor);
    field->setFocus();
    QApplication::processEvents();
    const int rowStart = field->cursorRect().center().x();
    if (rightToLeft)
      EXPECT_NEAR(rowStart, viewportWidth - margin, 3);
    else
      EXPECT_NEAR(rowStart, margin, 3);
    // Up and Down go from row to row.
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(field->textCursor().blockNumber(), 3);
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(field->textCursor().blockNumber(), 2);
    field->setTextCursor(QTextCursor(firstRow));
    QApplication::processEvents();
    SaveScreenshot(&w, rightToLeft ? "count_table_default_size_arabic" : "count_table_default_size_english");
  }
}

}  // namespace
