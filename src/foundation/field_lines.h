// The lines a text field makes of a UTF-8 text, counted as the text streams by.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

// Counts where a text field begins a new block: LF, CR LF, a lone CR, the
// paragraph separator U+2029 and the frame marks U+FDD0 and U+FDD1, in UTF-8
// text split anywhere; and the line separators U+2028, each of which breaks
// a line inside its block (VT, FF and NEL break nothing). The field lays a
// block out whole, with every line its separators make, and keeps its text
// in UTF-16 units: the units are counted too.
class TFieldLineCounter {
 public:
  void Feed(std::string_view bytes);
  // The number of block ends fed; a CR at the very end counts.
  uint64_t Finish();
  // The bytes and the UTF-16 units of the longest block fed, its line
  // separators included, its block ends not.
  uint64_t LongestLine() const { return std::max(FLongest, FLineBytes); }
  uint64_t LongestLineUnits() const { return std::max(FLongestUnits, FLineUnits); }
  // The line separators fed, in all blocks.
  uint64_t LineSeparators() const { return FSeparators; }
  // The UTF-16 units of the text fed, block ends included (a CR LF is two).
  uint64_t Units() const { return FUnits; }

 private:
  void EndLine();

  uint64_t FBreaks = 0;
  uint64_t FSeparators = 0;
  uint64_t FUnits = 0;
  uint64_t FLineBytes = 0;
  uint64_t FLineUnits = 0;
  uint64_t FLongest = 0;
  uint64_t FLongestUnits = 0;
  unsigned char FLast = 0;        // the byte fed last
  unsigned char FBeforeLast = 0;  // the one before it
};
