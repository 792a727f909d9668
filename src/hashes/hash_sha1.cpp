/*
 * Computes SHA-0 and SHA-1 digests over 64-byte blocks. Initialize loads the five chaining words
 * into FState. Each block is read as sixteen big-endian words, expanded to eighty by Expand, and
 * mixed into FState. Finish feeds the padding and the bit length back through TransformBytes, and
 * GetResult writes the five words out big-endian. THashSHA1 reuses all of this: it swaps in its
 * own Expand and, where the processor has SHA extensions, hands blocks to SHA1CompressHardware,
 * which updates the same FState words in place.
 */
#include "hashes/hash_sha1.h"

#include "hashes/sha_compress.h"

namespace {

using hash_bytes::Rotl32;

// Choose: each result bit comes from y where x has a 1 and from z where x has a 0. Written as z ^
// (x & (y ^ z)), it needs no complement of x.
inline uint32_t Ch(uint32_t x, uint32_t y, uint32_t z) { return z ^ (x & (y ^ z)); }
// Used for rounds 20 to 39 and 60 to 79, each with its own added constant.
inline uint32_t Parity(uint32_t x, uint32_t y, uint32_t z) { return x ^ y ^ z; }
// Majority: each result bit is the value held by at least two of the three inputs. For example
// x=1, y=0, z=1 gives (0) | (1 & 1) = 1.
inline uint32_t Maj(uint32_t x, uint32_t y, uint32_t z) { return (x & y) | (z & (x | y)); }

}  // namespace

// FState holds five zero words until Initialize sets them, so Initialize must run before any block
// is hashed.
THashSHA0::THashSHA0() : TBlockHash(20, 64), FState(5, 0) {}

// Loads the standard's initial chaining values first, then lets TBlockHash reset its own part.
void THashSHA0::Initialize() {
  FState[0] = 0x67452301;
  FState[1] = 0xEFCDAB89;
  FState[2] = 0x98BADCFE;
  FState[3] = 0x10325476;
  FState[4] = 0xC3D2E1F0;
  TBlockHash::Initialize();
}

// SHA-0 schedule: each new word is the plain XOR of the words 3, 8, 14 and 16 places back, with no
// rotation. W must have room for 80 words.
void THashSHA0::Expand(uint32_t* W) {
  for (int t = 16; t < 80; ++t) W[t] = W[t - 3] ^ W[t - 8] ^ W[t - 14] ^ W[t - 16];
}

// The only difference from SHA-0 is the one-bit left rotation of each XOR. Without it the digests
// match THashSHA0.
void THashSHA1::Expand(uint32_t* W) {
  for (int t = 16; t < 80; ++t) W[t] = Rotl32(W[t - 3] ^ W[t - 8] ^ W[t - 14] ^ W[t - 16], 1);
}

// DataLength is not read here; the block is the 64 bytes starting at Data + Index.
void THashSHA0::TransformBlock(const uint8_t* Data, int32_t /*DataLength*/, int32_t Index) {
  uint32_t w[80];
  const uint8_t* block = Data + Index;
  // Message bytes are big-endian, so bytes 0..3 of the block become w[0] with byte 0 as the most
  // significant byte.
  for (int k = 0; k < 16; ++k) w[k] = hash_bytes::Load32BE(block + 4 * k);
  Expand(w);
  // The working copies are mixed, and only their sum with the old state is kept at the end.
  uint32_t a = FState[0], b = FState[1], c = FState[2], d = FState[3], e = FState[4];
  // Instead of shifting five variables every round, the roles rotate through the names. Each round
  // adds into the variable that currently plays e, and then rotates the one playing b left by 30.
  // After five rounds the names line up again, so the pattern repeats every five lines.
  e += Rotl32(a, 5) + Ch(b, c, d) + 0x5A827999u + w[0];
  b = Rotl32(b, 30);
  d += Rotl32(e, 5) + Ch(a, b, c) + 0x5A827999u + w[1];
  a = Rotl32(a, 30);
  c += Rotl32(d, 5) + Ch(e, a, b) + 0x5A827999u + w[2];
  e = Rotl32(e, 30);
  b += Rotl32(c, 5) + Ch(d, e, a) + 0x5A827999u + w[3];
  d = Rotl32(d, 30);
  a += Rotl32(b, 5) + Ch(c, d, e) + 0x5A827999u + w[4];
  c = Rotl32(c, 30);
  e += Rotl32(a, 5) + Ch(b, c, d) + 0x5A827999u + w[5];
  b = Rotl32(b, 30);
  d += Rotl32(e, 5) + Ch(a, b, c) + 0x5A827999u + w[6];
  a = Rotl32(a, 30);
  c += Rotl32(d, 5) + Ch(e, a, b) + 0x5A827999u + w[7];
  e = Rotl32(e, 30);
  b += Rotl32(c, 5) + Ch(d, e, a) + 0x5A827999u + w[8];
  d = Rotl32(d, 30);
  a += Rotl32(b, 5) + Ch(c, d, e) + 0x5A827999u + w[9];
  c = Rotl32(c, 30);
  e += Rotl32(a, 5) + Ch(b, c, d) + 0x5A827999u + w[10];
  b = Rotl32(b, 30);
  d += Rotl32(e, 5) + Ch(a, b, c) + 0x5A827999u + w[11];
  a = Rotl32(a, 30);
  c += Rotl32(d, 5) + Ch(e, a, b) + 0x5A827999u + w[12];
  e = Rotl32(e, 30);
  b += Rotl32(c, 5) + Ch(d, e, a) + 0x5A827999u + w[13];
  d = Rotl32(d, 30);
  a += Rotl32(b, 5) + Ch(c, d, e) + 0x5A827999u + w[14];
  c = Rotl32(c, 30);
  e += Rotl32(a, 5) + Ch(b, c, d) + 0x5A827999u + w[15];
  b = Rotl32(b, 30);
  d += Rotl32(e, 5) + Ch(a, b, c) + 0x5A827999u + w[16];
  a = Rotl32(a, 30);
  c += Rotl32(d, 5) + Ch(e, a, b) + 0x5A827999u + w[17];
  e = Rotl32(e, 30);
  b += Rotl32(c, 5) + Ch(d, e, a) + 0x5A827999u + w[18];
  d = Rotl32(d, 30);
  a += Rotl32(b, 5) + Ch(c, d, e) + 0x5A827999u + w[19];
  c = Rotl32(c, 30);
  // Rounds 20 to 39 use Parity and the second constant. The role rotation carries on unchanged.
  e += Rotl32(a, 5) + Parity(b, c, d) + 0x6ED9EBA1u + w[20];
  b = Rotl32(b, 30);
  d += Rotl32(e, 5) + Parity(a, b, c) + 0x6ED9EBA1u + w[21];
  a = Rotl32(a, 30);
  c += Rotl32(d, 5) + Parity(e, a, b) + 0x6ED9EBA1u + w[22];
  e = Rotl32(e, 30);
  b += Rotl32(c, 5) + Parity(d, e, a) + 0x6ED9EBA1u + w[23];
  d = Rotl32(d, 30);
  a += Rotl32(b, 5) + Parity(c, d, e) + 0x6ED9EBA1u + w[24];
  c = Rotl32(c, 30);
  e += Rotl32(a, 5) + Parity(b, c, d) + 0x6ED9EBA1u + w[25];
  b = Rotl32(b, 30);
  d += Rotl32(e, 5) + Parity(a, b, c) + 0x6ED9EBA1u + w[26];
  a = Rotl32(a, 30);
  c += Rotl32(d, 5) + Parity(e, a, b) + 0x6ED9EBA1u + w[27];
  e = Rotl32(e, 30);
  b += Rotl32(c, 5) + Parity(d, e, a) + 0x6ED9EBA1u + w[28];
  d = Rotl32(d, 30);
  a += Rotl32(b, 5) + Parity(c, d, e) + 0x6ED9EBA1u + w[29];
  c = Rotl32(c, 30);
  e += Rotl32(a, 5) + Parity(b, c, d) + 0x6ED9EBA1u + w[30];
  b = Rotl32(b, 30);
  d += Rotl32(e, 5) + Parity(a, b, c) + 0x6ED9EBA1u + w[31];
  a = Rotl32(a, 30);
  c += Rotl32(d, 5) + Parity(e, a, b) + 0x6ED9EBA1u + w[32];
  e = Rotl32(e, 30);
  b += Rotl32(c, 5) + Parity(d, e, a) + 0x6ED9EBA1u + w[33];
  d = Rotl32(d, 30);
  a += Rotl32(b, 5) + Parity(c, d, e) + 0x6ED9EBA1u + w[34];
  c = Rotl32(c, 30);
  e += Rotl32(a, 5) + Parity(b, c, d) + 0x6ED9EBA1u + w[35];
  b = Rotl32(b, 30);
  d += Rotl32(e, 5) + Parity(a, b, c) + 0x6ED9EBA1u + w[36];
  a = Rotl32(a, 30);
  c += Rotl32(d, 5) + Parity(e, a, b) + 0x6ED9EBA1u + w[37];
  e = Rotl32(e, 30);
  b += Rotl32(c, 5) + Parity(d, e, a) + 0x6ED9EBA1u + w[38];
  d = Rotl32(d, 30);
  a += Rotl32(b, 5) + Parity(c, d, e) + 0x6ED9EBA1u + w[39];
  c = Rotl32(c, 30);
  // Rounds 40 to 59 use Maj and the third constant.
  e += Rotl32(a, 5) + Maj(b, c, d) + 0x8F1BBCDCu + w[40];
  b = Rotl32(b, 30);
  d += Rotl32(e, 5) + Maj(a, b, c) + 0x8F1BBCDCu + w[41];
  a = Rotl32(a, 30);
  c += Rotl32(d, 5) + Maj(e, a, b) + 0x8F1BBCDCu + w[42];
  e = Rotl32(e, 30);
  b += Rotl32(c, 5) + Maj(d, e, a) + 0x8F1BBCDCu + w[43];
  d = Rotl32(d, 30);
  a += Rotl32(b, 5) + Maj(c, d, e) + 0x8F1BBCDCu + w[44];
  c = Rotl32(c, 30);
  e += Rotl32(a, 5) + Maj(b, c, d) + 0x8F1BBCDCu + w[45];
  b = Rotl32(b, 30);
  d += Rotl32(e, 5) + Maj(a, b, c) + 0x8F1BBCDCu + w[46];
  a = Rotl32(a, 30);
  c += Rotl32(d, 5) + Maj(e, a, b) + 0x8F1BBCDCu + w[47];
  e = Rotl32(e, 30);
  b += Rotl32(c, 5) + Maj(d, e, a) + 0x8F1BBCDCu + w[48];
  d = Rotl32(d, 30);
  a += Rotl32(b, 5) + Maj(c, d, e) + 0x8F1BBCDCu + w[49];
  c = Rotl32(c, 30);
  e += Rotl32(a, 5) + Maj(b, c, d) + 0x8F1BBCDCu + w[50];
  b = Rotl32(b, 30);
  d += Rotl32(e, 5) + Maj(a, b, c) + 0x8F1BBCDCu + w[51];
  a = Rotl32(a, 30);
  c += Rotl32(d, 5) + Maj(e, a, b) + 0x8F1BBCDCu + w[52];
  e = Rotl32(e, 30);
  b += Rotl32(c, 5) + Maj(d, e, a) + 0x8F1BBCDCu + w[53];
  d = Rotl32(d, 30);
  a += Rotl32(b, 5) + Maj(c, d, e) + 0x8F1BBCDCu + w[54];
  c = Rotl32(c, 30);
  e += Rotl32(a, 5) + Maj(b, c, d) + 0x8F1BBCDCu + w[55];
  b = Rotl32(b, 30);
  d += Rotl32(e, 5) + Maj(a, b, c) + 0x8F1BBCDCu + w[56];
  a = Rotl32(a, 30);
  c += Rotl32(d, 5) + Maj(e, a, b) + 0x8F1BBCDCu + w[57];
  e = Rotl32(e, 30);
  b += Rotl32(c, 5) + Maj(d, e, a) + 0x8F1BBCDCu + w[58];
  d = Rotl32(d, 30);
  a += Rotl32(b, 5) + Maj(c, d, e) + 0x8F1BBCDCu + w[59];
  c = Rotl32(c, 30);
  // Rounds 60 to 79 use Parity again, with the fourth constant.
  e += Rotl32(a, 5) + Parity(b, c, d) + 0xCA62C1D6u + w[60];
  b = Rotl32(b, 30);
  d += Rotl32(e, 5) + Parity(a, b, c) + 0xCA62C1D6u + w[61];
  a = Rotl32(a, 30);
  c += Rotl32(d, 5) + Parity(e, a, b) + 0xCA62C1D6u + w[62];
  e = Rotl32(e, 30);
  b += Rotl32(c, 5) + Parity(d, e, a) + 0xCA62C1D6u + w[63];
  d = Rotl32(d, 30);
  a += Rotl32(b, 5) + Parity(c, d, e) + 0xCA62C1D6u + w[64];
  c = Rotl32(c, 30);
  e += Rotl32(a, 5) + Parity(b, c, d) + 0xCA62C1D6u + w[65];
  b = Rotl32(b, 30);
  d += Rotl32(e, 5) + Parity(a, b, c) + 0xCA62C1D6u + w[66];
  a = Rotl32(a, 30);
  c += Rotl32(d, 5) + Parity(e, a, b) + 0xCA62C1D6u + w[67];
  e = Rotl32(e, 30);
  b += Rotl32(c, 5) + Parity(d, e, a) + 0xCA62C1D6u + w[68];
  d = Rotl32(d, 30);
  a += Rotl32(b, 5) + Parity(c, d, e) + 0xCA62C1D6u + w[69];
  c = Rotl32(c, 30);
  e += Rotl32(a, 5) + Parity(b, c, d) + 0xCA62C1D6u + w[70];
  b = Rotl32(b, 30);
  d += Rotl32(e, 5) + Parity(a, b, c) + 0xCA62C1D6u + w[71];
  a = Rotl32(a, 30);
  c += Rotl32(d, 5) + Parity(e, a, b) + 0xCA62C1D6u + w[72];
  e = Rotl32(e, 30);
  b += Rotl32(c, 5) + Parity(d, e, a) + 0xCA62C1D6u + w[73];
  d = Rotl32(d, 30);
  a += Rotl32(b, 5) + Parity(c, d, e) + 0xCA62C1D6u + w[74];
  c = Rotl32(c, 30);
  e += Rotl32(a, 5) + Parity(b, c, d) + 0xCA62C1D6u + w[75];
  b = Rotl32(b, 30);
  d += Rotl32(e, 5) + Parity(a, b, c) + 0xCA62C1D6u + w[76];
  a = Rotl32(a, 30);
  c += Rotl32(d, 5) + Parity(e, a, b) + 0xCA62C1D6u + w[77];
  e = Rotl32(e, 30);
  b += Rotl32(c, 5) + Parity(d, e, a) + 0xCA62C1D6u + w[78];
  d = Rotl32(d, 30);
  a += Rotl32(b, 5) + Parity(c, d, e) + 0xCA62C1D6u + w[79];
  c = Rotl32(c, 30);
  // Feed-forward: adding the old chaining value to the mixed one gives the new chaining value.
  FState[0] += a;
  FState[1] += b;
  FState[2] += c;
  FState[3] += d;
  FState[4] += e;
  // Clears the schedule words, which are derived from the message, before the stack frame is
  // reused.
  hash_bytes::Wipe(w, sizeof w);
}

// The feature check is made for every block, so an instance gives the same digest on either path.
void THashSHA1::TransformBlock(const uint8_t* Data, int32_t DataLength, int32_t Index) {
  if (HasSHAExtensions())
    SHA1CompressHardware(FState.data(), Data + Index, 1);
  else
    THashSHA0::TransformBlock(Data, DataLength, Index);
}

// With SHA extensions, a run of whole blocks goes to the hardware routine in one call, so the
// state stays in registers for the whole run.
void THashSHA1::TransformBlocks(const uint8_t* Data, int32_t Index, int32_t Count) {
  if (!HasSHAExtensions()) {
    TBlockHash::TransformBlocks(Data, Index, Count);
    return;
  }
  // Finish takes the message length from FProcessedBytes, so these bytes must be counted here. The
  // 64-bit cast keeps a large Count from overflowing: 40,000,000 blocks are 2,560,000,000 bytes,
  // which is more than int32_t holds.
  FProcessedBytes += static_cast<uint64_t>(Count) * 64;
  SHA1CompressHardware(FState.data(), Data + Index, static_cast<size_t>(Count));
}

void THashSHA0::Finish() {
  // The length is read before the padding goes through TransformBytes, so the padding itself is
  // not counted in it.
  const uint64_t bits = FProcessedBytes << 3;
  const int32_t fill = FBuffer.Position;
  // The padding plus the 8-byte length must end on a block boundary. Fill 10 gives padLength 46,
  // and 10+46+8 = 64. Fill 60 gives 60, and 60+60+8 = 128, which is two blocks. Fill 56 to 63
  // needs the second block because the length would not fit in the first.
  const int32_t padLength = fill < 56 ? 56 - fill : 120 - fill;
  // The first byte is the single 1 bit that follows the message, and every other byte starts at
  // zero. The largest padLength is 64, so 72 bytes are at most needed and 128 is room enough.
  uint8_t pad[128] = {0x80};
  // The bit count is stored big-endian right after the padding bytes.
  hash_bytes::Store64BE(pad + padLength, bits);
  // Feeding exactly padLength + 8 bytes completes the last block, so the normal block path
  // processes it.
  TransformBytes(pad, 0, padLength + 8);
}

// Each state word becomes four big-endian bytes, so five words make the 20-byte digest.
TByteArr THashSHA0::GetResult() {
  TByteArr out(20);
  for (int k = 0; k < 5; ++k) hash_bytes::Store32BE(out.data() + 4 * k, FState[k]);
  return out;
}
