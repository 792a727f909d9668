// The document reader on hand-made files: dispatch by extension and leading
// bytes, the RTF info group with its escapes and counts, HTML meta elements,
// DOCX, ODT and EPUB packages made with libzip, and the error text.
#include "fileinfo/document_info.h"

#include <gtest/gtest.h>
#include <zip.h>

#include "documents/rtf_writer.h"
#include "support/test_support.h"

namespace {

void MakeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
  int err = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  ASSERT_NE(z, nullptr);
  for (const auto& [name, data] : entries)
    ASSERT_GE(zip_file_add(z, name.c_str(), zip_source_buffer(z, data.data(), data.size(), 0), 0), 0);
  ASSERT_EQ(zip_close(z), 0);
}

class DocumentInfoTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    testsupport::WriteFileBytes(dir.file(name), bytes);
    return dir.file(name);
  }
  testsupport::TempDir dir;
};

const char* const kPdf =
    "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n2 0 obj\n<< /Type /Pages /Count 1 >>\nendobj\n"
    "3 0 obj\n<< /Type /Page /Parent 2 0 R >>\nendobj\n";

}  // namespace

TEST_F(DocumentInfoTest, DispatchByExtensionAndLeadingBytes) {
  TDocumentInfo info;
  info.Tag = 5;
  for (const char* name : {"report.PDF", "report.pdf", "report.bin"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(info.GetDocumentData(Write(name, kPdf)));
    EXPECT_EQ(info.Format, difPDF);
    EXPECT_EQ(info.PageCount, 1);
    EXPECT_EQ(info.PDFVersion, "1.4");
    EXPECT_EQ(info.Tag, 5);
  }
  EXPECT_FALSE(info.GetDocumentData(Write("nine.xyz", "123456789")));
  EXPECT_EQ(info.Format, difUnknow);
  ASSERT_TRUE(info.GetDocumentData(Write("notes.doc", "anything at all")));
  EXPECT_EQ(info.Format, difDOC);
  EXPECT_TRUE(info.MetaTitle.empty());
  EXPECT_FALSE(info.GetDocumentData(dir.file("missing.pdf")));
  EXPECT_TRUE(info.Error.empty());
  EXPECT_TRUE(info.FileName.empty());

  // A .docx that is no archive: the error text, and no guess afterwards.
  EXPECT_FALSE(info.GetDocumentData(Write("broken.docx", "{\\rtf1 this is no zip archive at all}")));
  EXPECT_EQ(info.Error.rfind("Error [", 0), 0u) << info.Error;
  EXPECT_EQ(info.Format, difUnknow);
}

TEST_F(DocumentInfoTest, RtfInfoGroupEscapesAndCounts) {
  const std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1252{\\info{\\title Plan \\'e9t\\u233? \\u8364?}{\\author Ann}{\\doccomm Note}"
      "{\\creatim\\yr2024\\mo5\\dy17\\hr9\\min30}{\\nofpages3}{\\nofwords12}{\\nofchars50}{\\nofcharsws61}"
      "{\\edmins7}{\\version4}}}\\pard text}";
  TDocumentInfo info(Write("a.rtf", rtf));
  EXPECT_EQ(info.Format, difRTF);
  EXPECT_EQ(info.MetaTitle, "Plan \xC3\xA9t\xC3\xA9 \xE2\x82\xAC");
  EXPECT_EQ(info.MetaAuthor, "Ann");
  EXPECT_EQ(info.MetaDescription, "Note");
  EXPECT_EQ(info.MetaCreated, "2024-05-17 09:30:00");
  EXPECT_EQ(info.PageCount, 3);
  EXPECT_EQ(info.WordCount, 12);
  // \nofchars counts without spaces, \nofcharsws with them.
  EXPECT_EQ(info.CharCountWithoutSpaces, 50);
  EXPECT_EQ(info.CharCountWithSpaces, 61);
  EXPECT_EQ(info.EditingTime, 420);
  EXPECT_EQ(info.Revision, 4);
}

TEST_F(DocumentInfoTest, HtmlMetaElements) {
  struct TCase {
    const char* Html;
    const char* Author;
  };
  const TCase cases[] = {
      {"<meta name=\"dc.creator\" content=\"DC\"><meta name=\"author\" content=\"Au\">", "Au"},
      {"<meta name=\"author\" content=\"Au\"><meta name=\"dc.creator\" content=\"DC\">", "Au"},
      {"<meta name=\"dc.creator\" content=\"DC\">", "DC"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Html);
    const std::string page = std::string("<!DOCTYPE html><html lang=\"en\"><head><title>T &amp; U</title>") + c.Html +
                             "<meta name=\"keywords\" content=\"k1, k2\"></head><body>x</body></html>";
    TDocumentInfo info(Write("p.html", page));
    EXPECT_EQ(info.Format, difHTML);
    EXPECT_EQ(info.PageCount, 1);
    EXPECT_EQ(info.MetaTitle, "T & U");
    EXPECT_EQ(info.MetaAuthor, c.Author);
    EXPECT_EQ(info.MetaKeywords, "k1, k2");
    EXPECT_EQ(info.Language, "en");
  }
}

TEST_F(DocumentInfoTest, OfficePackages) {
  const std::string core =
      "<?xml version=\"1.0\"?><cp:coreProperties><dc:title>A &amp; B</dc:title><dc:creator>Ann</dc:creator>"
      "<cp:revision>3</cp:revision><dcterms:created>2024-05-17T09:30:00Z</dcterms:created></cp:coreProperties>";
  const std::string app =
      "<Properties><Application>Writer</Application><Pages>2</Pages><Words>10</Words><Characters>40</Characters>"
      "<CharactersWithSpaces>49</CharactersWithSpaces><Paragraphs>3</Paragraphs><TotalTime>5</TotalTime></Properties>";
  MakeZip(dir.file("a.docx"), {{"docProps/core.xml", core}, {"docProps/app.xml", app}});
  TDocumentInfo docx(dir.file("a.docx"));
  EXPECT_EQ(docx.Format, difDOCX);
  EXPECT_EQ(docx.MetaTitle, "A & B");
  EXPECT_EQ(docx.MetaAuthor, "Ann");
  EXPECT_EQ(docx.Revision, 3);
  EXPECT_EQ(docx.MetaCreated, "2024-05-17T09:30:00Z");
  EXPECT_EQ(docx.MetaApplication, "Writer");
  EXPECT_EQ(docx.MetaCreatedWith, "Writer");
  EXPECT_EQ(docx.PageCount, 2);
  EXPECT_EQ(docx.CharCountWithSpaces, 49);
  EXPECT_EQ(docx.CharCountWithoutSpaces, 40);
  EXPECT_EQ(docx.EditingTime, 300);

  const std::string meta =
      "<office:meta><dc:title>O</dc:title><meta:initial-creator>Ina</meta:initial-creator><dc:language>fr"
      "</dc:language><meta:document-statistic meta:page-count=\"4\" META:word-count=\" 20 \"/></office:meta>";
  MakeZip(dir.file("a.odt"), {{"meta.xml", meta}});
  TDocumentInfo odt(dir.file("a.odt"));
  EXPECT_EQ(odt.Format, difODT);
  EXPECT_EQ(odt.MetaTitle, "O");
  EXPECT_EQ(odt.MetaAuthor, "Ina");
  EXPECT_EQ(odt.Language, "fr");
  EXPECT_EQ(odt.PageCount, 4);
  EXPECT_EQ(odt.WordCount, 20);

  const std::string container =
      "<container><rootfiles><rootfile full-path=\"OEBPS\\content.opf\"/></rootfiles>"
      "</container>";
  const std::string opf =
      "<package><metadata><dc:title>E</dc:title><dc:language>de</dc:language>"
      "<meta property=\"schema:numberOfPages\">123</meta><description>D</description></metadata></package>";
  MakeZip(dir.file("a.epub"), {{"META-INF/container.xml", container}, {"OEBPS/content.opf", opf}});
  TDocumentInfo epub(dir.file("a.epub"));
  EXPECT_EQ(epub.Format, difEPUB);
  EXPECT_EQ(epub.MetaTitle, "E");
  EXPECT_EQ(epub.PageCount, 123);
  EXPECT_EQ(epub.MetaDescription, "D");

  // A prefixed metadata element is not the one looked for.
  MakeZip(dir.file("b.epub"),
          {{"META-INF/container.xml", container}, {"OEBPS/content.opf", "<opf:package><opf:metadata/></opf:package>"}});
  TDocumentInfo prefixed;
  EXPECT_FALSE(prefixed.GetDocumentData(dir.file("b.epub")));
  EXPECT_TRUE(prefixed.Error.empty());
  MakeZip(dir.file("empty.docx"), {{"word/document.xml", "<w/>"}});
  EXPECT_FALSE(prefixed.GetDocumentData(dir.file("empty.docx")));
}

// An HTML page as browsers read it: upper-case names, attributes on lines of
// their own, a comment and references inside the title, and a page cut off
// inside its title.
TEST_F(DocumentInfoTest, HtmlAsTheStandardReadsIt) {
  const std::string page =
      "<!DOCTYPE html>\n<HTML LANG=\"fr\">\n<HEAD>\n<!-- <title>Old</title> -->\n<TITLE>Caf&eacute;\n  <!-- draft -->"
      " R&eacute;sum&eacute;</TITLE>\n<META\n\tNAME=\"Author\"\n\tCONTENT=\"Ren&eacute; &amp; Co\">\n"
      "<meta name=\"KEYWORDS\" content=\"a, b\"></HEAD><BODY><p>text</BODY></HTML>";
  TDocumentInfo info(Write("up.html", page));
  EXPECT_EQ(info.Format, difHTML);
  EXPECT_EQ(info.MetaTitle, "Caf\xC3\xA9 <!-- draft --> R\xC3\xA9sum\xC3\xA9");
  EXPECT_EQ(info.MetaAuthor, "Ren\xC3\xA9 & Co");
  EXPECT_EQ(info.MetaKeywords, "a, b");
  EXPECT_EQ(info.Language, "fr");
  TDocumentInfo cut(Write("cut.htm", "<html><head><title>Quarterly report"));
  EXPECT_EQ(cut.MetaTitle, "Quarterly report");
}

// LibreOffice's metadata: the initial creator is the author, every keyword
// counts, and workbooks are read like the texts of their family.
TEST_F(DocumentInfoTest, OpenDocumentAuthorKeywordsAndWorkbooks) {
  const std::string meta =
      "<office:meta><meta:initial-creator>Ann</meta:initial-creator><dc:creator>Bob</dc:creator>"
      "<dc:title><![CDATA[Q&A <1>]]></dc:title><meta:keyword>alpha</meta:keyword><meta:keyword>beta gamma"
      "</meta:keyword></office:meta>";
  MakeZip(dir.file("a.odt"), {{"meta.xml", meta}});
  TDocumentInfo odt(dir.file("a.odt"));
  EXPECT_EQ(odt.MetaAuthor, "Ann");
  EXPECT_EQ(odt.MetaKeywords, "alpha, beta gamma");
  EXPECT_EQ(odt.MetaTitle, "Q&A <1>");
  MakeZip(dir.file("b.ods"), {{"meta.xml", "<office:meta><dc:creator>Bob</dc:creator></office:meta>"}});
  TDocumentInfo ods(dir.file("b.ods"));
  EXPECT_EQ(ods.Format, difODT);
  EXPECT_EQ(ods.MetaAuthor, "Bob");
  MakeZip(dir.file("c.xlsx"), {{"docProps/core.xml",
                                "<cp:coreProperties><dc:title>Sheet</dc:title>"
                                "<dc:creator>Cy</dc:creator></cp:coreProperties>"}});
  TDocumentInfo xlsx(dir.file("c.xlsx"));
  EXPECT_EQ(xlsx.Format, difDOCX);
  EXPECT_EQ(xlsx.MetaTitle, "Sheet");
  EXPECT_EQ(xlsx.MetaAuthor, "Cy");
}

// RTF time groups are dates like any other; a field out of range, as in the
// empty print date LibreOffice writes, is no date.
TEST_F(DocumentInfoTest, RtfDates) {
  const std::string rtf =
      "{\\rtf1{\\info{\\creatim\\yr2024\\mo5\\dy17\\hr9\\min30\\sec5}{\\revtim\\yr2024\\mo2\\dy30\\hr1\\min0}"
      "{\\printim\\yr0\\mo0\\dy0\\hr0\\min0}}}";
  TDocumentInfo info(Write("d.rtf", rtf));
  EXPECT_EQ(info.MetaCreated, "2024-05-17 09:30:05");
  EXPECT_EQ(info.MetaModified, "");
  EXPECT_EQ(info.MetaPrinted, "");
}

TEST_F(DocumentInfoTest, RtfInfoGroupEndsAtItsOwnBrace) {
  // LibreOffice wraps a title outside the code page in {\upr{...}{\*\ud{...}}}:
  // the "}}" there does not end the info group.
  const std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1252{\\info{\\upr{\\title \\'c4rger \\'3f}{\\*\\ud{\\title \\u196\\'c4rger "
      "\\u8594\\'3f}}}{\\subject Pr\\u252\\'fcfung}{\\keywords Eins, Zwei}{\\doccomm Beschreibung}"
      "{\\author J\\u246\\'f6rg}{\\creatim\\yr2024\\mo5\\dy17\\hr9\\min30}{\\revtim\\yr2024\\mo6\\dy1\\hr12\\min0}}"
      "{\\*\\userprops{\\propname a}}\\pard {\\b \\} text}}";
  TDocumentInfo info(Write("lo.rtf", rtf));
  EXPECT_EQ(info.MetaTitle, "\xC3\x84rger \xE2\x86\x92");
  EXPECT_EQ(info.MetaSubject,
            "Pr\xC3\xBC"
            "fung");
  EXPECT_EQ(info.MetaKeywords, "Eins, Zwei");
  EXPECT_EQ(info.MetaDescription, "Beschreibung");
  EXPECT_EQ(info.MetaAuthor, "J\xC3\xB6rg");
  EXPECT_EQ(info.MetaCreated, "2024-05-17 09:30:00");
  EXPECT_EQ(info.MetaModified, "2024-06-01 12:00:00");
}

// Every field of the info group that the RTF writer writes reads back as
// written, for each kind of character the writer escapes; control
// characters other than TAB and line breaks are left out, as the XML
// document writers leave them out.
TEST_F(DocumentInfoTest, RtfInfoWrittenByTheWriterReadsBack) {
  struct TCase {
    const char* Name;
    std::string Text;
    std::string Read;
  };
  const TCase cases[] = {
      {"astral", "emoji \xF0\x9F\x98\x80 end", "emoji \xF0\x9F\x98\x80 end"},
      {"astralPairs", "\xF0\x9F\x98\x80\xF0\xA0\x80\x80x\xF0\x9F\x8E\xB5",
       "\xF0\x9F\x98\x80\xF0\xA0\x80\x80x\xF0\x9F\x8E\xB5"},
      {"bmp", "caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD\xE6\x96\x87", "caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD\xE6\x96\x87"},
      {"braces", "braces {x} and \\ back", "braces {x} and \\ back"},
      {"openBraceAtEnd", "ends {", "ends {"},
      {"closeBraceAtEnd", "ends }", "ends }"},
      {"backslashAtEnd", "C:\\dir\\", "C:\\dir\\"},
      {"backslashBeforeBraces", "\\{\\}\\\\", "\\{\\}\\\\"},
      {"wordAfterBackslash", "C:\\tab\\u12", "C:\\tab\\u12"},
      {"tab", "a\tb\t\tc", "a\tb\t\tc"},
      {"controls",
       std::string("a\x01"
                   "b\x1F"
                   "c\x7F"
                   "d\0e",
                   9),
       "abc\x7F"
       "de"},
      {"blanks", "a  b   c", "a  b   c"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TDocRTF doc;
    doc.DocumentTitle = c.Text;
    doc.DocumentSubject = c.Text;
    doc.DocumentKeywords = c.Text;
    doc.DocumentDescription = c.Text;
    doc.DocumentCreator = c.Text;
    doc.DocumentLastModifiedBy.clear();
    ASSERT_TRUE(doc.SaveToFile(dir.file("w.rtf")));
    TDocumentInfo info(dir.file("w.rtf"));
    EXPECT_EQ(info.Format, difRTF);
    EXPECT_EQ(info.MetaTitle, c.Read);
    EXPECT_EQ(info.MetaSubject, c.Read);
    EXPECT_EQ(info.MetaKeywords, c.Read);
    EXPECT_EQ(info.MetaDescription, c.Read);
    EXPECT_EQ(info.MetaAuthor, c.Read);
  }
}

// Info values as other writers put them: escaped braces and backslashes, a
// \tab, and a surrogate pair (exiftool reads them whole).
TEST_F(DocumentInfoTest, RtfInfoValuesWithEscapesAndSurrogatePairs) {
  struct TCase {
    const char* Name;
    std::string Group;
    std::string Title;
  };
  const TCase cases[] = {
      {"escapedBraces", "{\\title braces \\{x\\} and \\\\ back}", "braces {x} and \\ back"},
      {"tab", "{\\title a\\tab b}", "a\tb"},
      {"surrogatePair", "{\\title emoji \\uc1\\u-10179\\'3f\\u-8704\\'3f end}", "emoji \xF0\x9F\x98\x80 end"},
      {"surrogatePairWithQuestionMarks", "{\\title \\u-10179?\\u-8704?}", "\xF0\x9F\x98\x80"},
      // Halves that do not stand together are no character.
      {"lonelyHalves", "{\\title a\\u-10179?b\\u-8704?c}", "abc"},
      {"nestedGroupAfter", "{\\title x\\}}{\\author Ann}", "x}"},
      // The value may follow the field's word without a blank, and groups
      // inside it are text of the field as the rest (pandoc reads both so).
      {"noBlankAfterTheWord", "{\\title\\u1055\\'3f\\u1088\\'3f}", "\xD0\x9F\xD1\x80"},
      {"hexRightAfterTheWord", "{\\title\\'c4rger}", "\xC3\x84rger"},
      {"groupInTheValue", "{\\title a\\u233{b}c}",
       "a\xC3\xA9"
       "bc"},
      {"formattedGroups", "{\\title x{\\i y}z {\\b bold}}{\\author A}", "xyz bold"},
      {"fieldsOnlyAsWords", "{\\titlepg x}{\\title T}", "T"},
      // Dashes, quotes and the bullet by their own control words; a
      // parameter or a blank after the word belongs to it.
      {"specialCharacters", "{\\title a\\emdash b\\endash c\\lquote d\\rquote e\\ldblquote f\\rdblquote g\\bullet h}",
       "a\xE2\x80\x94"
       "b\xE2\x80\x93"
       "c\xE2\x80\x98"
       "d\xE2\x80\x99"
       "e\xE2\x80\x9C"
       "f\xE2\x80\x9D"
       "g\xE2\x80\xA2"
       "h"},
      {"specialCharactersInARow", "{\\title \\ldblquote\\emdash1 x\\rdblquote}",
       "\xE2\x80\x9C\xE2\x80\x94x\xE2\x80\x9D"},
      // A \uN's fallback passes over a special character as over any word.
      {"specialCharacterAsFallback", "{\\title \\u8212\\emdash x}", "\xE2\x80\x94x"},
      // The non-breaking space, the non-breaking hyphen and the optional
      // hyphen by their symbols, as LibreOffice and pandoc read them; as a
      // \uN's fallback a symbol is passed over.
      {"symbols", "{\\title a\\_b c\\~d e\\-f}",
       "a\xE2\x80\x91"
       "b c\xC2\xA0"
       "d e\xC2\xAD"
       "f"},
      {"symbolsInARow", "{\\title \\_\\_\\~\\-x}", "\xE2\x80\x91\xE2\x80\x91\xC2\xA0\xC2\xADx"},
      {"symbolAsFallback", "{\\title \\u8209\\_x \\u173\\-y}",
       "\xE2\x80\x91x \xC2\xAD"
       "y"},
      // Destinations a reader may ignore give no text, nested groups and
      // escaped braces in them included; a group of their own ends a \uN's
      // fallback as any group.
      {"ignorableDestinations", "{\\title a{\\*\\bkmkstart x}b{\\*\\foo zz}c}", "abc"},
      {"nestedDestination", "{\\title a{\\*\\foo {nested} \\} zz}c}", "ac"},
      {"destinationAfterUnicode", "{\\title \\u233{\\*\\bkmkend x}?}", "\xC3\xA9?"},
      // Without the star a group is text of the field, as before.
      {"plainGroup", "{\\title a{\\foo zz}c}", "azzc"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TDocumentInfo info(Write("e.rtf", "{\\rtf1\\ansi\\ansicpg1252{\\info" + c.Group + "}\\pard text}"));
    EXPECT_EQ(info.MetaTitle, c.Title);
  }
  // A destination the text cuts off takes the rest of it.
  EXPECT_EQ(DecodeRTFText("a{\\*\\foo zz \\emdash", 1252), "a");
}

// Every label of the encoding standard for the single-byte code pages the
// program has reads as the standard reads it: the Latin-1 and ASCII labels
// as windows-1252, each page with text whose bytes differ between the pages.
TEST_F(DocumentInfoTest, HtmlReadsEveryLabelAsTheEncodingStandardDoes) {
  struct TPage {
    std::vector<const char*> Labels;
    std::string Bytes;
    std::string Title;
  };
  const TPage pages[] = {
      // “Quoted” € café
      {{"cp1252", "x-cp1252", "windows-1252", "l1", "latin1", "csisolatin1", "iso-ir-100", "ibm819", "cp819",
        "ansi_x3.4-1968", "ascii", "us-ascii", "iso-8859-1", "iso8859-1", "iso_8859-1", "iso88591", "iso_8859-1:1987"},
       "\x93Quoted\x94 \x80 caf\xE9",
       "\xE2\x80\x9CQuoted\xE2\x80\x9D \xE2\x82\xAC caf\xC3\xA9"},
      // € Škoda ąš
      {{"cp1250", "x-cp1250", "windows-1250"}, "\x80 \x8Akoda \xB9\x9A", "\xE2\x82\xAC \xC5\xA0koda \xC4\x85\xC5\xA1"},
      {{"l2", "latin2", "csisolatin2", "iso-ir-101", "iso-8859-2", "iso8859-2", "iso88592", "iso_8859-2",
        "iso_8859-2:1987"},
       "\xA9koda \xB1\xB9",
       "\xC5\xA0koda \xC4\x85\xC5\xA1"},
      // Привет
      {{"cp1251", "x-cp1251", "windows-1251"},
       "\xCF\xF0\xE8\xE2\xE5\xF2",
       "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
      // Αθήνα
      {{"cp1253", "x-cp1253", "windows-1253"}, "\xC1\xE8\xDE\xED\xE1", "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1"},
  };
  for (const TPage& page : pages) {
    for (const char* label : page.Labels) {
      SCOPED_TRACE(label);
      for (const std::string& meta :
           {"<meta charset=\"" + std::string(label) + "\">",
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=" + std::string(label) + "\">"}) {
        TDocumentInfo info(
            Write("label.html", "<html><head>" + meta + "<title>" + page.Bytes + "</title></head></html>"));
        EXPECT_EQ(info.MetaTitle, page.Title);
      }
    }
  }
}

// A \uN is followed by as many characters for readers without Unicode as
// the \ucN in force says (1 where none stands), a \'hh or a control word
// counting one each; \ucN holds to the end of its group and a group's end
// ends the fallback. exiftool reads the fragments alike.
TEST_F(DocumentInfoTest, RtfUnicodeFallbackFollowsUc) {
  struct TCase {
    const char* Name;
    std::string Text;
    std::string Read;
  };
  const TCase fragments[] = {
      {"uc0", "caf\\uc0\\u233 B and \\u233 C",
       "caf\xC3\xA9"
       "B and \xC3\xA9"
       "C"},
      {"uc2", "x\\uc2\\u233\\'65\\'27 y", "x\xC3\xA9 y"},
      {"default1", "caf\\u233e and \\u233\\'65!", "caf\xC3\xA9 and \xC3\xA9!"},
      {"controlWordCounts", "\\uc2\\u233\\'65\\tab x", "\xC3\xA9x"},
      {"controlSymbolCounts", "\\uc2\\u233\\\\\\{x", "\xC3\xA9x"},
      {"groupEndsFallback", "a{\\uc3\\u233 b}c\\u233?d",
       "a\xC3\xA9"
       "c\xC3\xA9"
       "d"},
      {"groupEndRestoresUc", "a{\\uc0 x}\\u233?b",
       "ax\xC3\xA9"
       "b"},
      {"uc0SurrogatePair", "\\uc0\\u-10179\\u-8704 end",
       "\xF0\x9F\x98\x80"
       "end"},
      {"fallbackCutShort", "\\uc4\\u233 ab", "\xC3\xA9"},
  };
  for (const TCase& c : fragments) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(DecodeRTFText(c.Text, 1252), c.Read);
  }
  // In a document: the \uc in force where the field's group starts holds in
  // it, whether set by the document, the info group or the field itself, as
  // groups inherit every property (exiftool reads each field on its own).
  const TCase documents[] = {
      {"issueCase", "{\\info{\\title caf\\uc0\\u233 B and \\u233 C}}",
       "caf\xC3\xA9"
       "B and \xC3\xA9"
       "C"},
      {"ucOfTheDocument", "\\uc0 {\\info{\\title \\u233 B}}",
       "\xC3\xA9"
       "B"},
      {"ucOfAnEndedGroup", "{\\uc0 x}{\\info{\\title \\u233 B}}", "\xC3\xA9"},
      {"ucOfTheInfoGroup", "{\\info\\uc0{\\title \\u233 B}}",
       "\xC3\xA9"
       "B"},
      {"ucOfAnEarlierField", "{\\info{\\author \\uc0 A}{\\title \\u233 B}}", "\xC3\xA9"},
      {"ucRightAfterTheWord", "{\\info{\\title\\uc0 \\u233 B}}",
       "\xC3\xA9"
       "B"},
  };
  for (const TCase& c : documents) {
    SCOPED_TRACE(c.Name);
    TDocumentInfo info(Write("uc.rtf", "{\\rtf1\\ansi\\ansicpg1252" + c.Text + "\\pard text}"));
    EXPECT_EQ(info.MetaTitle, c.Read);
  }
}

TEST_F(DocumentInfoTest, HtmlDeclaredCodePagesAndUnquotedValues) {
  // “ ” € in windows-1252 are 0x93, 0x94 and 0x80.
  const std::string quoted = "\x93Q\x94 \x80";
  const std::string expected = "\xE2\x80\x9CQ\xE2\x80\x9D \xE2\x82\xAC";
  const std::string hanzi = "\xD6\xD0\xCE\xC4\xB1\xEA\xCC\xE2";
  const std::string hanziUtf8 = "\xE4\xB8\xAD\xE6\x96\x87\xE6\xA0\x87\xE9\xA2\x98";
  // Привет in windows-1251.
  const std::string cyrillic = "\xCF\xF0\xE8\xE2\xE5\xF2";
  const std::string cyrillicUtf8 = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";
  struct TCase {
    const char* Name;
    std::string Page;
    std::string Title;
  };
  const TCase cases[] = {
      {"metaCharset", "<html><head><meta charset=\"windows-1252\"><title>" + quoted + "</title>", expected},
      {"httpEquiv",
       "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\"><title>" + quoted +
           "</title>",
       expected},
      {"unquotedCharset", "<html><head><meta charset=windows-1252><title>" + quoted + "</title>", expected},
      // Browsers read a Latin-1 label as windows-1252.
      {"latin1Label", "<html><head><meta charset=\"ISO-8859-1\"><title>" + quoted + "</title>", expected},
      // A byte-order mark wins over the declaration.
      {"bomWins", "\xEF\xBB\xBF<html><head><meta charset=\"windows-1252\"><title>\xE2\x82\xAC</title>", "\xE2\x82\xAC"},
      {"undeclaredUtf8", "<html><head><title>\xE2\x82\xAC</title>", "\xE2\x82\xAC"},
      // The Chinese labels all name GB 18030 (中文标题).
      {"gb18030", "<html><head><meta charset=\"GB18030\"><title>" + hanzi + "</title>", hanziUtf8},
      {"gbk", "<html><head><meta charset=gbk><title>" + hanzi + "</title>", hanziUtf8},
      {"gb2312",
       "<html><head><meta http-equiv=\"content-type\" content=\"text/html; charset=gb2312\"><title>" + hanzi +
           "</title>",
       hanziUtf8},
      {"xGbk", "<html><head><meta charset=\" x-gbk \"><title>" + hanzi + "</title>", hanziUtf8},
      // A character of four bytes in GB 18030 (😀).
      {"gb18030FourBytes", "<html><head><meta charset=gb18030><title>\x94\x39\xFC\x36</title>", "\xF0\x9F\x98\x80"},
      // A <meta> inside a comment, or in the value of another tag's
      // attribute, declares nothing.
      {"metaInComment",
       "<html><head><!-- <meta charset=\"windows-1251\"> --><meta charset=\"windows-1252\"><title>" + quoted +
           "</title>",
       expected},
      {"metaInAttribute",
       "<html><head><link title='<meta charset=\"windows-1251\">'><meta charset=\"windows-1252\"><title>" + quoted +
           "</title>",
       expected},
      // The label in the content may stand in quotes of either kind.
      {"quotedLabel",
       "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset='windows-1251'\"><title>" +
           cyrillic + "</title>",
       cyrillicUtf8},
      {"doubleQuotedLabel",
       "<html><head><meta http-equiv='Content-Type' content='text/html; charset=\"windows-1251\"'><title>" + cyrillic +
           "</title>",
       cyrillicUtf8},
      // A content without http-equiv declares nothing; with it, in either order.
      {"contentWithoutPragma",
       "<html><head><meta content=\"text/html; charset=windows-1251\"><meta charset=windows-1252><title>" + quoted +
           "</title>",
       expected},
      {"pragmaAfterContent",
       "<html><head><meta content=\"text/html;charset=windows-1251\" http-equiv=\"Content-Type\"><title>" + cyrillic +
           "</title>",
       cyrillicUtf8},
      // A label nobody knows is passed over for the next <meta>.
      {"unknownLabel",
       "<html><head><meta charset=\"klingon\"><meta charset=windows-1251><title>" + cyrillic + "</title>",
       cyrillicUtf8},
      // Without a declaration the encoding standard does not know, a page
      // that is no UTF-8 is windows-1252, as HTML falls back to it; HTML reads
      // x-user-defined in a <meta> as windows-1252 too.
      {"noDeclaration", "<html><head><title>" + quoted + "</title>", expected},
      {"labelWithoutHyphen", "<html><head><meta charset=\"win1252\"><title>" + quoted + "</title>", expected},
      {"labelWithBlank", "<html><head><meta charset=\"WINDOWS 1252\"><title>" + quoted + "</title>", expected},
      {"programsOwnForm", "<html><head><meta charset=\"WIN-1250\"><title>" + quoted + "</title>", expected},
      {"xUserDefined", "<html><head><meta charset=\"x-user-defined\"><title>" + quoted + "</title>", expected},
      {"xUserDefinedInContent",
       "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=X-User-Defined\"><title>" + quoted +
           "</title>",
       expected},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TDocumentInfo info(Write("cp.html", c.Page + "<meta name=author content=Bob></head><body>x</body></html>"));
    EXPECT_EQ(info.MetaTitle, c.Title);
    // An unquoted value is the value, as the HTML standard reads it.
    EXPECT_EQ(info.MetaAuthor, "Bob");
  }
}

// A <meta> that the prescan of the first 1,024 bytes does not find has the
// page read again as it says once the parser meets it, as html5lib does:
// wherever the parser takes a <meta> as one (in the head, the body, behind
// it, in noscript, template or svg), but not in a comment or the text of a
// script, style or title. The first <meta> with a label the program reads
// decides; a charset attribute passes its content over; UTF-16 is passed
// over. One that the parser meets before the prescan's own wins over it, and
// a byte-order mark over both.
TEST_F(DocumentInfoTest, HtmlMetaBeyondThePrescanReadsThePageAgain) {
  const std::string padding = "<!-- " + std::string(1100, 'x') + " -->";
  // Zürich Łódź in windows-1250; Zürich £ódŸ in windows-1252, Zьrich Јуdџ in
  // windows-1251.
  const std::string title =
      "<title>Z\xFCrich \xA3\xF3"
      "d\x9F</title>";
  const std::string as1250 =
      "Z\xC3\xBCrich \xC5\x81\xC3\xB3"
      "d\xC5\xBA";
  const std::string as1252 =
      "Z\xC3\xBCrich \xC2\xA3\xC3\xB3"
      "d\xC5\xB8";
  const std::string as1251 =
      "Z\xD1\x8Crich \xD0\x88\xD1\x83"
      "d\xD1\x9F";
  const std::string meta1250 = "<meta charset=windows-1250>";
  struct TCase {
    const char* Name;
    std::string Head, Body;
    std::string Title;
  };
  const TCase cases[] = {
      {"inTheHead", meta1250, "", as1250},
      {"inTheBody", "", "<p>x</p>" + meta1250, as1250},
      {"httpEquiv", "<meta http-equiv=Content-Type content=\"text/html; Charset=windows-1250\">", "", as1250},
      {"inNoscript", "<noscript>" + meta1250 + "</noscript>", "", as1250},
      {"inTemplate", "<template>" + meta1250 + "</template>", "", as1250},
      {"inSvg", "", "<svg>" + meta1250 + "</svg>", as1250},
      {"inAScript", "<script>var s = '" + meta1250 + "';</script>", "", as1252},
      {"inAComment", "<!-- " + meta1250 + " -->", "", as1252},
      {"inAStyle", "<style>" + meta1250 + "</style>", "", as1252},
      {"inATextarea", "", "<textarea>" + meta1250 + "</textarea>", as1252},
      {"contentWithoutPragma", "<meta content=\"text/html; charset=windows-1250\">", "", as1252},
      {"otherPragma", "<meta http-equiv=refresh content=\"text/html; charset=windows-1250\">", "", as1252},
      {"charsetPassesContentOver",
       "<meta charset=klingon http-equiv=Content-Type content=\"text/html; charset=windows-1250\">", "", as1252},
      {"unknownThenKnown", "<meta charset=klingon><meta charset=\"\">" + meta1250, "", as1250},
      {"utf16ThenKnown", "<meta charset=utf-16>" + meta1250, "", as1250},
      {"firstWins", "<meta charset=windows-1251>" + meta1250, "", as1251},
      {"sameAsTheFallback", "<meta charset=windows-1252>" + meta1250, "", as1252},
      {"firstAttributeWins", "<meta charset=windows-1251 charset=windows-1250>", "", as1251},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TDocumentInfo info(Write("late.html", "<!DOCTYPE html><html><head>" + padding + title + c.Head + "</head><body>" +
                                              c.Body + "</body></html>"));
    EXPECT_EQ(info.MetaTitle, c.Title);
  }
  // The prescan finds a <meta> in a script, which the parser does not see;
  // the parser's first <meta> decides. One that names UTF-16 in the prescan's
  // reach leaves the later one its say.
  EXPECT_EQ(TDocumentInfo(Write("script.html", "<html><head><script>'<meta charset=windows-1251>'</script>" + title +
                                                   padding + meta1250 + "</head></html>"))
                .MetaTitle,
            as1250);
  EXPECT_EQ(TDocumentInfo(Write("utf16.html",
                                "<html><head><meta charset=utf-16>" + title + padding + meta1250 + "</head></html>"))
                .MetaTitle,
            as1250);
  // A <meta> that the first 1,024 bytes cut off.
  const std::string start = "<html><head>" + title;
  EXPECT_EQ(
      TDocumentInfo(Write("cut.html", start + std::string(1024 - start.size() - 10, ' ') + meta1250 + "</head></html>"))
          .MetaTitle,
      as1250);
  // A page that is UTF-8 is read again too; a byte-order mark wins.
  const std::string utf8Title = "<title>Z\xC3\xBCrich</title>";
  EXPECT_EQ(
      TDocumentInfo(Write("utf8.html", "<html><head>" + utf8Title + padding + meta1250 + "</head></html>")).MetaTitle,
      "Z\xC4\x82\xC4\xBDrich");
  EXPECT_EQ(
      TDocumentInfo(Write("bom.html", "\xEF\xBB\xBF<html><head>" + utf8Title + padding + meta1250 + "</head></html>"))
          .MetaTitle,
      "Z\xC3\xBCrich");
  // GB 18030 (中文) and the prescan's own <meta>, which the parser meets
  // first: read once, as it says.
  EXPECT_EQ(TDocumentInfo(Write("gb.html", "<html><head><title>\xD6\xD0\xCE\xC4</title>" + padding +
                                               "<meta charset=gb18030></head></html>"))
                .MetaTitle,
            "\xE4\xB8\xAD\xE6\x96\x87");
  EXPECT_EQ(TDocumentInfo(Write("early.html", "<html><head><meta charset=windows-1251>" + title + padding + meta1250 +
                                                  "</head></html>"))
                .MetaTitle,
            as1251);
}
