/*
 * Converts between byte arrays and hexadecimal text, plain strings, UTF-16 text with a byte order
 * mark, and whole streams. Hex text is read either split on a separator or two characters at a
 * time, and each piece becomes one byte. Bad input gives 0 bytes or empty results instead of
 * errors.
 */
#include "foundation/byte_arrays.h"

#include "foundation/numeral_systems.h"
#include "foundation/str_split.h"
#include "foundation/types.h"
#include "foundation/utf8.h"

namespace {

// The lowest 8 bits of a hexadecimal number of any length; 0 for anything else.
uint8_t HexToByte(std::string_view s) {
  if (s.empty()) return 0;
  unsigned v = 0;
  for (char c : s) {
    int d = HexDigitValue(static_cast<unsigned char>(c));
    // A single non-hex character makes the whole piece 0.
    if (d < 0) return 0;
    // Only the last two digits survive the mask. "ABC" becomes 0xA, then 0xAB, then
    // (0xAB<<4|0xC)&0xFF = 0xBC.
    v = ((v << 4) | static_cast<unsigned>(d)) & 0xFF;
  }
  return static_cast<uint8_t>(v);
}

}  // namespace

TByteArr HexStringToByteArray(std::string_view hexText, std::string_view separator) {
  TByteArr out;
  if (hexText.empty()) return out;
  if (!separator.empty()) {
    TStrArray parts;
    // Each part becomes one byte, so "0A,FF" with "," gives {0x0A, 0xFF}.
    Explode(parts, separator, hexText);
    out.reserve(parts.size());
    for (const auto& p : parts) out.push_back(HexToByte(p));
    return out;
  }
  out.reserve(hexText.size() / 2);
  // Without a separator, characters are paired from the start and an odd last character is
  // dropped: "ABC" gives {0xAB}.
  for (size_t i = 0; i + 1 < hexText.size(); i += 2) out.push_back(HexToByte(hexText.substr(i, 2)));
  return out;
}

TByteArr StringToByteArray(std::string_view text) { return TByteArr(text.begin(), text.end()); }

std::string ByteArrayToString(const TByteArr& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string ByteArrayToStringEncoded(const TByteArr& bytes) {
  const size_t n = bytes.size();
  bool le = n >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE;
  bool be = n >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF;
  if (!le && !be) return ByteArrayToString(bytes);
  // A text that is nothing but the byte order mark gives an empty string.
  if (n == 2) return "";
  std::u16string units;
  units.reserve(n / 2);
  // An odd last byte has no partner and is dropped. Units are built little-endian or big-endian
  // according to the mark found.
  for (size_t i = 0; i + 1 < n; i += 2) {
    unsigned a = bytes[i], b = bytes[i + 1];
    units.push_back(static_cast<char16_t>(be ? (a << 8) | b : (b << 8) | a));
  }
  return UTF16ToUTF8(units);
}

TByteArr StreamToByteArray(std::istream& stream) {
  stream.clear();
  // The size is found by seeking to the end. Flags are cleared before each seek, and the stream is
  // left at its start whatever its earlier position. A failed tellg gives -1, which yields an
  // empty array.
  stream.seekg(0, std::ios::end);
  std::streamoff size = stream.tellg();
  stream.clear();
  stream.seekg(0, std::ios::beg);
  TByteArr out(size > 0 ? static_cast<size_t>(size) : 0, 0);
  if (!out.empty()) stream.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
  stream.clear();
  stream.seekg(0, std::ios::beg);
  return out;
}
