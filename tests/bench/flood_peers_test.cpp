// The flood peers' checks, with fake programs in place of the tools: an
// icon family counts as read by icns2png only when its listing's largest
// element is the one ours gives, and its count adds up; ffprobe reads a
// flood of tag items only when it gives the title ours found behind them;
// a malformed file is timed against ffprobe only when both sides find
// nothing in it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "fileinfo_peers.h"
#include "paired_runs.h"

namespace {

namespace fs = std::filesystem;

// PATH of the fake tools only (shell scripts, by name), for the lifetime of
// the object.
class TFakePath {
 public:
  explicit TFakePath(const bench::TWorkDir& work)
      : FBin(work.Path() / "bin"), FOld(std::getenv("PATH") ? std::getenv("PATH") : "") {
    fs::create_directories(FBin);
    ::setenv("PATH", FBin.c_str(), 1);
  }
  ~TFakePath() { ::setenv("PATH", FOld.c_str(), 1); }

  // Only the tools given are installed, each running its script.
  void Install(const std::vector<std::pair<std::string, std::string>>& tools) {
    for (const auto& e : fs::directory_iterator(FBin)) fs::remove(e.path());
    for (const auto& [name, script] : tools) {
      std::ofstream(FBin / name) << "#!/bin/sh\n" << script << "\n";
      fs::permissions(FBin / name, fs::perms::owner_all);
    }
  }

 private:
  fs::path FBin;
  std::string FOld;
};

double Instant() { return 0.001; }

// A listing as icns2png -l prints it: the elements given ("type WxH"), then
// the count it states.
std::string Listing(const std::vector<std::string>& elements, size_t stated) {
  std::string script = "/bin/cat <<'EOF'\n Listing icon elements...\n";
  for (const std::string& e : elements)
    script += "  '" + e.substr(0, 4) + "' " + e.substr(5) + " 32-bit icon (1024 bytes compressed to 0)\n";
  return script + std::to_string(stated) + " elements total found in flood.icns.\nEOF";
}

TEST(FloodPeers, IcnsListingMustGiveTheLargestElementOursGives) {
  bench::TWorkDir work("flood-peers-icns-test");
  TFakePath path(work);
  const std::string file = work.File("flood.icns");
  std::ofstream(file) << "icns";
  fileinfo_bench::TOurFields ours;
  ours.Add(file, "width", 128);
  ours.Add(file, "height", 128);
  struct TCase {
    std::string Script;  // icns2png's; empty: not installed
    const char* Printed;  // a part of the line; "": measured
  };
  const std::vector<TCase> cases = {
      {Listing({"is32 16x16", "is32 16x16", "it32 128x128"}, 3), ""},
      // The largest element anywhere in the listing, not the first or last.
      {Listing({"it32 128x128", "is32 16x16"}, 2), ""},
      // A listing that stops before the largest element has not read the file.
      {Listing({"is32 16x16", "is32 16x16"}, 2), "fields DIFFER: height (ours 128, icns2png 16); width (ours 128"},
      {Listing({"is32 16x16", "it32 128x128"}, 3000001), "icns2png lists 2 elements but counts 3000001"},
      {Listing({}, 0), "icns2png lists no element of the file"},
      {"echo 'Unable to load icns file'; exit 1", "icns2png fails on the file (exit status 1)"},
      {"", "icns2png is not installed"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Script);
    if (c.Script.empty()) {
      path.Install({{"exiftool", "exit 1"}});
    } else {
      path.Install({{"icns2png", c.Script}});
    }
    const fileinfo_bench::TFloodTimes t = fileinfo_bench::CompareFloodWithPeers(work, file, Instant, ours);
    if (*c.Printed == 0) {
      EXPECT_FALSE(t.Times.Failed) << t.Times.Failure;
      EXPECT_EQ(t.Peer, "icns2png -l");
    } else {
      EXPECT_TRUE(t.Times.Failed);
      EXPECT_NE(t.Times.Failure.find(c.Printed), std::string::npos) << t.Times.Failure;
    }
  }
  // icns2png is a peer of icon families only.
  const std::string other = work.File("flood.jp2");
  std::ofstream(other) << "jp2";
  path.Install({{"icns2png", Listing({"it32 128x128"}, 1)}});
  fileinfo_bench::TOurFields jp2;
  jp2.Add(other, "width", 128);
  jp2.Add(other, "height", 128);
  EXPECT_EQ(fileinfo_bench::CompareFloodWithPeers(work, other, Instant, jp2).Times.Failure,
            "ffprobe, mediainfo and exiftool are not installed");
  path.Install({});
  EXPECT_EQ(fileinfo_bench::CompareFloodWithPeers(work, file, Instant, ours).Times.Failure,
            "ffprobe, mediainfo, exiftool and icns2png are not installed");
}

// ffprobe's JSON of a WavPack stream, with the format's tags given.
std::string FfprobeJson(const std::string& tags, const std::string& error = "") {
  return "/bin/cat <<'EOF'\n{\"streams\": [{\"codec_type\": \"audio\", \"codec_name\": \"wavpack\", \"sample_rate\": "
         "\"44100\"}], \"format\": {\"format_name\": \"wv\", \"tags\": {" +
         tags + "}}}\nEOF\n" + (error.empty() ? "" : "echo '" + error + "' >&2");
}

TEST(FloodPeers, FfprobeReadsAFloodOfTagItemsOnlyWithTheTitleBehindThem) {
  bench::TWorkDir work("flood-peers-title-test");
  TFakePath path(work);
  const std::string file = work.File("items.wv");
  std::ofstream(file) << "wvpk";
  fileinfo_bench::TOurFields ours;
  ours.Add(file, "rate", 44100);
  ours.AddText(file, "title", "Last");
  const std::vector<std::pair<std::string, const char*>> cases = {
      {FfprobeJson(R"("title": "Last")"), ""},
      {FfprobeJson(R"("TITLE": "Last")"), ""},
      {FfprobeJson("", "[wv @ 0x55f21d7411c0] Tag size is way too big"),
       "ffprobe gives no title (ours \"Last\"): [wv] Tag size is way too big"},
      {FfprobeJson(R"("title": "First")"), "ffprobe gives the title \"First\" (ours \"Last\")"},
  };
  for (const auto& [script, printed] : cases) {
    SCOPED_TRACE(script);
    path.Install({{"ffprobe", script}});
    const fileinfo_bench::TFloodTimes t = fileinfo_bench::CompareFloodWithPeers(work, file, Instant, ours);
    if (*printed == 0) {
      EXPECT_FALSE(t.Times.Failed) << t.Times.Failure;
      EXPECT_EQ(t.Peer, "ffprobe");
    } else {
      EXPECT_NE(t.Times.Failure.find(printed), std::string::npos) << t.Times.Failure;
    }
  }
  // Without a title of ours, a stream is what ffprobe must find.
  fileinfo_bench::TOurFields rateOnly;
  rateOnly.Add(file, "rate", 44100);
  path.Install({{"ffprobe", FfprobeJson("")}});
  EXPECT_FALSE(fileinfo_bench::CompareFloodWithPeers(work, file, Instant, rateOnly).Times.Failed);
}

TEST(FloodPeers, MalformedFileIsTimedOnlyWhenBothSidesFindNothing) {
  bench::TWorkDir work("flood-peers-malformed-test");
  TFakePath path(work);
  const std::string file = work.File("tiny.m4a");
  std::ofstream(file) << "tiny";
  const std::string givesUp =
      "echo '[mov,mp4,m4a,3gp,3g2,mj2 @ 0x56424df8c180] moov atom not found' >&2; echo '{}'; exit 1";
  const std::string findsAStream =
      "/bin/cat <<'EOF'\n{\"streams\": [{\"codec_type\": \"audio\", \"codec_name\": \"aac\", \"sample_rate\": "
      "\"44100\"}], \"format\": {\"format_name\": \"mov\"}}\nEOF";
  fileinfo_bench::TOurFields nothing, duration;
  duration.Add(file, "duration", 7);
  struct TCase {
    std::string Script;  // ffprobe's; empty: not installed
    const fileinfo_bench::TOurFields* Ours;
    const char* Printed;  // a part of the reason; "": measured
  };
  const std::vector<TCase> cases = {
      {givesUp, &nothing, ""},
      {findsAStream, &nothing, "a stream ffprobe finds where ours gives no field: ffprobe reads aac 44100 Hz"},
      {givesUp, &duration, "our reader gives fields of a malformed file"},
      {"", &nothing, "ffprobe is not installed"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Script);
    path.Install(c.Script.empty() ? std::vector<std::pair<std::string, std::string>>{}
                                  : std::vector<std::pair<std::string, std::string>>{{"ffprobe", c.Script}});
    std::string line;
    const bench::TPairedTimes t = fileinfo_bench::CompareRejectionWithFfprobe(work, file, Instant, *c.Ours, line);
    if (*c.Printed == 0) {
      EXPECT_FALSE(t.Failed) << t.Failure;
      EXPECT_EQ(t.Ours.size(), t.Peer.size());
      EXPECT_EQ(line, "ffprobe gives up on the file (exit status 1: [mov,mp4,m4a,3gp,3g2,mj2] moov atom not found)");
    } else {
      EXPECT_TRUE(t.Failed);
      EXPECT_NE(t.Failure.find(c.Printed), std::string::npos) << t.Failure;
    }
  }
  // A peer that finds a stream only in the timed runs is caught after them.
  const std::string counter = work.File("runs");
  path.Install({{"ffprobe", "echo x >> '" + counter + "'; if [ $(/usr/bin/wc -l < '" + counter + "') -gt 1 ]; then\n" +
                               findsAStream + "\nelse\n" + givesUp + "\nfi"}});
  std::string line;
  const bench::TPairedTimes t = fileinfo_bench::CompareRejectionWithFfprobe(work, file, Instant, nothing, line);
  EXPECT_TRUE(t.Failed);
  EXPECT_NE(t.Failure.find("a stream ffprobe finds"), std::string::npos) << t.Failure;
}

}  // namespace
