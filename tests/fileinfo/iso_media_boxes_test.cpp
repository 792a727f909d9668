#include "fileinfo/iso_media_boxes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "fileinfo/audio_info.h"
#include "fileinfo/video_info.h"
#include "test_support.h"

namespace {

std::string U16(uint32_t v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }
std::string U32(uint32_t v) { return U16(v >> 16) + U16(v & 0xFFFF); }
std::string U64(uint64_t v) { return U32(static_cast<uint32_t>(v >> 32)) + U32(static_cast<uint32_t>(v)); }
std::string Zeros(size_t n) { return std::string(n, '\0'); }

std::string Box(const std::string& type, const std::string& content) {
  return U32(static_cast<uint32_t>(8 + content.size())) + type + content;
}
std::string Ftyp(const std::string& brand) { return Box("ftyp", brand + U32(0) + brand); }

// A version 0 movie header: timescale and duration at offsets 8 and 12 after
// the flags, rotation byte at 45.
std::string Mvhd(uint32_t timescale, uint32_t duration, uint8_t rotation = 0) {
  std::string b = Zeros(96);
  b.replace(4 + 8, 4, U32(timescale));
  b.replace(4 + 12, 4, U32(duration));
  b[4 + 45] = static_cast<char>(rotation);
  return Box("mvhd", b);
}

std::string Tkhd(uint16_t width, uint16_t height, uint16_t volume, uint8_t rotation = 0) {
  std::string b = Zeros(100);
  b.replace(4 + 32, 2, U16(volume));
  b[4 + 49] = static_cast<char>(rotation);
  b.replace(4 + 72, 2, U16(width));
  b.replace(4 + 76, 2, U16(height));
  return Box("tkhd", b);
}

std::string Stsz(uint32_t count) { return Box("stsz", Zeros(8) + U32(count) + Zeros(8)); }

std::string Stbl(const std::string& content) { return Box("mdia", Box("minf", Box("stbl", content))); }

std::string AudioStsd(uint16_t channels, uint16_t sampleSize, uint16_t rate) {
  std::string entry = Zeros(26);
  entry.replace(16, 2, U16(channels));
  entry.replace(18, 2, U16(sampleSize));
  entry.replace(24, 2, U16(rate));
  return Box("stsd", Zeros(8) + U32(36) + "mp4a" + entry + Zeros(16));
}

std::string DataItem(const std::string& id, uint32_t type, const std::string& value) {
  return U32(static_cast<uint32_t>(24 + value.size())) + id + U32(static_cast<uint32_t>(16 + value.size())) + "data" +
         U32(type) + U32(0) + value;
}

std::string UdtaMeta(const std::string& items) {
  std::string hdlr = Box("hdlr", Zeros(25));
  return Box("udta", Box("meta", U32(0) + hdlr + Box("ilst", items)));
}

std::string Ispe(uint32_t w, uint32_t h) { return Box("ispe", U32(0) + U32(w) + U32(h)); }

struct TFixture {
  testsupport::TempDir dir;
  std::string Write(const std::string& bytes) {
    std::string path = dir.file("f.mp4");
    testsupport::WriteFileBytes(path, bytes);
    return path;
  }
};

}  // namespace

TEST(TMediaInfoMP4, BrandsTellTheMediaKind) {
  struct {
    const char* brand;
    int32_t kind;
    bool accepted;
  } cases[] = {{"mp42", 0, true}, {"qt  ", 0, true}, {"M4A ", 1, true}, {"dash", 1, true}, {"heic", 2, true},
               {"mif1", 2, true}, {"avif", 2, true}, {"crx ", 2, true}, {"isom", 0, true}, {"M4Ax", 1, true},
               {"3gp4", 0, true}, {"qtxx", 0, true}, {"isml", 0, true}, {"abcd", 3, false}};
  TFixture f;
  for (const auto& c : cases) {
    TMediaInfoMP4 r;
    EXPECT_EQ(r.GetData(f.Write(Ftyp(c.brand) + Zeros(16))), c.accepted) << c.brand;
    EXPECT_EQ(r.MediaKind, c.kind) << c.brand;
    EXPECT_EQ(r.MajorBrand, c.brand);
  }
}

TEST(TMediaInfoMP4, RefusesWhatIsNoBoxFile) {
  TFixture f;
  TMediaInfoMP4 r;
  EXPECT_FALSE(r.GetData(f.dir.file("missing.mp4")));
  EXPECT_FALSE(r.GetData(f.Write(Box("moov", Zeros(40)))));      // no leading ftyp
  EXPECT_FALSE(r.GetData(f.Write(Ftyp("mp42").substr(0, 20))));  // under 24 bytes
  EXPECT_FALSE(r.GetData(f.dir.str()));                          // a folder
  std::string fifo = f.dir.file("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(r.GetData(fifo));  // returns at once instead of waiting for a writer
}

TEST(TMediaInfoMP4, AudioFileDurationChannelsRateAndTags) {
  TFixture f;
  std::string items = DataItem(
                          "\xA9"
                          "ART",
                          1, "Artist Ä") +
                      DataItem(
                          "\xA9"
                          "nam",
                          1, "Title") +
                      DataItem("trkn", 0, U16(0) + U16(3) + U16(12) + U16(0)) +
                      DataItem("disk", 0, U16(0) + U16(1) + U16(0)) + DataItem("gnre", 0, U16(18)) +
                      DataItem(
                          "\xA9"
                          "cmt",
                          1, "c");
  std::string file = Ftyp("M4A ") +
                     Box("moov", Mvhd(44100, 441000) + Box("trak", Tkhd(0, 0, 0x0100) + Stbl(AudioStsd(2, 16, 44100))) +
                                     UdtaMeta(items)) +
                     Box("mdat", Zeros(1000));
  TMediaInfoMP4 r;
  ASSERT_TRUE(r.GetData(f.Write(file)));
  EXPECT_EQ(r.MediaKind, 1);
  EXPECT_DOUBLE_EQ(r.DurationExact, 10.0);
  EXPECT_EQ(r.Duration, 10);
  EXPECT_EQ(r.AudioChannels, aicStereo);
  EXPECT_EQ(r.AudioSampleRate, 44100);
  EXPECT_EQ(r.Artist, "Artist Ä");
  EXPECT_EQ(r.Title, "Title");
  EXPECT_EQ(r.Track, "3/12");
  EXPECT_EQ(r.DiscNumber, "1");
  EXPECT_EQ(r.Genre, "Rock");
  EXPECT_EQ(r.Comment, "c");
  EXPECT_EQ(r.MediaDataSize, 1000u);
  EXPECT_EQ(r.Bitrate, 1);  // 1000 bytes over 10 s = 0.8 kbit/s, rounded half up

  TMediaInfoMP4 noMeta;
  noMeta.ReadMetaData = false;
  ASSERT_TRUE(noMeta.GetData(f.dir.file("f.mp4")));
  EXPECT_EQ(noMeta.Artist, "");
  EXPECT_FALSE(noMeta.ReadMetaData);  // survives the reset
}

TEST(TMediaInfoMP4, VideoSizeRotationFrameRateAndBitrate) {
  TFixture f;
  std::string file = Ftyp("isom") +
                     Box("moov", Mvhd(1000, 10000) + Box("trak", Tkhd(1920, 1080, 0, 0xFF) + Stbl(Stsz(300)))) +
                     Box("mdat", Zeros(1250000));
  TMediaInfoMP4 r;
  ASSERT_TRUE(r.GetData(f.Write(file)));
  EXPECT_EQ(r.Width, 1080);  // the matrix turns the picture by a quarter
  EXPECT_EQ(r.Height, 1920);
  EXPECT_DOUBLE_EQ(r.VideoFramesPerSecond, 30.0);
  EXPECT_EQ(r.Bitrate, 1000);
  EXPECT_EQ(r.CurrentTrackKind, 0);
}

TEST(TMediaInfoMP4, HeifSpatialExtentsAndPixelDepth) {
  TFixture f;
  std::string ipco = Ispe(4032, 3024) + Ispe(512, 384) + Ispe(4032, 3024) + Box("pixi", U32(0) + "\x03\x08\x08\x08");
  std::string file = Ftyp("heic") + Box("meta", U32(0) + Box("hdlr", Zeros(25)) + Box("iprp", Box("ipco", ipco))) +
                     Box("mdat", Zeros(32));
  TMediaInfoMP4 r;
  r.ReadMetaData = false;
  ASSERT_TRUE(r.GetData(f.Write(file)));
  EXPECT_EQ(r.MediaKind, 2);
  // Without a primary item ("pitm") no image is named: neither the largest
  // extent, the last depth nor a count of the property boxes is a result.
  EXPECT_EQ(r.Width, 0);
  EXPECT_EQ(r.Height, 0);
  EXPECT_EQ(r.ImageCount, 0);
  EXPECT_EQ(r.ColorDepth, 0);
}

TEST(TMediaInfoMP4, GenreCodes) {
  EXPECT_EQ(TMediaInfoMP4::GetID3Genre(1), "Blues");
  EXPECT_EQ(TMediaInfoMP4::GetID3Genre(18), "Rock");
  EXPECT_EQ(TMediaInfoMP4::GetID3Genre(68), "Psychadelic");
  EXPECT_EQ(TMediaInfoMP4::GetID3Genre(80), "Hard Rock");
  EXPECT_EQ(TMediaInfoMP4::GetID3Genre(13), "Other");
  EXPECT_EQ(TMediaInfoMP4::GetID3Genre(0), "");
  EXPECT_EQ(TMediaInfoMP4::GetID3Genre(81), "");
}

TEST(TMediaInfoMP4, BrokenStructuresEndTheWalk) {
  TFixture f;
  // An item of size 0 ends the list instead of being read again and again.
  std::string zeroItem = U32(0) +
                         std::string(
                             "\xA9"
                             "nam") +
                         Zeros(16);
  std::string file = Ftyp("M4A ") + Box("moov", UdtaMeta(DataItem("\xA9"
                                                                  "ART",
                                                                  1, "A") +
                                                         zeroItem +
                                                         DataItem("\xA9"
                                                                  "nam",
                                                                  1, "late")));
  TMediaInfoMP4 r;
  ASSERT_TRUE(r.GetData(f.Write(file)));
  EXPECT_EQ(r.Artist, "A");
  EXPECT_EQ(r.Title, "");
  // A box claiming more than the file holds, or size 0, ends its level.
  EXPECT_TRUE(r.GetData(f.Write(Ftyp("mp42") + U32(0xFFFFFFF0) + "moov" + Zeros(40))));
  EXPECT_TRUE(r.GetData(f.Write(Ftyp("mp42") + U32(1) + "mdat" + U64(~0ull) + Zeros(40))));
  EXPECT_EQ(r.Bitrate, 0);
}

TEST(TMediaInfoMP4, ManySmallBoxesAreWalkedInLinearTime) {
  // 200,000 tiny boxes inside moov: a walk that followed every child level to
  // the end of the file would need billions of box reads here.
  TFixture f;
  std::string traks;
  for (int i = 0; i < 200000; ++i) traks += Box("trak", "");
  TMediaInfoMP4 r;
  ASSERT_TRUE(r.GetData(f.Write(Ftyp("mp42") + Box("moov", traks) + Zeros(24))));
}

TEST(TMediaInfoMP4, AFileThatCannotBeOpenedRaises) {
  TFixture f;
  std::string path = f.Write(Ftyp("mp42") + Zeros(16));
  TStreamOpener previous = SetStreamOpener([](const std::string&) { return std::unique_ptr<TStream>(); });
  TMediaInfoMP4 r;
  EXPECT_THROW(r.GetData(path), EStreamError);
  SetStreamOpener(previous);
  EXPECT_TRUE(r.GetData(path));
}

namespace {

// An audio sample entry of version 0 with its child boxes.
std::string AudioEntry(const std::string& format, uint16_t channels, uint16_t rate, const std::string& children) {
  return U32(static_cast<uint32_t>(36 + children.size())) + format + Zeros(8) + Zeros(8) + U16(channels) + U16(16) +
         Zeros(4) + U16(rate) + U16(0) + children;
}
std::string Stsd(const std::string& entry) { return Box("stsd", U32(0) + U32(1) + entry); }

// An esds box for an object type with its decoder specific info.
std::string Esds(uint8_t objectType, const std::string& specific) {
  std::string config = std::string(1, static_cast<char>(objectType)) + "\x15" + Zeros(11) + "\x05" +
                       static_cast<char>(specific.size()) + specific;
  std::string es = U16(1) + '\0' + "\x04" + static_cast<char>(config.size()) + config;
  return Box("esds", U32(0) + "\x03" + static_cast<char>(es.size()) + es);
}

std::string AlacConfig(uint8_t channels, uint32_t rate) {
  std::string c = Zeros(24);
  c[9] = static_cast<char>(channels);
  c.replace(20, 4, U32(rate));
  return Box("alac", U32(0) + c);
}

std::string TkhdId(uint32_t id, uint16_t volume) {
  std::string t = Tkhd(0, 0, volume);
  t.replace(8 + 4 + 8, 4, U32(id));
  return t;
}
std::string Mdhd(uint32_t timescale) { return Box("mdhd", U32(0) + Zeros(8) + U32(timescale) + U32(0) + Zeros(4)); }

std::string AudioTrak(uint32_t id, uint32_t timescale, const std::string& entry) {
  return Box("trak", TkhdId(id, 0x0100) + Box("mdia", Mdhd(timescale) + Box("minf", Box("stbl", Stsd(entry)))));
}

}  // namespace

TEST(TMediaInfoMP4, DecoderConfigurationsNameChannelsRatesAndCodec) {
  struct {
    const char* name;
    std::string entry;
    uint32_t timescale;
    int32_t rate;
    TAudioInfoChannels channels;
    const char* codec;
  } cases[] = {
      // AAC-LC at 96 kHz, mono: the entry's rate field holds 0 and its count 2.
      {"aac96", AudioEntry("mp4a", 2, 0, Esds(0x40, "\x10\x08")), 96000, 96000, aicMono, "AAC"},
      // 5.1 at 48 kHz (channel configuration 6).
      {"aac51", AudioEntry("mp4a", 2, 48000, Esds(0x40, "\x11\xB0")), 48000, 48000, aicMultiChannel, "AAC"},
      {"alac", AudioEntry("alac", 2, 0, AlacConfig(1, 192000)), 192000, 192000, aicMono, "ALAC"},
      // No configuration that names a rate: the track's timescale.
      {"opus", AudioEntry("Opus", 2, 0, Box("dOps", std::string("\x00\x06", 2) + Zeros(9))), 48000, 48000,
       aicMultiChannel, "Opus"},
      {"mp3", AudioEntry("mp4a", 2, 44100, Esds(0x6B, "")), 44100, 44100, aicStereo, "MP3"},
  };
  TFixture f;
  for (const auto& c : cases) {
    TMediaInfoMP4 r;
    ASSERT_TRUE(r.GetData(f.Write(Ftyp("M4A ") + Box("moov", Mvhd(1000, 3000) + AudioTrak(1, c.timescale, c.entry)))))
        << c.name;
    EXPECT_EQ(r.AudioSampleRate, c.rate) << c.name;
    EXPECT_EQ(r.AudioChannels, c.channels) << c.name;
    EXPECT_EQ(r.AudioCodec, c.codec) << c.name;
  }
}

TEST(TMediaInfoMP4, FragmentedFilesAndBrands) {
  TFixture f;
  const std::string moov = Box("moov", Mvhd(1000, 0) + AudioTrak(1, 1000, AudioEntry("mp4a", 2, 44100, "")) +
                                           Box("mvex", Box("trex", U32(0) + U32(1) + U32(1) + U32(100) + Zeros(8))));
  // Ten samples of the default 100 from decode time 0, then four of 200 each.
  const std::string first =
      Box("moof", Box("traf", Box("tfhd", U32(0) + U32(1)) + Box("tfdt", U32(0x01000000) + U64(0)) +
                                  Box("trun", U32(0) + U32(10))));
  const std::string second =
      Box("moof", Box("traf", Box("tfhd", U32(0x08) + U32(1) + U32(50)) +
                                  Box("trun", U32(0x100) + U32(4) + U32(200) + U32(200) + U32(200) + U32(200))));
  TMediaInfoMP4 r;
  ASSERT_TRUE(r.GetData(f.Write(Ftyp("M4A ") + moov + first + Box("mdat", Zeros(100)) + second)));
  EXPECT_DOUBLE_EQ(r.DurationExact, 1.8);
  EXPECT_EQ(r.Duration, 2);

  // The movie extends header names the whole play time, in the movie's scale.
  const std::string withMehd = Box("moov", Mvhd(1000, 0) + Box("mvex", Box("mehd", U32(0) + U32(2500))));
  ASSERT_TRUE(r.GetData(f.Write(Ftyp("M4A ") + withMehd + first)));
  EXPECT_DOUBLE_EQ(r.DurationExact, 2.5);

  for (const char* brand : {"M4B ", "M4P ", "f4a "}) {
    ASSERT_TRUE(r.GetData(f.Write(Ftyp(brand) + Zeros(16)))) << brand;
    EXPECT_EQ(r.MediaKind, 1) << brand;
  }
  ASSERT_TRUE(r.GetData(f.Write(Ftyp("f4v ") + Zeros(16))));
  EXPECT_EQ(r.MediaKind, 0);
}

TEST(TMediaInfoMP4, ABoxSmallerThanItsHeaderEndsItsLevel) {
  TFixture f;
  TMediaInfoMP4 r;
  ASSERT_TRUE(r.GetData(f.Write(Ftyp("M4A ") + U32(4) + "junk" + Box("moov", Mvhd(1000, 5000)) + Zeros(24))));
  EXPECT_EQ(r.DurationExact, 0);
  ASSERT_TRUE(r.GetData(f.Write(Ftyp("M4A ") + Box("free", "") + Box("moov", Mvhd(1000, 5000)) + Zeros(24))));
  EXPECT_DOUBLE_EQ(r.DurationExact, 5.0);
}

TEST(TMediaInfoMP4, FirstAudioTrackAndTheVideoTracksOwnFrameRate) {
  TFixture f;
  // Two sound tracks: the first one's format is reported.
  TMediaInfoMP4 r;
  ASSERT_TRUE(r.GetData(
      f.Write(Ftyp("M4A ") +
              Box("moov", Mvhd(1000, 3000) + AudioTrak(1, 48000, AudioEntry("mp4a", 2, 48000, Esds(0x40, "\x11\x90"))) +
                              AudioTrak(2, 22050, AudioEntry("mp4a", 1, 22050, Esds(0x40, "\x13\x88")))))));
  EXPECT_EQ(r.AudioSampleRate, 48000);
  EXPECT_EQ(r.AudioChannels, aicStereo);

  // 100 frames in 4 s of the video's own timescale (12800 per second) beside
  // a chapter track that makes the movie 5 s long: 25 frames per second.
  const auto videoTrak = [](uint32_t timescale, uint32_t duration, uint32_t samples) {
    std::string mdhd = Box("mdhd", U32(0) + Zeros(8) + U32(timescale) + U32(duration) + Zeros(4));
    return Box("trak", Tkhd(320, 240, 0) + Box("mdia", mdhd + Box("minf", Box("stbl", Stsz(samples)))));
  };
  ASSERT_TRUE(r.GetData(f.Write(Ftyp("isom") + Box("moov", Mvhd(1000, 5000) + videoTrak(12800, 51200, 100) +
                                                               Box("trak", Tkhd(0, 0, 0) + Stbl(Stsz(3)))))));
  EXPECT_DOUBLE_EQ(r.VideoFramesPerSecond, 25.0);
  EXPECT_DOUBLE_EQ(r.DurationExact, 5.0);
}

// A fragmented file's moov holds empty sample tables: the video track's
// samples and their durations come from the fragments (trun, with the
// defaults of tfhd or else trex), beside a sound track's fragments.
TEST(TMediaInfoMP4, FragmentedVideoTakesItsFrameRateFromTheFragments) {
  std::string videoTkhd = Tkhd(320, 240, 0);
  videoTkhd.replace(8 + 4 + 8, 4, U32(2));
  const std::string moov =
      Box("moov", Mvhd(1000, 0) + AudioTrak(1, 44100, AudioEntry("mp4a", 2, 44100, "")) +
                      Box("trak", videoTkhd + Box("mdia", Mdhd(15360) + Box("minf", Box("stbl", Stsz(0))))) +
                      Box("mvex", Box("trex", U32(0) + U32(1) + U32(1) + U32(1024) + Zeros(8)) +
                                      Box("trex", U32(0) + U32(2) + U32(1) + U32(512) + Zeros(8))));
  const auto traf = [](uint32_t track, const std::string& tfhdRest, uint32_t tfhdFlags, const std::string& trun) {
    return Box("traf", Box("tfhd", U32(tfhdFlags) + U32(track) + tfhdRest) + trun);
  };
  const std::string sound = traf(1, "", 0, Box("trun", U32(0) + U32(43)));
  struct TCase {
    const char* Name;
    std::string Fragments;
    double Rate;
  };
  const TCase cases[] = {
      // 60 samples of trex's 512 in 15360 per second.
      {"trexDefault",
       Box("moof", sound + traf(2, "", 0, Box("trun", U32(0) + U32(30)))) +
           Box("moof", traf(2, "", 0, Box("trun", U32(0x205) + U32(30) + U32(0) + U32(0) + Zeros(4 * 30))) + sound),
       30.0},
      // tfhd's default duration (flag 0x08, behind a base data offset).
      {"tfhdDefault", Box("moof", traf(2, U64(0) + U32(1024), 0x09, Box("trun", U32(0) + U32(10)))), 15.0},
      // Durations of their own: the samples over their durations, the first
      // sample counted as long as the second (it holds the delay before the
      // first picture, as ffmpeg writes it).
      {"sampleDurations",
       Box("moof", traf(2, "", 0, Box("trun", U32(0x100) + U32(4) + U32(810) + U32(1024) + U32(1024) + U32(1024)))),
       15.0},
      // 8 samples of 512 + 512 + 768 + 5 × 512.
      {"durationsAcrossFragments",
       Box("moof", traf(2, "", 0, Box("trun", U32(0x100) + U32(3) + U32(810) + U32(512) + U32(768)))) +
           Box("moof", traf(2, "", 0, Box("trun", U32(0) + U32(5)))),
       8 * 15360.0 / 4352},
      // A run that claims more samples than its box holds counts those it holds.
      {"shortRun", Box("moof", traf(2, "", 0, Box("trun", U32(0x300) + U32(1000000) + U32(768) + U32(9) + U32(768)))),
       20.0},
      // Only sound in the fragments: no frame rate.
      {"soundOnly", Box("moof", sound), 0.0},
  };
  TFixture f;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TMediaInfoMP4 r;
    ASSERT_TRUE(r.GetData(f.Write(Ftyp("isom") + moov + c.Fragments + Box("mdat", Zeros(64)))));
    EXPECT_DOUBLE_EQ(r.VideoFramesPerSecond, c.Rate);
    EXPECT_EQ(r.Width, 320);
  }
}

namespace {

// A run of samples of one duration, as a time-to-sample entry counts them.
struct TSampleRun {
  uint32_t Samples;
  uint32_t Duration;
};

// A visual sample entry of the given picture size, in its sample description.
std::string VisualStsd(uint16_t width, uint16_t height) {
  const std::string entry = Zeros(24) + U16(width) + U16(height) + Zeros(50);
  return Box("stsd", U32(0) + U32(1) + U32(static_cast<uint32_t>(8 + entry.size())) + "avc1" + entry);
}

// A picture track of the given id, size and timescale whose time-to-sample
// table holds the runs (none in a fragmented file's moov); sampleEntry stands
// before that table.
std::string PictureTrak(uint32_t id, uint16_t width, uint16_t height, uint32_t timescale,
                        const std::vector<TSampleRun>& runs, const std::string& sampleEntry = {}) {
  std::string tkhd = Tkhd(width, height, 0);
  tkhd.replace(8 + 4 + 8, 4, U32(id));
  std::string stts = U32(0) + U32(static_cast<uint32_t>(runs.size()));
  uint32_t samples = 0;
  for (const TSampleRun& r : runs) {
    stts += U32(r.Samples) + U32(r.Duration);
    samples += r.Samples;
  }
  return Box("trak", tkhd + Box("mdia", Mdhd(timescale) +
                                            Box("minf", Box("stbl", sampleEntry + Box("stts", stts) + Stsz(samples)))));
}

// The runs of a track as one fragment of sample durations.
std::string PictureFragment(uint32_t id, const std::vector<TSampleRun>& runs) {
  std::string entries;
  uint32_t samples = 0;
  for (const TSampleRun& r : runs) {
    for (uint32_t i = 0; i < r.Samples; ++i) entries += U32(r.Duration);
    samples += r.Samples;
  }
  return Box("moof", Box("traf", Box("tfhd", U32(0) + U32(id)) + Box("trun", U32(0x100) + U32(samples) + entries)));
}

}  // namespace

// The frame rate is the picture track's samples over their durations, the
// first sample counted as long as the second, from the sample table or from
// the fragments alike.
TEST(TMediaInfoMP4, AFileReadsTheSameFragmentedOrNot) {
  struct TCase {
    const char* Name;
    std::vector<TSampleRun> Runs;
    double Rate;
  };
  const TCase cases[] = {
      // ffmpeg's constant rate behind AAC sound: the first sample holds the
      // sound's delay.
      {"constantWithDelay", {{1, 810}, {99, 512}}, 30.0},
      // 60 frames at 30 per second, then 60 at 10 (ffmpeg's timestamps).
      {"variable", {{60, 512}, {20, 1536}, {1, 1024}, {1, 2048}, {37, 1536}, {1, 512}}, 120 * 15360.0 / 121856},
      {"firstShorter", {{1, 300}, {9, 1024}}, 15.0},
      {"oneSample", {{1, 3072}}, 5.0},
  };
  TFixture f;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TMediaInfoMP4 whole, fragmented;
    ASSERT_TRUE(whole.GetData(
        f.Write(Ftyp("isom") + Box("moov", Mvhd(1000, 8000) + PictureTrak(1, 320, 240, 15360, c.Runs)) + Zeros(24))));
    EXPECT_NEAR(whole.VideoFramesPerSecond, c.Rate, 1e-9);
    ASSERT_TRUE(fragmented.GetData(f.Write(Ftyp("isom") +
                                           Box("moov", Mvhd(1000, 0) + PictureTrak(1, 320, 240, 15360, {}) +
                                                           Box("mvex", Box("trex", U32(0) + U32(1) + Zeros(16)))) +
                                           PictureFragment(1, c.Runs) + Box("mdat", Zeros(64)))));
    EXPECT_NEAR(fragmented.VideoFramesPerSecond, c.Rate, 1e-9);
    EXPECT_EQ(fragmented.Width, whole.Width);
  }
}

// Two picture tracks: the size and the frame rate come from the same track,
// the first, as ffprobe's first video stream and mediainfo's first video
// track, fragmented or not, whichever track's fragments come first.
TEST(TMediaInfoMP4, TwoPictureTracksGiveSizeAndRateOfOneTrack) {
  const std::vector<TSampleRun> first = {{50, 512}};    // 25 per second at 12800
  const std::vector<TSampleRun> second = {{30, 1536}};  // 10 per second at 15360
  TFixture f;
  TMediaInfoMP4 whole;
  ASSERT_TRUE(whole.GetData(f.Write(
      Ftyp("isom") +
      Box("moov", Mvhd(1000, 5000) + PictureTrak(1, 640, 480, 12800, first) + PictureTrak(2, 320, 240, 15360, second)) +
      Zeros(24))));
  const std::string moov =
      Box("moov", Mvhd(1000, 0) + PictureTrak(1, 640, 480, 12800, {}) + PictureTrak(2, 320, 240, 15360, {}) +
                      Box("mvex", Box("trex", U32(0) + U32(1) + Zeros(16)) + Box("trex", U32(0) + U32(2) + Zeros(16))));
  for (const bool firstTrackFirst : {true, false}) {
    SCOPED_TRACE(firstTrackFirst);
    const std::string fragments = firstTrackFirst ? PictureFragment(1, first) + PictureFragment(2, second)
                                                  : PictureFragment(2, second) + PictureFragment(1, first);
    TMediaInfoMP4 fragmented;
    ASSERT_TRUE(fragmented.GetData(f.Write(Ftyp("isom") + moov + fragments + Box("mdat", Zeros(64)))));
    EXPECT_EQ(fragmented.Width, whole.Width);
    EXPECT_EQ(fragmented.Height, whole.Height);
    EXPECT_DOUBLE_EQ(fragmented.VideoFramesPerSecond, whole.VideoFramesPerSecond);
  }
  EXPECT_EQ(whole.Width, 640);
  EXPECT_EQ(whole.Height, 480);
  EXPECT_DOUBLE_EQ(whole.VideoFramesPerSecond, 25.0);
  // A small picture track behind the film, a thumbnail at one frame a
  // second, changes neither, nor does its sample entry's size.
  TMediaInfoMP4 thumbnail;
  ASSERT_TRUE(thumbnail.GetData(
      f.Write(Ftyp("isom") +
              Box("moov", Mvhd(1000, 2000) + PictureTrak(1, 320, 240, 15360, {{60, 512}}, VisualStsd(320, 240)) +
                              PictureTrak(2, 64, 64, 1000, {{2, 1000}}, VisualStsd(64, 64))) +
              Zeros(24))));
  EXPECT_EQ(thumbnail.Width, 320);
  EXPECT_EQ(thumbnail.Height, 240);
  EXPECT_DOUBLE_EQ(thumbnail.VideoFramesPerSecond, 30.0);
}

// Smooth Streaming's brand names its sound files as its films: a file of
// that brand with a sound track and no picture track is sound, which the
// audio reader reads and the video reader does not take for a picture of
// 0×0, as ffprobe and mediainfo find AAC and no video in it. With a picture
// track, or with no track, it stays a film.
TEST(TMediaInfoMP4, SmoothStreamingSoundIsSound) {
  TFixture f;
  const std::string aac = AudioTrak(1, 44100, AudioEntry("mp4a", 2, 44100, Esds(0x40, "\x12\x10")));
  const std::string mvex = Box("mvex", Box("trex", U32(0) + U32(1) + U32(1) + U32(1024) + Zeros(8)));
  const std::string fragment = Box("moof", Box("traf", Box("tfhd", U32(0) + U32(1)) + Box("trun", U32(0) + U32(431))));
  const std::string sound = Ftyp("isml") + Box("moov", Mvhd(1000, 0) + aac + mvex) + fragment + Box("mdat", Zeros(64));
  TMediaInfoMP4 r;
  ASSERT_TRUE(r.GetData(f.Write(sound)));
  EXPECT_EQ(r.MediaKind, 1);
  EXPECT_EQ(r.AudioSampleRate, 44100);
  EXPECT_EQ(r.AudioCodec, "AAC");
  EXPECT_DOUBLE_EQ(r.DurationExact, 431.0 * 1024 / 44100);

  const std::string file = f.dir.file("a.ismv");
  testsupport::WriteFileBytes(file, sound);
  TAudioInfo audio;
  ASSERT_TRUE(audio.GetAudioData(file));
  EXPECT_EQ(audio.Format, aifM4A);
  EXPECT_EQ(audio.SampleRate, 44100);
  EXPECT_EQ(audio.Channels, aicStereo);
  EXPECT_EQ(audio.Codec, "AAC");
  EXPECT_DOUBLE_EQ(audio.DurationExact, 431.0 * 1024 / 44100);
  TVideoInfo video;
  EXPECT_FALSE(video.GetVideoData(file));
  EXPECT_EQ(video.Width, 0);
  EXPECT_EQ(video.Height, 0);
  EXPECT_EQ(video.DurationExact, 0);

  // A film of that brand, and one whose sound comes first.
  for (const std::string& moov : {Box("moov", Mvhd(1000, 2000) + PictureTrak(2, 320, 240, 15360, {{60, 512}}) + aac),
                                  Box("moov", Mvhd(1000, 2000) + aac + PictureTrak(2, 320, 240, 15360, {{60, 512}}))}) {
    testsupport::WriteFileBytes(file, Ftyp("isml") + moov + Zeros(24));
    ASSERT_TRUE(r.GetData(file));
    EXPECT_EQ(r.MediaKind, 0);
    ASSERT_TRUE(video.GetVideoData(file));
    EXPECT_EQ(video.Width, 320);
    EXPECT_EQ(video.Height, 240);
  }
  // Sound of an audio brand gives no picture either.
  testsupport::WriteFileBytes(file, Ftyp("M4A ") + Box("moov", Mvhd(1000, 2000) + aac) + Zeros(24));
  EXPECT_FALSE(video.GetVideoData(file));
  EXPECT_EQ(video.DurationExact, 0);
}

namespace {

// A media handler box; QuickTime names its component type before the kind.
std::string Hdlr(const std::string& kind, bool quickTime = false) {
  return Box("hdlr", U32(0) + (quickTime ? "mhlr" : U32(0)) + kind + Zeros(12) + std::string(1, '\0'));
}

// A track as writers make it: its header, then the media's header, handler
// and sample table.
std::string HandledTrak(const std::string& tkhd, const std::string& hdlr, uint32_t timescale, const std::string& stbl) {
  return Box("trak", tkhd + Box("mdia", Mdhd(timescale) + hdlr + Box("minf", Box("stbl", stbl))));
}

// AAC at 8 kHz, mono (object type 2, rate index 11, one channel), as a
// telephone's voice recorder writes it.
std::string VoiceTrak(bool quickTime = false) {
  return HandledTrak(TkhdId(1, 0x0100), Hdlr("soun", quickTime), 8000,
                     Stsd(AudioEntry("mp4a", 1, 8000, Esds(0x40, "\x15\x88"))));
}

// H.264 pictures of 320×240 at 30 per second.
std::string PictureHandledTrak(const std::string& handler = "vide", uint16_t width = 320, uint16_t height = 240) {
  std::string tkhd = Tkhd(width, height, 0);
  tkhd.replace(8 + 4 + 8, 4, U32(2));
  return HandledTrak(tkhd, Hdlr(handler), 15360,
                     VisualStsd(320, 240) + Box("stts", U32(0) + U32(1) + U32(60) + U32(512)) + Stsz(60));
}

}  // namespace

// The tracks tell a film from a sound file, whatever the brand names: a file
// of the ISO family without a picture track is no video, and its sound is
// read; a file without a sound track is no sound file. A film reads as
// before. Where no track can be found, the brand still tells.
TEST(TMediaInfoMP4, TracksTellFilmFromSoundWhateverTheBrand) {
  struct TCase {
    const char* Name;
    const char* Brand;
    const char* FileName;
    std::string Tracks;
    bool Video;  // the video reader takes it, at 320×240 and 30 frames a second
    bool Sound;  // the audio reader takes it, as AAC at 8 kHz, mono
    int32_t Kind;
  };
  const std::string voice = VoiceTrak();
  const TCase cases[] = {
      {"voice3gp", "3gp4", "voice.3gp", voice, false, true, 1},
      {"voice3g2", "3g2a", "voice.3g2", voice, false, true, 1},
      {"quickTimeSound", "qt  ", "sound.mov", VoiceTrak(true), false, true, 1},
      {"f4vSound", "f4v ", "sound.f4v", voice, false, true, 1},
      {"isomSound", "isom", "sound.mp4", voice, false, true, 1},
      {"iso5Sound", "iso5", "sound.mp4", voice, false, true, 1},
      {"mp42Sound", "mp42", "sound.mp4", voice, false, true, 1},
      {"m4vSound", "M4V ", "sound.m4v", voice, false, true, 1},
      {"ismvSound", "isml", "sound.ismv", voice, false, true, 1},
      {"m4aSound", "M4A ", "sound.m4a", voice, false, true, 1},
      // Pictures alone: a film, no sound file, whatever the brand.
      {"ismvPictures", "isml", "video.ismv", PictureHandledTrak(), true, false, 0},
      {"isomPictures", "isom", "video.mp4", PictureHandledTrak(), true, false, 0},
      {"3gpPictures", "3gp4", "video.3gp", PictureHandledTrak(), true, false, 0},
      // A film with sound, either first.
      {"isomFilm", "isom", "film.mp4", PictureHandledTrak() + voice, true, true, 0},
      {"movFilm", "qt  ", "film.mov", VoiceTrak(true) + PictureHandledTrak(), true, true, 0},
      {"3gpFilm", "3gp4", "film.3gp", voice + PictureHandledTrak(), true, true, 0},
      // Only a chapter text track: neither.
      {"textOnly", "isom", "text.mp4", HandledTrak(TkhdId(1, 0), Hdlr("text"), 1000, Stsz(2)), false, false, 0},
  };
  TFixture f;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string file = f.dir.file(c.FileName);
    testsupport::WriteFileBytes(file,
                                Ftyp(c.Brand) + Box("moov", Mvhd(1000, 2000) + c.Tracks) + Box("mdat", Zeros(4000)));
    TMediaInfoMP4 r;
    ASSERT_TRUE(r.GetData(file));
    EXPECT_EQ(r.MediaKind, c.Kind);
    EXPECT_EQ(r.HasVideoTrack, c.Video);
    EXPECT_EQ(r.HasAudioTrack, c.Sound);

    TVideoInfo video;
    EXPECT_EQ(video.GetVideoData(file), c.Video);
    EXPECT_EQ(video.Width, c.Video ? 320 : 0);
    EXPECT_EQ(video.Height, c.Video ? 240 : 0);
    EXPECT_DOUBLE_EQ(video.FramesPerSecond, c.Video ? 30.0 : 0.0);
    EXPECT_DOUBLE_EQ(video.DurationExact, c.Video ? 2.0 : 0.0);
    EXPECT_EQ(video.Format, c.Video ? vifMP4 : vifUnknown);

    TAudioInfo audio;
    EXPECT_EQ(audio.GetAudioData(file), c.Sound);
    EXPECT_EQ(audio.Format, c.Sound ? aifM4A : aifUnknow);
    EXPECT_EQ(audio.Codec, c.Sound ? "AAC" : "Unknown");
    EXPECT_EQ(audio.SampleRate, c.Sound ? 8000 : 0);
    EXPECT_EQ(audio.Channels, c.Sound ? aicMono : aicUnknown);
    EXPECT_DOUBLE_EQ(audio.DurationExact, c.Sound ? 2.0 : 0.0);
    // 4000 bytes over 2 s.
    EXPECT_EQ(audio.BitRate, c.Sound ? 16 : 0);
  }
}

// A file whose tracks cannot be found (its movie box holds none, or is cut
// off before their headers) is what its brand names: a film's brand gives a
// video without a picture size and no sound; a sound brand's, sound and no
// video.
TEST(TMediaInfoMP4, WithoutTracksTheBrandTells) {
  struct TCase {
    const char* Brand;
    bool Video;
    bool Sound;
  };
  const TCase cases[] = {{"isom", true, false}, {"3gp4", true, false}, {"qt  ", true, false}, {"M4A ", false, true}};
  const std::string mvhd = Mvhd(1000, 2000);
  // A track box that claims more than the file holds, its header cut off.
  const std::string cut = U32(static_cast<uint32_t>(8 + mvhd.size() + 200)) + "moov" + mvhd + U32(200) + "trak" +
                          U32(100) + "tkhd" + Zeros(40);
  TFixture f;
  const std::string file = f.dir.file("cut.bin");
  for (const TCase& c : cases) {
    for (const std::string& moov : {Box("moov", mvhd) + Zeros(24), cut}) {
      SCOPED_TRACE(std::string(c.Brand) + (moov == cut ? " cut" : " empty"));
      testsupport::WriteFileBytes(file, Ftyp(c.Brand) + moov);
      TMediaInfoMP4 r;
      ASSERT_TRUE(r.GetData(file));
      EXPECT_EQ(r.TrackCount, 0);
      TVideoInfo video;
      EXPECT_EQ(video.GetVideoData(file), c.Video);
      EXPECT_EQ(video.Width, 0);
      EXPECT_DOUBLE_EQ(video.DurationExact, c.Video ? 2.0 : 0.0);
      TAudioInfo audio;
      EXPECT_EQ(audio.GetAudioData(file), c.Sound);
      EXPECT_DOUBLE_EQ(audio.DurationExact, c.Sound ? 2.0 : 0.0);
    }
  }
}

// A track's handler names its media where its header does not: sound whose
// header gives no volume and whose sample entry is no MPEG-4 audio, and
// pictures whose header gives no size.
TEST(TMediaInfoMP4, HandlersNameTheTracksMedia) {
  TFixture f;
  const std::string alac =
      HandledTrak(TkhdId(1, 0), Hdlr("soun"), 44100, Stsd(AudioEntry("alac", 2, 44100, AlacConfig(2, 44100))));
  TMediaInfoMP4 r;
  ASSERT_TRUE(r.GetData(f.Write(Ftyp("isom") + Box("moov", Mvhd(1000, 2000) + alac) + Zeros(24))));
  EXPECT_EQ(r.TrackCount, 1);
  EXPECT_TRUE(r.HasAudioTrack);
  EXPECT_FALSE(r.HasVideoTrack);
  EXPECT_EQ(r.MediaKind, 1);

  const std::string sizeless = HandledTrak(TkhdId(2, 0), Hdlr("vide", true), 600, Stsz(10));
  ASSERT_TRUE(
      r.GetData(f.Write(Ftyp("qt  ") + Box("moov", Mvhd(1000, 2000) + VoiceTrak(true) + sizeless) + Zeros(24))));
  EXPECT_EQ(r.TrackCount, 2);
  EXPECT_TRUE(r.HasAudioTrack);
  EXPECT_TRUE(r.HasVideoTrack);
  EXPECT_EQ(r.MediaKind, 0);
  TVideoInfo video;
  EXPECT_TRUE(video.GetVideoData(f.dir.file("f.mp4")));
  EXPECT_DOUBLE_EQ(video.DurationExact, 2.0);
  // A handler box too short to name its media names none, though the bytes
  // behind it would.
  const std::string shortHandler = Box("trak", Box("mdia", Mdhd(1000) + Box("hdlr", U32(0) + U32(0)) + "vide"));
  ASSERT_TRUE(r.GetData(f.Write(Ftyp("isom") + Box("moov", Mvhd(1000, 2000) + shortHandler) + Zeros(24))));
  EXPECT_EQ(r.TrackCount, 0);
  EXPECT_FALSE(r.HasVideoTrack);
}
