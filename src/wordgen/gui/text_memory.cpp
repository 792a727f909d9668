#include "wordgen/gui/text_memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>

#include "foundation/number_format.h"
#include "foundation/paths.h"
#include "foundation/str_transform.h"
#include "foundation/text_files.h"
#include "text/text_store.h"

namespace {

constexpr int32_t kTextTooLargeToCount = 133;
constexpr int32_t kTextTooLargeForSyllableList = 135;
constexpr uint64_t kUnknown = std::numeric_limits<uint64_t>::max();

uint64_t SaturatedSum(uint64_t a, uint64_t b) { return a > kUnknown - b ? kUnknown : a + b; }

uint64_t SaturatedProduct(uint64_t a, uint64_t b) { return b != 0 && a > kUnknown / b ? kUnknown : a * b; }

// The address space the process takes now, from /proc/self/statm.
uint64_t AddressSpaceUsed() {
  unsigned long pages = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%lu", &pages) != 1) pages = 0;
    std::fclose(f);
  }
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace

void TFieldLineCounter::Feed(std::string_view bytes) {
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    // A CR counts once the byte after it shows that no LF follows.
    if (FLast == '\r' && c != '\n') ++FBreaks;
    if (c == '\n') {
      ++FBreaks;
    } else if (FBeforeLast == 0xE2 && FLast == 0x80 && c == 0xA9) {
      ++FBreaks;  // U+2029 PARAGRAPH SEPARATOR
    } else if (FBeforeLast == 0xEF && FLast == 0xB7 && (c == 0x90 || c == 0x91)) {
      ++FBreaks;  // U+FDD0 and U+FDD1, the frame marks
    }
    FBeforeLast = FLast;
    FLast = c;
  }
}

uint64_t TFieldLineCounter::Finish() {
  if (FLast == '\r') ++FBreaks;
  FLast = FBeforeLast = 0;
  return FBreaks;
}

TTextFileShape ScanTextFileShape(const std::string& fileName) {
  TTextFileShape shape;
  TFieldLineCounter lines;
  ForEachFilePiece(fileName, [&](std::string_view piece) {
    shape.Bytes += piece.size();
    lines.Feed(piece);
  });
  shape.LineBreaks = lines.Finish();
  return shape;
}

uint64_t MemoryToLoadAndCount(const TTextFileShape& shape) {
  return SaturatedSum(SaturatedSum(SaturatedProduct(shape.Bytes, kFieldBytesPerFileByte),
                                   SaturatedProduct(SaturatedSum(shape.LineBreaks, 1), kFieldBytesPerLine)),
                      kFieldMemoryReserve);
}

uint64_t MemoryToShowCountTable(uint64_t rows, uint64_t shownBytes) {
  // The field's text in UTF-16 and its blocks, beside a piece of the text
  // on its way in.
  return SaturatedSum(SaturatedSum(SaturatedProduct(shownBytes, 3), SaturatedProduct(SaturatedSum(rows, 1), 200)),
                      kFieldMemoryReserve);
}

uint64_t MemAvailableOf(std::string_view meminfo) {
  constexpr std::string_view kKey = "MemAvailable:";
  size_t pos = 0;
  while (pos < meminfo.size()) {
    const size_t end = std::min(meminfo.find('\n', pos), meminfo.size());
    std::string_view line = meminfo.substr(pos, end - pos);
    pos = end + 1;
    if (!line.starts_with(kKey)) continue;
    line.remove_prefix(kKey.size());
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    uint64_t kilobytes = 0;
    size_t digits = 0;
    for (; digits < line.size() && line[digits] >= '0' && line[digits] <= '9'; ++digits)
      kilobytes = SaturatedSum(SaturatedProduct(kilobytes, 10), static_cast<uint64_t>(line[digits] - '0'));
    if (digits == 0) return kUnknown;
    return SaturatedProduct(kilobytes, 1024);
  }
  return kUnknown;
}

uint64_t MemoryAvailable() {
  uint64_t available = kUnknown;
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    const uint64_t used = AddressSpaceUsed();
    const auto allowed = static_cast<uint64_t>(limit.rlim_cur);
    available = allowed > used ? allowed - used : 0;
  }
  std::ifstream meminfo("/proc/meminfo");
  const std::string text((std::istreambuf_iterator<char>(meminfo)), std::istreambuf_iterator<char>());
  return std::min(available, MemAvailableOf(text));
}

std::string TextTooLargeText(const std::string& fileName, uint64_t bytes, TTextDestination destination) {
  const std::string size =
      FileSizeToStr(static_cast<int64_t>(std::min<uint64_t>(bytes, std::numeric_limits<int64_t>::max())), sizeTypeByte,
                    0, false, true, GlobalNumberFormat());
  const int32_t refusal =
      destination == TTextDestination::SyllableList ? kTextTooLargeForSyllableList : kTextTooLargeToCount;
  std::string text = StringReplaceFast(SprLocalText(refusal), "<N>", size);
  if (!fileName.empty()) text += "\n\n" + fileName;
  return text;
}
