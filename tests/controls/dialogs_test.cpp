/*
 * Tests the dialog functions in three ways. Headless tests install a recording TDialogHandler
 * through TScopedDialogHandler, so each call is stored as a TCall and answered with a preset
 * value. Layout tests use a fixed measurer, so every pixel position can be worked out by hand.
 * Window tests register a callback with OnNextModal that inspects and closes the next modal window
 * before the dialog function returns. The message box tests check that the word joiners (U+2060)
 * and isolates (U+2066, U+2069) that SetMessageBoxText puts into the shown text never reach a
 * copy. Tests that change the global layout direction set it back to left-to-right at their end,
 * so later tests start the same way.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>
#include <cstring>

#include "controls/dialog_layout.h"
#include "controls/dialogs.h"
#include "controls/zoom_memo.h"
#include "controls_test_app.h"
#include "foundation/qt/qt_strings.h"

namespace {

// Every character 7 pixels wide, every line 15 high.
class TFixedMeasurer : public TTextMeasurer {
 public:
  // Counts bytes, not characters, so the layout tests pass only ASCII to it; "Cancel" measures 6 ×
  // 7 = 42.
  int32_t TextWidth(std::string_view text) const override { return 7 * static_cast<int32_t>(text.size()); }
  // The same height for any text, so a message of n lines is n × 15 high, which the expected
  // rectangles below rely on.
  int32_t TextHeight(std::string_view) const override { return 15; }
};

// Stores every call in order and answers each Confirmation with confirmationAnswer and each Input
// with inputAnswer, so one instance can serve several calls in a test.
struct TRecordingHandler : TDialogHandler {
  struct TCall {
    // Fields are shared between call kinds: text holds the message, question or prompt, and
    // button1 to button3 hold the captions in the order they were passed. For Input, button3 holds
    // the first item instead.
    std::string what, caption, text, button1, button2, button3, defaultText;
    int32_t kind = 0;
    // Holds the system argument of Confirmation and the password argument of Input; it is false
    // for Notification.
    bool flag = false;
  };
  std::vector<TCall> calls;
  // Yes by default; a test changes it before each call to check how the caller maps every answer.
  int32_t confirmationAnswer = kModalResultYes;
  std::string inputAnswer = "typed";

  // Only the single caption is kept, in button1; the other caption fields stay empty.
  void Notification(const std::string& caption, const std::string& message, const std::string& button) override {
    calls.push_back({"notification", caption, message, button, "", "", "", 0, false});
  }
  int32_t Confirmation(const std::string& caption, const std::string& question, const std::string& yes,
                       const std::string& no, const std::string& cancel, bool system) override {
    // The cancel caption lands in button3, so a test can tell the marker for "no cancel button"
    // apart from an empty caption.
    calls.push_back({"confirmation", caption, question, yes, no, cancel, "", 0, system});
    return confirmationAnswer;
  }
  std::string Input(const std::string& caption, const std::string& prompt, const std::string& ok,
                    const std::string& cancel, const std::string& defaultText, const TStrArray& items, int32_t kind,
                    bool password) override {
    // Only the first item is recorded, or "" when there are none; that is enough to see that the
    // items were passed through.
    calls.push_back({"input", caption, prompt, ok, cancel, items.empty() ? "" : items[0], defaultText, kind, password});
    return inputAnswer;
  }
};

// Finds a button by its object name; it returns nullptr when the window has no such button, which
// the memo and confirmation tests check on purpose.
QPushButton* Button(QWidget* modal, const char* name) { return modal->findChild<QPushButton*>(QLatin1String(name)); }

}  // namespace

// A 399-character message is below the limit of 400 and goes to a notification, quoted, with an OK
// button. A message of exactly 400 characters switches to a memo input that holds the text
// unquoted and has no button captions. SV then shows a value in a notification captioned "String".
TEST(DialogsHeadless, NotificationOrMemoSwitchesAtTheLimit) {
  TRecordingHandler handler;
  TScopedDialogHandler scope(&handler);
  NotificationDialogOrMemo("Cap", std::string(399, 'a'), 400);
  NotificationDialogOrMemo("Cap", std::string(400, 'b'), 400);
  SV("value");
  ASSERT_EQ(handler.calls.size(), 3u);
  EXPECT_EQ(handler.calls[0].what, "notification");
  EXPECT_EQ(handler.calls[0].text, "\"" + std::string(399, 'a') + "\"");
  EXPECT_EQ(handler.calls[0].button1, "OK");
  EXPECT_EQ(handler.calls[1].what, "input");
  EXPECT_EQ(handler.calls[1].kind, kInputKindMemo);
  EXPECT_EQ(handler.calls[1].defaultText, std::string(400, 'b'));
  EXPECT_EQ(handler.calls[1].button1, "");
  EXPECT_EQ(handler.calls[1].button2, "");
  EXPECT_EQ(handler.calls[2].caption, "String");
  EXPECT_EQ(handler.calls[2].text, "\"value\"");
}

// Each case pairs an answer with ownWindow and the bool that should come back: only Yes gives
// true, and Cancel counts as No. The flag records the system-box choice, which is the opposite of
// ownWindow.
TEST(DialogsHeadless, ConfirmationFormsChooseTheWindowAndTheCancelButton) {
  TRecordingHandler handler;
  TScopedDialogHandler scope(&handler);
  struct TCase {
    int32_t answer;
    bool ownWindow;
    bool expected;
  } cases[] = {{kModalResultYes, true, true},  {kModalResultNo, true, false},  {kModalResultCancel, true, false},
               {kModalResultYes, false, true}, {kModalResultNo, false, false}, {kModalResultCancel, false, false}};
  for (const TCase& c : cases) {
    handler.calls.clear();
    handler.confirmationAnswer = c.answer;
    EXPECT_EQ(ConfirmationDialog("C", "Q?", "Y", "N", c.ownWindow), c.expected);
    ASSERT_EQ(handler.calls.size(), 1u);
    // The two-caption form passes the marker as its cancel caption, which means no cancel button.
    EXPECT_TRUE(IsNulMarker(handler.calls[0].button3));
    EXPECT_EQ(handler.calls[0].flag, !c.ownWindow);
  }
  handler.calls.clear();
  handler.confirmationAnswer = kModalResultCancel;
  // The form with a cancel caption returns the handler's answer itself, so Cancel comes back as
  // kModalResultCancel rather than being folded into false.
  EXPECT_EQ(ConfirmationDialog("C", "Q?", "Y", "N", "", true), kModalResultCancel);
  EXPECT_EQ(handler.calls[0].button3, "");  // an empty caption still asks for a cancel button
  EXPECT_FALSE(handler.calls[0].flag);
}

// Each input function passes its own kind. InputEdit's last argument reaches the handler as the
// password flag, and the combo box's items are passed along, so the first item shows up in
// button3.
TEST(DialogsHeadless, InputFunctionsPassTheirKind) {
  TRecordingHandler handler;
  TScopedDialogHandler scope(&handler);
  EXPECT_EQ(InputEdit("C", "P", "OK", "Cancel", "d", true), "typed");
  EXPECT_EQ(InputComboBox("C", "P", "OK", "Cancel", "d", {"one", "two"}), "typed");
  EXPECT_EQ(InputMemo("C", "P", "OK", "Cancel", "d"), "typed");
  ASSERT_EQ(handler.calls.size(), 3u);
  EXPECT_EQ(handler.calls[0].kind, kInputKindEdit);
  EXPECT_TRUE(handler.calls[0].flag);
  EXPECT_EQ(handler.calls[1].kind, kInputKindComboBox);
  EXPECT_EQ(handler.calls[1].button3, "one");
  EXPECT_FALSE(handler.calls[1].flag);
  EXPECT_EQ(handler.calls[2].kind, kInputKindMemo);
}

// Worked numbers: the margin is 14 and two prompt lines are 2 × 15 high, plus an 8-pixel gap, so
// the edit's top is 52. The edit spans 300 - 28 = 272, the 23 passed in is its height, and the
// client width comes out at 300 here.
TEST(DialogLayout, TwoLinePromptPlacesTheEditTwoLinesBelow) {
  TFixedMeasurer m;
  TDialogLayout layout = LayoutInputDialog("first\r\nsecond", "OK", "Cancel", {}, kInputKindEdit, 23, m);
  EXPECT_EQ(layout.LineCount, 2);
  EXPECT_EQ(layout.Input, (TDialogRect{14, 14 + 2 * 15 + 8, 300 - 28, 23}));
  // Buttons 85 wide (the minimum), cancel at the right edge, OK 10 left of it.
  EXPECT_EQ(layout.CancelButton, (TDialogRect{300 - 14 - 85, layout.Input.Bottom() + 14, 85, 27}));
  EXPECT_EQ(layout.ConfirmButton.Left, 300 - 14 - 2 * 85 - 10);
  // The bottom margin below an input window's buttons is 12, not the 14 used on the other sides.
  EXPECT_EQ(layout.ClientHeight, layout.CancelButton.Top + 27 + 12);
  // Without a cancel caption only OK, at the right edge.
  layout = LayoutInputDialog("p", "OK", "", {}, kInputKindEdit, 23, m);
  EXPECT_EQ(layout.CancelButton.Width, 0);
  EXPECT_EQ(layout.ConfirmButton.Left, 300 - 14 - 85);
}

// The prompt is trimmed of blank lines and spaces when counting lines, so it measures one line,
// but MessageText keeps it as given. A 40-character item widens the list: 40 × 7 + 80 = 360 is the
// client width.
TEST(DialogLayout, PromptIsMeasuredTrimmedAndItemsWidenTheList) {
  TFixedMeasurer m;
  TDialogLayout layout =
      LayoutInputDialog("\r\n  prompt  \r\n", "OK", "Cancel", {std::string(40, 'x')}, kInputKindComboBox, 25, m);
  EXPECT_EQ(layout.LineCount, 1);
  EXPECT_EQ(layout.ClientWidth, 40 * 7 + 80);
  EXPECT_EQ(layout.MessageText, "\r\n  prompt  \r\n");
  // A memo input is 140 high, and its buttons sit 10 below it instead of the 14 used under an
  // edit.
  layout = LayoutInputDialog("p", "OK", "", {}, kInputKindMemo, 25, m);
  EXPECT_EQ(layout.Input.Height, 140);
  EXPECT_EQ(layout.ConfirmButton.Top, layout.Input.Bottom() + 10);
}

// Forty words make 199 characters, which are wrapped into three lines of at most 80 characters
// each. The client width is the widest line × 7 + 50, but never below 350.
TEST(DialogLayout, LongQuestionIsWrappedAfterEightyCharacters) {
  TFixedMeasurer m;
  std::string question;
  for (int i = 0; i < 40; ++i) question += "word ";
  question.pop_back();  // 199 characters
  TDialogLayout layout = LayoutConfirmationDialog(question, "Yes", "No", NulMarker(), m);
  ASSERT_EQ(layout.LineCount, 3);
  int32_t widest = 0;
  size_t start = 0;
  // Runs while start <= size so the last line, which has no '\n', is measured too; start = end + 1
  // steps past each line break.
  while (start <= layout.MessageText.size()) {
    size_t end = layout.MessageText.find('\n', start);
    if (end == std::string::npos) end = layout.MessageText.size();
    EXPECT_LE(end - start, 80u);
    widest = std::max(widest, static_cast<int32_t>(end - start));
    start = end + 1;
  }
  EXPECT_EQ(layout.ClientWidth, std::max(350, widest * 7 + 50));
  // The buttons' top is 14 + 3 × 15 + 16 = 75: the message lines, then a 16-pixel gap.
  EXPECT_EQ(layout.ConfirmButton.Top, 14 + 3 * 15 + 16);
  // Both buttons take the width of the wider caption, "Yes" with 3 characters, so w = 3 × 7 + 40 =
  // 61 even for "No".
  int32_t w = 3 * 7 + 40;
  EXPECT_EQ(layout.NoButton.Left, layout.ClientWidth - 14 - w);
  EXPECT_EQ(layout.ConfirmButton.Left, layout.ClientWidth - 14 - 2 * w - 10);
  // With a cancel caption the two move one button to the left.
  layout = LayoutConfirmationDialog("Q", "Yes", "No", "", m);
  EXPECT_EQ(layout.ClientWidth, 350);
  EXPECT_EQ(layout.CancelButton.Left, 350 - 14 - w);
  EXPECT_EQ(layout.NoButton.Left, 350 - 14 - 2 * w - 10);
  EXPECT_EQ(layout.ConfirmButton.Left, 350 - 14 - 3 * w - 20);
}

// Each 30-character caption makes a button 250 wide. Two of them need 14 + 250 + 10 + 250 + 14 =
// 538 pixels, more than 350, so the window grows until the first button starts at the left margin.
TEST(DialogLayout, WideCaptionsWidenTheWindowInsteadOfLeavingIt) {
  TFixedMeasurer m;
  std::string wide(30, 'W');  // 210 + 40 pixels per button
  TDialogLayout layout = LayoutConfirmationDialog("Q", wide, wide, "Cancel", m);
  EXPECT_EQ(layout.ConfirmButton.Left, 14);
  // A long cancel caption is measured too.
  layout = LayoutConfirmationDialog("Q", "Yes", "No", wide, m);
  EXPECT_EQ(layout.CancelButton.Width, 30 * 7 + 40);
  EXPECT_EQ(layout.ConfirmButton.Left, 14);
  // An empty message still takes one line: the height is 14 + 15 + 8 + 27 + 14 = 78, with a
  // 60-character caption setting the width.
  layout = LayoutNotificationDialog("", wide + wide, m);
  EXPECT_EQ(layout.ConfirmButton.Left, 14);
  EXPECT_EQ(layout.ClientHeight, 14 + 15 + 8 + 27 + 14);
}

class DialogWindows : public ::testing::Test {
 protected:
  // The window tests need the shared application object before any widget is made.
  void SetUp() override { ControlsTestApp(); }
};

// The callback runs while InputEdit's window is open. Clearing the edit and pressing OK must give
// "", which differs from the one-character marker that Cancel returns.
TEST_F(DialogWindows, InputEditGivesEmptyTextOnOkAndTheMarkerOnCancel) {
  OnNextModal([](QWidget* modal) {
    auto* edit = modal->findChild<QLineEdit*>(QLatin1String(kDialogInputName));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("preset"));
    edit->clear();
    SaveScreenshot(modal, "input_edit");
    Button(modal, kDialogOkButtonName)->click();
  });
  EXPECT_EQ(InputEdit("Name", "Enter a name:", "OK", "Cancel", "preset", false), "");

  OnNextModal([](QWidget* modal) { Button(modal, kDialogCancelButtonName)->click(); });
  std::string cancelled = InputEdit("Name", "Enter a name:", "OK", "Cancel", "preset", false);
  EXPECT_EQ(cancelled, NulMarker());
  EXPECT_EQ(cancelled.size(), 1u);

  // Escape counts as Cancel.
  OnNextModal<QDialog>([](QDialog* modal) { modal->reject(); });
  EXPECT_EQ(InputEdit("Name", "p", "OK", "Cancel", "x", false), NulMarker());
}

// A short prompt does not cut a long title: the window is as wide as its title
// and the title bar's icon and buttons.
TEST_F(DialogWindows, InputWindowIsWideEnoughForItsTitle) {
  // A long title over a short prompt: the window must be at least as wide as the title in bold
  // plus 100 pixels for the title bar's icon and buttons.
  const QString title = QStringLiteral("Zufallsliste Zahlen (von X bis Y) – Liste de nombres aléatoires");
  OnNextModal([title](QWidget* modal) {
    QFont bold = modal->font();
    bold.setBold(true);
    EXPECT_GE(modal->width(), QFontMetrics(bold).horizontalAdvance(title) + 100);
    auto* edit = modal->findChild<QLineEdit*>(QLatin1String(kDialogInputName));
    ASSERT_NE(edit, nullptr);
    // The buttons keep to the right edge, the edit spans the window.
    EXPECT_GE(edit->width(), modal->width() - 2 * kDialogMargin - 2);
    EXPECT_LE(Button(modal, kDialogCancelButtonName)->geometry().right(), modal->width() - kDialogMargin + 1);
    Button(modal, kDialogOkButtonName)->click();
  });
  // OK on an untouched edit returns the preset text.
  EXPECT_EQ(InputEdit(FromQString(title), "From - to:", "OK", "Cancel", "1-10", false), "1-10");
}

// The edit shows one star for each typed character, while the function returns the plain text.
TEST_F(DialogWindows, PasswordEditMasksWithStarsAndReturnsTheText) {
  OnNextModal([](QWidget* modal) {
    auto* edit = modal->findChild<QLineEdit*>(QLatin1String(kDialogInputName));
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    edit->setText(QStringLiteral("s3cret"));
    EXPECT_EQ(edit->displayText(), QStringLiteral("******"));
    Button(modal, kDialogOkButtonName)->click();
  });
  EXPECT_EQ(InputEdit("Password", "Password:", "OK", "Cancel", "", true), "s3cret");
}

// The window version of the two-line layout test, using the label font's real line height instead
// of 15. geometry().right() + 1 is the exclusive right edge, so it is compared with width - 14.
TEST_F(DialogWindows, TwoLinePromptLayout) {
  OnNextModal([](QWidget* modal) {
    auto* label = modal->findChild<QLabel*>(QLatin1String(kDialogMessageName));
    auto* edit = modal->findChild<QLineEdit*>(QLatin1String(kDialogInputName));
    int lineHeight = label->fontMetrics().height();
    EXPECT_EQ(label->pos(), QPoint(14, 14));
    EXPECT_EQ(edit->y(), 14 + 2 * lineHeight + 8);
    EXPECT_EQ(edit->x(), 14);
    EXPECT_EQ(edit->width(), modal->width() - 28);
    auto* ok = Button(modal, kDialogOkButtonName);
    auto* cancel = Button(modal, kDialogCancelButtonName);
    EXPECT_EQ(cancel->geometry().right() + 1, modal->width() - 14);
    EXPECT_EQ(ok->geometry().right() + 1 + 10, cancel->x());
    EXPECT_EQ(ok->y(), edit->geometry().bottom() + 1 + 14);
    EXPECT_EQ(modal->height(), ok->y() + 27 + 12);
    SaveScreenshot(modal, "input_two_lines");
    Button(modal, kDialogOkButtonName)->click();
  });
  EXPECT_EQ(InputEdit("Two lines", "First line of the prompt\r\nsecond line", "OK", "Cancel", "abc", false), "abc");
}

// The combo box is not editable and starts at the first item. Picking the second one returns
// "beta", and the default text takes no part in the choice.
TEST_F(DialogWindows, ComboBoxGivesTheSelectedItem) {
  OnNextModal([](QWidget* modal) {
    auto* combo = modal->findChild<QComboBox*>(QLatin1String(kDialogInputName));
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_FALSE(combo->isEditable());
    combo->setCurrentIndex(1);
    SaveScreenshot(modal, "input_combo");
    Button(modal, kDialogOkButtonName)->click();
  });
  EXPECT_EQ(InputComboBox("Pick", "Choose:", "OK", "Cancel", "ignored", {"alpha", "beta", "gamma"}), "beta");
  // With no items the list is empty and OK gives "".
  OnNextModal([](QWidget* modal) {
    EXPECT_EQ(modal->findChild<QComboBox*>(QLatin1String(kDialogInputName))->count(), 0);
    Button(modal, kDialogOkButtonName)->click();
  });
  EXPECT_EQ(InputComboBox("Pick", "Choose:", "OK", "Cancel", "", {}), "");
}

// A memo with empty captions shows only OK. All extra height from a resize goes to the memo: 50
// more pixels take it from 140 to 190, and OK stays 14 from the right edge.
TEST_F(DialogWindows, MemoWindowIsResizableAndReturnsItsLines) {
  OnNextModal([](QWidget* modal) {
    auto* memo = modal->findChild<TAdvancedMemo*>(QLatin1String(kDialogInputName));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->height(), 140);
    auto* ok = Button(modal, kDialogOkButtonName);
    EXPECT_EQ(Button(modal, kDialogCancelButtonName), nullptr);
    QSize before = modal->size();
    modal->resize(before.width() + 100, before.height() + 50);
    // Lets the resize be handled so the layout has been applied before it is measured.
    QApplication::processEvents();
    EXPECT_EQ(memo->height(), 190);
    EXPECT_EQ(ok->geometry().right() + 1, modal->width() - 14);
    SaveScreenshot(modal, "memo_viewer");
    ok->click();
  });
  std::string longText;
  for (int i = 0; i < 30; ++i) longText += "line " + std::to_string(i) + "\n";
  // Passes an empty OK caption, but the window still shows an OK button, which the callback
  // clicks.
  InputMemo("Long text", "", "", "", longText);
  OnNextModal([](QWidget* modal) {
    auto* memo = modal->findChild<TAdvancedMemo*>(QLatin1String(kDialogInputName));
    memo->SetText("a\nb");
    Button(modal, kDialogOkButtonName)->click();
  });
  // The memo's lines come back joined with "\n".
  EXPECT_EQ(InputMemo("Memo", "Lines:", "OK", "Cancel", ""), "a\nb");
}

// Escape gives No when there is no cancel button and Cancel when there is one; each button maps to
// its own result.
TEST_F(DialogWindows, OwnConfirmationWindowResults) {
  struct TCase {
    const char* click;  // nullptr: Escape
    bool withCancel;
    int32_t expected;
  } cases[] = {
      {kDialogYesButtonName, false, kModalResultYes},
      {kDialogNoButtonName, false, kModalResultNo},
      {nullptr, false, kModalResultNo},
      {kDialogYesButtonName, true, kModalResultYes},
      {kDialogNoButtonName, true, kModalResultNo},
      {kDialogCancelButtonName, true, kModalResultCancel},
      {nullptr, true, kModalResultCancel},
  };
  for (const TCase& c : cases) {
    OnNextModal([c](QWidget* modal) {
      EXPECT_EQ(Button(modal, kDialogCancelButtonName) != nullptr, c.withCancel);
      if (c.withCancel) SaveScreenshot(modal, "confirmation_three_buttons");
      if (c.click != nullptr) {
        Button(modal, c.click)->click();
      } else {
        static_cast<QDialog*>(modal)->reject();
      }
    });
    EXPECT_EQ(ConfirmationDialogGeneral("Question", "Delete the file?", "Yes", "No",
                                        c.withCancel ? std::string("Cancel") : NulMarker()),
              c.expected);
  }
  // The bool form with its own window: Yes gives true.
  OnNextModal([](QWidget* modal) { Button(modal, kDialogYesButtonName)->click(); });
  EXPECT_TRUE(ConfirmationDialog("Q", "Sure?", "Yes", "No", true));
}

// The loop keeps the trailing blank, 200 characters in all, which still wraps into three lines, so
// the label holds two line breaks.
TEST_F(DialogWindows, LongQuestionWindowIsWrapped) {
  std::string question;
  for (int i = 0; i < 40; ++i) question += "word ";
  OnNextModal([](QWidget* modal) {
    auto* label = modal->findChild<QLabel*>(QLatin1String(kDialogMessageName));
    EXPECT_EQ(label->text().count(QLatin1Char('\n')), 2);
    SaveScreenshot(modal, "confirmation_wrapped");
    Button(modal, kDialogNoButtonName)->click();
  });
  EXPECT_FALSE(ConfirmationDialog("Q", question, "Yes", "No", true));
}

// The system question box has only two buttons when given the marker. Its buttons carry the same
// object names as the program's own window, so each click maps back to a modal result.
// ConfirmationDialog with ownWindow false goes through this box.
TEST_F(DialogWindows, SystemQuestionBoxMapsItsButtonsBack) {
  OnNextModal([](QWidget* modal) {
    EXPECT_EQ(modal->findChildren<QPushButton*>().size(), 2);
    SaveScreenshot(modal, "question_box");
    Button(modal, kDialogNoButtonName)->click();
  });
  EXPECT_EQ(ConfirmationDialogSystem("Q", "Really?", "Yes", "No", NulMarker()), kModalResultNo);
  OnNextModal([](QWidget* modal) { Button(modal, kDialogCancelButtonName)->click(); });
  EXPECT_EQ(ConfirmationDialog("Q", "Really?", "Yes", "No", "Cancel", false), kModalResultCancel);
  OnNextModal([](QWidget* modal) { Button(modal, kDialogYesButtonName)->click(); });
  EXPECT_TRUE(ConfirmationDialog("Q", "Really?", "Yes", "No", false));
}

// The notification window is 330 wide here, with OK 14 from the right edge and a 14-pixel bottom
// margin.
TEST_F(DialogWindows, NotificationWindow) {
  OnNextModal([](QWidget* modal) {
    auto* ok = Button(modal, kDialogOkButtonName);
    EXPECT_EQ(modal->width(), 330);
    EXPECT_EQ(ok->geometry().right() + 1, 330 - 14);
    EXPECT_EQ(modal->height(), ok->y() + 27 + 14);
    SaveScreenshot(modal, "notification");
    ok->click();
  });
  NotificationDialog("Note", "The file was saved.\nSecond line.", "OK");
}

namespace {

// Where the character at index stands on the line, laid out as the label lays out its text.
qreal CharacterX(const QString& line, qsizetype index, const QFont& font, Qt::LayoutDirection direction) {
  // Lays the line out as a single unbounded line with only the direction set, the way a label lays
  // out one line of its text.
  QTextLayout layout(line, font);
  QTextOption option;
  option.setTextDirection(direction);
  layout.setTextOption(option);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  // The glyph runs for just the one character. When it has no glyph, -1 is returned.
  const QList<QGlyphRun> glyphs = layout.glyphRuns(static_cast<int>(index), 1);
  if (glyphs.isEmpty() || glyphs.first().positions().isEmpty()) return -1;
  return glyphs.first().positions().first().x();
}

// A right-to-left message holding a path on a line of its own and a web address inside a sentence.
constexpr const char* kArabicMessageWithAddresses =
    "تعذر إنشاء الملف.\n\n/home/user/x.csv\nالتفاصيل في www.pellwick.example/syllabrix/help.";

// Each line of a shown message that holds one of its addresses reads from the
// address's first character to its last, left to right, as a label lays it out.
void ExpectAddressesInOrder(const QString& shown, const QFont& font, Qt::LayoutDirection direction) {
  // For each shown line that holds an address, the first occurrence of the address's first
  // character and the last occurrence of its last character stand for its two ends. The address
  // reads left to right when the first end lies to the left of the last.
  for (const QString& line : shown.split(QLatin1Char('\n'))) {
    for (const char* address : {"/home/user/x.csv", "www.pellwick.example/syllabrix/help"}) {
      QString bare = line;
      // Joiners stand between the address's characters in the shown line, so they are removed only
      // for the search; the indexes are still taken in the line as shown.
      bare.remove(QChar(0x2060));
      if (!bare.contains(QLatin1String(address))) continue;
      const qsizetype first = line.indexOf(QLatin1Char(address[0]));
      const qsizetype last = line.lastIndexOf(QLatin1Char(address[std::strlen(address) - 1]));
      EXPECT_LT(CharacterX(line, first, font, direction), CharacterX(line, last, font, direction)) << FromQString(line);
    }
  }
}

}  // namespace

// In a right-to-left program a path and an address keep their order in the
// program's own message window: each is set apart as a left-to-right run.
TEST_F(DialogWindows, RightToLeftNotificationKeepsPathsInOrder) {
  // The direction is global to the application, so it is set back below. An ASSERT failing inside
  // the callback only leaves the callback, so that reset still runs.
  QGuiApplication::setLayoutDirection(Qt::RightToLeft);
  OnNextModal([](QWidget* modal) {
    auto* label = modal->findChild<QLabel*>(QLatin1String(kDialogMessageName));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->layoutDirection(), Qt::RightToLeft);
    ExpectAddressesInOrder(label->text(), label->font(), label->layoutDirection());
    SaveScreenshot(modal, "notification_rtl_path");
    static_cast<QDialog*>(modal)->reject();
  });
  NotificationDialog("خطأ", kArabicMessageWithAddresses, "موافق");
  QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

// The same in a message box; what is copied from it is the message as given,
// without those marks.
TEST_F(DialogWindows, RightToLeftMessagesKeepPathsInOrderAndCopyAsWritten) {
  // The same message is set once in a right-to-left program and once in a left-to-right one.
  const std::string written = kArabicMessageWithAddresses;
  const struct {
    Qt::LayoutDirection Direction;
    const char* Name;
  } kDirections[] = {{Qt::RightToLeft, "message_box_rtl_path"}, {Qt::LeftToRight, "message_box_ltr_path"}};
  for (const auto& d : kDirections) {
    SCOPED_TRACE(d.Name);
    QGuiApplication::setLayoutDirection(d.Direction);
    QMessageBox box(QMessageBox::Critical, QStringLiteral("خطأ"), QString(), QMessageBox::Ok);
    SetMessageBoxText(box, written);
    EXPECT_EQ(box.textFormat(), Qt::PlainText);
    const QString shown = box.text();
    ExpectAddressesInOrder(shown, box.font(), d.Direction);
    if (d.Direction == Qt::LeftToRight) {
      // A left-to-right program adds no more than the joiners that keep an address whole.
      EXPECT_EQ(QString(shown).remove(QChar(0x2060)), ToQString(written));
      continue;
    }
    // In the right-to-left program the path is wrapped in isolates, which is checked once the
    // joiners are removed.
    EXPECT_TRUE(QString(shown).remove(QChar(0x2060)).contains(QStringLiteral("\u2066/home/user/x.csv\u2069")));
    OnNextModal([&](QWidget* modal) {
      SaveScreenshot(modal, d.Name);
      // A selection of the label copied with its Ctrl+C, and the whole text.
      QClipboard* clipboard = QGuiApplication::clipboard();
      QLabel* label = MessageLabel(modal, shown);
      ASSERT_NE(label, nullptr);
      // The selection starts after the blank line, at the path, and runs through its line end and
      // 20 characters into the next line. So it crosses a line break and holds both joiners and
      // isolates; the shown text has no "\r\n", so its indexes are used directly.
      const qsizetype from = shown.indexOf(QStringLiteral("\n\n")) + 2;
      const QString selection = shown.mid(from, shown.indexOf(QLatin1Char('\n'), from) - from + 20);
      label->setSelection(static_cast<int>(from), static_cast<int>(selection.size()));
      ASSERT_EQ(FromQString(label->selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'))),
                FromQString(selection));
      QString expected = selection;
      for (char16_t mark : {u'\u2060', u'\u2066', u'\u2069'}) expected.remove(QChar(mark));
      // The selection must hold marks; otherwise the copy check below would prove nothing.
      EXPECT_NE(expected, selection);
      // Clearing first means an older copy cannot match by chance.
      clipboard->clear();
      QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
      EXPECT_EQ(clipboard->text(), expected);
      EXPECT_TRUE(ToQString(written).contains(expected));
      label->setFocus();
      QTest::keyClick(label, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
      EXPECT_EQ(FromQString(clipboard->text()), written);
      static_cast<QMessageBox*>(modal)->accept();
    });
    box.exec();
    // Once the box is closed, the clipboard is the user's again.
    QGuiApplication::clipboard()->setText(shown);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), shown);
  }
  QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

namespace {

// The clipboard's text once it reads as expected or the wait is over, in
// UTF-8 so that a failure shows it.
std::string ClipboardText(const QString& expected) {
  // WaitFor gives the clipboard time to settle. The text returned is whatever is there when the
  // wait ends, so a failure prints what was actually copied.
  QClipboard* clipboard = QGuiApplication::clipboard();
  WaitFor([&] { return clipboard->text() == expected; });
  return FromQString(clipboard->text());
}

// Copies the label's selection with Ctrl+C.
std::string CopyWithCtrlC(QLabel* label, const QString& expected) {
  // Cleared first so that only this Ctrl+C can fill the clipboard.
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
  return ClipboardText(expected);
}

}  // namespace

// The label's copy turns a no-break space into a blank and a paragraph end
// into "\n", and keeps the joiners put between the characters of a path. The
// whole message or a part of it selected and copied with Ctrl+C is the written
// text all the same: its no-break spaces, its soft hyphens and its line ends,
// and no marks of the display. A copy that is not of the message keeps what it
// holds but the joiners and isolates the box put in.
TEST_F(DialogWindows, MessageBoxCopiesWhatIsSelectedAsWritten) {
  // Each message holds a path, which the box joins, and parts that cross no-break spaces, narrow
  // no-break spaces, soft hyphens, "\n" and "\r\n" line ends, and a plain-blank "1 000" next to
  // its no-break form.
  const struct {
    const char* Name;
    Qt::LayoutDirection Direction;
    const char* Written;
    // Selected one by one, each at its last place in the message.
    std::vector<const char*> Parts;
  } kMessages[] = {
      {"ru",
       Qt::LeftToRight,
       "Файл /tmp/teksty/slovar-2024.txt слишком велик: 213\u00A0900\u00A0000 байт.",
       {"/tmp/teksty/slovar-2024.txt", "213\u00A0900\u00A0000", "slovar-2024.txt слишком велик: 213\u00A0900"}},
      {"pl",
       Qt::LeftToRight,
       "Nie można wczytać pliku:\n/home/user/teksty/lista_slow.txt\n\nTekst ma 213\u00A0900\u00A0000 bajtów, a pole "
       "przyjmie najwyżej 1\u00A0000 bajtów; wpisano „1 000”.",
       {"/home/user/teksty/lista_slow.txt", "pliku:\n/home", "1\u00A0000", "1 000", "900\u00A0000 bajtów"}},
      {"fr",
       Qt::LeftToRight,
       "Ce fichier existe déjà\u00A0:\n/tmp/mots/liste.txt\n\nIl contient 1\u202F000\u202F000 de mots. Le fichier "
       "doit-il être écrasé\u00A0?",
       {"déjà\u00A0:\n/tmp/mots/liste.txt", "1\u202F000\u202F000", "écrasé\u00A0?", "/tmp/mots/liste.txt"}},
      {"en",
       Qt::LeftToRight,
       "The syl\u00ADlable list /tmp/words/list.txt could not be created.\r\nIt holds 213,900,000 bytes.",
       {"/tmp/words/list.txt", "created.\r\nIt", "syl\u00ADlable", "213,900,000"}},
      {"ar",
       Qt::RightToLeft,
       "تعذر إنشاء الملف\u00A0:\n/home/user/x.csv\nالحجم 213\u00A0900\u00A0000 بايت.",
       {"/home/user/x.csv", "الملف\u00A0:\n/home", "213\u00A0900"}},
  };
  QClipboard* clipboard = QGuiApplication::clipboard();
  for (const auto& m : kMessages) {
    SCOPED_TRACE(m.Name);
    QGuiApplication::setLayoutDirection(m.Direction);
    const QString written = QString::fromUtf8(m.Written);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Syllabrix"), QString(), QMessageBox::Ok);
    SetMessageBoxText(box, m.Written);
    const QString shown = box.text();
    // Each message shows a path joined, so that a copy has marks to leave out.
    ASSERT_TRUE(shown.contains(QChar(0x2060)));
    OnNextModal([&](QWidget* modal) {
      QLabel* label = MessageLabel(modal, shown);
      ASSERT_NE(label, nullptr);
      label->setFocus();
      QTest::keyClick(label, Qt::Key_A, Qt::ControlModifier);
      EXPECT_EQ(CopyWithCtrlC(label, written), m.Written);
      for (const char* p : m.Parts) {
        const QString part = QString::fromUtf8(p);
        SCOPED_TRACE(p);
        // lastIndexOf picks each part's last place in the written text, as the comment on Parts
        // requires.
        const qsizetype at = written.lastIndexOf(part);
        ASSERT_GE(at, 0);
        // Maps a written index to the shown text, skipping the marks, then to the document, where
        // "\r\n" counts once. In the "en" message, "created.\r\nIt" therefore spans one character
        // fewer in the document than in the text.
        const int from = DocumentPlace(shown, ShownIndex(shown, at));
        label->setSelection(from, DocumentPlace(shown, ShownIndex(shown, at + part.size())) - from);
        EXPECT_EQ(CopyWithCtrlC(label, part), p);
      }
      // A copy the box did not make (another window's, here the program's
      // own) stays as it was made, marks and all, also while the box is open.
      const QString path = QString::fromUtf8(m.Parts.front());
      const qsizetype at = written.lastIndexOf(path);
      // The end is taken just past the path's last character, so the range holds the joiners
      // inside the path but none that follow it.
      const qsizetype pathBegin = ShownIndex(shown, at), pathEnd = ShownIndex(shown, at + path.size() - 1) + 1;
      const QString elsewhere = shown.mid(pathBegin, pathEnd - pathBegin) + QStringLiteral(" (moved)");
      // Pending events are handled before and after setting the clipboard, so anything the open
      // box does about a new copy has happened before the check.
      QApplication::processEvents();
      clipboard->setText(elsewhere);
      QApplication::processEvents();
      EXPECT_EQ(FromQString(clipboard->text()), FromQString(elsewhere));
      static_cast<QMessageBox*>(modal)->accept();
    });
    box.exec();
  }
  QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

// A message without a path, which the box shows as written, is copied as
// written too: whole and in parts, its no-break spaces kept (the label's copy
// turns them into blanks).
TEST_F(DialogWindows, AMessageWithoutMarksIsCopiedAsWritten) {
  // A message without a path gets no marks, so the shown text equals the written one, and
  // DocumentPlace can take written indexes directly.
  const QString written = QStringLiteral("Текст слишком велик: 213\u00A0900\u00A0000 байт.\nНичего не изменилось.");
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Syllabrix"), QString(), QMessageBox::Ok);
  SetMessageBoxText(box, FromQString(written));
  ASSERT_EQ(box.text(), written);
  OnNextModal([&](QWidget* modal) {
    QLabel* label = MessageLabel(modal, written);
    ASSERT_NE(label, nullptr);
    label->setFocus();
    QTest::keyClick(label, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(CopyWithCtrlC(label, written), FromQString(written));
    // Both parts start at the first occurrence, which indexOf finds; the second one crosses the
    // line end into the next line.
    for (const QString& part :
         {QStringLiteral("213\u00A0900"), QStringLiteral("велик: 213\u00A0900\u00A0000 байт.\nНичего")}) {
      const qsizetype at = written.indexOf(part);
      label->setSelection(DocumentPlace(written, at),
                          DocumentPlace(written, at + part.size()) - DocumentPlace(written, at));
      EXPECT_EQ(CopyWithCtrlC(label, part), FromQString(part));
    }
    // The text has no menu of its own: what the README says the box copies
    // by is the keys and the mouse.
    const QPoint at = label->rect().center();
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, label->mapToGlobal(at));
    QApplication::sendEvent(label, &menu);
    EXPECT_TRUE(modal->findChildren<QMenu*>().isEmpty());
    static_cast<QMessageBox*>(modal)->accept();
  });
  box.exec();
}

// A message box is as wide as its title as the title bar shows it.
TEST_F(DialogWindows, MessageBoxIsWideEnoughForItsTitle) {
  // WidenMessageBoxForTitle runs before exec, so the box is already wide enough when it is shown.
  // It must be at least as wide as TitleBarWidth and as the bold title plus 100 pixels.
  const QString title = QStringLiteral("Zapisz jako plik – Lista liczb losowych");
  QMessageBox box(QMessageBox::Warning, title, QString(), QMessageBox::NoButton);
  SetMessageBoxText(box, "Short?");
  box.addButton(QStringLiteral("Yes"), QMessageBox::YesRole);
  box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
  WidenMessageBoxForTitle(box);
  OnNextModal([&](QWidget* modal) {
    EXPECT_GE(modal->width(), TitleBarWidth(title, modal));
    QFont bold = modal->font();
    bold.setBold(true);
    EXPECT_GE(modal->width(), QFontMetrics(bold).horizontalAdvance(title) + 100);
    SaveScreenshot(modal, "message_box_long_title");
    static_cast<QMessageBox*>(modal)->reject();
  });
  box.exec();
}
