// The flood peers' checks, with fake programs in place of the tools: an
// icon family counts as read by icns2png only when its listing's largest
// element is the one ours gives, and its count adds up; ffprobe reads a
// flood of tag items only when it gives the title ours found behind them;
// mutagen-inspect reads a WavPack file's APE tag only when it lists every
// item the tag states and the title behind them; a peer that finds the
// stream but not the title or artist behind a flood leaves the file to the
// next peer; a malformed file is timed against ffprobe only when both sides
// find nothing in it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "fake_path.h"
#include "fileinfo_peers.h"
#include "paired_runs.h"

namespace {

namespace fs = std::filesystem;

using benchtest::TFakePath;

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
    std::string Script;   // icns2png's; empty: not installed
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
      // A peer that does nothing has not rejected the file.
      {"exit 0", &nothing, "ffprobe does not reject the file (exit status 0, no message)"},
      {"echo '{}'; exit 0", &nothing, "ffprobe does not reject the file (exit status 0, no message)"},
      {"exit 1", &nothing, "ffprobe does not reject the file (exit status 1, no message)"},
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

// mutagen-inspect's listing of a WavPack file: its stream line, then the
// tag's items ("key=value").
std::string MutagenListing(const std::string& file, const std::vector<std::string>& items,
                           const std::string& stream = "WavPack, 6.00 seconds, 44100 Hz (audio/x-wavpack)") {
  std::string script = "/bin/cat <<'EOF'\n-- " + file + "\n- " + stream + "\n";
  for (const std::string& i : items) script += i + "\n";
  return script + "EOF";
}

// An APE tag's footer stating count items, as the last 32 bytes of a file.
std::string ApeFooter(uint32_t count) {
  std::string footer = "APETAGEX";
  for (uint32_t v : {2000u, 100u, count, 0x80000000u})
    for (int b = 0; b < 4; ++b) footer += static_cast<char>((v >> (8 * b)) & 0xFF);
  return footer + std::string(8, '\0');
}

TEST(FloodPeers, MutagenReadsTheApeTagOnlyWithEveryItemAndTheTitleBehindThem) {
  bench::TWorkDir work("flood-peers-mutagen-test");
  TFakePath path(work);
  const std::string file = work.File("items.wv");
  std::ofstream(file, std::ios::binary) << "wvpk" << ApeFooter(3);
  fileinfo_bench::TOurFields ours;
  ours.Add(file, "duration", 6);
  ours.Add(file, "rate", 44100);
  ours.Add(file, "channels", 2);
  ours.AddText(file, "title", "Last");
  const std::string all = MutagenListing(file, {"K0000000=", "K0000001=", "Title=Last"});
  const std::string tooBig = FfprobeJson("", "[wv @ 0x55f21d7411c0] Tag size is way too big");
  struct TCase {
    std::string Mutagen;  // mutagen-inspect's script
    std::string Ffprobe;  // ffprobe's; empty: not installed
    const char* Printed;  // a part of the reason; "": measured against mutagen-inspect
  };
  const std::vector<TCase> cases = {
      {all, "", ""},
      // The first peer gives up on the tag: the file is left to mutagen-inspect.
      {all, tooBig, ""},
      {MutagenListing(file, {"K0000000=", "Title=Last"}), tooBig,
       "ffprobe gives no title (ours \"Last\"): [wv] Tag size is way too big; mediainfo is not installed; exiftool is "
       "not installed; mutagen-inspect lists 2 items of the APE tag, which states 3"},
      {MutagenListing(file, {"K0000000=", "K0000001=", "K0000002="}), "", "mutagen-inspect gives no title"},
      {MutagenListing(file, {"K0000000=", "K0000001=", "Title=First"}), "",
       "fields DIFFER: title (ours \"Last\", mutagen-inspect \"First\")"},
      {MutagenListing(file, {"K0000000=", "K0000001=", "Title=Last"}, "WavPack, 6.00 seconds, 48000 Hz"), "",
       "fields DIFFER: rate (ours 44100, mutagen-inspect 48000)"},
      {MutagenListing(file, {"K0000000=", "K0000001=", "Title=Last"}, "WavPack, 0.50 seconds, 44100 Hz"), "",
       "fields DIFFER: duration (ours 6, mutagen-inspect 0.5)"},
      {"echo '-- " + file + "'; echo \"\\\"'K' is not a valid APEv2 key\\\"\"", "",
       "mutagen-inspect reads no stream of the file ('K' is not a valid APEv2 key)"},
      {"exit 1", "", "mutagen-inspect fails on the file (exit status 1)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Mutagen);
    std::vector<std::pair<std::string, std::string>> tools = {{"mutagen-inspect", c.Mutagen}};
    if (!c.Ffprobe.empty()) tools.emplace_back("ffprobe", c.Ffprobe);
    path.Install(tools);
    const fileinfo_bench::TFloodTimes t = fileinfo_bench::CompareFloodWithPeers(work, file, Instant, ours);
    if (*c.Printed == 0) {
      EXPECT_FALSE(t.Times.Failed) << t.Times.Failure;
      EXPECT_EQ(t.Peer, "mutagen-inspect");
    } else {
      EXPECT_TRUE(t.Times.Failed);
      EXPECT_NE(t.Times.Failure.find(c.Printed), std::string::npos) << t.Times.Failure;
    }
  }
  // The stream line of WavPack has no channel count: stated, not missing.
  // Of another format, a channel count ours gives must be there.
  path.Install({{"mutagen-inspect", all}});
  EXPECT_EQ(fileinfo_bench::CompareFloodWithPeers(work, file, Instant, ours).Read,
            "mutagen-inspect lists 3 items, duration 6, rate 44100, title \"Last\" (not compared: channels: "
            "mutagen-inspect gives no channel count of WavPack)");
  const std::string mp3 = work.File("frames.mp3");
  std::ofstream(mp3) << "ID3";
  fileinfo_bench::TOurFields mp3Fields;
  mp3Fields.Add(mp3, "rate", 44100);
  mp3Fields.Add(mp3, "channels", 2);
  mp3Fields.AddText(mp3, "title", "Last");
  path.Install({{"mutagen-inspect", MutagenListing(mp3, {"TIT2=Last"}, "MPEG 1 layer 3, 128000 bps, 44100 Hz")}});
  EXPECT_NE(fileinfo_bench::CompareFloodWithPeers(work, mp3, Instant, mp3Fields)
                .Times.Failure.find("mutagen-inspect gives no channels"),
            std::string::npos);
  path.Install(
      {{"mutagen-inspect", MutagenListing(mp3, {"TIT2=Last"}, "MPEG 1 layer 3, 128000 bps, 44100 Hz, 2 chn")}});
  EXPECT_EQ(fileinfo_bench::CompareFloodWithPeers(work, mp3, Instant, mp3Fields).Peer, "mutagen-inspect");
}

// mediainfo's JSON of one audio file, with the General track's extra cells
// given.
std::string MediainfoJson(const std::string& file, const std::string& general) {
  return "/bin/cat <<'EOF'\n{\"media\": {\"@ref\": \"" + file +
         "\", \"track\": [{\"@type\": \"General\", \"Duration\": \"0.5\"" + general +
         "}, {\"@type\": \"Audio\", \"SamplingRate\": \"44100\", \"Channels\": \"2\"}]}}\nEOF";
}

// exiftool's JSON of one audio file, with extra cells given.
std::string ExiftoolJson(const std::string& file, const std::string& cells) {
  return "/bin/cat <<'EOF'\n[{\"SourceFile\": \"" + file +
         "\", \"Duration\": 0.5, \"SampleRate\": 44100, \"Channels\": 2" + cells + "}]\nEOF";
}

TEST(FloodPeers, APeerThatFindsTheStreamButNotTheValueBehindTheFloodHasNotReadIt) {
  bench::TWorkDir work("flood-peers-behind-test");
  TFakePath path(work);
  const std::string flac = work.File("comments.flac"), mp3 = work.File("frames.mp3");
  std::ofstream(flac) << "fLaC";
  std::ofstream(mp3) << "ID3";
  fileinfo_bench::TOurFields artist, title;
  for (const auto& [fields, file] : {std::pair{&artist, &flac}, std::pair{&title, &mp3}}) {
    fields->Add(*file, "duration", 0.5);
    fields->Add(*file, "rate", 44100);
    fields->Add(*file, "channels", 2);
  }
  artist.AddText(flac, "artist", "End");
  title.AddText(mp3, "title", "Last");
  const std::string streamOnly = FfprobeJson("");
  struct TCase {
    std::string File;
    const fileinfo_bench::TOurFields* Ours;
    std::vector<std::pair<std::string, std::string>> Tools;
    const char* Peer;     // the peer measured against; nullptr: not measured
    const char* Printed;  // a part of the reason (not measured)
  };
  const std::vector<TCase> cases = {
      {flac, &artist, {{"ffprobe", FfprobeJson(R"("ARTIST": "End")")}}, "ffprobe", ""},
      {flac,
       &artist,
       {{"ffprobe", streamOnly}, {"mediainfo", MediainfoJson(flac, R"(, "Performer": "End")")}},
       "mediainfo --ParseSpeed=0",
       ""},
      {flac,
       &artist,
       {{"ffprobe", streamOnly},
        {"mediainfo", MediainfoJson(flac, "")},
        {"exiftool", ExiftoolJson(flac, R"(, "Artist": "End")")}},
       "exiftool -fast2",
       ""},
      {flac,
       &artist,
       {{"ffprobe", streamOnly},
        {"mediainfo", MediainfoJson(flac, R"(, "Title": "End")")},
        {"exiftool", ExiftoolJson(flac, "")},
        {"mutagen-inspect", MutagenListing(flac, {"A=", "ARTIST=End"}, "FLAC, 0.50 seconds, 44100 Hz, 2 chn")}},
       "mutagen-inspect",
       ""},
      {flac,
       &artist,
       {{"ffprobe", streamOnly},
        {"mediainfo", MediainfoJson(flac, R"(, "Performer": "Start")")},
        {"exiftool", ExiftoolJson(flac, "")},
        {"mutagen-inspect", MutagenListing(flac, {"A="}, "FLAC, 0.50 seconds, 44100 Hz, 2 chn")}},
       nullptr,
       "no peer reads the file: ffprobe gives no artist (ours \"End\"); fields DIFFER: flac artist (1 files: ours "
       "\"End\", mediainfo \"Start\"); exiftool reads only 0 of 1 files (no artist: flac 1); mutagen-inspect gives "
       "no artist"},
      {mp3, &title, {{"ffprobe", FfprobeJson(R"("title": "Last")")}}, "ffprobe", ""},
      {mp3,
       &title,
       {{"ffprobe", FfprobeJson(R"("artist": "Last")")}, {"exiftool", ExiftoolJson(mp3, R"(, "Title": "Last")")}},
       "exiftool -fast2",
       ""},
      {mp3,
       &title,
       {{"ffprobe", streamOnly}, {"mediainfo", MediainfoJson(mp3, R"(, "Performer": "Last")")}},
       nullptr,
       "no peer reads the file: ffprobe gives no title (ours \"Last\"); mediainfo reads only 0 of 1 files (no title: "
       "mp3 1); exiftool is not installed; mutagen-inspect is not installed"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File + " " + (c.Peer ? c.Peer : c.Printed));
    path.Install(c.Tools);
    const fileinfo_bench::TFloodTimes t = fileinfo_bench::CompareFloodWithPeers(work, c.File, Instant, *c.Ours);
    if (c.Peer) {
      EXPECT_FALSE(t.Times.Failed) << t.Times.Failure;
      EXPECT_EQ(t.Peer, c.Peer);
    } else {
      EXPECT_TRUE(t.Times.Failed);
      EXPECT_EQ(t.Times.Failure, c.Printed);
    }
  }
}

}  // namespace
