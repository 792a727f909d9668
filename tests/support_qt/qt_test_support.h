// Helpers shared by the window test binaries: their one QApplication,
// driving modal windows, and screenshots for review.
#pragma once

#include <QAbstractScrollArea>
#include <QApplication>
#include <QWidget>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class QComboBox;

// The process's QApplication, created on the first call under the given
// program name (or the one that already exists).
QApplication& EnsureTestApplication(const char* programName);

// testsupport::ExitCodeUnderMemoryLimit for a process that has shown
// windows: the toolkit's painting pool ends its idle threads first. A
// forked child has the calling thread alone, while the pool would hand its
// painting to the idle workers it remembers, and that painting would never
// run; the child starts with an empty pool, as a program does.
int ExitCodeOfWindowsUnderMemoryLimit(size_t room, const std::function<int()>& body);

// Which modal window a test waits for: what it is called in failure messages,
// and whether an open modal window is that one.
struct TModalWanted {
  std::string Description;
  std::function<bool(QWidget* modal)> Matches;
};

TModalWanted AnyModal();
TModalWanted ModalTitled(const QString& title);
template <class TWindow>
TModalWanted ModalOfClass() {
  return {TWindow::staticMetaObject.className(),
          [](QWidget* modal) { return qobject_cast<TWindow*>(modal) != nullptr; }};
}

// How long a modal window may stay open that no test is driving: one the test
// did not wait for (or one that opened in place of the awaited one), or one
// its action left open. It is closed then and the test fails, so that a test
// never waits in exec() for good.
constexpr int kModalBoundMs = 5000;

// Runs action on the next modal window that opens and matches wanted, while
// exec() runs, so that a test can look at a dialog and close it. Windows are
// awaited in the order they were asked for. A window the action opens over
// the awaited one is awaited by a further call. Any modal window left open
// kModalBoundMs (nested ones too) is closed with a failure naming what was
// awaited and what was open; an awaited window that never opened fails the
// test at its end.
void OnNextModal(TModalWanted wanted, std::function<void(QWidget* modal)> action);
void OnNextModal(std::function<void(QWidget* modal)> action);
template <class TWindow>
void OnNextModal(std::function<void(TWindow* modal)> action) {
  OnNextModal(ModalOfClass<TWindow>(),
              [action = std::move(action)](QWidget* modal) { action(qobject_cast<TWindow*>(modal)); });
}

// Fails for every awaited modal window that never opened and forgets them all;
// runs at the end of every test that awaited one.
void FinishModalExpectations();

// Opens a text field's own context menu at the middle of its view and
// triggers its action of that object name ("edit-delete", say); false when
// no menu opened or it had no such action. Given enabled, it tells whether
// the menu offered the action, which is triggered only then.
bool TriggerContextMenuAction(QAbstractScrollArea* field, const QString& name, bool* enabled = nullptr);

// Lets the event loop run until done() holds or five seconds have passed;
// whether it holds in the end.
bool WaitFor(const std::function<bool()>& done);

// Three rounds of the event loop, for what a change posts.
void FlushEvents();

// While it lives, the toolkit's messages that begin with prefix are not
// printed: for a test that gives the toolkit, on purpose and many times,
// what it warns of. One at a time.
class TQuietMessages {
 public:
  explicit TQuietMessages(const char* prefix);
  ~TQuietMessages();
  TQuietMessages(const TQuietMessages&) = delete;
  TQuietMessages& operator=(const TQuietMessages&) = delete;
};

// The texts of a combo box's entries, in order.
std::vector<std::string> ComboBoxItems(const QComboBox* box);

// Every pair of a date pattern and a time pattern (short and long of each)
// that a locale of Qt's, or the C locale, gives.
std::set<std::pair<std::string, std::string>> EveryLocalesDateAndTimePatterns();

// Saves the widget as <screenshot folder>/<prefix><name>.png.
void SaveWidgetScreenshot(QWidget* widget, const std::string& prefix, const std::string& name);
