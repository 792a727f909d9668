// The clipboard and the X selection on a real X display, shared with another
// program (xclip): an open message box touches only the copies it makes.
// These tests run under Xvfb (the window tests' script on a display); on the
// offscreen platform, which has no other programs, they are skipped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QTest>
#include <string>
#include <vector>

#include "controls/dialogs.h"
#include "controls_test_app.h"
#include "foundation/qt/qt_strings.h"

namespace {

class ClipboardOnADisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    ControlsTestApp();
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "needs an X display, where other programs share the clipboard";
  }
};

// Lets the event loop run for ms milliseconds: the display's notices of
// other programs' copies come in on their own time.
void RunEvents(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Runs a command with input on its standard input, the event loop running
// meanwhile (the program may be asked for its own copy), for up to 10 s.
QByteArray RunCommand(const QString& command, const QByteArray& input = {}) {
  QProcess process;
  process.start(QStringLiteral("sh"), {QStringLiteral("-c"), command});
  process.write(input);
  process.closeWriteChannel();
  QElapsedTimer clock;
  clock.start();
  while (process.state() != QProcess::NotRunning && clock.elapsed() < 10'000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    process.waitForFinished(20);
  }
  EXPECT_EQ(process.state(), QProcess::NotRunning) << command.toStdString();
  return process.readAllStandardOutput();
}

QString SelectionName(QClipboard::Mode mode) {
  return mode == QClipboard::Clipboard ? QStringLiteral("clipboard") : QStringLiteral("primary");
}

// While a box is open in Russian (joiners in its path, no-break spaces in
// its number) and in Arabic (isolates around its path), another program
// copies a text with a word joiner, one with digits grouped by plain blanks,
// one with isolates and an HTML form, to the clipboard and as its selection:
// each stays as that program set it, its targets and its bytes. The box's
// own copies, of the whole message and of a part, give the written text.
TEST_F(ClipboardOnADisplay, AnOpenMessageBoxLeavesOtherProgramsCopiesAlone) {
  const struct {
    const char* Name;
    Qt::LayoutDirection Direction;
    const char* Written;
    const char* Part;
  } boxes[] = {
      {"ru", Qt::LeftToRight, "Файл /tmp/teksty/slovar-2024.txt слишком велик: 213\u00A0900\u00A0000 байт.",
       "213\u00A0900\u00A0000"},
      {"ar", Qt::RightToLeft, "تعذر إنشاء الملف\u00A0:\n/home/user/x.csv\nالحجم 213\u00A0900\u00A0000 بايت.",
       "/home/user/x.csv"},
  };
  const struct {
    const char* Target;
    const char* Bytes;
  } others[] = {
      {"UTF8_STRING", "foo\u2060bar"},
      {"UTF8_STRING", "213 900 000"},
      {"UTF8_STRING", "\u2067/home/user/x.csv\u2069 \u0628\u0639\u062F"},
      {"text/html", "<b>foo\u2060bar</b> 213 900 000"},
  };
  QClipboard* clipboard = QGuiApplication::clipboard();
  for (const auto& b : boxes) {
    SCOPED_TRACE(b.Name);
    QGuiApplication::setLayoutDirection(b.Direction);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Syllabrix"), QString(), QMessageBox::Ok);
    SetMessageBoxText(box, b.Written);
    ASSERT_NE(box.text(), QString::fromUtf8(b.Written)) << "the box shows marks of its own";
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box, 5000));
    for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
      const QString selection = SelectionName(mode);
      for (const auto& o : others) {
        SCOPED_TRACE(selection.toStdString() + ", " + o.Target + " " + o.Bytes);
        RunCommand(QStringLiteral("xclip -selection %1 -t %2 >/dev/null 2>&1").arg(selection, QLatin1String(o.Target)),
                   QByteArray(o.Bytes));
        const QByteArray targets = RunCommand(QStringLiteral("xclip -o -selection %1 -t TARGETS").arg(selection));
        ASSERT_TRUE(targets.contains(o.Target)) << targets.toStdString();
        // The display tells the program of the other program's copy meanwhile.
        RunEvents(700);
        EXPECT_EQ(RunCommand(QStringLiteral("xclip -o -selection %1 -t TARGETS").arg(selection)).toStdString(),
                  targets.toStdString());
        EXPECT_EQ(RunCommand(QStringLiteral("xclip -o -selection %1 -t %2").arg(selection, QLatin1String(o.Target)))
                      .toStdString(),
                  std::string(o.Bytes));
      }
    }
    // The box's own copies.
    QLabel* label = MessageLabel(&box, box.text());
    ASSERT_NE(label, nullptr);
    label->setFocus();
    QTest::keyClick(label, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
    RunEvents(200);
    EXPECT_EQ(FromQString(clipboard->text()), b.Written);
    EXPECT_EQ(RunCommand(QStringLiteral("xclip -o -selection clipboard")).toStdString(), b.Written);
    const QString written = QString::fromUtf8(b.Written), part = QString::fromUtf8(b.Part);
    const QString shown = box.text();
    // The part's place in the shown text, where marks stand between its characters.
    const qsizetype at = written.indexOf(part);
    ASSERT_GE(at, 0);
    const int from = DocumentPlace(shown, ShownIndex(shown, at));
    const int to = DocumentPlace(shown, ShownIndex(shown, at + part.size() - 1) + 1);
    label->setSelection(from, to - from);
    QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
    RunEvents(200);
    EXPECT_EQ(FromQString(clipboard->text()), b.Part);
    // The whole message selected with the mouse, which the X selection takes.
    label->setSelection(0, 0);
    // From where its first line begins to where its last one ends.
    const bool rightToLeft = b.Direction == Qt::RightToLeft;
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(rightToLeft ? label->width() - 1 : 1, 1));
    const QPoint end(rightToLeft ? 1 : label->width() - 1, label->height() - 1);
    QMouseEvent drag(QEvent::MouseMove, end, label->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(label, &drag);
    QTest::mouseRelease(label, Qt::LeftButton, {}, end);
    RunEvents(200);
    EXPECT_EQ(FromQString(label->selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'))),
              FromQString(shown));
    EXPECT_EQ(RunCommand(QStringLiteral("xclip -o -selection primary")).toStdString(), b.Written);
    box.hide();
  }
  QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

}  // namespace
