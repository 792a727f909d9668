// Action lists at the sizes of damaged and generated files: the control and
// the editor open a list of one long line as fast as it loads, and a list
// that does not fit in the memory a process may take fails with a message
// while the program goes on and no file is written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "action_list_fixture.h"
#include "controls/layout_direction.h"
#include "controls/list_view.h"
#include "foundation/text_files.h"
#include "settingspanels/qt/action_list_list_view.h"
#include "settingspanels/qt/action_list_platform.h"
#include "test_support.h"

namespace {

// The message the user reads when a list does not fit.
constexpr const char* kDoesNotFit =
    "This list needs more memory than is available and was not loaded. Nothing was changed.";
// The message when a sort of a shown list does not fit.
constexpr const char* kChangeDoesNotFit = "There is not enough memory to change this list. It was left as it was.";

// The longest a window may take to show a list: loading one of these files
// in the core takes a fraction of it, also under the sanitizers.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr std::chrono::seconds kOpenBound{20};
#else
constexpr std::chrono::seconds kOpenBound{5};
#endif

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
  WriteList("small.al", "repeat 2\n");
  WriteList("other.al", "repeat 3\nrepeat 4\n");
  ones = std::string();
  MakeContainer();
  Show(640, 420);
  Pick("small.al");
  ASSERT_EQ(Wrapper().ListView->GetItemCount(), 1);
  constexpr size_t kRoom = size_t{512} << 20;
  // Each step answers with its own code, so that a failure names it.
  const int code = testsupport::ExitCodeUnderMemoryLimit(kRoom, [this]() -> int {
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
  EXPECT_EQ(ActionListDoesNotFitText(), kDoesNotFit);
  EXPECT_EQ(ActionListChangeDoesNotFitText(), kChangeDoesNotFit);
  SetSprResGlobal(1);
  EXPECT_NE(ActionListDoesNotFitText(), kDoesNotFit);
  EXPECT_FALSE(ActionListDoesNotFitText().empty());
  EXPECT_NE(ActionListChangeDoesNotFitText(), kChangeDoesNotFit);
  EXPECT_FALSE(ActionListChangeDoesNotFitText().empty());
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
  WriteList("small.al", "repeat 2\n");
  text = std::string();
  MakeContainer();
  Show(640, 420);
  Pick("small.al");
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
    const int code = testsupport::ExitCodeUnderMemoryLimit(size_t{roomMB} << 20, [&]() -> int {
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
