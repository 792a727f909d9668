/*
 * Converts colours between the packed graphics value and six-digit hex text, and derives a
 * black-or-white contrast colour and a shifted selection colour from a colour. Every function
 * splits the packed value through TColorToRGB, with red in the low byte and blue in the third. Hex
 * text has every '#' removed before it is read.
 */
#include "foundation/colours.h"

#include "foundation/numeral_systems.h"

namespace {

std::string WithoutHash(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '#') out.push_back(c);
  return out;
}

// Channels up to 50 gain 50 and larger ones lose 50, so 30 becomes 80, 200 becomes 150 and 51
// becomes 1.
uint8_t Shifted(uint8_t channel) { return static_cast<uint8_t>(channel <= 50 ? channel + 50 : channel - 50); }

}  // namespace

bool IsHexColor(std::string_view text) {
  std::string s = WithoutHash(text);
  // The length is counted after the hashes go, so "1A#2B3C" passes too.
  if (s.size() != 6) return false;
  for (char c : s)
    if (HexDigitValue(static_cast<unsigned char>(c)) < 0) return false;
  return true;
}

TRGBColor TColorToRGB(TGraphicsColor color) {
  return {static_cast<uint8_t>(color & 0xFF), static_cast<uint8_t>((color >> 8) & 0xFF),
          static_cast<uint8_t>((color >> 16) & 0xFF)};
}

std::string TColorToHex(TGraphicsColor color) {
  static const char kDigits[] = "0123456789ABCDEF";
  TRGBColor rgb = TColorToRGB(color);
  std::string out;
  for (uint8_t channel : {rgb.Red, rgb.Green, rgb.Blue}) {
    out.push_back(kDigits[channel >> 4]);
    out.push_back(kDigits[channel & 0xF]);
  }
  return out;
}

TGraphicsColor HexToTColor(std::string_view text) {
  std::string s = WithoutHash(text);
  // Short text is padded with zeros and long text is cut to six digits, and a non-hex digit reads
  // as 0: "#F" becomes "F00000", a red channel of 0xF0.
  s.resize(6, '0');
  auto channel = [&s](size_t at) {
    int hi = HexDigitValue(static_cast<unsigned char>(s[at])),
        lo = HexDigitValue(static_cast<unsigned char>(s[at + 1]));
    return static_cast<uint8_t>((hi < 0 ? 0 : hi) * 16 + (lo < 0 ? 0 : lo));
  };
  return RGBToColor(channel(0), channel(2), channel(4));
}

TGraphicsColor HexToTColorIfStringIsHexColor(std::string_view text, TGraphicsColor defaultColor) {
  return IsHexColor(text) ? HexToTColor(text) : defaultColor;
}

TGraphicsColor GetContrastColorBlackOrWhite(TGraphicsColor color) {
  TRGBColor rgb = TColorToRGB(color);
  // The weights sum to 1, so brightness stays in 0..255: pure green gives 159.4 and black, while
  // pure red gives 63.75 and white.
  float brightness = 0.25f * static_cast<float>(rgb.Red) + 0.625f * static_cast<float>(rgb.Green) +
                     0.125f * static_cast<float>(rgb.Blue);
  return brightness > 128.0f ? 0x000000u : 0xFFFFFFu;
}

TGraphicsColor GetSelectionColorDarkerOrLighter(TGraphicsColor color) {
  TRGBColor rgb = TColorToRGB(color);
  return RGBToColor(Shifted(rgb.Red), Shifted(rgb.Green), Shifted(rgb.Blue));
}
