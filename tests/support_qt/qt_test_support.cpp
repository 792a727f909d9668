/*
 * Helps Qt tests drive windows. It provides one shared QApplication, forked memory-limited runs
 * after the global thread pool has ended its threads, a message filter by prefix and a
 * context-menu action trigger, plus waiting, screenshot and locale helpers. The modal watch is the
 * main piece. OnNextModal queues an expected window with its action, queued before the code that
 * opens the window, since that code may wait inside it. A 10 ms timer finds the active modal
 * window and hands it to the front expectation when it matches. It fails and closes any window
 * left open longer than kModalBoundMs. A gtest listener, added on the first OnNextModal, finishes
 * the watch at each test's end and fails any expectation still queued.
 */
#include "qt_test_support.h"

#include <gtest/gtest.h>

#include "foundation/qt/qt_strings.h"
#include "test_support.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <deque>
#include <vector>

QApplication& EnsureTestApplication(const char* programName) {
  // argc and argv are static because QApplication keeps references to them for its whole life;
  // programName counts only on the first call.
  static int argc = 1;
  static std::string name = programName;
  static char* argv[] = {name.data(), nullptr};
  static QApplication* app = [] {
    // A QApplication already made elsewhere is reused instead of making a second one.
    auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance());
    return existing ? existing : new QApplication(argc, argv);
  }();
  return *app;
}

int ExitCodeOfWindowsUnderMemoryLimit(size_t room, const std::function<int()>& body) {
  // waitForDone makes the pool's threads exit, so the fork's wait for other threads does not run
  // into them.
  QThreadPool::globalInstance()->waitForDone();
  return testsupport::ExitCodeUnderMemoryLimit(room, body);
}

namespace {

// The handler lambda captures nothing, as QtMessageHandler is a plain function pointer, so the
// prefix and the earlier handler sit in these globals.
const char* gQuietPrefix = nullptr;
QtMessageHandler gLoudHandler = nullptr;

}  // namespace

TQuietMessages::TQuietMessages(const char* prefix) {
  gQuietPrefix = prefix;
  // Messages starting with the prefix are dropped; all others go to the handler installed before.
  gLoudHandler = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.startsWith(QLatin1String(gQuietPrefix))) gLoudHandler(type, context, message);
  });
}

TQuietMessages::~TQuietMessages() {
  qInstallMessageHandler(gLoudHandler);
  gQuietPrefix = nullptr;
}

bool TriggerContextMenuAction(QAbstractScrollArea* field, const QString& name, bool* enabled) {
  // A synthetic mouse context-menu event at the viewport centre goes straight to the viewport
  // through sendEvent; the menu it makes is then looked up among field's children.
  const QPoint at = field->viewport()->rect().center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->viewport()->mapToGlobal(at));
  QApplication::sendEvent(field->viewport(), &event);
  QMenu* menu = field->findChild<QMenu*>();
  if (menu == nullptr) return false;
  QAction* wanted = nullptr;
  // When several actions share name, the last one wins.
  for (QAction* action : menu->actions())
    if (action->objectName() == name) wanted = action;
  if (enabled != nullptr) *enabled = wanted != nullptr && wanted->isEnabled();
  // The action is triggered only when found and, if enabled was asked for, only when enabled.
  if (wanted != nullptr && (enabled == nullptr || *enabled)) wanted->trigger();
  menu->close();
  // Deleting the menu keeps a later call's findChild from finding this one again.
  delete menu;
  return wanted != nullptr;
}

// Description feeds the failure messages, and the predicate picks the window.
TModalWanted AnyModal() {
  return {"any modal window", [](QWidget*) { return true; }};
}

TModalWanted ModalTitled(const QString& title) {
  return {"a window titled \"" + title.toStdString() + "\"",
          [title](QWidget* modal) { return modal->windowTitle() == title; }};
}

namespace {

// Class name, then the title in quotes, then the object name when set, e.g. QMessageBox "Save"
// (confirm).
std::string DescribeWindow(QWidget* window) {
  std::string text = window->metaObject()->className();
  text += " \"" + window->windowTitle().toStdString() + "\"";
  if (!window->objectName().isEmpty()) text += " (" + window->objectName().toStdString() + ")";
  return text;
}

// Watches the modal windows of the running test from a timer of its own. The
// actions run from a single-shot timer each, so that a window an action opens
// (and waits in) does not stop the watch: Qt never delivers a timer's event
// again while that timer's handler runs. A window is forgotten when it hides,
// so that a dialog shown once more (the same object, at once) counts afresh.
class TModalWatch : public QObject {
 public:
  static TModalWatch& Instance() {
    static TModalWatch watch;
    return watch;
  }

  // Expectations are met in the order queued; start also restarts a timer that is already running.
  void Await(TModalWanted wanted, std::function<void(QWidget*)> action) {
    FAwaited.push_back({std::move(wanted), std::move(action)});
    FTimer.start();
  }

  void Finish() {
    std::deque<TAwaited> awaited;
    // The queue is swapped out first, so each leftover expectation fails once and the next test
    // starts with an empty queue.
    awaited.swap(FAwaited);
    for (const TAwaited& a : awaited) ADD_FAILURE() << "Awaited " << a.Wanted.Description << ", but it never opened";
    while (!FSeen.empty()) Forget(FSeen.front().Window);
    FTimer.stop();
  }

 protected:
  // Returns false so the hide still reaches the window. While the window's action runs, forgetting
  // is put off. The entry keeps InAction, so Tick starts nothing else on it, and ActionDone
  // forgets it afterwards.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide) {
      if (TSeen* s = Find(watched)) {
        if (s->InAction)
          s->HiddenInAction = true;
        else
          Forget(watched);
      }
    }
    return false;
  }

 private:
  struct TAwaited {
    TModalWanted Wanted;
    std::function<void(QWidget*)> Action;
  };
  struct TSeen {
    QPointer<QWidget> Window;
    QElapsedTimer Unattended;  // since it opened, or since its action returned
    // Set once an expectation's action has been given this window, so one window never takes two.
    bool Handled = false;
    bool InAction = false;
    bool HiddenInAction = false;
    // Counts forced closes; the second and later ones hide the window instead.
    int Closings = 0;
  };

  TModalWatch() {
    // The timer starts only with the first Await, then ticks every 10 ms.
    FTimer.setInterval(10);
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Tick(); });
  }

  // Compares each QPointer with the raw pointer; entries of destroyed windows hold null.
  TSeen* Find(const QObject* window) {
    for (TSeen& s : FSeen) {
      if (s.Window == window) return &s;
    }
    return nullptr;
  }

  void Forget(const QObject* window) {
    for (auto it = FSeen.begin(); it != FSeen.end(); ++it) {
      if (it->Window != window) continue;
      // A destroyed window has no filter left to remove.
      if (it->Window) it->Window->removeEventFilter(this);
      FSeen.erase(it);
      return;
    }
  }

  void ActionDone(QWidget* window) {
    TSeen* s = Find(window);
    if (s == nullptr) return;
    // A window hidden during its action, or no longer visible, is forgotten, so showing it again
    // counts as a new window.
    if (s->HiddenInAction || !window->isVisible()) {
      Forget(window);
      return;
    }
    s->InAction = false;
    // The bound then counts from the action's return, not from the opening.
    s->Unattended.restart();
  }

  void Tick() {
    // Drops entries whose windows were destroyed.
    std::erase_if(FSeen, [](const TSeen& s) { return s.Window.isNull(); });
    QWidget* modal = QApplication::activeModalWidget();
    // Only the active modal window is watched, and only while visible.
    if (modal == nullptr || !modal->isVisible()) return;
    TSeen* seen = Find(modal);
    if (seen == nullptr) {
      modal->installEventFilter(this);
      FSeen.push_back({modal, {}, false, false, false, 0});
      seen = &FSeen.back();
      seen->Unattended.start();
    }
    if (seen->InAction) return;
    // Only the front expectation is tried, so a window that does not match it waits out the bound
    // and is then closed.
    if (!seen->Handled && !FAwaited.empty() && FAwaited.front().Wanted.Matches(modal)) {
      seen->Handled = true;
      seen->InAction = true;
      auto action = std::move(FAwaited.front().Action);
      FAwaited.pop_front();
      QPointer<QWidget> window = modal;
      // The action runs from a zero-time single shot, so Tick returns first and the watch timer
      // keeps firing inside any event loop the action enters.
      QTimer::singleShot(0, this, [this, window, action = std::move(action)] {
        // A window destroyed before the call skips its action; one destroyed during it gets no
        // ActionDone and is dropped by the next Tick.
        if (!window) return;
        action(window);
        if (window) ActionDone(window);
      });
      return;
    }
    // Below the bound, a window with no matching expectation is left alone.
    if (seen->Unattended.elapsed() < kModalBoundMs) return;
    const std::string awaited =
        FAwaited.empty() ? std::string("no further modal window") : FAwaited.front().Wanted.Description;
    ADD_FAILURE() << "Awaited " << awaited << ", but " << DescribeWindow(modal)
                  << (seen->Handled ? " stayed open after its test action" : " was open") << " for " << kModalBoundMs
                  << " ms; closing it";
    // A window that refuses to close is hidden the second time. Closing
    // forgets the window (its hide event), so the entry is looked up again.
    const bool refusedBefore = seen->Closings++ > 0;
    // The clock restarts before closing, since the hide may forget the entry and leave seen
    // dangling; the next attempt then waits another full bound.
    seen->Unattended.restart();
    if (refusedBefore) {
      modal->hide();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      // A dialog is rejected; any other window is closed.
      dialog->reject();
    } else {
      modal->close();
    }
  }

  std::deque<TAwaited> FAwaited;
  std::vector<TSeen> FSeen;
  QTimer FTimer;
};

// Ends the modal watch of every test, before the result printer reports it,
// so that a window awaited in vain fails its own test and a later test's
// window is not taken for it.
class TModalWatchEnd : public ::testing::EmptyTestEventListener {
  // Runs after every test, whether it passed or failed.
  void OnTestEnd(const ::testing::TestInfo&) override { TModalWatch::Instance().Finish(); }
};

void EnsureModalWatchEnd() {
  // Installs the listener only once per process.
  static bool installed = false;
  if (installed) return;
  installed = true;
  ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
  ::testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer());
  listeners.Append(new TModalWatchEnd);
  // printer is null when the default printer was already released; then only the watch end
  // listener is appended.
  if (printer != nullptr) listeners.Append(printer);
}

}  // namespace

void OnNextModal(TModalWanted wanted, std::function<void(QWidget* modal)> action) {
  // The listener goes in lazily, on the program's first expectation.
  EnsureModalWatchEnd();
  TModalWatch::Instance().Await(std::move(wanted), std::move(action));
}

void OnNextModal(std::function<void(QWidget* modal)> action) { OnNextModal(AnyModal(), std::move(action)); }

// Lets a test settle its expectations early; the listener calls the same at each test's end.
void FinishModalExpectations() { TModalWatch::Instance().Finish(); }

bool WaitFor(const std::function<bool()>& done) {
  QElapsedTimer timer;
  // Events are processed in slices of at most 20 ms, for up to 5 s.
  timer.start();
  while (!done() && timer.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  // done is asked once more, so a condition met on the last pass still counts.
  return done();
}

void SaveWidgetScreenshot(QWidget* widget, const std::string& prefix, const std::string& name) {
  // mkpath makes the screenshot folder and its parents when missing.
  QDir().mkpath(QStringLiteral(SYLLABRIX_SCREENSHOT_DIR));
  // grab renders the widget into a pixmap, which is saved as prefix + name + .png.
  widget->grab().save(QStringLiteral(SYLLABRIX_SCREENSHOT_DIR) + QStringLiteral("/") +
                      QString::fromStdString(prefix + name) + QStringLiteral(".png"));
}

std::set<std::pair<std::string, std::string>> EveryLocalesDateAndTimePatterns() {
  // The C locale is added by hand next to those matchingLocales lists.
  QList<QLocale> locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
  locales.push_back(QLocale::c());
  std::set<std::pair<std::string, std::string>> pairs;
  for (const QLocale& locale : locales) {
    // Each locale gives four pairs; the set keeps each distinct pair once, so locales sharing
    // formats add nothing.
    for (QLocale::FormatType date : {QLocale::ShortFormat, QLocale::LongFormat})
      for (QLocale::FormatType time : {QLocale::ShortFormat, QLocale::LongFormat})
        pairs.insert({locale.dateFormat(date).toStdString(), locale.timeFormat(time).toStdString()});
  }
  return pairs;
}

void FlushEvents() {
  // Three passes deliver events posted while an earlier pass ran.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

std::vector<std::string> ComboBoxItems(const QComboBox* box) {
  std::vector<std::string> items;
  // Texts in box order, through FromQString.
  for (int i = 0; i < box->count(); ++i) items.push_back(FromQString(box->itemText(i)));
  return items;
}
