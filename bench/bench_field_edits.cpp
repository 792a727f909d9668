// Speed of an everyday edit over a selection in a large field, judged
// against the same edit unjudged: the window asks, before a key, a paste or a
// drop takes a selection out, whether the memory left takes it, and that
// question must cost in proportion to the edit, not to the field. In the
// real main window (offscreen), the counter's field loaded from a file of
// 100,000 or 2,000,000 one-letter lines or of one 16 MB line, three
// characters in the middle are replaced by a typed x, taken out by Delete,
// replaced by a word pasted with Ctrl+V, or by a word an input method
// commits in place of them and of the character before them, or dragged a
// little further on in the field and dropped there; beside them an x typed
// with no selection, the edit no judgement concerns. Each edit is timed with the repaint it brings,
// then undone; a run adds up 15 of them (one in the long line). The peer is
// the same field with the judgement taken away. Target: at most 1.2. After
// every edit both sides must leave the text the edit makes, and the undo the
// text as it was; else the case is "not measured".
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "bench_prog_dialogs.h"
#include "controls/zoom_memo.h"
#include "paired_runs.h"
#include "text/program_texts.h"
#include "wordgen/gui/prog.h"

namespace {

constexpr int kRepetitions = 9;
// Edits timed in each run, their times added up, for fields of lines (an
// edit there takes about a millisecond); one in the long line.
constexpr int kEditsPerRun = 15;
constexpr double kTarget = 1.2;
const QString kWord = QStringLiteral("word");

struct TFieldShape {
  const char* Name;
  int Lines;         // one-letter lines, or
  size_t LineBytes;  // one line of this many bytes
  int Repetitions;
};
constexpr TFieldShape kShapes[] = {
    {"100,000 lines", 100'000, 0, kRepetitions},
    {"2,000,000 lines", 2'000'000, 0, kRepetitions},
    {"one 16 MB line", 0, size_t{16} << 20, 3},
};

enum class TEdit { Typed, Key, Delete, Paste, InputMethod, Drop };

struct TWindow {
  std::unique_ptr<Tprog> Window;
  TBenchProgDialogs Dialogs;
  bench::TWorkDir Work{"field-edits"};
  const TFieldShape* Loaded = nullptr;
  // The selection: three characters from here.
  int Start = 0;
  // What the field holds around it, and its size, before an edit.
  QString Around;
  int Characters = 0;
  std::string Failure;

  TAdvancedMemo* Field() const { return Window->m_counter_in(); }
};

TWindow& Window() {
  static TWindow* w = [] {
    auto* s = new TWindow;
    TProgOptions options;
    options.Dialogs = &s->Dialogs;
    options.PrepareFrame = [](TPwkProgObj& frame) { frame.SplashScreenAutoShow = false; };
    s->Window = std::make_unique<Tprog>(options);
    s->Window->resize(800, 600);
    s->Window->show();
    s->Window->activateWindow();
    s->Window->pc()->setCurrentWidget(s->Window->tab_counter());
    QApplication::processEvents();
    return s;
  }();
  return *w;
}

// The text of the field from 10 characters before position, length characters long.
QString TextAround(const QTextDocument& document, int position, int length = 40) {
  QTextCursor part(const_cast<QTextDocument*>(&document));
  part.setPosition(position - 10);
  part.setPosition(std::min(document.characterCount() - 1, position - 10 + length), QTextCursor::KeepAnchor);
  return part.selectedText();
}

void Settle() {
  QApplication::processEvents();
  QApplication::processEvents();
}

// Loads the field from a file as the user does, and selects three
// characters in its middle, in view.
bool Load(TWindow& w, const TFieldShape& shape) {
  if (w.Loaded == &shape) return true;
  const std::string file = w.Work.File("field.txt");
  {
    std::string text;
    if (shape.Lines > 0) {
      text.reserve(2 * static_cast<size_t>(shape.Lines));
      for (int i = 0; i < shape.Lines; ++i) text += i + 1 < shape.Lines ? "a\n" : "a";
    } else {
      // Words of letters between blanks, so that the line wraps as prose does.
      const std::string word = "abcdefg ";
      text.reserve(shape.LineBytes);
      while (text.size() < shape.LineBytes) text += word;
    }
    std::ofstream(file, std::ios::binary) << text;
  }
  w.Dialogs.File = file;
  w.Window->Item("pm_counter_in_load")->trigger();
  Settle();
  std::remove(file.c_str());
  const QTextDocument& document = *w.Field()->document();
  const int expectedBlocks = shape.Lines > 0 ? shape.Lines : 1;
  if (document.blockCount() != expectedBlocks || w.Dialogs.Messages > 0) {
    w.Failure = "the field did not load the text";
    return false;
  }
  w.Loaded = &shape;
  w.Start = shape.Lines > 0 ? 2 * (shape.Lines / 2) : static_cast<int>(shape.LineBytes / 2);
  w.Characters = document.characterCount();
  w.Around = TextAround(document, w.Start);
  return true;
}

// The three characters selected, or the caret before them.
void Select(TWindow& w, bool three) {
  QTextCursor selection(w.Field()->document());
  selection.setPosition(w.Start);
  if (three) selection.setPosition(w.Start + 3, QTextCursor::KeepAnchor);
  w.Field()->setTextCursor(selection);
  w.Field()->ensureCursorVisible();
  w.Field()->setFocus();
  Settle();
}

// The selected characters are dropped this many characters further on.
constexpr int kDropDistance = 20;

// What the field must hold around the place after the edit.
QString Expected(const TWindow& w, TEdit edit) {
  const QString before = w.Around.left(10), selected = w.Around.mid(10, 3), after = w.Around.mid(13);
  switch (edit) {
    case TEdit::Typed: return before + QLatin1Char('x') + selected + after;
    case TEdit::Key: return before + QLatin1Char('x') + after;
    case TEdit::Delete: return before + after;
    case TEdit::Paste: return before + kWord + after;
    case TEdit::InputMethod: return before.left(9) + kWord + after;
    case TEdit::Drop: return before + after.left(kDropDistance - 3) + selected + after.mid(kDropDistance - 3);
  }
  return {};
}

int ExpectedCharacters(const TWindow& w, TEdit edit) {
  switch (edit) {
    case TEdit::Typed: return w.Characters + 1;
    case TEdit::Key: return w.Characters - 2;
    case TEdit::Delete: return w.Characters - 3;
    case TEdit::Paste: return w.Characters + static_cast<int>(kWord.size()) - 3;
    case TEdit::InputMethod: return w.Characters + static_cast<int>(kWord.size()) - 4;
    case TEdit::Drop: return w.Characters;
  }
  return 0;
}

// One edit, timed with the repaint it brings; then undone. Negative when the
// field did not hold what the edit makes, or what it held before once undone.
double TimeEdit(TWindow& w, TEdit edit, bool judged) {
  TAdvancedMemo* field = w.Field();
  Select(w, edit != TEdit::Typed);
  QPoint dropAt;
  QString dragged;
  if (edit == TEdit::Paste) QApplication::clipboard()->setText(kWord);
  if (edit == TEdit::Drop) {
    // Where the drag lets go, in view: the place that many characters on.
    QTextCursor at(field->document());
    at.setPosition(w.Start + kDropDistance);
    dropAt = field->cursorRect(at).center() + QPoint(1, 0);
    if (field->cursorForPosition(dropAt).position() != w.Start + kDropDistance) {
      w.Failure = "the place of the drop is not in view";
      return -1;
    }
    dragged = TAdvancedMemo::SelectionAsHeld(field->textCursor());
  }
  // The peer: the same field without the judgement.
  const auto hook = field->PasteFits;
  if (!judged) field->PasteFits = nullptr;
  const auto start = bench::Clock::now();
  switch (edit) {
    case TEdit::Typed:
    case TEdit::Key: QTest::keyClick(field, Qt::Key_X); break;
    case TEdit::Delete: QTest::keyClick(field, Qt::Key_Delete); break;
    case TEdit::Paste: QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier); break;
    case TEdit::InputMethod: {
      QInputMethodEvent commit;
      commit.setCommitString(kWord, -1, 1);
      QApplication::sendEvent(field, &commit);
      break;
    }
    case TEdit::Drop:
      // A drag of the selection within the field, let go there (the
      // offscreen platform ends a drag at once: the field takes it as the
      // drop of its own drag).
      field->TakeDrop(dragged, dropAt, Qt::MoveAction, field->viewport());
      break;
  }
  Settle();
  const double seconds = bench::SecondsSince(start);
  field->PasteFits = hook;
  const QTextDocument& document = *field->document();
  const QString expected = Expected(w, edit);
  const bool made = document.characterCount() == ExpectedCharacters(w, edit) &&
                    TextAround(document, w.Start, static_cast<int>(expected.size())) == expected &&
                    w.Dialogs.Messages == 0;
  field->UndoOrRedo(true);
  Settle();
  const bool undone = document.characterCount() == w.Characters && TextAround(document, w.Start) == w.Around;
  if (!made) w.Failure = judged ? "the judged edit did not make its text" : "the unjudged edit did not make its text";
  if (!undone) w.Failure = "the undo did not bring the text back";
  return made && undone ? seconds : -1;
}

void BM_EditOverASelection(benchmark::State& state, const TFieldShape* shape, TEdit edit, const char* name) {
  TWindow& w = Window();
  const std::string caseName = std::string(name) + ", " + shape->Name;
  for (auto _ : state) {
    if (!Load(w, *shape)) {
      bench::Report(state, caseName, "unjudged", bench::NotMeasured(w.Failure), kTarget);
      continue;
    }
    w.Failure.clear();
    // Once each way first, so that neither side meets a cold field.
    TimeEdit(w, edit, true);
    TimeEdit(w, edit, false);
    const int edits = shape->Lines > 0 ? kEditsPerRun : 1;
    const auto run = [&](bool judged) {
      double seconds = 0;
      for (int i = 0; i < edits && seconds >= 0; ++i) {
        const double one = TimeEdit(w, edit, judged);
        seconds = one < 0 ? -1 : seconds + one;
      }
      return seconds;
    };
    bench::TPairedTimes t = bench::RunPaired(
        shape->Repetitions, [&] { return run(true); }, [&] { return run(false); });
    if (t.Failed && !w.Failure.empty()) t = bench::NotMeasured(w.Failure);
    bench::Report(state, caseName, "unjudged", t, kTarget);
  }
}

void RegisterAll() {
  const struct {
    TEdit Edit;
    const char* Name;
  } edits[] = {{TEdit::Typed, "x (no selection)"}, {TEdit::Key, "x over 3"},
               {TEdit::Delete, "Delete over 3"},
               {TEdit::Paste, "Ctrl+V word over 3"},
               {TEdit::InputMethod, "input method's word over 3 and 1 before"},
               {TEdit::Drop, "drop of a word"}};
  for (const TFieldShape& shape : kShapes)
    for (const auto& e : edits)
      benchmark::RegisterBenchmark((std::string("EditOverASelection/") + e.Name + "/" + shape.Name).c_str(),
                                   BM_EditOverASelection, &shape, e.Edit, e.Name)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // A configuration folder of its own, so no settings of the user are read.
  bench::TWorkDir config("field-edits-config");
  setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
  QApplication app(argc, argv);
  InitSprResLocal();
  RegisterAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bench::PrintSummary();
  Window().Window.reset();
  return 0;
}
