// The memory a text takes as a user loads it into the real main window's
// counter tab (offscreen, the window shown) and counts its letters, per byte
// of the text, for three shapes: lines of 67 bytes, long lines (10 KB) and
// one-letter lines (a line per two bytes, where the field's cost of a line
// weighs most). Each shape runs in a fresh process of this program, which reports
// - the resident peak of the load and of the count that follows it, each
//   above what the process held before the load (the kernel's high-water
//   mark reset before each);
// - the address-space peak of both together above what the process took
//   before the load, as an address-space limit (RLIMIT_AS) meets it.
// The bound is what the window asks to have available before it loads a text
// (MemoryToLoadAndCount); target: each peak at most the bound.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "bench_prog_dialogs.h"
#include "controls/zoom_memo.h"
#include "paired_runs.h"
#include "text/program_texts.h"
#include "wordgen/gui/prog.h"
#include "wordgen/gui/text_memory.h"

namespace {

constexpr const char* kRunEnv = "SYLLABRIX_BENCH_WINDOW_MEMORY";

double StatusBytes(const char* key) { return bench::detail::StatusBytes(key); }

void ResetResidentPeak() { std::ofstream("/proc/self/clear_refs") << "5" << std::flush; }

// The fresh process: loads the file into the counter tab, counts, and writes
// "load-peak count-peak address-space-peak" (bytes) to the output file.
int RunInWindow(const std::string& file, const std::string& out, int argc, char** argv) {
  QApplication app(argc, argv);
  InitSprResLocal();
  TBenchProgDialogs dialogs;
  dialogs.File = file;
  dialogs.Yes = false;
  TProgOptions options;
  options.Dialogs = &dialogs;
  options.PrepareFrame = [](TPwkProgObj& frame) { frame.SplashScreenAutoShow = false; };
  Tprog window(options);
  window.resize(800, 600);
  window.show();
  window.pc()->setCurrentWidget(window.tab_counter());
  QApplication::processEvents();
  const double space = StatusBytes("VmSize");
  const double resident = StatusBytes("VmRSS");
  ResetResidentPeak();
  window.Item("pm_counter_in_load")->trigger();
  // The field lays out what it shows, and takes its scroll bar.
  QApplication::processEvents();
  window.m_counter_in()->repaint();
  const double load = StatusBytes("VmHWM") - resident;
  // The count's peak counts from the same start: the loaded text is part of it.
  ResetResidentPeak();
  window.bt_countClick(nullptr);
  QApplication::processEvents();
  const double count = StatusBytes("VmHWM") - resident;
  const double spacePeak = StatusBytes("VmPeak") - space;
  const bool counted = dialogs.Messages == 0 && !window.m_counter_out()->document()->isEmpty();
  std::ofstream(out) << (counted ? load : -1) << " " << count << " " << spacePeak << "\n";
  std::fflush(nullptr);
  // The window's text goes with the process.
  std::_Exit(0);
}

struct TShape {
  const char* Name;
  std::string Line;
  size_t Bytes;
};

void BM_LoadAndCountInWindow(benchmark::State& state, TShape shape) {
  bench::TWorkDir work("window_memory");
  const std::string file = (work.Path() / "text.txt").string();
  {
    std::string text;
    text.reserve(shape.Bytes + shape.Line.size());
    while (text.size() < shape.Bytes) text += shape.Line;
    std::ofstream(file, std::ios::binary) << text;
  }
  const TTextFileShape fileShape = ScanTextFileShape(file);
  const double bytes = static_cast<double>(fileShape.Bytes);
  const double bound = static_cast<double>(MemoryToLoadAndCount(fileShape));
  const std::string out = (work.Path() / "peaks.txt").string();
  double load = -1, count = -1, space = -1;
  for (auto _ : state) {
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) break;
    self[n] = '\0';
    const int rc = bench::RunShell(std::string(kRunEnv) + "=" + bench::ShellQuote(file + "\n" + out) + " " +
                                   bench::ShellQuote(self) + " > /dev/null");
    std::ifstream in(out);
    if (rc != 0 || !(in >> load >> count >> space)) load = -1;
  }
  char line[320];
  if (load < 0) {
    std::snprintf(line, sizeof line, "%-20s not measured (the window did not load and count the text)", shape.Name);
  } else {
    const double peak = std::max({load, count, space});
    std::snprintf(line, sizeof line,
                  "%-20s %6.1f MB, %9llu lines: per byte of text load %6.2f, count %6.2f (resident), "
                  "both %6.2f (address space); bound %6.2f, peak / bound %.3f (target at most 1.0: %s)",
                  shape.Name, bytes / 1048576.0, static_cast<unsigned long long>(fileShape.LineBreaks + 1),
                  load / bytes, count / bytes, space / bytes, bound / bytes, peak / bound,
                  peak <= bound ? "met" : "MISSED");
    state.counters["load_per_byte"] = load / bytes;
    state.counters["count_per_byte"] = count / bytes;
    state.counters["space_per_byte"] = space / bytes;
  }
  bench::AddSummaryNote(line);
}

BENCHMARK_CAPTURE(BM_LoadAndCountInWindow, lines,
                  TShape{"lines of 67 bytes", "Der Mond ist aufgegangen, die goldnen Sternlein prangen am Himmel.\n",
                         size_t{64} << 20})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_LoadAndCountInWindow, long_lines,
                  TShape{"lines of 10 KB",
                         [] {
                           std::string l;
                           while (l.size() < 10000) l += "lorem ipsum dolor ";
                           return l + "\n";
                         }(),
                         size_t{64} << 20})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_LoadAndCountInWindow, one_letter_lines, TShape{"one-letter lines", "a\n", size_t{2} << 20})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (const char* run = std::getenv(kRunEnv)) {
    const std::string files = run;
    const size_t cut = files.find('\n');
    return RunInWindow(files.substr(0, cut), files.substr(cut + 1), argc, argv);
  }
  // A configuration folder of its own, so no settings of the user are read.
  bench::TWorkDir config("window_memory_config");
  setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
  return bench::RunAndSummarize(argc, argv);
}
