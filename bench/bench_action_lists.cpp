// The memory an action list takes at its peak while it is opened as the
// control and the editor open it (the file read as text, then every action
// turned into a row of the list view), for each shape a damaged or generated
// list may have, 8 MB each:
// - one-character lines ("x" and a line break: the most actions per byte);
// - blank lines (two blanks and a line break, each an empty comment);
// - long lines (1 MB comments);
// - many parameters (actions with scope, two parameters and option letters).
// The bound each shape is held to: the text read (once as bytes, once as
// UTF-8 text), the cell texts once, and 96 bytes for each row beyond them
// (target: peak / bound at most 1.0). Counted by this program's own
// operator new, which every std::string and container goes through.
//
// The core's TBaseActionList::LoadFromString on the same shapes keeps a
// record for each action: its bound is the records of the actions it keeps
// (and one more), twice while they grow, and the text twice (the parameters
// kept and the line being read).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "controls/list_view.h"
#include "foundation/code_pages.h"
#include "foundation/text_files.h"
#include "paired_runs.h"
#include "settingspanels/core/action_list_vocabulary.h"
#include "settingspanels/qt/action_list_list_view.h"

namespace {

std::atomic<size_t> g_current{0};
std::atomic<size_t> g_peak{0};

void* Counted(void* p) {
  if (p == nullptr) throw std::bad_alloc();
  const size_t now = g_current.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
  size_t peak = g_peak.load();
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
  return p;
}

}  // namespace

void* operator new(size_t size) { return Counted(std::malloc(size == 0 ? 1 : size)); }
void* operator new[](size_t size) { return Counted(std::malloc(size == 0 ? 1 : size)); }
void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  g_current.fetch_sub(malloc_usable_size(p));
  std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, size_t) noexcept { operator delete(p); }
void operator delete[](void* p, size_t) noexcept { operator delete(p); }

namespace {

constexpr size_t kShapeBytes = size_t{8} << 20;
constexpr double kRowBytes = 96.0;

struct TShape {
  const char* Name;
  std::string Line;
};

std::string Repeated(const std::string& line) {
  std::string text;
  text.reserve(kShapeBytes + line.size());
  while (text.size() < kShapeBytes) text += line;
  return text;
}

void BM_OpenActionList(benchmark::State& state, TShape shape) {
  const std::string path = "/tmp/bench_action_lists_" + std::to_string(::getpid()) + ".al";
  const std::string text = Repeated(shape.Line);
  SaveString(text, path, cpUTF8, false, false);
  TBaseActionList vocabulary;
  FillTestVocabulary(vocabulary);
  size_t peak = 0, rows = 0, cellBytes = 0;
  for (auto _ : state) {
    const size_t start = g_current.load();
    g_peak.store(start);
    {
      TVirtualListView view;
      const int32_t widths[alCellCount] = {100, 100, 100, 100, 100};
      DefineActionListColumns(view, widths);
      const bool fits = AddActionListToListView(view, vocabulary, LoadString(path), true);
      benchmark::DoNotOptimize(fits);
      rows = view.VirtualItems.size();
      cellBytes = view.VirtualItems.TextBytesHeld();
      peak = g_peak.load() - start;
    }
  }
  std::remove(path.c_str());
  const double bound =
      3.0 * static_cast<double>(text.size()) + static_cast<double>(cellBytes) + kRowBytes * static_cast<double>(rows);
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["peak_MB"] = static_cast<double>(peak) / 1048576.0;
  char line[256];
  std::snprintf(line, sizeof line,
                "%-22s %8.1f MB text, %9zu rows: peak %7.1f MB, bound %7.1f MB, peak / bound %.3f  "
                "(target at most 1.0: %s)",
                shape.Name, static_cast<double>(text.size()) / 1048576.0, rows, static_cast<double>(peak) / 1048576.0,
                bound / 1048576.0, static_cast<double>(peak) / bound,
                static_cast<double>(peak) <= bound ? "met" : "MISSED");
  bench::AddSummaryNote(line);
}

void BM_LoadFromString(benchmark::State& state, TShape shape) {
  const std::string text = Repeated(shape.Line);
  TBaseActionList list;
  FillTestVocabulary(list);
  size_t peak = 0, kept = 0;
  bool loaded = false;
  for (auto _ : state) {
    const size_t start = g_current.load();
    g_peak.store(start);
    loaded = list.LoadFromString(text, false);
    kept = static_cast<size_t>(list.GetCount());
    peak = g_peak.load() - start;
    list.ClearActions();
  }
  const size_t records = kept + 1;
  const double bound =
      2.0 * static_cast<double>(records * sizeof(TActionListActionRecord)) + 2.0 * static_cast<double>(text.size());
  char line[256];
  std::snprintf(line, sizeof line,
                "LoadFromString %-22s %8.1f MB text, %s %7zu actions: peak %7.1f MB, bound %7.1f MB, "
                "peak / bound %.3f  (target at most 1.0: %s)",
                shape.Name, static_cast<double>(text.size()) / 1048576.0, loaded ? "kept" : "failed, kept", kept,
                static_cast<double>(peak) / 1048576.0, bound / 1048576.0, static_cast<double>(peak) / bound,
                static_cast<double>(peak) <= bound ? "met" : "MISSED");
  bench::AddSummaryNote(line);
}

BENCHMARK_CAPTURE(BM_LoadFromString, one_character_lines, TShape{"one-character lines", "x\n"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_LoadFromString, long_lines, TShape{"long lines", "# " + std::string(size_t{1} << 20, 'a') + "\n"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_LoadFromString, many_parameters,
                  TShape{"many parameters", "replace 1-3,7 \"a b\" c -crw\npick SELECTED 1,4-6 0,5\n"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_CAPTURE(BM_OpenActionList, one_character_lines, TShape{"one-character lines", "x\n"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_OpenActionList, blank_lines, TShape{"blank lines", "  \n"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_OpenActionList, long_lines, TShape{"long lines", "# " + std::string(size_t{1} << 20, 'a') + "\n"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_OpenActionList, many_parameters,
                  TShape{"many parameters", "replace 1-3,7 \"a b\" c -crw\npick SELECTED 1,4-6 0,5\n"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return bench::RunAndSummarize(argc, argv);
}
