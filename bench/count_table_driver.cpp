// A large count table as a user makes it, for bench_count_table: the real
// main window (offscreen) counts a text's six-letter groups with their
// positions, shows the table, and saves it as CSV, XLSX, ODS, DIF and HTML.
// It uses only what the window offered before its count field followed the
// display's marks through edits, so that the same source builds against
// that earlier code too and both are measured side by side. The process
// starts as the program's main starts it (the allocator's settings, the
// number format, the program texts), in the tree it is built against.
//
//   count_table_driver <text file> <output folder> <report file>
//   count_table_driver --commit
//
// The report has a line per step: its name, its seconds, how far the
// resident memory rose above what the window held when the step began (the
// kernel's high-water mark, reset there, after the heap gave back what was
// free), and what it held then, both in KiB. Each save is done three times,
// its file written anew each time: its line gives the shortest time and the
// highest peak. With SYLLABRIX_DRIVER_TURNS set in the environment, each
// step (each save of the three) waits for a line on the standard input and
// writes a line to the standard output once it is done, so that two drivers
// can take turns step by step. Exit status 0 when every step did its work. --commit prints the
// commit of the tree the driver was built against (bench/earlier_build.sh
// tells it); a driver of today's tree has none.
#include <malloc.h>

#include <QApplication>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "controls/zoom_memo.h"
#include "documents/image_pixel_size.h"
#include "fileinfo/image_info.h"
#include "foundation/code_pages.h"
#include "foundation/number_format.h"
#include "foundation/program_args.h"
#include "foundation/qt/qt_strings.h"
#include "process_status.h"
#include "text/program_texts.h"
#include "text/text_store.h"
#include "wordgen/gui/prog.h"
#include "wordgen/gui/settings_ids.h"
// The program's threads share one heap since this header came; the earlier
// tree's main (d14cb38) left each thread its own.
#if __has_include("foundation/available_memory.h")
#include "foundation/available_memory.h"
#define SYLLABRIX_DRIVER_SHARES_ONE_HEAP 1
#endif

using bench_driver::ResetResidentPeak;
using bench_driver::StatusKiB;

namespace {

// Each save is done this many times in a run.
constexpr int kSaveRepetitions = 3;

// No dialog shows: saves go to the names queued, every question is answered
// yes, and an error or a warning counts as a failure (a table longer than a
// sheet is saved on several, which the window tells).
class TDriverDialogs : public TProgDialogs {
 public:
  std::vector<std::string> SaveAnswers;
  int Messages = 0;

  void MessageBox(TMessageKind kind, const std::string&, const std::string& text) override {
    std::fprintf(stderr, "message: %s\n", text.c_str());
    if (kind != TMessageKind::Information) ++Messages;
  }
  std::string InputEdit(const std::string&, const std::string&, const std::string&, const std::string&,
                        const std::string&) override {
    return std::string(1, '\0');
  }
  void InputMemo(const std::string&, const std::string&, const std::string&, const std::string&,
                 const std::string&) override {}
  std::string OpenFile(const std::string&, const std::string&) override { return {}; }
  std::string SaveFile(const std::string&, const std::string&, const std::string&, const std::string&,
                       int32_t&) override {
    if (SaveAnswers.empty()) return {};
    std::string answer = SaveAnswers.front();
    SaveAnswers.erase(SaveAnswers.begin());
    return answer;
  }
  void SetClipboardText(const std::string&) override {}
  bool AskYesNo(const std::string&, const std::string&, const std::string&, const std::string&) override {
    return true;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--commit") == 0) {
#ifdef SYLLABRIX_DRIVER_COMMIT
    std::printf("%s\n", SYLLABRIX_DRIVER_COMMIT);
    return 0;
#else
    return 1;
#endif
  }
  if (argc != 4) {
    std::fprintf(stderr, "usage: count_table_driver <text file> <output folder> <report file>\n");
    return 2;
  }
  const std::string folder = argv[2];
  std::FILE* report = std::fopen(argv[3], "w");
  if (!report) return 2;
  // As main starts the program, which a user starts without arguments.
  KeepMemoryForLargeTexts();
#ifdef SYLLABRIX_DRIVER_SHARES_ONE_HEAP
  ShareOneHeapAmongThreads();
#endif
  CaptureProgramArguments(1, argv);
  QApplication app(argc, argv);
  NumberFormat format;
  format.DecimalSeparator = FromQString(QLocale::system().decimalPoint());
  format.ThousandsSeparator = FromQString(QLocale::system().groupSeparator());
  SetGlobalNumberFormat(format);
  InitSprResLocal();
  SetImagePixelSizeReader([](const std::string& fileName) {
    TImagePixelSize size;
    if (!ReadImagePixelSize(fileName, size.Width, size.Height)) size = {};
    return size;
  });
  TDriverDialogs dialogs;
  TProgOptions options;
  options.Dialogs = &dialogs;
  options.PrepareFrame = [](TPwkProgObj& frame) { frame.SplashScreenAutoShow = false; };
  Tprog window(options);
  window.resize(800, 600);
  window.show();
  window.pc()->setCurrentWidget(window.tab_counter());
  auto set = [&](int32_t id, int32_t value) {
    window.SP().SettingsObj().Controls()[id].Value = std::to_string(value);
    window.SP().SettingsObj().Controls()[id].ValueInt = value;
  };
  set(kSettingCountType, 6);  // groups of six letters
  set(kSettingCountPositions, 1);
  {
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.empty()) return 2;
    window.m_counter_in()->setPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  }
  // The window settles, as it has before a user clicks Count (a field laying
  // out a long line again once its width stays, a moment after the text came).
  const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  while (std::chrono::steady_clock::now() < settle) QApplication::processEvents();
  window.m_counter_in()->repaint();

  // A step done times over (the count once: it is the window's start of
  // the table) reports its shortest time, which load on the machine can only
  // lengthen, and its highest peak.
  // Taking turns, each step waits for a line on the standard input before it
  // begins and writes one when it is done.
  const bool turns = std::getenv("SYLLABRIX_DRIVER_TURNS") != nullptr;
  auto step = [&](const char* name, int times, const auto& work) {
    double seconds = 0;
    long peak = 0, firstBefore = 0;
    for (int k = 0; k < times; ++k) {
      char go[16];
      if (turns && !std::fgets(go, sizeof go, stdin)) return false;
      // What the steps before freed goes back to the system first: kept in
      // the heap, it would hide this step's own need, which then grew with
      // what happened to come before it.
      ::malloc_trim(0);
      ResetResidentPeak();
      const long before = StatusKiB("VmRSS:");
      const auto start = std::chrono::steady_clock::now();
      if (!work()) return false;
      // The field lays out what it shows.
      QApplication::processEvents();
      window.m_counter_out()->repaint();
      const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      const long high = StatusKiB("VmHWM:");
      seconds = k == 0 ? s : std::min(seconds, s);
      peak = std::max(peak, high > before ? high - before : 0);
      if (k == 0) firstBefore = before;
      if (turns) {
        std::fputs("\n", stdout);
        std::fflush(stdout);
      }
    }
    std::fprintf(report, "%s %.6f %ld %ld\n", name, seconds, peak, firstBefore);
    return true;
  };
  const bool counted = step("count", 1, [&] {
    window.bt_countClick(nullptr);
    return true;
  });
  if (!counted || window.m_counter_out()->document()->blockCount() < 2 || dialogs.Messages > 0) return 1;
  const char* formats[][2] = {{"csv", "pm_counter_out_save_csv"},
                              {"xlsx", "pm_counter_out_save_xlsx"},
                              {"ods", "pm_counter_out_save_ods"},
                              {"dif", "pm_counter_out_save_dif"},
                              {"html", "pm_counter_out_save_html"}};
  for (const auto& format : formats) {
    const std::string file = folder + "/table." + format[0];
    const bool saved = step(format[0], kSaveRepetitions, [&] {
      std::remove(file.c_str());
      dialogs.SaveAnswers = {file};
      window.Item(format[1])->trigger();
      std::ifstream written(file, std::ios::binary | std::ios::ate);
      return written && written.tellg() > 0 && dialogs.Messages == 0;
    });
    if (!saved) return 1;
  }
  std::fprintf(report, "rows %d\n", window.m_counter_out()->document()->blockCount());
  if (std::fclose(report) != 0) return 1;
  std::fflush(nullptr);
  // The window's table goes with the process.
  std::_Exit(0);
}
