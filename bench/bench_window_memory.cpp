// The memory a text takes as a user loads it into the real main window's
// counter tab (offscreen, the window shown) and counts it, for texts of
// several shapes: lines of 67 bytes (with LF and with CR LF), long lines
// (10 KB), one-letter lines (a line per two bytes, where the field's cost of
// a line weighs most), the same with paragraph separators in UTF-16 and (ten
// million) in UTF-8, and with line separators (U+2028: lines inside one
// block) in UTF-8, UTF-16 and UTF-32, lines of letters beyond ASCII in UTF-8
// and in a single-byte code page, millions of different words counted as
// words (also with NULs between them), six-letter groups and three-letter
// groups with their positions and syllables (millions of rows in the count
// table), and one line of 5 MB without a blank (which the field lays out
// whole as it shows it). Each shape runs in a fresh process of this program,
// which reports
// - the peaks of the load and of the count that follows it, each above what
//   the process held before the load: resident (the kernel's high-water mark
//   reset before each) and address space (VmPeak, as an address-space limit
//   meets it; it only grows, so the count's is that of both together);
// - for the table shape, the peaks of putting the count table alone into the
//   result field as the window puts it there (TCountField::ShowTable), above
//   what the process held with the shown table made.
// The process starts as the program does, with its allocator settings.
// The estimate is what the window asks to have available before it loads a
// text (MemoryToLoadAndCount, by the shape's count settings) and before it
// shows a count table (MemoryToShowCountTable); target: each estimate at
// least the peak it stands for and at most 1.5 times it, for the resident
// and the address-space figure alike.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "bench_prog_dialogs.h"
#include "controls/zoom_memo.h"
#include "foundation/available_memory.h"
#include "paired_runs.h"
#include "text/program_texts.h"
#include "wordgen/gui/count_field.h"
#include "wordgen/gui/prog.h"
#include "wordgen/gui/settings_ids.h"
#include "wordgen/gui/text_memory.h"

namespace {

constexpr const char* kRunEnv = "SYLLABRIX_BENCH_WINDOW_MEMORY";
constexpr double kMaxOverPeak = 1.5;

using bench::detail::StatusBytes;
using bench_driver::ResetResidentPeak;

struct TShape {
  const char* Name;
  std::string (*Text)(size_t bytes);
  size_t Bytes;
  TCountType CountType;
  bool Positions;
};

TCounterSettings SettingsOf(const TShape& shape) {
  TCounterSettings s;
  s.CountType = shape.CountType;
  s.CountPositions = shape.Positions;
  return s;
}

void Set(Tprog& window, int32_t id, int32_t value) {
  window.SP().SettingsObj().Controls()[id].Value = std::to_string(value);
  window.SP().SettingsObj().Controls()[id].ValueInt = value;
}

// The fresh process: loads the file into the counter tab, counts, and writes
// "load-resident load-space count-resident count-space" (bytes) to the
// output file; with showOnly, counts the text without the window and writes
// "show-resident show-space rows shown-bytes" of putting its table into the
// result field.
int RunInWindow(const std::string& file, const std::string& out, const TShape& shape, bool showOnly, int argc,
                char** argv) {
  QApplication app(argc, argv);
  InitSprResLocal();
  TBenchProgDialogs dialogs;
  dialogs.File = file;
  dialogs.Yes = false;
  TProgOptions options;
  options.Dialogs = &dialogs;
  options.PrepareFrame = [](TPwkProgObj& frame) { frame.SplashScreenAutoShow = false; };
  Tprog window(options);
  Set(window, kSettingCountType, shape.CountType);
  Set(window, kSettingCountPositions, shape.Positions ? 1 : 0);
  window.resize(800, 600);
  window.show();
  window.pc()->setCurrentWidget(window.tab_counter());
  QApplication::processEvents();
  if (showOnly) {
    TCounterObj counter;
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TCountOutcome outcome = counter.Count(text, SettingsOf(shape), GlobalNumberFormat(), TCountTableForm::Shown);
    // As the window asks before it shows the table.
    const double rows = static_cast<double>(outcome.Shown.Layout ? outcome.Shown.Layout->RowCount() : 0);
    const double shownBytes = static_cast<double>(outcome.Shown.Shown.size());
    QApplication::processEvents();
    const double space = StatusBytes("VmSize");
    const double resident = StatusBytes("VmRSS");
    ResetResidentPeak();
    window.CountField().ShowTable(std::move(outcome.Shown));
    QApplication::processEvents();
    window.m_counter_out()->repaint();
    std::ofstream(out) << StatusBytes("VmHWM") - resident << " " << StatusBytes("VmPeak") - space << " " << rows << " "
                       << shownBytes << "\n";
    std::fflush(nullptr);
    std::_Exit(0);
  }
  const double space = StatusBytes("VmSize");
  const double resident = StatusBytes("VmRSS");
  ResetResidentPeak();
  window.Item("pm_counter_in_load")->trigger();
  // The field lays out what it shows, and takes its scroll bar.
  QApplication::processEvents();
  window.m_counter_in()->repaint();
  const double load = StatusBytes("VmHWM") - resident;
  const double loadSpace = StatusBytes("VmPeak") - space;
  // The count's peak counts from the same start: the loaded text is part of it.
  ResetResidentPeak();
  window.bt_countClick(nullptr);
  QApplication::processEvents();
  window.m_counter_out()->repaint();
  const double count = StatusBytes("VmHWM") - resident;
  const double countSpace = StatusBytes("VmPeak") - space;
  const bool counted = dialogs.Messages == 0 && !window.m_counter_out()->document()->isEmpty();
  std::ofstream(out) << (counted ? load : -1) << " " << loadSpace << " " << count << " " << countSpace << "\n";
  std::fflush(nullptr);
  // The window's text goes with the process.
  std::_Exit(0);
}

std::string Repeated(const std::string& line, size_t bytes) {
  std::string text;
  text.reserve(bytes + line.size());
  while (text.size() < bytes) text += line;
  return text;
}

constexpr const char* kLine67 = "Der Mond ist aufgegangen, die goldnen Sternlein prangen am Himmel.";

std::string Lines67(size_t bytes) { return Repeated(std::string(kLine67) + "\n", bytes); }

std::string Lines67CRLF(size_t bytes) { return Repeated(std::string(kLine67) + "\r\n", bytes); }

std::string Lines10K(size_t bytes) {
  std::string l;
  while (l.size() < 10000) l += "lorem ipsum dolor ";
  return Repeated(l + "\n", bytes);
}

std::string OneLetterLines(size_t bytes) { return Repeated("a\n", bytes); }

// One line of letters without a blank, which the field lays out whole.
std::string OneLongLine(size_t bytes) { return Repeated("etaoinshrdlucmfwypvbgkjqxz", bytes).substr(0, bytes); }

// "a" and a paragraph separator, in UTF-16LE with its mark.
std::string OneLetterParagraphsUTF16(size_t bytes) {
  return std::string("\xFF\xFE", 2) + Repeated(std::string("a\0\x29\x20", 4), bytes);
}

// "a" and a paragraph separator in UTF-8: ten million blocks of one letter.
std::string OneLetterParagraphsUTF8(size_t bytes) { return Repeated("a\xE2\x80\xA9", bytes); }

// "a" and a line separator: one block of one-letter lines, which the field
// lays out at once, in UTF-8, UTF-16LE and UTF-32BE (each with its mark).
std::string OneLetterLineSeparatorsUTF8(size_t bytes) { return Repeated("a\xE2\x80\xA8", bytes); }

std::string OneLetterLineSeparatorsUTF16(size_t bytes) {
  return std::string("\xFF\xFE", 2) + Repeated(std::string("a\0\x28\x20", 4), bytes);
}

std::string OneLetterLineSeparatorsUTF32(size_t bytes) {
  return std::string("\0\0\xFE\xFF", 4) + Repeated(std::string("\0\0\0a\0\0\x20\x28", 8), bytes);
}

// Lines of Cyrillic, Greek and Chinese words, two and three bytes a
// character in UTF-8 (fewer UTF-16 units than bytes).
std::string NonASCIILines(size_t bytes) {
  return Repeated(
      "\xD0\x9C\xD0\xBE\xD1\x80\xD0\xBE\xD0\xB7 \xD0\xB8 \xD1\x81\xD0\xBE\xD0\xBB\xD0\xBD\xD1\x86\xD0\xB5, "
      "\xCE\xB5\xE1\xBD\x90\xCE\xBB\xCE\xBF\xCE\xB3\xCE\xB7\xCF\x84\xCF\x8C\xCF\x82 "
      "\xE6\x98\xA5\xE7\x9C\xA0\xE4\xB8\x8D\xE8\xA6\xBA\xE6\x9B\x89\xEF\xBC\x8C"
      "\xE8\x99\x95\xE8\x99\x95\xE8\x81\x9E\xE5\x95\xBC\xE9\xB3\xA5\xE3\x80\x82\n",
      bytes);
}

// Lines of German in Windows-1252: the umlauts are single bytes, which are no
// UTF-8, so the whole file is read and then converted (two bytes each).
std::string Windows1252Lines(size_t bytes) {
  return Repeated(
      "Gr\xFC\xDF Gott, sch\xF6ne Gr\xFC\xDF"
      "e aus K\xF6ln und M\xFCnchen, \xE4hnlich \xFC"
      "bel!\n",
      bytes);
}

// Words of four to nine letters, every one different (the letters of a
// number, shuffled by their place), as a count of words meets a text of names
// or of many languages; lines of about 10 KB.
std::string DifferentWords(size_t bytes) {
  std::string text;
  text.reserve(bytes + 16);
  uint64_t state = 0x9E3779B97F4A7C15ULL;
  size_t line = 0;
  for (uint64_t n = 1; text.size() < bytes; ++n) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const size_t length = 4 + static_cast<size_t>((state >> 33) % 6);
    size_t i = 0;
    for (uint64_t v = n; i < length || v != 0; ++i, v /= 26)
      text.push_back(static_cast<char>('a' + (v % 26 * 7 + i * 11) % 26));
    line += i + 1;
    if (line >= 10000) {
      text.push_back('\n');
      line = 0;
    } else {
      text.push_back(' ');
    }
  }
  return text;
}

// The same words with a NUL in place of every tenth blank: the text is read
// on past each, and a NUL separates words as a blank does.
std::string DifferentWordsWithNuls(size_t bytes) {
  std::string text = DifferentWords(bytes);
  size_t blanks = 0;
  for (char& c : text)
    if (c == ' ' && ++blanks % 10 == 0) c = '\0';
  return text;
}

const TShape kShapes[] = {
    {"lines of 67 bytes", Lines67, size_t{64} << 20, ctLetters, false},
    {"lines of 10 KB", Lines10K, size_t{64} << 20, ctLetters, false},
    {"one-letter lines", OneLetterLines, size_t{4} << 20, ctLetters, false},
    {"UTF-16 paragraphs", OneLetterParagraphsUTF16, size_t{8} << 20, ctLetters, false},
    {"different words", DifferentWords, size_t{30} << 20, ctWords, false},
    {"hexagram positions", DifferentWords, 10000000, ctHexagrams, true},
    {"a line of 5 MB", OneLongLine, size_t{5} << 20, ctLetters, false},
    {"U+2028 lines UTF-8", OneLetterLineSeparatorsUTF8, 40000000, ctLetters, false},
    {"U+2028 lines UTF-16", OneLetterLineSeparatorsUTF16, 40000000, ctLetters, false},
    {"U+2028 lines UTF-32", OneLetterLineSeparatorsUTF32, 80000000, ctLetters, false},
    {"non-ASCII UTF-8", NonASCIILines, size_t{32} << 20, ctLetters, false},
    {"Windows-1252", Windows1252Lines, size_t{32} << 20, ctLetters, false},
    {"lines with CR LF", Lines67CRLF, size_t{64} << 20, ctLetters, false},
    {"words with NULs", DifferentWordsWithNuls, size_t{10} << 20, ctWords, false},
    {"trigram positions", DifferentWords, size_t{64} << 20, ctTrigrams, true},
    {"syllables", DifferentWords, size_t{10} << 20, ctSyllables, false},
    {"U+2029 lines UTF-8", OneLetterParagraphsUTF8, 40000000, ctLetters, false},
};

std::string SelfPath() {
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return {};
  self[n] = '\0';
  return self;
}

bool RunChild(size_t shapeIndex, bool showOnly, const std::string& file, const std::string& out, double (&values)[4]) {
  const std::string run = std::to_string(shapeIndex) + (showOnly ? " show\n" : " load\n") + file + "\n" + out;
  const int rc = bench::RunShell(std::string(kRunEnv) + "=" + bench::ShellQuote(run) + " " +
                                 bench::ShellQuote(SelfPath()) + " > /dev/null");
  std::ifstream in(out);
  return rc == 0 && (in >> values[0] >> values[1] >> values[2] >> values[3]) && values[0] >= 0;
}

// The verdict on an estimate of a peak, the peak read as the kernel counts
// it, off by up to error (the address space is counted exactly, the
// resident pages in per-CPU parts: process_status.h).
std::string Verdict(double estimate, double peak, double error) {
  if (estimate >= peak + error && estimate <= kMaxOverPeak * (peak - error)) return "met";
  if (estimate < peak - error || estimate > kMaxOverPeak * (peak + error)) return "MISSED";
  return "not measured: within the kernel's counting error of the target";
}

// Both verdicts of a shape: met when both are, else the first that is not.
std::string Verdicts(const std::string& resident, const std::string& space) {
  return resident != "met" ? resident : space;
}

const double kResidentError = 1024.0 * static_cast<double>(bench_driver::ResidentDifferenceErrorKiBAnyCpu());

void BM_LoadAndCountInWindow(benchmark::State& state, size_t shapeIndex) {
  const TShape& shape = kShapes[shapeIndex];
  bench::TWorkDir work("window_memory");
  const std::string file = (work.Path() / "text.txt").string();
  {
    const std::string text = shape.Text(shape.Bytes);
    std::ofstream(file, std::ios::binary) << text;
  }
  const TCounterSettings settings = SettingsOf(shape);
  const TLoadNeed need = MemoryToLoadFile(file, 0, &settings);
  const double bytes = static_cast<double>(need.Shape.Bytes);
  const std::string out = (work.Path() / "peaks.txt").string();
  double peaks[4] = {-1, -1, -1, -1};
  bool measured = false;
  for (auto _ : state) measured = RunChild(shapeIndex, false, file, out, peaks);
  char line[640];
  if (!measured) {
    std::snprintf(line, sizeof line, "%-20s not measured (the window did not load and count the text)", shape.Name);
    bench::AddSummaryNote(line);
    return;
  }
  const double resident = std::max(peaks[0], peaks[2]);
  const double space = std::max(peaks[1], peaks[3]);
  const double estResident = static_cast<double>(need.Memory.Resident);
  const double estSpace = static_cast<double>(need.Memory.AddressSpace);
  std::snprintf(line, sizeof line,
                "%-20s %6.1f MB, %9llu lines: per byte of the file load %6.2f / %6.2f, count %6.2f / %6.2f "
                "(resident / address space); estimate / peak: resident %7.1f / %7.1f MB = %.2f, address space "
                "%7.1f / %7.1f MB = %.2f (target 1.0 to %.1f: %s)",
                shape.Name, bytes / 1048576.0,
                static_cast<unsigned long long>(need.Shape.LineBreaks + 1 + need.Shape.LineSeparators),
                peaks[0] / bytes, peaks[1] / bytes, peaks[2] / bytes, peaks[3] / bytes, estResident / 1048576.0,
                resident / 1048576.0, estResident / resident, estSpace / 1048576.0, space / 1048576.0, estSpace / space,
                kMaxOverPeak,
                Verdicts(Verdict(estResident, resident, kResidentError), Verdict(estSpace, space, 0)).c_str());
  state.counters["resident_per_byte"] = resident / bytes;
  state.counters["space_per_byte"] = space / bytes;
  bench::AddSummaryNote(line);
}

void BM_ShowCountTableInWindow(benchmark::State& state, size_t shapeIndex) {
  const TShape& shape = kShapes[shapeIndex];
  bench::TWorkDir work("window_memory");
  const std::string file = (work.Path() / "text.txt").string();
  {
    const std::string text = shape.Text(shape.Bytes);
    std::ofstream(file, std::ios::binary) << text;
  }
  const std::string out = (work.Path() / "peaks.txt").string();
  double values[4] = {-1, -1, -1, -1};
  bool measured = false;
  for (auto _ : state) measured = RunChild(shapeIndex, true, file, out, values);
  char line[640];
  if (!measured) {
    std::snprintf(line, sizeof line, "%-20s not measured (the window did not show the table)", "count table");
    bench::AddSummaryNote(line);
    return;
  }
  const auto rows = static_cast<uint64_t>(values[2]);
  const auto shownBytes = static_cast<uint64_t>(values[3]);
  const TMemoryNeed need = MemoryToShowCountTable(rows, shownBytes);
  const double estResident = static_cast<double>(need.Resident);
  const double estSpace = static_cast<double>(need.AddressSpace);
  std::snprintf(line, sizeof line,
                "%-20s %9llu rows, %6.1f MB shown: estimate / peak: resident %7.1f / %7.1f MB = %.2f, address space "
                "%7.1f / %7.1f MB = %.2f (target 1.0 to %.1f: %s)",
                "count table shown", static_cast<unsigned long long>(rows), values[3] / 1048576.0,
                estResident / 1048576.0, values[0] / 1048576.0, estResident / values[0], estSpace / 1048576.0,
                values[1] / 1048576.0, estSpace / values[1], kMaxOverPeak,
                Verdicts(Verdict(estResident, values[0], kResidentError), Verdict(estSpace, values[1], 0)).c_str());
  bench::AddSummaryNote(line);
}

BENCHMARK_CAPTURE(BM_LoadAndCountInWindow, lines, 0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_LoadAndCountInWindow, long_lines, 1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_LoadAndCountInWindow, one_letter_lines, 2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_LoadAndCountInWindow, utf16_paragraphs, 3)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_LoadAndCountInWindow, different_words, 4)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_LoadAndCountInWindow, hexagram_positions, 5)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ShowCountTableInWindow, hexagram_positions, 5)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_LoadAndCountInWindow, one_long_line, 6)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_LoadAndCountInWindow, line_separators_utf8, 7)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_LoadAndCountInWindow, line_separators_utf16, 8)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_LoadAndCountInWindow, line_separators_utf32, 9)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_LoadAndCountInWindow, non_ascii_utf8, 10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_LoadAndCountInWindow, windows_1252, 11)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_LoadAndCountInWindow, crlf_lines, 12)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_LoadAndCountInWindow, words_with_nuls, 13)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_LoadAndCountInWindow, trigram_positions, 14)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_LoadAndCountInWindow, syllables, 15)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_LoadAndCountInWindow, paragraph_separators_utf8, 16)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (const char* run = std::getenv(kRunEnv)) {
    // The program's own start.
    KeepMemoryForLargeTexts();
    ShareOneHeapAmongThreads();
    const std::string spec = run;
    const size_t first = spec.find('\n');
    const size_t second = spec.find('\n', first + 1);
    const size_t shapeIndex = std::strtoul(spec.c_str(), nullptr, 10);
    const bool showOnly = spec.compare(0, first, std::to_string(shapeIndex) + " show") == 0;
    if (shapeIndex >= std::size(kShapes)) return 2;
    return RunInWindow(spec.substr(first + 1, second - first - 1), spec.substr(second + 1), kShapes[shapeIndex],
                       showOnly, argc, argv);
  }
  // A configuration folder of its own, so no settings of the user are read.
  bench::TWorkDir config("window_memory_config");
  setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
  return bench::RunAndSummarize(argc, argv);
}
