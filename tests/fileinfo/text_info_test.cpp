/*
 * Checks TTextInfo, which counts the lines, characters and words of a text, detects its line break
 * kind and encoding, and keeps its first characters. The checks use hand-made cases, the library's
 * whole-string helpers, and the file, wc and python3 tools. GetDataFromString counts a string in
 * memory, and GetData or the constructor read a file; each test reads the public fields after one
 * of these calls. Large texts are counted in 4 MiB pieces that a TReadStopScope callback can stop,
 * so the piece tests build texts whose interesting bytes straddle a piece end. The tool tests run
 * external commands and parse what they print.
 */
#include "fileinfo/text_info.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <utility>
#include <vector>

#include "fileinfo/buffered_stream.h"
#include "foundation/line_breaks.h"
#include "foundation/str_transform.h"
#include "foundation/utf8.h"
#include "image_fixtures.h"
#include "support/test_support.h"

using namespace fixtures;

namespace {

// Each row gives the expected results for one string. Breaks count as characters, and Lines is
// breaks plus one except for the empty string: "a\nb\nc" has 2 breaks, so 3 lines and 5
// characters.
TEST(TextInfo, CountsLinesCharsWordsAndBreaks) {
  struct TCase {
    std::string Text;
    // The numeric kind; it is 0 in every row whose string has no break.
    uint32_t LineBreak;
    int32_t Lines, Chars, Words;
    const char* BreakText;
    const char* BreakIso;
  };
  // In the mixed row the first break, CR LF, sets the kind, and only its one occurrence counts,
  // giving 2 lines; the lone LF is still one of the 6 characters. The UTF-8 row counts 3
  // characters from 6 bytes, and the LS and FF rows show that neither separator splits a word.
  const TCase cases[] = {
      {"", 0, 0, 0, 0, "UNKOWN", "unknown"},
      {"a\nb\nc", 10, 3, 5, 3, "LF - Unix, Linux, macOS, Mac OS X, AmigaOS, BSD (U+000A)", "lf"},
      {"a\nb\nc\n", 10, 4, 6, 3, "LF - Unix, Linux, macOS, Mac OS X, AmigaOS, BSD (U+000A)", "lf"},
      {"a\r\nb\nc", 1310, 2, 6, 3, "CRLF - Windows, DOS, OS/2, CP/M, TOS (U+000D + U+000A)", "crlf"},
      {"one line only", 0, 1, 13, 3, "UNKOWN", "unknown"},
      {"x\ry\r", 13, 3, 4, 2, "CR - Classic Mac OS, Apple II, Commodore (U+000D)", "cr"},
      {"\xC3\xA4\xC3\xB6\xC3\xBC", 0, 1, 3, 1, "UNKOWN", "unknown"},
      {"a\xE2\x80\xA8"
       "b",
       2028, 2, 3, 1, "LS - Unicode Line Separator (U+2028)", "ls"},
      {"a\fb. c!", 12, 2, 7, 2, "FF - Unicode Form Feed (U+000C)", "ff"},
  };
  // A fresh TTextInfo per row, so no field can carry over from the previous string.
  for (const auto& c : cases) {
    TTextInfo info;
    EXPECT_TRUE(info.GetDataFromString(c.Text));
    // Streaming c.Text names the failing row, since this loop has no SCOPED_TRACE.
    EXPECT_EQ(info.LineBreak, c.LineBreak) << c.Text;
    EXPECT_EQ(info.Lines, c.Lines) << c.Text;
    EXPECT_EQ(info.Chars, c.Chars) << c.Text;
    EXPECT_EQ(info.Words, c.Words) << c.Text;
    EXPECT_EQ(info.GetLineBreakAsStr(), c.BreakText) << c.Text;
    EXPECT_EQ(info.GetLineBreakAsISOStr(), c.BreakIso) << c.Text;
  }
}

// Texts of invalid UTF-8 around a 4 MiB piece end: a character of two, three
// or four bytes followed by continuation bytes that stand alone, the end at
// the last of them (beyond three bytes back from it, where the character
// starts), a run of nothing but continuation bytes, and a sequence cut short.
std::vector<std::pair<std::string, std::string>> InvalidUTF8AtPieceEnds(size_t piece) {
  // One run of invalid bytes, and the place in it where the piece end falls.
  struct TMiddle {
    const char* Name;
    std::string Bytes;
    size_t EndAt;  // the byte of Bytes that the piece end falls on
  };
  const TMiddle middles[] = {
      {"two bytes and three strays", "\xC3\xA9\x80\x80\x80", 4},
      {"three bytes and two strays", "\xE2\x82\xAC\x80\x80", 4},
      {"three bytes and three strays", "\xE2\x82\xAC\x80\x80\x80", 5},
      {"four bytes and one stray", "\xF0\x9F\x98\x80\x80", 4},
      {"four bytes and four strays", "\xF0\x9F\x98\x80\x80\x80\x80\x80", 7},
      {"strays only", "\x80\x80\x80\x80\x80\x80", 3},
      {"cut short", "\xE2\x82w", 1},
      {"cut short before strays", "\xF0\x9F\x80\x80\x80\x80", 4},
  };
  std::vector<std::pair<std::string, std::string>> texts;
  // Each text is built so that byte EndAt of Bytes sits at offset piece, the first byte of the
  // second piece: with EndAt 4, bytes 0 to 3 close the first piece and byte 4 opens the next.
  for (const TMiddle& m : middles) {
    std::string text;
    while (text.size() + 6 < piece - m.EndAt) text += "ab cd\n";
    // The loop stops with the text shorter than piece - EndAt by at most 6, so resize always pads
    // with 1 to 6 'w', which join the middle's first bytes into one word before the end.
    text.resize(piece - m.EndAt, 'w');
    text += m.Bytes;
    while (text.size() < piece + 1000) text += " ef\n";
    texts.emplace_back(m.Name, std::move(text));
  }
  // Each pair is (case name, text); both piece tests unpack them with a structured binding.
  return texts;
}

// A large text is counted in pieces of 4 MiB, between which a worker may be
// told to stop: the pieces add up to what the whole text counts wherever a
// piece ends (in a word, between CR and LF, in a character of several bytes)
// and whichever piece holds the line break that detection puts first.
TEST(TextInfo, ALargeTextCountsAsAWhole) {
  // 4 << 20 = 4,194,304 bytes, the piece size both large-text tests assume.
  constexpr size_t kPiece = size_t{4} << 20;
  // around fills up to at with whole repeats of before plus 'w' padding. It then inserts middle at
  // at - size/2 so that middle straddles offset at: a 2-byte CR LF lands at at-1 and at, a 4-byte
  // character keeps two bytes on each side, and a 1-byte "x" sits at at itself.
  auto around = [](std::string middle, std::string before, std::string after, size_t at) {
    std::string text;
    while (text.size() + before.size() < at) text += before;
    text.resize(at, 'w');
    text.insert(text.size() - middle.size() / 2, middle);
    while (text.size() < 2 * at + 100) text += after;
    return text;
  };
  struct TCase {
    const char* Name;
    std::string Text;
  };
  // The two break-order rows put one kind only in the first piece and another only after it, so
  // the expected kind comes from LineBreakTypeOfString on the whole text. "no break at all" is one
  // word of 8 MiB + 7 bytes.
  const TCase cases[] = {
      {"a word across the end", around("abcdefgh", "ab cd\n", "ef gh\n", kPiece)},
      {"CR LF across the end", around("\r\n", "ab cd\r\n", "ef\r\n", kPiece)},
      {"a character of four bytes across the end", around("\xF0\x9F\x98\x80", "\xC3\xA4 b\n", "c d\n", kPiece)},
      {"LF first, CR LF in a later piece only", around("x", "a b\n", "c\r\n", kPiece)},
      {"CR first, LF in a later piece only", around("x", "a b\r", "c\n", kPiece)},
      {"no break at all", std::string(kPiece * 2 + 7, 'z')},
  };
  // Invalid UTF-8 where a piece ends: each of its bytes that no sequence
  // takes in is a character of its own, in the piece as in the whole.
  for (const auto& [name, text] : InvalidUTF8AtPieceEnds(kPiece)) {
    // SCOPED_TRACE tags every failure below with the case name.
    SCOPED_TRACE(name);
    TTextInfo info;
    ASSERT_TRUE(info.GetDataFromString(text));
    // Every expectation compares with a whole-string helper on the unsplit text, so a piece end
    // that dropped or doubled a byte shows up as a mismatch.
    EXPECT_EQ(info.Chars, static_cast<int32_t>(UTF8Length(text)));
    EXPECT_EQ(info.Words, CountWordsInString(text));
    // Lines is the number of breaks of the detected kind plus one, as in the first test.
    EXPECT_EQ(info.Lines, LineBreakCount(text, LineBreakTypeOfString(text)) + 1);
  }
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // More than one piece is required, or the case would cross no piece end.
    ASSERT_GT(c.Text.size(), kPiece);
    TTextInfo info;
    ASSERT_TRUE(info.GetDataFromString(c.Text));
    const uint32_t kind = LineBreakTypeOfString(c.Text);
    EXPECT_EQ(info.LineBreak, kind);
    EXPECT_EQ(info.Lines, LineBreakCount(c.Text, kind) + 1);
    EXPECT_EQ(info.Chars, static_cast<int32_t>(UTF8Length(c.Text)));
    EXPECT_EQ(info.Words, CountWordsInString(c.Text));
  }
}

// Told to stop, counting a large text ends after its first piece with no result.
TEST(TextInfo, CountingALargeTextAsksTheStopRequest) {
  // 20 MiB of 'a' is one word in five pieces.
  const std::string text(size_t{20} << 20, 'a');
  int asked = 0;
  {
    // The callback returns false on its first call and true from its second. The braces end the
    // stop request before the second count below.
    const TReadStopScope scope([&asked] { return ++asked >= 2; });
    TTextInfo info;
    // Once stopped, GetDataFromString returns false.
    EXPECT_FALSE(info.GetDataFromString(text));
  }
  // Exactly two asks: counting ended on the first true and asked no more.
  EXPECT_EQ(asked, 2);
  TTextInfo info;
  // With the scope gone, the same text counts to the end: 20,971,520 one-byte characters.
  EXPECT_TRUE(info.GetDataFromString(text));
  EXPECT_EQ(info.Chars, static_cast<int32_t>(text.size()));
}

// Kinds set straight into LineBreak map to fixed texts; 5 and 99999 have none of their own and
// fall to the unknown pair.
TEST(TextInfo, LineBreakTextsOfEveryKind) {
  struct TCase {
    uint32_t Kind;
    const char* Text;
    const char* Iso;
  };
  const TCase cases[] = {{1, "AUTO", "auto"},
                         {2, "KEEP", "keep"},
                         {3, "SYSTEM", "system"},
                         {4, "BINARY", "binary"},
                         {7, "NO LINEBREAK", "nochar"},
                         {9, "TAB - Horizontal Tab (U+0009)", "tab"},
                         {11, "VT - Vertical Tab (U+000B)", "vt"},
                         {21, "NL - AIX OS, IBM Mainframe Systems, OS/390 (U+0015)", "nl"},
                         {85, "NEL - Unicode New Line (U+0085)", "nel"},
                         {2029, "PS - Unicode Paragraph Separator (U+2029)", "ps"},
                         {5, "UNKOWN", "unknown"},
                         {99999, "UNKOWN", "unknown"}};
  // One object serves all rows, since only LineBreak changes between them.
  TTextInfo info;
  for (const auto& c : cases) {
    info.LineBreak = c.Kind;
    EXPECT_EQ(info.GetLineBreakAsStr(), c.Text);
    EXPECT_EQ(info.GetLineBreakAsISOStr(), c.Iso);
  }
}

// FirstChars keeps the first 150 characters and then trims spaces. Three spaces plus 197 letters
// give 150 - 3 = 147 letters, and 149 'x' followed by a space lose the space. "ä" plus 200 'b'
// keeps "ä" and 149 'b', so the cut counts characters, not bytes.
TEST(TextInfo, FirstCharsAreTrimmedAfterCutting) {
  std::string text = "   ";
  for (int i = 0; i < 197; ++i) text += static_cast<char>('a' + i % 26);
  TTextInfo info;
  // The return value is ignored; only FirstChars is checked.
  info.GetDataFromString(text);
  EXPECT_EQ(info.FirstChars, text.substr(3, 147));
  info.GetDataFromString(std::string(160, 'x').replace(149, 1, " "));
  EXPECT_EQ(info.FirstChars, std::string(149, 'x'));
  info.GetDataFromString("\xC3\xA4" + std::string(200, 'b'));
  EXPECT_EQ(info.FirstChars, "\xC3\xA4" + std::string(149, 'b'));
}

TEST(TextInfo, Files) {
  TTempDir dir("text");
  // A BOM, then two lines ended by CR LF.
  WriteFile(dir / "utf8.txt", "\xEF\xBB\xBFHello w\xC3\xB6rld\r\nline two\r\n");
  WriteFile(dir / "empty.txt", "");
  WriteFile(dir / "bin.dat", std::string("abc\0def", 7));
  WriteFile(dir / "latin.txt", "caf\xE9 au lait\n");
  TTextInfo info(dir / "utf8.txt");
  EXPECT_EQ(info.FileName, dir / "utf8.txt");
  EXPECT_TRUE(info.BOM);
  EXPECT_EQ(info.GetEncodingAsStr(), "UTF-8");
  EXPECT_EQ(info.LineBreak, 1310u);
  // Two CR LF give 3 lines.
  EXPECT_EQ(info.Lines, 3);
  // 11 for "Hello wörld", 2 for CR LF, 8 for "line two" and 2 for CR LF: 23 characters, the BOM
  // not among them.
  EXPECT_EQ(info.Chars, 11 + 2 + 8 + 2);
  EXPECT_EQ(info.Words, 4);
  // FirstChars drops the BOM and the trailing CR LF but keeps the inner one.
  EXPECT_EQ(info.FirstChars, "Hello w\xC3\xB6rld\r\nline two");

  // An empty file reads successfully, and BOM, true from the previous file, is cleared.
  EXPECT_TRUE(info.GetData(dir / "empty.txt"));
  EXPECT_EQ(info.Lines, 0);
  EXPECT_EQ(info.LineBreak, 0u);
  EXPECT_FALSE(info.BOM);

  // Tag set before a failing read shows that GetData leaves it alone.
  info.Tag = 9;
  // A NUL byte makes GetData fail, yet the fields are filled: encoding and line break kind BINARY,
  // no characters, and the new FileName.
  EXPECT_FALSE(info.GetData(dir / "bin.dat"));
  EXPECT_EQ(info.Encoding, 5u);
  EXPECT_EQ(info.LineBreak, 4u);
  EXPECT_EQ(info.GetEncodingAsStr(), "BINARY");
  EXPECT_EQ(info.GetLineBreakAsStr(), "BINARY");
  EXPECT_EQ(info.GetLineBreakAsISOStr(), "binary");
  EXPECT_EQ(info.Chars, 0);
  EXPECT_EQ(info.FileName, dir / "bin.dat");
  EXPECT_EQ(info.Tag, 9);

  // The Latin-1 "é" is one byte; the 13 characters are "café au lait" and LF, and FirstChars holds
  // "é" as UTF-8.
  EXPECT_TRUE(info.GetData(dir / "latin.txt"));
  EXPECT_EQ(info.Chars, 13);
  EXPECT_EQ(info.FirstChars, "caf\xC3\xA9 au lait");
}

// A failing GetData on a missing file, a directory, a FIFO or the endless /dev/zero keeps the last
// good read: its FileName and the 2 lines of "a\nb".
TEST(TextInfo, MissingFilesFoldersAndPipesChangeNothing) {
  TTempDir dir("textmissing");
  WriteFile(dir / "a.txt", "a\nb");
  // Nothing writes to the pipe, so the loop below returns only if the reader does not block on it.
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  TTextInfo info(dir / "a.txt");
  for (const std::string& name : {dir / "missing.txt", dir.Path(), dir / "pipe", std::string("/dev/zero")}) {
    EXPECT_FALSE(info.GetData(name)) << name;
    EXPECT_EQ(info.FileName, dir / "a.txt");
    EXPECT_EQ(info.Lines, 2);
  }
  // A default object has no file name and the unknown line break text.
  TTextInfo empty;
  EXPECT_EQ(empty.FileName, "");
  EXPECT_EQ(empty.GetLineBreakAsStr(), "UNKOWN");
}

}  // namespace

namespace {

// Code page and line count against file -i and wc -l, many files per call.
TEST(ToolCheckTextInfo, AgreesWithFileAndWc) {
  struct TCase {
    const char* Name;
    std::string Bytes;
  };
  // Ten files: the encodings the names map covers, plus an empty file and one with CR LF.
  const TCase cases[] = {
      {"ascii.txt", "hello\nworld\n"},
      {"ascii_nofinal.txt", "one\ntwo\nthree"},
      {"utf8.txt", "caf\xC3\xA9 cr\xC3\xA8me\n\xE2\x82\xAC\n"},
      {"utf8bom.txt", "\xEF\xBB\xBFhi\r\nthere\r\n"},
      {"latin1.txt", "caf\xE9 au lait\nna\xEFve\n"},
      {"utf16le.txt", std::string("\xFF\xFEh\0i\0\n\0t\0\n\0", 12)},
      {"utf16be.txt", std::string("\xFE\xFF\0h\0i\0\n\0t\0\n", 12)},
      {"binary.dat", std::string("text\0with zero\n", 15)},
      {"empty.txt", ""},
      {"crlf.txt", "a\r\nb\r\nc\r\n"},
  };
  TTempDir dir("textcheck");
  std::string paths;
  // Each path is single-quoted and space-separated, so one run of each tool covers every file.
  for (const auto& c : cases) {
    WriteFile(dir / c.Name, c.Bytes);
    paths += " '" + dir / c.Name + "'";
  }
  const std::string mime = RunCommand("cd '" + dir.Path() + "' && /usr/bin/file -i" + paths);
  const std::string counts = RunCommand("cd '" + dir.Path() + "' && /usr/bin/wc -l" + paths);
  // Maps the tool's charset names to GetEncodingAsStr texts; a charset missing from it fails the
  // ASSERT below.
  const std::map<std::string, std::string> names = {{"us-ascii", "ASCII"},     {"utf-8", "UTF-8"},
                                                    {"iso-8859-1", "LATIN-1"}, {"utf-16le", "UTF-16 LE"},
                                                    {"utf-16be", "UTF-16 BE"}, {"binary", "BINARY"}};
  int compared = 0;
  for (const auto& c : cases) {
    const std::string path = dir / c.Name;
    TTextInfo info(path);
    const size_t at = mime.find(path + ":");
    ASSERT_NE(at, std::string::npos) << c.Name;
    const size_t cs = mime.find("charset=", at);
    // The charset runs from after "charset=" (8 characters) to the end of that line.
    const std::string charset = mime.substr(cs + 8, mime.find('\n', cs) - cs - 8);
    if (c.Bytes.empty()) {
      EXPECT_EQ(info.Lines, 0);
      continue;
    }
    ASSERT_TRUE(names.count(charset)) << c.Name << ": " << charset;
    EXPECT_EQ(info.GetEncodingAsStr(), names.at(charset)) << c.Name;
    const size_t line = counts.find(" " + path);
    ASSERT_NE(line, std::string::npos) << c.Name;
    // The count starts after the newline before the path, or at 0 on the first line; stoi skips
    // the leading spaces of wc's padded number.
    const size_t start = counts.rfind('\n', line) == std::string::npos ? 0 : counts.rfind('\n', line) + 1;
    const int newlines = std::stoi(counts.substr(start, line - start));
    // A binary file reports 0 lines whatever wc counts.
    if (charset == "binary") {
      EXPECT_EQ(info.Lines, 0) << c.Name;
    } else {
      // wc counts LF bytes while Lines counts breaks plus one. "one\ntwo\nthree" gives 2 and 3,
      // and the two LF bytes of each UTF-16 file also give 2 and 3.
      EXPECT_EQ(info.Lines, newlines + 1) << c.Name;
    }
    ++compared;
  }
  // All cases but the empty one reach the comparison.
  EXPECT_EQ(compared, 9);
}

}  // namespace

namespace {

// The characters of texts with invalid UTF-8 at a piece end against python3,
// which decodes UTF-8 with one U+FFFD for each longest piece of an invalid
// sequence, as the reader counts them.
TEST(ToolCheckTextInfo, InvalidUTF8CountsAsPython3DecodesIt) {
  constexpr size_t kPiece = size_t{4} << 20;
  testsupport::TempDir dir;
  for (const auto& [name, text] : InvalidUTF8AtPieceEnds(kPiece)) {
    SCOPED_TRACE(name);
    // One file name is reused; each case overwrites it.
    const std::string file = dir.file("t.txt");
    testsupport::WriteFileBytes(file, text);
    // Python prints the length of the decoded text, one U+FFFD for each invalid piece, followed by
    // a newline.
    const auto r = testsupport::RunCommand(
        testsupport::Python3() +
        " -c 'import sys; print(len(open(sys.argv[1], \"rb\").read().decode(\"utf-8\", \"replace\")))' " +
        testsupport::ShellQuote(file));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    TTextInfo info;
    ASSERT_TRUE(info.GetDataFromString(text));
    // The newline is appended to match print's output exactly.
    EXPECT_EQ(std::to_string(info.Chars) + "\n", r.out);
  }
}

}  // namespace
