// The video reader on hand-made containers: the leading-byte guess, the AVI,
// FLV, MPEG and Matroska readers with their edge cases, and the facade's
// aspect, bit rate and error handling.
#include "fileinfo/video_info.h"

#include <gtest/gtest.h>

#include <cstring>

#include "fileinfo/buffered_stream.h"
#include "fileinfo/matroska_video.h"
#include "fileinfo/video_containers.h"
#include "support/test_support.h"

namespace {

// Four bytes, low byte first, as the RIFF headers need.
std::string LE32(uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}
// The double's bit pattern, copied through memcpy and written most significant byte first.
std::string BE64Double(double d) {
  uint64_t bits;
  std::memcpy(&bits, &d, 8);
  std::string s;
  for (int i = 7; i >= 0; --i) s += static_cast<char>(bits >> (8 * i));
  return s;
}
// Zero-fills up to size and never shortens a longer string.
std::string Pad(std::string s, size_t size) {
  s.resize(std::max(s.size(), size), '\0');
  return s;
}

// Builds a RIFF "AVI " file with one hdrl list holding an avih chunk of 14 little-endian words, 56
// bytes as its size field says. afterHeader follows that chunk inside the same list, and the
// result is padded to 200 bytes.
std::string Avi(uint32_t usPerFrame, uint32_t frames, uint32_t w, uint32_t h, const std::string& afterHeader) {
  std::string avih = "avih" + LE32(56) + LE32(usPerFrame) + LE32(0) + LE32(0) + LE32(0) + LE32(frames) + LE32(0) +
                     LE32(1) + LE32(0) + LE32(w) + LE32(h) + std::string(16, '\0');
  std::string hdrl = "hdrl" + avih + afterHeader;
  return Pad("RIFF" + LE32(0) + "AVI " + "LIST" + LE32(static_cast<uint32_t>(hdrl.size())) + hdrl, 200);
}

// A zero byte and a one-byte length together form a two-byte big-endian key length, followed by
// the key, a zero type byte and the big-endian double; the length byte limits keys to under 256
// bytes.
std::string AmfKey(const std::string& key, double v) {
  return std::string(1, '\0') + static_cast<char>(key.size()) + key + '\0' + BE64Double(v);
}

// Builds a 13-byte header carrying flags, then one tag with an 11-byte header whose 24-bit
// big-endian size is the script's length, then the script, then 80 zero bytes.
std::string Flv(uint8_t flags, const std::string& script) {
  const uint32_t n = static_cast<uint32_t>(script.size());
  std::string tag = std::string("\x12", 1) + static_cast<char>(n >> 16) + static_cast<char>(n >> 8) +
                    static_cast<char>(n) + std::string(7, '\0');
  return Pad(std::string("FLV\x01", 4) + static_cast<char>(flags) + std::string("\0\0\0\x09\0\0\0\0", 8) + tag + script,
             13 + 11 + script.size() + 80);
}

// EBML helpers: an element of ID bytes and data with a one- to eight-byte size.
std::string El(const std::string& id, const std::string& data) {
  std::string size;
  const uint64_t n = data.size();
  // Sizes below 0x7F take one byte with the 0x80 marker. 0x7F itself goes to the long form,
  // because 0xFF, all value bits set, is the unknown size used further down. Longer data gets 0x01
  // and seven big-endian bytes.
  if (n < 0x7F) {
    size = std::string(1, static_cast<char>(0x80 | n));
  } else {
    size = std::string("\x01", 1);
    for (int i = 6; i >= 0; --i) size += static_cast<char>(n >> (8 * i));
  }
  return id + size + data;
}
// v big-endian in exactly bytes bytes, with higher bits dropped.
std::string UInt(uint64_t v, int bytes) {
  std::string s;
  for (int i = bytes - 1; i >= 0; --i) s += static_cast<char>(v >> (8 * i));
  return s;
}
const std::string kEBML("\x1A\x45\xDF\xA3", 4), kSegment("\x18\x53\x80\x67", 4), kInfo("\x15\x49\xA9\x66", 4),
    kTracks("\x16\x54\xAE\x6B", 4), kCluster("\x1F\x43\xB6\x75", 4), kSeekHead("\x11\x4D\x9B\x74", 4);

// One track entry whose nested children carry w and h as two-byte values, which the tests read
// back as Width and Height.
std::string VideoTrack(uint32_t w, uint32_t h) {
  return El("\xAE", El("\xD7", UInt(1, 1)) + El("\xE0", El("\xB0", UInt(w, 2)) + El("\xBA", UInt(h, 2))));
}

// An EBML header with a "webm" child, a segment around segmentContent, and 16 trailing zero bytes.
std::string Mkv(const std::string& segmentContent) {
  return El(kEBML, El("\x42\x82", "webm")) + El(kSegment, segmentContent) + std::string(16, '\0');
}

// Write stores bytes under name in the fixture's temporary directory and returns the path; reusing
// a name overwrites the file.
class VideoInfoTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = dir.file(name);
    testsupport::WriteFileBytes(path, bytes);
    return path;
  }
  testsupport::TempDir dir;
};

}  // namespace

TEST_F(VideoInfoTest, GuessByLeadingBytes) {
  struct TCase {
    std::string Bytes;
    TVideoInfoFormat Expected;
  };
  // Each lead is zero-padded to 32 bytes. RIFF counts only with the AVI form type, ftyp only with
  // the listed brands, and an all-zero start is unknown.
  const TCase cases[] = {
      {kEBML, vifMKV},
      {".RMF", vifRM},
      {std::string("\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x77\xAA\x77\x62\xCE\x6C", 16), vifWMV},
      {"FLV", vifFLV},
      {"OggS", vifOGV},
      {"RIFFxxxxAVI ", vifAVI},
      {"RIFFxxxxWAVE", vifUnknown},
      {std::string("\0\0\0\x18", 4) + "ftypisom", vifMP4},
      {std::string("\0\0\0\x18", 4) + "ftypqt  ", vifMP4},
      {std::string("\0\0\0\x18", 4) + "ftyp3gp5", vifMP4},
      {std::string("\0\0\0\x18", 4) + "ftypavc1", vifUnknown},
      // Smooth Streaming's fragmented film (.ismv); a brand that starts alike is none.
      {std::string("\0\0\0\x18", 4) + "ftypisml", vifMP4},
      {std::string("\0\0\0\x18", 4) + "ftypismx", vifUnknown},
      {std::string("\0\0\x01\xBA", 4), vifMPG},
      {std::string("\0\0\0\0", 4), vifUnknown},
      {"XYZ", vifUnknown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Bytes);
    EXPECT_EQ(GuessVideoInfoFormat(Write("guess", Pad(c.Bytes, 32))), c.Expected);
  }
  // A valid EBML lead in a 19-byte file is still unknown, while the same lead in 32 bytes above is
  // Matroska.
  EXPECT_EQ(GuessVideoInfoFormat(Write("short", Pad(kEBML, 19))), vifUnknown);
  // A missing file gives vifUnknown rather than a failure of its own.
  EXPECT_EQ(GuessVideoInfoFormat(dir.file("missing")), vifUnknown);
}

TEST_F(VideoInfoTest, AviMainHeaderAndOpenDML) {
  TVideoInfo info;
  ASSERT_TRUE(info.GetVideoData(Write("a.avi", Avi(40000, 250, 640, 480, ""))));
  EXPECT_EQ(info.Format, vifAVI);
  // 40000 µs per frame gives 1,000,000 / 40000 = 25 fps, and 250 frames last 250 / 25 = 10 s; 640
  // by 480 reduces to 4:3.
  EXPECT_DOUBLE_EQ(info.FramesPerSecond, 25);
  EXPECT_DOUBLE_EQ(info.DurationExact, 10);
  EXPECT_EQ(info.Duration, 10);
  EXPECT_EQ(info.Width, 640);
  EXPECT_EQ(info.AspectRatioStr, "4:3");

  // The extended header's frame count wins over the main header's.
  const std::string strl = "LIST" + LE32(8) + "strl" + "abcd";
  const std::string odml = "LIST" + LE32(16) + "odml" + "dmlh" + LE32(4) + LE32(500);
  ASSERT_TRUE(info.GetVideoData(Write("b.avi", Avi(40000, 250, 640, 480, strl + odml))));
  EXPECT_DOUBLE_EQ(info.DurationExact, 20);

  // A chunk that is no list ends the scan: the main header's count stays.
  ASSERT_TRUE(info.GetVideoData(Write("c.avi", Avi(40000, 250, 640, 480, "JUNK" + LE32(4) + "xxxx" + odml))));
  EXPECT_DOUBLE_EQ(info.DurationExact, 10);

  // A list whose size does not move forward ends the scan instead of looping.
  ASSERT_TRUE(info.GetVideoData(Write("d.avi", Avi(40000, 250, 640, 480, "LIST" + LE32(0) + "strl"))));
  // A size near 2^32 ends the scan the same way, keeping the main header's 10 s.
  ASSERT_TRUE(info.GetVideoData(Write("e.avi", Avi(40000, 250, 640, 480, "LIST" + LE32(0xFFFFFFF0u) + "strl"))));
  EXPECT_DOUBLE_EQ(info.DurationExact, 10);

  // 99 bytes of the 200-byte file are too few for the AVI reader called directly.
  EXPECT_FALSE(info.GetVideoDataFromAVI(Write("short.avi", Avi(40000, 250, 640, 480, "").substr(0, 99))));
}

TEST_F(VideoInfoTest, FlvScriptData) {
  TVideoInfo info;
  // A fixed 18-byte lead, then four keys: 12.5 s, 320 by 240, 29.97 fps.
  const std::string meta = std::string("\x02\x00\x0AonMetaData\x08\0\0\0\x04", 18) + AmfKey("duration", 12.5) +
                           AmfKey("width", 320) + AmfKey("height", 240) + AmfKey("framerate", 29.97);
  ASSERT_TRUE(info.GetVideoData(Write("a.flv", Flv(0x05, meta))));
  EXPECT_EQ(info.Format, vifFLV);
  EXPECT_DOUBLE_EQ(info.DurationExact, 12.5);
  EXPECT_EQ(info.Duration, 12);  // halves go to the even neighbour
  EXPECT_EQ(info.Width, 320);
  EXPECT_EQ(info.Height, 240);
  EXPECT_DOUBLE_EQ(info.FramesPerSecond, 29.97);

  // A script with no readable keys still succeeds, leaving Width 0.
  ASSERT_TRUE(info.GetVideoData(Write("b.flv", Flv(0x01, std::string(40, 'x')))));
  EXPECT_EQ(info.Width, 0);
  // Flags 0x00 and 0x02 lack the low bit that 0x05 and 0x01 share, and the FLV reader rejects
  // them.
  for (uint8_t flags : {0x00, 0x02}) EXPECT_FALSE(info.GetVideoDataFromFLV(Write("c.flv", Flv(flags, meta))));
}

TEST_F(VideoInfoTest, MpegSequenceHeadersBehindPackAndPesHeaders) {
  struct TCase {
    const char* Name;
    std::string Bytes;
    int32_t Width, Height;
    double Fps;
  };
  const std::string seq352 = std::string("\0\0\x01\xB3\x16\x01\x20\x13\xFF\xFF", 10);
  const std::string seq1366 = std::string("\0\0\x01\xB3\x55\x63\x00\x34\xFF\xFF", 10);
  // MPEG-1 pack header (8 bytes after the code), MPEG-1 PES header with a
  // time stamp; MPEG-2 pack header with 2 stuffing bytes and a PES header
  // with 5 bytes of header data.
  const std::string pack1 = std::string("\0\0\x01\xBA\x21\0\x01\0\x01\x80\0\x01", 12);
  const std::string pes1 = std::string("\0\0\x01\xE0\x01\x00\x21\0\x01\0\x01", 11);
  const std::string pack2 = std::string("\0\0\x01\xBA\x44\0\x04\0\x04\x01\x01\x89\xC3\xFA\xFF\xFF", 16);
  const std::string pes2 = std::string("\0\0\x01\xE0\x01\x00\x81\x80\x05\x21\0\x01\0\x01", 14);
  const std::string system = std::string("\0\0\x01\xBB\x00\x02\xAA\xBB", 8);
  // The sequence header is found bare, behind an MPEG-1 pack, system and PES header, and behind
  // the MPEG-2 ones. Eight zero bytes under the .mpg name still read as MPEG with no size or rate.
  const TCase cases[] = {
      {"es", seq352, 352, 288, 25},
      {"size1366", seq1366, 1366, 768, 29.97003},
      {"mpeg1", pack1 + system + pes1 + seq352, 352, 288, 25},
      {"mpeg2", pack2 + system + pes2 + seq1366, 1366, 768, 29.97003},
      {"zeros", std::string(8, '\0'), 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TVideoInfo info;
    // Each case gets 64 zero bytes after it.
    ASSERT_TRUE(info.GetVideoData(Write("v.mpg", Pad(c.Bytes, c.Bytes.size() + 64))));
    EXPECT_EQ(info.Format, vifMPG);
    EXPECT_EQ(info.Width, c.Width);
    EXPECT_EQ(info.Height, c.Height);
    EXPECT_DOUBLE_EQ(info.FramesPerSecond, c.Fps);
    // No case yields a bit rate.
    EXPECT_EQ(info.Bitrate, 0);
  }
  TVideoInfo cut;
  // 8 of the sequence header's 10 bytes, unpadded, make the MPEG reader fail.
  EXPECT_FALSE(cut.GetVideoDataFromMPG(Write("cut.mpg", seq352.substr(0, 8))));
}

TEST_F(VideoInfoTest, MatroskaDurationScaleAndTracks) {
  const std::string dur5000 = El("\x44\x89", BE64Double(5000.0));
  struct TCase {
    const char* Name;
    std::string Segment;
    double Duration;
    int32_t Width, Height;
  };
  // 5000 without a scale gives 5 s, so the value counts thousandths of a second, and a scale of 0
  // gives the same 5 s. A four-byte float duration is read too. Without Info, DurationExact is 0,
  // and without Tracks the size is 0.
  const TCase cases[] = {
      {"noScale", El(kInfo, dur5000) + El(kTracks, VideoTrack(1280, 720)), 5, 1280, 720},
      {"scale0", El(kInfo, El("\x2A\xD7\xB1", UInt(0, 1)) + dur5000), 5, 0, 0},
      {"float4", El(kInfo, El("\x44\x89", std::string("\x42\x7A\0\0", 4))), 0.0625, 0, 0},
      // The first video track gives the size, behind an audio track too.
      {"audioFirst",
       El(kTracks,
          El("\xAE", El("\xD7", UInt(1, 1)) + El("\xE1", El("\xB5", BE64Double(48000)))) + VideoTrack(640, 480)),
       0, 640, 480},
      {"voidBetweenEntries",
       El(kTracks,
          El("\xAE", El("\xD7", UInt(1, 1))) + El("\xEC", UInt(0, 3)) + VideoTrack(320, 240) + VideoTrack(1280, 720)),
       0, 320, 240},
      {"crcBeforeEntry", El(kTracks, El("\xBF", UInt(0, 4)) + VideoTrack(320, 240)), 0, 320, 240},
  };
  // voidBetweenEntries and crcBeforeEntry show that a void or CRC element between entries is
  // stepped over, and that of two video tracks the first, 320 by 240, wins.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TVideoInfo info;
    ASSERT_TRUE(info.GetVideoData(Write("m.webm", Mkv(c.Segment))));
    EXPECT_EQ(info.Format, vifMKV);
    EXPECT_DOUBLE_EQ(info.DurationExact, c.Duration);
    EXPECT_EQ(info.Width, c.Width);
    EXPECT_EQ(info.Height, c.Height);
  }
}

TEST_F(VideoInfoTest, MatroskaSeekHeadAndBlockCount) {
  // Info and Tracks behind a cluster of unknown size, found through the index.
  const std::string info = El(kInfo, El("\x44\x89", BE64Double(10000.0)));
  const std::string tracks = El(kTracks, VideoTrack(800, 600));
  const std::string voidEl = El("\xEC", std::string(4, '\0'));
  std::string seekHead;
  // One seek entry: an element ID and its 4-byte position.
  const auto seek = [](const std::string& id, uint64_t pos) {
    return El("\x4D\xBB", El("\x53\xAB", id) + El("\x53\xAC", UInt(pos, 4)));
  };
  // Positions relative to the segment's data: the seek head has a fixed size.
  const size_t headSize = El(kSeekHead, voidEl + seek(kInfo, 0) + seek(kTracks, 0)).size();
  seekHead = El(kSeekHead, voidEl + seek(kInfo, headSize) + seek(kTracks, headSize + info.size()));
  TVideoInfo v;
  ASSERT_TRUE(v.GetVideoData(Write("seek.mkv", Mkv(seekHead + info + tracks))));
  EXPECT_EQ(v.Width, 800);
  // 10000 in thousandths gives 10 s.
  EXPECT_DOUBLE_EQ(v.DurationExact, 10);

  std::string blocks;
  // 250 elements of one ID and 500 of another, 750 in all, each with a one-byte payload.
  for (int i = 0; i < 250; ++i) blocks += El("\xA3", "v");
  for (int i = 0; i < 500; ++i) blocks += El("\xA0", "a");
  const std::string file = Mkv(info + tracks + El(kCluster, blocks));
  ASSERT_TRUE(v.GetVideoData(Write("blocks.mkv", file)));
  // Without ReadFramesPerSecondMKV the blocks are not counted.
  EXPECT_DOUBLE_EQ(v.FramesPerSecond, 0);
  v.ReadFramesPerSecondMKV = true;
  ASSERT_TRUE(v.GetVideoData(Write("blocks.mkv", file)));
  // With it, 750 blocks over 10 s give 75, so both kinds count, and the flag survives the call.
  EXPECT_DOUBLE_EQ(v.FramesPerSecond, 75);
  EXPECT_TRUE(v.ReadFramesPerSecondMKV);

  // An element of unknown size (all value bits set) ends the walk.
  const std::string unknown = kCluster + std::string("\x01\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8);
  // Info placed behind the unknown-size cluster is never reached, so DurationExact, 10 in the
  // previous call, is 0 here.
  ASSERT_TRUE(v.GetVideoData(Write("unknown.mkv", Mkv(unknown + info))));
  EXPECT_DOUBLE_EQ(v.DurationExact, 0);

  // A 9-byte file fails the Matroska reader.
  EXPECT_FALSE(v.GetVideoDataFromMKV(Write("nine.mkv", Pad(kEBML, 9))));
  // Leading zero bits of one byte: 0 gives 8, and 0x1A, binary 00011010, gives 3.
  EXPECT_EQ(matroska_video::CountLeadingZeros(0), 8);
  EXPECT_EQ(matroska_video::CountLeadingZeros(0x1A), 3);
  // Big-endian; more than 8 bytes give 0.
  EXPECT_EQ(matroska_video::BytesToUInt(std::string("\x01\x02", 2)), 0x102u);
  EXPECT_EQ(matroska_video::BytesToUInt(std::string(9, '\x01')), 0u);
}

TEST_F(VideoInfoTest, FacadeExtensionsFallbackAspectAndBitrate) {
  const std::string avi = Avi(40000, 250, 1280, 720, "");
  // Whatever the extension — any letter case, none, unknown or even .mp4 — the AVI content is read
  // as AVI, and Tag set beforehand survives.
  for (const char* name : {"x.AVI", "x.avi", "x.Avi", "x.mp4", "noext", "x.unknown"}) {
    SCOPED_TRACE(name);
    TVideoInfo info;
    info.Tag = 7;
    ASSERT_TRUE(info.GetVideoData(Write(name, avi)));
    EXPECT_EQ(info.Format, vifAVI);
    EXPECT_EQ(info.Tag, 7);
    // The factor is the larger side over the smaller, so it stays 1280/720 in portrait, where only
    // AspectRatioStr turns to 9:16.
    EXPECT_NEAR(info.AspectRatioFactor, 1280.0 / 720, 1e-12);
    EXPECT_EQ(info.AspectRatioStr, "16:9");
  }
  TVideoInfo portrait(Write("p.avi", Avi(40000, 250, 720, 1280, "")));
  EXPECT_EQ(portrait.AspectRatioStr, "9:16");
  EXPECT_NEAR(portrait.AspectRatioFactor, 1280.0 / 720, 1e-12);

  // 10,485,760 bytes over 80 seconds: 1024 units of 1024 bits per second.
  TVideoInfo rate(Write("r.avi", Pad(Avi(40000, 2000, 64, 48, ""), 10485760)));
  EXPECT_EQ(rate.Bitrate, 1024);

  TVideoInfo none;
  // A 19-byte file with an unknown extension fails as vifUnknown. A missing file also fails, yet
  // Error stays empty.
  EXPECT_FALSE(none.GetVideoData(Write("tiny.xyz", std::string(19, 'x'))));
  EXPECT_EQ(none.Format, vifUnknown);
  EXPECT_FALSE(none.GetVideoData(dir.file("missing.avi")));
  EXPECT_TRUE(none.Error.empty());
}

TEST_F(VideoInfoTest, FileThatCannotBeOpenedReportsTheError) {
  const std::string path = Write("locked.avi", Avi(40000, 250, 64, 48, ""));
  // SetStreamOpener returns the previous opener. The replacement yields a null stream for any
  // path, so the file exists but cannot be opened.
  const TStreamOpener previous = SetStreamOpener([](const std::string&) { return std::unique_ptr<TStream>(); });
  TVideoInfo info;
  const bool ok = info.GetVideoData(path);
  // Restored right after the call, before the checks, so later tests open files normally.
  SetStreamOpener(previous);
  EXPECT_FALSE(ok);
  // rfind at position 0 checks that Error starts with "Error [".
  EXPECT_EQ(info.Error.rfind("Error [", 0), 0u) << info.Error;
}

TEST(VideoContainers, ByteConversions) {
  // Three big-endian bytes; fewer than three give 0.
  EXPECT_EQ(video_containers::BytesToUInt24(std::string("\x01\x02\x03", 3)), 0x010203u);
  EXPECT_EQ(video_containers::BytesToUInt24("ab"), 0u);
  // Eight bytes read at the given offset; with fewer than eight after it the result is 0.
  EXPECT_DOUBLE_EQ(video_containers::BytesToDouble("x" + BE64Double(2.5), 1), 2.5);
  EXPECT_DOUBLE_EQ(video_containers::BytesToDouble(BE64Double(2.5), 1), 0);
}

namespace {

// An MPEG-2 pack header and a PES packet with a presentation time stamp.
const std::string kPack2 = std::string("\0\0\x01\xBA\x44\0\x04\0\x04\x01\x01\x89\xC3\xFA\xFF\xFF", 16);
std::string Pes(uint8_t streamId, int64_t pts, size_t payload = 100) {
  std::string header = std::string("\x81\x80\x05", 3);
  // The 33-bit pts is spread over five bytes holding 3, 8, 7, 8 and 7 bits, with a marker in the
  // low bit of the first, third and fifth; 0x21 adds the first byte's fixed bits.
  header += static_cast<char>(0x21 | ((pts >> 29) & 0x0E));
  header += static_cast<char>((pts >> 22) & 0xFF);
  header += static_cast<char>(((pts >> 14) & 0xFE) | 1);
  header += static_cast<char>((pts >> 7) & 0xFF);
  header += static_cast<char>(((pts << 1) & 0xFE) | 1);
  // The 16-bit length counts the 8 header bytes and the payload: 108 with the default 100.
  const size_t length = header.size() + payload;
  return std::string("\0\0\x01", 3) + static_cast<char>(streamId) + static_cast<char>(length >> 8) +
         static_cast<char>(length & 0xFF) + header + std::string(payload, 'p');
}
// n bytes of 0xFF under a 16-bit length, which 60000 fits.
std::string PaddingPacket(size_t n) {
  return std::string("\0\0\x01\xBE", 4) + static_cast<char>(n >> 8) + static_cast<char>(n & 0xFF) +
         std::string(n, '\xFF');
}

}  // namespace

TEST_F(VideoInfoTest, ProgramStreamPlayTimeSpansItsTimeStamps) {
  std::string middle;
  // Eight packs, each followed by 60,000 bytes of padding, put about 480 KB between the first and
  // last time stamps.
  for (int i = 0; i < 8; ++i) middle += kPack2 + PaddingPacket(60000);
  struct TCase {
    const char* Name;
    std::string Bytes;
    double Duration;
  } cases[] = {
      // Audio ends last here; time stamps of both streams count.
      {"span", kPack2 + Pes(0xE0, 90000) + middle + kPack2 + Pes(0xC0, 990000) + kPack2 + Pes(0xE0, 540000), 10.0},
      // The 33-bit clock wraps between the two ends.
      {"wrap", kPack2 + Pes(0xE0, (int64_t{1} << 33) - 45000) + middle + kPack2 + Pes(0xE0, 45000), 1.0},
      // A file so short that both ends are one stretch.
      {"shortWrap", kPack2 + Pes(0xE0, (int64_t{1} << 33) - 9000) + kPack2 + Pes(0xC0, 81000), 1.0},
      // Damaged bytes between the packets: the walk finds the next pack.
      {"junk", kPack2 + Pes(0xE0, 0) + "\0\0\x01\x42junk" + kPack2 + Pes(0xE0, 180000), 2.0},
      // A video elementary stream has no time stamps.
      {"es", std::string("\0\0\x01\xB3\x16\x01\x20\x13\xFF\xFF", 10) + std::string(100, '\0'), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TVideoInfo info;
    ASSERT_TRUE(info.GetVideoData(Write("p.mpg", c.Bytes)));
    // At 90,000 ticks a second, "span" covers 990000 - 90000 = 900000 ticks, 10 s. "wrap" runs
    // from 2^33 - 45000 past the wrap to 45000, 90000 ticks or 1 s. "junk" covers 180000 ticks, 2
    // s.
    EXPECT_DOUBLE_EQ(info.DurationExact, c.Duration);
  }
}

TEST_F(VideoInfoTest, MatroskaInfiniteDurationIsNone) {
  TVideoInfo info;
  ASSERT_TRUE(info.GetVideoData(
      Write("inf.webm", Mkv(El(kInfo, El("\x44\x89", BE64Double(INFINITY))) + El(kTracks, VideoTrack(640, 360))))));
  // An infinite duration is reported as 0, both exact and whole, and no bit rate is derived from
  // it.
  EXPECT_EQ(info.DurationExact, 0);
  EXPECT_EQ(info.Duration, 0);
  EXPECT_EQ(info.Bitrate, 0);
}
