// What the window's four fields copy, cut, drag and drop: the text each
// holds, every character as held and only its block ends as line ends, as
// plain text alone; a drop of any text anywhere goes in whole or is refused
// with the message; a paste over a selection is judged with what taking the
// selection out takes; a copy of nothing leaves the clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "controls/zoom_memo.h"
#include "foundation/qt/qt_strings.h"
#include "qt_test_support.h"
#include "test_support.h"
#include "text/text_store.h"
#include "wordgen/gui/field_text.h"
#include "wordgen_gui_test_app.h"

namespace {

class FieldCopies : public TWordGenFixture {
 protected:
  // Runs the edit of a field of 2,000,000 lines, all selected, in a child
  // process with 100 MB of address space left: it is done (one line is
  // left) or refused with the memory message and the field as it was, and
  // the child ends normally. edit() false: it could not be made.
  void ExpectDoneOrRefusedUnderALimit(const TAdvancedMemo* field, const std::function<bool()>& edit) {
    testsupport::TempDir dir;
    const std::string seen = dir.file("seen");
    Dialogs.Messages.clear();
    const int code = ExitCodeOfWindowsUnderMemoryLimit(size_t{100} << 20, [&]() -> int {
      TakeFreeHeap();
      if (!edit()) return 2;
      QApplication::processEvents();
      std::string found = std::to_string(field->document()->blockCount()) + " blocks";
      for (const TScriptedProgDialogs::TMessage& m : Dialogs.Messages) found += "\n" + m.Caption + "|" + m.Text;
      testsupport::WriteFileBytes(seen, found);
      return 0;
    });
    EXPECT_EQ(code, 0);
    const std::string found = testsupport::ReadFileBytes(seen);
    EXPECT_TRUE(found == "1 blocks" || found == "2000001 blocks\n" + SprText(7) + "|" + SprLocalText(138)) << found;
  }
};

// The window's fields, each with the tab that shows it.
struct TField {
  const char* Name;
  TAdvancedMemo* Field;
  QWidget* Tab;
};
std::vector<TField> Fields(Tprog& w) {
  return {{"syllable list", w.m_silben(), w.tab_creator()},
          {"created words", w.m_creator_out(), w.tab_creator()},
          {"counter input", w.m_counter_in(), w.tab_counter()},
          {"count table", w.m_counter_out(), w.tab_counter()}};
}

void ShowTab(Tprog& w, QWidget* tab) {
  w.pc()->setCurrentWidget(tab);
  QApplication::processEvents();
}

// The point of the viewport where the character at position stands, shown.
QPoint PointOf(TAdvancedMemo* field, int position) {
  QTextCursor caret(field->document());
  caret.setPosition(position);
  field->setTextCursor(caret);
  field->ensureCursorVisible();
  QApplication::processEvents();
  return field->cursorRect(caret).center();
}

// Selects without moving the view, as a user who scrolled to where the
// drag goes has it.
void SelectKeepingView(TAdvancedMemo* field, const QTextCursor& selection) {
  const int across = field->horizontalScrollBar()->value(), down = field->verticalScrollBar()->value();
  field->setTextCursor(selection);
  field->horizontalScrollBar()->setValue(across);
  field->verticalScrollBar()->setValue(down);
  QApplication::processEvents();
}

// The field's text as it holds it, block ends as line feeds.
QString Held(const TAdvancedMemo* field) {
  return field->document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

// count one-letter lines, each with its line end.
QString OneLetterLines(int count) {
  QString lines;
  lines.reserve(2 * count);
  for (int i = 0; i < count; ++i) lines += QStringLiteral("a\n");
  return lines;
}

// count one-letter lines pasted into the field with Ctrl+V (the view at
// their end, laid out as the user sees them) and all selected by Ctrl+A.
void PasteLinesAndSelectAll(TAdvancedMemo* field, int count) {
  PasteWithKeys(field, OneLetterLines(count));
  QApplication::processEvents();
  ASSERT_EQ(field->document()->blockCount(), count + 1);
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
}

// A paragraph in a field (put in with Ctrl+V, which leaves the view at its
// end, as a user has it) and the same paragraph dropped onto it at its start,
// in its middle and at its end: from another program, from another field of
// the window (a drag that moves it), and from the field itself (a drag of its
// own second copy of the paragraph). Both paragraphs are held each time, and
// the window lives. (Qt's own drop looked for the caret in the paragraph's
// layout as it was before the drop, and read through a line that was not
// there once the caret stood beyond its lines.)
TEST_F(FieldCopies, ADropOfAParagraphGoesInWholeAnywhereInAnyField) {
  Tprog w(Options());
  Show(w);
  for (const int repeats : {200, 20'000}) {
    QString paragraph;
    for (int i = 0; i < repeats; ++i) paragraph += QStringLiteral("abcdefghi ");
    for (const TField& f : Fields(w)) {
      SCOPED_TRACE(std::string(f.Name) + ", " + std::to_string(paragraph.size()) + " characters");
      ShowTab(w, f.Tab);
      // Another field of the window that the paragraph is dragged from.
      TAdvancedMemo* other = f.Field == w.m_creator_out() ? w.m_silben() : w.m_creator_out();
      for (const char* place : {"start", "middle", "end"}) {
        for (const char* from : {"another program", "another field", "the field itself"}) {
          SCOPED_TRACE(std::string(place) + ", from " + from);
          const bool itself = std::string(from) == "the field itself";
          f.Field->clear();
          PasteWithKeys(f.Field, itself ? paragraph + QLatin1Char('\n') + paragraph : paragraph);
          QApplication::processEvents();
          const int position = std::string(place) == "start"    ? 0
                               : std::string(place) == "middle" ? paragraph.size() / 2
                                                                : paragraph.size();
          const QPoint at = PointOf(f.Field, position);
          const int k = f.Field->cursorForPosition(at).position();
          ASSERT_LE(k, paragraph.size());
          QString expected = paragraph.left(k) + paragraph + paragraph.mid(k);
          if (itself) {
            // The second paragraph selected and moved into the first.
            QTextCursor second(f.Field->document());
            second.setPosition(paragraph.size() + 1);
            second.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            SelectKeepingView(f.Field, second);
            ASSERT_TRUE(f.Field->TakeDrop(paragraph, at, Qt::MoveAction, f.Field->viewport()));
            expected += QLatin1Char('\n');
          } else if (std::string(from) == "another field") {
            other->setPlainText(paragraph);
            other->selectAll();
            ASSERT_TRUE(f.Field->TakeDrop(paragraph, at, Qt::MoveAction, other->viewport()));
          } else {
            DropFromElsewhere(f.Field, paragraph, at);
          }
          QApplication::processEvents();
          EXPECT_TRUE(Held(f.Field) == expected) << Held(f.Field).size() << " characters held";
          // The caret stands after what came, and the edit is one step.
          EXPECT_EQ(f.Field->textCursor().position(), k + paragraph.size());
          f.Field->undo();
          EXPECT_TRUE(Held(f.Field) == (itself ? paragraph + QLatin1Char('\n') + paragraph : paragraph));
        }
      }
      f.Field->clear();
      other->clear();
    }
  }
  EXPECT_TRUE(Dialogs.Messages.empty());
}

// A text with a no-break space, a tab, a line separator (a line inside its
// block), a character beyond the BMP and a block end: each field copies it,
// cuts it and takes it back, and moves a part of it by a drag, every
// character as it holds it; the clipboard holds the text alone, as plain
// text, with a line feed for the block end. (The toolkit's copy turned the
// no-break space into a blank and the line separator into a line feed, and
// added HTML, Markdown and ODF forms, which cost about a hundred times the
// text when read.)
TEST_F(FieldCopies, EachFieldCopiesCutsAndDragsTheTextItHolds) {
  Tprog w(Options());
  Show(w);
  const QString text = QStringLiteral("un\u00A0deux\ttrois\u2028quatre \U0001D538 cinq\nsix");
  const QString moved = QStringLiteral("deux\ttrois\u2028quatre \U0001D538");
  QClipboard* clipboard = QApplication::clipboard();
  for (const TField& f : Fields(w)) {
    SCOPED_TRACE(f.Name);
    ShowTab(w, f.Tab);
    f.Field->clear();
    PasteWithKeys(f.Field, text);
    ASSERT_TRUE(Held(f.Field) == text);
    // A copy of the whole text and of a part.
    QTest::keyClick(f.Field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f.Field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(FromQString(clipboard->text()), FromQString(text));
    EXPECT_EQ(clipboard->mimeData()->formats(), QStringList{QStringLiteral("text/plain")});
    const auto selectPart = [&] {
      QTextCursor part(f.Field->document());
      part.setPosition(text.indexOf(moved));
      part.setPosition(text.indexOf(moved) + moved.size(), QTextCursor::KeepAnchor);
      f.Field->setTextCursor(part);
    };
    selectPart();
    QTest::keyClick(f.Field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(FromQString(clipboard->text()), FromQString(moved));
    // Cut whole and put back.
    QTest::keyClick(f.Field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f.Field, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(f.Field->document()->isEmpty());
    EXPECT_EQ(FromQString(clipboard->text()), FromQString(text));
    QTest::keyClick(f.Field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(FromQString(Held(f.Field)), FromQString(text));
    // The part dragged to the start of the text: the drag takes the field's
    // copy of its selection, which the copy showed.
    const QPoint start = PointOf(f.Field, 0);
    selectPart();
    ASSERT_EQ(f.Field->cursorForPosition(start).position(), 0);
    QTest::keyClick(f.Field, Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(f.Field->TakeDrop(clipboard->text(), start, Qt::MoveAction, f.Field->viewport()));
    EXPECT_EQ(FromQString(Held(f.Field)), FromQString(moved + QStringLiteral("un\u00A0 cinq\nsix")));
    f.Field->clear();
  }
  EXPECT_TRUE(Dialogs.Messages.empty());
}

// Each field gives its text as it holds it through its menu's copy and the
// keys' alike.
TEST_F(FieldCopies, TheMenuAndTheKeysCopyAFieldAlike) {
  Tprog w(Options());
  Show(w);
  const QString text = QStringLiteral("un\u00A0deux\u2028trois\nquatre");
  QClipboard* clipboard = QApplication::clipboard();
  const struct {
    const char* Item;
    TAdvancedMemo* Field;
    QWidget* Tab;
  } cases[] = {{"pm_silben_clipboard", w.m_silben(), w.tab_creator()},
               {"pm_creator_out_clipboard", w.m_creator_out(), w.tab_creator()},
               {"pm_counter_in_clipboard", w.m_counter_in(), w.tab_counter()},
               {"pm_counter_out_clipboard_text", w.m_counter_out(), w.tab_counter()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Item);
    ShowTab(w, c.Tab);
    c.Field->clear();
    PasteWithKeys(c.Field, text);
    w.Item(c.Item)->trigger();
    QTest::keyClick(c.Field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(c.Field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(FromQString(clipboard->text()), Dialogs.Clipboard);
    EXPECT_EQ(Dialogs.Clipboard, FromQString(text));
    c.Field->clear();
  }
}

// "Copy Result to Clipboard as Text" with nothing in the result field, on
// either tab, leaves what the user copied before.
TEST_F(FieldCopies, CopyingAnEmptyResultLeavesTheClipboard) {
  Tprog w(Options());
  Show(w);
  for (QWidget* tab : {w.tab_creator(), w.tab_counter()}) {
    ShowTab(w, tab);
    w.m_creator_out()->clear();
    w.m_counter_out()->clear();
    Dialogs.Clipboard = "copied before";
    w.Item("m_copy_result_to_clipboard_text")->trigger();
    EXPECT_EQ(Dialogs.Clipboard, "copied before");
  }
  EXPECT_TRUE(Dialogs.Messages.empty());
}

// Two million one-letter lines pasted into the counter's field, all selected
// and replaced by a pasted letter with 100 MB of address space left: taking
// the lines out adds a step to the field's history for each of them, in a
// table that doubles as it grows. The paste is done, or refused with the
// memory message (not a refusal of the letter's size), the field as it was;
// the program ends normally either way. Without the judgement of what is
// taken out, the toolkit ran out of memory inside the field and crashed.
TEST_F(FieldCopies, APasteOverALargeSelectionIsJudgedWithWhatTakingItOutTakes) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#endif
  Tprog w(Options());
  Show(w);
  ShowTab(w, w.tab_counter());
  TAdvancedMemo* field = w.m_counter_in();
  ASSERT_NO_FATAL_FAILURE(PasteLinesAndSelectAll(field, 2'000'000));
  ExpectDoneOrRefusedUnderALimit(field, [field] {
    PasteWithKeys(field, QStringLiteral("x"));
    return true;
  });
}

// Judging an edit reads none of the field's text, however many lines it
// holds: a key typed over a selection, Delete, Ctrl+V and Ctrl+X over it, a
// drop from another program and a drag within the field, in each of the
// four fields, each holding 20,000 lines. (The judgement read every line of
// the field for each edit, and took a second in a field of two million.)
TEST_F(FieldCopies, JudgingAnEditReadsNoneOfTheField) {
  Tprog w(Options());
  Show(w);
  const QString lines = OneLetterLines(20'000);
  for (const TField& f : Fields(w)) {
    SCOPED_TRACE(f.Name);
    ShowTab(w, f.Tab);
    f.Field->setPlainText(lines);
    QApplication::processEvents();
    const int blocks = f.Field->document()->blockCount();
    // Three characters in the middle ("a", a line end, "a"), in view, and a
    // place a few lines on.
    const QPoint further = PointOf(f.Field, lines.size() / 2 + 8);
    const auto three = [&f, &lines] {
      QTextCursor selection(f.Field->document());
      selection.setPosition(lines.size() / 2);
      selection.setPosition(lines.size() / 2 + 3, QTextCursor::KeepAnchor);
      return selection;
    };
    const struct {
      const char* Name;
      std::function<void()> Edit;
      int Blocks;
    } edits[] = {
        {"x", [&] { QTest::keyClick(f.Field, Qt::Key_X); }, blocks - 1},
        {"Delete", [&] { QTest::keyClick(f.Field, Qt::Key_Delete); }, blocks - 1},
        {"Ctrl+V", [&] { PasteWithKeys(f.Field, QStringLiteral("word")); }, blocks - 1},
        {"Ctrl+X", [&] { QTest::keyClick(f.Field, Qt::Key_X, Qt::ControlModifier); }, blocks - 1},
        {"a drop from another program", [&] { DropFromElsewhere(f.Field, QStringLiteral("word"), further); }, blocks},
        {"a drag within",
         [&] {
           f.Field->TakeDrop(TAdvancedMemo::SelectionAsHeld(three()), further, Qt::MoveAction, f.Field->viewport());
         },
         blocks},
    };
    for (const auto& e : edits) {
      SCOPED_TRACE(e.Name);
      SelectKeepingView(f.Field, three());
      f.Field->setFocus();
      const uint64_t read = FieldTextBlocksRead();
      e.Edit();
      QApplication::processEvents();
      EXPECT_EQ(FieldTextBlocksRead(), read);
      EXPECT_EQ(f.Field->document()->blockCount(), e.Blocks);
      f.Field->UndoOrRedo(true);
      EXPECT_EQ(f.Field->document()->blockCount(), blocks);
    }
    // Where the field is read whole, its blocks are counted.
    const uint64_t read = FieldTextBlocksRead();
    EXPECT_EQ(FieldTextUTF8Size(*f.Field->document()), static_cast<size_t>(lines.size()));
    EXPECT_EQ(FieldTextBlocksRead(), read + static_cast<uint64_t>(blocks));
    f.Field->clear();
  }
  EXPECT_TRUE(Dialogs.Messages.empty());
}

// Two million one-letter lines pasted into each field and selected by
// Ctrl+A, with 100 MB of address space left: the window's Clear of the field
// (a menu command) and the Delete of the field's own context menu take the
// lines out with a step of the field's history for each, and so does a new
// list of frequencies in the syllable list. Each is done, or refused with the
// memory message and the field as it was; the program ends normally either
// way. (The Clear and the Delete ran out of memory inside the toolkit and
// crashed.)
TEST_F(FieldCopies, TheClearAndTheMenusDeleteOfALargeFieldAreJudged) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#endif
  Tprog w(Options());
  Show(w);
  // A field menu's command for the creator tab's fields, the main menu's for the counter tab's.
  const char* clears[] = {"pm_silben_clear", "pm_creator_out_clear", "m_clear_input", "m_clear_result"};
  const std::vector<TField> fields = Fields(w);
  for (size_t i = 0; i < fields.size(); ++i) {
    const TField& f = fields[i];
    ShowTab(w, f.Tab);
    f.Field->clear();
    ASSERT_NO_FATAL_FAILURE(PasteLinesAndSelectAll(f.Field, 2'000'000));
    std::vector<const char*> ways = {clears[i], "edit-delete"};
    if (f.Field == w.m_silben()) ways.push_back("pm_silben_change_freq_equal");
    for (const char* way : ways) {
      SCOPED_TRACE(std::string(f.Name) + ", " + way);
      QTest::keyClick(f.Field, Qt::Key_A, Qt::ControlModifier);
      ExpectDoneOrRefusedUnderALimit(f.Field, [&] {
        if (std::string(way) != "edit-delete") {
          w.Item(way)->trigger();
          return true;
        }
        // The window gives its fields menus of their own; the field's own offers Delete.
        f.Field->setContextMenuPolicy(Qt::DefaultContextMenu);
        return TriggerContextMenuAction(f.Field, QStringLiteral("edit-delete"));
      });
    }
    f.Field->clear();
  }
}

// A field's text, history and (in the count table) what a save takes.
struct TFieldState {
  QString Text;
  int UndoSteps = 0;
  std::string Stored;
  bool operator==(const TFieldState&) const = default;
};
TFieldState StateOf(Tprog& w, const TAdvancedMemo* field) {
  return {field->document()->toRawText(), field->document()->availableUndoSteps(),
          field == w.m_counter_out() ? w.CountField().StoredText() : std::string()};
}

// The settings window's "Edit Rules..." button, which opens the rules' dialog.
QPushButton* RulesButton(Tprog& w) {
  w.SP().ShowSettings(w.SchemaTabs().Creator);
  QWidget* settings = w.SP().SettingsWindowHost().SettingsWindow();
  if (!settings) return nullptr;
  for (QPushButton* button : settings->findChildren<QPushButton*>())
    if (button->text().remove(QLatin1Char('&')) == ToQString(SprLocalText(56))) return button;
  return nullptr;
}

// Readies each of the window's four fields in turn (the count table after a
// count, with the display's marks; the others with two lines pasted) and then
// the text field of the settings window's "Edit Rules..." dialog, each with
// the focus, and runs check on it.
void ForEachFieldThatPastes(Tprog& w, const std::function<void(TAdvancedMemo* field)>& check) {
  const auto focus = [](TAdvancedMemo* field) {
    field->activateWindow();
    field->setFocus();
    // On a display the window system gives the focus in its own time.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
      ASSERT_TRUE(WaitFor([&] { return field->hasFocus(); }));
    }
  };
  for (const TField& f : Fields(w)) {
    SCOPED_TRACE(f.Name);
    ShowTab(w, f.Tab);
    if (f.Field == w.m_counter_out()) {
      w.m_counter_in()->setPlainText(QStringLiteral("abc abd \u05D0\u05D1 abc"));
      w.bt_countClick(nullptr);
      ASSERT_GT(f.Field->document()->blockCount(), 2);
    } else {
      f.Field->clear();
      PasteWithKeys(f.Field, QStringLiteral("one two\nthree"));
    }
    ASSERT_NO_FATAL_FAILURE(focus(f.Field));
    check(f.Field);
  }
  SCOPED_TRACE("the \"Edit Rules...\" dialog");
  QPushButton* rules = RulesButton(w);
  ASSERT_NE(rules, nullptr);
  bool checked = false;
  OnNextModal([&](QWidget* dialog) {
    auto* field = dialog->findChild<TAdvancedMemo*>();
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog, 5000));
    ASSERT_NO_FATAL_FAILURE(focus(field));
    check(field);
    checked = true;
    dialog->close();
  });
  rules->click();
  EXPECT_TRUE(checked);
  w.SP().SettingsWindowHost().SettingsWindow()->close();
}

// The Paste of the field's own menu (the window gives its fields menus of
// their own, without Paste).
void PasteByTheFieldsOwnMenu(TAdvancedMemo* field) {
  const Qt::ContextMenuPolicy policy = field->contextMenuPolicy();
  field->setContextMenuPolicy(Qt::DefaultContextMenu);
  EXPECT_TRUE(TriggerContextMenuAction(field, QStringLiteral("edit-paste")));
  field->setContextMenuPolicy(policy);
}

// The ways of pasting: the keys (on X11 Ctrl+Shift+Insert pastes the
// selection), the field's own menu (its Paste is enabled only where the
// clipboard holds what it takes) and a middle click (which pastes the
// selection where the platform has one).
const char* const kPasteWays[] = {"ctrl+v", "shift+Insert", "ctrl+shift+Insert", "menu", "middle click"};

// Data without a single format on the clipboard and the selection, as a
// display gives it where nobody has copied anything: the clipboards left to
// nobody (nobodyOwns, on an X display), or given empty data.
void GiveDataWithoutFormats(bool nobodyOwns) {
  QClipboard* clipboard = QApplication::clipboard();
  for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
    if (mode == QClipboard::Selection && !clipboard->supportsSelection()) continue;
    if (nobodyOwns)
      clipboard->clear(mode);
    else
      clipboard->setMimeData(new QMimeData, mode);
    const QMimeData* data = clipboard->mimeData(mode);
    ASSERT_TRUE(data == nullptr || data->formats().isEmpty()) << data->formats().join(' ').toStdString();
  }
}

// Every way of pasting into the field, with data without a format given
// before each, pastes nothing: the field, its history and its marks as they
// were, no message. The keys and the middle click come by press(way).
void ExpectEveryPasteOfNothingLeavesTheField(Tprog& w, TAdvancedMemo* field, bool nobodyOwns,
                                             const std::function<void(const char* way)>& press,
                                             const std::vector<TScriptedProgDialogs::TMessage>& messages) {
  for (const bool selected : {false, true}) {
    QTextCursor caret(field->document());
    caret.setPosition(1);
    if (selected) caret.setPosition(4, QTextCursor::KeepAnchor);
    field->setTextCursor(caret);
    QApplication::processEvents();
    const TFieldState before = StateOf(w, field);
    for (const char* way : kPasteWays) {
      SCOPED_TRACE(std::string(way) + (selected ? ", over a selection" : ""));
      ASSERT_NO_FATAL_FAILURE(GiveDataWithoutFormats(nobodyOwns));
      if (std::string(way) == "menu")
        PasteByTheFieldsOwnMenu(field);
      else
        press(way);
      QApplication::processEvents();
      EXPECT_TRUE(StateOf(w, field) == before) << FromQString(field->toPlainText());
      EXPECT_TRUE(messages.empty());
    }
  }
}

// Ctrl+V, Shift+Insert and Ctrl+Shift+Insert from the keyboard, the field
// menu's Paste and a middle click in each of the window's four fields and in
// the text field of the settings window's "Edit Rules..." dialog, with data
// of no format on the clipboard (and the selection, where the platform has
// one): nothing is pasted, the field, its history and the count table's
// marks stay as they were, and the window lives. (The toolkit's own paste
// read the first format of such data and crashed.)
TEST_F(FieldCopies, APasteOfNothingPastesNothing) {
  Tprog w(Options());
  Show(w);
  ForEachFieldThatPastes(w, [&](TAdvancedMemo* field) {
    const auto press = [field](const char* way) {
      if (std::string(way) == "middle click")
        QTest::mouseClick(field->viewport(), Qt::MiddleButton, Qt::NoModifier, field->cursorRect().center());
      else
        QTest::keySequence(field, QKeySequence(QString::fromLatin1(way)));
    };
    ExpectEveryPasteOfNothingLeavesTheField(w, field, false, press, Dialogs.Messages);
  });
}

// Clipboard data whose owner leaves during the paste, as another program's
// copy meant to be pasted once does on an X display: once it has named its
// formats (for the first question), or once it has handed its text over.
// From then on it names no format and gives nothing.
class TLeavingOwnersData : public QMimeData {
 public:
  enum class TLeaves { AfterItsFormats, AfterItsText };
  TLeavingOwnersData(const QString& text, TLeaves leaves) : FText(text), FLeaves(leaves) {}
  QStringList formats() const override {
    if (FGone) return {};
    if (FLeaves == TLeaves::AfterItsFormats) FGone = true;
    return {QStringLiteral("text/plain")};
  }

 protected:
  QVariant retrieveData(const QString& format, QMetaType) const override {
    if (FGone || format != QLatin1String("text/plain")) return {};
    FGone = true;
    return FText;
  }

 private:
  QString FText;
  TLeaves FLeaves;
  mutable bool FGone = false;
};

// Ctrl+V, Shift+Insert, Ctrl+Shift+Insert and the field menu's Paste into
// the field, with data on the clipboard whose owner leaves once it has named
// its formats (nothing is pasted: the field, its history and marks as they
// were) or once it has given its text (the text goes in once, at the caret;
// the menu asks for it when it decides to offer Paste), no message.
void ExpectPastesFromALeavingOwner(Tprog& w, TAdvancedMemo* field,
                                   const std::vector<TScriptedProgDialogs::TMessage>& messages) {
  using TLeaves = TLeavingOwnersData::TLeaves;
  ASSERT_GT(field->document()->characterCount(), 2);
  for (const TLeaves leaves : {TLeaves::AfterItsFormats, TLeaves::AfterItsText}) {
    for (const char* way : {"ctrl+v", "shift+Insert", "ctrl+shift+Insert", "menu"}) {
      SCOPED_TRACE(std::string(way) +
                   (leaves == TLeaves::AfterItsText ? ", gone after its text" : ", gone after its formats"));
      QTextCursor caret(field->document());
      caret.setPosition(1);
      field->setTextCursor(caret);
      const TFieldState before = StateOf(w, field);
      QApplication::clipboard()->setMimeData(new TLeavingOwnersData(QStringLiteral("W"), leaves));
      const bool menu = std::string(way) == "menu";
      if (menu)
        PasteByTheFieldsOwnMenu(field);
      else
        QTest::keySequence(field, QKeySequence(QString::fromLatin1(way)));
      QApplication::processEvents();
      // Ctrl+Shift+Insert pastes only where the platform binds it to a paste (X11).
      const bool pastes =
          menu || QKeySequence::keyBindings(QKeySequence::Paste).contains(QKeySequence(QString::fromLatin1(way)));
      if (leaves == TLeaves::AfterItsFormats || !pastes)
        EXPECT_TRUE(StateOf(w, field) == before) << FromQString(field->toPlainText());
      else
        EXPECT_EQ(FromQString(field->document()->toRawText()),
                  FromQString(QString(before.Text).insert(1, QLatin1Char('W'))));
      EXPECT_TRUE(messages.empty());
    }
  }
}

// The keys' and the field menu's pastes in each of the window's four fields
// and in the text field of the settings window's "Edit Rules..." dialog,
// with data whose owner leaves during the paste: what it gave goes in once,
// nothing where it gave nothing, and the window lives. (The toolkit's own paste asked the data for
// its formats once more, found none and crashed.)
TEST_F(FieldCopies, APasteFromAnOwnerThatLeavesTakesWhatItGave) {
  Tprog w(Options());
  Show(w);
  ForEachFieldThatPastes(w, [&](TAdvancedMemo* field) { ExpectPastesFromALeavingOwner(w, field, Dialogs.Messages); });
}

// The tests below need a real X display, where a drag runs as the window
// system runs it (the offscreen platform ends every drag at once); on the
// offscreen platform they are skipped.
class FieldsOnADisplay : public TWordGenFixture {
 protected:
  void SetUp() override {
    TWordGenFixture::SetUp();
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X display";
  }
};

// Drags the selection of from with the mouse and lets it go at a point of
// to's viewport, by the display's own pointer (xdotool), as a user does;
// the event loop runs meanwhile, for up to 20 s.
void DragSelection(TAdvancedMemo* from, TAdvancedMemo* to, QPoint at) {
  const QTextCursor selection = from->textCursor();
  // A point within the selection where it is shown: near its start, or near its end.
  QTextCursor inside = selection;
  inside.setPosition(std::min(selection.selectionStart() + 5, selection.selectionEnd()));
  if (!from->viewport()->rect().contains(from->cursorRect(inside).center()))
    inside.setPosition(std::max(selection.selectionEnd() - 5, selection.selectionStart()));
  ASSERT_TRUE(from->viewport()->rect().contains(from->cursorRect(inside).center()));
  const QPoint press = from->viewport()->mapToGlobal(from->cursorRect(inside).center());
  const QPoint drop = to->viewport()->mapToGlobal(at);
  const QString command = QStringLiteral(
                              "xdotool mousemove %1 %2 sleep 0.3 mousedown 1 sleep 0.3 mousemove %3 %4 sleep 0.3 "
                              "mousemove %5 %6 sleep 0.3 mousemove %7 %8 sleep 0.5 mouseup 1")
                              .arg(press.x())
                              .arg(press.y())
                              .arg(press.x() + 20)
                              .arg(press.y())
                              .arg(drop.x() - 5)
                              .arg(drop.y())
                              .arg(drop.x())
                              .arg(drop.y());
  QProcess xdotool;
  xdotool.start(QStringLiteral("sh"), {QStringLiteral("-c"), command});
  QElapsedTimer clock;
  clock.start();
  while (xdotool.state() != QProcess::NotRunning && clock.elapsed() < 20'000) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    xdotool.waitForFinished(20);
  }
  ASSERT_EQ(xdotool.state(), QProcess::NotRunning);
  ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
  QApplication::processEvents();
}

// With a paragraph of 20,000 characters in the syllable list and in the
// created-words field, the list's text dragged onto the middle of the other
// field moves there whole (Qt's own drop crashed the program); a paragraph's
// copy dragged within the counter's field into the middle of the first goes
// in whole too.
TEST_F(FieldsOnADisplay, ADragOfAParagraphMovesItWhole) {
  Tprog w(Options());
  Show(w);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 5000));
  QString paragraph;
  for (int i = 0; i < 2'000; ++i) paragraph += QStringLiteral("abcdefghi ");
  // Between the fields of the creator tab.
  ShowTab(w, w.tab_creator());
  for (TAdvancedMemo* field : {w.m_silben(), w.m_creator_out(), w.m_counter_in()}) field->clear();
  PasteWithKeys(w.m_silben(), paragraph);
  PasteWithKeys(w.m_creator_out(), paragraph);
  QApplication::processEvents();
  const QPoint middle = PointOf(w.m_creator_out(), paragraph.size() / 2);
  const int k = w.m_creator_out()->cursorForPosition(middle).position();
  PointOf(w.m_silben(), 0);
  QTextCursor all(w.m_silben()->document());
  all.select(QTextCursor::Document);
  SelectKeepingView(w.m_silben(), all);
  DragSelection(w.m_silben(), w.m_creator_out(), middle);
  EXPECT_TRUE(WaitFor([&] { return w.m_silben()->document()->isEmpty(); }));
  EXPECT_TRUE(Held(w.m_creator_out()) == paragraph.left(k) + paragraph + paragraph.mid(k))
      << Held(w.m_creator_out()).size() << " characters";
  // Within the counter's field: a shorter paragraph's second copy, both in
  // view, dragged into the middle of the first.
  ShowTab(w, w.tab_counter());
  TAdvancedMemo* field = w.m_counter_in();
  paragraph.truncate(200);
  PasteWithKeys(field, paragraph + QLatin1Char('\n') + paragraph);
  QApplication::processEvents();
  const QPoint into = PointOf(field, paragraph.size() / 2);
  const int at = field->cursorForPosition(into).position();
  QTextCursor second(field->document());
  second.setPosition(paragraph.size() + 1);
  second.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  SelectKeepingView(field, second);
  DragSelection(field, field, into);
  const QString expected = paragraph.left(at) + paragraph + paragraph.mid(at) + QLatin1Char('\n');
  EXPECT_TRUE(WaitFor([&] { return Held(field) == expected; })) << Held(field).size() << " characters";
  EXPECT_TRUE(Dialogs.Messages.empty());
}

// A drag whose text the memory left does not take is refused with the
// memory message once the drag is over; nothing moves.
TEST_F(FieldsOnADisplay, ADragTheMemoryDoesNotTakeSaysSo) {
  Tprog w(Options());
  Show(w);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 5000));
  ShowTab(w, w.tab_creator());
  for (TAdvancedMemo* field : {w.m_silben(), w.m_creator_out()}) field->clear();
  PasteWithKeys(w.m_silben(), QStringLiteral("abcdefghi abcdefghi"));
  PasteWithKeys(w.m_creator_out(), QStringLiteral("words"));
  w.m_silben()->ClipboardTakes = [](const QString&) { return false; };
  QApplication::processEvents();
  w.m_silben()->selectAll();
  Dialogs.Messages.clear();
  DragSelection(w.m_silben(), w.m_creator_out(), PointOf(w.m_creator_out(), 2));
  EXPECT_EQ(FromQString(Held(w.m_silben())), "abcdefghi abcdefghi");
  EXPECT_EQ(FromQString(Held(w.m_creator_out())), "words");
  ASSERT_EQ(Dialogs.Messages.size(), 1u);
  EXPECT_EQ(Dialogs.Messages[0].Text, SprLocalText(138));
}

// Whether the object has had an event of the type since it was watched.
class TEventSeen : public QObject {
 public:
  TEventSeen(QObject* watched, QEvent::Type type) : FType(type) { watched->installEventFilter(this); }
  bool Seen = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == FType) Seen = true;
    return false;
  }

 private:
  QEvent::Type FType;
};

// A key (xdotool's name of it) from the display's keyboard, or a middle click
// by its pointer at the field's caret, handled by the field; the event loop
// runs meanwhile.
void PressOnTheDisplay(TAdvancedMemo* field, const char* way) {
  const bool click = std::string(way) == "middle click";
  QStringList arguments;
  if (click) {
    const QPoint at = field->viewport()->mapToGlobal(field->cursorRect().center());
    arguments = {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                 QStringLiteral("2")};
  } else {
    arguments = {QStringLiteral("key"), QString::fromLatin1(way)};
  }
  const TEventSeen handled(click ? static_cast<QObject*>(field->viewport()) : field,
                           click ? QEvent::MouseButtonRelease : QEvent::KeyRelease);
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), arguments);
  ASSERT_TRUE(xdotool.waitForStarted(5000));
  EXPECT_TRUE(WaitFor([&] { return xdotool.state() == QProcess::NotRunning && handled.Seen; }))
      << way << ": " << xdotool.readAllStandardError().toStdString();
}

// After a fresh login nobody owns the clipboard or the selection: with both
// left to nobody, Ctrl+V, Shift+Insert and Ctrl+Shift+Insert from the
// display's keyboard, the field menu's Paste and a middle click by the
// display's pointer in each of the window's four fields paste nothing, and
// the window lives. Once something is copied and selected elsewhere, the
// same keys and click paste it. (The toolkit's own paste crashed on the data
// of nobody's clipboard.)
TEST_F(FieldsOnADisplay, APasteWithNothingCopiedPastesNothing) {
  Tprog w(Options());
  Show(w);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 5000));
  for (const TField& f : Fields(w)) {
    SCOPED_TRACE(f.Name);
    ShowTab(w, f.Tab);
    f.Field->clear();
    PasteWithKeys(f.Field, QStringLiteral("one two\nthree"));
    f.Field->setFocus();
    ASSERT_TRUE(WaitFor([&] { return f.Field->hasFocus(); }));
    ExpectEveryPasteOfNothingLeavesTheField(
        w, f.Field, true, [&](const char* way) { PressOnTheDisplay(f.Field, way); }, Dialogs.Messages);
    // Something copied by another program of the display, and selected.
    QTextCursor end(f.Field->document());
    end.movePosition(QTextCursor::End);
    f.Field->setTextCursor(end);
    QProcess xclip;
    for (const char* selection : {"clipboard", "primary"}) {
      xclip.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("printf %1 | xclip -selection %2")
                                                                   .arg(QLatin1String(selection[0] == 'c' ? "Z" : "Y"),
                                                                        QLatin1String(selection))});
      ASSERT_TRUE(WaitFor([&] { return xclip.state() == QProcess::NotRunning; }));
    }
    PressOnTheDisplay(f.Field, "ctrl+v");
    PressOnTheDisplay(f.Field, "middle click");
    EXPECT_TRUE(WaitFor([&] { return f.Field->toPlainText().endsWith(QStringLiteral("threeZY")); }))
        << FromQString(f.Field->toPlainText());
  }
}

// Another program's copy of a text meant to be pasted once, on the X
// clipboard or selection ("clipboard" or "primary"): xclip ends once it has
// handed the text over. Returns once the copy is there to paste.
void CopyToPasteOnce(QProcess& xclip, const char* selection, const QString& text) {
  xclip.setProcessChannelMode(QProcess::MergedChannels);
  xclip.start(QStringLiteral("xclip"), {QStringLiteral("-loops"), QStringLiteral("1"), QStringLiteral("-quiet"),
                                        QStringLiteral("-selection"), QString::fromLatin1(selection)});
  ASSERT_TRUE(xclip.waitForStarted(5000));
  xclip.write(text.toUtf8());
  xclip.closeWriteChannel();
  // xclip's own answer to the question for the formats, which is no request
  // for the text (it goes on waiting); until it owns the selection, the
  // answer is the earlier owner's (this program's, answered meanwhile).
  const auto owned = [&] {
    QProcess targets;
    targets.start(QStringLiteral("xclip"),
                  {QStringLiteral("-o"), QStringLiteral("-selection"), QString::fromLatin1(selection),
                   QStringLiteral("-t"), QStringLiteral("TARGETS")});
    return WaitFor([&] { return targets.state() == QProcess::NotRunning; }) &&
           targets.readAllStandardOutput() == "TARGETS\nUTF8_STRING\n";
  };
  QElapsedTimer clock;
  clock.start();
  bool isOwned = false;
  while (!(isOwned = owned()) && clock.elapsed() < 10'000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_TRUE(isOwned);
  ASSERT_EQ(xclip.state(), QProcess::Running);
}

// Ctrl+V and Shift+Insert from the display's keyboard and the field menu's
// Paste with a copy meant to be pasted once on the clipboard, and
// Ctrl+Shift+Insert and a middle click by its pointer with one as the
// selection: each copy goes in once, at the end of the field, and its owner
// ends normally.
void ExpectEachPasteOnceCopyGoesInOnce(TAdvancedMemo* field) {
  const std::pair<const char*, const char*> ways[] = {{"ctrl+v", "clipboard"},
                                                      {"shift+Insert", "clipboard"},
                                                      {"ctrl+shift+Insert", "primary"},
                                                      {"middle click", "primary"},
                                                      {"menu", "clipboard"}};
  for (const auto& [way, selection] : ways) {
    SCOPED_TRACE(way);
    QTextCursor end(field->document());
    end.movePosition(QTextCursor::End);
    field->setTextCursor(end);
    const QString expected = field->toPlainText() + QLatin1Char('W');
    QProcess xclip;
    ASSERT_NO_FATAL_FAILURE(CopyToPasteOnce(xclip, selection, QStringLiteral("W")));
    if (std::string(way) == "menu")
      PasteByTheFieldsOwnMenu(field);
    else
      PressOnTheDisplay(field, way);
    EXPECT_TRUE(WaitFor([&] { return xclip.state() == QProcess::NotRunning && field->toPlainText() == expected; }))
        << FromQString(field->toPlainText());
    EXPECT_EQ(xclip.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(xclip.exitCode(), 0) << xclip.readAll().toStdString();
    QApplication::processEvents();
    EXPECT_EQ(FromQString(field->toPlainText()), FromQString(expected));
  }
}

// Copies meant to be pasted once (xclip -loops 1), pasted by the keys, the
// field menu and the middle click into each of the window's four fields and
// the text field of the settings window's "Edit Rules..." dialog: each goes
// in once. (The toolkit's own paste asked for the formats once more after
// the owner had handed its text over and gone, and crashed; its menu took
// the owner's one answer to decide whether to offer Paste.)
TEST_F(FieldsOnADisplay, ACopyMeantToBePastedOnceGoesInOnce) {
  Tprog w(Options());
  Show(w);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 5000));
  ForEachFieldThatPastes(w, ExpectEachPasteOnceCopyGoesInOnce);
}

// Two million one-letter lines pasted into the counter's field and selected
// by Ctrl+A, with about 110 MB of address space left, where a pasted letter
// is refused and the window lives: Ctrl+K from the display's keyboard (on
// X11 a deletion to the end of the line, which with a selection takes out
// from its anchor to the end of the caret's line, here all of it) is done,
// or refused with the memory message and the field as it was, and the
// program ends normally. (It ran out of memory inside the toolkit and
// crashed.) The test runs in a fresh process of its own, whose limit it sets.
TEST_F(FieldsOnADisplay, CtrlKOverAllOfALargeFieldIsJudgedUnderALimit) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#endif
  if (!testsupport::InTestChild()) {
    EXPECT_EQ(testsupport::RunCurrentTestInChild(600), 0);
    return;
  }
  Tprog w(Options());
  Show(w);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 5000));
  ShowTab(w, w.tab_counter());
  TAdvancedMemo* field = w.m_counter_in();
  ASSERT_NO_FATAL_FAILURE(PasteLinesAndSelectAll(field, 2'000'000));
  ASSERT_TRUE(testsupport::LimitAddressSpace(size_t{110} << 20));
  TakeFreeHeap();
  const std::string refusal = SprText(7) + "|" + SprLocalText(138);
  const auto shown = [this] {
    std::string text;
    for (const TScriptedProgDialogs::TMessage& m : Dialogs.Messages) text += m.Caption + "|" + m.Text;
    return text;
  };
  Dialogs.Messages.clear();
  PasteWithKeys(field, QStringLiteral("x"));
  QApplication::processEvents();
  ASSERT_EQ(field->document()->blockCount(), 2'000'001);
  ASSERT_EQ(shown(), refusal);
  Dialogs.Messages.clear();
  // The key from the display's keyboard.
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+k")});
  ASSERT_TRUE(xdotool.waitForStarted(5000));
  QElapsedTimer clock;
  clock.start();
  while ((xdotool.state() != QProcess::NotRunning || Dialogs.Messages.empty()) &&
         field->document()->blockCount() == 2'000'001 && clock.elapsed() < 20'000) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    xdotool.waitForFinished(20);
  }
  QApplication::processEvents();
  const int blocks = field->document()->blockCount();
  EXPECT_TRUE((blocks == 1 && shown().empty()) || (blocks == 2'000'001 && shown() == refusal))
      << blocks << " blocks, " << shown();
}

}  // namespace
