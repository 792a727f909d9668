// A large count table in the real main window against the earlier code: the
// six-letter groups with their positions of 4.8 MB of words of random
// letters (about 1.6 million rows) counted and shown, then saved as CSV,
// XLSX, ODS, DIF and HTML (three times each), each step timed and its
// resident peak above what the window held before it taken, in fresh
// processes of bench/count_table_driver. The peer is the same driver built
// against commit d14cb38, before the count field followed the display's
// marks through edits (bench/earlier_build.sh builds it from this
// repository's history into build/release/earlier-d14cb38 at the first run,
// and the driver must name that commit). Five runs, in each of which both
// drivers take turns step by step. Target for every step: time and peak at
// most 1.1 times the earlier code's (minima). After every run, each side's
// folder emptied before it, both sides' row counts and CSV files are
// compared first, then each format's file (bench/count_table_checks.h): a
// side that wrote another table in any run is not measured, one that wrote
// another file of a format not for that format. Both drivers stay on one
// CPU, where the kernel counts their peaks closest; peaks that both lie
// within its counting error are not measured.
#include <benchmark/benchmark.h>
#include <time.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_prog_dialogs.h"
#include "controls/zoom_memo.h"
#include "count_table_checks.h"
#include "paired_runs.h"
#include "text/program_texts.h"
#include "wordgen/gui/prog.h"
#include "wordgen/gui/settings_ids.h"

namespace {

constexpr const char* kEarlierCommit = "d14cb38";
constexpr size_t kTextBytes = 4800000;

// Words of three to twelve random letters, the same on every machine: their
// six-letter groups with positions give about two million different rows.
std::string MadeText() {
  std::mt19937_64 gen(20261212);
  std::string text;
  text.reserve(kTextBytes + 16);
  while (text.size() < kTextBytes) {
    const size_t length = 3 + gen() % 10;
    for (size_t k = 0; k < length; ++k) text += static_cast<char>('a' + gen() % 26);
    text += ' ';
  }
  text.resize(kTextBytes);
  return text;
}

void BM_CountTable(benchmark::State& state) {
  for (auto _ : state) {
    bench::TWorkDir work("count_table");
    const std::string text = work.File("text.txt");
    const std::string made = MadeText();
    std::ofstream(text, std::ios::binary) << made;
    count_table::TEarlier earlier;
    earlier.BuildScript = std::string(SYLLABRIX_SOURCE_DIR) + "/bench/earlier_build.sh";
    earlier.Commit = kEarlierCommit;
    earlier.Folder = std::string(SYLLABRIX_BENCH_BINARY_DIR) + "/../earlier-" + kEarlierCommit;
    earlier.Repository = SYLLABRIX_SOURCE_DIR;
    bench::AddSummaryNote("Text: " + std::to_string(made.size()) + " bytes of words of random letters");
    const long rows =
        count_table::MeasureCountTable(work, std::string(SYLLABRIX_BENCH_BINARY_DIR) + "/count_table_driver", earlier,
                                       text, bench::kDefaultRepetitions);
    if (rows > 0) bench::AddSummaryNote("Rows shown: " + std::to_string(rows));
    state.counters["rows"] = static_cast<double>(rows);
  }
}

BENCHMARK(BM_CountTable)->Unit(benchmark::kMillisecond)->Iterations(1);

// Selecting in the table field after an edit: 300,000 different words
// counted, then ten Shift+Down steps, each read as the X selection reads it
// (the field's text less its marks), and a copy of the rows selected. Ours
// after typing one character at the field's start against the same steps in
// the field as counted: an edit must not make a selection step cost in
// proportion to the table. Target: at most 1.5. Both sides must read the
// same rows.
struct TSelectionSetup {
  std::unique_ptr<TBenchProgDialogs> Dialogs;
  std::unique_ptr<Tprog> Window;
};

// Ten selection steps from the second row and the copy of what they
// selected, in CPU seconds of this thread; what was copied into copied.
double SelectionSteps(Tprog& w, std::string& copied) {
  QPlainTextEdit* field = w.m_counter_out();
  QTextCursor cursor(field->document()->findBlockByNumber(1));
  field->setTextCursor(cursor);
  field->setFocus();
  QApplication::processEvents();
  timespec start{}, end{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
  for (int k = 0; k < 10; ++k) {
    QTest::keyClick(field, Qt::Key_Down, Qt::ShiftModifier);
    const QTextCursor selection = field->textCursor();
    copied = w.CountField().StoredText(selection.selectionStart(), selection.selectionEnd());
  }
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
  return static_cast<double>(end.tv_sec - start.tv_sec) + 1e-9 * static_cast<double>(end.tv_nsec - start.tv_nsec);
}

void BM_SelectionAfterAnEdit(benchmark::State& state) {
  for (auto _ : state) {
    TBenchProgDialogs dialogs;
    TProgOptions options;
    options.Dialogs = &dialogs;
    options.PrepareFrame = [](TPwkProgObj& frame) { frame.SplashScreenAutoShow = false; };
    Tprog edited(options), counted(options);
    std::string text;
    std::mt19937_64 gen(7);
    for (int i = 0; i < 300000; ++i) {
      for (int k = 0; k < 8; ++k) text += static_cast<char>('a' + gen() % 26);
      text += ' ';
    }
    for (Tprog* w : {&edited, &counted}) {
      w->resize(800, 600);
      w->show();
      w->pc()->setCurrentWidget(w->tab_counter());
      w->SP().SettingsObj().Controls()[kSettingCountType].Value = "0";
      w->SP().SettingsObj().Controls()[kSettingCountType].ValueInt = 0;
      w->m_counter_in()->setPlainText(QString::fromStdString(text));
      w->bt_countClick(nullptr);
      QApplication::processEvents();
    }
    QTextCursor start(edited.m_counter_out()->document());
    edited.m_counter_out()->setTextCursor(start);
    QTest::keyClicks(edited.m_counter_out(), "x");
    std::string oursCopied, peerCopied;
    bench::TPairedTimes t = bench::RunPaired(
        bench::kDefaultRepetitions, [&] { return SelectionSteps(edited, oursCopied); },
        [&] { return SelectionSteps(counted, peerCopied); });
    // The edit is in the first row, the selection from the second on.
    bench::CheckOutputs(t, [&]() -> std::string {
      if (oursCopied.empty() || std::count(oursCopied.begin(), oursCopied.end(), '\n') != 10)
        return "we copied " + std::to_string(std::count(oursCopied.begin(), oursCopied.end(), '\n')) + " rows";
      return oursCopied == peerCopied ? std::string() : "the rows copied differ";
    });
    bench::Report(state, "CountTable/selection_after_an_edit", "as counted", t, 1.5);
  }
}
BENCHMARK(BM_SelectionAfterAnEdit)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // A configuration folder of its own, so no settings of the user are read.
  bench::TWorkDir config("count_table_config");
  setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
  QApplication app(argc, argv);
  InitSprResLocal();
  return bench::RunAndSummarize(argc, argv);
}
