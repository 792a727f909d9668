// Action lists at the sizes of damaged and generated files: the control and
// the editor open a list of one long line as fast as it loads, and a list
// that does not fit in the memory a process may take fails with a message
// while the program goes on and no file is written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "action_list_fixture.h"
#include "controls/layout_direction.h"
#include "controls/line_field.h"
#include "controls/list_view.h"
#include "controls/zoom_memo.h"
#include "foundation/text_files.h"
#include "frame/qt/widget_tags.h"
#include "qt_test_support.h"
#include "settingspanels/qt/action_list_list_view.h"
#include "settingspanels/qt/action_list_platform.h"
#include "test_support.h"

namespace {

// The message the user reads when a list does not fit.
constexpr const char* kDoesNotFit =
    "This list needs more memory than is available and was not loaded. Nothing was changed.";
// The message when a sort of a shown list does not fit.
constexpr const char* kChangeDoesNotFit = "There is not enough memory to change this list. It was left as it was.";
// The message when a copy of rows does not fit.
constexpr const char* kCopyDoesNotFit =
    "There is not enough memory to copy the selected rows. The clipboard was left as it was.";
// The message when a list saved from the editor does not fit in the control too.
constexpr const char* kSavedDoesNotFit =
    "The list was saved. There is not enough memory to show it in the settings as well.";
// The message when a list does not fit in the other view.
constexpr const char* kViewDoesNotFit =
    "There is not enough memory to show this list in the other view. It stays in the view it is in.";
// The message when rows from the clipboard do not fit beside the list's own.
constexpr const char* kPasteDoesNotFit =
    "There is not enough memory to paste the rows from the clipboard. The list was left as it was.";

// The longest a window may take to show a list: loading one of these files
// in the core takes a fraction of it, also under the sanitizers.
constexpr std::chrono::seconds kOpenBound{testsupport::kSanitizedBuild ? 20 : 5};

// Ends the test binary with a failure when the GUI thread is not back within
// the bound: a window that freezes on a list fails the run instead of
// holding it for minutes.
class TBoundedWait {
 public:
  TBoundedWait(std::string what, std::chrono::seconds bound)
      : FWhat(std::move(what)), FThread([this, bound] {
          std::unique_lock lock(FMutex);
          if (FDone.wait_for(lock, bound, [this] { return FFinished; })) return;
          std::fprintf(stderr, "FAILED: %s did not come back within %lld s\n", FWhat.c_str(),
                       static_cast<long long>(bound.count()));
          std::fflush(stderr);
          std::_Exit(EXIT_FAILURE);
        }) {}
  ~TBoundedWait() {
    {
      const std::lock_guard lock(FMutex);
      FFinished = true;
    }
    FDone.notify_all();
    FThread.join();
  }

 private:
  std::string FWhat;
  std::mutex FMutex;
  std::condition_variable FDone;
  bool FFinished = false;
  std::thread FThread;
};

// Lays out and paints the window as the screen would show it.
void ShowAsOnScreen(QWidget* window) {
  QApplication::processEvents();
  (void)window->grab();
  QApplication::processEvents();
}

struct TLongLine {
  const char* Name;
  std::string Text;
};

// A crash leaves a file of zero bytes; a generated comment can be one line
// of megabytes.
std::vector<TLongLine> LongLines() {
  std::string words;
  while (words.size() < (size_t{2} << 20)) words += "lorem ipsum dolor ";
  return {{"zeros.al", std::string(size_t{10} << 20, '\0')}, {"comment.al", "# \"" + words + "\"\n"}};
}

class ActionListScale : public ActionListWindows {
 protected:
  // The parameter 1 of the only action the core reads from the file.
  std::string CoreParam1(const std::string& name) {
    TBaseActionList list;
    FillTestVocabulary(list);
    EXPECT_TRUE(list.LoadFromString(LoadString(ListFile(name)), false));
    EXPECT_EQ(list.GetCount(), 1);
    return list.GetCount() == 1 ? list.Actions[0].Param1 : std::string();
  }
  // The container shown with the one-row list small.al picked; the test's
  // other lists are written before.
  void ShowWithSmallListPicked() {
    WriteList("small.al", "repeat 2\n");
    MakeContainer();
    Show(640, 420);
    Pick("small.al");
  }
  // The view holds the whole value and shows a bounded prefix of it.
  static void CheckRow(TVirtualListView* view, const std::string& param1) {
    ASSERT_EQ(view->GetItemCount(), 1);
    EXPECT_EQ(view->VirtualItems[0].StrValues[alCellParam1], param1);
    const QString shown = view->model()->data(view->model()->index(0, alCellParam1)).toString();
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_LE(static_cast<size_t>(shown.size()), kCellDisplayMaxBytes);
  }
};

TEST_F(ActionListScale, TheControlAndTheEditorShowALongLineAsFastAsItLoads) {
  for (const TLongLine& line : LongLines()) {
    SCOPED_TRACE(line.Name);
    WriteList(line.Name, line.Text);
    const std::string param1 = CoreParam1(line.Name);
    ASSERT_GT(param1.size(), size_t{1} << 20);
    MakeContainer();
    Show(640, 420);
    {
      const TBoundedWait wait(std::string("picking ") + line.Name + " in the control", kOpenBound);
      Pick(line.Name);
      ShowAsOnScreen(Window);
    }
    CheckRow(Wrapper().ListView, param1);
    {
      const TBoundedWait wait(std::string("opening ") + line.Name + " in the editor", kOpenBound);
      TSettingsContainerActionListEditorSpr* e = nullptr;
      const int32_t index =
          C->ActionListEditorDialogShow(Record, &Vocabulary, "lists", "al", alListFile, ListFile(line.Name), 0, 0);
      e = C->ActionListEditors().at(static_cast<size_t>(index));
      ShowAsOnScreen(e);
      CheckRow(e->ListView(), param1);
      e->ProcCommand(TSettingsContainerActionListEditorSpr::cmdDiscard);
    }
    CloseContainer();
  }
  EXPECT_TRUE(Dialogs.Notifications.empty());
}

// A list of 32 MB of one-character lines needs far more than the 512 MB its
// process may still take, and fails with the message.
TEST_F(ActionListScale, AListLargerThanTheMemoryAllowedFailsWithTheMessage) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#endif
  std::string ones;
  ones.reserve(size_t{32} << 20);
  while (ones.size() < (size_t{32} << 20)) ones += "x\n";
  WriteList("huge.al", ones);
  WriteList("other.al", "repeat 3\nrepeat 4\n");
  ones = std::string();
  ShowWithSmallListPicked();
  ASSERT_EQ(Wrapper().ListView->GetItemCount(), 1);
  constexpr size_t kRoom = size_t{512} << 20;
  // Each step answers with its own code, so that a failure names it.
  const int code = ExitCodeOfWindowsUnderMemoryLimit(kRoom, [this]() -> int {
    Pick("huge.al");
    if (Dialogs.Notifications.size() != 1 || Dialogs.Notifications[0].Text != kDoesNotFit) return 10;
    // The control shows the list it showed before, under that list's name.
    if (Wrapper().ListName != "small.al" || Wrapper().ListType != alListFile) return 11;
    if (Wrapper().ListView->GetItemCount() != 1 || Chooser()->SelectedStrId() != "small.al") return 12;
    // The editor fails alike and holds a new list afterwards.
    const int32_t index =
        C->ActionListEditorDialogShow(Record, &Vocabulary, "lists", "al", alListFile, ListFile("huge.al"), 0, 0);
    TSettingsContainerActionListEditorSpr* e = C->ActionListEditors().at(static_cast<size_t>(index));
    if (Dialogs.Notifications.size() != 2 || Dialogs.Notifications[1].Text != kDoesNotFit) return 13;
    if (e->ActionListType() != alListNew || !e->ActionListFile().empty() || e->ListView()->GetItemCount() != 0)
      return 14;
    e->ProcCommand(TSettingsContainerActionListEditorSpr::cmdDiscard);
    // The program goes on: another list still opens.
    Pick("other.al");
    return Wrapper().ListView->GetItemCount() == 2 ? 0 : 15;
  });
  EXPECT_EQ(code, 0);
  // Nothing was written over.
  EXPECT_EQ(std::filesystem::file_size(ListFile("huge.al")), size_t{32} << 20);
  EXPECT_EQ(testsupport::ReadFileBytes(ListFile("small.al")), "repeat 2\n");
}

// The program's own text, in the language the user picked.
TEST_F(ActionListScale, TheMessageIsTheProgramsTextInTheUsersLanguage) {
  const std::pair<std::string (*)(), const char*> messages[] = {{ActionListDoesNotFitText, kDoesNotFit},
                                                                {ActionListChangeDoesNotFitText, kChangeDoesNotFit},
                                                                {ActionListCopyDoesNotFitText, kCopyDoesNotFit},
                                                                {ActionListSavedDoesNotFitText, kSavedDoesNotFit},
                                                                {ActionListViewDoesNotFitText, kViewDoesNotFit},
                                                                {ActionListPasteDoesNotFitText, kPasteDoesNotFit}};
  for (const auto& [text, english] : messages) EXPECT_EQ(text(), english);
  for (const uint32_t language : {1u, 13u}) {
    SetSprResGlobal(language);
    std::set<std::string> texts;
    for (const auto& [text, english] : messages) {
      EXPECT_NE(text(), english) << language;
      EXPECT_FALSE(text().empty()) << language;
      texts.insert(text());
    }
    // Each names what was refused in words of its own.
    EXPECT_EQ(texts.size(), std::size(messages)) << language;
  }
  SetSprResGlobal(0);
}

// What a child that picked a list and sorted it showed: its own exit code.
enum TOutcome : int { ocList = 0, ocMessage = 1 };

// A list of 50 MB of short lines (2.76 million actions) that just fits, or
// just does not, in the memory the process may take: the control and the
// editor show it, sortable, or say that it does not fit and show what they
// showed before; the program never ends.
TEST_F(ActionListScale, AListThatJustFitsShowsAndSortsOrFailsWithTheMessage) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#endif
  const std::string line = "replace ALL a b -c\n";
  std::string text;
  text.reserve((size_t{50} << 20) + line.size());
  while (text.size() < (size_t{50} << 20)) text += line;
  const int32_t rows = static_cast<int32_t>(text.size() / line.size());
  WriteList("huge.al", text);
  text = std::string();
  ShowWithSmallListPicked();
  ASSERT_EQ(Wrapper().ListView->GetItemCount(), 1);
  // A list shows with a row each, or the message stands and the view shows
  // what it showed before; each failing step answers with its own code.
  auto shown = [&](TVirtualListView* view, size_t messages, int32_t before) -> int {
    if (Dialogs.Notifications.size() == messages) return view->GetItemCount() == rows ? ocList : 20;
    if (Dialogs.Notifications.size() != messages + 1 || Dialogs.Notifications.back().Text != kDoesNotFit) return 21;
    return view->GetItemCount() == before ? ocMessage : 22;
  };
  // Lays the rows out as painting does, then sorts by a column both ways.
  auto sortTwice = [&](TVirtualListView* view) -> int {
    const int32_t count = view->GetItemCount();
    for (int click = 0; click < 2; ++click) {
      const size_t messages = Dialogs.Notifications.size();
      view->doItemsLayout();
      view->ColClick(alCellParam1);
      view->doItemsLayout();
      if (view->GetItemCount() != count) return 30;
      if (Dialogs.Notifications.size() > messages && Dialogs.Notifications.back().Text != kChangeDoesNotFit) return 31;
    }
    return 0;
  };
  std::set<int> outcomes;
  for (size_t roomMB : {256, 384, 512, 640, 768, 896, 1280}) {
    SCOPED_TRACE(std::to_string(roomMB) + " MB");
    const int code = ExitCodeOfWindowsUnderMemoryLimit(size_t{roomMB} << 20, [&]() -> int {
      Pick("huge.al");
      const int control = shown(Wrapper().ListView, 0, 1);
      if (control > ocMessage) return control;
      if (const int sorted = sortTwice(Wrapper().ListView); sorted != 0) return sorted;
      const size_t messages = Dialogs.Notifications.size();
      const int32_t index =
          C->ActionListEditorDialogShow(Record, &Vocabulary, "lists", "al", alListFile, ListFile("huge.al"), 0, 0);
      TSettingsContainerActionListEditorSpr* e = C->ActionListEditors().at(static_cast<size_t>(index));
      const int editor = shown(e->ListView(), messages, 0);
      if (editor > ocMessage) return editor + 20;
      if (const int sorted = sortTwice(e->ListView()); sorted != 0) return sorted + 20;
      return control;
    });
    EXPECT_TRUE(code == ocList || code == ocMessage) << "exit code " << code;
    outcomes.insert(code);
  }
  // The limits lie on both sides of what the list needs.
  EXPECT_TRUE(outcomes.count(ocList)) << "no limit let the list show";
  EXPECT_TRUE(outcomes.count(ocMessage)) << "every limit let the list show";
}

}  // namespace

namespace {

// What each step of the user did in a child under a memory limit, one letter
// each: done, refused with the message, not tried (its list did not open),
// or, for the editor's store, done while the control could not show the
// stored list beside the editor's and said so.
constexpr char kDone = 'd';
constexpr char kRefused = 'r';
constexpr char kNotTried = '-';
constexpr char kStoredNotShown = 's';
// The steps, in the order the child takes them: in the control, then in the
// editor.
constexpr const char* kSteps[] = {
    "pick",        "sort",        "cell edit",        "Ctrl+A Ctrl+C",        "store",        "text view",
    "editor open", "editor sort", "editor cell edit", "editor Ctrl+A Ctrl+C", "editor store", "editor text view"};
constexpr size_t kStepCount = std::size(kSteps);
constexpr size_t kStoreStep = 4;
constexpr size_t kEditorStoreStep = 10;

// The rows' cells in their order, as one number: a refused change must leave
// it as it was.
uint64_t RowsFingerprint(const TVirtualListView* view) {
  uint64_t hash = 14695981039346656037ull;
  auto mix = [&hash](unsigned char c) { hash = (hash ^ c) * 1099511628211ull; };
  for (size_t i = 0; i < view->VirtualItems.size(); ++i) {
    for (size_t c = 0; c < view->VirtualItems.StrCount(i); ++c) {
      for (const char ch : view->VirtualItems.Str(i, c)) mix(static_cast<unsigned char>(ch));
      mix(0);
    }
    mix(1);
  }
  return hash;
}

// The lists a user picks at the sizes of generated files: 50 MB of rows of
// 16 KB, and 50 MB of two million short rows. Parameter 1 starts with a
// number, each once, in an order that only a sort puts right.
struct TLargeList {
  const char* Name;
  size_t Rows;
  size_t ParamBytes;
};
constexpr TLargeList kLargeLists[] = {{"3,273 long rows", 3273, 8000}, {"2,000,000 rows", 2000000, 4}};

std::string LargeListText(const TLargeList& list) {
  std::string text;
  text.reserve(list.Rows * (2 * list.ParamBytes + 40));
  for (size_t i = 0; i < list.Rows; ++i) {
    const std::string number = std::to_string(i * 7919 % list.Rows + 1);
    text += "replace ALL ";
    text += std::string(8 - number.size(), '0') + number;
    text.append(list.ParamBytes, 'a');
    text += ' ';
    text.append(list.ParamBytes, 'b');
    text += " -c\n";
  }
  return text;
}

class ActionListMemoryLimits : public ActionListScale {
 protected:
  // The outcome of each step under each limit, for whoever reads the log:
  // a line a step, a letter a limit.
  // The window and the editor still paint; the editor's changes are dropped.
  int PaintBothAndDiscard(TSettingsContainerActionListEditorSpr* e) {
    ShowAsOnScreen(Window);
    ShowAsOnScreen(e);
    e->ProcCommand(TSettingsContainerActionListEditorSpr::cmdDiscard);
    return 0;
  }
  static void PrintOutcomes(const std::string& title, const char* const* steps, size_t stepCount,
                            const std::map<size_t, std::string>& table) {
    std::string shown = title + "\n";
    for (size_t s = 0; s < stepCount; ++s) {
      char line[96];
      std::snprintf(line, sizeof line, "  %-22s", steps[s]);
      shown += line;
      for (const auto& [limitMB, outcome] : table) shown += std::string(" ") + outcome[s];
      shown += '\n';
    }
    std::printf("%s", shown.c_str());
  }
  bool LastMessageIs(size_t before, const char* text) const {
    return Dialogs.Notifications.size() == before + 1 && Dialogs.Notifications.back().Text == text;
  }
  // The rows in the order of parameter 1, one way or the other.
  static bool SortedByParam1(const TVirtualListView* view) {
    bool up = true, down = true;
    for (size_t i = 1; i < view->VirtualItems.size(); ++i) {
      const std::string_view a = view->VirtualItems.Str(i - 1, alCellParam1);
      const std::string_view b = view->VirtualItems.Str(i, alCellParam1);
      up = up && a <= b;
      down = down && a >= b;
    }
    return up || down;
  }
  // A click on the caption of parameter 1.
  static void ClickHeader(TVirtualListView* view) {
    QHeaderView* header = view->header();
    const QPoint at(header->sectionViewportPosition(alCellParam1) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  }

  // Each step records its letter; a step that neither did its work nor was
  // refused as it must be gives its fault code.
  int Sort(TVirtualListView* view, int32_t rows, std::string& out) {
    const uint64_t before = RowsFingerprint(view);
    const size_t messages = Dialogs.Notifications.size();
    ClickHeader(view);
    if (Dialogs.Notifications.size() == messages) {
      out += kDone;
      return view->GetItemCount() == rows && SortedByParam1(view) ? 0 : 30;
    }
    out += kRefused;
    return LastMessageIs(messages, kChangeDoesNotFit) && RowsFingerprint(view) == before ? 0 : 31;
  }
  int EditCell(TVirtualListView* view, std::string& out) {
    const uint64_t before = RowsFingerprint(view);
    const size_t messages = Dialogs.Notifications.size();
    view->BeginCellEdit(view->GetCellInfo(0, alCellParam2));
    if (!view->TextEditor()) return 40;
    SetLineFieldValue(view->TextEditor(), "edited");
    view->EndCellEditProc();
    view->FreeEditables();
    if (Dialogs.Notifications.size() == messages) {
      out += kDone;
      return view->VirtualItems.Str(0, alCellParam2) == "edited" ? 0 : 41;
    }
    out += kRefused;
    return LastMessageIs(messages, kChangeDoesNotFit) && RowsFingerprint(view) == before ? 0 : 42;
  }
  int CopyAll(TVirtualListView* view, int32_t rows, std::string& out) {
    const uint64_t before = RowsFingerprint(view);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("before"));
    const size_t messages = Dialogs.Notifications.size();
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    if (Dialogs.Notifications.size() == messages) {
      out += kDone;
      return clipboard->text().count(QLatin1Char('\n')) == rows ? 0 : 50;
    }
    out += kRefused;
    return LastMessageIs(messages, kCopyDoesNotFit) && clipboard->text() == QStringLiteral("before") &&
                   RowsFingerprint(view) == before
               ? 0
               : 51;
  }
  // The editor's list goes to its file; the control shows the stored list,
  // or says that it was stored but does not fit there as well and shows the
  // list named fallback instead. A refused store leaves the file and the
  // editor's changes.
  int StoreFromEditor(TSettingsContainerActionListEditorSpr* e, const std::string& fallback, uint64_t& stored,
                      std::string& out) {
    const uint64_t rows = RowsFingerprint(e->ListView());
    // The file is not read here: under the limit that would take the memory
    // the step itself needs. A store writes a new file over the old one.
    auto fileIdentity = [this] {
      struct stat st {};
      ::stat(ListFile("big.al").c_str(), &st);
      return std::pair{st.st_ino, st.st_size};
    };
    const auto before = fileIdentity();
    const size_t messages = Dialogs.Notifications.size();
    e->ProcCommand(TSettingsContainerActionListEditorSpr::cmdSave);
    if (e->Modified()) {
      out += kRefused;
      return LastMessageIs(messages, kChangeDoesNotFit) && fileIdentity() == before ? 0 : 110;
    }
    stored = rows;
    if (Dialogs.Notifications.size() == messages) {
      out += kDone;
      return Wrapper().ListName == "big.al" && RowsFingerprint(Wrapper().ListView) == rows ? 0 : 111;
    }
    out += kStoredNotShown;
    return LastMessageIs(messages, kSavedDoesNotFit) && Wrapper().ListName == fallback ? 0 : 112;
  }
};

// Under limits of the address space from 352 MB to 2 GB, every step that
// copies or converts a whole list (the sort after a header click and the
// change it makes, a cell edit, Ctrl+A Ctrl+C, storing the list, the text
// view) in the control and in the editor is done, or refused with the
// message that names it while the rows and the clipboard stay as they were;
// a step that was done shows no message; the process never ends, and the
// window still paints afterwards.
TEST_F(ActionListMemoryLimits, EveryStepIsDoneOrRefusedWithTheListAsItWas) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#endif
  constexpr size_t kLimitsMB[] = {352, 448, 512, 576, 640, 768, 1024, 2048};
  for (const TLargeList& list : kLargeLists) {
    const std::string text = LargeListText(list);
    const auto rows = static_cast<int32_t>(list.Rows);
    WriteList("big.al", text);
    ShowWithSmallListPicked();
    ASSERT_EQ(Wrapper().ListView->GetItemCount(), 1);
    std::map<size_t, std::string> table;
    for (const size_t limitMB : kLimitsMB) {
      SCOPED_TRACE(std::string(list.Name) + " under " + std::to_string(limitMB) + " MB");
      WriteList("big.al", text);
      const std::string report = Root.file("outcome.txt");
      const int code = ExitCodeOfWindowsUnderMemoryLimit(limitMB << 20, [&]() -> int {
        std::string out;
        uint64_t stored = 0;
        uint64_t storedFromEditor = 0;
        auto finish = [&](int fault) {
          out.resize(kStepCount, kNotTried);
          testsupport::WriteFileBytes(report,
                                      out + " " + std::to_string(stored) + " " + std::to_string(storedFromEditor));
          return fault;
        };
        TVirtualListView* view = Wrapper().ListView;
        size_t messages = Dialogs.Notifications.size();
        Pick("big.al");
        if (Dialogs.Notifications.size() == messages) {
          out += kDone;
          if (view->GetItemCount() != rows) return finish(20);
          if (const int fault = Sort(view, rows, out)) return finish(fault);
          if (const int fault = EditCell(view, out)) return finish(fault);
          if (const int fault = CopyAll(view, rows, out)) return finish(fault);
          // What the changes left pending goes to the file, or the file stays.
          messages = Dialogs.Notifications.size();
          if (!Wrapper().Modified) {
            out += kNotTried;
          } else if (C->SaveActionList(C->ControlRecords[static_cast<size_t>(Record)].LinkIndex)) {
            out += kDone;
            stored = RowsFingerprint(view);
          } else {
            out += kRefused;
            if (!LastMessageIs(messages, kChangeDoesNotFit)) return finish(60);
          }
          // The text view, from the shared context menu.
          const uint64_t before = RowsFingerprint(view);
          messages = Dialogs.Notifications.size();
          if (!C->ProcActionListWrapperPopup(view)) return finish(70);
          for (QAction* item : C->ActionListPopupMenu->actions())
            if (GetTag(item) == 9) item->trigger();
          if (Dialogs.Notifications.size() == messages) {
            out += kDone;
            if (Wrapper().ViewMode != 1 || Wrapper().Memo->blockCount() != rows + 1) return finish(71);
          } else {
            out += kRefused;
            if (!LastMessageIs(messages, kViewDoesNotFit) || Wrapper().ViewMode != 0 || !view->isVisible() ||
                RowsFingerprint(view) != before)
              return finish(72);
          }
        } else {
          out += kRefused;
          if (!LastMessageIs(messages, kDoesNotFit) || view->GetItemCount() != 1) return finish(21);
          out.resize(6, kNotTried);
        }
        ShowAsOnScreen(Window);

        messages = Dialogs.Notifications.size();
        const int32_t index =
            C->ActionListEditorDialogShow(Record, &Vocabulary, "lists", "al", alListFile, ListFile("big.al"), 0, 0);
        TSettingsContainerActionListEditorSpr* e = C->ActionListEditors().at(static_cast<size_t>(index));
        TVirtualListView* rowsOfEditor = e->ListView();
        if (Dialogs.Notifications.size() == messages) {
          out += kDone;
          if (rowsOfEditor->GetItemCount() != rows) return finish(80);
          if (const int fault = Sort(rowsOfEditor, rows, out)) return finish(fault + 50);
          if (const int fault = EditCell(rowsOfEditor, out)) return finish(fault + 50);
          if (const int fault = CopyAll(rowsOfEditor, rows, out)) return finish(fault + 50);
          if (!e->Modified())
            out += kNotTried;
          else if (const int fault = StoreFromEditor(e, "default", storedFromEditor, out))
            return finish(fault);
          const uint64_t before = RowsFingerprint(rowsOfEditor);
          messages = Dialogs.Notifications.size();
          e->ProcCommand(TSettingsContainerActionListEditorSpr::cmdViewText);
          if (Dialogs.Notifications.size() == messages) {
            out += kDone;
            if (e->DialogMode() != alDialogModeText || e->Memo()->blockCount() != rows + 1) return finish(81);
          } else {
            out += kRefused;
            if (!LastMessageIs(messages, kViewDoesNotFit) || e->DialogMode() != alDialogModeRows ||
                RowsFingerprint(rowsOfEditor) != before)
              return finish(82);
          }
        } else {
          out += kRefused;
          if (!LastMessageIs(messages, kDoesNotFit) || rowsOfEditor->GetItemCount() != 0) return finish(83);
        }
        ShowAsOnScreen(e);
        e->ProcCommand(TSettingsContainerActionListEditorSpr::cmdDiscard);
        return finish(0);
      });
      EXPECT_EQ(code, 0) << "exit code " << code;
      const std::string outcome = testsupport::ReadFileBytes(report);
      EXPECT_GT(outcome.size(), kStepCount) << "the child left no report";
      if (outcome.size() <= kStepCount) continue;
      table[limitMB] = outcome.substr(0, kStepCount);
      // What was stored last is the rows the child showed there; a list not
      // stored is the file as it was.
      const std::string file = testsupport::ReadFileBytes(ListFile("big.al"));
      const size_t space = outcome.find(' ', kStepCount + 1);
      ASSERT_NE(space, std::string::npos);
      const char editorStore = outcome[kEditorStoreStep];
      const std::string expected = editorStore == kDone || editorStore == kStoredNotShown
                                       ? outcome.substr(space + 1)
                                       : outcome.substr(kStepCount + 1, space - kStepCount - 1);
      if (editorStore == kDone || editorStore == kStoredNotShown || outcome[kStoreStep] == kDone) {
        TVirtualListView stored;
        DefineActionListColumns(stored, {100, 100, 100, 100, 100});
        ASSERT_TRUE(AddActionListToListView(stored, Vocabulary, file, true));
        EXPECT_EQ(std::to_string(RowsFingerprint(&stored)), expected);
      } else {
        EXPECT_TRUE(file == text) << "the list file changed";
      }
      std::remove(report.c_str());
    }
    CloseContainer();
    PrintOutcomes(std::string(list.Name) + ": d done, r refused with the message, - not tried, s stored but not shown",
                  kSteps, kStepCount, table);
  }
}

// The control shows a small list while the editor stores a list of two
// million rows: the control then shows the stored list, or, where it does
// not fit beside the editor's rows, says that the list was stored but cannot
// be shown there, and shows the small list again. The store is never told
// as a list that was not loaded; the file holds the editor's rows.
TEST_F(ActionListMemoryLimits, AStoreFromTheEditorIsNeverToldAsARefusal) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#endif
  const TLargeList& list = kLargeLists[1];
  const std::string text = LargeListText(list);
  const auto rows = static_cast<int32_t>(list.Rows);
  ShowWithSmallListPicked();
  ASSERT_EQ(Wrapper().ListView->GetItemCount(), 1);
  constexpr const char* kEditorSteps[] = {"editor open", "editor cell edit", "editor store"};
  std::map<size_t, std::string> table;
  for (const size_t limitMB : {640, 768, 896, 1024, 1280, 1536, 2048}) {
    SCOPED_TRACE(std::to_string(limitMB) + " MB");
    WriteList("big.al", text);
    const std::string report = Root.file("outcome.txt");
    const int code = ExitCodeOfWindowsUnderMemoryLimit(limitMB << 20, [&]() -> int {
      std::string out;
      uint64_t stored = 0;
      auto finish = [&](int fault) {
        out.resize(std::size(kEditorSteps), kNotTried);
        testsupport::WriteFileBytes(report, out + " " + std::to_string(stored));
        return fault;
      };
      const size_t messages = Dialogs.Notifications.size();
      const int32_t index =
          C->ActionListEditorDialogShow(Record, &Vocabulary, "lists", "al", alListFile, ListFile("big.al"), 0, 0);
      TSettingsContainerActionListEditorSpr* e = C->ActionListEditors().at(static_cast<size_t>(index));
      if (Dialogs.Notifications.size() != messages) {
        out += kRefused;
        return finish(LastMessageIs(messages, kDoesNotFit) && e->ListView()->GetItemCount() == 0 ? 0 : 100);
      }
      out += kDone;
      if (e->ListView()->GetItemCount() != rows) return finish(101);
      if (const int fault = EditCell(e->ListView(), out)) return finish(fault);
      if (out.back() == kDone) {
        if (const int fault = StoreFromEditor(e, "small.al", stored, out)) return finish(fault);
      }
      return finish(PaintBothAndDiscard(e));
    });
    EXPECT_EQ(code, 0) << "exit code " << code;
    const std::string outcome = testsupport::ReadFileBytes(report);
    ASSERT_GT(outcome.size(), std::size(kEditorSteps)) << "the child left no report";
    table[limitMB] = outcome.substr(0, std::size(kEditorSteps));
    const char store = outcome[2];
    const std::string file = testsupport::ReadFileBytes(ListFile("big.al"));
    if (store == kDone || store == kStoredNotShown) {
      TVirtualListView written;
      DefineActionListColumns(written, {100, 100, 100, 100, 100});
      ASSERT_TRUE(AddActionListToListView(written, Vocabulary, file, true));
      EXPECT_EQ(std::to_string(RowsFingerprint(&written)), outcome.substr(std::size(kEditorSteps) + 1));
    } else {
      EXPECT_TRUE(file == text) << "the list file changed";
    }
    std::remove(report.c_str());
  }
  CloseContainer();
  PrintOutcomes(std::string(list.Name) + ": d done, r refused with the message, - not tried, s stored but not shown",
                kEditorSteps, std::size(kEditorSteps), table);
  std::set<char> stores;
  for (const auto& [limitMB, outcome] : table) stores.insert(outcome[2]);
  // The limits reach the one where the store is done but the list does not
  // fit in the control as well.
  EXPECT_TRUE(stores.count(kStoredNotShown)) << "no limit left the stored list out of the control";
  EXPECT_TRUE(stores.count(kDone)) << "no limit let the control show the stored list";
}

// Two million rows on the clipboard, pasted with Ctrl+V into the control's
// list and into the editor's: each paste adds every row, or is refused with
// the message that names the paste while the rows stay as they were.
TEST_F(ActionListMemoryLimits, APasteIsDoneOrRefusedAsAPaste) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#endif
  const TLargeList& list = kLargeLists[1];
  const auto rows = static_cast<int32_t>(list.Rows);
  ShowWithSmallListPicked();
  ASSERT_EQ(Wrapper().ListView->GetItemCount(), 1);
  QGuiApplication::clipboard()->setText(QString::fromStdString(LargeListText(list)));
  constexpr const char* kPasteSteps[] = {"Ctrl+V", "editor Ctrl+V"};
  std::map<size_t, std::string> table;
  std::set<char> outcomes;
  for (const size_t limitMB : {448, 640, 1024, 2048}) {
    SCOPED_TRACE(std::to_string(limitMB) + " MB");
    const std::string report = Root.file("outcome.txt");
    const int code = ExitCodeOfWindowsUnderMemoryLimit(limitMB << 20, [&]() -> int {
      std::string out;
      auto finish = [&](int fault) {
        out.resize(std::size(kPasteSteps), kNotTried);
        testsupport::WriteFileBytes(report, out);
        return fault;
      };
      // One row before, and every row of the clipboard after, or the one row.
      auto paste = [&](TVirtualListView* view) -> int {
        const uint64_t before = RowsFingerprint(view);
        const int32_t count = view->GetItemCount();
        const size_t messages = Dialogs.Notifications.size();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
        if (Dialogs.Notifications.size() == messages) {
          out += kDone;
          return view->GetItemCount() == count + rows ? 0 : 1;
        }
        out += kRefused;
        return LastMessageIs(messages, kPasteDoesNotFit) && RowsFingerprint(view) == before ? 0 : 2;
      };
      if (const int fault = paste(Wrapper().ListView)) return finish(fault);
      const int32_t index =
          C->ActionListEditorDialogShow(Record, &Vocabulary, "lists", "al", alListFile, ListFile("small.al"), 0, 0);
      TSettingsContainerActionListEditorSpr* e = C->ActionListEditors().at(static_cast<size_t>(index));
      if (e->ListView()->GetItemCount() != 1) return finish(10);
      if (const int fault = paste(e->ListView())) return finish(fault + 10);
      return finish(PaintBothAndDiscard(e));
    });
    EXPECT_EQ(code, 0) << "exit code " << code;
    const std::string outcome = testsupport::ReadFileBytes(report);
    ASSERT_EQ(outcome.size(), std::size(kPasteSteps)) << "the child left no report";
    table[limitMB] = outcome;
    outcomes.insert(outcome.begin(), outcome.end());
    std::remove(report.c_str());
  }
  CloseContainer();
  PrintOutcomes(std::string(list.Name) + " pasted: d done, r refused with the message, - not tried", kPasteSteps,
                std::size(kPasteSteps), table);
  // The limits reach both outcomes.
  EXPECT_TRUE(outcomes.count(kRefused)) << "no limit refused the paste";
  EXPECT_TRUE(outcomes.count(kDone)) << "no limit let the paste be done";
}

}  // namespace
