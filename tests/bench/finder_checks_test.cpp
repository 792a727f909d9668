// The finder's peers checked field by field: a peer that lists the same
// files but prints sizes or dates of its own did not read what we read, and
// its case is "not measured" with the difference as its reason; peers in
// the real formats of find -printf and of ls -l -h (as fdfind -l runs it)
// with the same fields are measured.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "fake_path.h"
#include "finder_checks.h"
#include "paired_runs.h"

namespace {

namespace fs = std::filesystem;

// Sizes on both sides of ls's units and steps, dates shown to the minute
// (recent) and with the year (older than six months).
struct TSample {
  const char* Name;
  int64_t Size;
  int64_t AgeSeconds;
};
const TSample kSamples[] = {
    {"empty.txt", 0, 3600},
    {"one.txt", 1, 7200},
    {"kib-less-one.dat", 1023, 86400},
    {"kib.dat", 1024, 40 * 86400},
    {"kib-and-one.dat", 1025, 10},
    {"one-and-half-kib.dat", 1500, 400 * 86400},
    {"twenty-kib.dat", 20000, 3000},
    {"mib-less-one.bin", 1048575, 3000 * 86400},
    {"mib-and-one.bin", 1048577, 5},
    {".hidden", 77, 1000 * 86400},
};
// The samples and a link, whose target is larger and older than the link.
constexpr int kFiles = std::size(kSamples) + 1;

// A fake fdfind: the files of the tree (its last argument) as names, or
// with -l through the real ls as fdfind runs it, its lines passed through
// an awk program that may change them.
std::string FakeFd(const std::string& awkProgram = "{ print }") {
  return "for a; do tree=$a; [ \"$a\" = -l ] && long=1; done\n"
         "if [ -n \"$long\" ]; then /usr/bin/find \"$tree\" ! -type d -exec ls -l -h -d --color=auto {} +\n"
         "else /usr/bin/find \"$tree\" ! -type d; fi | awk '" +
         awkProgram + "'";
}

// A fake find: the real one, its lines passed through an awk program.
std::string FakeFind(const std::string& awkProgram) { return "/usr/bin/find \"$@\" | awk '" + awkProgram + "'"; }

class FinderChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    FTree = FWork.Path() / "tree";
    fs::create_directories(FTree / "sub" / "deeper");
    const time_t now = std::time(nullptr);
    int k = 0;
    for (const TSample& s : kSamples) {
      const fs::path file = FTree / (k++ % 2 ? "sub" : "sub/deeper") / s.Name;
      std::ofstream(file).close();
      fs::resize_file(file, static_cast<uintmax_t>(s.Size));
      const timespec times[2] = {{now, 0}, {now - s.AgeSeconds, 123456789}};
      ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    }
    fs::create_symlink("mib-less-one.bin", FTree / "sub" / "link.bin");
    // Our listing as the finder reports the files: a link with the fields
    // of its target.
    std::ofstream ours(Ours());
    for (const auto& e : fs::recursive_directory_iterator(FTree)) {
      if (!e.is_symlink() && e.is_directory()) continue;
      struct stat st {};
      ASSERT_EQ(::stat(e.path().c_str(), &st), 0);
      ours << st.st_size << " " << st.st_mtime << " " << e.path().string() << "\n";
    }
  }

  std::string Ours() const { return FWork.File("ours.txt"); }
  std::string Tree() const { return FTree.string(); }

  void AddPeer(const std::string& name, const std::string& body) {
    FPath.InstallFile(name, "#!/bin/sh\n" + body + "\n");
  }

  // The case as the benchmark makes it: both sides timed, then the peer once
  // more into a file compared with our listing. The summary line it gets.
  std::string ReportedLine(const std::string& peerName, const std::function<std::string(const std::string&)>& command,
                           bench::TFinderListing format) {
    bench::TPairedTimes t = bench::RunPaired(
        3, [] { return 0.001; }, [&] { return bench::TimeCommand(command("/dev/null")); });
    const std::string peerFile = FWork.File("peer.txt");
    bench::CheckOutputs(
        t, [&] { return bench::PeerListingDiffers(Ours(), peerFile, command(peerFile), format, peerName); });
    bench::AddReportLine("Finder/test tree", peerName, t, 0);
    return bench::SummaryLines().back();
  }
  std::string FindPrintfLine() {
    return ReportedLine(
        "find -printf", [&](const std::string& out) { return bench::FindPrintfCommand(Tree(), out); },
        bench::TFinderListing::FindPrintf);
  }
  std::string FdDetailsLine() {
    return ReportedLine(
        "fdfind -l", [&](const std::string& out) { return bench::FdDetailsCommand(Tree(), 2, out); },
        bench::TFinderListing::LsLong);
  }
  std::string FdNamesLine() {
    return ReportedLine(
        "fdfind", [&](const std::string& out) { return bench::FdNamesCommand(Tree(), 2, out); },
        bench::TFinderListing::Names);
  }

  bench::TWorkDir FWork{"finder-checks-test"};
  fs::path FTree;
  // The fake peers come before the real ones.
  benchtest::TFakePath FPath{FWork, true};
};

void ExpectMeasured(const std::string& line) {
  EXPECT_NE(line.find("ratio"), std::string::npos) << line;
  EXPECT_EQ(line.find("not measured"), std::string::npos) << line;
}

void ExpectNotMeasured(const std::string& line, const std::string& why) {
  EXPECT_NE(line.find("not measured (" + why), std::string::npos) << line;
  EXPECT_EQ(line.find("ratio"), std::string::npos) << line;
}

// The reason of a peer whose fields differ: how many sizes and dates.
std::string OtherFields(const std::string& peer, int sizes, int dates) {
  return peer + " printed other sizes for " + std::to_string(sizes) + " and other dates for " + std::to_string(dates) +
         " of " + std::to_string(kFiles) + " files (first: ";
}

// The real find, and the real ls as fdfind -l runs it: every size and date
// as printed agrees with ours (a link's with the link's own).
TEST_F(FinderChecks, RealFormatsWithTheSameFieldsAreMeasured) {
  ExpectMeasured(FindPrintfLine());
  AddPeer("fdfind", FakeFd());
  ExpectMeasured(FdDetailsLine());
  ExpectMeasured(FdNamesLine());
}

TEST_F(FinderChecks, FdDetailsWithOtherSizesOrDatesIsNotMeasured) {
  const struct {
    const char* AwkProgram;
    std::string Why;
  } cases[] = {
      // Every size 0: all but the empty file differ.
      {"{ $5 = \"0\"; print }", OtherFields("fdfind -l", 10, 0)},
      {"{ $6 = \"Jan\"; $7 = \"1\"; $8 = \"2000\"; print }", OtherFields("fdfind -l", 0, 11)},
      // Rounded down instead of up: "1.0K" for 1025 bytes, "19K" for 20000.
      {"$5 == \"1.1K\" { $5 = \"1.0K\" } $5 == \"20K\" { $5 = \"19K\" } { print }", OtherFields("fdfind -l", 2, 0)},
      // The right day an hour later.
      {"$8 ~ /:/ { split($8, t, \":\"); $8 = sprintf(\"%02d:%s\", (t[1] + 1) % 24, t[2]) } { print }",
       OtherFields("fdfind -l", 0, 8)},
  };
  for (const auto& c : cases) {
    AddPeer("fdfind", FakeFd(c.AwkProgram));
    ExpectNotMeasured(FdDetailsLine(), c.Why);
  }
  // Sizes in powers of 1000 (ls --si): "1.1k" for 1023 bytes, "1.1M" for
  // 1048575, though for 1048577 as -h.
  AddPeer("fdfind", "for a; do tree=$a; done\n/usr/bin/find \"$tree\" ! -type d -exec ls -l --si -d {} +");
  ExpectNotMeasured(FdDetailsLine(), OtherFields("fdfind -l", 6, 0));
}

TEST_F(FinderChecks, FindPrintfWithOtherSizesOrTimesIsNotMeasured) {
  const struct {
    std::string Script;
    std::string Why;
  } cases[] = {
      {FakeFind("{ $1 = 0; print }"), OtherFields("find -printf", 10, 0)},
      {FakeFind("{ $2 = \"946684800.0000000000\"; print }"), OtherFields("find -printf", 0, 11)},
      // One byte more, one second later.
      {FakeFind("{ $1 = $1 + 1; print }"), OtherFields("find -printf", 11, 0)},
      {FakeFind("{ split($2, t, \".\"); $2 = (t[1] + 1) \".\" t[2]; print }"), OtherFields("find -printf", 0, 11)},
      // Paths alone where the fields should be.
      {FakeFind("{ print $3 }"), "find -printf printed a line of another form"},
      // A file missing.
      {FakeFind("!/hidden/ { print }"), "find -printf found 10 files, we 11"},
  };
  for (const auto& c : cases) {
    AddPeer("find", c.Script);
    ExpectNotMeasured(FindPrintfLine(), c.Why);
  }
}

TEST_F(FinderChecks, NamesMustBeOurs) {
  AddPeer("fdfind", FakeFd("!/link/ { print } /link/ { print $0 \".other\" }"));
  ExpectNotMeasured(FdNamesLine(), "fdfind found 11 files, we 11; first other path: ");
}

}  // namespace
