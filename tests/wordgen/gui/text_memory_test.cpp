// Large texts in the window: the memory a text needs is judged before it is
// loaded, a text that does not fit is refused with its size and name while
// the fields keep what they held, and the fields' text goes in and out
// without a whole second copy.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "controls/zoom_memo.h"
#include "foundation/code_pages.h"
#include "foundation/qt/qt_strings.h"
#include "foundation/str_transform.h"
#include "foundation/text_files.h"
#include "foundation/utf8.h"
#include "qt_test_support.h"
#include "test_support.h"
#include "text/language_constants.h"
#include "text/text_store.h"
#include "wordgen/gui/field_text.h"
#include "wordgen/gui/settings_ids.h"
#include "wordgen/gui/text_memory.h"
#include "wordgen_gui_test_app.h"

namespace {

// A file of the mark and the unit count times over; its name.
std::string WriteRepeated(const std::string& file, const std::string& mark, const std::string& unit, size_t count) {
  std::string text = mark;
  text.reserve(mark.size() + count * unit.size());
  for (size_t i = 0; i < count; ++i) text += unit;
  testsupport::WriteFileBytes(file, text);
  return file;
}

// Texts whose lines a text field splits in every way it knows.
const std::vector<std::pair<std::string, uint64_t>>& LineCases() {
  static const std::vector<std::pair<std::string, uint64_t>> cases = {
      {"", 0},
      {"a", 0},
      {"a\n", 1},
      {"\n\n", 2},
      {"a\r\nb", 1},
      {"a\rb", 1},
      {"\r", 1},
      {"\r\r\n\n", 3},
      {"\n\r", 2},
      {"a\xE2\x80\xA9"
       "b",
       1},                                  // PARAGRAPH SEPARATOR
      {"\xEF\xB7\x90\xEF\xB7\x91", 2},      // the frame marks
      {"\xE2\x80\xA8\xC2\xA0\xE2\x80", 0},  // LINE SEPARATOR, no-break space, a cut character
      {"a\xE2\x80\xA8"
       "b\xE2\x80\xA8\xE2\x80\xA9"
       "c\xE2\x80\xA8",
       1},                               // lines inside blocks
      {"\xEF\xB7\x92 \xE2\x81\xA9", 0},  // their neighbours
  };
  return cases;
}

// The lines a field lays out: one for each block, and one more for each line
// separator inside a block (a field that does not wrap).
uint64_t LaidOutLines(QPlainTextEdit& field) {
  uint64_t lines = 0;
  QTextDocument* document = field.document();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    document->documentLayout()->blockBoundingRect(block);
    lines += static_cast<uint64_t>(block.layout()->lineCount());
  }
  return lines;
}

TEST(TextMemory, TheLineCounterFindsEveryLineATextFieldBegins) {
  WordGenTestApp();
  for (const auto& [text, breaks] : LineCases()) {
    SCOPED_TRACE(::testing::PrintToString(text));
    // The field's own count of its blocks, and of the lines it lays out in them.
    QPlainTextEdit field;
    field.setLineWrapMode(QPlainTextEdit::NoWrap);
    field.setPlainText(ToQString(text));
    const QTextDocument& document = *field.document();
    EXPECT_EQ(static_cast<uint64_t>(document.blockCount() - 1), breaks);
    TFieldLineCounter whole;
    whole.Feed(text);
    EXPECT_EQ(LaidOutLines(field), breaks + 1 + whole.LineSeparators());
    if (UTF8IsValid(text)) {
      EXPECT_EQ(whole.Units(), static_cast<uint64_t>(ToQString(text).size()));
    }
    // Split anywhere, even inside a CR LF or a character.
    for (size_t cut = 0; cut <= text.size(); ++cut) {
      TFieldLineCounter counter;
      counter.Feed(std::string_view(text).substr(0, cut));
      counter.Feed(std::string_view(text).substr(cut));
      EXPECT_EQ(counter.Finish(), breaks) << cut;
    }
    TFieldLineCounter bytewise;
    for (char c : text) bytewise.Feed(std::string_view(&c, 1));
    EXPECT_EQ(bytewise.Finish(), breaks);
  }
}

// The field's own count of the blocks of a loaded file's text.
uint64_t FieldBreaksOf(const std::string& fileName) {
  QTextDocument document;
  document.setPlainText(ToQString(LoadString(fileName)));
  return static_cast<uint64_t>(document.blockCount() - 1);
}

// The line breaks of a file are those of its text as the field gets it, in
// every code page the file may come in: alone, and all cases together in a
// file read in several pieces, its text shifted so that the characters stand
// across the pieces' borders in every way.
TEST(TextMemory, TheLineBreaksOfAFileAreThoseOfItsTextInTheField) {
  WordGenTestApp();
  testsupport::TempDir dir;
  const struct {
    const char* Name;
    int32_t CodePage;
    bool Mark;
  } encodings[] = {
      {"UTF-8", cpUTF8, false},
      {"UTF-8 with mark", cpUTF8, true},
      {"UTF-16LE", cpUTF16LE, false},
      {"UTF-16LE with mark", cpUTF16LE, true},
      {"UTF-16BE", cpUTF16BE, false},
      {"UTF-16BE with mark", cpUTF16BE, true},
      {"UTF-32LE with mark", cpUTF32LE, true},
      {"UTF-32BE with mark", cpUTF32BE, true},
      {"Windows-1252", cpWindows1252, false},
  };
  // ASCII letters in front give UTF-16 and UTF-32 without a mark the zero
  // bytes they are told by; "é" makes the single-byte text no UTF-8.
  const std::string lead = "Hello w\xC3\xA9rld ";
  for (const auto& e : encodings) {
    std::string all;
    uint64_t allBreaks = 0;
    for (const auto& [text, breaks] : LineCases()) {
      if (!UTF8IsValid(text)) continue;
      // A single-byte code page holds no separator and no frame mark.
      if (e.CodePage == cpWindows1252 && CharsNotInCodePage(text, e.CodePage) > 0) continue;
      SCOPED_TRACE(std::string(e.Name) + " " + ::testing::PrintToString(text));
      const std::string f = dir.file("one");
      ASSERT_TRUE(SaveString(lead + text, f, e.CodePage, e.Mark, false));
      const TTextFileShape shape = ScanTextFileShape(f);
      EXPECT_EQ(shape.LineBreaks, breaks);
      EXPECT_EQ(FieldBreaksOf(f), breaks);
      EXPECT_EQ(shape.TextBytes, LoadString(f).size());
      EXPECT_EQ(shape.Bytes, std::filesystem::file_size(f));
      all += text + "|";
      allBreaks += breaks;
    }
    std::string many;
    uint64_t manyBreaks = 0;
    while (many.size() < 300000) {
      many += all;
      manyBreaks += allBreaks;
    }
    for (size_t shift = 0; shift < 4; ++shift) {
      SCOPED_TRACE(std::string(e.Name) + " shifted by " + std::to_string(shift));
      const std::string f = dir.file("many");
      ASSERT_TRUE(SaveString(lead + std::string(shift, 'q') + many, f, e.CodePage, e.Mark, false));
      const TTextFileShape shape = ScanTextFileShape(f);
      EXPECT_EQ(shape.LineBreaks, manyBreaks);
      EXPECT_EQ(FieldBreaksOf(f), manyBreaks);
      EXPECT_EQ(shape.TextBytes, LoadString(f).size());
    }
  }
}

// A block is laid out whole: its length counts every line its separators
// make in it, and no block end counts for a block.
TEST(TextMemory, TheLineCounterFindsTheLongestBlockAndItsLineSeparators) {
  const struct {
    std::string Text;
    uint64_t Longest, LongestUnits, Separators, Units;
  } cases[] = {
      {"", 0, 0, 0, 0},
      {"abc", 3, 3, 0, 3},
      {"ab\ncdef\ng", 4, 4, 0, 9},
      {"abcd\r\ne", 4, 4, 0, 7},
      {"a\rbcd\r", 3, 3, 0, 6},
      {"\n\n\r\r\n", 0, 0, 0, 5},
      {"\xC3\xA4\xC3\xA4", 4, 2, 0, 2},
      {"ab\xE2\x80\xA9"
       "cde\xEF\xB7\x90"
       "f",
       3, 3, 0, 8},
      {"ab\xE2\x80\xA8"
       "cde\xE2\x80\xA8\nf",
       11, 7, 2, 9},
      {"\xF0\x9F\x98\x80\xE2\x80\xA8\xE2\x80\xA9", 7, 3, 1, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Text));
    for (size_t cut = 0; cut <= c.Text.size(); ++cut) {
      TFieldLineCounter counter;
      counter.Feed(std::string_view(c.Text).substr(0, cut));
      counter.Feed(std::string_view(c.Text).substr(cut));
      EXPECT_EQ(counter.LongestLine(), c.Longest) << cut;
      EXPECT_EQ(counter.LongestLineUnits(), c.LongestUnits) << cut;
      EXPECT_EQ(counter.LineSeparators(), c.Separators) << cut;
      EXPECT_EQ(counter.Units(), c.Units) << cut;
    }
  }
}

TEST(TextMemory, TheShapeOfAFileAndWhatItNeeds) {
  testsupport::TempDir dir;
  std::string text;
  while (text.size() < (size_t{3} << 20)) text += "line\r\n";
  text += "\rlast";
  testsupport::WriteFileBytes(dir.file("t.txt"), text);
  const TTextFileShape shape = ScanTextFileShape(dir.file("t.txt"));
  EXPECT_EQ(shape.Bytes, text.size());
  EXPECT_EQ(shape.TextBytes, text.size());
  EXPECT_EQ(shape.LineBreaks, (size_t{3} << 20) / 6 + 1);
  EXPECT_EQ(shape.LongestLine, 4u);
  // Read whole, in place.
  EXPECT_EQ(shape.LoadBufferBytes, text.size());
  EXPECT_EQ(ScanTextFileShape(dir.file("missing")).Bytes, 0u);
  EXPECT_THROW(ScanTextFileShape(dir.str()), EFileError);
  // A UTF-16 text is decoded into room for the longest text its units could give.
  ASSERT_TRUE(SaveString(text, dir.file("u.txt"), cpUTF16LE, true, false));
  const TTextFileShape utf16 = ScanTextFileShape(dir.file("u.txt"));
  EXPECT_EQ(utf16.TextBytes, text.size());
  EXPECT_EQ(utf16.LineBreaks, shape.LineBreaks);
  EXPECT_EQ(utf16.LongestLine, 4u);
  EXPECT_GE(utf16.LoadBufferBytes, utf16.Bytes);
  // A line of megabytes, which the field lays out whole, needs that much more
  // than the same text in short lines.
  const std::string line(size_t{5} << 20, 'x');
  testsupport::WriteFileBytes(dir.file("line.txt"), "ab\n" + line + "\ncd");
  std::string shortLines = line;
  for (size_t at = 100; at < shortLines.size(); at += 100) shortLines[at] = '\n';
  testsupport::WriteFileBytes(dir.file("short.txt"), "ab\n" + shortLines + "\ncd");
  const TTextFileShape longShape = ScanTextFileShape(dir.file("line.txt"));
  TTextFileShape shortShape = ScanTextFileShape(dir.file("short.txt"));
  EXPECT_EQ(longShape.LongestLine, line.size());
  EXPECT_EQ(shortShape.LongestLine, 100u);
  shortShape.LineBreaks = longShape.LineBreaks;
  shortShape.LongestLine = shortShape.LongestLineUnits = 0;
  const TMemoryNeed layout = line.size() * kFieldLayoutBytesPerLongestLineUnit;
  EXPECT_EQ(MemoryToLoad(longShape).Resident, MemoryToLoad(shortShape).Resident + layout.Resident);
  EXPECT_EQ(MemoryToLoad(longShape).AddressSpace, MemoryToLoad(shortShape).AddressSpace + layout.AddressSpace);
  // One-letter lines broken by paragraph separators are blocks of a letter
  // each; broken by line separators, they are one block that the field lays
  // out whole, with a line of its layout for each separator.
  std::string paragraphs, separated;
  for (int i = 0; i < 1000; ++i) {
    paragraphs += "a\xE2\x80\xA9";
    separated += "a\xE2\x80\xA8";
  }
  for (const int32_t codePage : {cpUTF8, cpUTF16LE, cpUTF32BE}) {
    SCOPED_TRACE(codePage);
    ASSERT_TRUE(SaveString(paragraphs, dir.file("p.txt"), codePage, true, false));
    ASSERT_TRUE(SaveString(separated, dir.file("s.txt"), codePage, true, false));
    const TTextFileShape p = ScanTextFileShape(dir.file("p.txt"));
    const TTextFileShape l = ScanTextFileShape(dir.file("s.txt"));
    EXPECT_EQ(p.LineBreaks, 1000u);
    EXPECT_EQ(p.LongestLine, 1u);
    EXPECT_EQ(p.LineSeparators, 0u);
    EXPECT_EQ(p.TextUnits, 2000u);
    EXPECT_EQ(l.LineBreaks, 0u);
    EXPECT_EQ(l.LongestLine, 4000u);
    EXPECT_EQ(l.LongestLineUnits, 2000u);
    EXPECT_EQ(l.LineSeparators, 1000u);
    EXPECT_EQ(l.TextUnits, 2000u);
    const TMemoryNeed lines = 1000 * kFieldBytesPerLineSeparator + 1000 * kFieldLayoutBytesPerLineSeparator +
                              2000 * kFieldLayoutBytesPerLongestLineUnit;
    EXPECT_GE(MemoryToLoad(l).Resident, lines.Resident);
    EXPECT_GE(MemoryToLoad(l).AddressSpace, lines.AddressSpace);
  }
}

// What the estimate adds up: each step's need grows with what it holds, the
// larger of loading and counting stands for both, and no size wraps round to
// a small need.
TEST(TextMemory, TheNeedsOfLoadingCountingAndShowing) {
  const TTextFileShape shape{64 << 20, 64 << 20, 1 << 20, 64 << 20, 64, 64 << 20, 64};
  TCountTableEstimate few;
  few.Items = 30;
  few.ItemBytes = 40;
  few.WidestItem = 2;
  few.Occurrences = 50 << 20;
  TCountTableEstimate many = few;
  many.Items = 4 << 20;
  many.ItemBytes = 30 << 20;
  many.WidestItem = 12;
  const TCounterSettings settings;
  const TMemoryNeed load = MemoryToLoad(shape);
  const TMemoryNeed withFew = MemoryToLoadAndCount(shape, few, settings);
  const TMemoryNeed withMany = MemoryToLoadAndCount(shape, many, settings);
  for (const TMemoryNeed& need : {load, withFew, withMany}) EXPECT_LE(need.Resident, need.AddressSpace);
  EXPECT_GE(withFew.AddressSpace, load.AddressSpace + kFieldMemoryReserve);
  // Millions of rows weigh more than the text they came from.
  EXPECT_GT(withMany.Resident, withFew.Resident + MemoryToShowCountTable(many.Items, 0).Resident);
  EXPECT_GT(MemoryToShowCountTable(2 << 20, 100 << 20).AddressSpace,
            MemoryToShowCountTable(1 << 20, 100 << 20).AddressSpace);
  EXPECT_GT(MemoryToShowCountTable(1 << 20, 200 << 20).AddressSpace,
            MemoryToShowCountTable(1 << 20, 100 << 20).AddressSpace);
  EXPECT_GT(MemoryToCount(64 << 20, many, 0).Resident, MemoryToCount(64 << 20, few, 0).Resident);
  constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  EXPECT_EQ(MemoryToLoad({kMax / 2, kMax / 2, 0, 0, 0, kMax / 2}).AddressSpace, kMax);
  EXPECT_EQ(MemoryToLoad({0, 0, kMax, 0}).Resident, kMax);
  EXPECT_EQ(MemoryToLoad({0, 0, 0, 0, kMax / 8, 0, kMax / 8}).AddressSpace, kMax);
  EXPECT_EQ(MemoryToLoad({0, 0, 0, 0, 0, 0, 0, kMax / 64}).Resident, kMax);
  TCountTableEstimate endless;
  endless.Items = kMax / 3;
  EXPECT_EQ(MemoryToLoadAndCount({}, endless, settings).AddressSpace, kMax);
  EXPECT_EQ(MemoryToShowCountTable(kMax / 2, 1).Resident, kMax);
  // Each figure against its own room.
  const TMemoryNeed need{100, 200};
  EXPECT_TRUE(Fits(need, {100, 200}));
  EXPECT_FALSE(Fits(need, {99, kMax}));
  EXPECT_FALSE(Fits(need, {kMax, 199}));
  EXPECT_TRUE(Fits(need, {}));
}

// A pasted text is judged as its load, with what the toolkit holds beside
// the field in place of the reading buffer: the estimate is at least the
// peak that Qt's own paste of the text into a shown field reached (measured
// in fresh processes with the program's allocator settings) and not much
// above it. The counter's input adds the count as a load does, and the
// field's text kept aside.
TEST(TextMemory, APasteIsJudgedAsTheLoadOfItsTextAndWhatTheToolkitHoldsBeside) {
  constexpr uint64_t kMB = 1'000'000;
  const auto lines = [](uint64_t count, uint64_t units) {
    TTextFileShape shape;
    shape.Bytes = shape.TextBytes = count * (units + 1);
    shape.TextUnits = count * (units + 1);
    shape.LineBreaks = count;
    shape.LongestLine = shape.LongestLineUnits = units;
    return shape;
  };
  TTextFileShape separators = lines(1'000'000, 1);
  separators.Bytes = separators.TextBytes = 4'000'000;
  separators.LineBreaks = 0;
  separators.LineSeparators = 1'000'000;
  separators.LongestLine = 4'000'000;
  separators.LongestLineUnits = 2'000'000;
  const struct {
    const char* Name;
    TTextFileShape Shape;
    TMemoryNeed Peak;
  } cases[] = {
      {"a million lines of 67 bytes", lines(1'000'000, 66), {670 * kMB, 884 * kMB}},
      {"5,000 lines of 10 KB", lines(5'000, 10'000), {203 * kMB, 274 * kMB}},
      {"2.1 million one-letter lines", lines(2'100'000, 1), {1134 * kMB, 1587 * kMB}},
      {"4.2 million one-letter lines", lines(4'200'000, 1), {2268 * kMB, 3106 * kMB}},
      {"a million line separators in one block", separators, {293 * kMB, 325 * kMB}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TMemoryNeed paste = MemoryToPasteText(c.Shape, 0);
    EXPECT_GE(paste.Resident, c.Peak.Resident);
    EXPECT_GE(paste.AddressSpace, c.Peak.AddressSpace);
    EXPECT_LE(paste.Resident, c.Peak.Resident * 3 / 2);
    EXPECT_LE(paste.AddressSpace, c.Peak.AddressSpace * 3 / 2);
    // More than the load of the text without its reading buffer.
    TTextFileShape held = c.Shape;
    held.TextBytes = held.LoadBufferBytes = 0;
    EXPECT_GT(paste.AddressSpace, MemoryToLoad(held).AddressSpace + kFieldMemoryReserve);
    const TMemoryNeed beside = MemoryToPasteText(c.Shape, 5 * kMB);
    EXPECT_EQ(beside.AddressSpace, paste.AddressSpace + 5 * kMB);
    TCountTableEstimate many;
    many.Items = 4 << 20;
    many.ItemBytes = 30 << 20;
    const TCounterSettings settings;
    const TMemoryNeed counted = MemoryToPasteText(c.Shape, 0, &many, &settings);
    EXPECT_GE(counted.AddressSpace, paste.AddressSpace);
    EXPECT_GE(counted.AddressSpace, MemoryToLoadAndCount(c.Shape, many, settings).AddressSpace - c.Shape.TextBytes);
  }
}

// A paste is never judged as cheaper than a load of the same text from a
// UTF-8 file, whatever its characters: in lines of characters of three
// UTF-8 bytes, the load's buffer weighs more than what the toolkit holds
// beside the field for the paste.
TEST(TextMemory, APasteIsNeverJudgedBelowTheLoadOfItsText) {
  const struct {
    const char* Name;
    uint64_t Lines, Units, BytesPerUnit;
  } cases[] = {
      {"30 MB of Chinese in lines of 300", 33'333, 300, 3},
      {"Chinese in lines of 49", 200'000, 49, 3},
      {"one-letter lines", 1'000'000, 1, 1},
      {"Cyrillic in lines of 2,000", 10'000, 2'000, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TTextFileShape shape;
    shape.Bytes = shape.TextBytes = c.Lines * (c.Units * c.BytesPerUnit + 1);
    shape.TextUnits = c.Lines * (c.Units + 1);
    shape.LineBreaks = c.Lines;
    shape.LongestLine = c.Units * c.BytesPerUnit;
    shape.LongestLineUnits = c.Units;
    TTextFileShape file = shape;
    file.LoadBufferBytes = file.Bytes;
    const TMemoryNeed paste = MemoryToPasteText(shape, 0);
    const TMemoryNeed load = MemoryToLoad(file) + TMemoryNeed{kFieldMemoryReserve, kFieldMemoryReserve};
    EXPECT_GE(paste.Resident, load.Resident);
    EXPECT_GE(paste.AddressSpace, load.AddressSpace);
  }
}

// Taking out a selection costs by the lines it takes out and by the lines of
// the field whose history takes its steps, at least the least room the
// replacement of a pasted text's lines was seen to be done in (less the
// reserve the paste adds), and nothing for no selection.
TEST(TextMemory, TakingOutASelectionIsJudgedByItsLinesAndTheField) {
  constexpr uint64_t kMB = 1'000'000;
  EXPECT_EQ(MemoryToRemoveText({}).AddressSpace, 0u);
  EXPECT_EQ(MemoryToRemoveText({0, 0, 2'000'000}).AddressSpace, 0u);
  const struct {
    const char* Name;
    TSelectionShape Removed;
    uint64_t Room;  // the least address space it was done in
    uint64_t Resident;
  } cases[] = {
      {"all of a million lines", {2'000'000, 1'000'000, 1'000'001}, 80 * kMB, 64 * kMB},
      {"all of 2 million lines", {4'000'000, 2'000'000, 2'000'001}, 140 * kMB, 128 * kMB},
      {"all of 3 million lines", {6'000'000, 3'000'000, 3'000'001}, 290 * kMB, 192 * kMB},
      {"all of 4 million lines", {8'000'000, 4'000'000, 4'000'001}, 280 * kMB, 256 * kMB},
      {"1 of 2 million lines", {2'000'000, 1'000'000, 2'000'001}, 160 * kMB, 64 * kMB},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TMemoryNeed need = MemoryToRemoveText(c.Removed);
    EXPECT_GE(need.AddressSpace + kFieldMemoryReserve, c.Room);
    EXPECT_GE(need.Resident, c.Resident);
  }
  // A short selection in a short field costs next to nothing.
  EXPECT_LT(MemoryToRemoveText({3, 0, 10}).AddressSpace, 4096u);
}

// An edit is judged at first with a room read recently and the most bytes
// the field's text can take; only where that does not fit are the room read
// anew and, where the field's bounds leave the answer open, its text read,
// once for all the questions of the judge. The verdict is always that of the
// room read anew and the exact bytes.
TEST(TextMemory, AnEditIsJudgedFirstByTheBoundsOfTheFieldAndARecentRoom) {
  constexpr uint64_t kMB = 1'000'000;
  // A need of 100 MB beside the field's bytes; the field holds 30 MB, known
  // to be between 20 and 60 MB.
  const auto need = [](uint64_t fieldBytes) { return TMemoryNeed{100 * kMB + fieldBytes, 100 * kMB + fieldBytes}; };
  const struct {
    const char* Name;
    uint64_t QuickRoom, FreshRoom;
    bool Fits;
    int FreshReads, ExactReads;
  } cases[] = {
      {"the recent room takes the most", 200 * kMB, 0, true, 0, 0},
      {"the room read anew takes the most", 150 * kMB, 170 * kMB, true, 1, 0},
      {"the room read anew does not take the least", 150 * kMB, 110 * kMB, false, 1, 0},
      {"the exact bytes fit", 150 * kMB, 140 * kMB, true, 1, 1},
      {"the exact bytes do not fit", 150 * kMB, 125 * kMB, false, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    int fresh = 0, exact = 0;
    TEditMemoryJudge judge(
        20 * kMB, 60 * kMB,
        [&exact] {
          ++exact;
          return 30 * kMB;
        },
        [&c] {
          return TMemoryRoom{c.QuickRoom, c.QuickRoom};
        },
        [&] {
          ++fresh;
          return TMemoryRoom{c.FreshRoom, c.FreshRoom};
        });
    EXPECT_EQ(judge.Fits(need), c.Fits);
    // A second question of the same judge reads nothing more.
    EXPECT_EQ(judge.Fits(need), c.Fits);
    EXPECT_EQ(fresh, c.FreshReads);
    EXPECT_EQ(exact, c.ExactReads);
  }
}

// A copy is judged by what it takes above the state before its text was
// made, whichever part of it is made already.
TEST(TextMemory, ACopyNeedsTheSameWhicheverPartOfItIsMade) {
  constexpr uint64_t kBytes = 10'000'000;
  const TMemoryNeed whole = MemoryToCopyText(kBytes);
  EXPECT_EQ(whole.AddressSpace, 3 * kBytes + kFieldMemoryReserve);
  for (const uint64_t held : {kBytes, 2 * kBytes, 3 * kBytes}) {
    SCOPED_TRACE(held);
    const TMemoryNeed rest = MemoryToCopyText(kBytes, held);
    EXPECT_EQ(rest.Resident + held, whole.Resident);
    EXPECT_EQ(rest.AddressSpace + held, whole.AddressSpace);
  }
  EXPECT_EQ(MemoryToCopyText(kBytes, 4 * kBytes).AddressSpace, kFieldMemoryReserve);
  EXPECT_EQ(MemoryToCopyText(std::numeric_limits<uint64_t>::max()).AddressSpace, std::numeric_limits<uint64_t>::max());
}

// The count's index and its copy of the text are gone before its table is
// shown: loading and counting need at least what each step holds beside the
// field, but not the two steps added up; what stays of the count while its
// table is shown is part of what the count held.
TEST(TextMemory, CountingAndShowingTheTableDoNotAddUp) {
  const struct {
    const char* Name;
    TTextFileShape Shape;
    uint64_t Items;
    uint64_t ItemBytes;
    uint64_t WidestItem;
  } cases[] = {
      {"millions of short words", {30 << 20, 30 << 20, 3000, 30 << 20, 10000, 30 << 20, 10000}, 4 << 20, 27 << 20, 9},
      {"letters of a long text", {64 << 20, 64 << 20, 1 << 20, 64 << 20, 64, 64 << 20, 64}, 30, 40, 2},
      {"a million long items", {64 << 20, 64 << 20, 1 << 20, 64 << 20, 64, 64 << 20, 64}, 1 << 20, 40 << 20, 60},
      {"groups with positions", {10 << 20, 10 << 20, 1000, 10 << 20, 10000, 10 << 20, 10000}, 950000, 7600000, 8},
  };
  const TCounterSettings settings;
  const TMemoryNeed reserve{kFieldMemoryReserve, kFieldMemoryReserve};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TCountTableEstimate table;
    table.Items = c.Items;
    table.ItemBytes = c.ItemBytes;
    table.WidestItem = c.WidestItem;
    table.ItemCharacters = c.ItemBytes;
    table.Occurrences = c.Shape.TextBytes / 4;
    table.LargestCount = table.Occurrences / 10;
    const uint64_t shown = ShownTableBytesBound(table, settings);
    const TMemoryNeed field = MemoryOfFieldText(c.Shape.TextUnits, c.Shape.LineBreaks + 1, c.Shape.LineSeparators);
    const TMemoryNeed counting = MemoryToCount(c.Shape.TextBytes, table, shown);
    const TMemoryNeed kept = MemoryOfCountTable(table.Items, shown);
    const TMemoryNeed showing = kept + MemoryToShowCountTable(table.Items + 1, shown);
    const TMemoryNeed need = MemoryToLoadAndCount(c.Shape, table, settings);
    for (const auto figure : {&TMemoryNeed::Resident, &TMemoryNeed::AddressSpace}) {
      EXPECT_LE(kept.*figure, counting.*figure);
      EXPECT_GE(need.*figure, (MemoryToLoad(c.Shape) + reserve).*figure);
      EXPECT_GE(need.*figure, (field + counting + reserve).*figure);
      EXPECT_GE(need.*figure, (field + showing + reserve).*figure);
      EXPECT_LT(need.*figure, (field + counting + showing + reserve).*figure);
    }
  }
}

// The counter's text is judged with the count its settings ask for: a text
// of millions of different words needs several times what a text of as many
// bytes of the same words needs.
TEST(TextMemory, ALoadIsJudgedWithTheCountItWillGet) {
  testsupport::TempDir dir;
  std::string same, different;
  for (uint64_t n = 1; different.size() < (size_t{4} << 20); ++n) {
    for (uint64_t v = n; v != 0; v /= 26) different.push_back(static_cast<char>('a' + v % 26));
    different.push_back(n % 1000 == 0 ? '\n' : ' ');
  }
  while (same.size() < different.size()) same += "lorem ipsum dolor sit amet\n";
  same.resize(different.size());
  testsupport::WriteFileBytes(dir.file("same"), same);
  testsupport::WriteFileBytes(dir.file("different"), different);
  TCounterSettings words;
  words.CountType = ctWords;
  const TLoadNeed sameNeed = MemoryToLoadFile(dir.file("same"), 0, &words);
  const TLoadNeed differentNeed = MemoryToLoadFile(dir.file("different"), 0, &words);
  EXPECT_GT(differentNeed.Memory.Resident, 2 * sameNeed.Memory.Resident);
  // Letters are few in either.
  TCounterSettings letters;
  letters.CountType = ctLetters;
  const TLoadNeed differentLetters = MemoryToLoadFile(dir.file("different"), 0, &letters);
  EXPECT_LT(differentLetters.Memory.Resident, differentNeed.Memory.Resident / 2);
  // The syllable list is loaded without a count; the field's old text is kept aside meanwhile.
  const TLoadNeed list = MemoryToLoadFile(dir.file("different"), 0, nullptr);
  EXPECT_EQ(MemoryToLoadFile(dir.file("different"), 1000, nullptr).Memory.Resident, list.Memory.Resident + 1000);
  EXPECT_LE(list.Memory.Resident, differentLetters.Memory.Resident);
}

TEST(TextMemory, MemAvailableIsReadFromMeminfo) {
  constexpr uint64_t kUnknown = std::numeric_limits<uint64_t>::max();
  const struct {
    const char* Meminfo;
    uint64_t Bytes;
  } cases[] = {
      {"MemTotal:       24000000 kB\nMemFree:         1000 kB\nMemAvailable:   19531250 kB\n", 19531250ull * 1024},
      {"MemAvailable:\t0 kB", 0},
      {"MemTotal: 5 kB\n", kUnknown},
      {"MemAvailable: kB\n", kUnknown},
      {"XMemAvailable: 5 kB\n", kUnknown},
      {"MemAvailable: 99999999999999999999999 kB\n", kUnknown},
      {"", kUnknown},
  };
  for (const auto& c : cases) EXPECT_EQ(MemAvailableOf(c.Meminfo), c.Bytes) << c.Meminfo;
  // The process's own figure stays below the machine's.
  EXPECT_GT(MemoryAvailable(), 0u);
}

TEST(TextMemory, TheRefusalNamesTheSizeAndTheFile) {
  SetSprResGlobal(0);
  EXPECT_EQ(TextTooLargeText("/tmp/big.txt", 209715200),
            "This text of 209,715,200 bytes needs more memory to be loaded and counted than is available. Nothing "
            "was changed.\n\n/tmp/big.txt");
  EXPECT_EQ(TextTooLargeText("", 999),
            "This text of 999 bytes needs more memory to be loaded and counted than is available. Nothing was "
            "changed.");
}

// The syllable list is never counted: its refusal says where the text was to
// go, in every language, and the counter's input keeps the one that names counting.
TEST(TextMemory, EachDestinationHasItsOwnRefusal) {
  WordGenTestApp();
  const struct {
    int32_t Language;
    TTextDestination Destination;
    const char* Refusal;
  } kCases[] = {
      {SprLangEnglish, TTextDestination::CounterInput,
       "This text of 1,048,576 bytes needs more memory to be loaded and counted than is available. Nothing was "
       "changed."},
      {SprLangEnglish, TTextDestination::SyllableList,
       "This text of 1,048,576 bytes needs more memory to be loaded into the syllable list than is available. "
       "Nothing was changed."},
      {SprLangGerman, TTextDestination::CounterInput,
       "Dieser Text mit 1,048,576 Byte braucht zum Laden und Zählen mehr Arbeitsspeicher, als verfügbar ist. Es "
       "wurde nichts geändert."},
      {SprLangGerman, TTextDestination::SyllableList,
       "Dieser Text mit 1,048,576 Byte braucht zum Laden in die Silbenliste mehr Arbeitsspeicher, als verfügbar "
       "ist. Es wurde nichts geändert."},
      {SprLangJapanese, TTextDestination::CounterInput,
       "このテキスト（1,048,576 バイト）の読み込みとカウントには、使用可能な量を超えるメモリが必要です。何も変更"
       "されていません。"},
      {SprLangJapanese, TTextDestination::SyllableList,
       "このテキスト（1,048,576 バイト）を音節リストに読み込むには、使用可能な量を超えるメモリが必要です。何も変"
       "更されていません。"},
      {SprLangPolish, TTextDestination::CounterInput,
       "Do wczytania i zliczenia tego tekstu (rozmiar w bajtach: 1,048,576) brakuje dostępnej pamięci. Nic nie "
       "zostało zmienione."},
      {SprLangPolish, TTextDestination::SyllableList,
       "Brakuje dostępnej pamięci, aby wczytać ten tekst (rozmiar w bajtach: 1,048,576) do listy sylab. Nic nie "
       "zostało zmienione."},
      {SprLangSimplifiedChinese, TTextDestination::SyllableList,
       "可用内存不足，无法将此文本（1,048,576 字节）加载到音节列表中。未进行任何更改。"},
      {SprLangArabic, TTextDestination::SyllableList,
       "يتطلب تحميل هذا النص (حجمه بالبايت: 1,048,576) إلى قائمة المقاطع ذاكرةً أكبر من الذاكرة المتاحة. لم يتغير "
       "شيء."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.Language) +
                 (c.Destination == TTextDestination::SyllableList ? " syllable list" : " counter input"));
    SetSprResGlobal(static_cast<uint32_t>(c.Language));
    EXPECT_EQ(TextTooLargeText("/tmp/lines.txt", 1048576, c.Destination),
              std::string(c.Refusal) + "\n\n/tmp/lines.txt");
  }
  // Every offered language words the two apart.
  for (uint32_t language = 0; language < SprLangKorean; ++language) {
    SetSprResGlobal(language);
    EXPECT_NE(TextTooLargeText("", 1, TTextDestination::SyllableList),
              TextTooLargeText("", 1, TTextDestination::CounterInput))
        << language;
  }
  SetSprResGlobal(0);
}

// Texts with characters that toPlainText gives as others.
const std::vector<std::string>& FieldCases() {
  static const std::vector<std::string> cases = {
      "",
      "\n",
      "a\n\nb\n",
      "no\xC2\xA0"
      "break\xE2\x80\xA8line",
      "\xF0\x9F\x98\x80 \xD8\xA8\xE2\x81\xA8x\xE2\x81\xA9 \xE2\x82\xAC",
      "tab\tend \xEF\xB7\x90 x",
  };
  return cases;
}

// The field is read with the characters it holds: a no-break space and a
// line separator stay what they are.
TEST(FieldText, TheFieldIsReadAsItHoldsItsText) {
  WordGenTestApp();
  QPlainTextEdit field;
  for (const std::string& text : FieldCases()) {
    SCOPED_TRACE(::testing::PrintToString(text));
    field.setPlainText(ToQString(text));
    // The frame marks are the one thing the field takes as a line break.
    const std::string expected = StringReplaceFast(StringReplaceFast(text, "\xEF\xB7\x90", "\n"), "\xEF\xB7\x91", "\n");
    EXPECT_EQ(FieldTextUTF8(*field.document()), expected);
    EXPECT_EQ(FieldTextUTF8Size(*field.document()), expected.size());
  }
}

// The bounds of a field's UTF-8 size, read off its counts of characters and
// lines, hold its size between them, and meet it where every character takes
// one byte or three.
TEST(FieldText, TheBoundsOfTheSizeHoldTheSize) {
  WordGenTestApp();
  QPlainTextEdit field;
  std::vector<std::string> texts = FieldCases();
  texts.push_back("one\ntwo");
  texts.push_back("\xE4\xB8\xAD\xE6\x96\x87\n\xE2\x82\xAC");
  for (const std::string& text : texts) {
    SCOPED_TRACE(::testing::PrintToString(text));
    field.setPlainText(ToQString(text));
    const size_t size = FieldTextUTF8Size(*field.document());
    const TFieldTextSizeBounds bounds = FieldTextUTF8SizeBounds(*field.document());
    EXPECT_LE(bounds.Least, size);
    EXPECT_GE(bounds.Most, size);
    if (text == "one\ntwo") {
      EXPECT_EQ(bounds.Least, size);
    }
    if (text.starts_with("\xE4")) {
      EXPECT_EQ(bounds.Most, size);
    }
  }
}

TEST(FieldText, ATextPutInPiecesIsTheTextSetPlainTextPuts) {
  WordGenTestApp();
  // Over two pieces, with characters of every length across their borders.
  std::string text;
  while (text.size() < (size_t{5} << 19)) text += "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80 x\n";
  for (const std::string& t : {text, std::string("short\n\nlines"), std::string()}) {
    QPlainTextEdit ours;
    QPlainTextEdit theirs;
    ours.setPlainText(QStringLiteral("old text"));
    ours.textCursor().insertText(QStringLiteral(" typed"));
    ours.document()->setModified(true);
    int changes = 0;
    QObject::connect(ours.document(), &QTextDocument::contentsChange, [&changes](int, int, int) { ++changes; });
    SetFieldTextInPieces(ours, t);
    theirs.setPlainText(ToQString(t));
    EXPECT_EQ(ours.toPlainText(), theirs.toPlainText());
    EXPECT_EQ(ours.document()->blockCount(), theirs.document()->blockCount());
    EXPECT_EQ(changes, 1);
    // As after setPlainText: nothing to undo, the caret at the start, not modified.
    EXPECT_FALSE(ours.document()->isUndoAvailable());
    EXPECT_EQ(ours.textCursor().position(), 0);
    EXPECT_FALSE(ours.document()->isModified());
    // Edits after it can be undone.
    ours.textCursor().insertText(QStringLiteral("z"));
    EXPECT_TRUE(ours.document()->isUndoAvailable());
  }
}

class LargeText : public TWordGenFixture {
 protected:
  // The window on the counter tab, its field holding "kept".
  void ShowCounterTabKeeping(Tprog& w) {
    Show(w);
    w.pc()->setCurrentWidget(w.tab_counter());
    w.m_counter_in()->setPlainText("kept");
  }
  // The file, loaded into the counter field, is refused with the message as
  // the only one after the earlier ones, and the field keeps its text: 0, or
  // the step that failed (1 to 3).
  int CounterLoadIsRefused(Tprog& w, const std::string& file, uint64_t bytes, size_t earlier) {
    Dialogs.OpenAnswers = {file};
    w.Item("pm_counter_in_load")->trigger();
    if (Dialogs.Messages.size() != earlier + 1) return 1;
    if (Dialogs.Messages.back().Text != TextTooLargeText(file, bytes)) return 2;
    return w.m_counter_in()->toPlainText() == QStringLiteral("kept") ? 0 : 3;
  }
  // A small text of the same kind loads as so many blocks, and its count is
  // shown, without a message: 0, or the step that failed (1 to 3).
  int SmallTextLoadsAndCounts(Tprog& w, const std::string& small, int blocks) {
    const size_t messages = Dialogs.Messages.size();
    Dialogs.OpenAnswers = {small};
    w.Item("pm_counter_in_load")->trigger();
    if (Dialogs.Messages.size() != messages) return 1;
    if (w.m_counter_in()->document()->blockCount() != blocks) return 2;
    w.bt_countClick(nullptr);
    return Dialogs.Messages.size() == messages && w.m_counter_out()->toPlainText().contains(QStringLiteral("A")) ? 0
                                                                                                                 : 3;
  }
};

// Under an address-space limit that leaves 512 MB, a text of 64 MB in lines of
// 67 bytes needs more (its lines alone take about 800 MB in a field): the
// load is refused before it begins, with the message, on the counter tab and
// on the syllable list alike; every field keeps what it held, and the program
// goes on: a small text still loads and counts. The syllable list, which is
// never counted, says so in words of its own.
TEST_F(LargeText, ATextLargerThanTheMemoryLeftIsRefusedAndTheFieldsKeepWhatTheyHeld) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#endif
  testsupport::TempDir dir;
  const std::string big = dir.file("big text.txt");
  {
    std::string text;
    text.reserve((size_t{64} << 20) + 100);
    while (text.size() < (size_t{64} << 20))
      text += "Der Mond ist aufgegangen, die goldnen Sternlein prangen am Himmel.\n";
    text.resize(size_t{64} << 20);
    testsupport::WriteFileBytes(big, text);
  }
  testsupport::WriteFileBytes(dir.file("small.txt"), "xy\r\nyz\rz");
  Tprog w(Options());
  Show(w);
  w.SP().SettingsObj().Controls()[kSettingCountType].Value = "1";
  w.SP().SettingsObj().Controls()[kSettingCountType].ValueInt = 1;
  w.pc()->setCurrentWidget(w.tab_counter());
  w.m_counter_in()->setPlainText("ab ab cd");
  w.bt_countClick(nullptr);
  const QString input = w.m_counter_in()->toPlainText();
  const QString output = w.m_counter_out()->toPlainText();
  const QString syllables = w.m_silben()->toPlainText();
  ASSERT_FALSE(output.isEmpty());
  ASSERT_FALSE(syllables.isEmpty());
  const std::string refusal =
      "This text of 67,108,864 bytes needs more memory to be loaded and counted than is available. Nothing was "
      "changed.\n\n" +
      big;
  const std::string listRefusal =
      "This text of 67,108,864 bytes needs more memory to be loaded into the syllable list than is available. "
      "Nothing was changed.\n\n" +
      big;
  // Each step answers with its own code, so that a failure names it.
  const int code = ExitCodeOfWindowsUnderMemoryLimit(size_t{512} << 20, [&]() -> int {
    Dialogs.OpenAnswers = {big};
    w.Item("pm_counter_in_load")->trigger();
    if (Dialogs.Messages.size() != 1) return 10;
    if (Dialogs.Messages[0].Kind != TMessageKind::Error || Dialogs.Messages[0].Caption != SprText(7)) return 11;
    if (Dialogs.Messages[0].Text != refusal) return 12;
    if (w.m_counter_in()->toPlainText() != input || w.m_counter_out()->toPlainText() != output) return 13;
    if (w.m_silben()->toPlainText() != syllables) return 14;
    // The syllable list loads the same way.
    Dialogs.OpenAnswers = {big};
    w.Item("m_silbenliste_load")->trigger();
    if (Dialogs.Messages.size() != 2 || Dialogs.Messages[1].Text != listRefusal) return 15;
    if (w.m_silben()->toPlainText() != syllables || w.m_counter_in()->toPlainText() != input) return 16;
    // A text that fits loads, with its line breaks as the field's, and counts.
    Dialogs.OpenAnswers = {dir.file("small.txt")};
    w.Item("pm_counter_in_load")->trigger();
    if (Dialogs.Messages.size() != 2 || w.m_counter_in()->toPlainText() != QStringLiteral("xy\nyz\nz")) return 17;
    w.bt_countClick(nullptr);
    if (Dialogs.Messages.size() != 2 || w.m_counter_out()->toPlainText() == output ||
        !w.m_counter_out()->toPlainText().contains(QStringLiteral("Z")))
      return 18;
    return 0;
  });
  EXPECT_EQ(code, 0);
  // The file is as it was.
  EXPECT_EQ(std::filesystem::file_size(big), size_t{64} << 20);
}

// A megabyte of line breaks takes more than 512 MB in a field, more than the
// limit leaves: in every language tried, the syllable list refuses it with
// its own words and the counter's input with the words that name counting,
// and both fields keep what they held.
TEST_F(LargeText, TheSyllableListAndTheCounterInputRefuseInTheirOwnWords) {
  testsupport::TempDir dir;
  const std::string lines = dir.file("lines.txt");
  testsupport::WriteFileBytes(lines, std::string(size_t{1} << 20, '\n'));
  Tprog w(Options());
  Show(w);
  w.m_counter_in()->setPlainText("ab ab cd");
  const QString input = w.m_counter_in()->toPlainText();
  const QString syllables = w.m_silben()->toPlainText();
  for (int32_t language :
       {SprLangEnglish, SprLangGerman, SprLangArabic, SprLangJapanese, SprLangSimplifiedChinese, SprLangPolish}) {
    SCOPED_TRACE(language);
    SwitchLanguage(w, language);
    const std::string seen = dir.file("seen-" + std::to_string(language));
    // The child tells what it was shown through a file, so that a difference reads as text here.
    const int code = ExitCodeOfWindowsUnderMemoryLimit(size_t{512} << 20, [&]() -> int {
      Dialogs.Messages.clear();
      for (const char* sender : {"m_silbenliste_load", "pm_counter_in_load"}) {
        Dialogs.OpenAnswers = {lines};
        w.Item(sender)->trigger();
      }
      std::string shown;
      for (const TScriptedProgDialogs::TMessage& m : Dialogs.Messages)
        shown += (m.Kind == TMessageKind::Error ? "error|" : "other|") + m.Caption + "|" + m.Text + "\n---\n";
      testsupport::WriteFileBytes(seen, shown);
      if (w.m_silben()->toPlainText() != syllables || w.m_counter_in()->toPlainText() != input) return 10;
      return 0;
    });
    EXPECT_EQ(code, 0);
    const std::string caption = "error|" + SprText(7) + "|";
    EXPECT_EQ(testsupport::ReadFileBytes(seen),
              caption + TextTooLargeText(lines, size_t{1} << 20, TTextDestination::SyllableList) + "\n---\n" + caption +
                  TextTooLargeText(lines, size_t{1} << 20, TTextDestination::CounterInput) + "\n---\n");
  }
}

// Ten million one-letter lines broken by paragraph separators, in UTF-16 and
// UTF-32 (40 and 80 MB): a field would need several GB for their lines. Under
// an address-space limit that leaves 2 GiB, each is refused with the message
// before it is read, the field keeps its text, and the program goes on to a
// normal end; a text of the same kind that fits loads with its lines as the
// field's blocks.
TEST_F(LargeText, ParagraphsInUTF16AndUTF32AreCountedAndRefusedUnderALimit) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#endif
  testsupport::TempDir dir;
  const struct {
    const char* Name;
    std::string Mark;
    std::string Unit;  // "a" and U+2029
  } encodings[] = {
      {"utf16le.txt", std::string("\xFF\xFE", 2), std::string("a\0\x29\x20", 4)},
      {"utf16be.txt", std::string("\xFE\xFF", 2), std::string("\0a\x20\x29", 4)},
      {"utf32le.txt", std::string("\xFF\xFE\0\0", 4), std::string("a\0\0\0\x29\x20\0\0", 8)},
  };
  constexpr size_t kLines = 10'000'000;
  Tprog w(Options());
  ShowCounterTabKeeping(w);
  for (const auto& e : encodings) {
    SCOPED_TRACE(e.Name);
    const std::string file = WriteRepeated(dir.file(e.Name), e.Mark, e.Unit, kLines);
    const std::string small = WriteRepeated(dir.file(std::string("small ") + e.Name), e.Mark, e.Unit, 1000);
    EXPECT_EQ(ScanTextFileShape(file).LineBreaks, kLines);
    const int code = ExitCodeOfWindowsUnderMemoryLimit(size_t{2} << 30, [&]() -> int {
      if (const int step = CounterLoadIsRefused(w, file, std::filesystem::file_size(file), 0)) return 10 + step;
      if (const int step = SmallTextLoadsAndCounts(w, small, 1001)) return 20 + step;
      return 0;
    });
    EXPECT_EQ(code, 0);
    std::filesystem::remove(file);
  }
}

// Ten million one-letter lines broken by line separators, in UTF-8 and
// UTF-16 (40 MB): one block, which the field lays out whole with a line for
// each separator, more than 2 GB at its peak. Under an address-space limit
// that leaves 2 GiB, each is refused with the message before it is read, on
// the counter tab and on the syllable list, the fields keep their text, and
// the program goes on to a normal end; a text of the same kind that fits
// loads as one block.
TEST_F(LargeText, LineSeparatorsInUTF8AndUTF16AreCostedAsLinesAndRefusedUnderALimit) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#endif
  testsupport::TempDir dir;
  const struct {
    const char* Name;
    std::string Mark;
    std::string Unit;  // "a" and U+2028
  } encodings[] = {
      {"utf8.txt", "", "a\xE2\x80\xA8"},
      {"utf16le.txt", std::string("\xFF\xFE", 2), std::string("a\0\x28\x20", 4)},
  };
  constexpr size_t kLines = 10'000'000;
  Tprog w(Options());
  ShowCounterTabKeeping(w);
  const QString syllables = w.m_silben()->toPlainText();
  for (const auto& e : encodings) {
    SCOPED_TRACE(e.Name);
    const std::string file = WriteRepeated(dir.file(e.Name), e.Mark, e.Unit, kLines);
    const std::string small = WriteRepeated(dir.file(std::string("small ") + e.Name), e.Mark, e.Unit, 1000);
    const TTextFileShape shape = ScanTextFileShape(file);
    EXPECT_EQ(shape.LineBreaks, 0u);
    EXPECT_EQ(shape.LineSeparators, kLines);
    const uint64_t bytes = std::filesystem::file_size(file);
    const int code = ExitCodeOfWindowsUnderMemoryLimit(size_t{2} << 30, [&]() -> int {
      if (const int step = CounterLoadIsRefused(w, file, bytes, 0)) return 10 + step;
      Dialogs.OpenAnswers = {file};
      w.Item("m_silbenliste_load")->trigger();
      if (Dialogs.Messages.size() != 2) return 14;
      if (Dialogs.Messages[1].Text != TextTooLargeText(file, bytes, TTextDestination::SyllableList)) return 15;
      if (w.m_silben()->toPlainText() != syllables) return 16;
      if (const int step = SmallTextLoadsAndCounts(w, small, 1)) return 20 + step;
      return 0;
    });
    EXPECT_EQ(code, 0);
    std::filesystem::remove(file);
  }
}

// The field's text goes in piece by piece, and the load stops where the
// memory left would not take the rest: the field is left as it was, with no
// part of the text in it, and takes the next text as usual.
TEST_F(LargeText, ALoadThatRunsShortOfMemoryOnTheWayStopsAndKeepsTheField) {
  std::string text;
  while (text.size() < (size_t{3} << 20)) text += "line\n";
  QPlainTextEdit field;
  field.setPlainText(QStringLiteral("old"));
  int asked = 0;
  size_t lastRest = 0;
  const bool done = SetFieldTextInPieces(field, text, [&](size_t restBytes, size_t blocks) {
    if (asked > 0 && (restBytes >= lastRest || blocks < 2)) ADD_FAILURE() << restBytes << " " << blocks;
    lastRest = restBytes;
    return ++asked < 2;
  });
  EXPECT_FALSE(done);
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(field.document()->isEmpty());
  EXPECT_TRUE(SetFieldTextInPieces(field, "new\ntext", [](size_t, size_t) { return true; }));
  EXPECT_EQ(field.toPlainText(), QStringLiteral("new\ntext"));
#if !defined(__SANITIZE_ADDRESS__)
  // Under a limit, the guard the window uses lets a small rest go in and stops a large one.
  const int code = ExitCodeOfWindowsUnderMemoryLimit(size_t{512} << 20, [] {
    if (!RoomForRestOfText(size_t{1} << 20, 1000, 1)) return 10;
    if (RoomForRestOfText(size_t{1} << 30, 1000, 1)) return 11;
    if (RoomForRestOfText(size_t{1} << 20, 2'000'000, 1)) return 12;
    return 0;
  });
  EXPECT_EQ(code, 0);
#endif
}

}  // namespace
