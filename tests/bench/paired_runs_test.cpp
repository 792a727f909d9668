// The benchmarks' shared harness: a peer that is missing, fails or writes
// nothing makes its case "not measured" instead of a number; the verdict is
// taken from the minima; a work folder and the commands running in it are
// gone however the benchmark ends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "fileinfo_peers.h"
#include "paired_runs.h"
#include "table_compare.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr double kMiB = 1024.0 * 1024.0;

// The address sanitizer keeps a shadow byte for every eight bytes touched.
// Beside its block, a work touches a few pages more: the allocator's header
// of the block, the code it runs for the first time (the kernel maps up to
// 16 pages of the file around each such fault) and, under the sanitizer,
// its allocator's records of the block with their shadow (230 to 370 KiB
// measured for blocks of 8 and 64 MiB, under load too).
#if defined(__SANITIZE_ADDRESS__)
#define SYLLABRIX_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SYLLABRIX_TEST_ASAN 1
#endif
#endif
#ifdef SYLLABRIX_TEST_ASAN
constexpr double kShadowShare = 1.125;
constexpr double kBesideTheBlock = 384 * 1024.0;
#else
constexpr double kShadowShare = 1.0;
constexpr double kBesideTheBlock = 128 * 1024.0;
#endif

// The works measured in fresh runs of this program; in such a run the work
// is done here, before any test, and the program ends.
const bool gPeakWorks = [] {
  bench::AddPeakWork("64 MiB touched", [](const std::string&) {
    std::vector<char> block(64 << 20);
    for (size_t i = 0; i < block.size(); i += 4096) block[i] = 1;
    std::fflush(nullptr);
    if (::write(-1, block.data(), 1) < 0) block[0] = 2;  // keeps the block from being optimised away
  });
  // 64 MiB held before the work begins: not part of the work's peak.
  static std::vector<char> held;
  bench::AddPeakWork(
      "8 MiB beside 64 MiB prepared",
      [](const std::string&) {
        std::vector<char> block(8 << 20, 1);
        if (::write(-1, block.data(), 1) < 0) block[0] = 2;
      },
      [](const std::string&) { held.assign(64 << 20, 1); });
  bench::RunPeakWorkIfAsked();
  return true;
}();

// PATH set for the lifetime of the object.
class TScopedPath {
 public:
  explicit TScopedPath(const std::string& path) : FOld(std::getenv("PATH") ? std::getenv("PATH") : "") {
    ::setenv("PATH", path.c_str(), 1);
  }
  ~TScopedPath() { ::setenv("PATH", FOld.c_str(), 1); }

 private:
  std::string FOld;
};

std::string LastSummaryLine() { return bench::SummaryLines().empty() ? "" : bench::SummaryLines().back(); }

TEST(PairedRuns, PeerMissingFromPathIsNotMeasured) {
  bench::TWorkDir work("harness-test");
  const std::string out = work.File("out.txt");
  bench::TPairedTimes t;
  {
    // A PATH holding only an empty folder: no awk to be found.
    TScopedPath path(work.Path().string());
    ASSERT_FALSE(bench::HaveTool("mawk"));
    t = bench::RunPaired(
        3, [] { return 0.01; }, [&] { return bench::TimeCommand("mawk 'BEGIN { print 1 }' > " + out, {out}); });
  }
  EXPECT_TRUE(t.Failed);
  EXPECT_FALSE(bench::AddReportLine("Inc", "mawk", t, 0.2));
  EXPECT_NE(LastSummaryLine().find("not measured (mawk failed or is missing)"), std::string::npos) << LastSummaryLine();
  EXPECT_EQ(LastSummaryLine().find("ratio"), std::string::npos);
  EXPECT_TRUE(bench::HaveTool("sh"));
}

TEST(PairedRuns, CommandFailsOnExitStatusAndOnMissingOrEmptyOutput) {
  bench::TWorkDir work("harness-test");
  const std::string out = work.File("out.txt");
  EXPECT_GE(bench::TimeCommand("echo written > " + bench::ShellQuote(out), {out}), 0);
  EXPECT_LT(bench::TimeCommand("echo written > " + bench::ShellQuote(out) + "; exit 3", {out}), 0);
  // The file of an earlier run does not count.
  EXPECT_LT(bench::TimeCommand("true", {out}), 0);
  EXPECT_FALSE(fs::exists(out));
  EXPECT_LT(bench::TimeCommand(": > " + bench::ShellQuote(out), {out}), 0);
  EXPECT_GE(bench::TimeCommand("true"), 0);
  EXPECT_LT(bench::TimeCommand("a-program-nobody-has-installed"), 0);

  const auto t = bench::RunPaired(
      5, [] { return 0.01; }, [] { return -1.0; });
  EXPECT_TRUE(t.Failed);
  const auto ours = bench::RunPaired(
      5, [] { return -1.0; }, [] { return 0.01; });
  EXPECT_FALSE(bench::AddReportLine("case", "peer", ours, 1));
  EXPECT_NE(LastSummaryLine().find("not measured (our side failed)"), std::string::npos) << LastSummaryLine();
  EXPECT_FALSE(bench::AddReportLine("case", "peer", bench::NotMeasured("tables differ"), 1));
  EXPECT_NE(LastSummaryLine().find("not measured (tables differ)"), std::string::npos);
}

TEST(PairedRuns, SidesAlternateAndTheVerdictIsOnTheMinima) {
  std::string order;
  const auto t = bench::RunPaired(
      4,
      [&] {
        order += 'o';
        return 1.0;
      },
      [&] {
        order += 'p';
        return 10.0;
      });
  EXPECT_EQ(order, "oppooppo");
  ASSERT_EQ(t.Ours.size(), 4u);
  ASSERT_EQ(t.Peer.size(), 4u);

  // Minima 0.1 / 1.0 meet a target of 0.2 that the medians (0.5 / 1.0) miss.
  bench::TPairedTimes loaded;
  loaded.Ours = {0.1, 0.5, 0.5, 0.6, 0.9};
  loaded.Peer = {1.0, 1.0, 1.0, 1.1, 1.2};
  EXPECT_TRUE(bench::AddReportLine("case", "peer", loaded, 0.2));
  EXPECT_NE(LastSummaryLine().find("ratio 0.100 / 0.500  (target at most 0.20: met)"), std::string::npos)
      << LastSummaryLine();
  loaded.Ours = {0.3, 0.3, 0.3, 0.3, 0.3};
  EXPECT_TRUE(bench::AddReportLine("case", "peer", loaded, 0.2));
  EXPECT_NE(LastSummaryLine().find("MISSED"), std::string::npos) << LastSummaryLine();
}

// How long a clean-up may take on a machine under any load before the test
// fails: far beyond the watcher's own pause, so that reaching it means the
// clean-up did not happen, not that it was slow.
constexpr int kCleanUpBoundSeconds = 120;

bool GoneWithin(const fs::path& p, int seconds) {
  for (int k = 0; k < seconds * 20; ++k) {
    if (!fs::exists(p)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return !fs::exists(p);
}

// Running, not ended and waiting to be collected.
bool Alive(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(stat, text);
  const size_t close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z';
}

// Whether the process ends within the bound: waits on its process file
// descriptor, which becomes readable when the process has ended, whoever
// its parent is by then.
bool EndsWithin(pid_t pid, int seconds) {
  const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (fd < 0) return errno == ESRCH;  // gone already
  pollfd ended{fd, POLLIN, 0};
  int rc;
  while ((rc = ::poll(&ended, 1, seconds * 1000)) < 0 && errno == EINTR) {
  }
  ::close(fd);
  return rc == 1;
}

// A benchmark process killed while a peer runs: the peer is stopped and the
// folder removed, though no destructor of the benchmark ran. The watcher
// kills every command it was told of before it removes the folder, and a
// command starts only once the watcher was told, so the folder's removal is
// the event to wait for; then the peer must end. Rounds of each signal give
// the start and the kill more chances to meet.
TEST(PairedRuns, WorkFolderAndRunningPeerGoWhenTheBenchmarkIsKilled) {
  for (int round = 0; round < 3; ++round) {
    for (int sig : {SIGKILL, SIGTERM, SIGINT}) {
      int fds[2];
      ASSERT_EQ(::pipe(fds), 0);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::close(fds[0]);
        ::signal(SIGINT, SIG_DFL);
        bench::TWorkDir work("harness-test");
        const std::string line = work.Path().string() + "\n";
        if (::write(fds[1], line.data(), line.size()) < 0) ::_exit(2);
        // The peer writes its process number into the folder, then waits.
        bench::RunShell("echo $$ > " + bench::ShellQuote(work.File("peer.pid")) + "; exec sleep 600");
        ::_exit(0);
      }
      ::close(fds[1]);
      std::string folder;
      char c;
      while (::read(fds[0], &c, 1) == 1 && c != '\n') folder += c;
      ::close(fds[0]);
      ASSERT_FALSE(folder.empty());
      const fs::path pidFile = fs::path(folder) / "peer.pid";
      pid_t peer = 0;
      for (int k = 0; k < kCleanUpBoundSeconds * 40 && peer == 0; ++k) {
        std::ifstream(pidFile) >> peer;
        if (peer == 0) std::this_thread::sleep_for(std::chrono::milliseconds(25));
      }
      ASSERT_GT(peer, 0) << "the peer did not start";
      ASSERT_TRUE(Alive(peer));
      ::kill(child, sig);
      ::waitpid(child, nullptr, 0);
      EXPECT_TRUE(GoneWithin(folder, kCleanUpBoundSeconds)) << folder << ", signal " << sig;
      EXPECT_TRUE(EndsWithin(peer, kCleanUpBoundSeconds)) << "signal " << sig;
      if (Alive(peer)) ::kill(peer, SIGKILL);
    }
  }
}

// The process numbers of pid's children, as the kernel lists them.
std::vector<pid_t> ChildrenOf(pid_t pid) {
  std::ifstream list("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  std::vector<pid_t> children;
  for (pid_t c; list >> c;) children.push_back(c);
  return children;
}

// A benchmark killed after its command's shell started but before the
// watcher heard of it: the watcher is held stopped with its pipe full, so the
// message of the start cannot get through. The shell must end without running
// the command, since nobody would stop it.
TEST(PairedRuns, ACommandTheWatcherWasNotToldOfNeverRuns) {
  if (!fs::exists("/proc/self/task/" + std::to_string(::getpid()) + "/children"))
    GTEST_SKIP() << "the kernel does not list children";
  testsupport::TempDir outside;
  const std::string ran = outside.file("ran");
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(fds[0]);
    bench::TWorkDir work("harness-gate-test");
    const std::vector<pid_t> watchers = ChildrenOf(::getpid());
    if (watchers.size() != 1) ::_exit(2);
    ::kill(watchers[0], SIGSTOP);
    // Zero bytes read as "the command of group 0 ended", which changes nothing.
    const int pipe = bench::detail::WatcherPipes().at(0);
    ::fcntl(pipe, F_SETFL, ::fcntl(pipe, F_GETFL) | O_NONBLOCK);
    const std::vector<char> zeros(4096, 0);
    while (::write(pipe, zeros.data(), zeros.size()) > 0) {
    }
    ::fcntl(pipe, F_SETFL, ::fcntl(pipe, F_GETFL) & ~O_NONBLOCK);
    const std::string line = work.Path().string() + "\n" + std::to_string(watchers[0]) + "\n";
    if (::write(fds[1], line.data(), line.size()) < 0) ::_exit(2);
    bench::RunShell("echo $$ > " + bench::ShellQuote(ran) + "; exec sleep 600");
    ::_exit(0);
  }
  ::close(fds[1]);
  // Two lines: the folder and the watcher (the child keeps the pipe open).
  std::string text;
  char c;
  for (int lines = 0; lines < 2 && ::read(fds[0], &c, 1) == 1;) {
    text += c;
    if (c == '\n') ++lines;
  }
  ::close(fds[0]);
  const size_t cut = text.find('\n');
  ASSERT_NE(cut, std::string::npos) << "the child could not hold its watcher";
  const std::string folder = text.substr(0, cut);
  const pid_t watcher = static_cast<pid_t>(std::stol(text.substr(cut + 1)));
  // The shell is the child's second child; it waits at its gate.
  pid_t shell = 0;
  for (int k = 0; k < kCleanUpBoundSeconds * 40 && shell == 0; ++k) {
    for (pid_t p : ChildrenOf(child))
      if (p != watcher) shell = p;
    if (shell == 0) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  ASSERT_GT(shell, 0) << "the command's shell did not start";
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::kill(watcher, SIGCONT);
  EXPECT_TRUE(EndsWithin(shell, kCleanUpBoundSeconds));
  EXPECT_FALSE(fs::exists(ran)) << "the command ran";
  EXPECT_TRUE(GoneWithin(folder, kCleanUpBoundSeconds)) << folder;
  if (Alive(shell)) ::kill(shell, SIGKILL);
}

// A heap warm from earlier work must not hide the peak: the first block
// freed raises the allocator's thresholds, so that the second comes from the
// heap and stays resident when freed, ready to serve the work again in a
// fork of this process. The peak is the block and the few pages beside it,
// misread by no more than the kernel's counting on one CPU explains: a work
// of 6.9 or 9 MiB does not pass as one of 8.
TEST(PairedRuns, FreshProcessPeakOfAKnownAllocation) {
  ASSERT_TRUE(gPeakWorks);
  for (int k = 0; k < 2; ++k) {
    std::vector<char> warm(96 << 20, 1);
    ASSERT_EQ(warm[4096], 1);
  }
  struct TCase {
    const char* Work;
    double Bytes;
  };
  const double error = bench::PeakErrorBytes();
  for (const TCase& c : {TCase{"64 MiB touched", 64 * kMiB}, TCase{"8 MiB beside 64 MiB prepared", 8 * kMiB}}) {
    const double peak = bench::FreshPeakBytes(c.Work);
    const double expected = c.Bytes * kShadowShare;
    EXPECT_GE(peak, expected - error) << c.Work << ": " << (peak - expected) / 1024 << " KiB off";
    EXPECT_LE(peak, expected + kBesideTheBlock + error) << c.Work << ": " << (peak - expected) / 1024 << " KiB off";
  }
  EXPECT_LT(bench::FreshPeakBytes("a work nobody added"), 0);
}

// Folder peers over a folder of named files; our side reads nothing and
// gives every file a width, and each peer's JSON is canned.
class TFolderPeers {
 public:
  TFolderPeers() {
    for (int i = 0; i < 200; ++i) FFiles.push_back(FWork.File("f" + std::to_string(i) + ".png"));
  }
  // exiftool-like JSON over the first count files, each width wide; the
  // last fieldless of them listed with no width.
  std::string Json(size_t count, int width = 10, size_t fieldless = 0) const {
    std::string json = "[";
    for (size_t i = 0; i < count; ++i) {
      json += std::string(i ? "," : "") + "{\"SourceFile\": \"" + FFiles[i] + "\"";
      if (i + fieldless < count) json += ", \"ImageWidth\": " + std::to_string(width);
      json += "}";
    }
    return json + "]";
  }
  fileinfo_bench::TFolderPeer Peer(const std::string& script) const {
    const std::string out = FWork.File("peer.json");
    return {"exiftool -fast2", "{ " + script + "; } > " + bench::ShellQuote(out), out};
  }
  bench::TPairedTimes Measure(const fileinfo_bench::TFolderPeer& peer) const {
    return fileinfo_bench::MeasureFolderPeers(
        FWork, "widths", FFiles,
        [&](fileinfo_bench::TOurFields* fields) {
          if (fields)
            for (const std::string& f : FFiles) fields->Add(f, "width", 10);
          return 0.001;
        },
        {peer}, {}, 0.5);
  }

 private:
  bench::TWorkDir FWork{"folder-peers-test"};
  std::vector<std::string> FFiles;
};

TEST(PairedRuns, FolderPeerThatFailsOrReadsNothingIsNotMeasured) {
  TFolderPeers peers;
  struct TCase {
    std::string Script;
    const char* Printed;  // empty: measured
  };
  const std::vector<TCase> cases = {
      {"echo " + bench::ShellQuote(peers.Json(200)), ""},
      {"echo " + bench::ShellQuote(peers.Json(200)) + "; exit 1",
       "not measured (exiftool -fast2 failed or is missing)"},
      {"echo '[]'", "not measured (exiftool reads only 0 of 200 files (not: png 200))"},
      {"echo " + bench::ShellQuote(peers.Json(190)),
       "not measured (exiftool reads only 190 of 200 files (not: png 10))"},
      {"echo " + bench::ShellQuote(peers.Json(200, 11)), "not measured (fields DIFFER: png width (200 files"},
      // Every file listed, none read: no field to compare is no agreement.
      {"echo " + bench::ShellQuote(peers.Json(200, 10, 200)),
       "not measured (exiftool reads only 0 of 200 files (no width: png 200))"},
      {"echo " + bench::ShellQuote(peers.Json(200, 10, 10)),
       "not measured (exiftool reads only 190 of 200 files (no width: png 10))"},
      {"echo " + bench::ShellQuote(peers.Json(195, 10, 1)),
       "not measured (exiftool reads only 194 of 200 files (not: png 5; no width: png 1))"},
      // One file in two hundred unread is within the share allowed.
      {"echo " + bench::ShellQuote(peers.Json(200, 10, 1)), ""},
  };
  for (const TCase& c : cases) {
    const bench::TPairedTimes t = peers.Measure(peers.Peer(c.Script));
    // The case's own line (a note on the comparison may follow it).
    std::string line;
    for (const std::string& l : bench::SummaryLines())
      if (l.rfind("widths", 0) == 0) line = l;
    if (*c.Printed == 0) {
      EXPECT_FALSE(t.Failed) << line;
      EXPECT_NE(line.find("ratio"), std::string::npos) << line;
    } else {
      EXPECT_TRUE(t.Failed) << c.Script;
      EXPECT_NE(line.find(c.Printed), std::string::npos) << line;
      EXPECT_EQ(line.find("ratio"), std::string::npos) << line;
    }
  }
}

// A peer made of two tools (as exiftool and mediainfo in the file list's
// benchmark): each must give some of a file's fields, and the two together
// every field ours gives.
TEST(PairedRuns, ToolsOfOnePeerReadTheFieldsTogether) {
  bench::TWorkDir work("folder-partners-test");
  std::vector<std::string> files;
  fileinfo_bench::TOurFields ours;
  for (int i = 0; i < 100; ++i) {
    files.push_back(work.File("f" + std::to_string(i) + ".png"));
    ours.Add(files.back(), "width", 10);
    ours.Add(files.back(), "height", 20);
  }
  // exiftool's JSON giving the tags named for every file.
  auto exiftool = [&](const std::string& tags) {
    std::string json = "[";
    for (size_t i = 0; i < files.size(); ++i)
      json += std::string(i ? "," : "") + "{\"SourceFile\": \"" + files[i] + "\"" + tags + "}";
    std::ofstream(work.File("exiftool.json")) << json << "]";
    return fileinfo_bench::TFolderPeer{"exiftool -fast2", "exiftool", work.File("exiftool.json")};
  };
  // mediainfo's JSON with an image track of the attributes named.
  auto mediainfo = [&](const std::string& attributes) {
    std::string json = "[";
    for (size_t i = 0; i < files.size(); ++i)
      json += std::string(i ? "," : "") + "{\"media\": {\"@ref\": \"" + files[i] +
              "\", \"track\": [{\"@type\": \"Image\"" + attributes + "}]}}";
    std::ofstream(work.File("mediainfo.json")) << json << "]";
    return fileinfo_bench::TFolderPeer{"mediainfo --ParseSpeed=0", "mediainfo", work.File("mediainfo.json")};
  };
  struct TCase {
    std::string Exiftool, Mediainfo;
    const char* Line;  // the start of exiftool's line
    bool Read;
  };
  const std::vector<TCase> cases = {
      {", \"ImageWidth\": 10", ", \"Height\": \"20\"", "100 files, 100 fields the same", true},
      {", \"ImageWidth\": 10, \"ImageHeight\": 20", "", "100 files, 200 fields the same", true},
      // Listed without a field: the other tool's reading is not this one's.
      {"", ", \"Width\": \"10\", \"Height\": \"20\"", "exiftool reads only 0 of 100 files (no height, width: png 100)",
       false},
      {", \"ImageWidth\": 10", "", "exiftool reads only 0 of 100 files (no height: png 100)", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Exiftool + " / " + c.Mediainfo);
    const fileinfo_bench::TFolderPeer e = exiftool(c.Exiftool);
    const fileinfo_bench::TFolderPeer m = mediainfo(c.Mediainfo);
    std::string line;
    EXPECT_EQ(fileinfo_bench::CompareFields(work, e, ours, {}, line, {m}), c.Read);
    EXPECT_EQ(line.rfind(c.Line, 0), 0u) << line;
  }
}

// Sides that both ran but made something different: the case is not
// measured, with the difference as its reason; a case that failed already
// keeps its own reason and is not compared.
TEST(PairedRuns, OutputsThatDifferAreNotMeasured) {
  auto times = [] {
    return bench::RunPaired(
        3, [] { return 0.01; }, [] { return 0.02; });
  };
  bench::TPairedTimes same = times();
  bench::CheckOutputs(same, [] { return std::string(); });
  EXPECT_TRUE(bench::AddReportLine("case", "peer", same, 1));

  bench::TPairedTimes differ = times();
  bench::CheckOutputs(differ, [] { return std::string("peer wrote another table: row 3"); });
  EXPECT_FALSE(bench::AddReportLine("case", "peer", differ, 1));
  EXPECT_NE(LastSummaryLine().find("not measured (peer wrote another table: row 3)"), std::string::npos)
      << LastSummaryLine();

  bench::TPairedTimes failed = bench::NotMeasured("peer is not installed");
  bool asked = false;
  bench::CheckOutputs(failed, [&] {
    asked = true;
    return std::string("differs");
  });
  EXPECT_FALSE(asked);
  EXPECT_EQ(failed.Failure, "peer is not installed");
}

// A flood file against ffprobe, with programs in ffprobe's place: one that
// gives up, one that finds no stream it can read, one that stops reading
// after its first run, and one that reads the file.
TEST(PairedRuns, FloodPeerThatGivesUpIsNotMeasured) {
  bench::TWorkDir work("flood-peer-test");
  const fs::path bin = work.Path() / "bin";
  fs::create_directories(bin);
  const std::string file = work.File("flood.bin");
  std::ofstream(file) << "flood";
  const std::string reads =
      "echo '{\"streams\": [{\"codec_type\": \"audio\", \"codec_name\": \"mp3\", \"sample_rate\": \"44100\"}], "
      "\"format\": {\"format_name\": \"mp3\"}}'";
  const std::string runs = bench::ShellQuote(work.File("runs"));
  struct TCase {
    std::string Script;   // empty: no ffprobe
    const char* Printed;  // empty: measured
  };
  const std::vector<TCase> cases = {
      {"", "not measured (ffprobe is not installed)"},
      {"echo \"$7: Invalid data found when processing input\" >&2; exit 1",
       "not measured (ffprobe gives up on the file (exit status 1: flood.bin: Invalid data found when processing "
       "input))"},
      {"echo '{\"streams\": [{\"codec_type\": \"video\", \"codec_name\": \"jpeg2000\", \"width\": 0, \"height\": 0}], "
       "\"format\": {\"format_name\": \"j2k_pipe\"}}'; echo '[jpeg2000 @ 0x5555] Could not find codestream' >&2",
       "not measured (ffprobe reads no stream of the file (found: video jpeg2000; [jpeg2000] Could not find "
       "codestream))"},
      {"echo '{\"streams\": [], \"format\": {}}'", "not measured (ffprobe reads no stream of the file (none found))"},
      {"echo x >> " + runs + "; [ $(wc -l < " + runs + ") -gt 2 ] && exit 1; " + reads,
       "not measured (ffprobe failed or is missing)"},
      {reads, ""},
  };
  for (const TCase& c : cases) {
    fs::remove(bin / "ffprobe");
    fs::remove(work.File("runs"));
    if (!c.Script.empty()) {
      std::ofstream(bin / "ffprobe") << "#!/bin/sh\n" << c.Script << "\n";
      fs::permissions(bin / "ffprobe", fs::perms::owner_all);
    }
    bench::TPairedTimes t;
    {
      TScopedPath path(c.Script.empty() ? bin.string() : bin.string() + ":/usr/bin:/bin");
      t = fileinfo_bench::CompareFloodWithFfprobe(work, file, [] { return 0.001; });
    }
    const bool measured = bench::AddReportLine("flood", "ffprobe", t, 1);
    if (*c.Printed == 0) {
      EXPECT_TRUE(measured) << LastSummaryLine();
      EXPECT_NE(LastSummaryLine().find("ratio"), std::string::npos) << LastSummaryLine();
    } else {
      EXPECT_FALSE(measured) << c.Script;
      EXPECT_NE(LastSummaryLine().find(c.Printed), std::string::npos) << LastSummaryLine();
    }
  }
}

// Two saved tables read back: the same rows in CSV and HTML agree; a cell,
// a missing row, a number shown as a percentage in one file only, or a file
// the peer did not write make them differ.
TEST(PairedRuns, TablesThatDifferAreNamedByTheirFirstRow) {
  bench::TWorkDir work("tables-test");
  auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(work.File(name), std::ios::binary) << text;
    return work.File(name);
  };
  const std::string csv = write("a.csv", "syl0,0,\"0,0 %\"\r\nsyl1,1,\"1,1 %\"\r\n");
  // A spreadsheet of one row: text, then a number of the value type given.
  auto ods = [&](const std::string& name, const std::string& type) {
    const std::string content =
        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>"
        "<table:table><table:table-row><table:table-cell office:value-type=\"string\"><text:p>syl0</text:p>"
        "</table:table-cell><table:table-cell office:value-type=\"" +
        type +
        "\" office:value=\"0.5\"/></table:table-row></table:table></office:spreadsheet></office:body>"
        "</office:document-content>";
    const std::string xml = write(name + ".xml", content);
    EXPECT_EQ(bench::RunShell("/usr/bin/python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1], \"w\")."
                              "write(sys.argv[2], \"content.xml\")' " +
                              bench::ShellQuote(work.File(name)) + " " + bench::ShellQuote(xml)),
              0);
    return work.File(name);
  };
  struct TCase {
    std::string Ours, Theirs;
    const char* Differs;  // empty: the same
  };
  const std::vector<TCase> cases = {
      {write("a.html",
             "<table>\n<tr><td>syl0</td><td>0</td><td>0,0 %</td></tr>\n<tr><td>syl1</td><td>1</td><td>1,1 &#37;"
             "</td></tr>\n</table>"),
       csv, ""},
      {csv, write("b.csv", "syl0,0,\"0,0 %\"\nsyl1,2,\"1,1 %\"\n"),
       "peer wrote another table: row 2 ours text syl1 | text 1 | text 1,1 %, peer text syl1 | text 2 | text 1,1 %"},
      {csv, write("c.csv", "syl0,0,\"0,0 %\"\n"), "peer wrote another table: row 2 ours text syl1"},
      {csv, write("empty.csv", ""), "peer wrote another table: row 1"},
      {csv, work.File("missing.csv"), "peer: the files could not be compared"},
      {ods("percent.ods", "percentage"), ods("number.ods", "float"),
       "peer wrote another table: row 1 ours text syl0 | percent 0.5, peer text syl0 | number 0.5"},
      {ods("percent2.ods", "percentage"), ods("percent3.ods", "percentage"), ""},
  };
  for (const TCase& c : cases) {
    std::string note;
    const std::string why = table_compare::TablesDiffer(work, c.Ours, c.Theirs, "peer", note);
    if (*c.Differs == 0) {
      EXPECT_EQ(why, "") << c.Ours << " / " << c.Theirs;
      EXPECT_NE(note.find("rows the same"), std::string::npos) << note;
    } else {
      EXPECT_EQ(why.rfind(c.Differs, 0), 0u) << why;
      EXPECT_EQ(note, "");
    }
  }
}

TEST(PairedRuns, WorkFolderGoesAtTheEnd) {
  fs::path folder;
  {
    bench::TWorkDir work("harness-test");
    folder = work.Path();
    std::ofstream(work.File("data")) << "x";
    EXPECT_TRUE(fs::exists(folder));
  }
  EXPECT_FALSE(fs::exists(folder));
}

}  // namespace
