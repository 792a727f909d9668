#include "fileinfo/text_info.h"

#include <sys/stat.h>

#include "fileinfo/buffered_stream.h"
#include "foundation/code_pages.h"
#include "foundation/line_breaks.h"
#include "foundation/str_transform.h"
#include "foundation/text_files.h"
#include "foundation/utf8.h"

namespace {

constexpr uint32_t kEncodingBinary = 5;
constexpr uint32_t kLineBreakBinary = 4;
constexpr size_t kFirstCharsCount = 150;

// How much text is counted between two looks at the stop request.
constexpr size_t kCountPiece = size_t{4} << 20;

// Where the piece of text that begins at `at` ends: about kCountPiece on, at
// the start of a character and never inside a CR LF, so that the pieces add
// up to what the whole text counts.
size_t CountPieceEnd(std::string_view text, size_t at) {
  if (text.size() - at <= kCountPiece) return text.size();
  size_t end = at + kCountPiece;
  auto continuation = [&text](size_t i) { return (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; };
  if (continuation(end)) {
    // A byte that continues no sequence is never taken into the one before
    // it, so a sequence can only start at one of the three bytes before.
    // Decoded from there, it either takes in the end (and the piece ends
    // before it) or stops short of it, leaving continuation bytes that
    // stand alone, each a character of its own, as in invalid text.
    size_t lead = end;
    for (int back = 0; back < 3 && continuation(lead); ++back) --lead;
    if (!continuation(lead)) {
      size_t next = lead;
      UTF8DecodeAt(text, next);
      if (next > end) end = lead;
    }
  }
  if (text[end - 1] == '\r' && text[end] == '\n') --end;
  return end;
}

// Calls count on each piece of the text in turn; false when the stop request
// of the thread ended the counting first.
template <class TCount>
bool CountInPieces(std::string_view text, TCount&& count) {
  for (size_t at = 0; at < text.size();) {
    if (at > 0 && ReadStopRequestedOnThisThread()) return false;
    const size_t end = CountPieceEnd(text, at);
    count(text.substr(at, end - at));
    at = end;
  }
  return true;
}

bool IsWordSeparator(char c) { return c == '\n' || c == '\r' || c == ' ' || c == '!' || c == '.' || c == '?'; }

// Only regular files are read: a folder has no text, and reading a pipe or a
// device could wait for ever or never end.
bool IsRegularFile(const std::string& fileName) {
  struct stat st {};
  return !fileName.empty() && ::stat(fileName.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

TTextInfo::TTextInfo(const std::string& fileName) {
  Tag = 0;
  Reset();
  if (!fileName.empty()) GetData(fileName);
}

void TTextInfo::Reset() {
  Encoding = 0;
  LineBreak = 0;
  FileName.clear();
  Lines = Chars = Words = 0;
  BOM = false;
  FirstChars.clear();
}

bool TTextInfo::GetData(const std::string& fileName) {
  if (!IsRegularFile(fileName)) return false;
  Reset();
  FileName = fileName;
  int32_t codePage = 0;
  bool bom = false;
  const std::string text = LoadTextForReading(fileName, codePage, bom);
  Encoding = static_cast<uint32_t>(codePage);
  BOM = bom;
  // Scanning and counting all of a large text takes long; a worker told to
  // stop meanwhile drops the result anyway.
  bool binary = false;
  if (!CountInPieces(text, [&binary](std::string_view piece) { binary = binary || IsBinaryStr(piece); })) return false;
  if (binary) {
    Encoding = kEncodingBinary;
    LineBreak = kLineBreakBinary;
    return false;
  }
  return GetDataFromString(text);
}

bool TTextInfo::GetDataFromString(const std::string& text) {
  // In pieces, so that the stop request of the thread is asked every few MB.
  size_t chars = 0;
  int64_t words = 0;
  bool wordOpen = false;
  // The kind the whole text has is the one detection puts first among the
  // kinds its pieces have: their characters, kept apart, detect as that kind.
  std::string kinds;
  const bool counted = CountInPieces(text, [&](std::string_view piece) {
    chars += UTF8Length(piece);
    words += CountWordsInString(piece);
    // A word cut by the end of the piece was counted on both sides.
    if (wordOpen && !IsWordSeparator(piece.front())) --words;
    wordOpen = !IsWordSeparator(piece.back());
    const uint32_t kind = LineBreakTypeOfString(piece);
    if (kind != lbkUnknown) kinds += LineBreakCharactersForLineBreakType(kind) + "x";
  });
  if (!counted) return false;
  uint32_t lineBreak = LineBreakTypeOfString(kinds);
  int64_t breaks = 0;
  if (!CountInPieces(text, [&](std::string_view piece) { breaks += LineBreakCount(piece, lineBreak); })) return false;
  Chars = static_cast<int32_t>(chars);
  Words = static_cast<int32_t>(words);
  LineBreak = lineBreak;
  Lines = text.empty() ? 0 : static_cast<int32_t>(breaks) + 1;
  FirstChars = Trim(text.substr(0, UTF8CharToByteIndex(text, kFirstCharsCount)));
  return true;
}

std::string TTextInfo::GetEncodingAsStr() const { return CodePageToStr(static_cast<int32_t>(Encoding), false); }

namespace {

struct TLineBreakText {
  uint32_t Kind;
  const char* Display;
  const char* Iso;
};

const TLineBreakText kLineBreakTexts[] = {
    {1, "AUTO", "auto"},
    {2, "KEEP", "keep"},
    {3, "SYSTEM", "system"},
    {4, "BINARY", "binary"},
    {7, "NO LINEBREAK", "nochar"},
    {9, "TAB - Horizontal Tab (U+0009)", "tab"},
    {10, "LF - Unix, Linux, macOS, Mac OS X, AmigaOS, BSD (U+000A)", "lf"},
    {11, "VT - Vertical Tab (U+000B)", "vt"},
    {12, "FF - Unicode Form Feed (U+000C)", "ff"},
    {13, "CR - Classic Mac OS, Apple II, Commodore (U+000D)", "cr"},
    {21, "NL - AIX OS, IBM Mainframe Systems, OS/390 (U+0015)", "nl"},
    {85, "NEL - Unicode New Line (U+0085)", "nel"},
    {1310, "CRLF - Windows, DOS, OS/2, CP/M, TOS (U+000D + U+000A)", "crlf"},
    {2028, "LS - Unicode Line Separator (U+2028)", "ls"},
    {2029, "PS - Unicode Paragraph Separator (U+2029)", "ps"},
};

const TLineBreakText* FindLineBreakText(uint32_t kind) {
  for (const auto& t : kLineBreakTexts)
    if (t.Kind == kind) return &t;
  return nullptr;
}

}  // namespace

std::string TTextInfo::GetLineBreakAsStr() const {
  const TLineBreakText* t = FindLineBreakText(LineBreak);
  return t ? t->Display : "UNKOWN";
}

std::string TTextInfo::GetLineBreakAsISOStr() const {
  const TLineBreakText* t = FindLineBreakText(LineBreak);
  return t ? t->Iso : "unknown";
}
