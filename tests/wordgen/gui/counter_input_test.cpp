// The counter tab's input as files bring it: lines of megabytes without a
// blank, and NUL bytes. The window shows, counts, copies and closes them
// without holding up the user, and counts every character the field holds.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "controls/zoom_memo.h"
#include "test_support.h"
#include "wordgen/counter/counter.h"
#include "wordgen/gui/field_text.h"
#include "wordgen/gui/ratio_splitter.h"
#include "wordgen/gui/settings_ids.h"
#include "wordgen_gui_test_app.h"

namespace {

class CounterInput : public TWordGenFixture {
 protected:
  static void SetCountType(Tprog& w, TCountType type) {
    w.SP().SettingsObj().Controls()[kSettingCountType].Value = std::to_string(type);
    w.SP().SettingsObj().Controls()[kSettingCountType].ValueInt = type;
  }
  static void ClickCount(Tprog& w) {
    w.findChild<QPushButton*>(QStringLiteral("bt_count"))->click();
    QApplication::processEvents();
  }
  // The window shown, and the line written to file and loaded into the
  // counter field through its menu.
  void ShowWithLineLoaded(Tprog& w, const std::string& file, const std::string& line) {
    testsupport::WriteFileBytes(file, line);
    Show(w);
    w.pc()->setCurrentWidget(w.tab_counter());
    Dialogs.OpenAnswers = {file};
    w.Item("pm_counter_in_load")->trigger();
  }
};

// A line of letters without a blank, of the given length.
std::string UnbrokenLine(size_t length) {
  std::string line;
  line.reserve(length);
  const std::string_view letters = "etaoinshrdlucmfwypvbgkjqxz";
  for (size_t i = 0; i < length; ++i) line.push_back(letters[(i * 7 + i / 26) % letters.size()]);
  return line;
}

// The sanitizers make the window's work about three times slower: the
// bounds of time below, set for the program as it is shipped, are that much
// wider there.
constexpr double kSanitizerSlowdown = testsupport::kSanitizedBuild ? 3 : 1;

// How long a window test that once hung may take before it counts as
// hanging: minutes where it takes seconds, also in a sanitized build on a
// busy machine.
constexpr int kHangSeconds = static_cast<int>(300 * kSanitizerSlowdown);

std::string HangMessage(int code) {
  return code == testsupport::kChildTimedOut
             ? "the window did not finish in " + std::to_string(kHangSeconds) + " seconds"
             : "";
}

// Lines of several megabytes without a blank, loaded into the counter's field
// of the shown window: the field holds the file's text as it is, shows it
// from its start to its end, the caret and a selection go anywhere in it,
// the count takes it whole, a copy is the file's text, and the window closes.
// Laying out such a line took hours; the test runs in a process of its own
// that is ended after a bound, so that it fails instead of hanging.
TEST_F(CounterInput, LinesOfMegabytesWithoutABlankLoadShowCountAndClose) {
  if (!testsupport::InTestChild()) {
    const int code = testsupport::RunCurrentTestInChild(kHangSeconds);
    EXPECT_EQ(code, 0) << HangMessage(code);
    return;
  }
  const size_t kLineBytes = size_t{5} << 20;
  const std::string line = UnbrokenLine(kLineBytes);
  struct TCase {
    const char* Name;
    std::string Text;
    size_t Letters;
  };
  const std::vector<TCase> cases = {
      {"one", line, kLineBytes},
      {"several", line + "\n" + line + "\nshort words between\n" + line, 3 * kLineBytes + 17},
  };
  testsupport::TempDir dir;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string file = dir.file(std::string(c.Name) + ".txt");
    testsupport::WriteFileBytes(file, c.Text);
    QElapsedTimer clock;
    clock.start();
    auto step = [&](const char* what) {
      std::cerr << c.Name << ": " << what << " after " << clock.restart() << " ms\n";
    };
    Tprog w(Options());
    Show(w);
    w.pc()->setCurrentWidget(w.tab_counter());
    QApplication::processEvents();
    TAdvancedMemo* field = w.m_counter_in();
    Dialogs.OpenAnswers = {file};
    w.Item("pm_counter_in_load")->trigger();
    step("loaded");
    QApplication::processEvents();
    step("shown");
    ASSERT_TRUE(Dialogs.Messages.empty());
    ASSERT_TRUE(FieldTextUTF8(*field->document()) == c.Text);
    // Shown: the long lines take many lines of the field, as wide as it is.
    EXPECT_GT(field->document()->firstBlock().lineCount(), 1000);
    EXPECT_EQ(field->horizontalScrollBar()->maximum(), 0);
    // The caret goes to the end and the view follows it.
    QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    step("caret at the end");
    EXPECT_EQ(field->textCursor().position(), field->document()->characterCount() - 1);
    EXPECT_TRUE(field->viewport()->rect().contains(field->cursorRect()));
    EXPECT_EQ(field->verticalScrollBar()->value(), field->verticalScrollBar()->maximum());
    SaveScreenshot(&w, std::string("long_lines_end_") + c.Name);
    // A selection by the keyboard, in the middle of a line.
    QTextCursor cursor = field->textCursor();
    cursor.setPosition(static_cast<int>(kLineBytes / 2));
    field->setTextCursor(cursor);
    for (int i = 0; i < 5; ++i) QTest::keyClick(field, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(field, Qt::Key_Down, Qt::ShiftModifier);
    QApplication::processEvents();
    step("selected");
    const std::string selected = field->textCursor().selectedText().toStdString();
    EXPECT_GT(selected.size(), 5u);
    EXPECT_TRUE(selected == c.Text.substr(kLineBytes / 2, selected.size()));
    EXPECT_TRUE(field->viewport()->rect().contains(field->cursorRect()));
    SaveScreenshot(&w, std::string("long_lines_selection_") + c.Name);
    // Counted whole.
    ClickCount(w);
    step("counted");
    EXPECT_TRUE(Dialogs.Messages.empty());
    EXPECT_EQ(w.Counter().GlobalErg.Sum(), static_cast<int32_t>(c.Letters));
    EXPECT_EQ(w.Counter().GlobalErg.Count(), 26);
    // Copied as it is.
    w.Item("pm_counter_in_clipboard")->trigger();
    step("copied");
    EXPECT_TRUE(Dialogs.Clipboard == c.Text);
    // Closed, the unsaved table given up.
    Dialogs.YesNoAnswers = {true};
    w.close();
    QApplication::processEvents();
    step("closed");
    EXPECT_FALSE(w.isVisible());
  }
}

// The CPU time of the whole process, the painting pool's threads included:
// unlike the time on the clock, a busy machine does not add to it.
double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the window's event loop as an idle program does, waiting for events,
// until done() holds or the seconds on the clock have passed; whether done() held.
bool RunEventLoopUntil(const std::function<bool()>& done, double seconds) {
  QElapsedTimer clock;
  clock.start();
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done() || clock.elapsed() > seconds * 1000) loop.quit();
  });
  poll.start();
  if (!done()) loop.exec();
  return done();
}

// A line of megabytes without a blank in the focused counter field, its caret
// blinking: the idle window takes next to no CPU time, and the question
// about the unsaved table comes soon after a close request, also right after
// the user clicked, moved the caret to the end, selected, copied, typed or
// counted there, or changed the tab. The caret's blink, a click or a caret
// move each took the whole line apart anew, a large part of a second each,
// and a close waited behind many of them; a typed letter lays it out once. Times are the process's CPU time, which a
// busy machine does not stretch; a step that does not end in a minute on the clock fails.
TEST_F(CounterInput, AnUnbrokenLineOfMegabytesLeavesTheWindowIdleAndAClosePromptlyAnswered) {
  if (!testsupport::InTestChild()) {
    const int code = testsupport::RunCurrentTestInChild(kHangSeconds);
    EXPECT_EQ(code, 0) << HangMessage(code);
    return;
  }
  // Without the mend the idle field took 0.7 s a second and each step 5 to
  // 15 s. A typed letter lays the line out once: 1.1 to 1.6 s of CPU.
  constexpr double kIdleSeconds = 3, kIdleCpuBound = 0.3 * kSanitizerSlowdown;
  constexpr double kStepCpuBound = 4 * kSanitizerSlowdown, kStepClockBound = 60 * kSanitizerSlowdown;
  testsupport::TempDir dir;
  const std::string file = dir.file("line.txt");
  const std::string line = UnbrokenLine(size_t{5} << 20);
  Tprog w(Options());
  ShowWithLineLoaded(w, file, line);
  TAdvancedMemo* field = w.m_counter_in();
  ASSERT_TRUE(Dialogs.Messages.empty());
  // A table not saved: a close asks first.
  SetCountType(w, ctLetters);
  ClickCount(w);
  ASSERT_EQ(w.Counter().GlobalErg.Count(), 26);
  QApplication::setActiveWindow(&w);
  field->setFocus();
  ASSERT_TRUE(RunEventLoopUntil([&] { return field->hasFocus() && w.isActiveWindow(); }, kStepClockBound));
  ASSERT_GT(QApplication::cursorFlashTime(), 0);
  RunEventLoopUntil([] { return false; }, 1);

  const double idleStart = ProcessCpuSeconds();
  RunEventLoopUntil([] { return false; }, kIdleSeconds);
  const double idleCpu = ProcessCpuSeconds() - idleStart;
  std::cerr << "idle for " << kIdleSeconds << " s: " << idleCpu << " s CPU\n";
  EXPECT_LT(idleCpu, kIdleCpuBound);

  const QPoint middle = field->viewport()->rect().center();
  const struct {
    const char* Name;
    std::function<void()> Do;
  } steps[] = {
      {"idle", [] {}},
      {"click", [&] { QTest::mouseClick(field->viewport(), Qt::LeftButton, {}, middle); }},
      {"Ctrl+End", [&] { QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier); }},
      {"selection",
       [&] {
         QTest::mousePress(field->viewport(), Qt::LeftButton, {}, middle);
         QTest::mouseMove(field->viewport(), middle + QPoint(40, 30));
         QTest::mouseRelease(field->viewport(), Qt::LeftButton, {}, middle + QPoint(40, 30));
         QTest::keyClick(field, Qt::Key_Up, Qt::ShiftModifier);
       }},
      {"copy", [&] { QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier); }},
      {"typing",
       [&] {
         QTest::keyClick(field, Qt::Key_Right);
         QTest::keyClick(field, Qt::Key_A);
       }},
      {"count",
       [&] {
         ClickCount(w);
         field->setFocus();
       }},
      {"tab change", [&] { w.pc()->setCurrentWidget(w.tab_creator()); }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Name);
    const size_t asked = Dialogs.Questions.size();
    QElapsedTimer clock;
    clock.start();
    const double start = ProcessCpuSeconds();
    step.Do();
    QMetaObject::invokeMethod(
        &w, [&w] { w.close(); }, Qt::QueuedConnection);
    const bool answered = RunEventLoopUntil([&] { return Dialogs.Questions.size() > asked; }, kStepClockBound);
    // The question's box takes the focus from the window, which shows the field inactive.
    QApplication::setActiveWindow(nullptr);
    QApplication::processEvents();
    const double cpu = ProcessCpuSeconds() - start;
    std::cerr << step.Name << ": the close question after " << cpu << " s CPU, " << clock.elapsed() << " ms\n";
    ASSERT_TRUE(answered) << "no question in " << kStepClockBound << " s";
    EXPECT_LT(cpu, kStepCpuBound);
    // Answered no: the window stays.
    EXPECT_TRUE(w.isVisible());
    QApplication::setActiveWindow(&w);
    w.pc()->setCurrentWidget(w.tab_counter());
    field->setFocus();
    QApplication::processEvents();
  }
  // The field holds the line with what was typed.
  EXPECT_EQ(FieldTextUTF8(*field->document()).size(), line.size() + 1);
  Dialogs.YesNoAnswers = {true};
  w.close();
  EXPECT_FALSE(w.isVisible());
}

// A file of one line of 20 MB without a blank (a binary file opened by
// mistake is one) loads into the syllable list and into the counter's field,
// is shown with the caret in it, and the window closes, each within 30 s of
// the process's CPU time; the idle window with the caret blinking in the
// line takes next to none. The caret's blink alone kept the program busy.
TEST_F(CounterInput, ALineOfTwentyMegabytesLoadsShowsAndClosesInEitherField) {
  if (!testsupport::InTestChild()) {
    const int code = testsupport::RunCurrentTestInChild(kHangSeconds);
    EXPECT_EQ(code, 0) << HangMessage(code);
    return;
  }
  constexpr double kCpuBound = 30 * kSanitizerSlowdown, kClockBound = 120 * kSanitizerSlowdown;
  constexpr double kIdleSeconds = 2, kIdleCpuBound = 0.3 * kSanitizerSlowdown;
  testsupport::TempDir dir;
  const std::string file = dir.file("line.bin");
  const std::string line = UnbrokenLine(size_t{20} << 20);
  testsupport::WriteFileBytes(file, line);
  for (const bool syllables : {true, false}) {
    SCOPED_TRACE(syllables ? "syllable list" : "counter");
    const double start = ProcessCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    {
      Tprog w(Options());
      Show(w);
      w.pc()->setCurrentWidget(syllables ? w.tab_creator() : w.tab_counter());
      // The tab settles before the user reaches the menu.
      RunEventLoopUntil([] { return false; }, 0.5);
      TAdvancedMemo* field = syllables ? w.m_silben() : w.m_counter_in();
      Dialogs.OpenAnswers = {file};
      w.Item(syllables ? "pm_silben_load" : "pm_counter_in_load")->trigger();
      ASSERT_TRUE(Dialogs.Messages.empty());
      QApplication::setActiveWindow(&w);
      field->setFocus();
      QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
      RunEventLoopUntil([] { return false; }, 0.5);
      EXPECT_EQ(FieldTextUTF8Size(*field->document()), line.size());
      EXPECT_EQ(field->textCursor().position(), field->document()->characterCount() - 1);
      // The caret blinks at the end of the line.
      const double idleStart = ProcessCpuSeconds();
      RunEventLoopUntil([] { return false; }, kIdleSeconds);
      const double idleCpu = ProcessCpuSeconds() - idleStart;
      std::cerr << "idle for " << kIdleSeconds << " s: " << idleCpu << " s CPU\n";
      EXPECT_LT(idleCpu, kIdleCpuBound);
      Dialogs.YesNoAnswers = {true};
      w.close();
      EXPECT_FALSE(w.isVisible());
    }
    const double cpu = ProcessCpuSeconds() - start;
    std::cerr << (syllables ? "syllable list" : "counter") << ": loaded, shown and closed after " << cpu << " s CPU, "
              << clock.elapsed() << " ms\n";
    EXPECT_LT(cpu, kCpuBound);
    EXPECT_LT(clock.elapsed(), kClockBound * 1000);
  }
}

// The user drags the splitter across and holds Backspace at the end of a
// line of megabytes, then closes the window: the close request, queued
// behind all that, is answered as soon as the field has caught up with the
// user. Each new width and each deletion lays the line out anew, a second or
// more; done one by one, what is queued here would take many minutes.
TEST_F(CounterInput, ACloseRequestBehindDragsAndHeldKeysIsAnsweredSoon) {
  if (!testsupport::InTestChild()) {
    const int code = testsupport::RunCurrentTestInChild(kHangSeconds);
    EXPECT_EQ(code, 0) << HangMessage(code);
    return;
  }
  testsupport::TempDir dir;
  const std::string file = dir.file("line.txt");
  const std::string line = UnbrokenLine(size_t{5} << 20);
  Tprog w(Options());
  ShowWithLineLoaded(w, file, line);
  QApplication::processEvents();
  TAdvancedMemo* field = w.m_counter_in();
  ASSERT_TRUE(Dialogs.Messages.empty());
  ASSERT_TRUE(FieldTextUTF8(*field->document()) == line);
  QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
  // The splitter's bar dragged to and fro in 600 steps.
  TRatioSplitter* splitter = w.splitter_counter();
  for (int i = 0; i < 600; ++i)
    QMetaObject::invokeMethod(
        splitter, [splitter, i] { splitter->SetBarLeft(150 + i % 100); }, Qt::QueuedConnection);
  // Backspace held for 20 seconds, repeating every 10 ms.
  auto press = [field](bool repeat, quint64 timestamp) {
    auto* key = new QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QString(), repeat);
    key->setTimestamp(timestamp);
    QCoreApplication::postEvent(field, key);
  };
  press(false, 100000);
  for (int i = 0; i < 2000; ++i) press(true, 100500 + 10 * i);
  // The edited text is given up.
  Dialogs.YesNoAnswers = {true};
  QMetaObject::invokeMethod(
      &w, [&w] { w.close(); }, Qt::QueuedConnection);
  QElapsedTimer clock;
  clock.start();
  while (w.isVisible()) QApplication::processEvents(QEventLoop::AllEvents, 50);
  std::cerr << "closed after " << clock.elapsed() << " ms\n";
  EXPECT_EQ(Dialogs.Questions.size(), 1u);
  // The key deleted while it was held, as fast as the field could.
  const std::string left = FieldTextUTF8(*field->document());
  std::cerr << "deleted " << line.size() - left.size() << "\n";
  EXPECT_LT(left.size(), line.size());
  EXPECT_GE(left.size(), line.size() - 2001);
  EXPECT_TRUE(line.compare(0, left.size(), left) == 0);
}

// A NUL in the counter's field, as binary files bring them, is a blank
// between words: the count goes on behind it, and the table holds every word
// the field holds.
TEST_F(CounterInput, ANulInTheFieldSeparatesWordsAndTheCountGoesOn) {
  const std::string text = std::string("alpha beta") + '\0' + "gamma delta\nepsilon zeta";
  testsupport::TempDir dir;
  testsupport::WriteFileBytes(dir.file("nul.txt"), text);
  Tprog w(Options());
  Show(w);
  w.pc()->setCurrentWidget(w.tab_counter());
  SetCountType(w, ctWords);
  Dialogs.OpenAnswers = {dir.file("nul.txt")};
  w.Item("pm_counter_in_load")->trigger();
  ASSERT_TRUE(Dialogs.Messages.empty());
  ASSERT_EQ(FieldTextUTF8(*w.m_counter_in()->document()), text);
  ClickCount(w);
  ASSERT_TRUE(Dialogs.Messages.empty());
  EXPECT_EQ(w.Counter().GlobalErg.Sum(), 6);
  const QString table = w.m_counter_out()->toPlainText();
  for (const char* word : {"ALPHA", "BETA", "GAMMA", "DELTA", "EPSILON", "ZETA"})
    EXPECT_TRUE(table.contains(QLatin1String(word))) << word << " in\n" << table.toStdString();
  SaveScreenshot(&w, "count_behind_a_nul");
}

}  // namespace
