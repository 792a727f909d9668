// bench_count_table without its window: the runs of our count table driver
// beside the one built from an earlier commit, and what makes a step "not
// measured". The earlier driver counts only once its build holds that
// commit (bench/earlier_build.sh checks the tree, this the driver's own
// word); a step counts only once both sides wrote the same file: CSV, DIF
// and HTML byte for byte, XLSX and ODS (whose ZIP entries carry the time
// they were written) read back entry by entry. Kept apart from the window
// so that the harness's tests run it with fake drivers.
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "paired_runs.h"

namespace count_table {

inline constexpr const char* kSteps[] = {"count", "csv", "xlsx", "ods", "dif", "html"};
inline constexpr double kTarget = 1.1;

// What one run of a driver reported: per step its seconds, how far its
// resident memory rose above what the window held when the step began, and
// what it held then (MB).
struct TRun {
  std::map<std::string, double> Seconds;
  std::map<std::string, double> PeakMB;
  std::map<std::string, double> BeforeMB;
  long Rows = 0;
};

// Where the earlier side comes from.
struct TEarlier {
  std::string BuildScript;  // bench/earlier_build.sh
  std::string Commit;       // as named, "d14cb38"
  std::string Folder;       // where it is built
  std::string Repository;   // the history that holds the commit
};

inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string WithoutTrailingLineBreaks(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

inline std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return s;
}

// The driver over the text into its own folder; false when it failed.
inline bool RunDriver(const bench::TWorkDir& work, const std::string& driver, const std::string& side,
                      const std::string& text, TRun& run) {
  const std::string folder = work.File(side), report = work.File(side + ".report");
  const std::string command = "mkdir -p " + bench::ShellQuote(folder) +
                              " && QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=" + bench::ShellQuote(folder) + " " +
                              bench::ShellQuote(driver) + " " + bench::ShellQuote(text) + " " +
                              bench::ShellQuote(folder) + " " + bench::ShellQuote(report) + " > /dev/null 2>&1";
  if (bench::RunShell(command) != 0) return false;
  std::ifstream in(report);
  std::string step;
  while (in >> step) {
    if (step == "rows") {
      in >> run.Rows;
      continue;
    }
    double seconds = 0, peakKiB = 0, beforeKiB = 0;
    if (!(in >> seconds >> peakKiB >> beforeKiB)) return false;
    run.Seconds[step] = seconds;
    run.PeakMB[step] = peakKiB / 1024.0;
    run.BeforeMB[step] = beforeKiB / 1024.0;
  }
  for (const char* s : kSteps)
    if (!run.Seconds.count(s)) return false;
  return run.Rows > 0;
}

// Where two files differ byte for byte (empty: nowhere).
inline std::string BytesDiffer(const std::string& ours, const std::string& earlier) {
  std::ifstream a(ours, std::ios::binary), b(earlier, std::ios::binary);
  if (!a) return "we wrote no file";
  if (!b) return "the earlier code wrote no file";
  std::vector<char> x(1 << 20), y(1 << 20);
  long long offset = 0;
  for (;;) {
    a.read(x.data(), static_cast<std::streamsize>(x.size()));
    b.read(y.data(), static_cast<std::streamsize>(y.size()));
    const size_t n = static_cast<size_t>(a.gcount()), m = static_cast<size_t>(b.gcount());
    for (size_t k = 0; k < std::min(n, m); ++k)
      if (x[k] != y[k]) return "first at byte " + std::to_string(offset + static_cast<long long>(k));
    if (n != m) {
      struct stat sa {
      }, sb{};
      ::stat(ours.c_str(), &sa);
      ::stat(earlier.c_str(), &sb);
      return "ours has " + std::to_string(sa.st_size) + " bytes, the earlier code's " + std::to_string(sb.st_size);
    }
    if (n == 0) return {};
    offset += static_cast<long long>(n);
  }
}

// Compares two ZIP packages entry by entry: the same names in the same
// order, each holding the same bytes. The time of writing that each entry
// carries is left out. Prints where they first differ.
inline const char* ZipEntriesScript() {
  return R"PY(
import sys, zipfile

def entries(path, side):
    try:
        return zipfile.ZipFile(path)
    except Exception as e:
        print('%s is no ZIP package (%s)' % (side, e))
        sys.exit(1)

ours, earlier = entries(sys.argv[1], 'ours'), entries(sys.argv[2], "the earlier code's")
a, b = ours.namelist(), earlier.namelist()
if a != b:
    k = next((k for k in range(min(len(a), len(b))) if a[k] != b[k]), min(len(a), len(b)))
    print('entry %d is %s in ours, %s in the earlier code\'s' % (k + 1, a[k] if k < len(a) else 'missing',
                                                            b[k] if k < len(b) else 'missing'))
    sys.exit(1)
try:
    for name in a:
        with ours.open(name) as x, earlier.open(name) as y:
            offset = 0
            while True:
                p, q = x.read(1 << 20), y.read(1 << 20)
                if p != q:
                    k = next((k for k in range(min(len(p), len(q))) if p[k] != q[k]), min(len(p), len(q)))
                    print('%s differs at byte %d' % (name, offset + k))
                    sys.exit(1)
                if not p:
                    break
                offset += len(p)
except zipfile.BadZipFile as e:
    print('an entry could not be read (%s)' % e)
    sys.exit(1)
print('%d entries the same' % len(a))
)PY";
}

// Why the files both sides saved in a format differ (empty: the same).
inline std::string SavedFilesDiffer(const bench::TWorkDir& work, const std::string& format, const std::string& ours,
                                    const std::string& earlier) {
  std::string why;
  if (format == "xlsx" || format == "ods") {
    if (!bench::HaveTool("/usr/bin/python3")) return "python3 is missing, which reads the " + Upper(format) + " files";
    std::string line;
    if (!bench::RunPythonCheck(work, "zip_entries.py", ZipEntriesScript(), {ours, earlier}, line)) why = line;
  } else {
    why = BytesDiffer(ours, earlier);
  }
  return why.empty() ? why : "the " + Upper(format) + " files differ: " + why;
}

// The line of a step's peak, as the time's line reads: minimum and median of
// both sides, their ratios, the verdict on the minima.
inline void AddPeakLine(const std::string& name, const std::vector<double>& ours, const std::vector<double>& earlier,
                        double target) {
  const double oMin = bench::Min(ours), oMed = bench::Median(ours), eMin = bench::Min(earlier),
               eMed = bench::Median(earlier);
  // Below a MB the kernel's per-CPU counters do not tell peaks apart: a step
  // that takes no more above the window on either side is within any bound.
  auto ratioOf = [](double o, double e) { return o <= 1 && e <= 1 ? 1.0 : o / std::max(e, 1.0); };
  const double ratio = ratioOf(oMin, eMin);
  char line[640];
  std::snprintf(line, sizeof line, "%-34s ours %9.1f / %9.1f MB  %-22s %9.1f / %9.1f MB  ratio %.3f / %.3f%s",
                name.c_str(), oMin, oMed, "earlier code", eMin, eMed, ratio, ratioOf(oMed, eMed),
                bench::Verdict(ratio, target).c_str());
  bench::SummaryLines().push_back(line);
}

inline void NotMeasured(const std::string& step, const std::string& why) {
  const std::string name = std::string("CountTable/") + step;
  bench::AddReportLine(name, "earlier code", bench::NotMeasured(why), kTarget);
  bench::AddReportLine(name + " peak", "earlier code", bench::NotMeasured(why), kTarget);
}

inline void NotMeasured(const std::string& why) {
  for (const char* step : kSteps) NotMeasured(step, why);
}

// The earlier side's driver, built and checked; empty with why set when it
// cannot be measured.
inline std::string EarlierDriver(const bench::TWorkDir& work, const TEarlier& earlier, std::string& why) {
  const std::string built = work.File("earlier.path"), error = work.File("earlier.why");
  if (!bench::HaveTool("git")) {
    why = "git is missing, which takes the earlier code from the history";
    return {};
  }
  const std::string full = work.File("earlier.commit");
  if (bench::RunShell("git -C " + bench::ShellQuote(earlier.Repository) + " rev-parse --verify --quiet " +
                      bench::ShellQuote(earlier.Commit + "^{commit}") + " > " + bench::ShellQuote(full) +
                      " 2> /dev/null") != 0) {
    why = "the history of " + earlier.Repository + " does not hold commit " + earlier.Commit;
    return {};
  }
  const std::string commit = WithoutTrailingLineBreaks(FileBytes(full));
  if (bench::RunShell("bash " + bench::ShellQuote(earlier.BuildScript) + " " + bench::ShellQuote(earlier.Commit) + " " +
                      bench::ShellQuote(earlier.Folder) + " " + bench::ShellQuote(earlier.Repository) + " > " +
                      bench::ShellQuote(built) + " 2> " + bench::ShellQuote(error)) != 0) {
    why = WithoutTrailingLineBreaks(FileBytes(error));
    if (why.empty()) why = "the earlier code could not be built";
    return {};
  }
  const std::string driver = WithoutTrailingLineBreaks(FileBytes(built));
  // The driver's own word on the tree it was built against, whatever the
  // folder held.
  const std::string answer = work.File("earlier.answer");
  bench::RunShell(bench::ShellQuote(driver) + " --commit > " + bench::ShellQuote(answer) + " 2> /dev/null");
  const std::string said = WithoutTrailingLineBreaks(FileBytes(answer));
  if (said != commit) {
    why = "the earlier driver " + driver + " was built from " + (said.empty() ? "no commit it names" : said) +
          ", not from commit " + earlier.Commit + " (" + commit + ")";
    return {};
  }
  bench::AddSummaryNote("Earlier code: commit " + commit + ", its driver " + driver);
  return driver;
}

// Both sides' drivers over the text, taking turns, each the given number of
// times; then the summary lines of every step: its time and its peak
// against the earlier code's, or "not measured" and why. Returns the rows
// shown (0: nothing was measured).
inline long MeasureCountTable(const bench::TWorkDir& work, const std::string& ours, const TEarlier& earlierSide,
                              const std::string& text, int repetitions) {
  std::string why;
  const std::string earlier = EarlierDriver(work, earlierSide, why);
  if (earlier.empty()) {
    NotMeasured(why);
    return 0;
  }
  std::vector<TRun> oursRuns, earlierRuns;
  for (int r = 0; r < repetitions; ++r) {
    for (int k = 0; k < 2; ++k) {
      const bool runOurs = (k == 0) == (r % 2 == 0);
      TRun run;
      if (!RunDriver(work, runOurs ? ours : earlier, runOurs ? "ours" : "earlier", text, run)) {
        NotMeasured(runOurs ? "our driver failed" : "the earlier code's driver failed");
        return 0;
      }
      (runOurs ? oursRuns : earlierRuns).push_back(run);
    }
  }
  // The same table on both sides, or no step counts.
  if (oursRuns.back().Rows != earlierRuns.back().Rows) {
    NotMeasured("the earlier code showed " + std::to_string(earlierRuns.back().Rows) + " rows, we " +
                std::to_string(oursRuns.back().Rows));
    return 0;
  }
  if (const std::string csv =
          SavedFilesDiffer(work, "csv", work.File("ours/table.csv"), work.File("earlier/table.csv"));
      !csv.empty()) {
    NotMeasured(csv);
    return 0;
  }
  std::string before = "Resident before each step, ours / earlier code (MB, median):";
  for (const char* step : kSteps) {
    const std::string name = std::string("CountTable/") + step;
    if (std::string("count") != step) {
      if (const std::string differ = SavedFilesDiffer(work, step, work.File(std::string("ours/table.") + step),
                                                      work.File(std::string("earlier/table.") + step));
          !differ.empty()) {
        NotMeasured(step, differ);
        continue;
      }
    }
    bench::TPairedTimes t;
    std::vector<double> oursPeaks, earlierPeaks, oursBefore, earlierBefore;
    for (const TRun& run : oursRuns) {
      t.Ours.push_back(run.Seconds.at(step));
      oursPeaks.push_back(run.PeakMB.at(step));
      oursBefore.push_back(run.BeforeMB.at(step));
    }
    for (const TRun& run : earlierRuns) {
      t.Peer.push_back(run.Seconds.at(step));
      earlierPeaks.push_back(run.PeakMB.at(step));
      earlierBefore.push_back(run.BeforeMB.at(step));
    }
    bench::AddReportLine(name, "earlier code", t, kTarget);
    AddPeakLine(name + " peak", oursPeaks, earlierPeaks, kTarget);
    char part[96];
    std::snprintf(part, sizeof part, " %s %.0f / %.0f", step, bench::Median(oursBefore), bench::Median(earlierBefore));
    before += part;
  }
  bench::AddSummaryNote(before);
  return oursRuns.back().Rows;
}

}  // namespace count_table
