/*
 * Exercises the image header reader on files built byte by byte in memory. Builder functions
 * assemble minimal headers for each format. Each table row names every field TImageInfo must then
 * report, and Check writes the bytes to a temporary file, reads them through GetImageData and
 * compares each field. The later tests cover the facade: picking a reader by extension and then by
 * leading bytes, aspect ratios, open failures, Reset, ReadImagePixelSize, colour space names and
 * GuessImageInfoFormat. The last groups bound the work on looping or oversized structures by
 * thread CPU time and by the bytes FileStreamBytesReadOnThisThread reports, so any reader change
 * must keep its walks finite and its reads within the headers.
 */
#include "fileinfo/image_info.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>

#include "fileinfo/buffered_stream.h"
#include "image_fixtures.h"
#include "test_support.h"

using namespace fixtures;

namespace {

// ------------------------------------------------------------------ builders

struct TApp0 {
  // Units is written as the JFIF unit byte (1 is expected back as resolutionUnitInch, 0 as no
  // unit); DX and DY are the horizontal and vertical densities, each written as a big-endian
  // 16-bit value.
  int Units, DX, DY;
};

// Builds the smallest JPEG the reader accepts: SOI, an optional JFIF APP0, an optional Exif APP1,
// a tiny quantisation table, one frame header of the given marker, a scan header, 64 bytes of scan
// data and EOI.
std::string Jpeg(int w, int h, int components, const TApp0* app0 = nullptr, const std::string& exifTiff = "",
                 int sofMarker = 0xC0) {
  std::string s = Bytes({0xFF, 0xD8});
  // The APP0 length 16 counts itself (2), the seven identifier and version bytes, the unit byte,
  // two 16-bit densities and the two zero thumbnail sizes.
  if (app0)
    s += Bytes({0xFF, 0xE0}) + BE16(16) + std::string("JFIF\0\x01\x01", 7) + Bytes({app0->Units}) + BE16(app0->DX) +
         BE16(app0->DY) + Bytes({0, 0});
  if (!exifTiff.empty()) {
    // The Exif payload starts with the six-byte identifier; the TIFF structure that follows is
    // what carries the resolution.
    std::string payload = std::string("Exif\0\0", 6) + exifTiff;
    // A segment length counts its own two bytes, so a payload of n bytes is written as n + 2.
    s += Bytes({0xFF, 0xE1}) + BE16(static_cast<uint32_t>(payload.size() + 2)) + payload;
  }
  // A table segment of length 4, whose two bytes are just enough for the marker walk to skip over
  // it.
  s += Bytes({0xFF, 0xDB}) + BE16(4) + Bytes({0, 1});
  // Frame header length is 8 + 3 per component (3 components give 17): precision 8, then height
  // before width, then the component count.
  s += Bytes({0xFF, sofMarker}) + BE16(static_cast<uint32_t>(8 + 3 * components)) + Bytes({8}) + BE16(h) + BE16(w) +
       Bytes({components});
  // Each component gets an id from 1, sampling factors 1x1 and table 0.
  for (int c = 0; c < components; ++c) s += Bytes({c + 1, 0x11, 0});
  // The 64 bytes of 0x55 hold no 0xFF, so no marker can be read inside the scan data before EOI.
  s += Bytes({0xFF, 0xDA}) + BE16(8) + std::string(6, '\0') + std::string(64, '\x55') + Bytes({0xFF, 0xD9});
  return s;
}

// Builds a BMP with a 14-byte file header and an info header of headerSize bytes. The first 40
// bytes are always the Windows layout, so ppm gives both resolutions in pixels per metre (2835
// comes back as 72 dpi).
std::string Bmp(int32_t w, int32_t h, int bits, uint32_t headerSize, int32_t ppm, const std::string& csType = "") {
  // The 40-byte fields in order: header size, width, height, planes 1, bits, compression 0, image
  // size 0, both resolutions, colours used 0 and important 0.
  std::string info = LE32(headerSize) + LE32(static_cast<uint32_t>(w)) + LE32(static_cast<uint32_t>(h)) + LE16(1) +
                     LE16(bits) + LE32(0) + LE32(0) + LE32(static_cast<uint32_t>(ppm)) +
                     LE32(static_cast<uint32_t>(ppm)) + LE32(0) + LE32(0);
  // Larger headers get 16 zero mask bytes, then csType at offset 56, then zeros up to headerSize.
  // csType must be four bytes for the sizes to add up: 124 gives 40 + 16 + 4 + 64. The tests pass
  // it byte-reversed, so "BGRs" reads back little-endian as the sRGB tag.
  if (headerSize > 40) info += std::string(16, '\0') + csType + std::string(headerSize - 60, '\0');
  // The file size field is left 0 and the pixel offset points just past the info header, followed
  // by 16 bytes of pixels.
  return "BM" + LE32(0) + LE32(0) + LE32(14 + headerSize) + info + std::string(16, '\0');
}

// Writes the GIF89a signature and the logical screen descriptor: width, height, packed flags,
// background index 0 and aspect 0.
std::string GifHeader(int w, int h, int packed) {
  std::string s = "GIF89a" + LE16(w) + LE16(h) + Bytes({packed, 0, 0});
  // When the global table flag 0x80 is set, the table holds 3 * 2^((packed & 7) + 1) bytes: 0xF7
  // gives 768. The tests expect that same size field + 1 as the depth (0xF7 gives 8, 0x00 and 0x80
  // give 1).
  if (packed & 0x80) s += std::string(3 * (1 << ((packed & 7) + 1)), '\0');
  return s;
}

// Writes one 4x4 image: a 10-byte descriptor at the given left position with no local table, LZW
// minimum code size 2, then the data.
std::string GifImage(int left, const std::string& data) {
  std::string s = Bytes({0x2C}) + LE16(left) + LE16(0) + LE16(4) + LE16(4) + Bytes({0}) + Bytes({2});
  // The data is split into sub-blocks of at most 255 bytes, each led by its length: 600 bytes
  // become blocks of 255, 255 and 90.
  for (size_t i = 0; i < data.size(); i += 255) {
    std::string part = data.substr(i, 255);
    s += Bytes({static_cast<int>(part.size())}) + part;
  }
  // The zero-length block ends the image's data.
  return s + Bytes({0});
}

// A graphic control extension: introducer 0x21, label 0xF9, a 4-byte block, then the zero
// terminator.
std::string GifGraphicControl() { return Bytes({0x21, 0xF9, 4, 0, 10, 0, 0, 0}); }

// A PNG of RGBA at 8 bits, as stored for the 256-pixel entry.
std::string IcoImagePng(int size) { return Png(static_cast<uint32_t>(size), static_cast<uint32_t>(size), 8, 6); }
// A 40-byte bitmap header as stored inside an icon. Its height is twice the size, and 24 zero
// bytes fill out the remaining fields.
std::string IcoImageBmp(int size, int bits) {
  return LE32(40) + LE32(static_cast<uint32_t>(size)) + LE32(static_cast<uint32_t>(2 * size)) + LE16(1) + LE16(bits) +
         std::string(24, '\0');
}

// An icon or cursor file: every image's data follows the directory.
std::string Ico(int type, const std::vector<std::pair<int, std::string>>& images) {
  // The directory entries and the image data are built side by side, so every offset matches where
  // its bytes land.
  std::string dir, data;
  // The first image starts after the 6-byte header and the 16-byte entries: four images put it at
  // 6 + 64 = 70.
  uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
  for (const auto& [size, bytes] : images) {
    // size & 0xFF writes 256 as 0. Every entry claims 32 bits per pixel, yet a.cur expects depth
    // 1, so the depth checked comes from the image's own header.
    dir += Bytes({size & 0xFF, size & 0xFF, 0, 0}) + LE16(1) + LE16(32) + LE32(static_cast<uint32_t>(bytes.size())) +
           LE32(offset);
    data += bytes;
    offset += static_cast<uint32_t>(bytes.size());
  }
  // The second header byte pair is the type: 1 for icons and 2 for cursors, as the icon and cursor
  // tests expect.
  return Bytes({0, 0, type, 0}) + LE16(static_cast<uint32_t>(images.size())) + dir + data;
}

// PSD header: signature, version 1, six reserved bytes, 3 channels, height before width, depth and
// colour mode (3 is expected as RGB, 9 as Lab), then padding.
std::string Psd(uint32_t w, uint32_t h, int depth, int mode) {
  return "8BPS" + BE16(1) + std::string(6, '\0') + BE16(3) + BE32(h) + BE32(w) + BE16(depth) + BE16(mode) +
         std::string(20, '\0');
}

// An 18-byte TGA header with no id and no colour map: type, zero origins, width, height, bits per
// pixel and descriptor 0, then 20 bytes. Type 1 is expected as palette, 10 as RGB and 11 as
// greyscale.
std::string Tga(int type, int w, int h, int depth) {
  return Bytes({0, 0, type, 0, 0, 0, 0, 0}) + LE16(0) + LE16(0) + LE16(w) + LE16(h) + Bytes({depth, 0}) +
         std::string(20, '\0');
}

// The body is zero-padded to at least 40 bytes so every reader finds its fields, and the RIFF size
// counts the "WEBP" tag too.
std::string Riff(const std::string& chunk) {
  std::string body = "WEBP" + chunk;
  while (body.size() < 40) body.push_back('\0');
  // The RIFF size is the padded body size, not including the eight bytes of "RIFF" and the size
  // field itself.
  return "RIFF" + LE32(static_cast<uint32_t>(body.size())) + body;
}
// A lossy frame: 20-byte chunk, three zero frame-tag bytes, the start code, then 16-bit width and
// height. The extra 0x4000 and 0x8000 set the top two bits of each; the test expects 400x300, so
// those bits must be masked off.
std::string WebpLossy(int w, int h) {
  return Riff("VP8 " + LE32(20) + Bytes({0, 0, 0, 0x9D, 0x01, 0x2A}) + LE16(w | 0x4000) + LE16(h | 0x8000));
}
// A lossless frame: signature byte, then width − 1 in bits 0–13, height − 1 in bits 14–27 and bit
// 28 set. 16384 wide writes 16383, the largest 14-bit value.
std::string WebpLossless(uint32_t w, uint32_t h) {
  return Riff("VP8L" + LE32(10) + Bytes({0x2F}) + LE32((w - 1) | (h - 1) << 14 | 1u << 28));
}
// An extended header: a 10-byte chunk with flags 0x10, then canvas width − 1 and height − 1 as
// 24-bit little-endian values.
std::string WebpExtended(uint32_t w, uint32_t h) {
  auto u24 = [](uint32_t v) { return Bytes({int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF)}); };
  return Riff("VP8X" + LE32(10) + LE32(0x10) + u24(w - 1) + u24(h - 1));
}

// An ISO-style box: a big-endian size that includes its own 8-byte header, then the four-character
// type.
std::string Box(const std::string& type, const std::string& content) {
  return BE32(static_cast<uint32_t>(content.size() + 8)) + type + content;
}

// A JPEG 2000 file: the 12-byte signature box, ftyp with brand, minor version 0 and the same brand
// as compatible, the header box, any further boxes, then a codestream box.
std::string Jp2(const std::string& brand, const std::string& jp2h, const std::string& more = "") {
  return Bytes({0, 0, 0, 0x0C}) + "jP  " + Bytes({0x0D, 0x0A, 0x87, 0x0A}) + Box("ftyp", brand + BE32(0) + brand) +
         Box("jp2h", jp2h) + more + Box("jp2c", std::string(40, '\0'));
}
// Image header box: height before width, 3 components, the depth byte, compression 7 and two zero
// flags. The depth byte holds bits − 1 (7 is expected as 8); 0xFF is expected as depth 0.
std::string Jp2Ihdr(uint32_t w, uint32_t h, int bpc) {
  return Box("ihdr", BE32(h) + BE32(w) + BE16(3) + Bytes({bpc, 7, 0, 0}));
}
// Colour specification by enumerated method 1: 16 is expected as RGB and 17 as greyscale.
std::string Jp2Colr(uint32_t cs) { return Box("colr", Bytes({1, 0, 0}) + BE32(cs)); }
// Capture resolution inside a res box, with the same numerator, denominator and exponent for both
// axes. 2835 / 1 × 10^0 per metre is expected back as 72 dpi; exp & 0xFF writes a negative
// exponent as its byte.
std::string Jp2Res(int num, int den, int exp) {
  return Box("res ", Box("resc", BE16(num) + BE16(den) + BE16(num) + BE16(den) + Bytes({exp & 0xFF, exp & 0xFF})));
}

// JPEG XL size headers, written least significant bit first.
class TBitWriter {
 public:
  // Bits go in least significant first, and a fresh byte is started whenever FBit reaches a
  // multiple of 8. Example: Put(1, 1) then Put(7, 5) leaves byte 0 as 0x0F.
  void Put(uint32_t value, int bits) {
    for (int i = 0; i < bits; ++i, ++FBit) {
      if (FBit % 8 == 0) FBytes.push_back('\0');
      if (value >> i & 1) FBytes.back() = static_cast<char>(FBytes.back() | 1 << (FBit % 8));
    }
  }
  // Eight zero bytes after the written bits keep the file longer than any header read that the
  // reader may make past them.
  std::string Bytes() const { return FBytes + std::string(8, '\0'); }

 private:
  // The packed bytes so far; the last one may be partly filled.
  std::string FBytes;
  // Bits written in total; FBit % 8 is the next free bit in the last byte.
  int FBit = 0;
};

// A small size header: flag 1, height / 8 − 1 in 5 bits, then the 3-bit ratio; only ratio 0 adds
// width / 8 − 1 in 5 bits. The tests expect ratio 1 as square (h8 8 gives 64x64) and ratio 7 as
// twice as wide (h8 2 gives 32x16).
std::string JxlSmall(int h8, int ratio, int w8 = 0) {
  TBitWriter b;
  b.Put(1, 1);
  b.Put(static_cast<uint32_t>(h8 - 1), 5);
  b.Put(static_cast<uint32_t>(ratio), 3);
  if (ratio == 0) b.Put(static_cast<uint32_t>(w8 - 1), 5);
  return Bytes({0xFF, 0x0A}) + b.Bytes();
}
// A large size header: flag 0, selector 1 for a 13-bit height − 1, then the ratio. Ratio 0 adds
// selector 2 with an 18-bit width − 1. Ratio 5 with height 1080 is expected as 1920 wide.
std::string JxlLarge(uint32_t h, int ratio, uint32_t w = 0) {
  TBitWriter b;
  b.Put(0, 1);
  b.Put(1, 2);  // 13 bits
  b.Put(h - 1, 13);
  b.Put(static_cast<uint32_t>(ratio), 3);
  if (ratio == 0) {
    b.Put(2, 2);  // 18 bits
    b.Put(w - 1, 18);
  }
  return Bytes({0xFF, 0x0A}) + b.Bytes();
}
// Wraps a bare codestream in the container: signature box, ftyp with brand "jxl ", then one
// codestream box of the given type.
std::string JxlContainer(const std::string& codestream, const char* codestreamBox = "jxlc") {
  std::string content = codestream;
  // A partial-codestream box starts with a 32-bit index that has its top bit set, so the reader
  // must skip four bytes before the codestream signature.
  if (std::string(codestreamBox) == "jxlp") content = BE32(0x80000000u) + codestream;
  return Bytes({0, 0, 0, 0x0C}) + "JXL " + Bytes({0x0D, 0x0A, 0x87, 0x0A}) + Box("ftyp", "jxl " + BE32(0) + "jxl ") +
         Box(codestreamBox, content);
}

// An image file whose meta box names its items, their references and the
// properties of each, as libheif writes them.
struct THeifItem {
  // Item id as written in the info, association and reference boxes.
  uint16_t Id;
  std::string Type;
  // Written as the infe flags' low bit; the tests expect such items to drop out of the image
  // count.
  bool Hidden;
  std::vector<int> Props;  // indexes into the property list, from 1
};
// Builds ftyp, a meta box and a 40-byte mdat. The meta box holds a "pict" handler, the primary
// item, one info entry per item, the given references and the given properties with their
// associations. Property indexes are written as single bytes, so they must stay below 128 for the
// essential bit to stay clear.
std::string HeifItems(const std::string& brand, uint16_t primary, const std::vector<THeifItem>& items,
                      const std::string& properties, const std::string& references) {
  // Version 0 item info: four bytes of version and flags, then a 16-bit entry count.
  std::string iinf = BE32(0) + BE16(static_cast<uint32_t>(items.size()));
  // Version 0 associations with flags 0: a 32-bit entry count, then per item a 16-bit id, a count
  // byte and one byte per property.
  std::string ipma = BE32(0) + BE32(static_cast<uint32_t>(items.size()));
  for (const auto& it : items) {
    // Version 2 entries: flags carry the hidden bit, then the id, protection index 0, the
    // four-character type and a zero-ended name.
    iinf += Box("infe", Bytes({2, 0, 0, it.Hidden ? 1 : 0}) + BE16(it.Id) + BE16(0) + it.Type + "name" + '\0');
    ipma += BE16(it.Id) + Bytes({static_cast<int>(it.Props.size())});
    for (int p : it.Props) ipma += Bytes({p});
  }
  std::string meta =
      Box("meta", BE32(0) + Box("hdlr", BE32(0) + BE32(0) + "pict" + std::string(13, '\0')) +
                      Box("pitm", BE32(0) + BE16(primary)) + Box("iinf", iinf) + Box("iref", BE32(0) + references) +
                      Box("iprp", Box("ipco", properties) + Box("ipma", ipma)));
  // The compatible brands are "mif1" and the major brand again.
  return Box("ftyp", brand + BE32(0) + "mif1" + brand) + meta + Box("mdat", std::string(40, '\0'));
}
// The same file with its "pitm" box renamed into one that nothing reads.
std::string NoPrimary(std::string heif) {
  // The first "pitm" in the file is the box type itself, since neither ftyp, hdlr nor the item
  // entries hold those four bytes before it.
  const size_t at = heif.find("pitm");
  if (at != std::string::npos) heif.replace(at, 4, "free");
  return heif;
}
// Image spatial extent: four bytes of version and flags, then width and height.
std::string Ispe(uint32_t w, uint32_t h) { return Box("ispe", BE32(0) + BE32(w) + BE32(h)); }
// Pixel information: version and flags, a channel count byte, then one bits byte per channel; the
// tests expect their sum as the depth (8, 8, 8 gives 24).
std::string Pixi(std::initializer_list<int> bits) {
  std::string b = BE32(0) + Bytes({static_cast<int>(bits.size())});
  for (int v : bits) b += Bytes({v});
  return Box("pixi", b);
}
// A single reference of the given type from one item to a list of items, with 16-bit ids and a
// 16-bit count.
std::string Ref(const std::string& type, uint16_t from, std::initializer_list<uint16_t> to) {
  std::string b = BE16(from) + BE16(static_cast<uint32_t>(to.size()));
  for (uint16_t t : to) b += BE16(t);
  return Box(type, b);
}

// An image file of one image item per extent, all at the primary level,
// each with its extent and the one depth; the first is the primary item.
std::string Heif(const std::string& brand, const std::vector<std::pair<uint32_t, uint32_t>>& extents, int bits = 8) {
  // Extent i gets property i and item i. The one pixi goes last, so its index is extents + 1:
  // three extents give ispe 1 to 3 and pixi 4, shared by every item.
  std::string ipco;
  std::vector<THeifItem> items;
  const int depth = static_cast<int>(extents.size()) + 1;
  for (const auto& [w, h] : extents) {
    ipco += Ispe(w, h);
    const int index = static_cast<int>(items.size()) + 1;
    items.push_back({static_cast<uint16_t>(index), "hvc1", false, {index, depth}});
  }
  ipco += Pixi({bits, bits, bits});
  // Item 1 is named as primary and no references are written, so every item counts as a separate
  // image.
  return HeifItems(brand, 1, items, ipco, "");
}

// An icns element's length includes its own type and length: data of n bytes is written as n + 8.
std::string IcnsElement(const std::string& type, const std::string& data) {
  return type + BE32(static_cast<uint32_t>(data.size() + 8)) + data;
}
// The file length counts the 8-byte "icns" header as well as all the elements.
std::string Icns(const std::string& elements) {
  return "icns" + BE32(static_cast<uint32_t>(elements.size() + 8)) + elements;
}

// ------------------------------------------------------------------- tables

struct TExpect {
  // The file name inside the temporary directory; its extension steers which reader is tried
  // first.
  const char* Name;
  std::string Bytes;
  // What GetImageData must return; every other field is checked whether it returned true or false.
  bool Result;
  TImageInfoFormat Format;
  int32_t Width, Height, Depth;
  TImageInfoColorSpace Space;
  int32_t ResX, ResY;
  TResolutionUnit Unit;
  // Expected ImageCount: frames, pages, icon entries or directories, depending on the format.
  int32_t Count;
  // Expected Quality: JpegQuality for JPEG, 100 or 0 for most other formats, as each row states.
  int32_t Quality;
};

// Check writes e.Bytes to a fresh temporary directory and compares every public field after one
// GetImageData call. Error must be empty even on a false result, so a header that fails to parse
// must not be reported as an error; FileName must hold the path.
void Check(const TExpect& e) {
  TTempDir dir("img");
  const std::string path = dir / e.Name;
  WriteFile(path, e.Bytes);
  TImageInfo info;
  EXPECT_EQ(info.GetImageData(path), e.Result) << e.Name;
  EXPECT_EQ(info.Format(), e.Format) << e.Name;
  EXPECT_EQ(info.Width, e.Width) << e.Name;
  EXPECT_EQ(info.Height, e.Height) << e.Name;
  EXPECT_EQ(info.ColorDepth, e.Depth) << e.Name;
  EXPECT_EQ(info.ColorSpace, e.Space) << e.Name;
  EXPECT_EQ(info.ResolutionX, e.ResX) << e.Name;
  EXPECT_EQ(info.ResolutionY, e.ResY) << e.Name;
  EXPECT_EQ(info.ResolutionUnit, e.Unit) << e.Name;
  EXPECT_EQ(info.ImageCount, e.Count) << e.Name;
  EXPECT_EQ(info.Quality, e.Quality) << e.Name;
  EXPECT_EQ(info.Error, "") << e.Name;
  EXPECT_EQ(info.FileName, path) << e.Name;
}

// The size of the file relative to width × height / 1.7, as a rounded percentage. For a.jpg, 121
// bytes at 640x480 give 121 / 180705.9 × 100 ≈ 0.07, so 0. A zero width would divide by zero, so
// e.jpg gives its 0 directly instead.
int32_t JpegQuality(size_t fileSize, int w, int h) {
  return static_cast<int32_t>(std::nearbyint(static_cast<long double>(fileSize) / ((w * h) / 1.7L) * 100.0L));
}

TEST(ImageHeaders, JpegPngMngJng) {
  const TApp0 jfif72{1, 72, 72}, noUnits{0, 1, 1};
  // Three entries put the two rationals at 8 + 2 + 36 + 4 = 50 and 58; unit 2 is inches.
  const std::string exif300 =
      Tiff(false, {{282, 5, 1, Long(false, 50)}, {283, 5, 1, Long(false, 58)}, {296, 3, 1, Short(false, 2)}}, 0,
           LE32(300) + LE32(1) + LE32(300) + LE32(1));
  // A big-endian Exif with unit 3, expected back as centimetres with 118 kept as it stands.
  const std::string exifCm =
      Tiff(true, {{282, 5, 1, Long(true, 50)}, {283, 5, 1, Long(true, 58)}, {296, 3, 1, Short(true, 3)}}, 0,
           BE32(118) + BE32(1) + BE32(118) + BE32(1));
  const std::string baseline = Jpeg(640, 480, 3, &jfif72);
  // APP0 with unit 0 carries no resolution, so the 300 dpi must come from the Exif block.
  const std::string viaExif = Jpeg(640, 480, 3, &noUnits, exif300);
  const std::string cm = Jpeg(100, 50, 1, nullptr, exifCm);
  const std::string arithmetic = Jpeg(640, 480, 3, &jfif72, "", 0xC9);
  // The PNG signature with its first four bytes replaced, then a 28-byte header chunk whose fifth
  // 32-bit value (7) is expected as the image count.
  const std::string mng = PngSignature().replace(0, 4, "\x8AMNG") + BE32(28) + "MHDR" + BE32(70000) + BE32(300) +
                          BE32(1000) + BE32(1) + BE32(7) + std::string(12, '\0');
  // A JNG signature and a 16-byte header chunk of 320x200.
  const std::string jng =
      "\x8BJNG\r\n\x1A\n" + BE32(16) + "JHDR" + BE32(320) + BE32(200) + Bytes({14, 8, 8, 0}) + std::string(16, '\0');
  // Depths follow bits per channel times channels: RGBA at 8 bits gives 32, grey with alpha at 16
  // gives 32, RGB at 16 gives 48. pHYs 3780 per metre with unit 1 is 96 dpi, and unit 0 leaves the
  // resolution unknown.
  const TExpect cases[] = {
      {"a.jpg", baseline, true, iifJPG, 640, 480, 24, iicsUnknown, 72, 72, resolutionUnitInch, 1,
       JpegQuality(baseline.size(), 640, 480)},
      {"b.jpeg", viaExif, true, iifJPG, 640, 480, 24, iicsUnknown, 300, 300, resolutionUnitInch, 1,
       JpegQuality(viaExif.size(), 640, 480)},
      {"c.jpg", cm, true, iifJPG, 100, 50, 8, iicsUnknown, 118, 118, resolutionUnitCentimeter, 1,
       JpegQuality(cm.size(), 100, 50)},
      // Arithmetic coding: a frame header as any other.
      {"d.jpg", arithmetic, true, iifJPG, 640, 480, 24, iicsUnknown, 72, 72, resolutionUnitInch, 1,
       JpegQuality(arithmetic.size(), 640, 480)},
      {"e.jpg", Jpeg(0, 480, 3, nullptr), true, iifJPG, 0, 480, 24, iicsUnknown, 0, 0, resolutionUnitUnknown, 1, 0},
      {"rgba.png", Png(100, 20, 8, 6), true, iifPNG, 100, 20, 32, iicsRGB, 0, 0, resolutionUnitUnknown, 1, 0},
      {"pal.png", Png(10, 10, 4, 3, PngChunk("pHYs", BE32(3780) + BE32(3780) + Bytes({1}))), true, iifPNG, 10, 10, 4,
       iicsPalette, 96, 96, resolutionUnitInch, 1, 0},
      {"ga16.png", Png(10, 10, 16, 4, PngChunk("pHYs", BE32(5) + BE32(5) + Bytes({0}))), true, iifPNG, 10, 10, 32,
       iicsGrayScale, 0, 0, resolutionUnitUnknown, 1, 0},
      {"rgb.png", Png(7, 9, 16, 2), true, iifPNG, 7, 9, 48, iicsRGB, 0, 0, resolutionUnitUnknown, 1, 0},
      {"short.png", Png(7, 9, 8, 2).substr(0, 19), false, iifUnknow, 0, 0, 0, iicsUnknown, 0, 0, resolutionUnitUnknown,
       0, 0},
      // A chunk that claims to run past the end ends the walk after IHDR.
      {"cut.png", PngSignature() + PngIHDR(5, 6, 1, 0) + BE32(1000000) + "IDAT" + "xx", true, iifPNG, 5, 6, 1,
       iicsGrayScale, 0, 0, resolutionUnitUnknown, 1, 0},
      {"a.mng", mng, true, iifMNG, 4464, 300, 0, iicsUnknown, 0, 0, resolutionUnitUnknown, 7, 0},
      {"a.jng", jng, true, iifJNG, 320, 200, 8, iicsYCbCr, 0, 0, resolutionUnitUnknown, 1, 100},
  };
  for (const auto& c : cases) Check(c);
}

TEST(ImageHeaders, BmpGifPsdTgaWebp) {
  // The second image's left position and its data both hold 0x2C, the descriptor byte. Expecting 3
  // images means the count has to follow block lengths rather than search for that byte. The
  // 600-byte third image spans three sub-blocks.
  const std::string gifAnim = GifHeader(16, 8, 0xF7) + GifGraphicControl() + GifImage(0, "ab") + GifGraphicControl() +
                              GifImage(5, std::string("\x2C\0\0\x2C\0\0", 6)) + GifImage(0, std::string(600, 'x')) +
                              Bytes({0x3B});
  // A negative height (top-down rows) is expected as its absolute value, and BMP files always
  // report quality 100.
  const TExpect cases[] = {
      {"a.bmp", Bmp(640, 480, 24, 40, 2835), true, iifBMP, 640, 480, 24, iicsRGB, 72, 72, resolutionUnitInch, 1, 100},
      {"td.bmp", Bmp(640, -480, 8, 40, 0), true, iifBMP, 640, 480, 8, iicsRGB, 0, 0, resolutionUnitUnknown, 1, 100},
      {"srgb.bmp", Bmp(4, 4, 32, 124, 0, "BGRs"), true, iifBMP, 4, 4, 32, iicsRGB, 0, 0, resolutionUnitUnknown, 1, 100},
      {"mbed.bmp", Bmp(4, 4, 32, 124, 0, "DEBM"), true, iifBMP, 4, 4, 32, iicsProfileEmbedded, 0, 0,
       resolutionUnitUnknown, 1, 100},
      {"cal.bmp", Bmp(4, 4, 32, 108, 0, std::string(4, '\0')), true, iifBMP, 4, 4, 32, iicsCalibratedRGB, 0, 0,
       resolutionUnitUnknown, 1, 100},
      {"win.bmp", Bmp(4, 4, 32, 124, 0, " niW"), true, iifBMP, 4, 4, 32, iicsWindowsColorSpace, 0, 0,
       resolutionUnitUnknown, 1, 100},
      // The OS/2 2.x header of 64 bytes names no colour space; its fields
      // where a version 4 header keeps one are no colour space either.
      {"os2.bmp", Bmp(4, 4, 24, 64, 0, std::string(4, '\0')), true, iifBMP, 4, 4, 24, iicsUnknown, 0, 0,
       resolutionUnitUnknown, 1, 100},
      // The OS/2 core header of 12 bytes holds 16-bit fields and no
      // resolution; a file of one pixel is shorter than the larger header.
      {"core.bmp",
       "BM" + LE32(0) + LE32(0) + LE32(26) + LE32(12) + LE16(3) + LE16(5) + LE16(1) + LE16(24) +
           std::string(40, '\x01'),
       true, iifBMP, 3, 5, 24, iicsRGB, 0, 0, resolutionUnitUnknown, 1, 100},
      {"tiny.bmp", "BM" + LE32(30) + LE32(0) + LE32(26) + LE32(12) + LE16(1) + LE16(1) + LE16(1) + LE16(24) + "abcd",
       true, iifBMP, 1, 1, 24, iicsRGB, 0, 0, resolutionUnitUnknown, 1, 100},
      {"cutcore.bmp", "BM" + LE32(30) + LE32(0) + LE32(26) + LE32(12) + LE16(1), false, iifUnknow, 0, 0, 0, iicsUnknown,
       0, 0, resolutionUnitUnknown, 0, 0},
      // The 124-byte header announced, the file ends before the colour space.
      {"trunc.bmp", Bmp(300, 200, 24, 124, 2835, "BGRs").substr(0, 60), false, iifBMP, 300, 200, 24, iicsUnknown, 72,
       72, resolutionUnitInch, 1, 100},
      // Three image descriptors, one of them at left position 5, and image
      // data holding the separator's bytes: three images.
      {"anim.gif", gifAnim, true, iifGIF, 16, 8, 8, iicsRGB, 0, 0, resolutionUnitUnknown, 3, 100},
      {"plain.gif", GifHeader(3, 2, 0x00) + GifImage(0, "z") + Bytes({0x3B}), true, iifGIF, 3, 2, 1, iicsRGB, 0, 0,
       resolutionUnitUnknown, 1, 100},
      // Cut inside the first image's data: the descriptor counts.
      {"cut.gif", (GifHeader(3, 2, 0x80) + GifImage(0, std::string(300, 'q'))).substr(0, 50), true, iifGIF, 3, 2, 1,
       iicsRGB, 0, 0, resolutionUnitUnknown, 1, 100},
      {"rgb.psd", Psd(300, 200, 8, 3), true, iifPSD, 300, 200, 8, iicsRGB, 0, 0, resolutionUnitUnknown, 1, 0},
      {"lab.psd", Psd(3, 2, 16, 9), true, iifPSD, 3, 2, 16, iicsLab, 0, 0, resolutionUnitUnknown, 1, 0},
      {"rle.tga", Tga(10, 64, 32, 32), true, iifTGA, 64, 32, 32, iicsRGB, 0, 0, resolutionUnitUnknown, 1, 100},
      {"pal.tga", Tga(1, 8, 8, 8), true, iifTGA, 8, 8, 8, iicsPalette, 0, 0, resolutionUnitUnknown, 1, 100},
      {"grey.tga", Tga(11, 0, 8, 8), true, iifTGA, 0, 8, 8, iicsGrayScale, 0, 0, resolutionUnitUnknown, 1, 100},
      {"lossy.webp", WebpLossy(400, 300), true, iifWEBP, 400, 300, 24, iicsYCbCr, 0, 0, resolutionUnitUnknown, 1, 100},
      {"one.webp", WebpLossless(1, 1), true, iifWEBP, 1, 1, 24, iicsRGB, 0, 0, resolutionUnitUnknown, 1, 100},
      {"big.webp", WebpLossless(16384, 3), true, iifWEBP, 16384, 3, 24, iicsRGB, 0, 0, resolutionUnitUnknown, 1, 100},
      {"ext.webp", WebpExtended(4000, 3000), true, iifWEBP, 4000, 3000, 24, iicsUnknown, 0, 0, resolutionUnitUnknown, 1,
       100},
  };
  for (const auto& c : cases) Check(c);
}

TEST(ImageHeaders, TiffDirectories) {
  const bool le = false, be = true;
  // Builds a TIFF with seven entries: width 256, height 3, bits per sample counted 3 at offset 98,
  // RGB photometric, two resolution rationals and inch units. After the directory come three
  // 16-bit 8s (98 to 104), 300/1 (104 to 112) and 300/1 (112 to 120), so any more bytes start at
  // offset 120.
  auto rgb = [](bool big, uint32_t next, const std::string& more) {
    // header 8 + 2 + 7 * 12 + 4 = 98: bits per sample, then the rationals.
    std::vector<TTiffEntry> e = {{256, 4, 1, Long(big, 256)}, {257, 3, 1, Short(big, 3)},  {258, 3, 3, Long(big, 98)},
                                 {262, 3, 1, Short(big, 2)},  {282, 5, 1, Long(big, 104)}, {283, 5, 1, Long(big, 112)},
                                 {296, 3, 1, Short(big, 2)}};
    // Values outside the entries follow the file's byte order, chosen by big.
    auto u16 = [&](uint32_t v) { return big ? BE16(v) : LE16(v); };
    auto u32 = [&](uint32_t v) { return big ? BE32(v) : LE32(v); };
    return Tiff(big, e, next, u16(8) + u16(8) + u16(8) + u32(300) + u32(1) + u32(300) + u32(1) + more);
  };
  // Two further directories in the chain, at 120 and 138.
  const std::string chain = LE16(1) + LE16(256) + LE16(4) + LE32(1) + LE32(9) + LE32(138) + LE16(0) + LE32(0);
  // A directory of no entries whose next offset is its own offset 120, so the chain never ends by
  // itself.
  const std::string loop = LE16(0) + LE32(120);  // points to itself
  // Big-endian 2x2 with 4 bits and photometric 1, expected as black and white.
  std::vector<TTiffEntry> bw = {
      {256, 4, 1, Long(be, 2)}, {257, 4, 1, Long(be, 2)}, {258, 3, 1, Short(be, 4)}, {262, 3, 1, Short(be, 1)}};
  // A sub-directory (tag 330) that points back to the first directory.
  std::vector<TTiffEntry> sub = {{330, 4, 1, Long(le, 8)}, {256, 4, 1, Long(le, 4)}, {257, 4, 1, Long(le, 4)}};
  // The padding 120 − 98 − 22 is zero: it states that chain and loop begin right at offset 120.
  // The chain's extra directories add to the count but not to the size. The loop returns false yet
  // keeps the first directory's values and a count of 2.
  const TExpect cases[] = {
      {"le.tif", rgb(le, 0, ""), true, iifTIFF, 256, 3, 24, iicsRGB, 300, 300, resolutionUnitInch, 1, 0},
      {"be.tiff", rgb(be, 0, ""), true, iifTIFF, 256, 3, 24, iicsRGB, 300, 300, resolutionUnitInch, 1, 0},
      {"chain.tif", rgb(le, 120, std::string(120 - 98 - 22, '\0') + chain), true, iifTIFF, 256, 3, 24, iicsRGB, 300,
       300, resolutionUnitInch, 3, 0},
      {"loop.tif", rgb(le, 120, std::string(120 - 98 - 22, '\0') + loop), false, iifUnknow, 256, 3, 24, iicsRGB, 300,
       300, resolutionUnitInch, 2, 0},
      {"bw.tif", Tiff(be, bw), true, iifTIFF, 2, 2, 4, iicsBlackAndWhite, 0, 0, resolutionUnitUnknown, 1, 0},
      {"sub.tif", Tiff(le, sub), true, iifTIFF, 4, 4, 0, iicsUnknown, 0, 0, resolutionUnitUnknown, 1, 0},
      {"past.tif", Tiff(le, sub, 5000), true, iifTIFF, 4, 4, 0, iicsUnknown, 0, 0, resolutionUnitUnknown, 1, 0},
      {"bad.tif", std::string("II*\0", 4) + LE32(8) + std::string(20, '\0'), false, iifUnknow, 0, 0, 0, iicsUnknown, 0,
       0, resolutionUnitUnknown, 1, 0},
  };
  for (const auto& c : cases) Check(c);
}

TEST(ImageHeaders, IconsAndCursors) {
  // Four images of 16, 32, 48 and 256 pixels; the expected size and depth are the 256 PNG entry's.
  const auto icons =
      Ico(1, {{16, IcoImageBmp(16, 4)}, {32, IcoImageBmp(32, 8)}, {48, IcoImageBmp(48, 32)}, {0, IcoImagePng(256)}});
  // 40 bytes end inside the 70-byte header and directory, so no entry is whole.
  std::string cut = icons.substr(0, 40);
  // With two equal sizes, first.ico expects the first entry's depth 8, not 24.
  const TExpect cases[] = {
      {"a.ico", icons, true, iifICO, 256, 256, 32, iicsUnknown, 0, 0, resolutionUnitUnknown, 4, 100},
      {"a.cur", Ico(2, {{32, IcoImageBmp(32, 1)}}), true, iifCUR, 32, 32, 1, iicsUnknown, 0, 0, resolutionUnitUnknown,
       1, 100},
      {"first.ico", Ico(1, {{32, IcoImageBmp(32, 8)}, {32, IcoImageBmp(32, 24)}}), true, iifICO, 32, 32, 8, iicsUnknown,
       0, 0, resolutionUnitUnknown, 2, 100},
      // A PNG named as an icon: the icon reader reads nothing and fails, and
      // the leading bytes lead to the PNG reader.
      {"png.ico", Png(9, 9, 8, 2), true, iifPNG, 9, 9, 24, iicsRGB, 0, 0, resolutionUnitUnknown, 1, 0},
      {"cut.ico", cut, false, iifUnknow, 0, 0, 0, iicsUnknown, 0, 0, resolutionUnitUnknown, 0, 0},
      {"none.ico", Bytes({0, 0, 1, 0, 0, 0}) + std::string(20, '\0'), false, iifUnknow, 0, 0, 0, iicsUnknown, 0, 0,
       resolutionUnitUnknown, 0, 0},
  };
  for (const auto& c : cases) Check(c);
}

TEST(ImageHeaders, TextHeaders) {
  // Three colours in #RRGGBB or None are expected as 32-bit RGB. The comment line between the
  // strings must be skipped.
  const std::string xpm =
      "/* XPM */\nstatic char *x[] = {\n\"16 16 3 1\",\n/* colours */\n\"a c #FF0000\",\n\"b c #00FF00\",\n\"  c "
      "None\",\n\"abab\"\n};\n";
  // Colour names without numbers give a palette of depth 0.
  const std::string xpmNames =
      "/* XPM */\nstatic char *x[] = {\n\"16 16 2 1\",\n\"a c red\",\n\"b c blue\",\n\"abab\"\n};\n";
  // Removing every newline keeps the C comments, so the parser must find the strings inside a
  // single line.
  std::string oneLine = xpm;
  std::erase(oneLine, '\n');
  // Netpbm depth is bits per sample times samples: maxval 255 gives 8 per sample, 65535 gives 16.
  // PFM uses 32-bit floats, one channel for Pf and three for PF.
  const TExpect cases[] = {
      {"a.ppm", "P6\n# made by hand\n640 480\n255\n" + std::string(20, '\0'), true, iifPPM, 640, 480, 24, iicsRGB, 0, 0,
       resolutionUnitUnknown, 1, 100},
      {"b.ppm", "P6\n640 480\n65535\n" + std::string(20, '\0'), true, iifPPM, 640, 480, 48, iicsRGB, 0, 0,
       resolutionUnitUnknown, 1, 100},
      {"c.pgm", "P5 100 50 255\n" + std::string(20, '\0'), true, iifPGM, 100, 50, 8, iicsGrayScale, 0, 0,
       resolutionUnitUnknown, 1, 100},
      {"d.pbm", "P4\n100 50\n" + std::string(20, '\0'), true, iifPBM, 100, 50, 1, iicsBlackAndWhite, 0, 0,
       resolutionUnitUnknown, 1, 100},
      {"e.pfm", "Pf\n100 50\n-1.0\n" + std::string(20, '\0'), true, iifPFM, 100, 50, 32, iicsGrayScale, 0, 0,
       resolutionUnitUnknown, 1, 100},
      {"f.pfm", "PF\n100 50\n-1.0\n" + std::string(20, '\0'), true, iifPFM, 100, 50, 96, iicsRGB, 0, 0,
       resolutionUnitUnknown, 1, 100},
      {"g.pam", "P7\nWIDTH 227\nHEIGHT 149\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n", true, iifPAM, 227, 149,
       32, iicsRGB, 0, 0, resolutionUnitUnknown, 1, 100},
      {"h.pnm", "P3\n#only a comment\n", false, iifUnknow, 0, 0, 0, iicsUnknown, 0, 0, resolutionUnitUnknown, 0, 0},
      {"i.pnm", "PX 1 2 3 4 5 6", false, iifUnknow, 0, 0, 0, iicsUnknown, 0, 0, resolutionUnitUnknown, 0, 0},
      {"a.xbm", "#define icon_width 16\n#define icon_height 16\nstatic char icon_bits[] = {\n0x00 };\n", true, iifXBM,
       16, 16, 1, iicsBlackAndWhite, 0, 0, resolutionUnitUnknown, 1, 100},
      {"two.xbm",
       "#define a_width 8\n#define a_height 4\nstatic char a_bits[] = {0};\n#define b_width 32\n#define b_height 32\n",
       true, iifXBM, 8, 4, 1, iicsBlackAndWhite, 0, 0, resolutionUnitUnknown, 2, 100},
      {"a.xpm", xpm, true, iifXPM, 16, 16, 32, iicsRGB, 0, 0, resolutionUnitUnknown, 1, 100},
      {"b.xpm", xpmNames, true, iifXPM, 16, 16, 0, iicsPalette, 0, 0, resolutionUnitUnknown, 1, 100},
      {"c.xpm", "! XPM2\n16 16 2 1\na c #FFFFFF\nb c #000000\nabab\n", true, iifXPM, 16, 16, 24, iicsRGB, 0, 0,
       resolutionUnitUnknown, 1, 100},
      {"d.xpm", "#define XFACE_format 1\n#define XFACE_width 48\n#define XFACE_height 32\n#define XFACE_ncolors 2\n",
       true, iifXPM, 48, 32, 0, iicsPalette, 0, 0, resolutionUnitUnknown, 1, 100},
      {"e.xpm", "/* XPM */\n\"%\"\n\"1 2\"\n", false, iifUnknow, 0, 0, 0, iicsUnknown, 0, 0, resolutionUnitUnknown, 0,
       0},
      // The defines' words may stand apart by tabs too.
      {"tabs.xbm", "#define\ticon_width\t70\n#define \t icon_height  46\nstatic char icon_bits[] = {\n0x00 };\n", true,
       iifXBM, 70, 46, 1, iicsBlackAndWhite, 0, 0, resolutionUnitUnknown, 1, 100},
      // The names' case does not count, and a comment may follow a value.
      {"upper.xbm", "#define IMG_WIDTH 70\n#define Img_Height 46\nstatic char IMG_bits[] = {\n0x00 };\n", true, iifXBM,
       70, 46, 1, iicsBlackAndWhite, 0, 0, resolutionUnitUnknown, 1, 100},
      {"comment.xbm",
       "#define img_width 70 /* w */\n#define img_height 46// h\n#define b_width\t8/**/\nstatic char img_bits[] = "
       "{\n0x00 };\n",
       true, iifXBM, 70, 46, 1, iicsBlackAndWhite, 0, 0, resolutionUnitUnknown, 2, 100},
      // An XPM is C source: its strings may stand on one line, or several on a
      // line, with comments between them; the colours as in a.xpm.
      {"oneline.xpm", oneLine, true, iifXPM, 16, 16, 32, iicsRGB, 0, 0, resolutionUnitUnknown, 1, 100},
      {"pairs.xpm", "/* XPM */\nstatic char *x[] = {\"70 46 2 1\", \"a\tc #FF0000\",\n\"b c %20 30 40\", \"ab\"};\n",
       true, iifXPM, 70, 46, 24, iicsHSV, 0, 0, resolutionUnitUnknown, 1, 100},
      {"onelineNames.xpm", "/* XPM */ static char *x[] = {\"16 16 2 1\", \"a c red\", \"b c blue\", \"abab\"};", true,
       iifXPM, 16, 16, 0, iicsPalette, 0, 0, resolutionUnitUnknown, 1, 100},
      // Values apart by tabs, on a line of their own or on one line, and a
      // header without blanks in its comment.
      {"tabs.xpm",
       "/* XPM */\nstatic char *x[] = {\n\"70\t46\t2\t1\",\n\"a\tc\t#FF0000\",\n\" \tc None\",\n\"ab\"\n};\n", true,
       iifXPM, 70, 46, 32, iicsRGB, 0, 0, resolutionUnitUnknown, 1, 100},
      {"tabsOneLine.xpm", "/* XPM */ static char *x[] = {\"70\t46 2\t\t1\", \"a c red\", \"b c blue\", \"ab\"};", true,
       iifXPM, 70, 46, 0, iicsPalette, 0, 0, resolutionUnitUnknown, 1, 100},
      {"tight.xpm", "/*XPM*/\nstatic char *x[] = {\n\"70 46 2 1\",\n\"a c #FF0000\",\n\"b c #00FF00\",\n\"ab\"\n};\n",
       true, iifXPM, 70, 46, 24, iicsRGB, 0, 0, resolutionUnitUnknown, 1, 100},
      {"tightOneLine.xpm", "/*XPM*/static char *x[] = {\"70 46 2 1\", \"a c %0 0 0\", \"b c red\", \"ab\"};", true,
       iifXPM, 70, 46, 24, iicsHSV, 0, 0, resolutionUnitUnknown, 1, 100},
      {"indented.xpm",
       "/* XPM */\nstatic char *x[] = {\n  \"70 46 2 1\",\n  \"a c #FF0000\",\n  \"b c None\",\n  \"ab\"\n};\n", true,
       iifXPM, 70, 46, 32, iicsRGB, 0, 0, resolutionUnitUnknown, 1, 100},
      {"blanksInHeader.xpm", "/*\t XPM  */\nstatic char *x[] = {\n\"70 46 1 1\",\n\"a c None\",\n\"a\"\n};\n", true,
       iifXPM, 70, 46, 0, iicsPalette, 0, 0, resolutionUnitUnknown, 1, 100},
      // Values cut off, or not numbers: no image.
      {"cut.xpm", "/* XPM */ static char *x[] = {\"16 16 2", false, iifUnknow, 0, 0, 0, iicsUnknown, 0, 0,
       resolutionUnitUnknown, 0, 0},
      {"words.xpm", "/* XPM */ static char *x[] = {\"a b c d\"};", false, iifUnknow, 0, 0, 0, iicsUnknown, 0, 0,
       resolutionUnitUnknown, 0, 0},
  };
  for (const auto& c : cases) Check(c);
}

TEST(ImageHeaders, BoxFormats) {
  const std::string png256 = Png(256, 256, 8, 6);
  // Four elements: two PNGs of 128 and 256 pixels and two raw 16-pixel ones. The largest PNG gives
  // the size and depth, and all four count.
  const std::string icns =
      Icns(IcnsElement("ic07", Png(128, 128, 8, 2)) + IcnsElement("ic08", png256) +
           IcnsElement("is32", std::string(40, '\0')) + IcnsElement("s8mk", std::string(256, '\0')));
  // A table of contents listing three of the four elements that follow.
  const std::string listed = IcnsElement("il32", std::string(20, '\0')) + IcnsElement("ic10", std::string(50, '\0')) +
                             IcnsElement("ics#", std::string(8, '\0'));
  // The table of contents is 8 + 3 × 8 = 32 bytes, and each listed size is the data plus 8 (20 + 8
  // = 28). The element data is all zeros, so the 1024-pixel size must come from the element types;
  // the unlisted last element is not counted.
  const std::string toc = Icns("TOC " + BE32(8 + 3 * 8) + "il32" + BE32(28) + "ic10" + BE32(58) + "ics#" + BE32(16) +
                               listed + IcnsElement("it32", std::string(8, '\0')));
  // Depth byte 7 gives 8 bits, colour space 16 gives RGB, and 2835 per metre gives 72 dpi.
  const std::string jp2 = Jp2("jp2 ", Jp2Ihdr(1024, 768, 7) + Jp2Colr(16) + Jp2Res(2835, 1, 0));
  // 28346 × 10^−1 = 2834.6 per metre, still expected as 72 dpi.
  const std::string jp2Exp = Jp2("jp2 ", Jp2Ihdr(1024, 768, 0xFF) + Jp2Colr(17) + Jp2Res(28346, 1, -1));
  // A JPEG 2000 multi-page file: its mhdr's first value 5 is expected as the count, and its page
  // header's 600 and 800 as height and width.
  const std::string jpm = Bytes({0, 0, 0, 0x0C}) + "jP  " + Bytes({0x0D, 0x0A, 0x87, 0x0A}) +
                          Box("ftyp", "jpm " + BE32(0) + "jpm ") + Box("mhdr", BE32(5) + BE32(0)) +
                          Box("page", Box("phdr", BE16(0) + BE32(600) + BE32(800) + BE16(0))) + std::string(20, '\0');
  const TExpect cases[] = {
      {"a.icns", icns, true, iifICNS, 256, 256, 32, iicsRGB, 0, 0, resolutionUnitUnknown, 4, 0},
      {"toc.icns", toc, true, iifICNS, 1024, 1024, 24, iicsUnknown, 0, 0, resolutionUnitUnknown, 3, 0},
      {"head.icns", "icns" + BE32(16) + "ih32" + BE32(500), true, iifICNS, 48, 48, 24, iicsUnknown, 0, 0,
       resolutionUnitUnknown, 1, 0},
      // An element shorter than its header ends the walk.
      {"zero.icns", "icns" + BE32(40) + "is32" + BE32(0) + std::string(30, '\0'), true, iifICNS, 16, 16, 24,
       iicsUnknown, 0, 0, resolutionUnitUnknown, 1, 0},
      {"a.jp2", jp2, true, iifJ2K, 1024, 768, 8, iicsRGB, 72, 72, resolutionUnitInch, 1, 100},
      {"b.jp2", jp2Exp, true, iifJ2K, 1024, 768, 0, iicsGrayScale, 72, 72, resolutionUnitInch, 1, 100},
      {"zero.jp2", Jp2("jp2 ", Jp2Ihdr(4, 4, 7) + Jp2Res(300, 0, 0)), true, iifJ2K, 4, 4, 8, iicsUnknown, 0, 0,
       resolutionUnitInch, 1, 100},
      {"a.jpm", jpm, true, iifJ2K, 800, 600, 0, iicsUnknown, 0, 0, resolutionUnitUnknown, 5, 100},
      {"brand.jp2", Jp2("abcd", Jp2Ihdr(4, 4, 7)), false, iifUnknow, 0, 0, 0, iicsUnknown, 0, 0, resolutionUnitUnknown,
       0, 0},
      {"small.jxl", JxlSmall(8, 1), true, iifJXL, 64, 64, 0, iicsUnknown, 0, 0, resolutionUnitUnknown, 1, 0},
      {"wide.jxl", JxlLarge(1080, 5), true, iifJXL, 1920, 1080, 0, iicsUnknown, 0, 0, resolutionUnitUnknown, 1, 0},
      {"free.jxl", JxlLarge(750, 0, 1000), true, iifJXL, 1000, 750, 0, iicsUnknown, 0, 0, resolutionUnitUnknown, 1, 0},
      {"box.jxl", JxlContainer(JxlSmall(4, 0, 2)), true, iifJXL, 16, 32, 0, iicsUnknown, 0, 0, resolutionUnitUnknown, 1,
       0},
      {"part.jxl", JxlContainer(JxlSmall(2, 7), "jxlp"), true, iifJXL, 32, 16, 0, iicsUnknown, 0, 0,
       resolutionUnitUnknown, 1, 0},
      {"a.avif", Heif("avif", {{1920, 1080}}), true, iifAVIF, 1920, 1080, 24, iicsUnknown, 0, 0, resolutionUnitInch, 1,
       0},
      // HEVC brands are HEIC, the general image brand is HEIF.
      {"a.heic", Heif("heic", {{4032, 3024}, {512, 384}, {4032, 3024}}), true, iifHEIC, 4032, 3024, 24, iicsUnknown, 0,
       0, resolutionUnitInch, 3, 0},
      {"b.heic", Heif("mif1", {{64, 48}}, 10), true, iifHEIF, 64, 48, 30, iicsUnknown, 0, 0, resolutionUnitInch, 1, 0},
      // A video of the same box format is no image.
      {"video.heic", Heif("mp42", {{64, 48}}), false, iifUnknow, 0, 0, 0, iicsUnknown, 0, 0, resolutionUnitUnknown, 0,
       0},
  };
  for (const auto& c : cases) Check(c);
}

// Every frame header kind gives size and depth; a hierarchical file names
// its full size before its frames.
TEST(ImageHeaders, JpegFrameKinds) {
  // Every frame header marker from C0 to CF except C4, C8 and CC must yield the frame's size and
  // depth.
  for (int marker : {0xC0, 0xC1, 0xC2, 0xC3, 0xC5, 0xC6, 0xC7, 0xC9, 0xCA, 0xCB, 0xCD, 0xCE, 0xCF}) {
    const std::string jpeg = Jpeg(300, 200, 1, nullptr, "", marker);
    Check({"k.jpg", jpeg, true, iifJPG, 300, 200, 8, iicsUnknown, 0, 0, resolutionUnitUnknown, 1,
           JpegQuality(jpeg.size(), 300, 200)});
  }
  // C4, C8 and CC are no frame headers: the walk passes them.
  std::string tables = Jpeg(30, 20, 3);
  // Inserted right after SOI, each of the three segments has length 4 and must be skipped by its
  // length.
  tables.insert(2, Bytes({0xFF, 0xC4}) + BE16(4) + Bytes({0, 0}) + Bytes({0xFF, 0xCC}) + BE16(4) + Bytes({0, 0}) +
                       Bytes({0xFF, 0xC8}) + BE16(4) + Bytes({0, 0}));
  Check({"t.jpg", tables, true, iifJPG, 30, 20, 24, iicsUnknown, 0, 0, resolutionUnitUnknown, 1,
         JpegQuality(tables.size(), 30, 20)});
  std::string hierarchical = Jpeg(100, 80, 3, nullptr, "", 0xC5);
  // A 17-byte DHP segment placed before every frame: precision 8, height 160, width 200 and three
  // components. The expected 200x160 wins over the 100x80 frame that follows.
  hierarchical.insert(
      2, Bytes({0xFF, 0xDE}) + BE16(17) + Bytes({8}) + BE16(160) + BE16(200) + Bytes({3}) + std::string(9, '\x11'));
  Check({"h.jpg", hierarchical, true, iifJPG, 200, 160, 24, iicsUnknown, 0, 0, resolutionUnitUnknown, 1,
         JpegQuality(hierarchical.size(), 200, 160)});
}

TEST(ImageHeaders, JpegFillBytesAndMarkersWithoutLength) {
  const std::string plain = Jpeg(641, 479, 3);
  // The fill bytes are placed just before the frame header, where the walk expects a marker.
  const size_t sof = plain.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  struct TCase {
    const char* Name;
    std::string Bytes;
  };
  const TCase cases[] = {
      // Any run of fill bytes before a marker, odd or even.
      {"oneFill", std::string(plain).insert(sof, "\xFF")},
      {"threeFills", std::string(plain).insert(sof, "\xFF\xFF\xFF")},
      {"twoFills", std::string(plain).insert(sof, "\xFF\xFF")},
      // TEM and a restart marker have no length: the next marker follows.
      {"tem", std::string(plain).insert(2, "\xFF\x01")},
      {"temAndRestart", std::string(plain).insert(2, "\xFF\x01\xFF\xFF\xD3")},
  };
  // Each file is read twice, once through TImageInfo and once through ReadImagePixelSize, and both
  // must see 641x479.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Check({"f.jpg", c.Bytes, true, iifJPG, 641, 479, 24, iicsUnknown, 0, 0, resolutionUnitUnknown, 1,
           JpegQuality(c.Bytes.size(), 641, 479)});
    TTempDir dir("img");
    WriteFile(dir / "f.jpg", c.Bytes);
    int32_t width = 0, height = 0;
    EXPECT_TRUE(ReadImagePixelSize(dir / "f.jpg", width, height));
    EXPECT_EQ(width, 641);
    EXPECT_EQ(height, 479);
  }
}

// A bare codestream: SOC, then an SIZ segment of length 38 + 3 per component holding full and tile
// sizes, image offsets, tile offsets and one depth, x and y sampling triple per component, then a
// COD marker and padding.
std::string Codestream(uint32_t w, uint32_t h, uint32_t xo, uint32_t yo, std::initializer_list<int> bits) {
  std::string comps;
  for (int b : bits) comps += Bytes({b, 1, 1});
  // The tile size repeats the full size, and both tile offsets are zero.
  return Bytes({0xFF, 0x4F, 0xFF, 0x51}) + BE16(static_cast<uint32_t>(38 + comps.size())) + BE16(0) + BE32(w) +
         BE32(h) + BE32(xo) + BE32(yo) + BE32(w) + BE32(h) + BE32(0) + BE32(0) +
         BE16(static_cast<uint32_t>(bits.size())) + comps + Bytes({0xFF, 0x52}) + std::string(20, '\0');
}

// A raw JPEG 2000 codestream: the size from its image and tile size segment,
// by extension and by its leading bytes.
TEST(ImageHeaders, Jpeg2000Codestream) {
  // The size is the grid minus the offset: 110 − 10 = 100 by 90 − 30 = 60. The depth byte holds
  // bits − 1 (11 gives 12), and components of unequal depth give 0.
  const TExpect cases[] = {
      {"a.j2k", Codestream(640, 480, 0, 0, {7, 7, 7}), true, iifJ2K, 640, 480, 8, iicsUnknown, 0, 0,
       resolutionUnitUnknown, 1, 100},
      {"b.j2c", Codestream(110, 90, 10, 30, {11}), true, iifJ2K, 100, 60, 12, iicsUnknown, 0, 0, resolutionUnitUnknown,
       1, 100},
      {"mixed.jpc", Codestream(8, 8, 0, 0, {7, 3}), true, iifJ2K, 8, 8, 0, iicsUnknown, 0, 0, resolutionUnitUnknown, 1,
       100},
      {"noext", Codestream(33, 44, 0, 0, {7}), true, iifJ2K, 33, 44, 8, iicsUnknown, 0, 0, resolutionUnitUnknown, 1,
       100},
      // An offset beyond the grid: no image.
      {"bad.j2k", Codestream(8, 8, 9, 0, {7}), false, iifUnknow, 0, 0, 0, iicsUnknown, 0, 0, resolutionUnitUnknown, 0,
       0},
      {"cut.j2k", Codestream(8, 8, 0, 0, {7}).substr(0, 30), false, iifUnknow, 0, 0, 0, iicsUnknown, 0, 0,
       resolutionUnitUnknown, 0, 0},
  };
  for (const auto& c : cases) Check(c);
}

// Animated PNG and WebP files count their frames.
TEST(ImageHeaders, AnimationFrames) {
  // acTL holds 12 frames and 0 plays, so 12 is expected as the image count.
  const std::string apng = Png(20, 10, 8, 6, PngChunk("acTL", BE32(12) + BE32(0)));
  std::string frames;
  // Each frame chunk claims 17 bytes and holds 18, the extra byte being the pad that keeps chunks
  // at even length.
  for (int i = 0; i < 5; ++i) frames += "ANMF" + LE32(17) + std::string(18, static_cast<char>('a' + i));
  auto u24 = [](uint32_t v) { return Bytes({int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF)}); };
  // Flags 0x12, a 64x32 canvas written as 63 and 31, an ANIM chunk, then five frames.
  const std::string animated =
      Riff("VP8X" + LE32(10) + LE32(0x12) + u24(63) + u24(31) + "ANIM" + LE32(6) + std::string(6, '\0') + frames);
  // Removing 30 bytes drops the last 26-byte frame and four bytes of the fourth. The fourth
  // frame's header is still whole, and 4 frames are expected.
  const TExpect cases[] = {
      {"anim.png", apng, true, iifPNG, 20, 10, 32, iicsRGB, 0, 0, resolutionUnitUnknown, 12, 0},
      {"anim.webp", animated, true, iifWEBP, 64, 32, 24, iicsUnknown, 0, 0, resolutionUnitUnknown, 5, 100},
      // A frame that claims more than the file holds ends the count.
      {"cut.webp", animated.substr(0, animated.size() - 30), true, iifWEBP, 64, 32, 24, iicsUnknown, 0, 0,
       resolutionUnitUnknown, 4, 100},
  };
  for (const auto& c : cases) Check(c);
}

// The Netpbm headers: depth as bits per pixel, the arbitrary map by its
// keywords, and a header the file cuts off gives no result.
TEST(ImageHeaders, NetpbmHeaders) {
  const std::string raster(40, '\0');
  const auto none = resolutionUnitUnknown;
  // Each cut or out-of-range header must give false with every field left at zero; the maxval
  // 70000 row shows values above 65535 are refused.
  const TExpect cases[] = {
      {"a.pam", "P7\nWIDTH 40\nHEIGHT 30\nDEPTH 1\nMAXVAL 65535\nTUPLTYPE GRAYSCALE\nENDHDR\n" + raster, true, iifPAM,
       40, 30, 16, iicsGrayScale, 0, 0, none, 1, 100},
      {"b.pam", "P7\n# comment\nHEIGHT 3\nWIDTH 2\nDEPTH 1\nMAXVAL 1\nTUPLTYPE BLACKANDWHITE\nENDHDR\n" + raster, true,
       iifPAM, 2, 3, 8, iicsBlackAndWhite, 0, 0, none, 1, 100},
      {"c.pam", "P7\nWIDTH 4\nHEIGHT 4\nDEPTH 3\nMAXVAL 255\nENDHDR\n" + raster, true, iifPAM, 4, 4, 24, iicsUnknown, 0,
       0, none, 1, 100},
      {"d.pgm", "P2 4 4 1023\n" + raster, true, iifPGM, 4, 4, 16, iicsGrayScale, 0, 0, none, 1, 100},
      // A comment longer than the first kilobyte read.
      {"long.ppm", "P6\n#" + std::string(3000, 'c') + "\n7 5\n255\n" + raster, true, iifPPM, 7, 5, 24, iicsRGB, 0, 0,
       none, 1, 100},
      // Cut before the height: no width read twice, no result.
      {"w.pam", "P7\nWIDTH 40\n", false, iifUnknow, 0, 0, 0, iicsUnknown, 0, 0, none, 0, 0},
      {"w.ppm", "P6\n40 ", false, iifUnknow, 0, 0, 0, iicsUnknown, 0, 0, none, 0, 0},
      {"cut.ppm", "P6\n40 30\n2", false, iifUnknow, 0, 0, 0, iicsUnknown, 0, 0, none, 0, 0},
      {"noend.pam", "P7\nWIDTH 4\nHEIGHT 4\nDEPTH 3\nMAXVAL 255\n", false, iifUnknow, 0, 0, 0, iicsUnknown, 0, 0, none,
       0, 0},
      {"max.pgm", "P5 4 4 70000\n" + raster, false, iifUnknow, 0, 0, 0, iicsUnknown, 0, 0, none, 0, 0},
      {"zero.pbm", "P4 0 4\n" + raster, false, iifUnknow, 0, 0, 0, iicsUnknown, 0, 0, none, 0, 0},
      {"scale.pfm", "PF 4 4 x\n" + raster, false, iifUnknow, 0, 0, 0, iicsUnknown, 0, 0, none, 0, 0},
  };
  for (const auto& c : cases) Check(c);
}

// HEIF and AVIF: the primary item's size and depth, and the images at the
// primary level (not thumbnails, alpha planes, grid tiles or hidden items).
TEST(ImageHeaders, HeifPrimaryItem) {
  // Property indexes from 1: ispe 64x64, ispe 4000x3000, pixi 8 8 8, ispe 320x240, pixi 8, pixi 10
  // 10 10, ispe 640x480.
  const std::string props = Ispe(64, 64) + Ispe(4000, 3000) + Pixi({8, 8, 8}) + Ispe(320, 240) + Pixi({8}) +
                            Pixi({10, 10, 10}) + Ispe(640, 480);
  // 1 and 2: hidden tiles of the grid 3 (the primary); 4: its thumbnail;
  // 5: its alpha plane; 6: a second image; 7: metadata.
  const std::vector<THeifItem> items = {
      {1, "hvc1", true, {1}},     {2, "hvc1", true, {1}},     {3, "grid", false, {2, 3}}, {4, "hvc1", false, {4, 3}},
      {5, "hvc1", false, {2, 5}}, {6, "hvc1", false, {7, 6}}, {7, "Exif", false, {}}};
  const std::string refs = Ref("dimg", 3, {1, 2}) + Ref("thmb", 4, {3}) + Ref("auxl", 5, {3});
  // A grid that states no depth takes its first tile's.
  const std::string noDepth = Ispe(64, 64) + Ispe(128, 64) + Pixi({8, 8});
  const std::vector<THeifItem> grid = {{1, "av01", true, {1, 3}}, {2, "av01", true, {1, 3}}, {3, "grid", false, {2}}};
  const std::string whole = HeifItems("heic", 3, items, props, refs);
  // The cut falls four bytes before the "ipma" type, at the start of its size field, so the
  // associations are missing entirely.
  const std::string cutBeforeAssociations = whole.substr(0, whole.find("ipma") - 4);
  // A successful read of these files reports inches as the unit with zero resolution.
  const TExpect cases[] = {
      {"a.heic", HeifItems("heic", 3, items, props, refs), true, iifHEIC, 4000, 3000, 24, iicsUnknown, 0, 0,
       resolutionUnitInch, 2, 0},
      {"b.heic", HeifItems("heic", 6, items, props, refs), true, iifHEIC, 640, 480, 30, iicsUnknown, 0, 0,
       resolutionUnitInch, 2, 0},
      {"c.avif", HeifItems("avif", 3, grid, noDepth, Ref("dimg", 3, {1, 2})), true, iifAVIF, 128, 64, 16, iicsUnknown,
       0, 0, resolutionUnitInch, 1, 0},
      // The primary item without a size: no result, whatever the other items.
      {"d.heic", HeifItems("heic", 7, items, props, refs), false, iifUnknow, 0, 0, 0, iicsUnknown, 0, 0,
       resolutionUnitUnknown, 0, 0},
      // A file cut inside its meta box, before the associations.
      {"cut.heic", cutBeforeAssociations, false, iifUnknow, 0, 0, 0, iicsUnknown, 0, 0, resolutionUnitUnknown, 0, 0},
      {"cut.avif", HeifItems("avif", 3, items, props, refs).substr(0, 200), false, iifUnknow, 0, 0, 0, iicsUnknown, 0,
       0, resolutionUnitUnknown, 0, 0},
      // No primary item: an invalid file, whatever its items and properties.
      {"nopitm.heic", NoPrimary(HeifItems("heic", 3, items, props, refs)), false, iifUnknow, 0, 0, 0, iicsUnknown, 0, 0,
       resolutionUnitUnknown, 0, 0},
  };
  for (const auto& c : cases) Check(c);
}

// ---------------------------------------------------------------- the facade

TEST(ImageInfo, ChoosesByExtensionThenByLeadingBytes) {
  TTempDir dir("facade");
  // The extension picks the JPEG reader first; its failure must fall through to the leading bytes.
  WriteFile(dir / "png.jpg", Png(16, 9, 8, 2));
  WriteFile(dir / "noext", Png(16, 9, 8, 2));
  WriteFile(dir / "tiny.xyz", "P6 1 1 255");
  TImageInfo info;
  EXPECT_TRUE(info.GetImageData(dir / "png.jpg"));
  EXPECT_EQ(info.Format(), iifPNG);
  EXPECT_TRUE(info.GetImageData(dir / "noext"));
  EXPECT_EQ(info.Format(), iifPNG);
  // 16x9 with a gcd of 1 gives 16:9 unchanged.
  EXPECT_EQ(info.AspectRatioStr, "16:9");
  // "P6 1 1 255" with no byte after the maxval gives no image; FileName is kept even so.
  EXPECT_FALSE(info.GetImageData(dir / "tiny.xyz"));
  EXPECT_EQ(info.Format(), iifUnknow);
  EXPECT_EQ(info.FileName, dir / "tiny.xyz");
}

TEST(ImageInfo, AspectRatio) {
  struct TCase {
    int W, H;
    double Factor;
    const char* Text;
  };
  // The factor is the larger side over the smaller, so portrait and landscape share it. The text
  // is both sides divided by their gcd: 1080 and 1920 share 120, giving 16:9.
  const TCase cases[] = {{640, 480, 4.0 / 3.0, "4:3"},
                         {480, 640, 4.0 / 3.0, "4:3"},
                         {50, 50, 1.0, "1:1"},
                         {100, 3, 100.0 / 3.0, "100:3"},
                         {1080, 1920, 1920.0 / 1080.0, "16:9"}};
  TTempDir dir("aspect");
  for (const auto& c : cases) {
    WriteFile(dir / "a.png", Png(static_cast<uint32_t>(c.W), static_cast<uint32_t>(c.H), 8, 2));
    TImageInfo info(dir / "a.png");
    EXPECT_EQ(info.AspectRatioFactor, c.Factor);
    EXPECT_EQ(info.AspectRatioStr, c.Text);
  }
  // The aspect fields are filled even when the reader fails after the size.
  WriteFile(dir / "t.bmp", Bmp(300, 200, 24, 124, 0, "BGRs").substr(0, 60));
  TImageInfo info(dir / "t.bmp");
  EXPECT_EQ(info.AspectRatioFactor, 1.5);
  EXPECT_EQ(info.AspectRatioStr, "3:2");
}

TEST(ImageInfo, MissingFilesFoldersPipesAndDevices) {
  TTempDir dir("missing");
  TImageInfo info;
  info.Tag = 42;
  EXPECT_FALSE(info.GetImageData(dir / "nothing.png"));
  // A missing path clears FileName and sets no Error.
  EXPECT_EQ(info.FileName, "");
  EXPECT_EQ(info.Error, "");
  EXPECT_FALSE(info.GetImageData(dir.Path()));
  EXPECT_EQ(info.FileName, "");
  // A named pipe would block a plain open until a writer appears; the timing check below requires
  // that the reader returns at once with the open error.
  ASSERT_EQ(mkfifo((dir / "pipe.png").c_str(), 0600), 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(info.GetImageData(dir / "pipe.png"));
  EXPECT_EQ(info.Error, "Error [EFOpenError]: Cannot open file \"" + dir / "pipe.png" + "\"");
  // /dev/zero never ends; any error text is accepted, as long as the read ends within the time
  // bound.
  EXPECT_FALSE(info.GetImageData("/dev/zero"));
  EXPECT_NE(info.Error, "");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // Tag is the caller's value: no failed read changes it.
  EXPECT_EQ(info.Tag, 42);
}

TEST(ImageInfo, FileThatCannotBeOpened) {
  TTempDir dir("locked");
  WriteFile(dir / "a.png", Png(16, 9, 8, 2));
  // The installed opener returns null for every path, so the open fails the way a locked file
  // would.
  auto previous = SetStreamOpener([](const std::string&) -> std::unique_ptr<TStream> { return nullptr; });
  TImageInfo info(dir / "a.png");
  // The previous opener is restored before any expectation, so a failing check cannot leave the
  // replacement in place for later tests.
  SetStreamOpener(previous);
  EXPECT_EQ(info.Error, "Error [EFOpenError]: Cannot open file \"" + dir / "a.png" + "\"");
  // Unlike a missing file, a file that exists but cannot be opened keeps its name.
  EXPECT_EQ(info.FileName, dir / "a.png");
  EXPECT_EQ(info.Width, 0);
}

TEST(ImageInfo, CreateWithoutNameAndReset) {
  TImageInfo info;
  EXPECT_EQ(info.Tag, 0);
  EXPECT_EQ(info.Format(), iifUnknow);
  EXPECT_EQ(info.ColorSpace, iicsUnknown);
  EXPECT_EQ(info.ResolutionUnit, resolutionUnitUnknown);
  TTempDir dir("reset");
  WriteFile(dir / "a.gif", GifHeader(3, 2, 0) + GifImage(0, "z"));
  ASSERT_TRUE(info.GetImageData(dir / "a.gif"));
  info.Tag = 7;
  // Reset clears every image field and the name but leaves Tag untouched.
  info.Reset();
  EXPECT_EQ(info.Width, 0);
  EXPECT_EQ(info.FileName, "");
  EXPECT_EQ(info.AspectRatioStr, "");
  EXPECT_EQ(info.Format(), iifUnknow);
  EXPECT_EQ(info.Tag, 7);
}

TEST(ImageInfo, PixelSizeForTheDocumentWriter) {
  TTempDir dir("pixels");
  WriteFile(dir / "a.png", Png(640, 480, 8, 2));
  WriteFile(dir / "b.png", Png(0, 480, 8, 2));
  int32_t w = -1, h = -1;
  EXPECT_TRUE(ReadImagePixelSize(dir / "a.png", w, h));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  // A zero width makes the call fail and sets both outputs to 0, overwriting the −1 they held.
  EXPECT_FALSE(ReadImagePixelSize(dir / "b.png", w, h));
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  // A missing file makes the call return false rather than throw.
  EXPECT_FALSE(ReadImagePixelSize(dir / "missing.png", w, h));
}

TEST(ImageInfo, ColourSpaceTexts) {
  const char* const texts[] = {"Unknown",
                               "RGB",
                               "CMYK",
                               "HSV",
                               "Lab",
                               "YCbCr",
                               "YCC",
                               "GrayScale",
                               "BlackAndWhite",
                               "Palette",
                               "TransparencyMask",
                               "Bitmap",
                               "Indexed",
                               "MultiChannel",
                               "Duotone",
                               "CalibratedRGB",
                               "WindowsColorSpace",
                               "ProfileLinked",
                               "ProfileEmbedded"};
  // The 19 names follow the enum order from 0; any value outside 0 to 18 gives "Unknown".
  for (int i = 0; i < 19; ++i) EXPECT_EQ(ColorSpaceToString(static_cast<TImageInfoColorSpace>(i)), texts[i]);
  EXPECT_EQ(ColorSpaceToString(static_cast<TImageInfoColorSpace>(19)), "Unknown");
  EXPECT_EQ(ColorSpaceToString(static_cast<TImageInfoColorSpace>(-1)), "Unknown");
}

TEST(ImageInfo, GuessByLeadingBytes) {
  struct TCase {
    std::string Head;
    TImageInfoFormat Format;
  };
  // Sixteen zero bytes after each head, so every head of the table is long enough on its own.
  const std::string pad(16, '\0');
  // Icons need the reserved word 0, type 1 or 2, and a count whose high byte is 0, so 0 0 1 1 is
  // refused. Only the four-character brands avif, crx, heic and mif1 are known.
  const TCase cases[] = {
      {Bytes({0, 0, 1, 0, 1, 0}), iifICO},
      {Bytes({0, 0, 2, 0, 1, 0}), iifCUR},
      {Bytes({0, 0, 1, 1}), iifUnknow},
      {Bytes({0, 0, 0, 0x0C}) + "JXL " + Bytes({0x0D, 0x0A, 0x87, 0x0A}), iifJXL},
      {Bytes({0, 0, 0, 0x0C}) + "jP  " + Bytes({0x0D, 0x0A, 0x87, 0x0A}), iifJ2K},
      {Bytes({0, 0, 0, 0x0C}) + "jP  " + Bytes({0x0D, 0x0A, 0x87, 0x0B}), iifUnknow},
      {Bytes({0, 0, 0, 0x1C}) + "ftypavif", iifAVIF},
      {Bytes({0, 0, 0, 0x1C}) + "ftypcrx ", iifCR3},
      {Bytes({0, 0, 0, 0x1C}) + "ftypheic", iifHEIC},
      {Bytes({0, 0, 0, 0x1C}) + "ftypmif1", iifHEIF},
      {Bytes({0, 0, 0, 0x1C}) + "ftypmsf1", iifUnknow},
      {Bytes({0, 0, 0, 0x1C}) + "ftypheix", iifUnknow},
      // A later group that fails keeps what an earlier one found.
      {Bytes({0, 0, 1, 0}) + "ftypmxxx", iifICO},
      {"! XPM2", iifXPM},
      {"/* XPM */", iifXPM},
      // By its bytes alone identify too takes only the spaced header for an
      // XPM; the reader by the name's extension reads "/*XPM*/" as well.
      {"/*XPM*/", iifUnknow},
      {"8BPS", iifPSD},
      {"BM", iifBMP},
      {"GIF87a", iifGIF},
      {"GIF89a", iifGIF},
      {"GIF88a", iifUnknow},
      {"GIF89b", iifUnknow},
      {std::string("II*\0", 4), iifTIFF},
      {std::string("MM\0*", 4), iifTIFF},
      {"P1", iifPBM},
      {"P4", iifPBM},
      {"P2", iifPGM},
      {"P5", iifPGM},
      {"P3", iifPPM},
      {"P6", iifPPM},
      {"P7", iifPAM},
      {"PF", iifPFM},
      {"Pf", iifPFM},
      {"P8", iifUnknow},
      {"RIFFxxxxWEBP", iifWEBP},
      {"RIFFxxxxWAVE", iifUnknow},
      {"icns", iifICNS},
      {PngSignature(), iifPNG},
      {"\x8AMNG\r\n\x1A\n", iifMNG},
      {"\x8BJNG\r\n\x1A\n", iifJNG},
      {Bytes({0xFF, 0x0A}), iifJXL},
      {Bytes({0xFF, 0xD8}), iifJPG},
      {Bytes({0xFF, 0xD9}), iifUnknow},
      {"Z", iifUnknow},
  };
  TTempDir dir("guess");
  for (const auto& c : cases) {
    std::string bytes = c.Head + pad;
    WriteFile(dir / "f", bytes);
    EXPECT_EQ(GuessImageInfoFormat(dir / "f"), c.Format) << c.Head;
  }
  // Fourteen bytes, the PNG signature and six more, are too few for a PNG guess.
  WriteFile(dir / "short", std::string(PngSignature() + "123456").substr(0, 14));
  EXPECT_EQ(GuessImageInfoFormat(dir / "short"), iifUnknow);
  // Unlike GetImageData, the guess throws EFOpenError when the file cannot be opened.
  EXPECT_THROW(GuessImageInfoFormat(dir / "missing"), EFOpenError);
}

// Structures that point back at themselves, or claim more than the file
// holds, end quickly with what could be read.
TEST(ImageInfo, BoundedWalksOnBrokenFiles) {
  std::string manyBoxes;
  // 20000 empty header boxes of 8 bytes each precede the real one; width 7 is expected, so the box
  // walk must reach the end.
  for (int i = 0; i < 20000; ++i) manyBoxes += Box("jp2h", "");
  const std::string jp2 = Bytes({0, 0, 0, 0x0C}) + "jP  " + Bytes({0x0D, 0x0A, 0x87, 0x0A}) +
                          Box("ftyp", "jp2 " + BE32(0) + "jp2 ") + manyBoxes + Box("jp2h", Jp2Ihdr(7, 5, 7));
  std::string tinyBoxes = Bytes({0, 0, 0, 0x0C}) + "JXL " + Bytes({0x0D, 0x0A, 0x87, 0x0A});
  // Boxes whose size field is 1, each followed only by another box's bytes.
  for (int i = 0; i < 20000; ++i) tinyBoxes += BE32(1) + "free";
  // A bits-per-sample entry claiming 0x7FFFFFFF values must not stall the read or lose the width.
  const std::string hugeBits =
      Tiff(false, {{256, 4, 1, Long(false, 3)}, {257, 4, 1, Long(false, 2)}, {258, 3, 0x7FFFFFFFu, Long(false, 8)}});
  // Segment lengths below 2 cannot even cover the length field; both must give false without
  // error.
  std::string jpegZeroLength = Bytes({0xFF, 0xD8, 0xFF, 0xE2, 0, 0}) + std::string(40, '\0');
  std::string jpegOneLength = Bytes({0xFF, 0xD8, 0xFF, 0xE1, 0, 1}) + std::string(40, '\0');
  // A table of contents claiming 0x7FFFFFF8 bytes inside a 64-byte file must end quickly with
  // width 0.
  std::string icnsLoop = "icns" + BE32(64) + "TOC " + BE32(0x7FFFFFF8u) + std::string(48, '\0');
  struct TCase {
    const char* Name;
    std::string Bytes;
    bool Result;
    int32_t Width;
  };
  const TCase cases[] = {{"many.jp2", jp2, true, 7},           {"tiny.jxl", tinyBoxes, false, 0},
                         {"bits.tif", hugeBits, true, 3},      {"zero.jpg", jpegZeroLength, false, 0},
                         {"one.jpg", jpegOneLength, false, 0}, {"toc.icns", icnsLoop, true, 0}};
  TTempDir dir("bounded");
  for (const auto& c : cases) {
    WriteFile(dir / c.Name, c.Bytes);
    // CPU time of this thread, so a slow machine or other threads do not count against the
    // 2-second bound.
    const auto start = testsupport::ThreadCpuTime();
    TImageInfo info;
    EXPECT_EQ(info.GetImageData(dir / c.Name), c.Result) << c.Name;
    EXPECT_EQ(info.Width, c.Width) << c.Name;
    EXPECT_EQ(info.Error, "") << c.Name;
    EXPECT_LT(testsupport::ThreadCpuTime() - start, std::chrono::seconds(2)) << c.Name;
  }
}

// Headers only: a large file costs the reader a few kilobytes at most. A
// GIF's images are counted by walking its blocks, whose length bytes lie in
// every 256 bytes of the file: it is read through, but each byte once.
TEST(ImageInfo, ReadsHeadersOnly) {
  // A 2000x1000 PNG with 64 data chunks of 8 KiB each; the header read must stay under 64 KiB.
  std::string png = PngSignature() + PngIHDR(2000, 1000, 8, 2);
  for (int i = 0; i < 64; ++i) png += PngChunk("IDAT", std::string(8192, static_cast<char>(i)));
  png += PngChunk("IEND", "");
  std::string gif = GifHeader(2000, 1000, 0xF7);
  // Three images of 150000 bytes each. Counting them means reading the whole file, but the bound
  // is the file size, so no byte may be read twice.
  for (int i = 0; i < 3; ++i) gif += GifGraphicControl() + GifImage(0, std::string(150000, 'g'));
  gif += Bytes({0x3B});
  // One entry makes the resolution rational start at 8 + 2 + 12 + 4 = 26.
  std::string jpegExif = Tiff(false, {{282, 5, 1, Long(false, 26)}}, 0, LE32(300) + LE32(1));
  std::string jpeg = Jpeg(100, 100, 3, nullptr, jpegExif + std::string(60000, '\0'));
  // A 65000-byte segment before the Exif block, which itself trails 60000 zero bytes: both must be
  // skipped by seeking, within 64 KiB − 1 of reads.
  jpeg.insert(2, Bytes({0xFF, 0xE2}) + BE16(65000) + std::string(64998, 'i'));
  struct TCase {
    const char* Name;
    std::string Bytes;
    int32_t Count;
    int64_t MostRead;
  };
  const TCase cases[] = {{"big.png", png, 1, 64 * 1024 - 1},
                         {"big.gif", gif, 3, static_cast<int64_t>(gif.size())},
                         {"big.jpg", jpeg, 1, 64 * 1024 - 1}};
  TTempDir dir("headers");
  for (const auto& c : cases) {
    WriteFile(dir / c.Name, c.Bytes);
    const int64_t before = FileStreamBytesReadOnThisThread();
    TImageInfo info(dir / c.Name);
    const int64_t read = FileStreamBytesReadOnThisThread() - before;
    EXPECT_EQ(info.ImageCount, c.Count) << c.Name;
    EXPECT_GT(info.Width, 0) << c.Name;
    EXPECT_LE(read, c.MostRead) << c.Name << " of " << c.Bytes.size();
  }
}

// The GIF reader reads its file in pieces of some tens of kilobytes. A
// second image descriptor (with a local colour table after it) is placed at
// every offset across the first 64 KiB border, after a comment of short
// sub-blocks; each file is also cut inside that descriptor and inside the
// image data after it. The images counted are those whose descriptor is
// whole, and no byte is read twice.
TEST(ImageInfo, GifDescriptorsAcrossReadPieces) {
  // A 13-byte screen descriptor and a 14-byte image, so the comment starts at offset 27.
  const std::string head = GifHeader(3, 2, 0) + GifImage(0, "z");
  // A comment extension of exactly total bytes, in sub-blocks of 1 to 255.
  auto comment = [](size_t total) {
    // The introducer and comment label, 2 bytes, plus the final zero block, 1 byte, leave total −
    // 3 for the sub-blocks.
    std::string s = Bytes({0x21, 0xFE});
    size_t rest = total - 3;
    // n cycles through 1 to 255, so the sub-block lengths vary and the blocks fall at many
    // positions against the read pieces.
    for (int n = 1; rest > 0; n = n % 255 + 1) {
      // take is the length byte plus n data bytes, capped by what is left.
      size_t take = std::min<size_t>(static_cast<size_t>(n) + 1, rest);
      // One byte left over could only be a zero block, which would end the comment early. Grow
      // this block by one, or shrink a full 256-byte block by two so that a 3-byte block follows.
      // Example: rest 4 with n 2 gives take 3, leaving 1, so take becomes 4.
      if (rest - take == 1) take = take < 256 ? take + 1 : take - 2;
      s += Bytes({static_cast<int>(take - 1)}) + std::string(take - 1, 'c');
      rest -= take;
    }
    return s + Bytes({0});
  };
  // The second descriptor sets flags 0x87: a local table of 3 × 256 = 768 bytes, each the 0x2C
  // descriptor byte. A count found by searching for that byte would go wrong. The image data is
  // one 5-byte block.
  const std::string local = Bytes({0x2C}) + LE16(0) + LE16(0) + LE16(4) + LE16(4) + Bytes({0x87}) +
                            std::string(768, '\x2C') + Bytes({2, 5}) + "abcde" + Bytes({0});
  // The third image and the trailer, so the whole file holds three images.
  const std::string tail = GifImage(0, std::string(700, 'g')) + Bytes({0x3B});
  TTempDir dir("gifpieces");
  // The second descriptor starts at every offset from 16 before to 32 after 65536.
  for (size_t at = 65536 - 16; at <= 65536 + 32; ++at) {
    const std::string gif = head + comment(at - head.size()) + local + tail;
    // The comment's length is exact when the descriptor byte lands at at.
    ASSERT_EQ(gif.substr(at, 1), "\x2C") << at;
    struct TCut {
      size_t Size;
      int32_t Count;
    };
    // The descriptor is 10 bytes. Cutting at at + 9 leaves it short, so only 1 image counts; at +
    // 10 makes it whole, so 2 count. at + 782 lies two bytes into the image data after the
    // 768-byte table, and still gives 2.
    const TCut cuts[] = {{gif.size(), 3}, {at + 9, 1}, {at + 10, 2}, {at + 10 + 768 + 4, 2}};
    for (const TCut& cut : cuts) {
      const std::string name = "p" + std::to_string(at) + "_" + std::to_string(cut.Size) + ".gif";
      WriteFile(dir / name, gif.substr(0, cut.Size));
      const int64_t before = FileStreamBytesReadOnThisThread();
      TImageInfo info;
      EXPECT_TRUE(info.GetImageData(dir / name)) << name;
      EXPECT_EQ(info.ImageCount, cut.Count) << name;
      // The bytes read may not exceed the cut file's size, so no piece boundary may cause a
      // re-read.
      EXPECT_LE(FileStreamBytesReadOnThisThread() - before, static_cast<int64_t>(cut.Size)) << name;
    }
  }
}

}  // namespace
