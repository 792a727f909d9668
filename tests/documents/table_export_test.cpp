/*
 * Tests for TDocCSV, a hub that holds one rectangular table of strings and writes it as CSV text
 * or saves it as CSV, DIF, XLSX or ODS. Rows come in through AddTable, which copies and pads them,
 * or through UseTable, which reads the caller's rows in place until the hub changes its table.
 * Settings for shortened data sets, quoting, separators and column specifications are set first;
 * AsText or a save then reads them. A save that is refused or fails sets no new file and leaves an
 * old one as it was. Each test builds its own hub and temporary directory.
 */
#include "documents/table_export.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "documents_test_support.h"
#include "foundation/text_files.h"
#include "test_support.h"

namespace {

// The two formats hold the same two characters in swapped order; with kComma the default field
// separator becomes a semicolon.
const NumberFormat kPoint{".", ","};
const NumberFormat kComma{",", "."};

// An empty hub saves zero bytes, or only the three UTF-8 BOM bytes once WriteBOM is set.
TEST(TableExport, EmptyHub) {
  testsupport::TempDir dir;
  TDocCSV hub(kPoint);
  EXPECT_EQ(hub.AsText(), "");
  EXPECT_EQ(hub.ColumnCount(), 0);
  EXPECT_EQ(hub.LineCount(), 0);
  ASSERT_TRUE(hub.SaveToFileCSV(dir.file("e.csv")));
  EXPECT_EQ(testsupport::ReadFileBytes(dir.file("e.csv")), "");
  hub.WriteBOM = true;
  ASSERT_TRUE(hub.SaveToFileCSV(dir.file("e.csv")));
  EXPECT_EQ(testsupport::ReadFileBytes(dir.file("e.csv")), "\xEF\xBB\xBF");
}

// Padding reaches back to earlier rows: after the 5-cell table arrives, all four rows, the first
// three included, hold 5 cells.
TEST(TableExport, AddTableKeepsTheTableRectangular) {
  TDocCSV hub(kPoint);
  hub.AddTable({{"a", "b"}, {"c", "d", "e"}});
  EXPECT_EQ(hub.Content(), (TStrArray2D{{"a", "b", ""}, {"c", "d", "e"}}));
  hub.AddTable({{"1"}});
  EXPECT_EQ(hub.Content().back(), (TStrArray{"1", "", ""}));
  hub.AddTable({{"1", "2", "3", "4", "5"}});
  for (const auto& row : hub.Content()) EXPECT_EQ(row.size(), 5u);
  EXPECT_EQ(hub.ColumnCount(), 5);
  EXPECT_EQ(hub.LineCount(), 4);
}

// A column count set on an empty table reports 0 until lines exist; SetLineCount then creates rows
// of that width, here 2 rows of 4 empty cells.
TEST(TableExport, ColumnAndLineCountSetters) {
  TDocCSV hub(kPoint);
  hub.SetColumnCount(4);
  EXPECT_EQ(hub.ColumnCount(), 0);
  hub.SetLineCount(2);
  EXPECT_EQ(hub.Content(), (TStrArray2D{{"", "", "", ""}, {"", "", "", ""}}));
  hub.SetColumnCount(1);
  hub.SetLineCount(1);
  EXPECT_EQ(hub.Content(), (TStrArray2D{{""}}));
}

// Reading shortened fills an empty cell from the cell above when the table is added: {"", ""}
// becomes {"a", "y"}. Writing shortened leaves out a cell equal to the one above, so "a,y" is
// written ",y" and the last row ",".
TEST(TableExport, ShortenedDataSetsBothWays) {
  TDocCSV hub(kPoint);
  hub.ShortenedDataSetRead = true;
  hub.AddTable({{"a", "x"}, {"", "y"}, {"", ""}});
  EXPECT_EQ(hub.Content(), (TStrArray2D{{"a", "x"}, {"a", "y"}, {"a", "y"}}));
  EXPECT_EQ(hub.AsText(), "a,x\na,y\na,y");
  hub.ShortenedDataSetWrite = true;
  EXPECT_EQ(hub.AsText(), "a,x\n,y\n,");

  // Writing shortened touches only the CSV text: the other formats carry every cell.
  testsupport::TempDir dir;
  // DIF holds every cell: each row is BOT followed by a 1,0 entry for each string, and no cell is
  // left empty.
  ASSERT_TRUE(hub.SaveToFileDIF(dir.file("t.dif")));
  const std::string dif = testsupport::ReadFileBytes(dir.file("t.dif"));
  EXPECT_NE(dif.find("BOT\n1,0\n\"a\"\n1,0\n\"y\"\n-1,0\nBOT\n1,0\n\"a\"\n1,0\n\"y\"\n-1,0\nEOD"), std::string::npos);
  ASSERT_TRUE(hub.SaveToFileXLSX(dir.file("t.xlsx")));
  const std::string sheet = documentstest::ZipEntryData(dir.file("t.xlsx"), "xl/worksheets/sheet1.xml");
  EXPECT_NE(sheet.find("<c r=\"A3\" t=\"inlineStr\"><is><t>a</t></is></c>"), std::string::npos);

  // ShortenDataSets(false) empties cells that repeat the one above; true fills them again.
  hub.ShortenDataSets(false);
  EXPECT_EQ(hub.Content(), (TStrArray2D{{"a", "x"}, {"", "y"}, {"", ""}}));
  hub.ShortenDataSets(true);
  EXPECT_EQ(hub.Content(), (TStrArray2D{{"a", "x"}, {"a", "y"}, {"a", "y"}}));
}

// The two switches are one setting seen from both sides: quoting only when needed is the opposite
// of QuoteAllFields.
TEST(TableExport, QuotingSwitches) {
  TDocCSV hub(kPoint);
  EXPECT_TRUE(hub.QuoteOnlyIfNecessary());
  hub.SetQuoteOnlyIfNecessary(false);
  EXPECT_TRUE(hub.QuoteAllFields);
  EXPECT_FALSE(hub.QuoteOnlyIfNecessary());
  hub.SetQuoteOnlyIfNecessary(true);
  EXPECT_FALSE(hub.QuoteAllFields);

  // Only fields with the separator, a quote or a line break are quoted, and an inner quote is
  // doubled; the empty last field stays bare until QuoteAllFields makes it "".
  hub.AddTable({{"a", "b"}, {"c, d", "e\"f"}, {"line\nbreak", ""}});
  EXPECT_EQ(hub.AsText(), "a,b\n\"c, d\",\"e\"\"f\"\n\"line\nbreak\",");
  hub.QuoteAllFields = true;
  EXPECT_EQ(hub.AsText(), "\"a\",\"b\"\n\"c, d\",\"e\"\"f\"\n\"line\nbreak\",\"\"");

  // Writing settings of the caller's choice.
  hub.QuoteAllFields = false;
  // With "|" as separator, "c, d" needs no quotes, and with ' as quote e"f is bare; only the field
  // with a line break is quoted.
  hub.SeparatorFields().Write().SetFromChar("|");
  hub.QuoteCharacter().Write().SetFromChar("'");
  EXPECT_EQ(hub.AsText(), "a|b\nc, d|e\"f\n'line\nbreak'|");
}

// A quote of more than one character cannot be read back (the field a"
// would end in three quotes), so the file is refused and an old one kept;
// one character of several bytes is a quote like any other.
TEST(TableExport, QuoteOfSeveralCharactersIsRefused) {
  testsupport::TempDir dir;
  const std::string file = dir.file("t.csv");
  // The file holds "old" first, so a refused save can be seen to leave it unchanged.
  testsupport::WriteFileBytes(file, "old");
  TDocCSV hub(kPoint);
  hub.AddTable({{"a\nb\"", "y"}});
  hub.QuoteCharacter().Write().SetFromChar("\"\"");
  // The error is reset so that EINVAL can only come from this save.
  SetLastFileWriteError(0);
  EXPECT_FALSE(hub.SaveToFileCSV(file));
  EXPECT_EQ(LastFileWriteError(), EINVAL);
  EXPECT_EQ(testsupport::ReadFileBytes(file), "old");
  // A refused save to a new path creates no file at all.
  EXPECT_FALSE(hub.SaveToFileCSV(dir.file("new.csv")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("new.csv")));

  // The quote here is two bytes in UTF-8 but one character, so it is accepted and the " in the
  // field is not doubled.
  hub.QuoteCharacter().Write().SetFromChar("\xC2\xAB");
  ASSERT_TRUE(hub.SaveToFileCSV(file));
  EXPECT_EQ(testsupport::ReadFileBytes(file),
            "\xC2\xAB"
            "a\nb\"\xC2\xAB,y");
}

// A separator and quote that make a file no reader can take back as the
// table are refused as a long quote is: nothing written, EINVAL. The settings
// are read as the writer reads them ("%tab%" is a TAB).
TEST(TableExport, SeparatorAndQuoteThatMakeAnAmbiguousFileAreRefused) {
  // Refused cases have a quote inside the separator, a line-break character in either setting, or
  // a quote equal to the separator once %tab% or %TAB% is read as TAB. An empty quote with "," is
  // accepted.
  testsupport::TempDir dir;
  const std::string file = dir.file("t.csv");
  const struct {
    const char* Separator;
    const char* Quote;
    bool Accepted;
  } kCases[] = {
      {",", ",", false},
      {"||", "|", false},
      {"|||", "|", false},
      {"ab", "b", false},
      {"%tab%", "%tab%", false},
      {"\t", "%TAB%", false},
      {"\xC2\xAB", "\xC2\xAB", false},
      {"\xC2\xAB;", "\xC2\xAB", false},
      {",\n", "\"", false},
      {"\r", "\"", false},
      {"\r\n", "", false},
      {",", "\n", false},
      {";", "\r", false},
      {",", "\"", true},
      {";", "'", true},
      {"||", "'", true},
      {"%tab%", "\"", true},
      {"\t", "'", true},
      {"\xC2\xBB", "\xC2\xAB", true},
      {",", "", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.Separator) + " / " + c.Quote);
    testsupport::WriteFileBytes(file, "old");
    TDocCSV hub(kPoint);
    hub.AddTable({{"a,b", "c"}, {"d", ""}});
    hub.SeparatorFields().Write().SetFromChar(c.Separator);
    hub.QuoteCharacter().Write().SetFromChar(c.Quote);
    // Every quote here is at most one character, so the single-quote check passes; only the
    // combined check tells the cases apart.
    EXPECT_TRUE(hub.QuoteCharacterAccepted());
    EXPECT_EQ(hub.FieldSeparatorAndQuoteAccepted(), c.Accepted);
    SetLastFileWriteError(0);
    EXPECT_EQ(hub.SaveToFileCSV(file), c.Accepted);
    if (c.Accepted) {
      // An accepted save writes exactly the text AsText returns.
      EXPECT_EQ(testsupport::ReadFileBytes(file), hub.AsText());
    } else {
      EXPECT_EQ(LastFileWriteError(), EINVAL);
      EXPECT_EQ(testsupport::ReadFileBytes(file), "old");
    }
  }
}

TEST(TableExport, DefaultSeparatorFollowsTheGivenNumberFormat) {
  TDocCSV point(kPoint);
  point.AddTable({{"a", "b"}, {"c", "d"}});
  EXPECT_EQ(point.AsText(), "a,b\nc,d");
  TDocCSV comma(kComma);
  // With kComma the field "1,5" is written bare, since ";" is the separator.
  comma.AddTable({{"a", "1,5"}, {"c", "d"}});
  EXPECT_EQ(comma.AsText(), "a;1,5\nc;d");
}

TEST(TableExport, StoredMixedSeparators) {
  TDocCSV hub(kPoint);
  hub.AddTable({{"a", "b"}, {"c", "d"}, {"e", "f"}});
  // Stored per-line separators are used only when both reading settings are lists.
  hub.StoredMixedCSVSeparatorsObj().LineBreaks() = {"\r\n", "\n"};
  hub.StoredMixedCSVSeparatorsObj().FieldSeparators() = {{";"}, {"|"}};
  // Reading detects (not a list): the plain path with the writing characters.
  EXPECT_EQ(hub.AsText(), "a,b\nc,d\ne,f");

  // With both reading settings as custom string lists, the stored separators appear: the first
  // line ends in CRLF after ";", the second in LF after "|", and the third uses ";".
  hub.SeparatorLines().Read().SetFromParamStr("customstrs-%cr%%lf%|%lf%");
  hub.SeparatorFields().Read().SetFromParamStr("customstrs-;||");
  ASSERT_TRUE(hub.SeparatorLines().LineBreakTypeForReadingIsArray());
  ASSERT_TRUE(hub.SeparatorFields().ParamTypeForReadingIsArray());
  EXPECT_EQ(hub.AsText(), "a;b\r\nc|d\ne;f");
  // A plain semicolon for reading fields makes every field separator ";" while the stored line
  // breaks stay.
  hub.SeparatorFields().Read().SetFromParamStr("semicolon");
  EXPECT_EQ(hub.AsText(), "a;b\r\nc;d\ne;f");

  // Clear removes the stored separators along with the rows.
  hub.Clear();
  EXPECT_FALSE(hub.StoredMixedCSVSeparatorsObj().HasSeparators());
  EXPECT_EQ(hub.LineCount(), 0);
}

TEST(TableExport, SavesEveryFormatAndKeepsTheTable) {
  testsupport::TempDir dir;
  TDocCSV hub(kPoint);
  // Code page 1252 writes each é as the single byte E9 in CSV and DIF.
  hub.Encoding = 1252;
  hub.AddTable({{"\xC3\xA9t\xC3\xA9", "3", "50%"}, {"b", "1", "12,5 %"}});
  hub.SpreadSheetExportDynamicCellFormat = true;
  hub.SpreadSheetColumnSpecifications().AddColumn(csDataStr, csWidthDynamic, csAlignDefault, 0);
  hub.SpreadSheetColumnSpecifications().AddColumn(csDataNumber, csWidthDynamic, csAlignDefault, 0);
  hub.SpreadSheetColumnSpecifications().AddColumn(csDataPercentage, csWidthDynamic, csAlignDefault, 0);
  // The copy shows that no save converts cells in the hub's own table.
  const TStrArray2D before = hub.Content();

  ASSERT_TRUE(hub.SaveToFileCSV(dir.file("t.csv")));
  EXPECT_EQ(testsupport::ReadFileBytes(dir.file("t.csv")), "\xE9t\xE9,3,50%\nb,1,\"12,5 %\"");
  ASSERT_TRUE(hub.SaveToFileDIF(dir.file("t.dif")));
  EXPECT_NE(testsupport::ReadFileBytes(dir.file("t.dif")).find("\"\xE9t\xE9\""), std::string::npos);
  ASSERT_TRUE(hub.SaveToFileXLSX(dir.file("t.xlsx")));
  const std::string sheet = documentstest::ZipEntryData(dir.file("t.xlsx"), "xl/worksheets/sheet1.xml");
  // With the percentage column and dynamic cell format, "12,5 %" becomes the number 0.125 with
  // style 5.
  EXPECT_NE(sheet.find("<c r=\"C2\" t=\"n\" s=\"5\"><v>0.125</v></c>"), std::string::npos);
  EXPECT_NE(sheet.find("<col min=\"1\" max=\"1\" width=\"12\" customWidth=\"1\"/>"), std::string::npos);
  ASSERT_TRUE(hub.SaveToFileODS(dir.file("t.ods")));
  const std::string content = documentstest::ZipEntryData(dir.file("t.ods"), "content.xml");
  EXPECT_NE(content.find("office:value-type=\"percentage\" office:value=\"0.5\""), std::string::npos);
  EXPECT_NE(content.find("office:value-type=\"float\" office:value=\"3\""), std::string::npos);
  EXPECT_EQ(hub.Content(), before);

  // Failures are reported, and the file there stays as it was.
  EXPECT_FALSE(hub.SaveToFileCSV(dir.file("t.csv") + "/x.csv"));
  EXPECT_FALSE(hub.SaveToFileDIF(dir.file("t.csv") + "/x.dif"));
  EXPECT_FALSE(hub.SaveToFileXLSX(dir.file("t.csv") + "/x.xlsx"));
  EXPECT_FALSE(hub.SaveToFileODS(dir.file("t.csv") + "/x.ods"));
  EXPECT_EQ(testsupport::ReadFileBytes(dir.file("t.csv")), "\xE9t\xE9,3,50%\nb,1,\"12,5 %\"");
}

// The caller's rows written without a copy give the same files as the rows
// added, ragged rows and all, in every format; the hub copies them only when
// it changes its table.
TEST(TableExport, UsedTableGivesTheSameFilesAsAnAddedOne) {
  testsupport::TempDir dir;
  // Ragged rows: one empty and one with 4 cells, so the widest row sets the column count to 4
  // without padding the caller's rows.
  const TStrArray2D rows = {{"a", "1", "50%"}, {"b,c", "2"}, {}, {"d\"e", "3", "12,5 %", "extra"}, {"d\"e", "3"}};
  auto prepare = [](TDocCSV& hub) {
    hub.SpreadSheetExportDynamicCellFormat = true;
    hub.ShortenedDataSetWrite = true;
    hub.SpreadSheetColumnSpecifications().AddColumn(csDataStr, csWidthDynamic, csAlignDefault, 0);
    hub.SpreadSheetColumnSpecifications().AddColumn(csDataNumber, csWidthDynamic, csAlignDefault, 0);
    hub.SpreadSheetColumnSpecifications().AddColumn(csDataPercentage, csWidthDynamic, csAlignDefault, 0);
  };
  // Each format is compared under both UTF-8 (65001) and code page 1252.
  for (int32_t codePage : {65001, 1252}) {
    TDocCSV added(kPoint);
    prepare(added);
    added.Encoding = codePage;
    added.AddTable(rows);
    TDocCSV used(kPoint);
    prepare(used);
    used.Encoding = codePage;
    used.UseTable(rows);
    // UseTable keeps the caller's rows in place: Content returns the very same object.
    EXPECT_EQ(&used.Content(), &rows);
    EXPECT_EQ(used.ColumnCount(), 4);
    EXPECT_EQ(used.LineCount(), 5);
    EXPECT_EQ(used.AsText(), added.AsText());
    for (const char* ext : {"csv", "dif", "xlsx", "ods"}) {
      const std::string a = dir.file(std::string("added.") + ext), u = dir.file(std::string("used.") + ext);
      const std::string e = ext;
      ASSERT_TRUE(e == "csv"    ? added.SaveToFileCSV(a) && used.SaveToFileCSV(u)
                  : e == "dif"  ? added.SaveToFileDIF(a) && used.SaveToFileDIF(u)
                  : e == "xlsx" ? added.SaveToFileXLSX(a) && used.SaveToFileXLSX(u)
                                : added.SaveToFileODS(a) && used.SaveToFileODS(u));
      if (e == "xlsx" || e == "ods") {
        // XLSX and ODS entries are compared in order by their data.
        const auto addedEntries = documentstest::ReadZip(a), usedEntries = documentstest::ReadZip(u);
        ASSERT_EQ(addedEntries.size(), usedEntries.size()) << ext;
        for (size_t i = 0; i < addedEntries.size(); ++i)
          EXPECT_EQ(usedEntries[i].Data, addedEntries[i].Data) << ext << " " << addedEntries[i].Name;
      } else {
        EXPECT_EQ(testsupport::ReadFileBytes(u), testsupport::ReadFileBytes(a)) << ext << " " << codePage;
      }
    }
    // A change makes the table the hub's own, padded as AddTable pads.
    used.AddTable({{"f"}});
    EXPECT_NE(&used.Content(), &rows);
    added.AddTable({{"f"}});
    EXPECT_EQ(used.Content(), added.Content());
  }
  // Read as shortened data sets, the used rows are expanded in a copy.
  TDocCSV shortened(kPoint);
  // Reading shortened must fill cells, so UseTable expands a copy and the caller's empty cell
  // stays empty.
  shortened.ShortenedDataSetRead = true;
  const TStrArray2D sets = {{"a", "x"}, {"", "y"}};
  shortened.UseTable(sets);
  EXPECT_EQ(shortened.Content(), (TStrArray2D{{"a", "x"}, {"a", "y"}}));
  EXPECT_EQ(sets[1][0], "");
}

// A large table goes to the file piece by piece: the text is the one AsText gives.
TEST(TableExport, LargeCsvStreamsTheSameText) {
  testsupport::TempDir dir;
  TStrArray2D rows;
  // 60000 rows give text above 1 MiB, enough for the save to write in pieces.
  for (int i = 0; i < 60000; ++i) rows.push_back({"syl" + std::to_string(i), std::to_string(i % 1000), "1,5 %"});
  TDocCSV hub(kPoint);
  hub.UseTable(rows);
  hub.WriteBOM = true;
  ASSERT_TRUE(hub.SaveToFileCSV(dir.file("big.csv")));
  const std::string text = hub.AsText();
  EXPECT_GT(text.size(), size_t{1} << 20);
  // The streamed file must equal the BOM followed by the whole AsText result.
  EXPECT_EQ(testsupport::ReadFileBytes(dir.file("big.csv")), "\xEF\xBB\xBF" + text);
}

}  // namespace
