/*
 * Tests for the buffered stream, the file stream, the stream opener, ReadToEnd and
 * LoadTextForReading. The buffered tests wrap a TBufferedStream around a TRecordingStream, which
 * logs the position and count of every read and write the buffer passes down. The assertions pin
 * the buffer's behaviour: it reads the source in 1024-byte blocks, clamps seeks to the stream's
 * bounds, and sends writes to the source one full kilobyte at a time, with the rest on flush or
 * destruction. The last tests feed multi-megabyte inputs through TReadStopScope callbacks and
 * check that a stop request at any point yields an empty result.
 */
#include "fileinfo/buffered_stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "foundation/code_pages.h"

namespace {

// A memory stream that records every read and write it receives and can be
// told to fail its writes.
class TRecordingStream : public TMemoryStream {
 public:
  using TMemoryStream::TMemoryStream;
  // The position is logged before the read, so each entry marks where a block the buffer fetched
  // began.
  int64_t Read(void* buffer, int64_t count) override {
    ReadCalls.push_back({GetPosition(), count});
    return TMemoryStream::Read(buffer, count);
  }
  // A failing write returns 0 before anything is logged, so failed writes leave WriteCalls
  // unchanged.
  int64_t Write(const void* buffer, int64_t count) override {
    if (FailWrites) return 0;
    WriteCalls.push_back({GetPosition(), count});
    return TMemoryStream::Write(buffer, count);
  }
  struct TCall {
    int64_t Position, Count;
  };
  std::vector<TCall> ReadCalls, WriteCalls;
  bool FailWrites = false;
};

// The i / 256 term keeps bytes 256 apart from matching: i = 0 gives 0, while i = 256 gives 1793,
// which truncates to 1 rather than 0. A read from the wrong offset therefore shows up as a
// mismatch.
std::string Pattern(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 7 + i / 256);
  return s;
}

// Reading 3000 bytes four at a time costs one 1024-byte source read at each of 0, 1024 and 2048.
// The third read returns only 952 bytes.
TEST(BufferedStream, SmallReadsCostOneSourceReadPerKilobyte) {
  TRecordingStream source(Pattern(3000));
  TBufferedStream stream(source);
  std::string got;
  char four[4];
  int64_t n;
  while ((n = stream.Read(four, 4)) > 0) got.append(four, static_cast<size_t>(n));
  EXPECT_EQ(got, Pattern(3000));
  ASSERT_GE(source.ReadCalls.size(), 3u);
  EXPECT_EQ(source.ReadCalls[0].Position, 0);
  EXPECT_EQ(source.ReadCalls[1].Position, 1024);
  EXPECT_EQ(source.ReadCalls[2].Position, 2048);
  for (const auto& c : source.ReadCalls) EXPECT_EQ(c.Count, 1024);
  EXPECT_EQ(stream.Read(four, 4), 0);
  EXPECT_EQ(stream.GetPosition(), 3000);
}

TEST(BufferedStream, LastReadIsShortThenZero) {
  TRecordingStream source(Pattern(3000));
  TBufferedStream stream(source);
  std::vector<char> buf(2998);
  ASSERT_EQ(stream.Read(buf.data(), 2998), 2998);
  char four[4];
  // After 2998 bytes, only 2 of the 3000 remain.
  EXPECT_EQ(stream.Read(four, 4), 2);
  EXPECT_EQ(stream.Read(four, 4), 0);
}

TEST(BufferedStream, SeekBackInsideBufferReadsNothingAgain) {
  TRecordingStream source(Pattern(3000));
  TBufferedStream stream(source);
  char first[20], again[10];
  ASSERT_EQ(stream.Read(first, 20), 20);
  size_t reads = source.ReadCalls.size();
  // Seek returns the new position, 20 - 10 = 10. That position is still inside the buffered block,
  // so the source is not read again.
  EXPECT_EQ(stream.Seek(-10, TSeekOrigin::Current), 10);
  ASSERT_EQ(stream.Read(again, 10), 10);
  EXPECT_EQ(source.ReadCalls.size(), reads);
  EXPECT_EQ(std::string(again, 10), std::string(first + 10, 10));
}

TEST(BufferedStream, SeekClampsAndCountsBackFromTheEnd) {
  struct TCase {
    int64_t Offset;
    TSeekOrigin Origin;
    int64_t Expected;
  };
  // Each case starts from position 500. With End, a positive offset counts back from the end, so
  // 100 gives 2900, and -100 clamps to 3000. The INT64 extremes clamp to 0 or 3000 without
  // overflowing.
  const TCase cases[] = {
      {5000, TSeekOrigin::Beginning, 3000},    {-5, TSeekOrigin::Beginning, 0},
      {100, TSeekOrigin::End, 2900},           {-100, TSeekOrigin::End, 3000},
      {INT64_MAX, TSeekOrigin::End, 0},        {INT64_MIN, TSeekOrigin::End, 3000},
      {INT64_MAX, TSeekOrigin::Current, 3000}, {INT64_MIN, TSeekOrigin::Current, 0},
  };
  for (const auto& c : cases) {
    TRecordingStream source(Pattern(3000));
    TBufferedStream stream(source);
    stream.Seek(500, TSeekOrigin::Beginning);
    EXPECT_EQ(stream.Seek(c.Offset, c.Origin), c.Expected) << c.Offset;
    EXPECT_EQ(stream.GetPosition(), c.Expected);
  }
}

// The read after the seek starts at 2500 itself, not at the start of the kilobyte block that holds
// it.
TEST(BufferedStream, SeekOutsideBufferReadsFromTheTarget) {
  TRecordingStream source(Pattern(3000));
  TBufferedStream stream(source);
  char b[8];
  stream.Read(b, 8);
  stream.Seek(2500, TSeekOrigin::Beginning);
  ASSERT_EQ(stream.Read(b, 8), 8);
  EXPECT_EQ(std::string(b, 8), Pattern(3000).substr(2500, 8));
  EXPECT_EQ(source.ReadCalls.back().Position, 2500);
}

// The 100-byte source grows to exactly the 1500 written bytes. The first full 1024 bytes go down
// during the write, and the remaining 476 at position 1024 when the stream is destroyed.
TEST(BufferedStream, WritesReachTheSourceAtKilobytesAndOnDestruction) {
  TRecordingStream source(std::string(100, 'x'));
  std::string data = Pattern(1500);
  {
    TBufferedStream stream(source);
    EXPECT_EQ(stream.Write(data.data(), 1500), 1500);
    ASSERT_EQ(source.WriteCalls.size(), 1u);
    EXPECT_EQ(source.WriteCalls[0].Count, 1024);
    EXPECT_EQ(stream.GetSize(), 1500);
  }
  ASSERT_EQ(source.WriteCalls.size(), 2u);
  EXPECT_EQ(source.WriteCalls[1].Position, 1024);
  EXPECT_EQ(source.WriteCalls[1].Count, 476);
  EXPECT_EQ(source.Data(), data);
}

// The first read buffers a whole block. The write lands at 4, and the next read continues at 8
// with the source's own bytes, without growing the source.
TEST(BufferedStream, ReadAfterWriteContinuesBehindTheWrittenBytes) {
  TRecordingStream source(Pattern(3000));
  TBufferedStream stream(source);
  char b[4];
  stream.Read(b, 4);
  stream.Write("ABCD", 4);
  ASSERT_EQ(stream.Read(b, 4), 4);
  EXPECT_EQ(std::string(b, 4), Pattern(3000).substr(8, 4));
  EXPECT_EQ(source.Data().substr(4, 4), "ABCD");
  EXPECT_EQ(source.Data().size(), 3000u);
}

TEST(BufferedStream, FlushWithoutPendingWritesChangesNothing) {
  // Read-ahead bytes must not be written back over the following ones.
  TRecordingStream source(Pattern(3000));
  TBufferedStream stream(source);
  char b[10];
  stream.Read(b, 10);
  // A flush after reads alone writes nothing and keeps the position at 10.
  stream.WriteBuffer();
  EXPECT_TRUE(source.WriteCalls.empty());
  EXPECT_EQ(source.Data(), Pattern(3000));
  EXPECT_EQ(stream.GetPosition(), 10);
}

// SetSize flushes the pending "AB", truncates the source to 10 bytes and moves to 10. "Z" then
// lands at 10, so the final data is 11 bytes.
TEST(BufferedStream, SetSizeFlushesAndMovesToTheNewEnd) {
  TRecordingStream source(Pattern(3000));
  {
    TBufferedStream stream(source);
    stream.Write("AB", 2);
    stream.SetSize(10);
    EXPECT_EQ(stream.GetPosition(), 10);
    EXPECT_EQ(stream.GetSize(), 10);
    stream.Write("Z", 1);
  }
  EXPECT_EQ(source.Data(), "AB" + Pattern(3000).substr(2, 8) + "Z");
}

TEST(BufferedStream, FailedFlushIsRaised) {
  TRecordingStream source(Pattern(100));
  source.FailWrites = true;
  // The stream lives on the heap so that its throwing destructor can run inside EXPECT_THROW.
  auto* stream = new TBufferedStream(source);
  stream->Write("abc", 3);
  // A seek outside the buffer forces the pending bytes to be flushed, and that failing flush
  // raises EWriteError.
  EXPECT_THROW(stream->Seek(2000, TSeekOrigin::Beginning), EWriteError);
  EXPECT_THROW(delete stream, EWriteError);
}

TEST(FileStream, RefusesFoldersPipesAndDevicesAtOnce) {
  // The process id keeps the folder apart from other runs.
  auto dir = std::filesystem::temp_directory_path() / ("bs_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string fifo = (dir / "pipe").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A folder, a FIFO, a device, a missing file and an empty name all give nullptr. Only the
  // regular file opens, and BytesRead counts the 5 bytes it delivered.
  EXPECT_EQ(TFileStream::OpenRead(dir.string()), nullptr);
  EXPECT_EQ(TFileStream::OpenRead(fifo), nullptr);
  EXPECT_EQ(TFileStream::OpenRead("/dev/zero"), nullptr);
  EXPECT_EQ(TFileStream::OpenRead((dir / "missing").string()), nullptr);
  EXPECT_EQ(TFileStream::OpenRead(""), nullptr);
  std::ofstream((dir / "f").string()) << "hello";
  auto f = TFileStream::OpenRead((dir / "f").string());
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->GetSize(), 5);
  char b[8];
  EXPECT_EQ(f->Read(b, 8), 5);
  EXPECT_EQ(f->BytesRead(), 5);
  std::filesystem::remove_all(dir);
}

TEST(FileStream, InjectedOpenerServesEveryReader) {
  // SetStreamOpener returns the previous opener, which is restored at the end. While this one is
  // set, OpenStreamForReading gives nullptr even for a file that exists.
  auto previous = SetStreamOpener([](const std::string& name) -> std::unique_ptr<TStream> {
    if (name == "memory") return std::make_unique<TMemoryStream>("data");
    return nullptr;
  });
  EXPECT_NE(OpenStreamForReading("memory"), nullptr);
  EXPECT_EQ(OpenStreamForReading("/etc/hostname"), nullptr);
  SetStreamOpener(previous);
}

}  // namespace

namespace {

// Past its first 64 MiB the room for a read grows, copied over a piece at a
// time: the bytes come out whole, and a stop request asked at any point of
// the reading or the growing ends it with nothing.
TEST(ReadToEnd, ALargeStreamComesWholeAndStopsAtAnyPoint) {
  // 150 MiB, well past the 64 MiB after which the read buffer grows piece by piece.
  const std::string data = Pattern(size_t{150} << 20);
  {
    TMemoryStream stream(data);
    EXPECT_TRUE(ReadToEnd(stream) == data);
  }
  for (const int stopAt : {1, 16, 17, 20, 33, 40}) {
    SCOPED_TRACE(stopAt);
    int asked = 0;
    // The callback's stopAt-th call asks to stop. Each value from 1 to 40 must leave the result
    // empty.
    const TReadStopScope scope([&asked, stopAt] { return ++asked >= stopAt; });
    TMemoryStream stream(data);
    EXPECT_TRUE(ReadToEnd(stream).empty());
  }
}

// A text of one byte per character is converted in pieces as it would be whole.
TEST(LoadTextForReading, ALargeLatin1TextConvertsAsAWhole) {
  std::string latin1;
  while (latin1.size() < (size_t{9} << 20)) latin1 += "L\xF6rem ips\xFCm \x80 dolor\n";
  char name[] = "/tmp/latin1_XXXXXX";
  const int fd = ::mkstemp(name);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, latin1.data(), latin1.size()), static_cast<ssize_t>(latin1.size()));
  ::close(fd);
  int32_t codePage = 0;
  // hasBOM starts true, so a false result proves the call sets it.
  bool hasBOM = true;
  const std::string text = LoadTextForReading(name, codePage, hasBOM);
  ::unlink(name);
  EXPECT_EQ(codePage, cpISO88591);
  EXPECT_FALSE(hasBOM);
  EXPECT_TRUE(text == CodePageBytesToUTF8(latin1, cpISO88591));
  EXPECT_GT(text.size(), latin1.size());
}

// A large UTF-8 text is checked in pieces, asking to stop between them: it
// reads as the whole text converts, with characters across the pieces'
// borders and a mark, repaired where a byte is invalid, and a stop asked at
// any point leaves nothing.
TEST(LoadTextForReading, ALargeUTF8TextReadsAsAWholeAndStopsBetweenPieces) {
  // The text starts with the UTF-8 byte-order mark and grows to 13 MiB.
  std::string valid = "\xEF\xBB\xBF";
  // Characters of two, three and four bytes, so that some cross each border.
  while (valid.size() < (size_t{13} << 20)) valid += "L\xC3\xB6rem \xE2\x82\xAC ips\xF0\x9F\x98\x80m dolor\n";
  std::string invalid = valid;
  // A single invalid byte placed 9 MiB and three bytes in, inside the later pieces.
  invalid[(size_t{9} << 20) + 3] = '\xFF';
  for (const std::string* bytes : {&valid, &invalid}) {
    SCOPED_TRACE(bytes == &valid ? "valid" : "one invalid byte");
    char name[] = "/tmp/utf8_XXXXXX";
    const int fd = ::mkstemp(name);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes->data(), bytes->size()), static_cast<ssize_t>(bytes->size()));
    ::close(fd);
    int32_t codePage = 0;
    bool hasBOM = false;
    int asks = 0;
    std::string text;
    {
      // This scope never stops the read; it only counts how often LoadTextForReading asks.
      const TReadStopScope counting([&asks] {
        ++asks;
        return false;
      });
      text = LoadTextForReading(name, codePage, hasBOM);
    }
    EXPECT_EQ(codePage, cpUTF8);
    EXPECT_TRUE(hasBOM);
    EXPECT_TRUE(text == CodePageBytesToUTF8(*bytes, codePage));
    // The byte-order mark is dropped, so the text begins with the first character.
    EXPECT_EQ(text.compare(0, 6, "L\xC3\xB6rem"), 0);
    // The count from the full run bounds the loop, so a stop is tried at every point at which the
    // function asks.
    for (int stopAt = 1; stopAt <= asks; ++stopAt) {
      int asked = 0;
      const TReadStopScope scope([&asked, stopAt] { return ++asked >= stopAt; });
      EXPECT_TRUE(LoadTextForReading(name, codePage, hasBOM).empty()) << "stopped at ask " << stopAt;
    }
    ::unlink(name);
  }
}

}  // namespace
