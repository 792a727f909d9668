// The file finder walking a tree of 200,000 files in 20,000 folders with an
// extension filter (three of the tree's ten extensions), in the same run
// against `fdfind` (package fd-find), which walks in parallel as our reader
// threads do, with the same patterns and as many threads as our finder has
// readers, on the same cores (target: at most 1.0); and for information
// against the single-threaded `find` with the same -name patterns. Our side
// collects the paths and records of what it finds; the peers print their
// paths to /dev/null, and once more after the runs into a file whose lines
// must be the paths we found, in any order (else the case is not measured).
//
// The same on a real tree, as users search: a copy of /usr made at set-up
// of hard links (/usr itself where none can be made), every file and link
// found, hidden ones included. Our finder reads the size and date of
// every file it finds (its records and total size need them), which plain
// fdfind does not: the target holds against fdfind with the same fields
// (`fdfind -l`, which lists them through ls), with plain fdfind and
// `find -printf '%s %T@ %p'` beside it for comparison.
//
// Every side runs on a warm page cache. Install the peers with
//   bash scripts/ensure_packages.sh findutils fd-find
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "filelist/core/file_finder.h"
#include "filelist/core/folder_reader.h"
#include "paired_runs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTopFolders = 20;
constexpr int kMiddleFolders = 10;
constexpr int kFilesPerFolder = 10;
constexpr int kFolders = 20000;
const char* const kExtensions[] = {"txt", "jpg", "png", "mp3", "doc", "c", "h", "log", "dat", "xml"};

bench::TWorkDir& Work() {
  static bench::TWorkDir dir("finder");
  return dir;
}

// 20 top folders of 10 middle folders of 99 leaves: 20,000 folders in all,
// each with ten empty files.
const std::string& Tree() {
  static const std::string root = [] {
    const fs::path r = Work().Path() / "tree";
    std::vector<fs::path> folders;
    for (int a = 0; a < kTopFolders; ++a) {
      const fs::path top = r / ("top" + std::to_string(a));
      folders.push_back(top);
      for (int b = 0; b < kMiddleFolders; ++b) {
        const fs::path middle = top / ("mid" + std::to_string(b));
        folders.push_back(middle);
        for (int c = 0; folders.size() < static_cast<size_t>(kFolders) && c < 99; ++c)
          folders.push_back(middle / ("leaf" + std::to_string(c)));
      }
    }
    for (size_t i = 0; i < folders.size(); ++i) {
      fs::create_directories(folders[i]);
      for (int k = 0; k < kFilesPerFolder; ++k) {
        const fs::path file = folders[i] / ("file" + std::to_string(i) + "_" + std::to_string(k) + "." +
                                            kExtensions[(i + static_cast<size_t>(k)) % std::size(kExtensions)]);
        std::ofstream(file).close();
      }
    }
    std::fprintf(stderr, "tree: %zu folders, %zu files\n", folders.size(), folders.size() * kFilesPerFolder);
    return r.string();
  }();
  return root;
}

// The real tree: a copy of /usr made once of hard links (no file is
// copied; packages installed meanwhile do not change it), or /usr itself
// where no hard links can be made.
const std::string& RealTree() {
  static const std::string root = [] {
    const std::string r = (Work().Path() / "usr").string();
    if (bench::RunShell("cp -al /usr " + bench::ShellQuote(r) + " 2> /dev/null") == 0) return r;
    bench::RunShell("rm -rf " + bench::ShellQuote(r));
    return std::string("/usr");
  }();
  return root;
}

// The paths of the last run, sorted.
TStrArray gFound;

double RunFinder() {
  const auto start = bench::Clock::now();
  TFileFinderObj finder(Tree(), true);
  finder.ExtensionFilter.SetFilter("txt;jpg;mp3", "", "");
  if (!finder.Execute()) return -1;
  const double s = bench::SecondsSince(start);
  gFound = finder.FileList;
  std::sort(gFound.begin(), gFound.end());
  return s;
}

// Every file and link of the real tree, hidden ones included, with the
// records of what it finds (their sizes and dates).
double RunFinderOnRealTree() {
  const auto start = bench::Clock::now();
  TFileFinderObj finder(RealTree(), true);
  finder.IncludeHidden = true;
  if (!finder.Execute()) return -1;
  const double s = bench::SecondsSince(start);
  if (finder.FilesAdvanced.size() != finder.FileList.size()) return -1;
  gFound = finder.FileList;
  std::sort(gFound.begin(), gFound.end());
  return s;
}

std::string FindCommand(const std::string& out = "/dev/null") {
  return "find '" + Tree() + "' \\( -name '*.txt' -o -name '*.jpg' -o -name '*.mp3' \\) > " + out;
}

std::string Threads() {
  static const std::string threads = std::to_string(TFolderReader().MaxThreads());
  return threads;
}

// fdfind runs as many threads as our finder has readers; both inherit the
// cores this program may run on.
std::string FdCommand(const std::string& out = "/dev/null") {
  return "fdfind -u -j " + Threads() + " -g '*.{txt,jpg,mp3}' '" + Tree() + "' > " + out + " 2>/dev/null";
}

// The real tree's peers: all files and links, hidden ones included, no
// ignore files.
std::string FdPlainCommand(const std::string& out = "/dev/null") {
  return "fdfind -u -j " + Threads() + " -t f -t l . " + bench::ShellQuote(RealTree()) + " > " + out + " 2>/dev/null";
}

std::string FdDetailsCommand(const std::string& out = "/dev/null") {
  return "fdfind -u -j " + Threads() + " -t f -t l -l . " + bench::ShellQuote(RealTree()) + " > " + out +
         " 2>/dev/null";
}

std::string FindPrintfCommand(const std::string& out = "/dev/null") {
  return "find " + bench::ShellQuote(RealTree()) + " ! -type d -printf '%s %T@ %p\\n' > " + out;
}

// The path of a peer's output line: the line itself, or after the fields
// of `ls -l` (a link's target cut off) or of find's size and time.
std::string WholeLine(const std::string& line) { return line; }

std::string AfterFields(const std::string& line, int fields) {
  size_t p = 0;
  for (int k = 0; k < fields; ++k) {
    p = line.find_first_not_of(' ', p);
    p = p == std::string::npos ? p : line.find(' ', p);
    if (p == std::string::npos) return {};
  }
  return line.substr(line.find_first_not_of(' ', p));
}

std::string LsPath(const std::string& line) {
  std::string path = AfterFields(line, 8);
  if (!line.empty() && line[0] == 'l') path = path.substr(0, path.find(" -> "));
  return path;
}

std::string FindPrintfPath(const std::string& line) { return AfterFields(line, 2); }

// After the timed runs, which print to /dev/null: the peer once more into a
// file, whose lines must be the files we found.
bench::TPairedTimes CheckedAgainstOurs(bench::TPairedTimes t, std::string (*command)(const std::string&),
                                       const std::string& peer,
                                       std::string (*pathOf)(const std::string& line) = WholeLine) {
  if (t.Failed) return t;
  const std::string out = Work().File("peer-paths.txt");
  if (bench::TimeCommand(command(out), {out}) < 0) return bench::NotMeasured(peer + " failed");
  std::ifstream in(out);
  TStrArray paths;
  for (std::string line; std::getline(in, line);) paths.push_back(pathOf(line));
  std::sort(paths.begin(), paths.end());
  if (paths != gFound) {
    size_t same = 0;
    for (size_t i = 0; i < paths.size() && i < gFound.size() && paths[i] == gFound[i]; ++i) ++same;
    return bench::NotMeasured(peer + " found " + std::to_string(paths.size()) + " files, we " +
                              std::to_string(gFound.size()) +
                              (same < paths.size() ? "; first other path: " + paths[same] : std::string()));
  }
  return t;
}

void BM_FinderAgainstFind(benchmark::State& state) {
  for (auto _ : state) {
    RunFinder();  // warms the page cache and the dentries
    bench::TimeCommand(FindCommand());
    const auto t = CheckedAgainstOurs(
        bench::RunPaired(bench::kDefaultRepetitions, RunFinder, [] { return bench::TimeCommand(FindCommand()); }),
        FindCommand, "find");
    bench::Report(state, "Finder/3 extensions", "find -name", t, 0);
    state.counters["found"] = static_cast<double>(gFound.size());
  }
}

void BM_FinderAgainstFd(benchmark::State& state) {
  for (auto _ : state) {
    RunFinder();  // warms the page cache and the dentries
    bench::TimeCommand(FdCommand());
    const auto t = CheckedAgainstOurs(
        bench::RunPaired(bench::kDefaultRepetitions, RunFinder, [] { return bench::TimeCommand(FdCommand()); }),
        FdCommand, "fdfind");
    bench::Report(state, "Finder/3 extensions", "fdfind -j " + Threads(), t, 1.0);
  }
}

// Ours on the real tree against one peer; the target only against fdfind
// with the same fields.
// peerName: "{}" stands for the number of threads.
void BM_RealTree(benchmark::State& state, const std::string& peerName, std::string (*command)(const std::string&),
                 std::string (*pathOf)(const std::string&), double target) {
  std::string peer = peerName;
  if (const size_t at = peer.find("{}"); at != std::string::npos) peer.replace(at, 2, Threads());
  for (auto _ : state) {
    const std::string name = "Finder/the files of /usr";
    RunFinderOnRealTree();  // warms the page cache and the dentries
    bench::TimeCommand(command("/dev/null"));
    const auto t = CheckedAgainstOurs(bench::RunPaired(bench::kDefaultRepetitions, RunFinderOnRealTree,
                                                       [&] { return bench::TimeCommand(command("/dev/null")); }),
                                      command, peer, pathOf);
    bench::Report(state, name, peer, t, target);
    state.counters["found"] = static_cast<double>(gFound.size());
  }
}

BENCHMARK(BM_FinderAgainstFd)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FinderAgainstFind)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_RealTree, fd_details, std::string("fdfind -l -j {} (size, date)"), FdDetailsCommand, LsPath, 1.0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_RealTree, fd_plain, std::string("fdfind -j {} (names)"), FdPlainCommand, WholeLine, 0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_RealTree, find_printf, std::string("find -printf (size, date)"), FindPrintfCommand, FindPrintfPath,
                  0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return bench::RunAndSummarize(argc, argv); }
