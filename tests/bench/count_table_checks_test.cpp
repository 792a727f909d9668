// The count table benchmark against earlier code, with fake drivers in place
// of the window: a step counts only when both sides saved the same file in
// its format, and the earlier side only when its build holds the commit
// named. A fake earlier side that saved another XLSX, ODS, DIF or HTML file
// in any run, saved in one run only, or was built from another commit,
// leaves its lines "not measured" with the reason; so do peaks that both
// lie within the kernel's counting error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "count_table_checks.h"
#include "output_checks.h"
#include "paired_runs.h"

namespace {

namespace fs = std::filesystem;

const std::string kBuildScript = std::string(SYLLABRIX_BENCH_SOURCE_DIR) + "/earlier_build.sh";

// The summary lines added since the count given.
std::vector<std::string> LinesSince(size_t first) {
  const auto& all = bench::SummaryLines();
  return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(std::min(first, all.size())), all.end());
}

// The time and peak lines of a step among the lines given.
std::vector<std::string> StepLines(const std::vector<std::string>& lines, const std::string& step) {
  std::vector<std::string> found;
  const std::string name = "CountTable/" + step + " ";
  for (const std::string& l : lines)
    if (l.rfind(name, 0) == 0) found.push_back(l);
  return found;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

void MakeExecutable(const fs::path& path, const std::string& script) {
  WriteFile(path, script);
  fs::permissions(path, fs::perms::owner_all);
}

// A command whose output is not wanted (a redirection of its own goes in braces).
int Shell(const std::string& command) { return bench::RunShell("{ " + command + "; } > /dev/null 2>&1"); }

// A repository of two commits, a small project each: the commit named and
// another one after it.
class CountTableChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    Repo = Work.Path() / "repo";
    fs::create_directories(Repo);
    const std::string git = "git -C " + bench::ShellQuote(Repo.string()) + " -c user.name=t -c user.email=t@t ";
    WriteFile(Repo / "CMakeLists.txt", "cmake_minimum_required(VERSION 3.16)\nproject(small CXX)\n");
    WriteFile(Repo / "src" / "a.cpp", "int a() { return 1; }\n");
    ASSERT_EQ(Shell(git + "init -q && " + git + "add -A && " + git + "commit -qm one"), 0);
    Named = Head();
    WriteFile(Repo / "src" / "a.cpp", "int a() { return 2; }\n");
    ASSERT_EQ(Shell(git + "commit -qam two"), 0);
    Other = Head();
    ASSERT_NE(Named, Other);
    Text = Work.File("text.txt");
    WriteFile(Text, "words\n");
  }

  std::string Head() {
    const std::string out = Work.File("head");
    bench::RunShell("git -C " + bench::ShellQuote(Repo.string()) + " rev-parse HEAD > " + bench::ShellQuote(out));
    return count_table::WithoutTrailingLineBreaks(count_table::FileBytes(out));
  }

  // The saved files of a side: a table of three rows in every format, the
  // ZIP packages with their entries dated as given.
  fs::path Fixture(const std::string& name, const std::string& zipDate) {
    const fs::path folder = Work.Path() / name;
    fs::create_directories(folder);
    WriteFile(folder / "table.csv", "ABCDEF1,2\r\nBCDEFG2,1\r\nCDEFGH3,1\r\n");
    WriteFile(folder / "table.dif", "TABLE\r\n0,1\r\n\"\"\r\nVECTORS\r\n0,3\r\n\"\"\r\nEOD\r\n");
    WriteFile(folder / "table.html", "<table>\n<tr><td>ABCDEF1</td><td>2</td></tr>\n</table>\n");
    const std::string make = Work.File("make_zip.py");
    std::ofstream(make) << "import sys, zipfile\n"
                           "date = tuple(int(x) for x in sys.argv[2].split('-')) + (12, 0, 0)\n"
                           "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                           "    for k in range(3, len(sys.argv), 2):\n"
                           "        z.writestr(zipfile.ZipInfo(sys.argv[k], date), sys.argv[k + 1])\n";
    auto zip = [&](const std::string& file, const std::vector<std::string>& entries) {
      std::string command = "/usr/bin/python3 " + bench::ShellQuote(make) + " " +
                            bench::ShellQuote((folder / file).string()) + " " + zipDate;
      for (const std::string& e : entries) command += " " + bench::ShellQuote(e);
      EXPECT_EQ(Shell(command), 0);
    };
    zip("table.xlsx", {"[Content_Types].xml", "<Types/>", "xl/worksheets/sheet1.xml",
                       "<sheetData><row><c t=\"inlineStr\"><is><t>ABCDEF1</t></is></c></row></sheetData>"});
    zip("table.ods",
        {"mimetype", "application/vnd.oasis.opendocument.spreadsheet", "content.xml",
         "<table:table-row><table:table-cell><text:p>ABCDEF1</text:p></table:table-cell></table:table-row>"});
    return folder;
  }

  // A driver that copies the fixture's files into its output folder and
  // reports every step at a second and the peak given, then runs the shell
  // text given; asked for its commit, it names the one given.
  std::string FakeDriver(const std::string& name, const fs::path& fixture, const std::string& commit,
                         const std::string& then = "", long peakKiB = 409600) {
    return FakeDriverByRun(name, {fixture}, commit, then, peakKiB);
  }

  // The same, its run n (from 1 on) copying the files of fixtures[n - 1], the
  // last one in every later run; an empty fixture saves nothing.
  std::string FakeDriverByRun(const std::string& name, const std::vector<fs::path>& fixtures, const std::string& commit,
                              const std::string& then = "", long peakKiB = 409600) {
    const fs::path driver = Work.Path() / "bin" / name;
    const std::string runs = bench::ShellQuote(Work.File(name + ".runs"));
    fs::remove(Work.File(name + ".runs"));
    std::string report;
    for (const char* step : count_table::kSteps)
      report += std::string(step) + " 1.0 " + std::to_string(peakKiB) + " 1024\\n";
    std::string copies;
    for (size_t k = 0; k < fixtures.size(); ++k)
      copies += (k + 1 == fixtures.size() ? std::string("*") : std::to_string(k + 1)) + ") " +
                (fixtures[k].empty() ? std::string(":") : "cp '" + fixtures[k].string() + "'/* \"$2\"/") + " ;; ";
    MakeExecutable(driver,
                   "#!/bin/sh\n"
                   "if [ \"$1\" = --commit ]; then echo '" +
                       commit +
                       "'; exit 0; fi\n"
                       "n=$(($(cat " +
                       runs + " 2> /dev/null || echo 0) + 1)); echo $n > " + runs + "\ncase $n in " + copies +
                       "esac\nprintf '" + report + "rows 3\\n' > \"$3\"\n" + then + "\n");
    return driver.string();
  }

  // A build script that only names the driver given.
  count_table::TEarlier FakeBuild(const std::string& driver) {
    const fs::path script = Work.Path() / "bin" / "build.sh";
    MakeExecutable(script, "#!/bin/sh\necho '" + driver + "'\n");
    return {script.string(), Named, Work.File("earlier-build"), Repo.string()};
  }

  // The real build script over a folder that holds the files given.
  count_table::TEarlier RealBuild(const std::string& folderName) {
    return {kBuildScript, Named.substr(0, 7), Work.File(folderName), Repo.string()};
  }

  bench::TWorkDir Work{"count-table-test"};
  fs::path Repo;
  std::string Named, Other, Text;
};

// Each format's file of the earlier side changed in turn: that format's
// time and peak are not measured, with the reason, and every other step is
// met; a CSV that differs is another table, and no step counts. Packages
// whose entries hold the same bytes under other dates are the same files.
TEST_F(CountTableChecks, EarlierFileThatDiffersLeavesItsFormatNotMeasured) {
  const fs::path ours = Fixture("ours-files", "2026-1-2");
  const std::string oursDriver = FakeDriver("ours", ours, "");
  struct TCase {
    const char* What;
    std::string Step;  // the format changed; empty: none
    const char* Printed;
  };
  const std::vector<TCase> cases = {
      {"the CSV bytes copied over the XLSX file", "xlsx",
       "the XLSX files differ: the earlier code's is no ZIP package"},
      {"a cell of the sheet", "xlsx", "the XLSX files differ: xl/worksheets/sheet1.xml differs at byte 46"},
      {"an entry left out", "ods", "the ODS files differ: entry 2 is content.xml in ours, missing in the earlier"},
      {"a cell of the content", "ods", "the ODS files differ: content.xml differs at byte 49"},
      {"a byte of the DIF file", "dif", "the DIF files differ: first at byte 7"},
      {"an HTML file a line longer", "html", "the HTML files differ: ours has 53 bytes, the earlier code's 54"},
      {"a row of the CSV file", "csv", "the CSV files differ: first at byte 19"},
      {"the same files, written on another day", "", ""},
  };
  int k = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const fs::path earlier = Fixture("earlier-files" + std::to_string(++k), "2027-3-4");
    switch (k) {
      case 1: fs::copy_file(earlier / "table.csv", earlier / "table.xlsx", fs::copy_options::overwrite_existing); break;
      case 2:
        Shell("cd " + bench::ShellQuote(earlier.string()) +
              " && /usr/bin/python3 -c \"import zipfile; z = zipfile.ZipFile('table.xlsx', 'w'); "
              "z.writestr('[Content_Types].xml', '<Types/>'); z.writestr('xl/worksheets/sheet1.xml', "
              "'<sheetData><row><c t=\\\"inlineStr\\\"><is><t>ABCDEF2</t></is></c></row></sheetData>')\"");
        break;
      case 3:
        Shell("cd " + bench::ShellQuote(earlier.string()) +
              " && /usr/bin/python3 -c \"import zipfile; z = zipfile.ZipFile('table.ods', 'w'); "
              "z.writestr('mimetype', 'application/vnd.oasis.opendocument.spreadsheet')\"");
        break;
      case 4:
        Shell("cd " + bench::ShellQuote(earlier.string()) +
              " && /usr/bin/python3 -c \"import zipfile; z = zipfile.ZipFile('table.ods', 'w'); "
              "z.writestr('mimetype', 'application/vnd.oasis.opendocument.spreadsheet'); "
              "z.writestr('content.xml', '<table:table-row><table:table-cell><text:p>ABCDEF1</text:p>"
              "</table:table-cell></table:table-row>'.replace('ABCDEF1', 'ABCDEFX'))\"");
        break;
      case 5: WriteFile(earlier / "table.dif", "TABLE\r\n1,1\r\n\"\"\r\nVECTORS\r\n0,3\r\n\"\"\r\nEOD\r\n"); break;
      case 6: WriteFile(earlier / "table.html", "<table>\n<tr><td>ABCDEF1</td><td>2</td></tr>\n</table>\n\n"); break;
      case 7: WriteFile(earlier / "table.csv", "ABCDEF1,2\r\nBCDEFG2,2\r\nCDEFGH3,1\r\n"); break;
      default: break;
    }
    const size_t first = bench::SummaryLines().size();
    const long rows =
        count_table::MeasureCountTable(Work, oursDriver, FakeBuild(FakeDriver("earlier", earlier, Named)), Text, 1);
    const std::vector<std::string> lines = LinesSince(first);
    for (const char* step : count_table::kSteps) {
      const std::vector<std::string> stepLines = StepLines(lines, step);
      ASSERT_EQ(stepLines.size(), 2u) << step;
      // A CSV of another table leaves every step unmeasured.
      const bool differs = c.Step == step || c.Step == "csv";
      for (const std::string& l : stepLines) {
        if (differs) {
          EXPECT_NE(l.find(std::string("not measured (") + c.Printed), std::string::npos) << l;
          EXPECT_EQ(l.find("met)"), std::string::npos) << l;
        } else {
          EXPECT_NE(l.find("ratio 1.000 / 1.000  (target at most 1.10: met)"), std::string::npos) << l;
        }
      }
    }
    EXPECT_EQ(rows, c.Step == "csv" ? 0 : 3);
  }
}

// Both drivers of a run are started together and take turns step by step:
// each step of one waits until the other's is done, the side that begins
// changes from step to step and from run to run. A driver that fails on
// the way leaves every step not measured.
TEST_F(CountTableChecks, DriversTakeTurnsStepByStep) {
  const fs::path files = Fixture("files", "2026-1-2");
  const std::string log = Work.File("turns.log");
  // Three steps, each noted when it begins and when it ends.
  auto steps = [&](const std::string& side, const std::string& after) {
    return "[ -n \"$SYLLABRIX_DRIVER_TURNS\" ] || exit 1\n"
           "for i in 1 2 3; do read -r _ || exit 1; echo '" +
           side + "' $i >> '" + log + "'; sleep 0.05; echo '" + side + "' $i done >> '" + log + "'; echo; done\n" +
           after;
  };
  const std::string ours = FakeDriver("ours", files, "", steps("ours", ""));
  count_table::MeasureCountTable(Work, ours, FakeBuild(FakeDriver("earlier", files, Named, steps("earlier", ""))), Text,
                                 2);
  EXPECT_EQ(count_table::FileBytes(log),
            "ours 1\nours 1 done\nearlier 1\nearlier 1 done\nearlier 2\nearlier 2 done\nours 2\nours 2 done\n"
            "ours 3\nours 3 done\nearlier 3\nearlier 3 done\n"
            "earlier 1\nearlier 1 done\nours 1\nours 1 done\nours 2\nours 2 done\nearlier 2\nearlier 2 done\n"
            "earlier 3\nearlier 3 done\nours 3\nours 3 done\n");
  // The earlier driver fails after its second step.
  const size_t first = bench::SummaryLines().size();
  count_table::MeasureCountTable(
      Work, ours, FakeBuild(FakeDriver("earlier", files, Named, "read -r _; echo; read -r _; echo; exit 1")), Text, 1);
  const std::vector<std::string> lines = LinesSince(first);
  for (const char* step : count_table::kSteps) {
    const std::vector<std::string> stepLines = StepLines(lines, step);
    EXPECT_EQ(stepLines.size(), 2u) << step;
    for (const std::string& l : stepLines)
      EXPECT_NE(l.find("not measured (the earlier code's driver failed)"), std::string::npos) << l;
  }
}

// An earlier driver that names another commit than the one asked for, or
// none, is not the earlier code, whatever its build folder held: every step
// is not measured and the line says which commit it was built from.
TEST_F(CountTableChecks, EarlierDriverOfAnotherCommitIsNotMeasured) {
  const fs::path files = Fixture("files", "2026-1-2");
  const std::string ours = FakeDriver("ours", files, "");
  struct TCase {
    std::string Says;
    std::string Printed;
  };
  const std::vector<TCase> cases = {
      {Other, "was built from " + Other + ", not from commit " + Named},
      {"", "was built from no commit it names, not from commit " + Named},
      {Named, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Says);
    const size_t first = bench::SummaryLines().size();
    count_table::MeasureCountTable(Work, ours, FakeBuild(FakeDriver("earlier", files, c.Says)), Text, 1);
    const std::vector<std::string> lines = LinesSince(first);
    for (const char* step : count_table::kSteps)
      for (const std::string& l : StepLines(lines, step)) {
        if (c.Printed.empty())
          EXPECT_NE(l.find("met)"), std::string::npos) << l;
        else
          EXPECT_NE(l.find("not measured (the earlier driver " + Work.File("bin/earlier") + " " + c.Printed),
                    std::string::npos)
              << l;
      }
  }
}

// bench/earlier_build.sh over folders that hold something else than the
// commit's tree and a build of it: each is refused with the reason before
// anything is built, and every step of the benchmark is not measured with
// it. The commit's tree itself passes the check (the small project then
// fails to build the driver, which it cannot link).
TEST_F(CountTableChecks, EarlierBuildOfAnotherTreeIsNotMeasured) {
  const std::string archive = "git -C " + bench::ShellQuote(Repo.string()) + " archive ";
  struct TCase {
    const char* What;
    std::string Prepare;  // run in the build folder
    std::string Printed;  // the reason, after the folder's name
  };
  const std::vector<TCase> cases = {
      {"the build of another commit",
       "mkdir -p source build && touch build/build.ninja && " + archive + Other + " | tar -x -C source",
       "/source does not hold the tree of commit " + Named.substr(0, 7) + " (src/a.cpp differs)"},
      {"a stand-in project",
       "mkdir -p source build && echo 'project(standin)' > source/CMakeLists.txt && touch build/build.ninja",
       "/source does not hold the tree of commit " + Named.substr(0, 7)},
      {"a file more than the commit's",
       "mkdir -p source && " + archive + Named + " | tar -x -C source && touch source/b.cpp",
       "/source does not hold the tree of commit " + Named.substr(0, 7) + " (b.cpp is not the commit's)"},
      {"a file less", "mkdir -p source && " + archive + Named + " | tar -x -C source && rm source/src/a.cpp",
       "/source does not hold the tree of commit " + Named.substr(0, 7) + " (src/a.cpp is missing)"},
      {"a build configured from elsewhere",
       "mkdir -p source build && " + archive + Named +
           " | tar -x -C source && echo 'CMAKE_HOME_DIRECTORY:INTERNAL=/elsewhere' > build/CMakeCache.txt",
       "/build was configured from /elsewhere, not from the tree of commit " + Named.substr(0, 7)},
      {"a build without its source", "mkdir -p build && touch build/build.ninja", " holds a build without its source"},
      {"the commit's tree", "mkdir -p source && " + archive + Named + " | tar -x -C source",
       "the tree of " + Named.substr(0, 7) + " did not build"},
  };
  const std::string ours = FakeDriver("ours", Fixture("files", "2026-1-2"), "");
  int k = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const count_table::TEarlier earlier = RealBuild("earlier" + std::to_string(++k));
    fs::create_directories(earlier.Folder);
    ASSERT_EQ(Shell("cd " + bench::ShellQuote(earlier.Folder) + " && " + c.Prepare), 0);
    const size_t first = bench::SummaryLines().size();
    EXPECT_EQ(count_table::MeasureCountTable(Work, ours, earlier, Text, 1), 0);
    const std::vector<std::string> lines = LinesSince(first);
    const std::string reason =
        c.Printed.rfind("the tree of", 0) == 0 ? c.Printed : fs::canonical(earlier.Folder).string() + c.Printed;
    for (const char* step : count_table::kSteps) {
      const std::vector<std::string> stepLines = StepLines(lines, step);
      ASSERT_EQ(stepLines.size(), 2u);
      for (const std::string& l : stepLines) EXPECT_NE(l.find("not measured (" + reason), std::string::npos) << l;
    }
    // Nothing of what the folder held is removed.
    EXPECT_TRUE(fs::exists(fs::path(earlier.Folder) / (k == 6 ? "build" : "source")));
  }
  // A history without the commit.
  count_table::TEarlier missing = RealBuild("earlier-missing");
  missing.Commit = "0123456789abcdef0123456789abcdef01234567";
  const size_t first = bench::SummaryLines().size();
  count_table::MeasureCountTable(Work, ours, missing, Text, 1);
  for (const std::string& l : LinesSince(first))
    EXPECT_NE(l.find("not measured (the history of " + Repo.string() + " does not hold commit 0123456789"),
              std::string::npos)
        << l;
}

// Three runs in which the earlier side saves right in some only: files left
// from an earlier run do not stand in for a run that saved nothing, and a
// run whose file differs leaves its format not measured though the last
// run's is the same.
TEST_F(CountTableChecks, EarlierSideThatSavesRightInSomeRunsOnlyIsNotMeasured) {
  const fs::path files = Fixture("files", "2026-1-2");
  const fs::path otherSheet = Fixture("other-sheet", "2026-1-2");
  ASSERT_EQ(Shell("cd " + bench::ShellQuote(otherSheet.string()) +
                  " && /usr/bin/python3 -c \"import zipfile; z = zipfile.ZipFile('table.xlsx', 'w'); "
                  "z.writestr('[Content_Types].xml', '<Types/>'); z.writestr('xl/worksheets/sheet1.xml', "
                  "'<sheetData><row><c t=\\\"inlineStr\\\"><is><t>ABCDEF2</t></is></c></row></sheetData>')\""),
            0);
  const std::string ours = FakeDriver("ours", files, "");
  struct TCase {
    const char* What;
    std::vector<fs::path> Runs;      // the earlier side's files, run by run
    std::vector<std::string> Steps;  // the steps not measured
    const char* Printed;
    long Rows;
  };
  const std::vector<TCase> cases = {
      {"saves only in its first run",
       {files, {}},
       {"count", "csv", "xlsx", "ods", "dif", "html"},
       "the CSV files differ: the earlier code wrote no file (run 2 of 3)",
       0},
      {"a wrong XLSX file in runs 1 and 2, the right one in run 3",
       {otherSheet, otherSheet, files},
       {"xlsx"},
       "the XLSX files differ: xl/worksheets/sheet1.xml differs at byte 46 (run 1 of 3)",
       3},
      {"a wrong XLSX file in run 2 only",
       {files, otherSheet, files},
       {"xlsx"},
       "the XLSX files differ: xl/worksheets/sheet1.xml differs at byte 46 (run 2 of 3)",
       3},
      {"saves right in every run", {files}, {}, "", 3},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const size_t first = bench::SummaryLines().size();
    const long rows =
        count_table::MeasureCountTable(Work, ours, FakeBuild(FakeDriverByRun("earlier", c.Runs, Named)), Text, 3);
    const std::vector<std::string> lines = LinesSince(first);
    for (const char* step : count_table::kSteps) {
      const std::vector<std::string> stepLines = StepLines(lines, step);
      ASSERT_EQ(stepLines.size(), 2u) << step;
      const bool notMeasured = std::find(c.Steps.begin(), c.Steps.end(), step) != c.Steps.end();
      for (const std::string& l : stepLines) {
        if (notMeasured)
          EXPECT_NE(l.find(std::string("not measured (") + c.Printed + ")"), std::string::npos) << l;
        else
          EXPECT_NE(l.find("ratio 1.000 / 1.000  (target at most 1.10: met)"), std::string::npos) << l;
      }
    }
    EXPECT_EQ(rows, c.Rows);
  }
}

// A step's peak line against the kernel's counting error: peaks that both
// lie within it cannot be told apart and are not measured; a peak far above
// the other's misses its target even when the other's lies within it; a
// ratio the error could carry across the target gets no verdict.
TEST(CountTablePeaks, PeaksWithinTheCountingErrorAreNotMeasured) {
  struct TCase {
    double Ours, Earlier;
    const char* Printed;
  };
  const std::vector<TCase> cases = {
      {0.1, 0.1,
       "not measured (both peaks lie within the kernel's counting error: ours 0.1 MB, the earlier code's 0.1 MB, "
       "error 0.5 MB)"},
      {0.1, 0.5, "not measured (both peaks lie within the kernel's counting error"},
      {5.9, 0.1, "ratio 11.800 / 11.800  (target at most 1.10: MISSED)"},
      {0.1, 5.9, "ratio 0.017 / 0.017  (target at most 1.10: met)"},
      {400, 400, "ratio 1.000 / 1.000  (target at most 1.10: met)"},
      {4.2, 4.0, "(target at most 1.10: not measured: within the kernel's counting error of the target)"},
  };
  for (const TCase& c : cases) {
    count_table::AddPeakLine("CountTable/xlsx peak", {c.Ours}, {c.Earlier}, count_table::kTarget, 0.5);
    const std::string line = bench::SummaryLines().back();
    EXPECT_NE(line.find(c.Printed), std::string::npos) << line;
    if (c.Ours <= 0.5 && c.Earlier <= 0.5) {
      EXPECT_EQ(line.find("ratio"), std::string::npos) << line;
    }
  }
}

// Drivers whose every peak is a few pages: both stay on one CPU, so the
// error is one CPU's, and every peak line is not measured where the time's
// is met; a driver whose peak is far above that error is measured against it.
TEST_F(CountTableChecks, DriversStayOnOneCpuAndTinyPeaksAreNotMeasured) {
  const fs::path files = Fixture("files", "2026-1-2");
  const std::string cpus = Work.File("cpus");
  const std::string noteCpus = "grep Cpus_allowed_list: /proc/$$/status >> " + bench::ShellQuote(cpus);
  const double errorMB = static_cast<double>(bench_driver::ResidentDifferenceErrorKiB(1)) / 1024.0;
  const long tinyKiB = 100;
  struct TCase {
    long OursKiB;
    std::string Printed;
  };
  char printed[200];
  std::snprintf(printed, sizeof printed,
                "not measured (both peaks lie within the kernel's counting error: ours 0.1 MB, the earlier code's "
                "0.1 MB, error %.1f MB)",
                errorMB);
  const std::vector<TCase> cases = {
      {tinyKiB, printed},
      {static_cast<long>(1024 * (errorMB + 6)), "(target at most 1.10: MISSED)"},
  };
  for (const TCase& c : cases) {
    fs::remove(cpus);
    const std::string ours = FakeDriver("ours", files, "", noteCpus, c.OursKiB);
    const size_t first = bench::SummaryLines().size();
    count_table::MeasureCountTable(Work, ours, FakeBuild(FakeDriver("earlier", files, Named, noteCpus, tinyKiB)), Text,
                                   2);
    const std::vector<std::string> lines = LinesSince(first);
    for (const char* step : count_table::kSteps) {
      const std::vector<std::string> stepLines = StepLines(lines, step);
      ASSERT_EQ(stepLines.size(), 2u) << step;
      EXPECT_NE(stepLines[0].find("ratio 1.000 / 1.000  (target at most 1.10: met)"), std::string::npos)
          << stepLines[0];
      EXPECT_NE(stepLines[1].find(c.Printed), std::string::npos) << stepLines[1];
    }
    // Both drivers of each of the two runs were allowed one CPU, the same.
    const std::vector<std::string> allowed = bench::ReadLines(cpus);
    ASSERT_EQ(allowed.size(), 4u);
    for (size_t k = 0; k < allowed.size(); ++k) {
      EXPECT_EQ(allowed[k], allowed[k - k % 2]);
      EXPECT_EQ(allowed[k].find_first_of(",-"), std::string::npos) << allowed[k];
    }
  }
}

}  // namespace
