#include "frame/core/markup_layout.h"

#include <unicode/brkiter.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/letter_case.h"
#include "foundation/number_format.h"
#include "foundation/numeral_systems.h"
#include "foundation/regex.h"
#include "foundation/str_transform.h"
#include "foundation/utf8.h"
#include "foundation/web_addresses.h"

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

int HexValue(char c) { return HexDigitValue(static_cast<unsigned char>(c)); }

bool IsHexDigits(std::string_view text) {
  for (char c : text)
    if (HexValue(c) < 0) return false;
  return true;
}

// Characters up to 32 count as blanks for trimming.
bool IsBlankRun(std::string_view text) {
  for (unsigned char c : text)
    if (c > 32) return false;
  return true;
}

bool IsBlankByte(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The runs of text that a line must not split, as [begin, end) byte ranges:
// web addresses, and in a link's text every run without blanks.
std::vector<std::pair<size_t, size_t>> UnbreakableRuns(std::string_view text, bool linkText) {
  if (!linkText) return WebAddressRuns(text);
  std::vector<std::pair<size_t, size_t>> runs;
  size_t i = 0;
  while (i < text.size()) {
    if (IsBlankByte(text[i])) {
      ++i;
      continue;
    }
    const size_t begin = i;
    while (i < text.size() && !IsBlankByte(text[i])) ++i;
    runs.emplace_back(begin, i);
  }
  return runs;
}

// The byte offsets inside text where a line may begin, by the Unicode
// line-breaking rules (ICU): between words after their blanks, between two
// ideographs, but never before closing punctuation such as "。" and "，" or
// after opening punctuation such as "「", nor inside a web address (see
// UnbreakableRuns). A break that follows blanks is moved before them, so that
// a line does not end in its blanks. Ascending, each above 0 and below the
// text's size.
std::vector<size_t> LineBreakOpportunities(std::string_view text, bool linkText) {
  std::vector<size_t> breaks;
  if (text.empty()) return breaks;
  UErrorCode status = U_ZERO_ERROR;
  // Made once per thread: the iterator is costly to build and not thread-safe.
  thread_local std::unique_ptr<icu::BreakIterator> iterator(
      icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
  if (!iterator || U_FAILURE(status)) return breaks;
  UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
  if (U_SUCCESS(status)) iterator->setText(utext, status);
  if (U_SUCCESS(status)) {
    for (int32_t b = iterator->next(); b != icu::BreakIterator::DONE; b = iterator->next()) {
      size_t at = static_cast<size_t>(b);
      if (at >= text.size()) break;
      while (at > 0 && text[at - 1] == ' ') --at;
      if (at > 0 && (breaks.empty() || breaks.back() < at)) breaks.push_back(at);
    }
  }
  // The iterator must not keep a pointer to text past this call.
  UText* empty = utext_openUTF8(nullptr, "", 0, &status);
  iterator->setText(empty, status);
  utext_close(empty);
  utext_close(utext);
  const std::vector<std::pair<size_t, size_t>> runs = UnbreakableRuns(text, linkText);
  if (!runs.empty()) {
    auto run = runs.begin();
    std::erase_if(breaks, [&](size_t at) {
      while (run != runs.end() && run->second <= at) ++run;
      return run != runs.end() && run->first < at;
    });
    // The rules keep "/" with the word before it even after a blank or a tab
    // ("folder /usr/share"): a run that stands after them may begin a line,
    // so that it moves to the next line whole rather than being cut with that
    // word. The break goes before blanks, as above, and after a tab, where
    // the rules put a line's end beside a tab.
    const size_t before = breaks.size();
    for (const auto& [begin, end] : runs) {
      if (begin == 0 || (text[begin - 1] != ' ' && text[begin - 1] != '\t')) continue;
      size_t at = begin;
      while (at > 0 && text[at - 1] == ' ') --at;
      if (at > 0) breaks.push_back(at);
    }
    if (breaks.size() > before) {
      std::sort(breaks.begin(), breaks.end());
      breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
    }
  }
  return breaks;
}

struct TOpenArea {
  std::string Text;
  int32_t StartX = 0, StartY = 0;
};

bool IsASCII(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The direction of a paragraph, as the text engine takes it: that of its first
// strong character, or the fallback when it has none (digits, punctuation).
bool StartsRightToLeft(const icu::UnicodeString& text, bool fallback) {
  switch (ubidi_getBaseDirection(text.getBuffer(), text.length())) {
    case UBIDI_RTL: return true;
    case UBIDI_LTR: return false;
    default: return fallback;
  }
}

// The spans an item covers after the bidirectional pass, from the leading edge.
using TSpans = std::vector<std::pair<int32_t, int32_t>>;

class TMarkupPass {
 public:
  TMarkupPass(const TMarkupPanelParams& p, const TMarkupMeasurer& m, TMarkupRemembered& r)
      : FP(p), FM(m), FRemembered(r) {}

  TMarkupLayout Run(std::string_view markup) {
    FLineHeight = FM.TextHeight("Wg") + FP.LineHeight;
    FX0 = FP.Padding + FP.PaddingLeft + FP.StartX;
    FX = FX0;
    FY = FP.Padding + FP.PaddingTop + FP.StartY;
    FMaxY = FY;
    FRight = FP.Width - FP.Padding - FP.PaddingRight;
    FLimit = FRight - FP.EndX;
    size_t p = 0;
    while (p <= markup.size()) {
      const size_t a = markup.find('<', p);
      const size_t b = a == std::string_view::npos ? a : markup.find('>', a);
      if (a == std::string_view::npos || b == std::string_view::npos) {
        // A "<" without a closing ">" is text like the rest, and nothing follows it.
        DrawRun(std::string(markup.substr(p)));
        break;
      }
      DrawRun(std::string(markup.substr(p, a - p)));
      p = b + 1;
      ApplyTag(markup.substr(a, b - a + 1));
      if (FY > FMaxY) FMaxY = FY;
    }
    if (FMaxY > FY) FY = FMaxY;
    FOut.ContentHeight = FY + FLineHeight + FP.Padding + FP.PaddingBottom;
    ApplyDirections();
    return std::move(FOut);
  }

 private:
  int32_t Width(std::string_view text) const { return text.empty() ? 0 : FM.TextWidth(text, FStyle); }

  void Draw(int32_t x, int32_t y, const std::string& text, int32_t width) {
    TMarkupDrawItem item;
    item.X = x;
    item.Y = y;
    item.Text = text;
    item.Style = FStyle;
    item.Color = FColor;
    FOut.Items.push_back(std::move(item));
    // Text that goes on where the previous item ended belongs to its line
    // segment; anything that moved the cursor starts a new one.
    if (x != FSegmentEnd || y != FSegmentY) ++FSegment;
    FSegmentY = y;
    FSegmentEnd = x + width;
    FPlaces.push_back({FParagraph, FSegment, width, FLineHeight});
  }

  void StartParagraph() {
    ++FParagraph;
    FSegmentEnd = INT32_MIN;
  }

  void RegisterPiece(std::optional<TOpenArea>& open, std::vector<TMarkupArea>& areas, int32_t pieceWidth) {
    if (!open) return;
    TMarkupArea area{open->Text, {open->StartX, open->StartY, FX + pieceWidth, FY + FLineHeight}};
    if (area.Bounds.Left > area.Bounds.Right) {
      area.Bounds.Left = FX0;
      area.Bounds.Top += FLineHeight;
    }
    areas.push_back(std::move(area));
    open->StartX = FX0;
    open->StartY = FY + FLineHeight;
  }

  void DrawRun(std::string run) {
    if (run.empty()) return;
    if (FX > FX0) {
      const std::string stripped = TrimLeft(run);
      const std::vector<size_t> breaks = LineBreakOpportunities(stripped, FLink.has_value());
      size_t wordEnd = breaks.empty() ? stripped.size() : breaks.front();
      while (wordEnd < stripped.size() && stripped[wordEnd] == ' ') ++wordEnd;
      const std::string firstWord = stripped.substr(0, wordEnd);
      if (!firstWord.empty() && Width(firstWord) + FX >= FLimit) {
        FX = FX0;
        FY += FLineHeight;
        run = TrimLeft(run);
      }
    }
    if (IsBlankRun(run)) return;
    const int32_t whole = Width(run);
    if (whole + FX < FLimit) {
      Draw(FX, FY, run, whole);
      FX += whole;
      return;
    }
    std::string rest = std::move(run);
    while (!rest.empty()) {
      const std::vector<size_t> breaks = LineBreakOpportunities(rest, FLink.has_value());
      auto nextBreak = breaks.begin();
      size_t pos = 0, fit = rest.size(), lastBreak = 0;
      while (pos < rest.size()) {
        size_t next = pos;
        UTF8DecodeAt(rest, next);
        while (nextBreak != breaks.end() && *nextBreak <= pos) lastBreak = *nextBreak++;
        if (Width(std::string_view(rest).substr(0, next)) + FX >= FLimit) {
          fit = pos;
          break;
        }
        pos = next;
      }
      const size_t cut = lastBreak > 0 ? lastBreak : fit;
      std::string piece;
      if (cut == 0) {
        piece = std::move(rest);
        rest.clear();
      } else {
        piece = rest.substr(0, cut);
        rest = rest.substr(cut);
      }
      if (!piece.empty()) {
        const int32_t pieceWidth = Width(piece);
        RegisterPiece(FLink, FOut.Links, pieceWidth);
        RegisterPiece(FHint, FOut.Hints, pieceWidth);
        Draw(FX, FY, piece, pieceWidth);
        FY += FLineHeight;
        FX = FX0;
        rest = TrimLeft(rest);
      }
      if (!rest.empty()) {
        const int32_t restWidth = Width(rest);
        if (restWidth + FX < FLimit) {
          Draw(FX, FY, rest, restWidth);
          FX += restWidth;
          rest.clear();
        }
      }
    }
  }

  // Each line segment is shown in the visual order of the Unicode
  // bidirectional algorithm, its levels resolved over the whole paragraph at
  // the paragraph's level, its pieces placed one after another from the
  // segment's start; the link and hint areas over moved text follow it. A
  // left-to-right panel with only left-to-right text keeps the items as they
  // were laid out.
  void ApplyDirections() {
    const std::vector<TMarkupDrawItem>& items = FOut.Items;
    if (!FP.RightToLeft && std::all_of(items.begin(), items.end(),
                                       [](const TMarkupDrawItem& i) { return i.IsPicture || IsASCII(i.Text); }))
      return;
    std::vector<TMarkupDrawItem> placed;
    std::vector<TSpans> spans(items.size());
    std::vector<bool> moved(items.size(), false);
    for (size_t first = 0; first < items.size();) {
      size_t last = first + 1;
      while (last < items.size() && FPlaces[last].Paragraph == FPlaces[first].Paragraph) ++last;
      PlaceParagraph(first, last, placed, spans, moved);
      first = last;
    }
    RemapAreas(FOut.Links, spans, moved);
    RemapAreas(FOut.Hints, spans, moved);
    FOut.Items = std::move(placed);
  }

  using TBiDi = std::unique_ptr<UBiDi, decltype(&ubidi_close)>;

  // The items [first, last) of one paragraph, segment by segment.
  void PlaceParagraph(size_t first, size_t last, std::vector<TMarkupDrawItem>& placed, std::vector<TSpans>& spans,
                      std::vector<bool>& moved) const {
    const std::vector<TMarkupDrawItem>& items = FOut.Items;
    icu::UnicodeString text;
    std::vector<int32_t> starts(last - first + 1, 0);
    for (size_t i = first; i < last; ++i) {
      starts[i - first] = text.length();
      if (!items[i].IsPicture) text += icu::UnicodeString::fromUTF8(items[i].Text);
    }
    starts[last - first] = text.length();
    // A line break character inside a run does not end the markup's paragraph.
    icu::UnicodeString analysed(text);
    for (int32_t k = 0; k < analysed.length(); ++k)
      if (u_charDirection(analysed.charAt(k)) == U_BLOCK_SEPARATOR) analysed.setCharAt(k, u' ');
    const bool rightToLeft = StartsRightToLeft(text, FP.RightToLeft);
    UErrorCode status = U_ZERO_ERROR;
    TBiDi paragraph(ubidi_openSized(analysed.length(), 0, &status), ubidi_close);
    if (U_SUCCESS(status))
      ubidi_setPara(paragraph.get(), analysed.getBuffer(), analysed.length(), rightToLeft ? 1 : 0, nullptr, &status);
    for (size_t segment = first; segment < last;) {
      size_t end = segment + 1;
      while (end < last && FPlaces[end].Segment == FPlaces[segment].Segment) ++end;
      const bool done = U_SUCCESS(status) && !items[segment].IsPicture &&
                        PlaceLine(paragraph.get(), text, starts, first, segment, end, placed, spans);
      for (size_t i = segment; i < end; ++i) {
        if (done) {
          moved[i] = true;
        } else {
          spans[i] = {{items[i].X, items[i].X + FPlaces[i].Width}};
          placed.push_back(items[i]);
        }
      }
      segment = end;
    }
  }

  // Places the items [segment, end) of one line segment in visual order;
  // false when they stay as they are. starts holds where the paragraph's
  // items begin in its text, from its item first on.
  bool PlaceLine(UBiDi* paragraph, const icu::UnicodeString& text, const std::vector<int32_t>& starts, size_t first,
                 size_t segment, size_t end, std::vector<TMarkupDrawItem>& placed, std::vector<TSpans>& spans) const {
    const std::vector<TMarkupDrawItem>& items = FOut.Items;
    const int32_t lineStart = starts[segment - first];
    // Blanks that end a segment take no room, so that its last character
    // stands at the edge whichever way it reads.
    int32_t lineEnd = starts[end - first];
    while (lineEnd > lineStart && text.charAt(lineEnd - 1) <= 0x20) --lineEnd;
    if (lineEnd == lineStart) return false;
    UErrorCode status = U_ZERO_ERROR;
    TBiDi line(ubidi_openSized(lineEnd - lineStart, 0, &status), ubidi_close);
    if (U_SUCCESS(status)) ubidi_setLine(paragraph, lineStart, lineEnd, line.get(), &status);
    if (U_FAILURE(status)) return false;
    if (!FP.RightToLeft && ubidi_getDirection(line.get()) == UBIDI_LTR) return false;
    const int32_t runCount = ubidi_countRuns(line.get(), &status);
    if (U_FAILURE(status)) return false;
    struct TPiece {
      size_t Item;
      int32_t Start, End;
      bool RightToLeft;
    };
    std::vector<TPiece> pieces;
    for (int32_t r = 0; r < runCount; ++r) {
      int32_t start = 0, length = 0;
      const bool runRightToLeft = ubidi_getVisualRun(line.get(), r, &start, &length) == UBIDI_RTL;
      start += lineStart;
      const size_t from = pieces.size();
      for (size_t i = segment; i < end; ++i) {
        const int32_t a = std::max(start, starts[i - first]), b = std::min(start + length, starts[i + 1 - first]);
        if (a < b) pieces.push_back({i, a, b, runRightToLeft});
      }
      if (runRightToLeft) std::reverse(pieces.begin() + static_cast<ptrdiff_t>(from), pieces.end());
    }
    // The runs come from the left; the segment is placed from the leading edge.
    if (FP.RightToLeft) std::reverse(pieces.begin(), pieces.end());
    int32_t x = items[segment].X;
    for (const TPiece& piece : pieces) {
      TMarkupDrawItem item = items[piece.Item];
      item.Text.clear();
      text.tempSubStringBetween(piece.Start, piece.End).toUTF8String(item.Text);
      item.X = x;
      item.RightToLeft = piece.RightToLeft;
      const int32_t width = FM.TextWidth(item.Text, item.Style);
      spans[piece.Item].push_back({x, x + width});
      x += width;
      placed.push_back(std::move(item));
    }
    return true;
  }

  // An area over moved text covers the places that text moved to: one
  // rectangle for each stretch of a line that it covers without a gap.
  void RemapAreas(std::vector<TMarkupArea>& areas, const std::vector<TSpans>& spans,
                  const std::vector<bool>& moved) const {
    std::vector<TMarkupArea> result;
    for (const TMarkupArea& area : areas) {
      std::vector<TMarkupRect> rects;
      bool anyMoved = false;
      for (size_t i = 0; i < FOut.Items.size(); ++i) {
        const TMarkupDrawItem& item = FOut.Items[i];
        const TPlace& place = FPlaces[i];
        const TMarkupRect& b = area.Bounds;
        if (item.X < b.Left || item.X + place.Width > b.Right || item.Y >= b.Bottom || item.Y + place.Height <= b.Top)
          continue;
        anyMoved = anyMoved || moved[i];
        for (const auto& [left, right] : spans[i]) rects.push_back({left, item.Y, right, item.Y + place.Height});
      }
      if (!anyMoved) {
        result.push_back(area);
        continue;
      }
      std::sort(rects.begin(), rects.end(), [](const TMarkupRect& a, const TMarkupRect& b) {
        return std::pair(a.Top, a.Left) < std::pair(b.Top, b.Left);
      });
      std::vector<TMarkupRect> merged;
      for (const TMarkupRect& r : rects) {
        if (!merged.empty() && merged.back().Top == r.Top && merged.back().Bottom == r.Bottom &&
            r.Left <= merged.back().Right)
          merged.back().Right = std::max(merged.back().Right, r.Right);
        else
          merged.push_back(r);
      }
      for (const TMarkupRect& r : merged) result.push_back({area.Text, r});
    }
    areas = std::move(result);
  }

  // The value of a tag "<name=value>" as a whole number.
  static bool TagNumber(std::string_view tag, size_t prefixLength, int32_t& n) {
    return TryStrToInt(tag.substr(prefixLength, tag.size() - prefixLength - 1), n);
  }

  void CloseArea(std::optional<TOpenArea>& open, std::vector<TMarkupArea>& areas) {
    if (FX < open->StartX) open->StartX = FX0;
    areas.push_back({open->Text, {open->StartX, open->StartY, FX, FY + FLineHeight}});
    open.reset();
  }

  void ApplyTag(std::string_view tag) {
    const size_t len = tag.size();
    int32_t n = 0;
    if (tag == "<b>") {
      FStyle.Bold = true;
    } else if (tag == "</b>") {
      FStyle.Bold = false;
    } else if (tag == "<i>") {
      FStyle.Italic = true;
    } else if (tag == "</i>") {
      FStyle.Italic = false;
    } else if (tag == "<u>") {
      FStyle.Underline = true;
    } else if (tag == "</u>") {
      FStyle.Underline = false;
    } else if (tag == "<s>") {
      FStyle.StrikeOut = true;
    } else if (tag == "</s>") {
      FStyle.StrikeOut = false;
    } else if (tag == "<p>") {
      FX = FX0;
      FY += FLineHeight + FP.ParagraphHeight;
      StartParagraph();
    } else if (tag == "<p2>") {
      FX = FX0;
      FY += FLineHeight + FP.ParagraphHeight2;
      StartParagraph();
    } else if (tag == "<br>") {
      FX = FX0;
      FY += FLineHeight;
    } else if (StartsWith(tag, "<col=") && len == 12) {
      const std::string_view hex = tag.substr(5, 6);
      if (IsHexDigits(hex))
        FColor = {false, RGBToColor(static_cast<uint8_t>(HexValue(hex[0]) * 16 + HexValue(hex[1])),
                                    static_cast<uint8_t>(HexValue(hex[2]) * 16 + HexValue(hex[3])),
                                    static_cast<uint8_t>(HexValue(hex[4]) * 16 + HexValue(hex[5])))};
    } else if (StartsWith(tag, "<col=") && len == 9) {
      const std::string_view hex = tag.substr(5, 3);
      if (IsHexDigits(hex))
        FColor = {false,
                  RGBToColor(static_cast<uint8_t>(HexValue(hex[0]) * 17), static_cast<uint8_t>(HexValue(hex[1]) * 17),
                             static_cast<uint8_t>(HexValue(hex[2]) * 17))};
    } else if (tag == "</col>") {
      FColor = TMarkupColor{};
    } else if (StartsWith(tag, "<a=") && len > 5) {
      FLinkRestoreColor = FColor;
      FColor = {false, FP.LinkColor};
      FLink = TOpenArea{std::string(tag.substr(3, len - 4)), FX, FY};
    } else if (tag == "</a>" && FLink) {
      FColor = FLinkRestoreColor;
      CloseArea(FLink, FOut.Links);
    } else if (StartsWith(tag, "<hint=") && len > 7) {
      FHint = TOpenArea{std::string(tag.substr(6, len - 7)), FX, FY};
    } else if (tag == "</hint>" && FHint) {
      CloseArea(FHint, FOut.Hints);
      FOut.ShowHint = true;
    } else if (StartsWith(tag, "<setx=") && len > 7) {
      if (TagNumber(tag, 6, n)) FX = n;
    } else if (StartsWith(tag, "<sety=") && len > 7) {
      if (TagNumber(tag, 6, n)) FY = n;
    } else if (StartsWith(tag, "<movex=") && len > 8) {
      if (TagNumber(tag, 7, n)) FX += n;
    } else if (StartsWith(tag, "<movey=") && len > 8) {
      if (TagNumber(tag, 7, n)) FY += n;
    } else if (StartsWith(tag, "<column=") && len > 9) {
      if (TagNumber(tag, 8, n)) FLimit = FX0 + n;
    } else if (tag == "</column>") {
      FLimit = FRight;
    } else if (tag == "<remx>") {
      FRemembered.X = FX;
    } else if (tag == "<remy>") {
      FRemembered.Y = FY;
    } else if (tag == "<setremx>") {
      FX = FRemembered.X;
    } else if (tag == "<setremy>") {
      FY = FRemembered.Y;
    } else if (StartsWith(tag, "<setstartx=") && len > 12) {
      if (TagNumber(tag, 11, n)) FX0 = FP.Padding + FP.PaddingLeft + n;
      FX = FX0;
    } else if (StartsWith(tag, "<setendx=") && len > 10) {
      if (TagNumber(tag, 9, n)) FLimit = FRight - n;
    } else if (StartsWith(tag, "<img=") && len > 6) {
      const std::string name(tag.substr(5, len - 6));
      int32_t w = 0, h = 0;
      if (FM.PictureSize(name, w, h)) {
        TMarkupDrawItem item;
        item.IsPicture = true;
        item.X = FX;
        item.Y = FY;
        item.Text = name;
        FOut.Items.push_back(std::move(item));
        // A picture stands apart: the text around it is never reordered across it.
        FPlaces.push_back({FParagraph, ++FSegment, w, h});
        FSegmentEnd = INT32_MIN;
        FY += h - FLineHeight;
        FX += w;
      }
    } else {
      const std::string text(tag);
      const int32_t width = Width(text);
      Draw(FX, FY, text, width);
      FX += width;
    }
  }

  const TMarkupPanelParams& FP;
  const TMarkupMeasurer& FM;
  TMarkupRemembered& FRemembered;
  TMarkupLayout FOut;
  TMarkupFontStyle FStyle;
  TMarkupColor FColor;
  TMarkupColor FLinkRestoreColor;
  std::optional<TOpenArea> FLink, FHint;
  int32_t FLineHeight = 0, FX0 = 0, FX = 0, FY = 0, FMaxY = 0, FRight = 0, FLimit = 0;
  // Where each item of FOut.Items stands in the text's structure.
  struct TPlace {
    int32_t Paragraph = 0;
    int32_t Segment = 0;
    int32_t Width = 0;
    int32_t Height = 0;
  };
  std::vector<TPlace> FPlaces;
  int32_t FParagraph = 0, FSegment = -1, FSegmentY = 0, FSegmentEnd = INT32_MIN;
};

}  // namespace

TMarkupLayout LayoutMarkup(std::string_view markup, const TMarkupPanelParams& params, const TMarkupMeasurer& measurer,
                           TMarkupRemembered& remembered) {
  return TMarkupPass(params, measurer, remembered).Run(markup);
}

std::string GetAutoCreatedHTML(std::string_view text, bool autoLinks, bool autoLineBreaks) {
  std::string result(text);
  if (autoLineBreaks) {
    std::string withBreaks;
    for (char c : result) {
      if (c == '\n')
        withBreaks += "<p>";
      else
        withBreaks += c;
    }
    result = std::move(withBreaks);
  }
  if (autoLinks) {
    static const char* const kRules[][2] = {
        {" ([a-z0-9.-]+\\.[a-z]{2,4}/[a-z0-9.-]+)\\. ", " <a=$1>$1</a>\\. "},
        {" ([a-z0-9.-]+\\.[a-z]{2,4}/[a-z0-9.-]+)\\.$", " <a=$1>$1</a>\\."},
        {" ([a-z0-9.-]+\\.[a-z]{2,4}/[a-z0-9.-]+) ", " <a=$1>$1</a> "},
        {" ([a-z0-9.-]+\\.[a-z]{2,4}/[a-z0-9.-]+)$", " <a=$1>$1</a>"},
    };
    for (const auto& rule : kRules) result = RegReplaceWithRegex(result, rule[0], rule[1]);
  }
  return result;
}

namespace {

// "scheme://" with a scheme of letters, digits, "+", "-" and "." after a first letter, or "mailto:".
bool HasURLScheme(const std::string& target) {
  if (UTF8LowerCase(target.substr(0, 7)) == "mailto:") return true;
  const size_t colon = target.find("://");
  if (colon == std::string::npos || colon == 0) return false;
  for (size_t i = 0; i < colon; ++i) {
    const char c = target[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (i == 0 ? !letter : !(letter || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')) return false;
  }
  return true;
}

}  // namespace

std::string CompleteMarkupLinkTarget(const std::string& target) {
  if (StartsWith(target, "link:") || HasURLScheme(target)) return target;
  if (StartsWith(target, "es.") || StartsWith(target, "fr.") || StartsWith(target, "www.")) return "http://" + target;
  return "http://www." + target;
}

TMarkupClick MarkupLinkClick(const std::string& target, const std::string& appendix, const std::string& urlPart) {
  TMarkupClick click;
  std::string address = CompleteMarkupLinkTarget(target);
  if (StartsWith(address, "link:")) {
    int32_t id = 0;
    if (TryStrToInt(Trim(address.substr(address.find(':') + 1)), id)) {
      click.Kind = TMarkupClick::LinkID;
      click.ID = id;
    }
    return click;
  }
  if (!urlPart.empty() && UTF8UpperCase(address).find(UTF8UpperCase(urlPart)) != std::string::npos) address += appendix;
  click.Kind = TMarkupClick::OpenURL;
  click.URL = address;
  return click;
}
