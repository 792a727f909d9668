#include "wordgen/gui/text_memory.h"

#include <algorithm>
#include <limits>

#include "foundation/number_format.h"
#include "foundation/paths.h"
#include "foundation/str_transform.h"
#include "foundation/text_files.h"
#include "text/text_store.h"

namespace {

constexpr int32_t kTextTooLargeForMemory = 133;
constexpr uint64_t kUnknown = std::numeric_limits<uint64_t>::max();

uint64_t SaturatedSum(uint64_t a, uint64_t b) { return a > kUnknown - b ? kUnknown : a + b; }

uint64_t SaturatedProduct(uint64_t a, uint64_t b) { return b != 0 && a > kUnknown / b ? kUnknown : a * b; }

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

std::string TextTooLargeText(const std::string& fileName, uint64_t bytes) {
  const std::string size =
      FileSizeToStr(static_cast<int64_t>(std::min<uint64_t>(bytes, std::numeric_limits<int64_t>::max())), sizeTypeByte,
                    0, false, true, GlobalNumberFormat());
  std::string text = StringReplaceFast(SprLocalText(kTextTooLargeForMemory), "<N>", size);
  if (!fileName.empty()) text += "\n\n" + fileName;
  return text;
}
