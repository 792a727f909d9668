/*
 * Stores texts either in a list of blocks that start at 4 KiB and double up to 1 MiB, or, when a
 * text is too long or the block numbers run out, in a list of separate strings. A reference packs
 * the length, block and position, so View finds the bytes without any lookup. The inline Add in
 * the header falls back to AddToNewBlock, which calls Reserve when it needs a new block. AddParts
 * and Part build on Add and View. A copy duplicates every block at the same index, so references
 * taken from the source read the same text in the copy.
 */
#include "foundation/string_arena.h"

#include <algorithm>
#include <cstring>

namespace {

// The largest length of a reference marks a long text, whose index in the
// list of long texts stands in the lower 40 bits.
constexpr int kPosBits = TStringArena::kPosBits;
constexpr int kChunkBits = 20;
constexpr int kLengthShift = TStringArena::kLengthShift;
constexpr uint64_t kPosMask = (uint64_t{1} << kPosBits) - 1;
constexpr uint64_t kChunkMask = (uint64_t{1} << kChunkBits) - 1;
// All 24 length bits set: an inline text never has this length, because texts this long are sent
// to FLong.
constexpr uint64_t kLongMarker = (uint64_t{1} << 24) - 1;
constexpr size_t kMaxChunk = size_t{1} << kPosBits;  // 1 MiB
// Small stores stay small: blocks start at 4 KiB and double.
constexpr size_t kFirstChunk = 4096;

static_assert(kLengthShift == kPosBits + kChunkBits);
// A text kept inline always fits a fresh block of at most 1 MiB, so positions stay within 20 bits.
static_assert(TStringArena::kInlineMax <= kMaxChunk / 4);

}  // namespace

TStringArena::TStringArena(const TStringArena& other) { *this = other; }

TStringArena& TStringArena::operator=(const TStringArena& other) {
  // Without this guard, clearing FChunks would destroy the very blocks about to be copied.
  if (this == &other) return *this;
  FChunks.clear();
  FChunkSizes = other.FChunkSizes;
  for (size_t i = 0; i < other.FChunks.size(); ++i) {
    FChunks.push_back(std::make_unique_for_overwrite<char[]>(FChunkSizes[i]));
    std::memcpy(FChunks.back().get(), other.FChunks[i].get(), FChunkSizes[i]);
  }
  FUsedInLast = other.FUsedInLast;
  FLong = other.FLong;
  FBytesAdded = other.FBytesAdded;
  FLastShared = other.FLastShared;
  return *this;
}

char* TStringArena::Reserve(size_t length, uint64_t& chunk, uint64_t& pos) {
  // Example: the last block is 4096 bytes with 4000 used; a 200-byte text opens an 8192-byte
  // block, and the old block's 96 free bytes stay unused.
  if (FChunks.empty() || FUsedInLast + length > FChunkSizes.back()) {
    size_t size = FChunkSizes.empty() ? kFirstChunk : std::min<size_t>(FChunkSizes.back() * 2, kMaxChunk);
    while (size < length) size *= 2;
    FChunks.push_back(std::make_unique_for_overwrite<char[]>(size));
    FChunkSizes.push_back(static_cast<uint32_t>(size));
    FUsedInLast = 0;
  }
  chunk = FChunks.size() - 1;
  pos = FUsedInLast;
  FUsedInLast += length;
  return FChunks.back().get() + pos;
}

TArenaStr TStringArena::AddToNewBlock(std::string_view text) {
  // No other reference is 0, since a stored text has a length of at least 1 in the top bits.
  if (text.empty()) return 0;
  FBytesAdded += text.size();
  // Blocks are numbered in 20 bits; a store that fills them all (1 TiB of
  // texts) keeps the rest as long texts.
  if (text.size() > kMaxChunk / 4 || text.size() >= kLongMarker || FChunks.size() > kChunkMask) {
    FLong.emplace_back(text);
    return (kLongMarker << kLengthShift) | (FLong.size() - 1);
  }
  uint64_t chunk = 0;
  uint64_t pos = 0;
  std::memcpy(Reserve(text.size(), chunk, pos), text.data(), text.size());
  return (static_cast<uint64_t>(text.size()) << kLengthShift) | (chunk << kPosBits) | pos;
}

TArenaStr TStringArena::AddShared(std::string_view text) {
  // Only the last shared text is compared, so "a", "b", "a" stores "a" twice.
  if (FLastShared != 0 && View(FLastShared) == text) return FLastShared;
  FLastShared = Add(text);
  return FLastShared;
}

TArenaStr TStringArena::AddParts(std::initializer_list<std::string_view> parts) {
  std::string packed;
  bool any = false;
  for (std::string_view part : parts) {
    any = any || !part.empty();
    // Lengths as base-128 numbers, seven bits a byte, the high bit for "more".
    size_t length = part.size();
    do {
      // Example: length 300 gives the bytes 0xAC and 0x02; a length of 0 still writes one byte,
      // 0x00.
      packed += static_cast<char>((length & 0x7F) | (length > 0x7F ? 0x80 : 0));
      length >>= 7;
    } while (length > 0);
  }
  if (!any) return 0;
  for (std::string_view part : parts) packed.append(part);
  return Add(packed);
}

std::string_view TStringArena::Part(TArenaStr ref, size_t count, size_t k) const {
  const std::string_view packed = View(ref);
  if (packed.empty() || k >= count) return {};
  size_t pos = 0;
  size_t offset = 0;
  size_t length = 0;
  // count must match the number of parts given to AddParts, or the header is misread. Example: for
  // "ab" and "cde", the header is 02 03; with k=1 this gives pos=2, offset=2 and length=3, which
  // reads "cde".
  for (size_t n = 0; n < count; ++n) {
    size_t value = 0;
    for (int shift = 0; pos < packed.size(); shift += 7) {
      const auto byte = static_cast<unsigned char>(packed[pos++]);
      value |= static_cast<size_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) break;
    }
    if (n < k) offset += value;
    if (n == k) length = value;
  }
  if (pos + offset > packed.size()) return {};
  return packed.substr(pos + offset, length);
}

std::string_view TStringArena::View(TArenaStr ref) const {
  if (ref == 0) return {};
  const uint64_t length = ref >> kLengthShift;
  // For a long text, the lower 40 bits hold its index in FLong.
  if (length == kLongMarker) return FLong[ref & ((uint64_t{1} << kLengthShift) - 1)];
  const uint64_t chunk = (ref >> kPosBits) & kChunkMask;
  return {FChunks[chunk].get() + (ref & kPosMask), static_cast<size_t>(length)};
}

void TStringArena::Clear() {
  FChunks.clear();
  FChunkSizes.clear();
  FUsedInLast = 0;
  FLong.clear();
  FBytesAdded = 0;
  FLastShared = 0;
}

size_t TStringArena::BytesReserved() const {
  size_t bytes = 0;
  for (uint32_t s : FChunkSizes) bytes += s;
  // Counts capacity, so unused room in each long string is included.
  for (const std::string& s : FLong) bytes += s.capacity();
  return bytes;
}
