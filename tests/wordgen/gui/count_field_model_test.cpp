// The count table field against a model of its units that knows which are
// the display's: whatever way text enters or leaves the field (keys, an
// input method's text, Ctrl+V anywhere, drops, moves within it, the context
// menu's undo, redo, cut, paste and delete, undo and redo by the program)
// and whatever the view does in between (direction, zoom, font, language),
// what saves and copies take is exactly what the field holds less the display's marks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "controls/zoom_memo.h"
#include "count_field_test_support.h"
#include "foundation/number_format.h"
#include "foundation/qt/qt_strings.h"
#include "foundation/str_split.h"
#include "qt_test_support.h"
#include "text/language_constants.h"
#include "text/text_store.h"
#include "wordgen/counter/counter.h"
#include "wordgen/gui/settings_ids.h"
#include "wordgen_gui_test_app.h"

namespace {

using countfieldtest::TriggerMenuAction;

const QString kFsiChar = QString(QChar(0x2068)), kPdiChar = QString(QChar(0x2069));

// A unit of the field as the model knows it: the user's (or the table's), or
// the display's (a mark, or a stand-in for the counted character StandsFor).
struct TUnit {
  QChar Value;
  bool Display = false;
  char32_t StandsFor = 0;
};
using TUnits = std::vector<TUnit>;

class TFieldModel {
 public:
  // The field as the count left it, the display's units where its marks say.
  explicit TFieldModel(Tprog& w) : FField(w.m_counter_out()) {
    QTextDocument* document = FField->document();
    TFieldMarks marks;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
      if (block != document->begin()) Units.push_back({QChar('\n')});
      w.CountField().Marks().LineMarks(static_cast<size_t>(block.blockNumber()), marks);
      const QString line = block.text();
      size_t next = 0;
      for (qsizetype i = 0; i < line.size(); ++i) {
        const bool display = next < marks.size() && marks[next].Offset == static_cast<uint32_t>(i);
        Units.push_back({line.at(i), display, display ? marks[next].StandsFor : 0});
        if (display) ++next;
      }
    }
  }

  QString Text() const {
    QString text;
    for (const TUnit& u : Units) text += u.Value;
    return text;
  }
  // What saves take of [begin, end).
  std::string Stored(size_t begin, size_t end) const {
    QString out;
    for (size_t i = begin; i < end; ++i) {
      if (!Units[i].Display)
        out += Units[i].Value;
      else if (Units[i].StandsFor != 0)
        out += QString::fromUcs4(&Units[i].StandsFor, 1);
    }
    return FromQString(out);
  }
  std::string Stored() const { return Stored(0, Units.size()); }
  // Units [from, to) gave way to the user's text.
  void Replace(size_t from, size_t to, const QString& text) {
    if (to > from) LastReplaced = {from, to};
    Units.erase(Units.begin() + static_cast<ptrdiff_t>(from), Units.begin() + static_cast<ptrdiff_t>(to));
    TUnits typed;
    for (QChar c : text) typed.push_back({c == QChar::ParagraphSeparator ? QChar('\n') : c});
    Units.insert(Units.begin() + static_cast<ptrdiff_t>(from), typed.begin(), typed.end());
  }

  TUnits Units;
  // The units the last edit replaced.
  std::pair<size_t, size_t> LastReplaced;

 private:
  QPlainTextEdit* FField;
};

// The field's text with its lines joined by line feeds, as the model holds it.
QString FieldText(QPlainTextEdit* field) {
  QString text;
  for (QTextBlock block = field->document()->begin(); block.isValid(); block = block.next()) {
    if (block != field->document()->begin()) text += '\n';
    text += block.text();
  }
  return text;
}

// An input method's events: text composed first or not, then a text
// committed in place of the selection and of the units its replacement names
// around the caret (none where Start and Length are 0).
struct TInputMethodText {
  bool Composed = false;
  QString Commit;
  int Start = 0, Length = 0;
};

// Sends them to the field; afterComposing runs between the two.
void SendInputMethodText(QPlainTextEdit* field, const TInputMethodText& text,
                         const std::function<void()>& afterComposing = {}) {
  if (text.Composed) {
    QInputMethodEvent compose(QStringLiteral("ka"), {});
    QApplication::sendEvent(field, &compose);
    if (afterComposing) afterComposing();
  }
  QInputMethodEvent commit;
  commit.setCommitString(text.Commit, text.Start, text.Length);
  QApplication::sendEvent(field, &commit);
}

// As many units as the toolkit's own field below holds, each a character of its own.
constexpr size_t kOwnCharacters = 0x1900;

// The units after the input method's text, as the toolkit's own field makes
// them of the same units and selection: there each unit is a character of
// its own (of private use), which tells where it went; where it was
// composed first, composed: the units then.
TUnits UnitsAfterInputMethodText(const TUnits& units, size_t anchor, size_t position, const TInputMethodText& text,
                                 TUnits* composed = nullptr) {
  QPlainTextEdit plain;
  QString own;
  for (size_t i = 0; i < units.size(); ++i) own += QChar(static_cast<char16_t>(0xE000 + i));
  plain.setPlainText(own);
  QTextCursor cursor(plain.document());
  cursor.setPosition(static_cast<int>(anchor));
  cursor.setPosition(static_cast<int>(position), QTextCursor::KeepAnchor);
  plain.setTextCursor(cursor);
  const auto now = [&] {
    TUnits made;
    for (const QChar c : plain.document()->toRawText()) {
      if (c.unicode() >= 0xE000 && c.unicode() < 0xE000 + units.size())
        made.push_back(units[c.unicode() - 0xE000]);
      else
        made.push_back({c == QChar::ParagraphSeparator ? QChar('\n') : c});
    }
    return made;
  };
  SendInputMethodText(&plain, text, [&] {
    if (composed) *composed = now();
  });
  return now();
}

using CountFieldModel = countfieldtest::TCountFieldFixture;

// Every way text enters or leaves the field, in random order, with undo and
// redo from the keys, the context menu and the program, and changes of the
// view between them, in English and Arabic, against the model.
TEST_F(CountFieldModel, EveryWayTextEntersOrLeavesTheField) {
  const std::vector<QString> texts = {"x",
                                      "* ",
                                      "\n",
                                      kFsiChar + "z" + kPdiChar,
                                      kFsiChar,
                                      kPdiChar + " ",
                                      "ab\ncd",
                                      QString::fromUtf8("\xE2\x97\x8C\xCC\x81"),
                                      QString::fromUtf8("\xD9\x83\xD8\xAA"),
                                      "  ",
                                      QString(QChar(0xFEFF)) + "w"};
  // An input method's replacement may reach beyond the text: the toolkit warns of each.
  const TQuietMessages quiet("QTextCursor::setPosition: Position");
  std::vector<std::pair<int32_t, unsigned>> runs;
  for (unsigned seed = 1; seed <= 8; ++seed) runs.push_back({seed % 2 ? SprLangArabic : SprLangEnglish, seed});
  for (const auto& [language, seed] : runs) {
    SCOPED_TRACE("language " + std::to_string(language) + ", seed " + std::to_string(seed));
    Tprog w(Options());
    w.resize(700, 600);
    w.show();
    SwitchLanguage(w, language);
    CountLetters(w,
                 "the cat and \xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8\xD9\x8B \xD9\x84\xD8\xA7 \xE2\x81\xA8"
                 "b\xE2\x81\xA9 a\xE2\x80\xA8q");
    TAdvancedMemo* field = w.m_counter_out();
    QTextDocument* document = field->document();
    TFieldModel model(w);
    ASSERT_EQ(model.Stored(), w.Counter().CountAusgabe(w.ReadCounterSettings(), GlobalNumberFormat()));
    ASSERT_EQ(model.Text(), FieldText(field));

    // Every state the field went through since the count, in order, with the
    // one it is in; a state that a replaced selection passed through on the
    // way (the field may undo the removal and the insertion apart) beside it.
    // Undo and redo go back and forth among them, to the nearest that holds
    // what the field holds: how the field groups its undo steps is its own.
    struct TState {
      TUnits Units;
      bool Between = false;
    };
    std::vector<TState> states{{model.Units, false}};
    size_t current = 0;
    std::mt19937 gen(seed);
    auto pick = [&](size_t n) { return n == 0 ? size_t{0} : std::uniform_int_distribution<size_t>(0, n - 1)(gen); };
    // A place between units, not inside a surrogate pair.
    auto place = [&] {
      size_t at = pick(model.Units.size() + 1);
      if (at > 0 && at < model.Units.size() && model.Units[at].Value.isLowSurrogate()) --at;
      return at;
    };
    auto select = [&](size_t from, size_t to) {
      QTextCursor cursor(document);
      cursor.setPosition(static_cast<int>(from));
      cursor.setPosition(static_cast<int>(to), QTextCursor::KeepAnchor);
      field->setTextCursor(cursor);
      field->setFocus();
    };
    auto selectSome = [&] {
      const size_t from = place();
      size_t to = std::min(model.Units.size(), from + (pick(3) == 0 ? 0 : pick(30)));
      if (to > 0 && to < model.Units.size() && model.Units[to].Value.isLowSurrogate()) --to;
      select(from, std::max(from, to));
      return std::pair{from, std::max(from, to)};
    };

    std::string history;
    for (int step = 0; step < 600; ++step) {
      const TUnits before = model.Units;
      const QString textBefore = FieldText(field);
      std::vector<TUnits> between;
      model.LastReplaced = {0, 0};
      const size_t kind = pick(17);
      std::string what;
      bool historyStep = false;
      if (kind <= 2) {
        // Undo or redo: the keys, the context menu, or the program itself.
        const bool isUndo = kind != 2;
        const size_t way = pick(3);
        what = std::string(isUndo ? "undo" : "redo") + (way == 0   ? " by key"
                                                        : way == 1 ? " by menu"
                                                                   : " by the program");
        if (!(isUndo ? document->isUndoAvailable() : document->isRedoAvailable())) continue;
        if (way == 0)
          QTest::keyClick(field, Qt::Key_Z, isUndo ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
        else if (way == 1)
          ASSERT_TRUE(TriggerMenuAction(field, isUndo ? "edit-undo" : "edit-redo")) << what;
        else
          isUndo ? document->undo() : document->redo();
        const QString now = FieldText(field);
        bool found = false;
        auto holdsNow = [&](size_t k) {
          TFieldModel state = model;
          state.Units = states[k].Units;
          return state.Text() == now;
        };
        // A step that changed nothing goes back or forth to the same text.
        found = holdsNow(current);
        if (isUndo) {
          for (size_t k = current; k-- > 0 && !found;)
            if (holdsNow(k)) found = true, current = k;
        } else {
          for (size_t k = current + 1; k < states.size() && !found; ++k)
            if (holdsNow(k)) found = true, current = k;
        }
        if (!found) {
          std::string near;
          for (size_t k = current + 1 > 6 ? current - 5 : 0; k < std::min(states.size(), current + 3); ++k) {
            TFieldModel state = model;
            state.Units = states[k].Units;
            near += std::to_string(k) + (states[k].Between ? " between " : " ") + FromQString(state.Text()) + "|\n";
          }
          ADD_FAILURE() << "now " << FromQString(now) << "|\ncurrent " << current << "\n" << near;
        }
        ASSERT_TRUE(found) << what;
        model.Units = states[current].Units;
        historyStep = true;
      } else if (kind == 3) {
        // Typed keys over a selection or at the caret.
        const auto [from, to] = selectSome();
        const QString typed = pick(2) ? "x" : "* ";
        what = "typed '" + FromQString(typed) + "'";
        // A key at a time: the field may end an undo step after any of them.
        for (qsizetype k = 0; k < typed.size(); ++k) {
          QTest::keyClicks(field, typed.mid(k, 1));
          model.Replace(k == 0 ? from : from + static_cast<size_t>(k), k == 0 ? to : from + static_cast<size_t>(k),
                        typed.mid(k, 1));
          if (k + 1 < typed.size()) between.push_back(model.Units);
        }
      } else if (kind == 4) {
        const auto [from, to] = selectSome();
        what = "Enter";
        QTest::keyClick(field, Qt::Key_Return);
        model.Replace(from, to, "\n");
      } else if (kind == 5 || kind == 6) {
        // Backspace or Delete: what went is told by the field's new length.
        const auto [from, to] = selectSome();
        const bool back = kind == 5;
        what = back ? "Backspace" : "Delete";
        const size_t length = model.Units.size();
        QTest::keyClick(field, back ? Qt::Key_Backspace : Qt::Key_Delete);
        const size_t gone = length - static_cast<size_t>(document->characterCount() - 1);
        if (from != to)
          model.Replace(from, to, {});
        else if (back)
          model.Replace(from - gone, from, {});
        else
          model.Replace(from, from + gone, {});
      } else if (kind == 7 || kind == 8) {
        // An input method's text: composed first, then committed in place
        // of the selection, and at times of units around the caret too.
        const auto [from, to] = selectSome();
        TInputMethodText text{kind == 7, texts[pick(texts.size())]};
        if (pick(2) == 0 && model.Units.size() < kOwnCharacters) {
          text.Start = static_cast<int>(pick(9)) - 4;
          text.Length = static_cast<int>(pick(6)) - 2;
        }
        what = "input method '" + FromQString(text.Commit) + "' (" + std::to_string(text.Start) + "," +
               std::to_string(text.Length) + ")";
        SendInputMethodText(field, text);
        if (text.Start == 0 && text.Length == 0) {
          model.Replace(from, to, text.Commit);
        } else {
          TUnits composed;
          model.Units = UnitsAfterInputMethodText(before, from, to, text, &composed);
          if (text.Composed && from != to) between.push_back(std::move(composed));
        }
      } else if (kind == 9 || kind == 10) {
        // Ctrl+V, or the menu's paste, anywhere; the very start often.
        const QString text = texts[pick(texts.size())];
        QApplication::clipboard()->setText(text);
        std::pair<size_t, size_t> chosen{0, 0};
        if (pick(4) == 0)
          select(0, 0);
        else
          chosen = selectSome();
        const auto [from, to] = chosen;
        what = std::string(kind == 9 ? "Ctrl+V" : "menu paste") + " '" + FromQString(text) + "' at " +
               std::to_string(from);
        if (kind == 9)
          QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        else
          ASSERT_TRUE(TriggerMenuAction(field, "edit-paste")) << what;
        model.Replace(from, to, text);
      } else if (kind == 11) {
        // The menu's cut or delete of a selection.
        const auto [from, to] = selectSome();
        if (from == to) continue;
        const bool cut = pick(2);
        what = cut ? "menu cut" : "menu delete";
        ASSERT_TRUE(TriggerMenuAction(field, cut ? "edit-cut" : "edit-delete")) << what;
        if (cut) {
          ASSERT_EQ(FromQString(QApplication::clipboard()->text()), model.Stored(from, to)) << what;
        }
        model.Replace(from, to, {});
      } else if (kind == 12) {
        // A text dropped from elsewhere where the pointer stands.
        const QString text = texts[pick(texts.size())];
        const QRect view = field->viewport()->rect();
        const QPoint at(static_cast<int>(pick(static_cast<size_t>(view.width()))),
                        static_cast<int>(pick(static_cast<size_t>(view.height()))));
        const size_t target = static_cast<size_t>(field->cursorForPosition(at).position());
        what = "dropped '" + FromQString(text) + "' at " + std::to_string(target);
        DropFromElsewhere(field, text, at);
        model.Replace(target, target, text);
      } else if (kind == 16) {
        // A selection dragged to another place of the field: what its drag
        // carries (the field's copy) leaves, and arrives where the pointer
        // stands. (Offscreen a drag ends at once: the drop is handed over
        // as the field's drop event hands it.) Onto itself, nothing moves.
        const auto [from, to] = selectSome();
        if (from == to) continue;
        const QString text = ToQString(model.Stored(from, to));
        const QRect view = field->viewport()->rect();
        const QPoint at(static_cast<int>(pick(static_cast<size_t>(view.width()))),
                        static_cast<int>(pick(static_cast<size_t>(view.height()))));
        const size_t target = static_cast<size_t>(field->cursorForPosition(at).position());
        what = "moved " + std::to_string(from) + "-" + std::to_string(to) + " to " + std::to_string(target);
        const bool done = field->TakeDrop(text, at, Qt::MoveAction, field->viewport());
        const bool ontoItself = target > from && target < to;
        ASSERT_EQ(done, !ontoItself) << what;
        if (!ontoItself) {
          model.Replace(from, to, {});
          const size_t arrival = target >= to ? target - (to - from) : target;
          model.Replace(arrival, arrival, text);
        }
      } else if (kind == 13) {
        // The view: the field's font zoomed with Ctrl and the wheel, or set.
        what = "zoom";
        const QPoint at = field->viewport()->rect().center();
        QWheelEvent wheel(at, field->viewport()->mapToGlobal(at), QPoint(), QPoint(0, pick(2) ? 120 : -120),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(field, &wheel);
        if (field->font().pointSize() > 20 || field->font().pointSize() < 6) {
          QFont font = field->font();
          font.setPointSize(10);
          field->setFont(font);
        }
      } else if (kind == 14) {
        if (step % 5 != 0) continue;
        // The interface's language, and with it the field's direction.
        const int32_t other = w.SP().Language() == SprLangArabic ? SprLangEnglish : SprLangArabic;
        what = "language " + std::to_string(other);
        SwitchLanguage(w, other);
      } else {
        // A copy of a selection, with the keys.
        const auto [from, to] = selectSome();
        what = "Ctrl+C";
        QApplication::clipboard()->clear();
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
        if (from != to) {
          ASSERT_EQ(FromQString(QApplication::clipboard()->text()), model.Stored(from, to)) << what;
        }
      }
      QApplication::processEvents();
      // (A selection replaced by the same text is still a removal and an insertion.)
      if (!historyStep && (FieldText(field) != textBefore || model.LastReplaced.second > model.LastReplaced.first)) {
        states.resize(current + 1);
        if (model.LastReplaced.second > model.LastReplaced.first) {
          TFieldModel removed = model;
          removed.Units = before;
          removed.Replace(model.LastReplaced.first, model.LastReplaced.second, {});
          states.push_back({removed.Units, true});
        }
        for (TUnits& units : between) states.push_back({std::move(units), true});
        states.push_back({model.Units, false});
        current = states.size() - 1;
      }
      history += std::to_string(step) + ": " + what + " [" + std::to_string(document->characterCount() - 1) + " " +
                 std::to_string(model.Units.size()) + "]\n";
      ASSERT_EQ(FromQString(FieldText(field)), FromQString(model.Text())) << history;
      ASSERT_EQ(w.CountField().StoredText(), model.Stored()) << history;
      const size_t from = place(), to = std::min(model.Units.size(), from + pick(60));
      ASSERT_EQ(w.CountField().StoredText(static_cast<int>(from), static_cast<int>(to)), model.Stored(from, to))
          << history << "part " << from << "-" << to;
    }
  }
}

// An input method's text that replaces units around the caret (with a
// selection forwards or backwards, or none; the range before it, across it,
// after it or beyond the text), composed first or not, again and again in
// the count table: the field makes the edit the toolkit's own field makes of
// the same text, selection and events (there each unit a character of its
// own, which tells where every unit went), and what saves and copies take
// is the field's text less the display's marks left; undone all the way,
// the table is back. (A commit over a backward selection that replaced a
// unit before it left a bare mark, or marks shifted by one, in a save.)
TEST_F(CountFieldModel, AnInputMethodsReplacementAroundTheCaretKeepsTheMarks) {
  Tprog w(Options());
  w.resize(700, 600);
  w.show();
  CountLetters(w, "the cat and \xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8 \xE2\x81\xA8"
                  "b\xE2\x81\xA9 a\xE2\x80\xA8q");
  TAdvancedMemo* field = w.m_counter_out();
  TFieldModel model(w);
  const std::string table = model.Stored();
  ASSERT_EQ(model.Text(), FieldText(field));
  // Ranges beyond the text are among the cases: the toolkit warns of each.
  const TQuietMessages quiet("QTextCursor::setPosition: Position");
  const QString commits[] = {QString(), QStringLiteral("R"), kPdiChar, QStringLiteral("a\r\nb"),
                             QStringLiteral("\n")};
  std::mt19937 gen(7);
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(gen); };
  // A place between units, not inside a surrogate pair.
  auto place = [&](size_t at) {
    at = std::min(at, model.Units.size());
    if (at > 0 && at < model.Units.size() && model.Units[at].Value.isLowSurrogate()) --at;
    return at;
  };
  std::string history;
  for (int step = 0; step < 300; ++step) {
    const size_t n = model.Units.size();
    ASSERT_LT(n, kOwnCharacters);
    const size_t anchor = place(pick(n + 1));
    const size_t offset = pick(21);
    const size_t position = pick(3) == 0 ? anchor : place(anchor + offset >= 10 ? anchor + offset - 10 : 0);
    const TInputMethodText text{pick(4) == 0, commits[pick(std::size(commits))], static_cast<int>(pick(11)) - 5,
                                static_cast<int>(pick(7)) - 2};
    history += std::to_string(step) + ": " + std::to_string(anchor) + "-" + std::to_string(position) + " (" +
               std::to_string(text.Start) + "," + std::to_string(text.Length) + ") '" + FromQString(text.Commit) +
               "'" + (text.Composed ? " composed" : "") + "\n";
    QTextCursor cursor(field->document());
    cursor.setPosition(static_cast<int>(anchor));
    cursor.setPosition(static_cast<int>(position), QTextCursor::KeepAnchor);
    field->setTextCursor(cursor);
    field->setFocus();
    SendInputMethodText(field, text);
    QApplication::processEvents();
    model.Units = UnitsAfterInputMethodText(model.Units, anchor, position, text);
    ASSERT_EQ(FromQString(FieldText(field)), FromQString(model.Text())) << history;
    ASSERT_EQ(w.CountField().StoredText(), model.Stored()) << history;
    const size_t from = place(pick(model.Units.size() + 1)), to = place(from + pick(40));
    ASSERT_EQ(w.CountField().StoredText(static_cast<int>(from), static_cast<int>(to)), model.Stored(from, to))
        << history << "part " << from << "-" << to;
  }
  while (field->document()->isUndoAvailable()) field->UndoOrRedo(true);
  EXPECT_EQ(w.CountField().StoredText(), table);
}

// A part of the table that begins with a counted U+FEFF: Ctrl+C keeps it.
TEST_F(CountFieldModel, ACopyThatBeginsWithAByteOrderMarkKeepsIt) {
  Tprog w(Options());
  Show(w);
  Set(w, kSettingCountExclude, 0);
  CountLetters(w, "\xEF\xBB\xBFx");
  QPlainTextEdit* field = w.m_counter_out();
  // The row of the counted U+FEFF, from the character on.
  const int mark = static_cast<int>(field->document()->toRawText().indexOf(QChar(0xFEFF)));
  ASSERT_GE(mark, 0);
  QTextCursor cursor(field->document());
  cursor.setPosition(mark);
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  field->setTextCursor(cursor);
  field->setFocus();
  QApplication::clipboard()->clear();
  QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
  const QString copied = QApplication::clipboard()->text();
  ASSERT_FALSE(copied.isEmpty());
  EXPECT_EQ(copied.at(0), QChar(0xFEFF));
  EXPECT_EQ(FromQString(copied), w.CountField().StoredText(mark, cursor.selectionEnd()));
}

}  // namespace
