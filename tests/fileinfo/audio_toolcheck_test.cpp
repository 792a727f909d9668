// The audio reader against ffprobe, mediainfo and python3's mutagen, on
// fixtures that the Debian encoders make: play time, sample rate, channels,
// the codec, the bit rate where the definitions agree, and the common tags.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "fileinfo/audio_info.h"
#include "fileinfo/video_info.h"
#include "probe_output.h"
#include "support/test_support.h"

using testsupport::RunCommand;
using testsupport::ShellQuote;

namespace {

const testsupport::TempDir& Fixtures() { return MadeFixtures("make_audio_fixtures.sh"); }

TProbe Probe(const std::string& dir, const std::vector<std::string>& files) {
  std::vector<std::string> paths;
  for (const auto& f : files) paths.push_back(dir + "/" + f);
  return RunProbeScript("probe_audio.py", paths);
}

// ffprobe's codec names and the reader's.
std::string CodecOfFfprobe(const std::string& name) {
  static const std::map<std::string, std::string> kNames = {{"mp3", "MP3"},         {"mp2", "MP2"},
                                                            {"flac", "FLAC"},       {"vorbis", "Vorbis"},
                                                            {"opus", "Opus"},       {"speex", "Speex"},
                                                            {"wavpack", "WavPack"}, {"pcm_s16le", "PCM"},
                                                            {"pcm_s24le", "PCM"},   {"pcm_f32le", "PCM (float)"},
                                                            {"aac", "AAC"},         {"alac", "ALAC"},
                                                            {"wmav2", "WMA 2"},     {"real_144", "RealAudio 14.4"}};
  auto it = kNames.find(name);
  return it == kNames.end() ? "?" + name : it->second;
}

}  // namespace

TEST(ToolCheckAudioInfo, AgreesWithFfprobeMediainfoAndMutagen) {
  const testsupport::TempDir& dir = Fixtures();

  struct TCase {
    const char* file;
    TAudioInfoFormat format;
    const char* tagTool;  // whose title and artist are compared; nullptr: none
    int bitRateKind;      // 0 not compared, 1 kbit/s as ffprobe's, 2 bits per second over 1024
    // The files whose ffprobe durations add up to the play time; nullptr: the
    // file itself, also checked against mediainfo.
    const char* durationFrom = nullptr;
  };
  const TCase cases[] = {
      {"cbr.mp3", aifMP3, "mutagen_", 1},
      {"notag_noxing.mp3", aifMP3, nullptr, 1},
      {"vbr.mp3", aifMP3, "mutagen_", 0},
      {"mpeg2.mp3", aifMP3, nullptr, 1},
      {"mpeg25.mp3", aifMP3, nullptr, 1},
      {"joint.mp3", aifMP3, nullptr, 1},
      {"layer2.mp2", aifMP3, nullptr, 1},
      {"id3v23.mp3", aifMP3, "mutagen_", 1},
      {"id3v24.mp3", aifMP3, "mutagen_", 1},
      // ffprobe counts an APE tag behind the audio as audio (65 s here); the
      // Info frame counts the frames, as mediainfo and mutagen do.
      {"cbr_ape.mp3", aifMP3, "mutagen_", 1, "cbr.mp3"},
      // Without an Info frame the tools count the tag too (and mutagen does
      // not read APE tags): the reader gives the play time of the file
      // without its tag, and the APE texts that mediainfo shows.
      {"notag_ape.mp3", aifMP3, "mediainfo_", 1, "notag_noxing.mp3"},
      // ffprobe counts the ID3v1 tag's 128 bytes as audio.
      {"v1_only.mp3", aifMP3, "mutagen_", 1, "notag_noxing.mp3"},
      {"vbri.mp3", aifMP3, nullptr, 0},
      {"id3v24_unsync.mp3", aifMP3, "mutagen_", 1},
      {"id3v24_genre.mp3", aifMP3, "mutagen_", 1},
      {"a.flac", aifFLAC, "mutagen_", 0},
      {"nopad.flac", aifFLAC, nullptr, 0},
      {"picture.flac", aifFLAC, nullptr, 0},
      {"long36.flac", aifFLAC, nullptr, 0},
      {"a.ogg", aifOGG, "mutagen_", 0},
      {"a.opus", aifOGG, "mutagen_", 0},
      {"a.spx", aifOGG, "mutagen_", 0},
      {"oggflac.ogg", aifOGG, nullptr, 0},
      {"muxed.ogg", aifOGG, "mutagen_", 0},
      {"av.ogg", aifOGG, nullptr, 0},
      // ffprobe and mediainfo give a chained file's first link (or less); the
      // reader gives the play time of all links, each at its own rate.
      {"chained.ogg", aifOGG, "mutagen_", 0, "chain_a.ogg chain_b.ogg"},
      {"a.wv", aifWV, "mutagen_", 0},
      {"hi.wv", aifWV, nullptr, 0},
      {"six.wv", aifWV, nullptr, 0},
      {"tone.wav", aifWAV, nullptr, 2},
      {"float.wav", aifWAV, nullptr, 2},
      {"six.wav", aifWAV, nullptr, 2},
      {"info.wav", aifWAV, "ffprobe_", 2},
      {"piped.wav", aifWAV, nullptr, 2},
      {"a.m4a", aifM4A, "mutagen_", 0},
      {"aac96.m4a", aifM4A, nullptr, 0},
      {"mono.m4a", aifM4A, nullptr, 0},
      {"six.m4a", aifM4A, nullptr, 0},
      {"alac192.m4a", aifM4A, nullptr, 0},
      {"book.m4b", aifM4A, nullptr, 0},
      {"frag.m4a", aifM4A, nullptr, 0},
      {"a.mka", aifMKA, "ffprobe_", 0},
      {"track.wma", aifWMA, "ffprobe_", 1},
      // Several tracks: the first audio track is reported, as ffprobe's
      // first audio stream and mediainfo's first audio track.
      {"multi.mka", aifMKA, nullptr, 0},
      {"multi.m4a", aifM4A, nullptr, 0},
      {"multi.mkv", aifMKA, nullptr, 0},
      {"bigpages.oga", aifOGG, nullptr, 0},
      // The comments end at the damage; the stream information stands.
      {"damaged.flac", aifFLAC, nullptr, 0},
      {"id3v23_zlib.mp3", aifMP3, "mutagen_", 1},
      {"id3v24_zlib.mp3", aifMP3, "mutagen_", 1},
  };
  std::vector<std::string> files = {"chain_a.ogg", "chain_b.ogg"};
  for (const auto& c : cases) files.push_back(c.file);
  const TProbe probe = Probe(dir.str(), files);

  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TAudioInfo info;
    ASSERT_TRUE(info.GetAudioData(dir.file(c.file))) << info.Error;
    EXPECT_EQ(info.Format, c.format);
    const auto& p = probe.at(c.file);
    const std::string name = c.file;
    const bool isM4A = c.format == aifM4A, isWavPack = c.format == aifWV;
    // mediainfo orders the streams of an Ogg file by their (random) serial
    // numbers: its first audio stream of a multiplexed file is either one.
    const bool mediainfoAudio = name != "muxed.ogg";
    // Play time: a few per cent are allowed for the encoder delay that
    // mutagen and mediainfo take off some files.
    double expected = ProbeNumber(p, "ffprobe_duration");
    if (c.durationFrom) {
      expected = 0;
      std::istringstream parts(c.durationFrom);
      std::string part;
      while (parts >> part) expected += ProbeNumber(probe.at(part), "ffprobe_duration");
    }
    EXPECT_NEAR(info.DurationExact, expected, std::max(0.1, expected * 0.03));
    // mediainfo takes a WavPack file's length from its first block alone.
    if (!c.durationFrom && ProbeNumber(p, "mediainfo_duration") > 0 && !isWavPack && mediainfoAudio) {
      EXPECT_NEAR(info.DurationExact, ProbeNumber(p, "mediainfo_duration"), std::max(0.1, expected * 0.03));
    }
    // Opus reports the rate of the input it was made from; the tools report
    // the 48 kHz that every Opus stream decodes to.
    const double expectedRate = name == "a.opus" ? 44100 : ProbeNumber(p, "ffprobe_sample_rate");
    EXPECT_EQ(info.SampleRate, static_cast<int32_t>(expectedRate));
    EXPECT_EQ(info.Channels, IntToChannels(static_cast<int32_t>(ProbeNumber(p, "ffprobe_channels"))));
    if (ProbeNumber(p, "mediainfo_channels") > 0 && mediainfoAudio) {
      EXPECT_EQ(info.Channels, IntToChannels(static_cast<int32_t>(ProbeNumber(p, "mediainfo_channels"))));
    }
    // mutagen takes an M4A file's channels from the sample entry (2 for mono
    // AAC) and a WavPack file's from its first block's flags (2 for six).
    if (ProbeNumber(p, "mutagen_channels") > 0 && !isM4A && !isWavPack) {
      EXPECT_EQ(info.Channels, IntToChannels(static_cast<int32_t>(ProbeNumber(p, "mutagen_channels"))));
    }
    EXPECT_EQ(info.Codec, CodecOfFfprobe(p.at("ffprobe_codec")));
    if (c.bitRateKind == 1) {
      EXPECT_EQ(info.BitRate, static_cast<int32_t>(ProbeNumber(p, "ffprobe_bit_rate") / 1000));
    }
    if (c.bitRateKind == 2) {
      // These readers divide bits per second by 1024, not by 1000.
      EXPECT_NEAR(info.BitRate * 1024.0, ProbeNumber(p, "ffprobe_bit_rate"), ProbeNumber(p, "ffprobe_bit_rate") * 0.01);
    }
    if (c.tagTool) {
      const std::string tool = c.tagTool;
      EXPECT_EQ(info.Title, p.count(tool + "title") ? p.at(tool + "title") : "");
      EXPECT_EQ(info.Artist, p.count(tool + "artist") ? p.at(tool + "artist") : "");
    }
    // MP3 genres and tracks as mutagen reads them: none where no tag names one.
    if (c.format == aifMP3 && name != "v1_only.mp3") {
      EXPECT_EQ(info.Genre, p.count("mutagen_genre") ? p.at("mutagen_genre") : "");
      EXPECT_EQ(info.Track, p.count("mutagen_tracknumber") ? p.at("mutagen_tracknumber") : "");
    }
  }
}

TEST(ToolCheckAudioInfo, TagsOfTheirOwnKind) {
  const testsupport::TempDir& dir = Fixtures();
  const TProbe probe = Probe(dir.str(), {"v1_only.mp3", "tagged.mka", "track.wma"});

  // An ID3v1 tag without genre: no genre; its title as the tools read it.
  TAudioInfo v1;
  ASSERT_TRUE(v1.GetAudioData(dir.file("v1_only.mp3")));
  EXPECT_EQ(v1.Title, probe.at("v1_only.mp3").at("mutagen_title"));
  EXPECT_EQ(v1.Genre, "");

  // Matroska: the segment's title, and a tag without a target level taken at
  // the album level (50). mediainfo joins both into its title; ffprobe shows
  // the tag's TITLE as the title.
  TAudioInfo mka;
  ASSERT_TRUE(mka.GetAudioData(dir.file("tagged.mka")));
  EXPECT_EQ(mka.Title + " / " + mka.Album, probe.at("tagged.mka").at("mediainfo_title"));
  EXPECT_EQ(mka.Album, probe.at("tagged.mka").at("ffprobe_title"));
  EXPECT_EQ(mka.Artist, probe.at("tagged.mka").at("ffprobe_artist"));

  // Matroska with a tag per track: the first audio track's own artist, not
  // the second track's artist or genre; ffmpeg's track number stands in a
  // tag without Targets (ffprobe reads it as the track, not as a disc).
  const TProbe multi = Probe(dir.str(), {"multi.mka"});
  const auto& m = multi.at("multi.mka");
  TAudioInfo mkaMulti;
  ASSERT_TRUE(mkaMulti.GetAudioData(dir.file("multi.mka")));
  EXPECT_EQ(mkaMulti.Artist, m.at("ffprobe_stream_artist"));
  EXPECT_EQ(mkaMulti.Genre, "");
  EXPECT_EQ(mkaMulti.Track, m.at("ffprobe_track"));
  EXPECT_EQ(mkaMulti.DiscNumber, "");

  // PART_NUMBER from mkvmerge: a Tag with an empty Targets stands at the
  // album level (50), where it numbers the disc, and the level-30 Tag gives
  // the track, as ffprobe and mediainfo read it. ffmpeg's track number, also
  // when mkvmerge has copied it over, stays the track.
  // The track level's number wins also in ffmpeg's file whose global tags a
  // tag editor replaced; the PART_NUMBER without a level beside it is the
  // disc. ffmpeg's track number keeps beside the disc number of the album
  // level that mkvmerge added (ffprobe takes the first PART_NUMBER it meets,
  // the disc, as the track there).
  const TProbe parts = Probe(dir.str(), {"part_album_track.mka", "part_album.mka", "part_ffmpeg.mka", "part_remux.mka",
                                         "part_retagged.mka", "part_ffmpeg_disc.mka"});
  for (const char* file :
       {"part_album_track.mka", "part_ffmpeg.mka", "part_remux.mka", "part_retagged.mka", "part_ffmpeg_disc.mka"}) {
    SCOPED_TRACE(file);
    TAudioInfo part;
    ASSERT_TRUE(part.GetAudioData(dir.file(file)));
    const auto& p = parts.at(file);
    const std::string name = file;
    EXPECT_EQ(part.Track, "9");
    if (name != "part_ffmpeg_disc.mka") {
      EXPECT_EQ(part.Track, p.at("ffprobe_track"));
    }
    EXPECT_EQ(part.Track, p.at("mediainfo_track_position"));
    const bool hasDisc =
        name == "part_album_track.mka" || name == "part_retagged.mka" || name == "part_ffmpeg_disc.mka";
    EXPECT_EQ(part.DiscNumber, hasDisc ? "2" : "");
  }
  // Alone, the album's PART_NUMBER is the disc; ffprobe and mediainfo, which
  // read every PART_NUMBER as the track, give it as the track.
  TAudioInfo albumPart;
  ASSERT_TRUE(albumPart.GetAudioData(dir.file("part_album.mka")));
  EXPECT_EQ(albumPart.Track, "");
  EXPECT_EQ(albumPart.DiscNumber, parts.at("part_album.mka").at("ffprobe_track"));
  EXPECT_EQ(albumPart.DiscNumber, parts.at("part_album.mka").at("mediainfo_track_position"));

  // A damaged comment block keeps the comments before the damage.
  TAudioInfo damaged;
  ASSERT_TRUE(damaged.GetAudioData(dir.file("damaged.flac")));
  EXPECT_EQ(damaged.Title, "Damaged");
  EXPECT_EQ(damaged.Artist, "Someone");
  EXPECT_EQ(damaged.SampleRate, 8000);

  // WMA: the track number of WM/TrackNumber.
  TAudioInfo wma;
  ASSERT_TRUE(wma.GetAudioData(dir.file("track.wma")));
  EXPECT_EQ(wma.Track, probe.at("track.wma").at("ffprobe_track"));
}

// Chains of links made at test time: every link with a serial number of its
// own reads at its own rate, whatever the numbers, their order, the link
// lengths, the page sizes and the codecs. Links that share a serial number
// make no valid chain (ogginfo: "Page found for stream after EOS flag"); the
// reader gives what ffprobe, mediainfo and mutagen give there, the second
// link's last granule at the first link's rate, far from the sum. The fixture
// of the test above is checked for its own serial numbers, which oggenc draws
// from the time and its process id unless told.
TEST(ToolCheckAudioInfo, ChainsAddUpWhenEveryLinkHasASerialNumberOfItsOwn) {
  const testsupport::TempDir& fixtures = Fixtures();
  auto serial = [&](const char* file) {
    std::ifstream in(fixtures.file(file), std::ios::binary);
    char b[18] = {};
    in.read(b, sizeof b);
    return std::string(b + 14, 4);
  };
  EXPECT_NE(serial("chain_a.ogg"), serial("chain_b.ogg"));

  testsupport::TempDir dir;
  const std::string sources =
      "sox -V1 -n -r 44100 -c 2 -b 16 a.wav synth 3 sine 440 && sox -V1 -n -r 22050 -c 1 -b 16 b.wav synth 2.5 sine "
      "440 "
      "&& sox -V1 -n -r 48000 -c 2 -b 16 c.wav synth 1.5 sine 330";
  ASSERT_EQ(RunCommand("cd " + ShellQuote(dir.str()) + " && " + sources).exitCode, 0);
  struct TCase {
    const char* Name;
    // Makes the links 0.ogg, 1.ogg, … from a.wav (3 s), b.wav (2.5 s) and c.wav (1.5 s).
    const char* Links;
    bool SameSerial = false;
  };
  const TCase cases[] = {
      {"fixture", "oggenc -Q -s 1001 a.wav -o 0.ogg && oggenc -Q -s 1002 b.wav -o 1.ogg"},
      {"extremeSerials", "oggenc -Q -s 4294967295 b.wav -o 0.ogg && oggenc -Q -s 1 a.wav -o 1.ogg"},
      {"threeLinksFalling",
       "oggenc -Q -s 9 c.wav -o 0.ogg && oggenc -Q -s 8 a.wav -o 1.ogg && oggenc -Q -s 7 b.wav -o 2.ogg"},
      // Pages of 20 ms beside pages of a second, Opus and FLAC links.
      {"pagesAndCodecs",
       "ffmpeg -v error -i a.wav -c:a libvorbis -fflags +bitexact -serial_offset 5 -page_duration 20000 0.ogg && "
       "opusenc --quiet --serial 6 b.wav 1.ogg && flac --silent --ogg --serial-number=7 c.wav -o 2.ogg"},
      {"sameSerial", "oggenc -Q -s 7 a.wav -o 0.ogg && oggenc -Q -s 7 b.wav -o 1.ogg", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string folder = dir.file(c.Name);
    ASSERT_EQ(RunCommand("mkdir " + ShellQuote(folder) + " && cd " + ShellQuote(folder) +
                         " && ln -s ../a.wav ../b.wav ../c.wav . && " + c.Links + " && cat [0-9].ogg > chain.ogg")
                  .exitCode,
              0);
    std::vector<std::string> links;
    for (int i = 0; std::filesystem::exists(folder + "/" + std::to_string(i) + ".ogg"); ++i)
      links.push_back(std::to_string(i) + ".ogg");
    std::vector<std::string> files = links;
    files.push_back("chain.ogg");
    const TProbe probe = Probe(folder, files);
    TAudioInfo info;
    ASSERT_TRUE(info.GetAudioData(folder + "/chain.ogg")) << info.Error;
    if (c.SameSerial) {
      const auto& p = probe.at("chain.ogg");
      EXPECT_NEAR(info.DurationExact, 2.5 * 22050 / 44100, 0.01);
      for (const char* key : {"ffprobe_duration", "mediainfo_duration", "mutagen_length"})
        EXPECT_NEAR(info.DurationExact, ProbeNumber(p, key), 0.01) << key;
      continue;
    }
    double sum = 0;
    for (const std::string& link : links) sum += ProbeNumber(probe.at(link), "ffprobe_duration");
    EXPECT_NEAR(info.DurationExact, sum, 0.05);
  }
}

// ffmpeg writes a stream's own "track" in a Tag aimed at the track by its UID
// alone (level 30 by default only), beside the file's number in a Tag without
// Targets: that Tag's number stays the track, and there is no disc, as ffprobe
// and mediainfo read it; so also where the Ogg comments' TRACKNUMBER came
// along as the stream's number, and where mkvpropedit gave the track a Tag
// that names level 30 beside its UID. Beside a Tag of the track level that
// aims at no track, that Tag's number is the track, and ffmpeg's is no disc
// either. Made at test time by ffmpeg.
TEST(ToolCheckAudioInfo, FfmpegsStreamTrackNumberLeavesTheFilesTrackNumber) {
  testsupport::TempDir dir;
  ASSERT_EQ(RunCommand("cd " + ShellQuote(dir.str()) +
                       " && sox -V1 -n -r 44100 -c 2 -b 16 tone.wav synth 2 sine 440 && oggenc -Q tone.wav -o plain.ogg"
                       " && oggenc -Q -N 5 tone.wav -o numbered.ogg")
                .exitCode,
            0);
  struct TCase {
    const char* File;
    const char* Arguments;
    const char* Track;
    const char* StreamTrack;
    // Run on the file once ffmpeg has written it.
    const char* Then = "true";
  };
  const TCase cases[] = {
      {"stream5_file7.mka", "-i plain.ogg -c copy -metadata track=7 -metadata:s:a:0 track=5", "7", "5"},
      {"comment5.mka", "-i numbered.ogg -c copy -metadata track=5", "5", "5"},
      {"comment5.webm", "-i numbered.ogg -c copy -metadata track=5", "5", "5"},
      {"level30_9_file7.mka", "-i plain.ogg -c copy -metadata track=7", "7", "9",
       "mkvpropedit -q level30_9_file7.mka --tags track:1:level30.xml"},
      // ffmpeg's Tag kept by a tag editor that adds a Tag of the track level
      // for the whole file after it: that Tag's number is the track, and
      // ffmpeg's numbers no disc.
      {"lavf7_level30_9.mka", "-i plain.ogg -c copy -metadata track=7", "9", "",
       "mkvpropedit -q lavf7_level30_9.mka --tags global:lavf_level30.xml"},
  };
  ASSERT_EQ(RunCommand("cd " + ShellQuote(dir.str()) +
                       " && printf '%s' '<?xml version=\"1.0\"?><Tags><Tag><Targets><TargetTypeValue>30"
                       "</TargetTypeValue></Targets><Simple><Name>PART_NUMBER</Name><String>9</String></Simple>"
                       "</Tag></Tags>' > level30.xml && printf '%s' '<?xml version=\"1.0\"?><Tags><Tag><Targets>"
                       "</Targets><Simple><Name>PART_NUMBER</Name><String>7</String></Simple><Simple><Name>ENCODER"
                       "</Name><String>Lavf59.27.100</String></Simple></Tag><Tag><Targets><TargetTypeValue>30"
                       "</TargetTypeValue></Targets><Simple><Name>PART_NUMBER</Name><String>9</String></Simple>"
                       "</Tag></Tags>' > lavf_level30.xml")
                .exitCode,
            0);
  std::vector<std::string> files;
  for (const TCase& c : cases) {
    ASSERT_EQ(RunCommand("cd " + ShellQuote(dir.str()) + " && ffmpeg -v error -y " + c.Arguments + " " + c.File +
                         " && " + c.Then)
                  .exitCode,
              0)
        << c.File;
    files.push_back(c.File);
  }
  const TProbe probe = Probe(dir.str(), files);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File);
    const auto& p = probe.at(c.File);
    TAudioInfo info;
    ASSERT_TRUE(info.GetAudioData(dir.file(c.File))) << info.Error;
    EXPECT_EQ(info.Track, c.Track);
    EXPECT_EQ(info.Track, p.at("ffprobe_track"));
    EXPECT_EQ(info.Track, p.at("mediainfo_track_position"));
    EXPECT_EQ(p.count("ffprobe_stream_track") ? p.at("ffprobe_stream_track") : "", c.StreamTrack);
    EXPECT_EQ(info.DiscNumber, "");
    EXPECT_EQ(p.count("ffprobe_disc"), 0u);
    EXPECT_EQ(p.count("mediainfo_part_position"), 0u);
  }
}

// Smooth Streaming's files made by ffmpeg at test time: sound alone (as
// .ismv, and as .isma) reads as sound, AAC at 44.1 kHz as ffprobe and
// mediainfo read it, and the video reader finds no picture in it, as they
// find no video; beside a film the sound reads as well, and the picture as
// before.
TEST(ToolCheckAudioInfo, SmoothStreamingSoundAgreesWithFfprobeAndMediainfo) {
  testsupport::TempDir dir;
  ASSERT_EQ(RunCommand("cd " + ShellQuote(dir.str()) +
                       " && sox -V1 -n -r 44100 -c 2 -b 16 tone.wav synth 2 sine 440"
                       " && ffmpeg -v error -i tone.wav -c:a aac -f ismv sound.ismv && cp sound.ismv sound.isma"
                       " && ffmpeg -v error -f lavfi -i testsrc=size=320x240:rate=30 -i tone.wav -t 2"
                       " -c:v libx264 -preset ultrafast -c:a aac -f ismv film.ismv")
                .exitCode,
            0);
  const std::vector<std::string> files = {dir.file("sound.ismv"), dir.file("sound.isma"), dir.file("film.ismv")};
  const TProbe audio = RunProbeScript("probe_audio.py", files);
  const TProbe video = RunProbeScript("probe_media.py", files);
  for (const char* file : {"sound.ismv", "sound.isma", "film.ismv"}) {
    SCOPED_TRACE(file);
    const auto& a = audio.at(file);
    const auto& v = video.count(file) ? video.at(file) : std::map<std::string, std::string>{};
    TAudioInfo info;
    ASSERT_TRUE(info.GetAudioData(dir.file(file))) << info.Error;
    EXPECT_EQ(info.Format, aifM4A);
    EXPECT_EQ(info.Codec, CodecOfFfprobe(a.at("ffprobe_codec")));
    EXPECT_EQ(info.Codec, "AAC");
    EXPECT_EQ(info.SampleRate, 44100);
    EXPECT_EQ(info.SampleRate, ProbeNumber(a, "ffprobe_sample_rate"));
    EXPECT_EQ(info.SampleRate, ProbeNumber(a, "mediainfo_sample_rate"));
    EXPECT_EQ(info.Channels, IntToChannels(static_cast<int32_t>(ProbeNumber(a, "ffprobe_channels"))));
    EXPECT_EQ(info.Channels, IntToChannels(static_cast<int32_t>(ProbeNumber(a, "mediainfo_channels"))));
    EXPECT_NEAR(info.DurationExact, ProbeNumber(a, "ffprobe_duration"), 0.05);
    TVideoInfo picture;
    const bool film = std::string(file) == "film.ismv";
    EXPECT_EQ(picture.GetVideoData(dir.file(file)), film);
    EXPECT_EQ(picture.Width, film ? 320 : 0);
    EXPECT_EQ(picture.Height, film ? 240 : 0);
    EXPECT_EQ(ProbeNumber(v, "ffprobe_width"), film ? 320 : -1);
    EXPECT_EQ(ProbeNumber(v, "mediainfo_width"), film ? 320 : -1);
  }
}

// Files of the ISO family that ffmpeg makes at test time in one run: sound
// alone under the brands of films (a 3GP voice recording at 8 kHz,
// QuickTime, F4V, MP4 of "isom" and "iso5") reads as sound and gives no
// video, as ffprobe and mediainfo find AAC and no video in them; pictures
// alone (Smooth Streaming's H.264) give no sound, as the tools find none; a
// film with sound reads both.
TEST(ToolCheckAudioInfo, IsoFilesTellSoundAndPicturesByTheirTracksAsFfprobeAndMediainfo) {
  testsupport::TempDir dir;
  ASSERT_EQ(RunCommand("cd " + ShellQuote(dir.str()) +
                       " && ffmpeg -v error -f lavfi -i sine=frequency=440:sample_rate=8000:duration=2"
                       " -f lavfi -i testsrc=size=320x240:rate=30:duration=2"
                       " -map 0:a -c:a aac voice.3gp -map 0:a -c:a aac sound.mov -map 0:a -c:a aac -f f4v sound.f4v"
                       " -map 0:a -c:a aac sound_isom.mp4 -map 0:a -c:a aac -brand iso5 sound_iso5.mp4"
                       " -map 1:v -c:v libx264 -preset ultrafast -f ismv pictures.ismv"
                       " -map 1:v -map 0:a -c:v libx264 -preset ultrafast -c:a aac film.mp4")
                .exitCode,
            0);
  struct TCase {
    const char* File;
    bool Sound;
    bool Pictures;
  };
  const TCase cases[] = {{"voice.3gp", true, false},      {"sound.mov", true, false},
                         {"sound.f4v", true, false},      {"sound_isom.mp4", true, false},
                         {"sound_iso5.mp4", true, false}, {"pictures.ismv", false, true},
                         {"film.mp4", true, true}};
  std::vector<std::string> files;
  for (const TCase& c : cases) files.push_back(dir.file(c.File));
  const TProbe audio = RunProbeScript("probe_audio.py", files);
  const TProbe video = RunProbeScript("probe_media.py", files);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File);
    const auto& a = audio.at(c.File);
    const auto& v = video.count(c.File) ? video.at(c.File) : std::map<std::string, std::string>{};
    // The tools agree with the table.
    EXPECT_EQ(a.count("ffprobe_codec") != 0, c.Sound);
    EXPECT_EQ(a.count("mediainfo_sample_rate") != 0, c.Sound);
    EXPECT_EQ(v.count("ffprobe_width") != 0, c.Pictures);
    EXPECT_EQ(v.count("mediainfo_width") != 0, c.Pictures);

    TAudioInfo info;
    EXPECT_EQ(info.GetAudioData(dir.file(c.File)), c.Sound) << info.Error;
    if (c.Sound) {
      EXPECT_EQ(info.Format, aifM4A);
      EXPECT_EQ(info.Codec, "AAC");
      EXPECT_EQ(info.Codec, CodecOfFfprobe(a.at("ffprobe_codec")));
      EXPECT_EQ(info.SampleRate, 8000);
      EXPECT_EQ(info.SampleRate, ProbeNumber(a, "ffprobe_sample_rate"));
      EXPECT_EQ(info.SampleRate, ProbeNumber(a, "mediainfo_sample_rate"));
      EXPECT_EQ(info.Channels, aicMono);
      EXPECT_EQ(info.Channels, IntToChannels(static_cast<int32_t>(ProbeNumber(a, "mediainfo_channels"))));
      EXPECT_NEAR(info.DurationExact, ProbeNumber(a, "ffprobe_duration"), 0.15);
      EXPECT_NEAR(info.DurationExact, ProbeNumber(a, "mediainfo_duration"), 0.15);
    } else {
      EXPECT_EQ(info.Format, aifUnknow);
      EXPECT_EQ(info.Codec, "Unknown");
      EXPECT_EQ(info.SampleRate, 0);
      EXPECT_EQ(info.BitRate, 0);
      EXPECT_EQ(info.DurationExact, 0);
    }

    TVideoInfo picture;
    EXPECT_EQ(picture.GetVideoData(dir.file(c.File)), c.Pictures) << picture.Error;
    EXPECT_EQ(picture.Width, c.Pictures ? 320 : 0);
    EXPECT_EQ(picture.Height, c.Pictures ? 240 : 0);
    EXPECT_EQ(picture.Width, std::max(0, static_cast<int32_t>(ProbeNumber(v, "ffprobe_width"))));
    EXPECT_EQ(picture.Width, std::max(0, static_cast<int32_t>(ProbeNumber(v, "mediainfo_width"))));
    EXPECT_NEAR(picture.FramesPerSecond, c.Pictures ? 30.0 : 0.0, 0.01);
    EXPECT_NEAR(picture.DurationExact, c.Pictures ? 2.0 : 0.0, 0.05);
  }
}
