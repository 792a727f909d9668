// Whether a file's text can be loaded into a field of the window and counted
// in the memory the process may still take, decided before any of it is
// loaded. A text field holds every line as a block of its own, with a layout
// object once the field is resized, so the lines weigh as much as the bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/available_memory.h"

// Counts where a text field would begin a new line: LF, CR LF, a lone CR,
// and in UTF-8 the paragraph separator and the two frame marks a text
// document takes as block ends. The bytes may come split anywhere. A text in
// UTF-16 or UTF-32 counts its LF and CR here too (CR LF twice).
class TFieldLineCounter {
 public:
  void Feed(std::string_view bytes);
  // The number of line breaks fed; a CR at the very end counts.
  uint64_t Finish();

 private:
  uint64_t FBreaks = 0;
  unsigned char FLast = 0;        // the byte fed last
  unsigned char FBeforeLast = 0;  // the one before it
};

struct TTextFileShape {
  uint64_t Bytes = 0;
  uint64_t LineBreaks = 0;
};

// Reads the file once, a piece at a time. A missing file has no bytes;
// raises EFileError when the file cannot be read.
TTextFileShape ScanTextFileShape(const std::string& fileName);

// The most memory that loading a text of that shape into a field and then
// counting it takes at its peak, with room to spare: bytes per byte of the
// file and per line, as bench_window_memory measures them.
inline constexpr uint64_t kFieldBytesPerFileByte = 8;
inline constexpr uint64_t kFieldBytesPerLine = 800;
// Beside them: the count's tables, the allocator's arenas.
inline constexpr uint64_t kFieldMemoryReserve = uint64_t{64} << 20;
uint64_t MemoryToLoadAndCount(const TTextFileShape& shape);

// The refusal of a text too large for memory, with the text's size in bytes
// and the file's name on a line of its own (left out when empty).
std::string TextTooLargeText(const std::string& fileName, uint64_t bytes);
