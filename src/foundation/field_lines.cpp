#include "foundation/field_lines.h"

void TFieldLineCounter::EndLine() {
  FLongest = std::max(FLongest, FLineBytes);
  FLongestUnits = std::max(FLongestUnits, FLineUnits);
  FLineBytes = 0;
  FLineUnits = 0;
}

void TFieldLineCounter::Feed(std::string_view bytes) {
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    // A CR counts once the byte after it shows that no LF follows.
    if (FLast == '\r' && c != '\n') ++FBreaks;
    // A character's first byte begins its units: one, or two beyond U+FFFF.
    const uint64_t units = (c & 0xC0) == 0x80 ? 0 : c >= 0xF0 ? 2 : 1;
    FUnits += units;
    if (c == '\n' || c == '\r') {
      if (c == '\n') ++FBreaks;
      EndLine();
    } else if ((FBeforeLast == 0xE2 && FLast == 0x80 && c == 0xA9) ||
               (FBeforeLast == 0xEF && FLast == 0xB7 && (c == 0x90 || c == 0x91))) {
      // U+2029 PARAGRAPH SEPARATOR and U+FDD0, U+FDD1, the frame marks: their
      // first two bytes were taken for the line's.
      ++FBreaks;
      FLineBytes -= 2;
      FLineUnits -= 1;
      EndLine();
    } else {
      if (FBeforeLast == 0xE2 && FLast == 0x80 && c == 0xA8) ++FSeparators;  // U+2028 LINE SEPARATOR
      ++FLineBytes;
      FLineUnits += units;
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
