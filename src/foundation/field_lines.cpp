#include "foundation/field_lines.h"

void TFieldLineCounter::Feed(std::string_view bytes) {
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    // A CR counts once the byte after it shows that no LF follows.
    if (FLast == '\r' && c != '\n') ++FBreaks;
    if (c == '\n' || c == '\r') {
      FLongest = std::max(FLongest, FLineBytes);
      FLineBytes = 0;
    } else {
      ++FLineBytes;
    }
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
