// The lines a text field makes of a UTF-8 text, counted as the text streams by.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

// Counts where a text field begins a new block: LF, CR LF, a lone CR, the
// paragraph separator U+2029 and the frame marks U+FDD0 and U+FDD1, in UTF-8
// text split anywhere. (A line separator U+2028 breaks a line inside its
// block; VT, FF and NEL break nothing.)
class TFieldLineCounter {
 public:
  void Feed(std::string_view bytes);
  // The number of block ends fed; a CR at the very end counts.
  uint64_t Finish();
  // The bytes of the longest line fed between LF and CR (the rarer block
  // ends count as bytes of their lines).
  uint64_t LongestLine() const { return std::max(FLongest, FLineBytes); }

 private:
  uint64_t FBreaks = 0;
  uint64_t FLineBytes = 0;
  uint64_t FLongest = 0;
  unsigned char FLast = 0;        // the byte fed last
  unsigned char FBeforeLast = 0;  // the one before it
};
