// Which files a file-information peer is timed on, with fake exiftool,
// mediainfo and ffprobe programs in their place: a format a peer reads not
// at all is left out of its set and named; a format it reads in part, or
// gives without a field ours gives, keeps it unmeasured (a known difference
// excuses a value, never a missing field); a flood file is timed against the
// first peer that reads it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "fake_path.h"
#include "fileinfo_peers.h"
#include "paired_runs.h"

namespace {

namespace fs = std::filesystem;

// A stand-in for exiftool, mediainfo and ffprobe (by the name it is run
// under): what it gives of each format is in rules.json beside it, a
// format's entry null for a file it leaves out of its output, "fail" for
// one it gives up on, "sleep" for one it takes five seconds over. Every
// folder or file it is pointed at is logged.
const char* const kFakeTool = R"PY(#!/usr/bin/python3
import json, os, sys, time
here = os.path.dirname(os.path.abspath(__file__))
tool = os.path.basename(sys.argv[0])
rules = json.load(open(os.path.join(here, 'rules.json'))).get(tool, {})
target = sys.argv[-1]
open(os.path.join(here, 'log'), 'a').write(tool + ' ' + target + '\n')
files = sorted(os.path.join(target, f) for f in os.listdir(target)) if os.path.isdir(target) else [target]
out = []
for f in files:
    rule = rules.get(os.path.splitext(f)[1].lstrip('.'))
    if rule == 'sleep': time.sleep(5)
    if rule == 'fail':
        sys.stderr.write(os.path.basename(f) + ': Invalid data found when processing input\n')
        sys.exit(1)
    if rule is None: continue
    if tool == 'exiftool': out.append(dict(SourceFile=f, **rule))
    elif tool == 'mediainfo':
        out.append({'media': {'@ref': f, 'track': [{'@type': 'General'}, dict(rule, **{'@type': 'Image'})]}})
    else: out = rule
print(json.dumps(out[0] if tool == 'mediainfo' and not os.path.isdir(target) and out else out))
)PY";

// The fake tools on a PATH of their own, for the lifetime of the object.
class TFakeTools {
 public:
  explicit TFakeTools(const bench::TWorkDir& work) : FPath(work) {}

  // The tools named installed (the others not), giving what rules.json says.
  void Install(const std::vector<std::string>& tools, const std::string& rules) {
    for (const char* t : {"exiftool", "mediainfo", "ffprobe"}) fs::remove(FPath.Bin() / t);
    for (const std::string& t : tools) FPath.InstallFile(t, kFakeTool);
    std::ofstream(FPath.Bin() / "rules.json") << rules;
    fs::remove(FPath.Bin() / "log");
  }
  // The folders and files the tools were pointed at, one a line.
  std::string Log() const {
    std::ifstream in(FPath.Bin() / "log");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  benchtest::TFakePath FPath;
};

// The summary lines added since the count given, joined.
std::string LinesSince(size_t count) {
  std::string lines;
  for (size_t i = count; i < bench::SummaryLines().size(); ++i) lines += bench::SummaryLines()[i] + "\n";
  return lines;
}

// A folder of 100 empty files of each extension given, and our reader of
// it: width and height by extension (an icon's largest picture, 256).
class TImageFolder {
 public:
  explicit TImageFolder(const std::vector<std::string>& extensions) {
    fs::create_directories(FWork.Path() / "files");
    for (const std::string& ext : extensions)
      for (int i = 0; i < 100; ++i) {
        FFiles.push_back(FWork.File("files/" + std::to_string(i) + "." + ext));
        std::ofstream{FFiles.back()};
      }
  }
  const bench::TWorkDir& Work() const { return FWork; }

  // The folder peer exiftool (fake or not) over the whole folder, timed
  // against ours with the icon's known difference; the lines it printed.
  std::string Measure(const std::vector<std::string>& known, bench::TPairedTimes* times = nullptr) {
    const size_t before = bench::SummaryLines().size();
    const bench::TPairedTimes t = fileinfo_bench::MeasureFolderPeers(
        FWork, "images", FFiles,
        [&](fileinfo_bench::TOurFields* fields, const fs::path& folder) {
          FOursRead = 0;
          for (const auto& e : fs::directory_iterator(folder)) {
            ++FOursRead;
            const std::string ext = e.path().extension().string();
            const int side = ext == ".ico" ? 256 : ext == ".icns" ? 128 : 10;
            if (fields) {
              fields->Add(e.path().string(), "width", side);
              fields->Add(e.path().string(), "height", side * 2);
            }
          }
          return 0.001;
        },
        {fileinfo_bench::Exiftool(FWork, FWork.Path() / "files", "-ImageWidth -ImageHeight")}, known, 0.5);
    if (times) *times = t;
    return LinesSince(before);
  }
  // How many files our reader read in its last run.
  int OursRead() const { return FOursRead; }

 private:
  bench::TWorkDir FWork{"fileinfo-subsets-test"};
  std::vector<std::string> FFiles;
  int FOursRead = 0;
};

const std::vector<std::string> kIconDifference = {
    "ico\twidth\texiftool\tour reader gives the largest picture of an icon, the tools the first",
    "ico\theight\texiftool\tour reader gives the largest picture of an icon, the tools the first",
};

TEST(FileinfoSubsets, FormatsAPeerReadsNotAtAllAreLeftOutOfItsRun) {
  TImageFolder folder({"png", "ico", "icns", "xpm"});
  TFakeTools tools(folder.Work());
  struct TCase {
    const char* Rules;
    std::string Printed;  // a part of the lines printed
    int Timed;            // files of the set timed; 0: not measured
  };
  const std::string png = R"("png": {"ImageWidth": 10, "ImageHeight": 20})";
  const std::string icon = R"("ico": {"ImageWidth": 48, "ImageHeight": 48})";
  const std::vector<TCase> cases = {
      // Not listed, or listed without a field: left out, and named.
      {R"("icns": null, "xpm": {})",
       "200 files, 200 fields the same (left out: ico height, ico width: our reader gives the largest picture of an "
       "icon, the tools the first); formats it does not read, left out of its run: icns 100, xpm 100",
       200},
      {R"("icns": {"ImageWidth": 128, "ImageHeight": 256}, "xpm": {"ImageWidth": 10, "ImageHeight": 20})",
       "400 files, 600 fields the same", 400},
      // Read in part: a field ours gives missing from the files of a
      // format that is not left out.
      {R"("icns": {"ImageWidth": 128}, "xpm": null)",
       "not measured (exiftool reads only 200 of 300 files (no height: icns 100); formats it does not read, left out "
       "of its run: xpm 100)",
       0},
      // What is left is compared field by field.
      {R"("icns": null, "xpm": null, "png": {"ImageWidth": 11, "ImageHeight": 20})",
       "not measured (fields DIFFER: png width (100 files: ours 10, exiftool 11))", 0},
      // Nothing left: the line over every file.
      {R"("icns": null, "xpm": null, "png": null, "ico": {})",
       "not measured (exiftool reads only 0 of 400 files (not: icns 100, png 100, xpm 100; no height, width: ico "
       "100))",
       0},
  };
  for (const TCase& c : cases) {
    const bool overridesPng = std::string(c.Rules).find("\"png\"") != std::string::npos;
    const std::string rules =
        std::string("{\"exiftool\": {") + (overridesPng ? "" : png + ", ") + icon + ", " + c.Rules + "}}";
    SCOPED_TRACE(rules);
    tools.Install({"exiftool"}, rules);
    bench::TPairedTimes t;
    const std::string lines = folder.Measure(kIconDifference, &t);
    EXPECT_NE(lines.find(c.Printed), std::string::npos) << lines;
    if (c.Timed == 0) {
      EXPECT_TRUE(t.Failed);
      EXPECT_EQ(lines.find("ratio"), std::string::npos) << lines;
      continue;
    }
    EXPECT_FALSE(t.Failed) << lines;
    EXPECT_NE(lines.find("images, " + std::to_string(c.Timed) + " files"), std::string::npos) << lines;
    // Both sides ran over the same set: ours read it, and the peer's
    // last run was pointed at it (the whole folder only when nothing is
    // left out).
    EXPECT_EQ(folder.OursRead(), c.Timed);
    const std::string log = tools.Log();
    const std::string last = log.substr(log.rfind('\n', log.size() - 2) + 1);
    EXPECT_NE(last.find(c.Timed == 400 ? "/files\n" : "/part-exiftool\n"), std::string::npos) << log;
  }
}

// The icon's known difference is one of value (our reader gives the largest
// picture, the tools the first): a tool that gives no width or height of an
// icon has not read it, whatever the list of differences says.
TEST(FileinfoSubsets, KnownDifferenceExcusesAValueNeverAMissingField) {
  TImageFolder folder({"png", "ico"});
  TFakeTools tools(folder.Work());
  struct TCase {
    const char* Icon;     // exiftool's fields of an icon
    const char* Printed;  // the start of the comparison's line over every file
    bool Read;
  };
  const std::vector<TCase> cases = {
      {R"({"ImageWidth": 48, "ImageHeight": 48})",
       "200 files, 200 fields the same (left out: ico height, ico width: our reader gives the largest picture", true},
      {"{}", "exiftool reads only 100 of 200 files (no height, width: ico 100)", false},
      {R"({"ImageWidth": 48})", "exiftool reads only 100 of 200 files (no height: ico 100)", false},
  };
  fileinfo_bench::TOurFields ours;
  for (int i = 0; i < 100; ++i) {
    ours.Add(std::to_string(i) + ".png", "width", 10);
    ours.Add(std::to_string(i) + ".png", "height", 20);
    ours.Add(std::to_string(i) + ".ico", "width", 256);
    ours.Add(std::to_string(i) + ".ico", "height", 256);
  }
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Icon);
    tools.Install({"exiftool"}, std::string(R"({"exiftool": {"png": {"ImageWidth": 10, "ImageHeight": 20}, "ico": )") +
                                    c.Icon + "}}");
    const fileinfo_bench::TFolderPeer peer =
        fileinfo_bench::Exiftool(folder.Work(), folder.Work().Path() / "files", "-ImageWidth -ImageHeight");
    ASSERT_EQ(bench::RunShell(peer.Command), 0);
    std::string line;
    EXPECT_EQ(fileinfo_bench::CompareFields(folder.Work(), peer, ours, kIconDifference, line), c.Read);
    EXPECT_EQ(line.rfind(c.Printed, 0), 0u) << line;
  }
  // An image tool that gives no field of an icon, over a folder of icons:
  // not measured, and why.
  TImageFolder icons({"ico"});
  TFakeTools iconTools(icons.Work());
  iconTools.Install({"exiftool"}, R"({"exiftool": {"ico": {}}})");
  bench::TPairedTimes t;
  const std::string lines = icons.Measure(kIconDifference, &t);
  EXPECT_TRUE(t.Failed);
  EXPECT_NE(lines.find("not measured (exiftool reads only 0 of 100 files (no height, width: ico 100))"),
            std::string::npos)
      << lines;
  // Every icon read, at another size: the known difference, measured.
  iconTools.Install({"exiftool"}, R"({"exiftool": {"ico": {"ImageWidth": 48, "ImageHeight": 48}}})");
  icons.Measure(kIconDifference, &t);
  EXPECT_FALSE(t.Failed);
}

// A field a tool is known not to give of a format (stated, with the
// reason): the format is left out of the tool's run, as one it does not
// read, and the reason printed; it never counts as read.
TEST(FileinfoSubsets, StatedUnreadFieldLeavesTheFormatOutWithItsReason) {
  TImageFolder folder({"png", "icns"});
  TFakeTools tools(folder.Work());
  tools.Install({"exiftool"},
                R"({"exiftool": {"png": {"ImageWidth": 10, "ImageHeight": 20}, "icns": {"ImageWidth": 128}}})");
  const std::vector<std::string> stated = {
      "unread\ticns\theight\texiftool\texiftool gives no height of an icon family"};
  bench::TPairedTimes t;
  std::string lines = folder.Measure(stated, &t);
  EXPECT_FALSE(t.Failed) << lines;
  EXPECT_NE(lines.find("images, 100 files"), std::string::npos) << lines;
  EXPECT_NE(lines.find("left out of its run: icns 100 (exiftool gives no height of an icon family)"), std::string::npos)
      << lines;
  // Stated for the height, the width missing too: not the statement's case.
  tools.Install({"exiftool"},
                R"({"exiftool": {"png": {"ImageWidth": 10, "ImageHeight": 20}, "icns": {"ImageHeight": 256}}})");
  lines = folder.Measure(stated, &t);
  EXPECT_TRUE(t.Failed);
  EXPECT_NE(lines.find("not measured (exiftool reads only 100 of 200 files (no width: icns 100))"), std::string::npos)
      << lines;
}

// A flood file against the first of ffprobe, mediainfo and exiftool that
// reads it (gives what ours gives of it), named in the line; when none
// does, each one's reason.
TEST(FileinfoSubsets, FloodIsTimedAgainstTheFirstPeerThatReadsIt) {
  bench::TWorkDir work("fileinfo-flood-peers-test");
  TFakeTools tools(work);
  const std::string file = work.File("flood.jp2");
  std::ofstream(file) << "flood";
  fileinfo_bench::TOurFields ours;
  ours.Add(file, "width", 7);
  ours.Add(file, "height", 5);
  const std::string ffprobeReads =
      R"("ffprobe": {"jp2": {"streams": [{"codec_type": "video", "codec_name": "jpeg2000", "width": 7, "height": 5}],
                             "format": {"format_name": "jpeg2000_pipe"}}})";
  struct TCase {
    std::vector<std::string> Tools;
    std::string Rules;
    const char* Peer;     // the peer timed; empty: not measured
    const char* Printed;  // a part of the line
  };
  const std::vector<TCase> cases = {
      {{"ffprobe", "mediainfo", "exiftool"}, "{" + ffprobeReads + "}", "ffprobe", "ratio"},
      {{"ffprobe", "mediainfo", "exiftool"},
       R"({"ffprobe": {"jp2": "fail"}, "mediainfo": {"jp2": {"Width": "7", "Height": "5"}}})",
       "mediainfo --ParseSpeed=0",
       "ratio"},
      {{"ffprobe", "mediainfo", "exiftool"},
       R"({"ffprobe": {"jp2": "fail"}, "mediainfo": {"jp2": {}}, "exiftool": {"jp2": {"ImageWidth": 7, "ImageHeight": 5}}})",
       "exiftool -fast2",
       "ratio"},
      {{"mediainfo", "exiftool"},
       R"({"exiftool": {"jp2": {"ImageWidth": 7, "ImageHeight": 5}}})",
       "exiftool -fast2",
       "ratio"},
      // Another width is no reading of this file.
      {{"ffprobe", "mediainfo", "exiftool"},
       R"({"ffprobe": {"jp2": "fail"}, "exiftool": {"jp2": {"ImageWidth": 8, "ImageHeight": 5}}})",
       "",
       "not measured (no peer reads the file: ffprobe gives up on the file (exit status 1: flood.jp2: Invalid data "
       "found when processing input); mediainfo reads only 0 of 1 files (not: jp2 1); fields DIFFER: jp2 width (1 "
       "files: ours 7, exiftool 8))"},
      {{"exiftool"},
       R"({"exiftool": {"jp2": {}}})",
       "",
       "not measured (no peer reads the file: ffprobe is not installed; mediainfo is not installed; exiftool reads "
       "only 0 of 1 files (no height, width: jp2 1))"},
      {{}, "{}", "", "not measured (ffprobe, mediainfo and exiftool are not installed)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Rules);
    tools.Install(c.Tools, c.Rules);
    const fileinfo_bench::TFloodTimes t = fileinfo_bench::CompareFloodWithPeers(
        work, file, [] { return 0.001; }, ours);
    const bool measured = bench::AddReportLine("flood", t.Peer, t.Times, 1);
    const std::string line = bench::SummaryLines().back();
    EXPECT_NE(line.find(c.Printed), std::string::npos) << line;
    EXPECT_EQ(measured, *c.Peer != 0) << line;
    if (measured) {
      EXPECT_EQ(t.Peer, c.Peer);
    }
  }
  // A document's title, text compared as it is.
  const std::string page = work.File("flood.html");
  std::ofstream(page) << "<title>Deep</title>";
  fileinfo_bench::TOurFields title;
  title.AddText(page, "title", "Deep");
  for (const char* theirs : {"Deep", "Shallow"}) {
    tools.Install(
        {"ffprobe", "mediainfo", "exiftool"},
        std::string(R"({"ffprobe": {"html": "fail"}, "exiftool": {"html": {"Title": ")") + theirs + R"("}}})");
    const fileinfo_bench::TFloodTimes t = fileinfo_bench::CompareFloodWithPeers(
        work, page, [] { return 0.001; }, title);
    EXPECT_EQ(t.Times.Failed, std::string(theirs) != "Deep") << t.Times.Failure;
    if (t.Times.Failed) {
      EXPECT_NE(t.Times.Failure.find("fields DIFFER: html title (1 files: ours \"Deep\", exiftool \"Shallow\")"),
                std::string::npos)
          << t.Times.Failure;
    } else {
      EXPECT_EQ(t.Peer, "exiftool -fast2");
    }
  }
  // A peer that has not finished the file in the time allowed is stopped,
  // and the next one tried.
  tools.Install({"ffprobe", "mediainfo", "exiftool"},
                R"({"ffprobe": {"jp2": "sleep"}, "exiftool": {"jp2": {"ImageWidth": 7, "ImageHeight": 5}}})");
  const fileinfo_bench::TFloodTimes slow = fileinfo_bench::CompareFloodWithPeers(
      work, file, [] { return 0.001; }, ours, 1);
  EXPECT_FALSE(slow.Times.Failed) << slow.Times.Failure;
  EXPECT_EQ(slow.Peer, "exiftool -fast2");
  tools.Install({"ffprobe"}, R"({"ffprobe": {"jp2": "sleep"}})");
  EXPECT_NE(fileinfo_bench::CompareFloodWithPeers(
                work, file, [] { return 0.001; }, ours, 1)
                .Times.Failure.find("ffprobe has not read the file after 1 s (stopped)"),
            std::string::npos);
  // Ours gives no field of the file: nothing to check a peer's reading on.
  tools.Install({"mediainfo"}, R"({"mediainfo": {"jp2": {"Width": "7", "Height": "5"}}})");
  const fileinfo_bench::TFloodTimes t = fileinfo_bench::CompareFloodWithPeers(
      work, file, [] { return 0.001; }, fileinfo_bench::TOurFields());
  EXPECT_TRUE(t.Times.Failed);
  EXPECT_NE(t.Times.Failure.find("our reader gives no field of the file to compare with mediainfo's"),
            std::string::npos)
      << t.Times.Failure;
}

}  // namespace
