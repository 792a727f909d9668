// bench_count_table without its window: the runs of our count table driver
// beside the one built from an earlier commit, and what makes a step "not
// measured". The earlier driver counts only once its build holds that
// commit (bench/earlier_build.sh checks the tree, this the driver's own
// word); a step counts only once both sides wrote the same file in every
// run, each into a folder emptied before it: CSV, DIF and HTML byte for
// byte, XLSX and ODS (whose ZIP entries carry the time they were written)
// read back entry by entry. Kept apart from the window so that the
// harness's tests run it with fake drivers.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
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
  // Whether the driver ran on one CPU from its start, which bounds the
  // kernel's error on its peaks by one CPU's batches (process_status.h).
  bool OnOneCpu = false;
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

// A driver's report; false when a step is missing or a line is not one.
inline bool ReadReport(const std::string& report, TRun& run) {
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

// A driver that takes turns (SYLLABRIX_DRIVER_TURNS): its standard input and
// output are a socket of ours, and it runs in a process group of its own
// that the work folders' watchers know, as bench::RunShell's commands do.
class TTurnTaker {
 public:
  TTurnTaker() = default;
  TTurnTaker(const TTurnTaker&) = delete;
  TTurnTaker& operator=(const TTurnTaker&) = delete;
  ~TTurnTaker() {
    if (FPid > 0) {
      ::kill(-FPid, SIGKILL);
      Finish();
    }
  }

  // Starts the shell command; false when it could not be started.
  bool Start(const std::string& command) {
    std::fflush(nullptr);
    int io[2], gate[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, io) != 0) return false;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gate) != 0) {
      ::close(io[0]);
      ::close(io[1]);
      return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, io[1], 0);
    posix_spawn_file_actions_adddup2(&actions, io[1], 1);
    posix_spawn_file_actions_adddup2(&actions, gate[1], 3);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    // The command starts only once the watchers know its process group.
    std::string sh = "sh", dashC = "-c", cmd = "read -r _ <&3 || exit 127; exec 3<&-; " + command;
    char* argv[] = {sh.data(), dashC.data(), cmd.data(), nullptr};
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, "/bin/sh", &actions, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    ::close(io[1]);
    ::close(gate[1]);
    if (rc != 0) {
      ::close(io[0]);
      ::close(gate[0]);
      return false;
    }
    FPid = pid;
    FSocket = io[0];
    bench::detail::TellWatchers(FPid, 1);
    const ssize_t sent = ::send(gate[0], "\n", 1, MSG_NOSIGNAL);
    (void)sent;
    ::close(gate[0]);
    return true;
  }

  // Lets the driver do its next step and waits until it is done; false once
  // it has ended.
  bool Turn() {
    if (FSocket < 0 || ::send(FSocket, "\n", 1, MSG_NOSIGNAL) != 1) return false;
    char c = 0;
    for (;;) {
      const ssize_t r = ::recv(FSocket, &c, 1, 0);
      if (r < 0 && errno == EINTR) continue;
      if (r != 1) return false;
      if (c == '\n') return true;
    }
  }

  // Waits for the driver's end; its exit status (-1: it did not exit normally).
  int Finish() {
    if (FSocket >= 0) ::close(FSocket);
    FSocket = -1;
    if (FPid <= 0) return -1;
    int status = 0;
    while (::waitpid(FPid, &status, 0) < 0 && errno == EINTR) {
    }
    bench::detail::TellWatchers(FPid, 0);
    FPid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t FPid = -1;
  int FSocket = -1;
};

// One run of both drivers over the text, each into its own folder, emptied
// first so that no file of an earlier run stands in for one this run did not
// write, taking turns step by step (the one to begin given): each step of
// one side is timed right beside the same step of the other, so that a
// machine that is slower for a while weighs on both alike. Both start on the
// CPU this thread runs on and stay there, so that their peaks are counted as
// closely as the kernel can (they take turns, so neither waits for the
// other's work). Empty when both did their work; otherwise which side
// failed.
inline std::string RunBothDrivers(const bench::TWorkDir& work, const std::string& ours, const std::string& earlier,
                                  const std::string& text, bool oursFirst, TRun& oursRun, TRun& earlierRun) {
  struct TSide {
    const std::string& Driver;
    const char* Name;
    TRun& Run;
    const char* Failed;
    TTurnTaker Process;
    bool Running = false;
  };
  TSide sides[2] = {{ours, "ours", oursRun, "our driver failed", {}, false},
                    {earlier, "earlier", earlierRun, "the earlier code's driver failed", {}, false}};
  const bench::TOnOneCpu oneCpu;
  for (TSide& side : sides) {
    const std::string folder = work.File(side.Name), report = work.File(std::string(side.Name) + ".report");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    ::unlink(report.c_str());
    side.Run.OnOneCpu = oneCpu.Pinned();
    side.Running = side.Process.Start(
        "exec env SYLLABRIX_DRIVER_TURNS=1 QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=" + bench::ShellQuote(folder) +
        " " + bench::ShellQuote(side.Driver) + " " + bench::ShellQuote(text) + " " + bench::ShellQuote(folder) + " " +
        bench::ShellQuote(report) + " 2> /dev/null");
    if (!side.Running) return side.Failed;
  }
  for (int turn = 0; sides[0].Running || sides[1].Running; ++turn) {
    const int first = (turn % 2 == 0) == oursFirst ? 0 : 1;
    for (int k : {first, 1 - first})
      if (sides[k].Running) sides[k].Running = sides[k].Process.Turn();
  }
  for (TSide& side : sides)
    if (side.Process.Finish() != 0 || !ReadReport(work.File(std::string(side.Name) + ".report"), side.Run))
      return side.Failed;
  return {};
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

// The most by which the kernel's count can misread a step's peak in the runs
// given (MB): one CPU's batches when every driver stayed on one, else those
// of every CPU online (process_status.h).
inline double PeakErrorMB(const std::vector<TRun>& runs) {
  const bool oneCpu = std::all_of(runs.begin(), runs.end(), [](const TRun& r) { return r.OnOneCpu; });
  return static_cast<double>(oneCpu ? bench_driver::ResidentDifferenceErrorKiB(1)
                                    : bench_driver::ResidentDifferenceErrorKiBAnyCpu()) /
         1024.0;
}

// The line of a step's peak, as the time's line reads: minimum and median of
// both sides, their ratios, the verdict on the minima. The kernel's count of
// the drivers' resident pages is only error MB exact: peaks that both lie
// within it of 0 cannot be told apart, so the step's peak is not measured,
// and a verdict that the error could turn is not given.
inline void AddPeakLine(const std::string& name, const std::vector<double>& ours, const std::vector<double>& earlier,
                        double target, double error) {
  const double oMin = bench::Min(ours), oMed = bench::Median(ours), eMin = bench::Min(earlier),
               eMed = bench::Median(earlier);
  if (oMin <= error && eMin <= error) {
    char why[200];
    std::snprintf(why, sizeof why,
                  "both peaks lie within the kernel's counting error: ours %.1f MB, the earlier code's %.1f MB, "
                  "error %.1f MB",
                  oMin, eMin, error);
    bench::AddReportLine(name, "earlier code", bench::NotMeasured(why), target);
    return;
  }
  auto ratioOf = [error](double o, double e) { return o <= error && e <= error ? 1.0 : o / std::max(e, error); };
  std::string verdict;
  if (target > 0) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "  (target at most %.2f: %s)", target,
                  bench::RatioVerdict(oMin, eMin, error, target).c_str());
    verdict = buf;
  }
  char line[640];
  std::snprintf(line, sizeof line, "%-34s ours %9.1f / %9.1f MB  %-22s %9.1f / %9.1f MB  ratio %.3f / %.3f%s",
                name.c_str(), oMin, oMed, "earlier code", eMin, eMed, ratioOf(oMin, eMin), ratioOf(oMed, eMed),
                verdict.c_str());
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

// Why the table both sides of one run showed and saved differs (empty: the
// same), and per format, why the files they saved differ, kept in differ
// unless an earlier run's reason is there already.
inline std::string RunDiffers(const bench::TWorkDir& work, const TRun& ours, const TRun& earlier,
                              const std::string& run, std::map<std::string, std::string>& differ) {
  if (ours.Rows != earlier.Rows)
    return "the earlier code showed " + std::to_string(earlier.Rows) + " rows, we " + std::to_string(ours.Rows) + run;
  if (const std::string csv =
          SavedFilesDiffer(work, "csv", work.File("ours/table.csv"), work.File("earlier/table.csv"));
      !csv.empty())
    return csv + run;
  for (const char* step : kSteps) {
    if (std::string("count") == step || std::string("csv") == step || differ.count(step)) continue;
    if (const std::string why = SavedFilesDiffer(work, step, work.File(std::string("ours/table.") + step),
                                                 work.File(std::string("earlier/table.") + step));
        !why.empty())
      differ[step] = why + run;
  }
  return {};
}

// Both sides' drivers over the text, taking turns step by step, the given
// number of times, each time the other side beginning; then the summary
// lines of every step: its time and its peak against the earlier code's, or
// "not measured" and why. Every run's table and files are compared, as the
// run leaves them: a side that saved right in one run only did not do the
// work the others were timed for. Returns the rows shown (0: nothing was
// measured).
inline long MeasureCountTable(const bench::TWorkDir& work, const std::string& ours, const TEarlier& earlierSide,
                              const std::string& text, int repetitions) {
  std::string why;
  const std::string earlier = EarlierDriver(work, earlierSide, why);
  if (earlier.empty()) {
    NotMeasured(why);
    return 0;
  }
  std::vector<TRun> oursRuns(static_cast<size_t>(repetitions)), earlierRuns(static_cast<size_t>(repetitions));
  // Per format, why its files differ in the first run they do.
  std::map<std::string, std::string> differ;
  for (int r = 0; r < repetitions; ++r) {
    const auto k = static_cast<size_t>(r);
    const std::string failed = RunBothDrivers(work, ours, earlier, text, r % 2 == 0, oursRuns[k], earlierRuns[k]);
    if (!failed.empty()) {
      NotMeasured(failed);
      return 0;
    }
    // The same table on both sides, or no step counts.
    const std::string run = " (run " + std::to_string(r + 1) + " of " + std::to_string(repetitions) + ")";
    if (const std::string table = RunDiffers(work, oursRuns[k], earlierRuns[k], run, differ); !table.empty()) {
      NotMeasured(table);
      return 0;
    }
  }
  std::vector<TRun> allRuns = oursRuns;
  allRuns.insert(allRuns.end(), earlierRuns.begin(), earlierRuns.end());
  const double peakError = PeakErrorMB(allRuns);
  std::string before = "Resident before each step, ours / earlier code (MB, median):";
  for (const char* step : kSteps) {
    const std::string name = std::string("CountTable/") + step;
    if (const auto it = differ.find(step); it != differ.end()) {
      NotMeasured(step, it->second);
      continue;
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
    AddPeakLine(name + " peak", oursPeaks, earlierPeaks, kTarget, peakError);
    char part[96];
    std::snprintf(part, sizeof part, " %s %.0f / %.0f", step, bench::Median(oursBefore), bench::Median(earlierBefore));
    before += part;
  }
  bench::AddSummaryNote(before);
  return oursRuns.back().Rows;
}

}  // namespace count_table
