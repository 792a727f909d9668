// The file finder as users meet it: every run of either side is a whole
// process started anew. Ours is bench/finder_driver, which searches a
// folder as the file list does when a folder is added to it (subfolders and
// hidden files included, each found file handed over with its size and
// date) and prints a line per file as find -printf '%s %T@ %p' would; the
// timed runs print to /dev/null on both sides. After the runs both sides
// run once more into files that must list the same files, and, where the
// peer prints them, the same size and date of every file
// (bench/finder_checks.h); else the case is not measured. The page faults
// of that run of each side are noted under the case.
//
// A made tree of 200,000 empty files in 20,000 folders, with an extension
// filter (three of the tree's ten extensions): against `fdfind` (package
// fd-find), which walks in parallel as our reader threads do, with the
// same patterns and as many threads as our finder has readers, on the same
// cores (target: at most 1.0); and for information against the
// single-threaded `find` with the same -name patterns.
//
// A real tree, as users search: a copy of /usr made at set-up of hard links
// (/usr itself where none can be made), every file and link. Our finder
// reads the size and date of every file it finds, as the file list shows
// them. The peer of record is `find ! -type d -printf '%s %T@ %p\n'`, which
// reads and prints the same fields on one thread (target: at most 0.5 for
// our four reader threads); plain `fdfind -u -t f -t l`, which prints names
// alone, beside it (target: at most 1.5); and for information `fdfind -l`,
// which reads the fields through batches of `ls -l -h` processes and so
// times those starts more than a walk (no target).
//
// Every side runs on a warm page cache. Install the peers with
//   bash scripts/ensure_packages.sh findutils fd-find
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "filelist/core/folder_reader.h"
#include "finder_checks.h"
#include "paired_runs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTopFolders = 20;
constexpr int kMiddleFolders = 10;
constexpr int kFilesPerFolder = 10;
constexpr int kFolders = 20000;
const char* const kExtensions[] = {"txt", "jpg", "png", "mp3", "doc", "c", "h", "log", "dat", "xml"};
// The extensions the made tree is searched for, as our filter and the
// peers' patterns name them.
const char* const kFilter = "txt;jpg;mp3";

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

std::string DriverPath() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return (self.parent_path() / "finder_driver").string();
}

// fdfind runs as many threads as our finder has readers; both inherit the
// cores this program may run on.
unsigned Threads() {
  static const unsigned threads = TFolderReader().MaxThreads();
  return threads;
}

// A command of one side, printing into the file out.
using TCommand = std::function<std::string(const std::string& out)>;

struct TFinderCase {
  std::string Name;
  const std::string& (*Tree)();
  std::string Filter;  // our extension filter ("": every file)
  std::string PeerName;
  std::string PeerTool;
  TCommand Peer;
  bench::TFinderListing Format;
  double Target;  // ≤ 0: none
};

// The minor page faults of what runs meanwhile in child processes.
class TChildFaults {
 public:
  TChildFaults() { ::getrusage(RUSAGE_CHILDREN, &FStart); }
  long Count() const {
    rusage now{};
    ::getrusage(RUSAGE_CHILDREN, &now);
    return now.ru_minflt - FStart.ru_minflt;
  }

 private:
  rusage FStart{};
};

void BM_Finder(benchmark::State& state, const TFinderCase& c) {
  const std::string driver = DriverPath();
  const std::string& tree = c.Tree();
  const TCommand ours = [&](const std::string& out) {
    return bench::ShellQuote(driver) + " " + bench::ShellQuote(tree) +
           (c.Filter.empty() ? std::string() : " " + bench::ShellQuote(c.Filter)) + " > " + bench::ShellQuote(out);
  };
  for (auto _ : state) {
    bench::TPairedTimes t;
    std::string faults;
    if (!bench::HaveTool(c.PeerTool)) {
      t = bench::NotMeasured(c.PeerTool + " is not installed");
    } else if (!fs::exists(driver)) {
      t = bench::NotMeasured("finder_driver is not built");
    } else {
      // Warms the page cache and the dentries for both.
      bench::TimeCommand(ours("/dev/null"));
      bench::TimeCommand(c.Peer("/dev/null"));
      t = bench::RunPaired(
          bench::kDefaultRepetitions, [&] { return bench::TimeCommand(ours("/dev/null")); },
          [&] { return bench::TimeCommand(c.Peer("/dev/null")); });
      bench::CheckOutputs(t, [&] {
        const std::string ourFile = Work().File("ours.txt"), peerFile = Work().File("peer.txt");
        const TChildFaults ourRun;
        if (bench::TimeCommand(ours(ourFile), {ourFile}) < 0) return std::string("our side failed");
        const long ourFaults = ourRun.Count();
        const TChildFaults peerRun;
        const std::string why = bench::PeerListingDiffers(ourFile, peerFile, c.Peer(peerFile), c.Format, c.PeerName);
        faults = "page faults of one run: ours " + std::to_string(ourFaults) + ", " + c.PeerName + " " +
                 std::to_string(peerRun.Count());
        return why;
      });
    }
    bench::Report(state, c.Name, c.PeerName, t, c.Target);
    if (!t.Failed) {
      char note[200];
      std::snprintf(note, sizeof note, "%-34s %s", c.Name.c_str(), faults.c_str());
      bench::AddSummaryNote(note);
    }
  }
}

void RegisterCases() {
  const std::string made = "Finder/3 extensions", real = "Finder/the files of /usr";
  const std::string threads = std::to_string(Threads());
  const TFinderCase cases[] = {
      {made, Tree, kFilter, "fdfind -j " + threads, "fdfind",
       [threads](const std::string& out) {
         return "fdfind -u -j " + threads + " -g '*.{txt,jpg,mp3}' " + bench::ShellQuote(Tree()) + " > " +
                bench::ShellQuote(out) + " 2> /dev/null";
       },
       bench::TFinderListing::Names, 1.0},
      {made, Tree, kFilter, "find -name", "find",
       [](const std::string& out) {
         return "find " + bench::ShellQuote(Tree()) + " \\( -name '*.txt' -o -name '*.jpg' -o -name '*.mp3' \\) > " +
                bench::ShellQuote(out);
       },
       bench::TFinderListing::Names, 0},
      {real, RealTree, "", "find -printf (size, date)", "find",
       [](const std::string& out) { return bench::FindPrintfCommand(RealTree(), out); },
       bench::TFinderListing::FindPrintf, 0.5},
      {real, RealTree, "", "fdfind -j " + threads + " (names)", "fdfind",
       [](const std::string& out) { return bench::FdNamesCommand(RealTree(), Threads(), out); },
       bench::TFinderListing::Names, 1.5},
      {real, RealTree, "", "fdfind -l -j " + threads + " (size, date)", "fdfind",
       [](const std::string& out) { return bench::FdDetailsCommand(RealTree(), Threads(), out); },
       bench::TFinderListing::LsLong, 0},
  };
  const char* const ids[] = {"BM_Finder/made_fd", "BM_Finder/made_find", "BM_Finder/usr_find_printf",
                             "BM_Finder/usr_fd_names", "BM_Finder/usr_fd_details"};
  for (size_t i = 0; i < std::size(cases); ++i)
    benchmark::RegisterBenchmark(ids[i], [c = cases[i]](benchmark::State& state) { BM_Finder(state, c); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

}  // namespace

int main(int argc, char** argv) {
  RegisterCases();
  return bench::RunAndSummarize(argc, argv);
}
