#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QWheelEvent>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "controls/zoom_memo.h"
#include "controls_test_app.h"
#include "qt_test_support.h"

TEST(MemoCaret, LinesAndColumnsInCharacters) {
  struct TCase {
    std::string text;
    int32_t caret;
    TCaretLineColumn expected;
  } cases[] = {
      {"ab\r\ncd", 6, {1, 2}},
      {"ab\ncd", 5, {1, 2}},
      {"ab\rcd", 5, {1, 2}},
      {"ab\r\ncd", 4, {1, 0}},
      {"ab\ncd", 3, {1, 0}},
      {"abcdef", 3, {0, 3}},
      {"ab\n\xC3\xA4"
       "cd",
       5,
       {1, 2}},  // after "äc"
      {"ab\ncä", 5, {1, 2}},
      {"", 0, {0, 0}},
      {"x\r\ny\r\nz", 7, {2, 1}},
      {"x\ny\nz", 5, {2, 1}},
      {"x\ry\rz", 5, {2, 1}},
      {"abc", 99, {0, 3}},
  };
  for (const TCase& c : cases) EXPECT_EQ(MemoCaretLineAndColumn(c.text, c.caret), c.expected) << c.text;
}

TEST(WheelSteps, SmallDeltasAddUpToOneStep) {
  TWheelStepAccumulator acc;
  EXPECT_EQ(acc.Add(40), 0);
  EXPECT_EQ(acc.Add(40), 0);
  EXPECT_EQ(acc.Add(40), 1);
  EXPECT_EQ(acc.Add(120), 1);
  EXPECT_EQ(acc.Add(-60), 0);
  EXPECT_EQ(acc.Add(-60), -1);
  EXPECT_EQ(acc.Add(60), 0);  // turning back drops what was gathered
  EXPECT_EQ(acc.Add(-119), 0);
  EXPECT_EQ(acc.Add(-1), -1);
}

class ZoomMemo : public ::testing::Test {
 protected:
  void SetUp() override { ControlsTestApp(); }
  // Wheel events reach a memo through its viewport, as on screen.
  static void Wheel(TAdvancedMemo* memo, int delta, Qt::KeyboardModifiers mods) {
    QWidget* w = memo->viewport();
    QPointF pos(10, 10);
    QWheelEvent e(pos, w->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
  }
  static void Key(QWidget* w, int key, Qt::KeyboardModifiers mods, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
  }
};

TEST_F(ZoomMemo, CaretIsReportedOnKeyReleaseForEveryLineBreakKind) {
  for (const char* text : {"ab\r\ncd", "ab\ncd", "ab\rcd"}) {
    TAdvancedMemo memo;
    int32_t line = -1, column = -1;
    memo.OnCaretChange = [&](QObject*, int32_t l, int32_t c) {
      line = l;
      column = c;
    };
    memo.SetText(text);
    memo.moveCursor(QTextCursor::End);
    Key(&memo, Qt::Key_Shift, Qt::NoModifier);
    EXPECT_EQ(line, 1) << text;
    EXPECT_EQ(column, 2) << text;
  }
  TAdvancedMemo memo;
  int32_t column = -1;
  memo.OnCaretChange = [&](QObject*, int32_t, int32_t c) { column = c; };
  memo.SetText("x\xF0\x9F\x98\x80y");  // a character outside the BMP counts once
  memo.moveCursor(QTextCursor::End);
  memo.DoCaretChange();
  EXPECT_EQ(column, 3);
  EXPECT_EQ(memo.SelStart(), 3);
}

TEST_F(ZoomMemo, MousePressReportsLineThenCaret) {
  TAdvancedMemo memo;
  memo.SetText("first\nsecond");
  memo.resize(200, 100);
  memo.show();
  memo.SetSelStart(8);
  std::vector<std::string> order;
  memo.OnFirstVisibleLineChange = [&](QObject*, int32_t) { order.push_back("line"); };
  memo.OnCaretChange = [&](QObject*, int32_t l, int32_t c) {
    order.push_back("caret " + std::to_string(l) + ":" + std::to_string(c));
  };
  QPointF at(150, 80);
  QMouseEvent press(QEvent::MouseButtonPress, at, memo.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(memo.viewport(), &press);
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[0], "line");
  EXPECT_EQ(order[1], "caret 1:2");  // the caret before the press moved it
  memo.DoFirstVisibleLineChangeNotificationOnMouseDown = false;
  order.clear();
  QApplication::sendEvent(memo.viewport(), &press);
  EXPECT_EQ(order.size(), 1u);
}

TEST_F(ZoomMemo, FirstVisibleLineIsReportedOnlyWhenItChanges) {
  TAdvancedMemo memo;
  std::vector<int32_t> reported;
  memo.OnFirstVisibleLineChange = [&](QObject*, int32_t line) { reported.push_back(line); };
  std::string text;
  for (int i = 0; i < 100; ++i) text += "line\n";
  memo.SetText(text);
  memo.resize(200, 100);
  memo.show();
  memo.DoFirstVisibleLineChange();
  memo.DoFirstVisibleLineChange();
  memo.verticalScrollBar()->setValue(10);
  memo.DoFirstVisibleLineChange();
  EXPECT_EQ(reported, (std::vector<int32_t>{0, 10}));
}

TEST_F(ZoomMemo, CtrlWheelZoomsWithinBounds) {
  TAdvancedMemo memo;
  std::string text;
  for (int i = 0; i < 200; ++i) text += "line\n";
  memo.SetText(text);
  memo.resize(200, 100);
  memo.show();
  QFont f = memo.font();
  f.setPointSize(10);
  memo.setFont(f);
  std::vector<int32_t> zooms;
  memo.OnZoom = [&](QObject*, int32_t size) { zooms.push_back(size); };
  Wheel(&memo, 120, Qt::ControlModifier);
  EXPECT_EQ(memo.font().pointSize(), 11);
  Wheel(&memo, -60, Qt::ControlModifier);
  Wheel(&memo, -60, Qt::ControlModifier);
  EXPECT_EQ(memo.font().pointSize(), 10);
  EXPECT_EQ(zooms, (std::vector<int32_t>{11, 10}));

  f.setPointSize(1);
  memo.setFont(f);
  zooms.clear();
  Wheel(&memo, -120, Qt::ControlModifier);
  EXPECT_EQ(memo.font().pointSize(), 1);
  EXPECT_TRUE(zooms.empty());
  EXPECT_EQ(memo.verticalScrollBar()->value(), 0);  // consumed, no scrolling

  // Without Ctrl, or with zooming off, the wheel scrolls.
  Wheel(&memo, -120, Qt::NoModifier);
  EXPECT_GT(memo.verticalScrollBar()->value(), 0);
  memo.verticalScrollBar()->setValue(0);
  memo.AllowFontSizeChangeWithMouseWheel = false;
  Wheel(&memo, -120, Qt::ControlModifier);
  EXPECT_EQ(memo.font().pointSize(), 1);
  EXPECT_GT(memo.verticalScrollBar()->value(), 0);
}

TEST_F(ZoomMemo, CopyHookVetoesOrSuppliesTheText) {
  QClipboard* clipboard = QApplication::clipboard();
  TAdvancedMemo memo;
  memo.SetText("hello world");
  auto selectHello = [&] {
    QTextCursor c = memo.textCursor();
    c.setPosition(0);
    c.setPosition(5, QTextCursor::KeepAnchor);
    memo.setTextCursor(c);
  };

  // No handler: the usual copy.
  selectHello();
  Key(&memo, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), QStringLiteral("hello"));

  // Veto: neither copy nor cut touch clipboard or text.
  clipboard->setText(QStringLiteral("before"));
  memo.OnCopyToClipboard = [](QObject*, std::string&, bool& canCopy) { canCopy = false; };
  Key(&memo, Qt::Key_C, Qt::ControlModifier);
  Key(&memo, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), QStringLiteral("before"));
  EXPECT_EQ(memo.Text(), "hello world");
  EXPECT_TRUE(memo.textCursor().hasSelection());

  // The handler's own text is what the clipboard keeps; a cut still deletes.
  memo.OnCopyToClipboard = [](QObject*, std::string& text, bool&) { text = "own text"; };
  Key(&memo, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), QStringLiteral("own text"));
  clipboard->setText(QStringLiteral("before"));
  Key(&memo, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), QStringLiteral("own text"));
  EXPECT_EQ(memo.Text(), " world");

  // A handler that allows and supplies nothing leaves the usual cut.
  memo.OnCopyToClipboard = [](QObject*, std::string&, bool&) {};
  QTextCursor c = memo.textCursor();
  c.setPosition(1);
  c.setPosition(6, QTextCursor::KeepAnchor);
  memo.setTextCursor(c);
  Key(&memo, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), QStringLiteral("world"));
  EXPECT_EQ(memo.Text(), " ");
}

// A copy that the field makes itself is judged by the hook once its text is
// made: refused, the clipboard and the field stay as they were and the
// refusal is told; allowed, the clipboard takes exactly the text judged.
TEST_F(ZoomMemo, TheClipboardHookJudgesTheCopyTheFieldMade) {
  QClipboard* clipboard = QApplication::clipboard();
  TAdvancedMemo memo;
  memo.setPlainText(QStringLiteral("hello world"));
  memo.SelectionText = [](const QTextCursor& selection) {
    return QStringLiteral("<") + selection.selectedText() + ">";
  };
  bool allow = false;
  QStringList judged;
  int refusals = 0;
  memo.ClipboardTakes = [&](const QString& text) {
    judged << text;
    return allow;
  };
  memo.OnCopyRefused = [&] { ++refusals; };
  QTextCursor c = memo.textCursor();
  c.setPosition(0);
  c.setPosition(5, QTextCursor::KeepAnchor);
  memo.setTextCursor(c);
  clipboard->setText(QStringLiteral("before"));
  for (const int key : {Qt::Key_C, Qt::Key_X}) Key(&memo, key, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), QStringLiteral("before"));
  EXPECT_EQ(memo.toPlainText(), QStringLiteral("hello world"));
  EXPECT_EQ(refusals, 2);
  EXPECT_EQ(judged, QStringList({"<hello>", "<hello>"}));
  allow = true;
  Key(&memo, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), QStringLiteral("<hello>"));
  clipboard->setText(QStringLiteral("before"));
  Key(&memo, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), QStringLiteral("<hello>"));
  EXPECT_EQ(memo.toPlainText(), QStringLiteral(" world"));
  EXPECT_EQ(refusals, 2);
}

// A paste (the keys, the context menu's way) or a drop from elsewhere asks
// the hook with the very text that would go in, before anything changes:
// refused, the field keeps its text, selection, history and wrap; allowed,
// the text goes in as without the hook.
TEST_F(ZoomMemo, APasteOrDropTheHookRefusesLeavesTheFieldAsItWas) {
  const QString refused = QString(TAdvancedMemo::kLongRunChars + 1, u'x') + QStringLiteral("\u2028y");
  const QString allowed = QStringLiteral("ab\u2028c");
  const auto drop = [](TAdvancedMemo& memo, const QString& text) {
    QMimeData data;
    data.setText(text);
    const QPoint at(5, 5);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo.viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo.viewport(), &move);
    QDropEvent event(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo.viewport(), &event);
  };
  const struct {
    const char* Name;
    std::function<void(TAdvancedMemo& memo, const QString& text)> Put;
  } ways[] = {
      {"Ctrl+V",
       [](TAdvancedMemo& memo, const QString& text) {
         QApplication::clipboard()->setText(text);
         Key(&memo, Qt::Key_V, Qt::ControlModifier);
       }},
      {"paste",
       [](TAdvancedMemo& memo, const QString& text) {
         QApplication::clipboard()->setText(text);
         memo.paste();
       }},
      {"drop", drop},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.Name);
    TAdvancedMemo memo;
    memo.resize(300, 200);
    memo.show();
    memo.setPlainText(QStringLiteral("hello"));
    memo.moveCursor(QTextCursor::End);
    memo.textCursor().insertText(QStringLiteral(" world"));
    QTextCursor c = memo.textCursor();
    c.setPosition(1);
    c.setPosition(3, QTextCursor::KeepAnchor);
    memo.setTextCursor(c);
    QStringList judged;
    int failures = 0;
    memo.PasteFits = [&](const QString& text, const QTextCursor&) {
      judged << text;
      return text.size() < 100;
    };
    memo.OnPasteFailed = [&] { ++failures; };
    way.Put(memo, refused);
    QApplication::processEvents();
    EXPECT_EQ(judged, QStringList{refused});
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("hello world"));
    EXPECT_EQ(memo.document()->availableUndoSteps(), 1);
    EXPECT_FALSE(memo.document()->isRedoAvailable());
    EXPECT_EQ(memo.textCursor().selectionStart(), 1);
    EXPECT_EQ(memo.textCursor().selectionEnd(), 3);
    EXPECT_FALSE(memo.WrapsLongLines());
    judged.clear();
    way.Put(memo, allowed);
    QApplication::processEvents();
    EXPECT_EQ(judged, QStringList{allowed});
    EXPECT_TRUE(memo.document()->toRawText().contains(allowed)) << memo.toPlainText().toStdString();
    EXPECT_GT(memo.document()->availableUndoSteps(), 1);
    EXPECT_EQ(failures, 0);
  }
}

// Clipboard data that counts the questions a paste asks of it.
class TCountedData : public QMimeData {
 public:
  mutable int FormatQuestions = 0;
  mutable std::map<QString, int> Reads;
  QStringList formats() const override {
    ++FormatQuestions;
    return QMimeData::formats();
  }

 protected:
  QVariant retrieveData(const QString& format, QMetaType type) const override {
    ++Reads[format];
    return QMimeData::retrieveData(format, type);
  }
};

// Every kind of data on the clipboard, pasted by Ctrl+V or the field menu's
// Paste over a selection, goes in as the toolkit's own field takes it: text, a URI list as its text,
// text in UTF-8 alone, a Markdown form named first as the toolkit renders it;
// nothing of HTML alone, an image, an empty text, data of no format. A field
// whose pastes are judged takes the text alone, judged with the very text
// (also where a Markdown form comes first), and judges nothing where no text
// comes. The menu offers Paste where the toolkit's does. Each paste (the
// menu's with the question whether to offer it) asks the data for its
// formats once and for each form at most once.
TEST_F(ZoomMemo, EveryKindOfDataPastesAsTheToolkitsFieldTakesIt) {
  const struct {
    const char* Name;
    std::function<void(QMimeData& data)> Fill;
    // Whether a field whose pastes are judged asks its judge (with the
    // data's text), and takes that text alone where the toolkit's field
    // takes a Markdown form.
    bool Judged;
    bool TextAlone = false;
  } kinds[] = {
      {"text", [](QMimeData& d) { d.setText(QStringLiteral("two words\r\nand a line")); }, true},
      {"a URI list",
       [](QMimeData& d) {
         d.setUrls({QUrl(QStringLiteral("file:///tmp/a b")), QUrl(QStringLiteral("https://example.org/"))});
       },
       true},
      {"text in UTF-8 alone",
       [](QMimeData& d) { d.setData(QStringLiteral("text/plain;charset=utf-8"), "gr\xC3\xBC\xC3\x9F"); }, true},
      {"Markdown first, then text",
       [](QMimeData& d) {
         d.setData(QStringLiteral("text/markdown"), "**bold** and *it*");
         d.setText(QStringLiteral("plain"));
       },
       true, true},
      {"Markdown alone", [](QMimeData& d) { d.setData(QStringLiteral("text/markdown"), "- one\n- two"); }, false},
      {"HTML alone", [](QMimeData& d) { d.setHtml(QStringLiteral("<b>bold</b>")); }, false},
      {"an image", [](QMimeData& d) { d.setImageData(QImage(2, 2, QImage::Format_RGB32)); }, false},
      {"an empty text", [](QMimeData& d) { d.setText(QString(QLatin1String(""))); }, true},
      {"no format", [](QMimeData&) {}, false},
  };
  const QString start = QStringLiteral("start end");
  const auto select = [&](QPlainTextEdit& field) {
    field.setPlainText(start);
    QTextCursor c = field.textCursor();
    c.setPosition(6);
    c.setPosition(9, QTextCursor::KeepAnchor);
    field.setTextCursor(c);
  };
  // The data is put on the clipboard and pasted by Ctrl+V or the field
  // menu's Paste (where the menu offers it: offered tells).
  const auto paste = [](QPlainTextEdit& field, const std::function<void(QMimeData&)>& fill, bool menu, bool& offered) {
    auto* data = new TCountedData;
    fill(*data);
    QApplication::clipboard()->setMimeData(data);
    data->FormatQuestions = 0;
    data->Reads.clear();
    offered = true;
    if (menu)
      EXPECT_TRUE(TriggerContextMenuAction(&field, QStringLiteral("edit-paste"), &offered));
    else
      Key(&field, Qt::Key_V, Qt::ControlModifier);
    return data;
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.Name);
    QMimeData probe;
    kind.Fill(probe);
    for (const bool menu : {false, true}) {
      SCOPED_TRACE(menu ? "the menu's Paste" : "Ctrl+V");
      // The toolkit's own field reads the first of the formats, and fails on
      // none (its menu offers no Paste of such data).
      QString expected = start;
      bool offeredByToolkit = false;
      if (!probe.formats().isEmpty()) {
        QPlainTextEdit plain;
        select(plain);
        paste(plain, kind.Fill, menu, offeredByToolkit);
        expected = plain.toPlainText();
      }
      for (const bool judged : {false, true}) {
        SCOPED_TRACE(judged ? "judged" : "not judged");
        TAdvancedMemo memo;
        select(memo);
        QStringList asked;
        if (judged) {
          memo.PasteFits = [&](const QString& text, const QTextCursor& replaced) {
            asked << text;
            EXPECT_EQ(replaced.selectedText(), QStringLiteral("end"));
            return true;
          };
        }
        bool offered = false;
        const TCountedData* data = paste(memo, kind.Fill, menu, offered);
        if (menu) {
          EXPECT_EQ(offered, offeredByToolkit);
        }
        const bool textAlone = judged && kind.TextAlone;
        EXPECT_EQ(memo.toPlainText(), textAlone ? start.left(6) + probe.text() : expected);
        EXPECT_EQ(asked, judged && kind.Judged && offered ? QStringList{probe.text()} : QStringList());
        EXPECT_EQ(data->FormatQuestions, 1);
        for (const auto& [format, reads] : data->Reads) EXPECT_LE(reads, 1) << format.toStdString();
      }
    }
  }
}

void TriggerMenuAction(TAdvancedMemo& memo, const QString& name) {
  ASSERT_TRUE(TriggerContextMenuAction(&memo, name)) << name.toStdString();
}

// The hook hears what each way of putting a text in or taking one out takes
// out: a paste, a cut, the menu's Delete, an input method's text (committed
// or being composed) and every key that types over the selection or deletes
// it take the selection, a drag that moves text within the field or from
// another field takes the dragged selection, a drop from elsewhere takes
// nothing. Refused, nothing changes: not the text, not the clipboard, not
// the other field. Keys that take nothing out are not judged.
TEST_F(ZoomMemo, TheHookHearsWhatEachEditTakesOut) {
  QClipboard* clipboard = QApplication::clipboard();
  TAdvancedMemo memo, other;
  memo.resize(300, 200);
  memo.show();
  struct TAsked {
    QString Text;
    int From = -1, To = -1;
    const QTextDocument* Document = nullptr;
  };
  std::vector<TAsked> asked;
  bool allow = false;
  memo.PasteFits = [&](const QString& text, const QTextCursor& replaced) {
    asked.push_back(
        {text, replaced.selectionStart(), replaced.selectionEnd(), replaced.isNull() ? nullptr : replaced.document()});
    return allow;
  };
  const auto select = [](TAdvancedMemo& field, int from, int to) {
    QTextCursor c = field.textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    field.setTextCursor(c);
  };
  const struct {
    const char* Name;
    std::function<void()> Edit;
    QString Text;
    int From, To;
    bool Other;
  } edits[] = {
      {"Ctrl+V",
       [&] {
         clipboard->setText(QStringLiteral("new"));
         Key(&memo, Qt::Key_V, Qt::ControlModifier);
       },
       QStringLiteral("new"), 2, 5, false},
      {"Ctrl+X", [&] { Key(&memo, Qt::Key_X, Qt::ControlModifier); }, QString(), 2, 5, false},
      {"a key", [&] { Key(&memo, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z")); }, QStringLiteral("z"), 2, 5, false},
      {"Delete", [&] { Key(&memo, Qt::Key_Delete, Qt::NoModifier); }, QString(), 2, 5, false},
      {"Backspace", [&] { Key(&memo, Qt::Key_Backspace, Qt::NoModifier); }, QString(), 2, 5, false},
      {"Ctrl+Backspace", [&] { Key(&memo, Qt::Key_Backspace, Qt::ControlModifier); }, QString(), 2, 5, false},
      {"Ctrl+Delete", [&] { Key(&memo, Qt::Key_Delete, Qt::ControlModifier); }, QString(), 2, 5, false},
      {"Enter", [&] { Key(&memo, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); }, QStringLiteral("\r"), 2, 5,
       false},
      {"a joiner typed with Ctrl+Shift",
       [&] { Key(&memo, Qt::Key_unknown, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("\u200C")); },
       QStringLiteral("\u200C"), 2, 5, false},
      {"a character beyond the BMP", [&] { Key(&memo, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\U0001D538")); },
       QStringLiteral("\U0001D538"), 2, 5, false},
      {"the menu's Delete", [&] { TriggerMenuAction(memo, QStringLiteral("edit-delete")); }, QString(), 2, 5, false},
      {"an input method's text",
       [&] {
         QInputMethodEvent event;
         event.setCommitString(QStringLiteral("\u00FC"));
         QApplication::sendEvent(&memo, &event);
       },
       QStringLiteral("\u00FC"), 2, 5, false},
      {"an input method composing",
       [&] {
         QInputMethodEvent event(QStringLiteral("k"), {});
         QApplication::sendEvent(&memo, &event);
       },
       QString(), 2, 5, false},
      {"a drag within",
       [&] {
         memo.TakeDrop(QStringLiteral("llo"), memo.cursorRect(QTextCursor(memo.document())).center(), Qt::MoveAction,
                       memo.viewport());
       },
       QStringLiteral("llo"), 2, 5, false},
      {"a drag from another field",
       [&] { memo.TakeDrop(QStringLiteral("ot"), QPoint(5, 5), Qt::MoveAction, other.viewport()); },
       QStringLiteral("ot"), 1, 3, true},
      {"a drop from elsewhere", [&] { memo.TakeDrop(QStringLiteral("far"), QPoint(5, 5), Qt::CopyAction, nullptr); },
       QStringLiteral("far"), -1, -1, false},
  };
  for (const auto& e : edits) {
    SCOPED_TRACE(e.Name);
    memo.setPlainText(QStringLiteral("hello world"));
    other.setPlainText(QStringLiteral("other"));
    select(memo, 2, 5);
    select(other, 1, 3);
    clipboard->setText(QStringLiteral("before"));
    asked.clear();
    e.Edit();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Text, e.Text);
    if (e.From < 0) {
      EXPECT_EQ(asked[0].From, asked[0].To) << "nothing is taken out";
    } else {
      EXPECT_EQ(asked[0].From, e.From);
      EXPECT_EQ(asked[0].To, e.To);
      EXPECT_EQ(asked[0].Document, e.Other ? other.document() : memo.document());
    }
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("hello world"));
    EXPECT_EQ(other.toPlainText(), QStringLiteral("other"));
    if (std::string(e.Name) != "Ctrl+V") {
      EXPECT_EQ(clipboard->text(), QStringLiteral("before"));
    }
  }
  // Keys that take nothing out.
  for (const auto& [key, modifiers] :
       {std::pair{Qt::Key_Right, Qt::NoModifier}, std::pair{Qt::Key_A, Qt::ControlModifier},
        std::pair{Qt::Key_C, Qt::ControlModifier}}) {
    memo.setPlainText(QStringLiteral("hello world"));
    select(memo, 2, 5);
    asked.clear();
    Key(&memo, key, modifiers);
    EXPECT_TRUE(asked.empty()) << QKeySequence(key | modifiers).toString().toStdString();
  }
  // Allowed, a key over the selection, a cut, the menu's Delete and an input
  // method's text go through.
  allow = true;
  memo.setPlainText(QStringLiteral("hello world"));
  select(memo, 2, 5);
  Key(&memo, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
  EXPECT_EQ(memo.toPlainText(), QStringLiteral("hez world"));
  select(memo, 0, 3);
  Key(&memo, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(memo.toPlainText(), QStringLiteral(" world"));
  EXPECT_EQ(clipboard->text(), QStringLiteral("hez"));
  select(memo, 0, 2);
  TriggerMenuAction(memo, QStringLiteral("edit-delete"));
  EXPECT_EQ(memo.toPlainText(), QStringLiteral("orld"));
  select(memo, 1, 3);
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("\u00FC"));
  QApplication::sendEvent(&memo, &commit);
  EXPECT_EQ(memo.toPlainText(), QStringLiteral("o\u00FCd"));
}

// An input method's event with a replacement (text around the caret that it
// replaces or deletes, as input methods that delete surrounding text send)
// over every kind of selection and none, compared with the toolkit's own
// field given the same text, selection and event: the memo makes the same
// edit; the hook is asked once, with the least range that holds every
// character the event took out (told by the characters missing, each of
// the text's being unique), and not at all where it takes nothing out;
// refused, the text and the selection stay. The steps the memo tells of
// before the edit, made on the text, give what the toolkit made.
TEST_F(ZoomMemo, AnInputMethodsReplacementIsJudgedWithAllItTakesOut) {
  // Ranges beyond the text are among the cases: the toolkit warns of each.
  const TQuietMessages quiet("QTextCursor::setPosition: Position");
  const QString text = QStringLiteral("abcdefghij\nklmnopqrst");
  TAdvancedMemo memo;
  QPlainTextEdit plain;
  std::vector<std::pair<int, int>> asked;
  bool allow = true;
  memo.PasteFits = [&](const QString&, const QTextCursor& replaced) {
    asked.push_back({replaced.selectionStart(), replaced.selectionEnd()});
    return allow;
  };
  TInputMethodEdit told;
  int toldCount = 0;
  memo.OnInputMethodEdit = [&](const TInputMethodEdit* edit) {
    if (edit) told = *edit, ++toldCount;
  };
  const auto select = [](QPlainTextEdit& field, int anchor, int position) {
    QTextCursor c(field.document());
    c.setPosition(anchor);
    c.setPosition(position, QTextCursor::KeepAnchor);
    field.setTextCursor(c);
  };
  const std::pair<int, int> selections[] = {{5, 5}, {3, 8}, {8, 3}, {0, 2}, {21, 21}, {9, 13}};
  const int starts[] = {-30, -4, -1, 0, 1, 3, 30};
  const int lengths[] = {0, 1, 3, -1, 40};
  const QString commits[] = {QString(), QStringLiteral("XY"), QStringLiteral("V\r\nW")};
  int cases = 0, judged = 0, twoSteps = 0;
  for (const auto& [anchor, position] : selections)
    for (const int start : starts)
      for (const int length : lengths)
        for (const QString& commit : commits)
          for (const bool composing : {false, true}) {
            const std::string name = "selection " + std::to_string(anchor) + "-" + std::to_string(position) +
                                     ", replacement " + std::to_string(start) + "," + std::to_string(length) +
                                     ", commit '" + commit.toStdString() + "'" + (composing ? ", composing" : "");
            SCOPED_TRACE(name);
            QInputMethodEvent event(composing ? QStringLiteral("p") : QString(), {});
            event.setCommitString(commit, start, length);
            // The toolkit's field, and what it took out.
            plain.setPlainText(text);
            select(plain, anchor, position);
            QApplication::sendEvent(&plain, &event);
            const QString made = plain.toPlainText();
            int from = -1, to = -1;
            const qsizetype breaksBrought = commit.count(QLatin1Char('\r'));
            for (int i = 0; i < text.size(); ++i)
              if (text[i] == u'\n' ? made.count(u'\n') == breaksBrought : !made.contains(text[i])) {
                if (from < 0) from = i;
                to = i + 1;
              }
            // Refused, nothing changes.
            memo.setPlainText(text);
            select(memo, anchor, position);
            asked.clear();
            allow = false;
            toldCount = 0;
            QApplication::sendEvent(&memo, &event);
            if (from >= 0) {
              ++judged;
              ASSERT_EQ(asked, (std::vector<std::pair<int, int>>{{from, to}}));
              EXPECT_EQ(memo.toPlainText(), text);
              EXPECT_EQ(memo.textCursor().anchor(), anchor);
              EXPECT_EQ(memo.textCursor().position(), position);
              EXPECT_EQ(toldCount, 0);
            } else {
              EXPECT_TRUE(asked.empty());
              EXPECT_EQ(memo.toPlainText(), made);
            }
            // Allowed, the same edit; the steps told give it.
            memo.setPlainText(text);
            select(memo, anchor, position);
            allow = true;
            toldCount = 0;
            QApplication::sendEvent(&memo, &event);
            EXPECT_EQ(memo.toPlainText(), made);
            ASSERT_EQ(toldCount, 1);
            QString stepped = text;
            QString inserted = commit;
            inserted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            for (int k = 0; k < told.StepCount; ++k) {
              const TInputMethodEdit::TStep& step = told.Steps[k];
              ASSERT_LE(step.Position + step.Removed, stepped.size());
              ASSERT_TRUE(step.Added == 0 || step.Added == inserted.size());
              stepped.replace(step.Position, step.Removed, step.Added > 0 ? inserted : QString());
            }
            EXPECT_EQ(stepped, made);
            twoSteps += told.StepCount == 2 ? 1 : 0;
            ++cases;
          }
  // The table holds every kind: judged, not judged, and apart.
  EXPECT_GT(judged, cases / 2);
  EXPECT_LT(judged, cases);
  EXPECT_GT(twoSteps, 0);
}

// The tests below need a desktop's key bindings (on X11, Ctrl+K deletes to
// the end of the line); the offscreen platform binds no key to a line
// deletion, and skips them.
class MemoOnADisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    ControlsTestApp();
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs a desktop's key bindings";
  }
};

// Every key bound to a deletion to the end of the line or of the whole line,
// pressed with a selection (forwards, backwards, across lines), is judged
// with the selection, the caret's line and the line ends beside it, and no
// text: refused, nothing changes; allowed, the field does what the
// toolkit's own field does with the key, and takes out nothing beyond what
// was judged. (Ctrl+K takes out from the selection's anchor to the end of
// the caret's line: after Ctrl+A, the whole text.)
TEST_F(MemoOnADisplay, TheLineDeletionsAreJudgedWithWhatTheyTakeOut) {
  std::vector<QKeyCombination> keys;
  for (const QKeySequence::StandardKey deletion : {QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine})
    for (const QKeySequence& binding : QKeySequence::keyBindings(deletion)) keys.push_back(binding[0]);
  ASSERT_FALSE(keys.empty());
  const QString text = QStringLiteral("hello world\nsecond line\nthird");
  const auto press = [](QWidget* field, QKeyCombination key) {
    QKeyEvent event(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    QApplication::sendEvent(field, &event);
  };
  const auto select = [](QPlainTextEdit& field, int anchor, int position) {
    QTextCursor c = field.textCursor();
    c.setPosition(anchor);
    c.setPosition(position, QTextCursor::KeepAnchor);
    field.setTextCursor(c);
  };
  const struct { int Anchor, Position; } selections[] = {{2, 5}, {16, 3}, {3, 16}, {0, static_cast<int>(text.size())}};
  for (const QKeyCombination key : keys) {
    for (const auto& sel : selections) {
      SCOPED_TRACE(QKeySequence(key).toString().toStdString() + ", " + std::to_string(sel.Anchor) + " to " +
                   std::to_string(sel.Position));
      QPlainTextEdit plain;
      plain.setPlainText(text);
      select(plain, sel.Anchor, sel.Position);
      press(&plain, key);
      const QString expected = plain.toPlainText();
      TAdvancedMemo memo;
      memo.setPlainText(text);
      select(memo, sel.Anchor, sel.Position);
      bool allow = false;
      int asked = 0, from = -1, to = -1;
      memo.PasteFits = [&](const QString& in, const QTextCursor& taken) {
        ++asked;
        EXPECT_TRUE(in.isEmpty());
        from = taken.selectionStart();
        to = taken.selectionEnd();
        return allow;
      };
      press(&memo, key);
      EXPECT_EQ(asked, 1);
      EXPECT_EQ(memo.toPlainText(), text);
      allow = true;
      press(&memo, key);
      EXPECT_EQ(memo.toPlainText(), expected);
      EXPECT_TRUE(expected.startsWith(text.left(from)) && expected.endsWith(text.mid(to)))
          << "judged " << from << " to " << to << ", left " << expected.toStdString();
    }
  }
}

TEST(UnbrokenRuns, OnlyBreakableWhiteSpaceEndsARun) {
  struct TCase {
    const char* Name;
    QString Text;
    bool Expected;
  } cases[] = {
      {"empty", QString(), false},
      {"as long as the limit", QStringLiteral("xxxx"), false},
      {"one more", QStringLiteral("xxxxx"), true},
      {"a blank breaks", QStringLiteral("xxx xxx"), false},
      {"a tab breaks", QStringLiteral("xxx\txxx"), false},
      {"a line end breaks", QStringLiteral("xxxx\nxxxx\rxxxx"), false},
      {"an ideographic space breaks", QStringLiteral("xxx\u3000xxx"), false},
      {"a no-break space does not", QStringLiteral("xxx\u00A0xx"), true},
      {"a narrow no-break space does not", QStringLiteral("xxx\u202Fxx"), true},
      {"the run at the end", QStringLiteral("x xxxxx"), true},
      {"a character beyond the BMP is two units", QStringLiteral("xx\U0001D538"), false},
      {"and three of them more than four", QStringLiteral("\U0001D538\U0001D538\U0001D538"), true},
  };
  for (const TCase& c : cases) EXPECT_EQ(HoldsUnbrokenRun(c.Text, 4), c.Expected) << c.Name;
}

TEST(KeyRepeatCatchUp, RepeatsTheFieldCannotFollowArePassedOver) {
  struct TPress {
    bool AutoRepeat;
    uint64_t Timestamp;  // the window system's clock
    int64_t Now;         // ours
    bool Taken;
  };
  struct TCase {
    const char* Name;
    std::vector<TPress> Presses;
  } cases[] = {
      {"a field that keeps up",
       {{false, 5000, 100, true}, {true, 5500, 601, true}, {true, 5533, 634, true}, {true, 5566, 700, true}}},
      {"a field that falls behind and catches up",
       {{false, 5000, 100, true},
        {true, 5500, 600, true},
        {true, 5533, 1100, false},  // 267 ms late
        {true, 5566, 1101, false},
        {true, 5900, 1102, true},  // sent after the field was free again
        {true, 5933, 1136, true}}},
      {"the first press is taken however late",
       {{false, 5000, 90000, true}, {true, 5500, 90500, true}, {true, 5533, 90900, false}}},
      {"a new press begins anew",
       {{false, 5000, 100, true}, {true, 5500, 2000, false}, {false, 5600, 2001, true}, {true, 6100, 2501, true}}},
      {"a repeat that comes first is taken", {{true, 5000, 100, true}, {true, 5033, 133, true}}},
  };
  for (const TCase& c : cases) {
    TKeyRepeatCatchUp catchUp;
    for (size_t i = 0; i < c.Presses.size(); ++i) {
      const TPress& p = c.Presses[i];
      EXPECT_EQ(catchUp.Take(p.AutoRepeat, p.Timestamp, p.Now), p.Taken) << c.Name << ", press " << i;
    }
  }
}

// Lines that Qt's layout at the field's width would take minutes over wrap
// at any character, in whichever way they come into the field, and the
// field's own wrap comes back when they are gone; the text stays as it is.
TEST_F(ZoomMemo, LongLinesWrapAtAnyCharacterWhileTheFieldHoldsThem) {
  using TLine = QPlainTextEdit::LineWrapMode;
  constexpr QTextOption::WrapMode kWords = QTextOption::WrapAtWordBoundaryOrAnywhere;
  constexpr QTextOption::WrapMode kAnywhere = QTextOption::WrapAnywhere;
  const QString run(TAdvancedMemo::kLongRunChars + 1, u'x');
  QString words;
  while (words.size() <= TAdvancedMemo::kLongLineChars) words += QStringLiteral("word ");
  const QString longRun(TAdvancedMemo::kLongLineChars + 1, u'y');
  constexpr Qt::ScrollBarPolicy kOn = Qt::ScrollBarAlwaysOn;
  constexpr Qt::ScrollBarPolicy kAsNeeded = Qt::ScrollBarAsNeeded;
  struct TCase {
    const char* Name;
    TLine Set;
    QString Text;
    TLine Line;
    QTextOption::WrapMode Word;
    Qt::ScrollBarPolicy ScrollBar;
  };
  const TCase cases[] = {
      {"wrapped, a long run", QPlainTextEdit::WidgetWidth, QStringLiteral("ab\n") + run + QStringLiteral("\ncd"),
       QPlainTextEdit::WidgetWidth, kAnywhere, kOn},
      {"wrapped, a run as long as the limit", QPlainTextEdit::WidgetWidth, run.left(TAdvancedMemo::kLongRunChars),
       QPlainTextEdit::WidgetWidth, kWords, kAsNeeded},
      {"wrapped, a long line of words", QPlainTextEdit::WidgetWidth, words, QPlainTextEdit::WidgetWidth, kWords, kOn},
      {"unwrapped, a long run in a line that fits", QPlainTextEdit::NoWrap, run, QPlainTextEdit::NoWrap, kWords,
       kAsNeeded},
      {"unwrapped, a long line of words", QPlainTextEdit::NoWrap, words, QPlainTextEdit::WidgetWidth, kWords, kOn},
      {"unwrapped, a long line without a blank", QPlainTextEdit::NoWrap, longRun, QPlainTextEdit::WidgetWidth,
       kAnywhere, kOn},
  };
  enum TWay { kSet, kPaste, kUndo };
  for (const TCase& c : cases) {
    for (TWay way : {kSet, kPaste, kUndo}) {
      SCOPED_TRACE(::testing::Message() << c.Name << ", way " << way);
      TAdvancedMemo memo;
      memo.setLineWrapMode(c.Set);
      memo.resize(300, 200);
      memo.show();
      QApplication::processEvents();
      if (way == kSet) {
        memo.setPlainText(c.Text);
      } else {
        QApplication::clipboard()->setText(c.Text);
        memo.setFocus();
        Key(&memo, Qt::Key_V, Qt::ControlModifier);
      }
      if (way == kUndo) {
        Key(&memo, Qt::Key_A, Qt::ControlModifier);
        Key(&memo, Qt::Key_Delete, Qt::NoModifier);
        QApplication::processEvents();
        ASSERT_TRUE(memo.toPlainText().isEmpty());
        EXPECT_EQ(memo.lineWrapMode(), c.Set);
        EXPECT_EQ(memo.wordWrapMode(), kWords);
        Key(&memo, Qt::Key_Z, Qt::ControlModifier);
      }
      QApplication::processEvents();
      EXPECT_EQ(memo.toPlainText(), c.Text);
      EXPECT_EQ(memo.lineWrapMode(), c.Line);
      EXPECT_EQ(memo.wordWrapMode(), c.Word);
      EXPECT_EQ(memo.WrapsLongLines(), c.Line != c.Set || c.Word != kWords);
      EXPECT_EQ(memo.verticalScrollBarPolicy(), c.ScrollBar);
      // Gone, the field wraps as it was set to.
      memo.setPlainText(QStringLiteral("short"));
      QApplication::processEvents();
      EXPECT_EQ(memo.lineWrapMode(), c.Set);
      EXPECT_EQ(memo.wordWrapMode(), kWords);
      EXPECT_FALSE(memo.WrapsLongLines());
      EXPECT_EQ(memo.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    }
  }
}

// A text about to come in is measured by the lines the document makes of it:
// short lines ended by CR, the paragraph separator or a frame mark are no
// long line, however long the text, and the field keeps its wrap (one it took
// meanwhile laid out millions of short lines for a wrap they did not need).
TEST_F(ZoomMemo, ShortLinesByEveryBlockEndAreNoLongLine) {
  const QChar ends[] = {u'\n', u'\r', QChar(0x2029), QChar(0xFDD0), QChar(0xFDD1)};
  const qsizetype chars = TAdvancedMemo::kLongLineChars * 2;
  for (const QChar end : ends) {
    SCOPED_TRACE(static_cast<int>(end.unicode()));
    QString text;
    while (text.size() < chars) text += QStringLiteral("ab") + end;
    TAdvancedMemo memo;
    memo.setLineWrapMode(QPlainTextEdit::NoWrap);
    memo.PrepareForText(text);
    EXPECT_FALSE(memo.WrapsLongLines());
    // The same characters on one line are a long line.
    text.replace(end, u'x');
    memo.PrepareForText(text);
    EXPECT_TRUE(memo.WrapsLongLines());
  }
}

// The scroll bar that comes with the wrap for long lines narrows the field
// as the text goes in: the text is laid out at that width from the start,
// not first at the width without the scroll bar and again once the width
// settles (a second layout of a line of megabytes, with its memory).
TEST_F(ZoomMemo, TheWrapForLongLinesTakesItsWidthAtOnce) {
  struct TCase {
    const char* Name;
    QPlainTextEdit::LineWrapMode Set;
    QString Text;
  };
  QString words;
  while (words.size() <= TAdvancedMemo::kLongLineChars) words += QStringLiteral("lorem ipsum ");
  const TCase cases[] = {
      {"wrapped, a long run", QPlainTextEdit::WidgetWidth, QString(TAdvancedMemo::kLongRunChars * 3, u'x')},
      {"unwrapped, a long line of words", QPlainTextEdit::NoWrap, words},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TAdvancedMemo memo;
    memo.setLineWrapMode(c.Set);
    memo.resize(300, 200);
    memo.show();
    QApplication::processEvents();
    const int wide = memo.viewport()->width();
    memo.setPlainText(c.Text);
    ASSERT_TRUE(memo.WrapsLongLines() || c.Set == QPlainTextEdit::WidgetWidth);
    ASSERT_EQ(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    ASSERT_LT(memo.viewport()->width(), wide);
    // The lines were laid out at the narrower width.
    const QTextLayout* lines = memo.document()->firstBlock().layout();
    ASSERT_GT(lines->lineCount(), 1);
    EXPECT_LE(lines->lineAt(0).width(), memo.viewport()->width() - 2 * memo.document()->documentMargin())
        << "wide " << wide;
  }
}

// Wrap modes given to the field while it wraps a long line at any character
// are the ones it comes back to.
TEST_F(ZoomMemo, WrapModesSetMeanwhileAreTheOnesThatComeBack) {
  TAdvancedMemo memo;
  memo.setWordWrapMode(QTextOption::WordWrap);
  memo.resize(300, 200);
  memo.show();
  memo.setPlainText(QString(TAdvancedMemo::kLongRunChars + 1, u'x'));
  QApplication::processEvents();
  ASSERT_EQ(memo.lineWrapMode(), QPlainTextEdit::WidgetWidth);
  ASSERT_EQ(memo.wordWrapMode(), QTextOption::WrapAnywhere);
  // As a window does whose table wraps in one language and not in another.
  memo.setLineWrapMode(QPlainTextEdit::NoWrap);
  memo.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  memo.setPlainText(QStringLiteral("short"));
  QApplication::processEvents();
  EXPECT_EQ(memo.lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(memo.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
  EXPECT_FALSE(memo.WrapsLongLines());
}

// While a field holds a long line, a width that keeps changing is laid out
// once it stays; a field of short lines follows every width at once.
TEST_F(ZoomMemo, LongLinesAreLaidOutOnceTheWidthStays) {
  for (const bool longLine : {false, true}) {
    SCOPED_TRACE(longLine);
    TAdvancedMemo memo;
    memo.resize(300, 200);
    memo.show();
    memo.setPlainText(longLine ? QString(TAdvancedMemo::kLongRunChars + 1, u'x') : QStringLiteral("ab cd"));
    QApplication::processEvents();
    auto lineWidth = [&] { return memo.document()->firstBlock().layout()->lineAt(0).width(); };
    const qreal before = lineWidth();
    // Resized without the event loop running in between, as a drag's steps
    // come while the field is busy.
    for (int i = 1; i <= 20; ++i) memo.resize(300 + 10 * i, 200);
    if (longLine) {
      EXPECT_EQ(lineWidth(), before);
      EXPECT_TRUE(WaitFor([&] { return lineWidth() > before + 150; }));
    } else {
      EXPECT_GT(lineWidth(), before + 150);
    }
    EXPECT_EQ(memo.horizontalScrollBar()->maximum(), 0);
    if (!longLine) continue;
    // Resized and back before the width settled: the lines stay as they are.
    QApplication::processEvents();
    int relayouts = 0;
    QObject::connect(memo.document()->documentLayout(), &QAbstractTextDocumentLayout::update,
                     [&relayouts] { ++relayouts; });
    const QSize size = memo.size();
    memo.resize(size.width() + 50, size.height());
    memo.resize(size);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 3 * TAdvancedMemo::kResizeSettleMs) QApplication::processEvents();
    EXPECT_EQ(relayouts, 0);
    // A view at the end stays at the end through a new width, with the caret
    // there and without it.
    for (const bool caretAtEnd : {true, false}) {
      SCOPED_TRACE(caretAtEnd);
      QTextCursor cursor(memo.document());
      if (caretAtEnd) cursor.movePosition(QTextCursor::End);
      memo.setTextCursor(cursor);
      memo.verticalScrollBar()->setValue(memo.verticalScrollBar()->maximum());
      memo.resize(memo.width() - 60, memo.height());
      ASSERT_TRUE(WaitFor([&] { return relayouts > 0; }));
      QApplication::processEvents();
      EXPECT_EQ(memo.verticalScrollBar()->value(), memo.verticalScrollBar()->maximum());
      relayouts = 0;
    }
  }
}

// The caret's long line in the focused field keeps its layout, through every
// edit of it, and gives it up when the caret or the focus leaves it. After
// each step the layout shows the text the field holds: a click on the
// caret's place puts the caret there. The memo goes with a layout kept.
TEST_F(ZoomMemo, TheCaretsLongLineKeepsItsLayoutWhileTheFieldHasTheFocus) {
  QWidget window;
  auto* memo = new TAdvancedMemo(&window);
  auto* other = new TAdvancedMemo(&window);
  memo->setGeometry(0, 0, 300, 200);
  other->setGeometry(0, 210, 300, 50);
  window.resize(300, 260);
  window.show();
  QApplication::setActiveWindow(&window);
  memo->setFocus();
  ASSERT_TRUE(WaitFor([&] { return memo->hasFocus(); }));
  const QString longLine(TAdvancedMemo::kKeepLayoutChars + 5000, u'x');
  memo->setPlainText(QStringLiteral("short\n") + longLine + QStringLiteral("\nshort"));
  QTextDocument* document = memo->document();
  auto kept = [&](int line) { return document->findBlockByNumber(line).layout()->cacheEnabled(); };
  auto moveTo = [&](int position) {
    QTextCursor cursor(document);
    cursor.setPosition(position);
    memo->setTextCursor(cursor);
  };
  auto caretShownWhereItIs = [&] {
    memo->ensureCursorVisible();
    QApplication::processEvents();
    return memo->cursorForPosition(memo->cursorRect().center()).position() == memo->textCursor().position();
  };
  EXPECT_FALSE(kept(1)) << "the caret is in the first line";
  moveTo(6 + 7000);
  EXPECT_TRUE(kept(1));
  EXPECT_TRUE(caretShownWhereItIs());

  struct TStep {
    const char* Name;
    std::function<void()> Do;
  };
  const TStep steps[] = {
      {"typed", [&] { Key(memo, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")); }},
      {"split", [&] { Key(memo, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); }},
      {"joined", [&] { Key(memo, Qt::Key_Backspace, Qt::NoModifier); }},
      {"undone", [&] { memo->undo(); }},
      {"redone", [&] { memo->redo(); }},
      {"line deleted",
       [&] {
         QTextCursor cursor(document->findBlockByNumber(1));
         cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
         cursor.removeSelectedText();
         memo->setTextCursor(cursor);
       }},
      {"deletion undone", [&] { memo->undo(); }},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Name);
    step.Do();
    const QTextBlock line = memo->textCursor().block();
    EXPECT_EQ(line.layout()->cacheEnabled(), line.length() > TAdvancedMemo::kKeepLayoutChars);
    EXPECT_TRUE(caretShownWhereItIs());
  }
  ASSERT_EQ(document->blockCount(), 3);
  moveTo(2);
  EXPECT_FALSE(kept(1)) << "the caret left the line";
  moveTo(document->findBlockByNumber(1).position() + 100);
  ASSERT_TRUE(kept(1));
  other->setFocus();
  ASSERT_TRUE(WaitFor([&] { return other->hasFocus(); }));
  EXPECT_FALSE(kept(1)) << "the focus left the field";
  memo->setFocus();
  ASSERT_TRUE(WaitFor([&] { return memo->hasFocus(); }));
  EXPECT_TRUE(kept(1));
  // The text replaced, then the memo gone, each with a layout kept.
  memo->setPlainText(longLine);
  memo->moveCursor(QTextCursor::End);
  EXPECT_TRUE(kept(0));
  EXPECT_TRUE(caretShownWhereItIs());
  delete memo;
}

// Unwrapped lines aligned right, as a right-to-left table is, end at one
// edge: the field's right edge when they are narrower than the field, else
// the widest line's, which the horizontal scroll bar reaches; the field
// shows the lines' ends first.
TEST_F(ZoomMemo, UnwrappedLinesAlignedRightShareOneEdgeThatScrollingReaches) {
  QApplication::setLayoutDirection(Qt::RightToLeft);
  TAdvancedMemo memo;
  memo.setLineWrapMode(QPlainTextEdit::NoWrap);
  QTextOption option = memo.document()->defaultTextOption();
  option.setTextDirection(Qt::RightToLeft);
  option.setAlignment(Qt::AlignRight);
  memo.document()->setDefaultTextOption(option);
  QStringList lines;
  for (int i = 0; i < 12; ++i) lines << QString(4 + 9 * i, QChar(0x0628)) + QStringLiteral(" %1").arg(i);
  memo.setPlainText(lines.join(u'\n'));
  memo.resize(200, 300);
  memo.show();
  QApplication::processEvents();
  auto rightEdges = [&] {
    std::vector<qreal> edges;
    for (QTextBlock block = memo.document()->firstBlock(); block.isValid(); block = block.next()) {
      memo.document()->documentLayout()->blockBoundingRect(block);
      const QRectF text = block.layout()->lineAt(0).naturalTextRect();
      edges.push_back(text.right());
      EXPECT_GE(text.left(), 0) << block.blockNumber();
    }
    return edges;
  };
  const qreal margin = memo.document()->documentMargin();
  const qreal documentWidth = memo.document()->documentLayout()->documentSize().width();
  ASSERT_GT(documentWidth, memo.viewport()->width()) << "lines wider than the field";
  for (const qreal edge : rightEdges()) EXPECT_NEAR(edge, documentWidth - margin, 0.5);
  EXPECT_GT(memo.horizontalScrollBar()->maximum(), 0);
  // The lines' ends, where right-to-left lines begin, are in view.
  EXPECT_NEAR(memo.cursorRect(QTextCursor(memo.document()->firstBlock())).center().x(),
              memo.viewport()->width() - margin, 2);
  // Wider than every line: the field's edge.
  memo.resize(static_cast<int>(documentWidth) + 200, 300);
  QApplication::processEvents();
  for (const qreal edge : rightEdges()) EXPECT_NEAR(edge, memo.viewport()->width() - margin, 0.5);
  EXPECT_EQ(memo.horizontalScrollBar()->maximum(), 0);
  QApplication::setLayoutDirection(Qt::LeftToRight);
}
