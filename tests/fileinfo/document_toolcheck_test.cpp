// The document and PDF readers on files that LibreOffice, qpdf and hand-made
// scripts write (tests/fileinfo/make_document_fixtures.sh), against a table of
// expected fields and against pdfinfo, exiftool and html5lib.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fileinfo/document_info.h"
#include "fileinfo/markup_tree.h"
#include "fileinfo/pdf_info.h"
#include "foundation/code_pages.h"
#include "probe_output.h"
#include "support/test_support.h"

using testsupport::RunCommand;
using testsupport::ShellQuote;

namespace {

const testsupport::TempDir& DocumentFixtures() {
  static testsupport::TempDir dir;
  static const bool made = [] {
    const auto r =
        RunCommand("bash " + ShellQuote(std::string(SYLLABRIX_SOURCE_TESTS) + "/fileinfo/make_document_fixtures.sh") +
                   " " + ShellQuote(dir.str()) + " 2>&1");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    return true;
  }();
  (void)made;
  return dir;
}

std::string Fact(const std::map<std::string, std::string>& facts, const std::string& key) {
  auto it = facts.find(key);
  return it == facts.end() ? std::string() : it->second;
}

// exiftool writes dates as "2024:05:17 09:30:00" (and a "Z" where the file
// names UTC); the readers' normalised form is "2024-05-17 09:30:00".
std::string NormalDate(std::string exif) {
  if (exif.size() >= 10) {
    exif[4] = '-';
    exif[7] = '-';
  }
  return exif.substr(0, 19);
}

}  // namespace

// The words "stream" and "endobj" inside strings, every kind of encryption
// qpdf writes with object streams, damaged cross-reference data, and dates
// out of range.
TEST(ToolCheckPDFInfo, InfoDictionariesEncryptionAndRepairAgreeWithPdfinfo) {
  struct TCase {
    const char* File;
    int32_t Pages;
    bool Meta;  // the information dictionary is read
  };
  const TCase cases[] = {
      {"p_words.pdf", 2, true},   {"p_objstm.pdf", 2, true},  {"p_rc4_40.pdf", 2, true},
      {"p_rc4_128.pdf", 2, true}, {"p_aes_128.pdf", 2, true}, {"p_aes_256.pdf", 2, true},
      {"p_badxref.pdf", 2, true}, {"p_notable.pdf", 2, true}, {"p_objstm_badxref.pdf", 2, true},
      {"p_locked.pdf", 0, false},
  };
  std::vector<std::string> paths;
  for (const auto& c : cases) paths.push_back(DocumentFixtures().file(c.File));
  const TProbe probe = RunProbeScript("probe_documents.py", paths);
  const auto& plain = probe.at("p_words.pdf");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    TDocumentInfoPDF pdf;
    ASSERT_TRUE(pdf.ReadFromFile(DocumentFixtures().file(c.File)));
    EXPECT_EQ(pdf.PageCount, c.Pages);
    const std::string title = c.Meta ? "Mainstream Upstream Report" : "";
    EXPECT_EQ(pdf.MetaTitle, title);
    EXPECT_EQ(pdf.MetaAuthor, c.Meta ? "Ann (endobj) Example" : "");
    EXPECT_EQ(pdf.MetaSubject, c.Meta ? "ends at endobj, starts a stream" : "");
    EXPECT_EQ(pdf.MetaKeywords, c.Meta ? "endobj" : "");
    EXPECT_EQ(pdf.MetaCreated, c.Meta ? "2024-05-17 09:30:00" : "");
    const auto& p = probe.count(c.File) ? probe.at(c.File) : plain;
    if (Fact(p, "pdfinfo_ok") != "1") {
      // pdfinfo refuses a file that asks for a password, and repairs no
      // cross-reference stream; the reader gives the same as for the file
      // before its startxref was broken.
      if (c.Meta) {
        EXPECT_EQ(pdf.MetaTitle, Fact(plain, "pdfinfo_Title"));
        EXPECT_EQ(pdf.PageCount, ProbeNumber(plain, "pdfinfo_Pages"));
      }
      continue;
    }
    EXPECT_EQ(pdf.PageCount, ProbeNumber(p, "pdfinfo_Pages"));
    EXPECT_EQ(pdf.MetaTitle, Fact(p, "pdfinfo_Title"));
    EXPECT_EQ(pdf.MetaAuthor, Fact(p, "pdfinfo_Author"));
    EXPECT_EQ(pdf.MetaSubject, Fact(p, "pdfinfo_Subject"));
    EXPECT_EQ(pdf.MetaKeywords, Fact(p, "pdfinfo_Keywords"));
    EXPECT_EQ(pdf.MetaApplication, Fact(p, "pdfinfo_Creator"));
    EXPECT_EQ(pdf.MetaCreatedWith, Fact(p, "pdfinfo_Producer"));
    // pdfinfo adds the zone; the reader keeps the written time.
    std::string created = Fact(p, "pdfinfo_CreationDate").substr(0, 19);
    if (created.size() == 19) created[10] = ' ';
    EXPECT_EQ(pdf.MetaCreated, created);
  }

  // pdfinfo prints a date of 30 February at 24:61:61 as written; the reader
  // gives no date for fields out of range and keeps the valid one.
  TDocumentInfoPDF dates(DocumentFixtures().file("p_baddate.pdf"));
  const TProbe d = RunProbeScript("probe_documents.py", {DocumentFixtures().file("p_baddate.pdf")});
  EXPECT_EQ(Fact(d.at("p_baddate.pdf"), "pdfinfo_CreationDate"), "2024-02-30T24:61:61Z");
  EXPECT_EQ(dates.MetaCreated, "");
  EXPECT_EQ(dates.MetaModified, "2024-02-29 23:59:59");
}

// One LibreOffice document saved as ODT, DOCX, RTF and PDF, and one workbook
// as ODS and XLSX, read through the document facade; hand-written HTML. The
// fields agree with each other and with exiftool.
TEST(ToolCheckDocumentInfo, LibreOfficeFamiliesAndHtmlAgreeWithExiftool) {
  struct TCase {
    const char* File;
    TDocumentInfoFormat Format;
    const char* Title;
    const char* Author;
    const char* Keywords;
    const char* Created;  // nullptr: not compared
  };
  const TCase cases[] = {
      {"l_text.odt", difODT, "Plans & Notes", "Ann Example", "alpha, beta gamma", "2024-05-17T09:30:00"},
      {"l_text.docx", difDOCX, "Plans & Notes", "Ann Example", "alpha beta gamma", "2024-05-17T09:30:00Z"},
      {"l_text.pdf", difPDF, "Plans & Notes", "Ann Example", "alpha, beta gamma", nullptr},
      // LibreOffice writes the last editor as a second author group, which
      // exiftool reads as the reader does.
      {"l_text.rtf", difRTF, "Plans & Notes", "Bob Editor", "alpha, beta gamma", "2024-05-17 09:30:00"},
      {"l_sheet.ods", difODT, "Budget <2024>", "Ann Example", "money", nullptr},
      {"l_sheet.xlsx", difDOCX, "Budget <2024>", "Ann Example", "money", nullptr},
      {"h_upper.html", difHTML, "Caf\xC3\xA9 <!-- draft --> R\xC3\xA9sum\xC3\xA9 & plan", "Ren\xC3\xA9 & Co", "a, b",
       nullptr},
      {"h_cut.html", difHTML, "Quarterly report", "Ann", "", nullptr},
      // The info group holds a title in {\upr{...}{\*\ud{...}}}: the fields
      // behind it are read, and the title from its Unicode form.
      {"l_intl.rtf", difRTF, "\xC3\x84rger \xE2\x86\x92 \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",
       "J\xC3\xB6rg M\xC3\xBCller", "Eins", "2024-05-17 09:30:00"},
      // Declared windows-1252: quotes and the euro sign; unquoted values.
      {"h_cp1252.html", difHTML, "\xE2\x80\x9CQ\xE2\x80\x9D \xE2\x82\xAC", "Bob", "", nullptr},
      {"h_equiv.html", difHTML, "\xE2\x80\x9CQ\xE2\x80\x9D \xE2\x82\xAC", "Bob", "", nullptr},
  };
  std::vector<std::string> paths;
  for (const auto& c : cases) paths.push_back(DocumentFixtures().file(c.File));
  const TProbe probe = RunProbeScript("probe_documents.py", paths);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    TDocumentInfo info;
    ASSERT_TRUE(info.GetDocumentData(DocumentFixtures().file(c.File))) << info.Error;
    EXPECT_EQ(info.Format, c.Format);
    EXPECT_EQ(info.MetaTitle, c.Title);
    EXPECT_EQ(info.MetaAuthor, c.Author);
    EXPECT_EQ(info.MetaKeywords, c.Keywords);
    if (c.Created) {
      EXPECT_EQ(info.MetaCreated, c.Created);
    }
    const auto& p = probe.count(c.File) ? probe.at(c.File) : std::map<std::string, std::string>{};
    const std::string ext = std::string(c.File).substr(std::string(c.File).rfind('.') + 1);
    if (ext == "pdf") continue;                                          // compared with pdfinfo above
    if (ext == "html" && std::string(c.File) == "h_cut.html") continue;  // exiftool reads no cut-off page
    // exiftool reads no title that LibreOffice wraps in {\upr ...}, and
    // knows a page's code page only from the http-equiv form (h_equiv.html).
    if (std::string(c.File) != "l_intl.rtf" && std::string(c.File) != "h_cp1252.html") {
      EXPECT_EQ(info.MetaTitle, Fact(p, "exiftool_Title"));
    }
    if (ext == "odt" || ext == "ods") {
      // OpenDocument: the initial creator, and each keyword an entry.
      EXPECT_EQ(info.MetaAuthor, Fact(p, "exiftool_Initial-creator"));
      EXPECT_EQ(info.MetaKeywords, Fact(p, "exiftool_Keyword"));
    } else if (ext == "docx" || ext == "xlsx") {
      EXPECT_EQ(info.MetaAuthor, Fact(p, "exiftool_Creator"));
      EXPECT_EQ(info.MetaKeywords, Fact(p, "exiftool_Keywords"));
    } else {
      EXPECT_EQ(info.MetaAuthor, Fact(p, "exiftool_Author"));
      EXPECT_EQ(info.MetaKeywords, Fact(p, "exiftool_Keywords"));
    }
    if (ext == "rtf") {
      EXPECT_EQ(info.MetaCreated, NormalDate(Fact(p, "exiftool_CreateDate")));
      EXPECT_EQ(info.MetaModified, NormalDate(Fact(p, "exiftool_ModifyDate")));
    }
  }
}

// Pages declared under the Chinese labels, and the prescan's corners, against
// the encoding html5lib's prescan finds and the title it parses with it.
TEST(ToolCheckDocumentInfo, HtmlDeclarationsAgreeWithHtml5libsPrescan) {
  struct TCase {
    const char* File;
    const char* Encoding;  // html5lib's name; "none" for no declaration
    int32_t CodePage;
    const char* Title;
  };
  const char* const hanzi = "\xE4\xB8\xAD\xE6\x96\x87\xE6\xA0\x87\xE9\xA2\x98";
  const char* const cafe = "caf\xC3\xA9";
  const TCase cases[] = {
      {"h_gb18030.html", "gb18030", cpGB18030, hanzi},
      // html5lib names GBK's decoder, which decodes these bytes as GB 18030 does.
      {"h_gbk.html", "gbk", cpGB18030, hanzi},
      {"h_gb2312.html", "gbk", cpGB18030, hanzi},
      {"h_comment_meta.html", "windows-1252", cpWindows1252, cafe},
      {"h_attr_meta.html", "windows-1252", cpWindows1252, cafe},
      {"h_quoted_label.html", "windows-1251", cpWindows1251, "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
      // Nothing declared: html5lib's parser falls back to windows-1252, the
      // reader detects it.
      {"h_comment_only.html", "none", 0, cafe},
      {"h_cp1252.html", "windows-1252", cpWindows1252, "\xE2\x80\x9CQ\xE2\x80\x9D \xE2\x82\xAC"},
      {"h_equiv.html", "windows-1252", cpWindows1252, "\xE2\x80\x9CQ\xE2\x80\x9D \xE2\x82\xAC"},
  };
  std::vector<std::string> paths;
  for (const auto& c : cases) paths.push_back(DocumentFixtures().file(c.File));
  const TProbe probe = RunProbeScript("probe_documents.py", paths);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    const auto& p = probe.count(c.File) ? probe.at(c.File) : std::map<std::string, std::string>{};
    EXPECT_EQ(Fact(p, "html5lib_encoding"), c.Encoding);
    const std::string head = testsupport::ReadFileBytes(DocumentFixtures().file(c.File)).substr(0, 1024);
    TDocDOM dom;
    dom.ParseAsHTML = true;
    EXPECT_EQ(dom.DeclaredCodePageOfHead(head), c.CodePage);
    TDocumentInfo info;
    ASSERT_TRUE(info.GetDocumentData(DocumentFixtures().file(c.File))) << info.Error;
    EXPECT_EQ(info.MetaTitle, c.Title);
    EXPECT_EQ(info.MetaTitle, Fact(p, "html5lib_title"));
  }
}

// Pages whose bytes are no UTF-8, with no declaration or a label the
// encoding standard does not know: html5lib falls back to windows-1252 as the
// HTML standard does, and so does the reader. (A <meta> naming
// x-user-defined reads as windows-1252 too, as the standard's prescan says;
// html5lib keeps that encoding's own private-use characters there.)
TEST(ToolCheckDocumentInfo, HtmlWithoutAKnownDeclarationFallsBackAsHtml5libDoes) {
  const std::pair<const char*, const char*> heads[] = {
      {"none", ""},
      {"win1252", "<meta charset=\"win1252\">"},
      {"blank", "<meta charset=\"WINDOWS 1252\">"},
      {"winHyphen", "<meta charset=\"WIN-1250\">"},
      {"equivUnknown", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=win1252\">"},
      {"commentOnly", "<!-- <meta charset=\"windows-1251\"> -->"},
  };
  testsupport::TempDir dir;
  std::vector<std::string> paths;
  for (const auto& [name, head] : heads) {
    paths.push_back(dir.file(std::string(name) + ".html"));
    testsupport::WriteFileBytes(paths.back(), std::string("<html><head>") + head +
                                                  "<title>\x93Quoted\x94 \x80 caf\xE9 \x8A</title></head></html>\n");
  }
  const TProbe probe = RunProbeScript("probe_documents.py", paths);
  for (size_t i = 0; i < paths.size(); ++i) {
    SCOPED_TRACE(heads[i].first);
    const auto& p = probe.at(std::string(heads[i].first) + ".html");
    EXPECT_EQ(Fact(p, "html5lib_encoding"), "none");
    TDocumentInfo info;
    ASSERT_TRUE(info.GetDocumentData(paths[i])) << info.Error;
    EXPECT_EQ(info.MetaTitle, "\xE2\x80\x9CQuoted\xE2\x80\x9D \xE2\x82\xAC caf\xC3\xA9 \xC5\xA0");
    EXPECT_EQ(info.MetaTitle, Fact(p, "html5lib_title"));
  }
}

// Pages whose <meta> stands beyond the first 1,024 bytes, where html5lib's
// prescan does not look: html5lib reads the page again by the first <meta>
// its parser meets, in the head or elsewhere, but not one in a comment or
// in a script's text; a later one only where the first names no encoding
// (or UTF-16); a byte-order mark wins. Made at test time; the reader gives
// the title html5lib gives, in the encoding html5lib ends with.
TEST(ToolCheckDocumentInfo, HtmlMetaBeyondThePrescanAgreesWithHtml5lib) {
  const std::string padding = "<!-- " + std::string(1100, 'x') + " -->";
  const std::string title =
      "<title>Z\xFCrich \xA3\xF3"
      "d\x9F</title>";  // Zürich Łódź in windows-1250
  const std::string meta1250 = "<meta charset=windows-1250>";
  struct TCase {
    const char* Name;
    std::string Page;
    const char* Encoding;  // html5lib's at the end
  };
  const std::string head = "<!DOCTYPE html><html><head>" + padding + title;
  const std::string cut = "<html><head>" + title;
  const TCase cases[] = {
      {"head", head + meta1250 + "</head><body>x</body></html>", "windows-1250"},
      {"body", head + "</head><body><p>x</p>" + meta1250 + "</body></html>", "windows-1250"},
      {"afterBody", head + "</head><body>x</body></html>" + meta1250, "windows-1250"},
      {"noscript", head + "<noscript>" + meta1250 + "</noscript></head></html>", "windows-1250"},
      {"svg", head + "</head><body><svg>" + meta1250 + "</svg></body></html>", "windows-1250"},
      {"httpEquiv", head + "<meta http-equiv=Content-Type content=\"text/html; Charset=windows-1250\"></head></html>",
       "windows-1250"},
      {"script", head + "<script>var s = '" + meta1250 + "';</script></head></html>", "windows-1252"},
      {"comment", head + "<!-- " + meta1250 + " --></head></html>", "windows-1252"},
      {"style", head + "<style>" + meta1250 + "</style></head></html>", "windows-1252"},
      {"contentWithoutPragma", head + "<meta content=\"text/html; charset=windows-1250\"></head></html>",
       "windows-1252"},
      {"charsetPassesContentOver",
       head +
           "<meta charset=klingon http-equiv=Content-Type content=\"text/html; charset=windows-1250\"></head></html>",
       "windows-1252"},
      {"unknownThenKnown", head + "<meta charset=klingon><meta charset=\"\">" + meta1250 + "</head></html>",
       "windows-1250"},
      {"utf16ThenKnown", head + "<meta charset=utf-16>" + meta1250 + "</head></html>", "windows-1250"},
      {"firstWins", head + "<meta charset=windows-1251>" + meta1250 + "</head></html>", "windows-1251"},
      {"sameAsTheFallback", head + "<meta charset=windows-1252>" + meta1250 + "</head></html>", "windows-1252"},
      {"firstAttributeWins", head + "<meta charset=windows-1251 charset=windows-1250></head></html>", "windows-1251"},
      {"gb18030", "<html><head><title>\xD6\xD0\xCE\xC4</title>" + padding + "<meta charset=gb18030></head></html>",
       "gb18030"},
      {"prescanInScript",
       "<html><head><script>'<meta charset=windows-1251>'</script>" + title + padding + meta1250 + "</head></html>",
       "windows-1250"},
      {"prescanUtf16", "<html><head><meta charset=utf-16>" + title + padding + meta1250 + "</head></html>",
       "windows-1250"},
      {"prescanOwn", "<html><head><meta charset=windows-1251>" + title + padding + meta1250 + "</head></html>",
       "windows-1251"},
      {"cutByThePrescan", cut + std::string(1024 - cut.size() - 10, ' ') + meta1250 + "</head></html>", "windows-1250"},
      {"utf8Page", "<html><head><title>Z\xC3\xBCrich</title>" + padding + meta1250 + "</head></html>", "windows-1250"},
      {"byteOrderMark", "\xEF\xBB\xBF<html><head><title>Z\xC3\xBCrich</title>" + padding + meta1250 + "</head></html>",
       "utf-8"},
  };
  testsupport::TempDir dir;
  std::vector<std::string> paths;
  for (const TCase& c : cases) {
    paths.push_back(dir.file(std::string(c.Name) + ".html"));
    testsupport::WriteFileBytes(paths.back(), c.Page);
  }
  const TProbe probe = RunProbeScript("probe_documents.py", paths);
  for (size_t i = 0; i < paths.size(); ++i) {
    SCOPED_TRACE(cases[i].Name);
    const auto& p = probe.at(std::string(cases[i].Name) + ".html");
    EXPECT_EQ(Fact(p, "html5lib_document_encoding"), cases[i].Encoding);
    TDocumentInfo info;
    ASSERT_TRUE(info.GetDocumentData(paths[i])) << info.Error;
    EXPECT_EQ(info.MetaTitle, Fact(p, "html5lib_title"));
  }
  // A <meta> in the head beyond the prescan's reach: Zürich Łódź.
  TDocumentInfo info;
  ASSERT_TRUE(info.GetDocumentData(paths[0]));
  EXPECT_EQ(info.MetaTitle,
            "Z\xC3\xBCrich \xC5\x81\xC3\xB3"
            "d\xC5\xBA");
}

// Encoding declarations against xmllint, which decodes them with iconv and
// ICU: the Chinese labels, windows-1252's own labels and the Latin-1 labels,
// which XML reads as ISO-8859-1 itself, and the other names iconv and ICU
// give the program's pages, with the bytes ICU's IBM pages define beyond the
// Windows pages.
TEST(ToolCheckMarkup, XmlDeclaredEncodingsAgreeWithXmllint) {
  const std::string hanzi = "\xD6\xD0\xCE\xC4\xB1\xEA\xCC\xE2";  // 中文标题
  const std::string emoji = " \x94\x39\xFC\x36";                 // 😀, GB 18030 only
  const std::string quotes = "\x93x\x94 caf\xE9 \x80";
  const std::string test = "\xD6\xD0\xCE\xC4\xB2\xE2\xCA\xD4";  // 中文测试
  const std::string latin2 =
      "Z\xFCrich \xA3\xF3"
      "d\xBC \xF5";  // Zürich Łódź ő
  struct TCase {
    const char* Encoding;
    std::string Bytes;
  };
  const TCase cases[] = {
      {"GB18030", hanzi + emoji},
      {"gb18030", hanzi + emoji},
      {"GBK", hanzi},
      {"GB2312", hanzi},
      {"x-gbk", hanzi},
      {"csgb2312", hanzi},
      {"cp1252", quotes},
      {"x-cp1252", quotes},
      {"windows-1252", quotes},
      {"ISO-8859-1", quotes},
      {"latin1", quotes},
      {"l1", quotes},
      {"iso-ir-100", quotes},
      {"cp819", quotes},
      {"csisolatin1", quotes},
      {"iso88591", quotes},
      {"cp1250", quotes},
      {"l2", quotes},
      {"iso-ir-101", quotes},
      {"cp1251", quotes},
      {"x-cp1253", quotes},
      // iconv reads a name whatever its separators (the program's own LATIN-2
      // and GB-18030 among them), and names of its own for the pages.
      {"windows1252", quotes},
      {"windows_1252", quotes},
      {"ISO8859_2", quotes},
      {"LATIN-2", quotes},
      {"LATIN-1", quotes},
      {"GB-18030", hanzi + emoji},
      {"MS-ANSI", quotes},
      {"MS-CYRL", quotes},
      {"MS-EE", quotes},
      {"MS-GREEK", "\xC1\xE8\xDE\xED\xE1"},
      {"CP936", hanzi},
      {"MS936", hanzi},
      {"WINDOWS-936", hanzi},
      {"EUC-CN", hanzi},
      {"EUCCN", hanzi},
      {"CN-GB", hanzi},
      {"ISO-LATIN-2", quotes},
      // GBK under iconv's and ICU's names, a lone 0x80 its euro sign.
      {"GB13000", test + " \x80"},
      {"GBK", test + " \x80"},
      {"CP936", "\x80" + test},
      {"MS936", test + "\x80"},
      {"WINDOWS-936", test + " \x80"},
      {"x-gbk", test + " \x80"},
      {"windows-936-2000", test + " \x80"},
      {"cp1386", test + " \x80"},
      {"cp0936", test + " \x80"},
      {"ibm-1392", hanzi + emoji},
      {"windows-54936", hanzi + emoji},
      // ISO-8859-2 and ISO-8859-1 under iconv's IBM and OSF names, ICU's
      // and libxml2's, with the zeros ICU passes over.
      {"CP912", latin2},
      {"IBM912", latin2},
      {"OSF00010002", latin2},
      {"ibm-912", latin2},
      {"ibm-912_P100-1995", latin2},
      {"windows-28592", latin2},
      {"cp0912", latin2},
      {"iso-8859-02", latin2},
      {"OSF00010001", quotes},
      {"ISO-LATIN-1", quotes},
      {"cp00819", quotes},
      // ICU's IBM numbers of the Windows pages with the euro sign.
      {"ibm-5346", quotes},
      {"ibm-5347", quotes},
      {"ANSI1251", quotes},
      {"ibm-5348", quotes},
      {"ibm-5349_P100-1998", "\xC1\xE8\xDE\xED\xE1 \x80"},
      // What the Windows page leaves undefined, under ICU's IBM pages, the
      // x-cp labels and iconv's IBM5347; ICU's full name of ibm-1386.
      {"IBM-5347", "\x98 " + quotes},
      {"ibm-5347", "\x98\xCF\xF0"},
      {"CP5347", "\x98\xCF\xF0"},
      {"CSIBM5347", "\x98\xCF\xF0"},
      {"ANSI1251", "\x98\xCF\xF0"},
      {"x-cp1251", "\x98\xCF\xF0"},
      {"ibm-5346_P100-1998", "\x81\x83\x88\x90\x98 \x8A"},
      {"x-cp1250", "\x81\x83\x88\x90\x98 \x8A"},
      {"ibm-5348", "\x81\x8D\x8F\x90\x9D " + quotes},
      {"x-cp1252", "\x81\x8D\x8F\x90\x9D " + quotes},
      {"ibm-5349", "\x81\x88\x8A\x8C\x8D\x8E\x8F\x90\x98\x9A\x9C\x9D\x9E\x9F\xAA \xC1"},
      {"x-cp1253", "\x81\x88\x8A\x8C\x8D\x8E\x8F\x90\x98\x9A\x9C\x9D\x9E\x9F\xAA \xC1"},
      {"ibm-1386_P100-2001", test + " \x80"},
  };
  testsupport::TempDir dir;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Encoding);
    const std::string file = dir.file(std::string(c.Encoding) + ".xml");
    testsupport::WriteFileBytes(
        file, std::string("<?xml version=\"1.0\" encoding=\"") + c.Encoding + "\"?><r>" + c.Bytes + "</r>");
    const auto r = RunCommand("xmllint --xpath 'string(/r)' " + ShellQuote(file) + " 2>&1");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::string expected = r.out;
    if (!expected.empty() && expected.back() == '\n') expected.pop_back();
    TDocDOM dom;
    ASSERT_TRUE(dom.LoadFromFile(file));
    const TDOMNode* root = dom.GetFirstNodeWithTagName("r");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->TextContent(), expected);
  }
}

// \ucN in an info field against exiftool.
TEST(ToolCheckDocumentInfo, RtfUnicodeFallbackAgreesWithExiftool) {
  const char* const titles[] = {
      "caf\\uc0\\u233 B and \\u233 C", "x\\uc2\\u233\\'65\\'27 y", "caf\\u233e and \\u233\\'65!",
      "\\uc2\\u233\\'65\\tab x",       "\\uc2\\u233\\\\\\{x",      "\\uc4\\u233 ab",
      "\\uc1\\u8220?Q\\u8221?",        "\\uc0 \\u252\\u223",
  };
  testsupport::TempDir dir;
  for (const char* title : titles) {
    SCOPED_TRACE(title);
    const std::string file = dir.file("uc.rtf");
    testsupport::WriteFileBytes(file,
                                std::string("{\\rtf1\\ansi\\ansicpg1252{\\info{\\title ") + title + "}}\\pard text}");
    const auto r = RunCommand("exiftool -s3 -Title " + ShellQuote(file));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::string expected = r.out;
    if (!expected.empty() && expected.back() == '\n') expected.pop_back();
    TDocumentInfo info;
    ASSERT_TRUE(info.GetDocumentData(file)) << info.Error;
    EXPECT_EQ(info.MetaTitle, expected);
  }
}

// Whole info fields against exiftool and pandoc: a value right after its
// word, and a value with a group inside it, which is text of the field as any
// other (pandoc reads those so; exiftool keeps the braces as text and takes
// the "{" after a \uN for the character that stands in for it).
TEST(ToolCheckDocumentInfo, RtfInfoFieldsAgreeWithExiftoolAndPandoc) {
  struct TCase {
    const char* Group;
    bool Exiftool;
  };
  const TCase cases[] = {
      {"{\\title\\u1055\\'3f\\u1088\\'3f}", true},
      {"{\\title\\'c4rger}", true},
      {"{\\author\\uc0\\u233 A}{\\title T}", true},
      {"{\\author J\\u246\\'f6rg}{\\title\\uc0\\u1055\\u1088}", true},
      {"{\\title a\\u233{b}c}", false},
      {"{\\title x{\\i y}z}", false},
      {"{\\title {\\b one} two}{\\author A{\\i B}}", false},
      // Dashes, quotes and the bullet by their control words.
      {"{\\title a\\emdash b\\endash c\\lquote d\\rquote e\\ldblquote f\\rdblquote g\\bullet h}"
       "{\\author \\ldblquote\\emdash1 x\\rdblquote}",
       true},
      // The symbols of the non-breaking hyphen and space and the optional
      // hyphen (exiftool keeps them as written; LibreOffice reads them as
      // pandoc does).
      {"{\\title a\\_b c\\~d e\\-f \\_\\~\\-g}{\\author x\\_y}", false},
      // Destinations a reader may ignore give no text (exiftool keeps them
      // as text, braces and all).
      {"{\\title a{\\*\\bkmkstart x}b{\\*\\foo zz}c}{\\author A{\\*\\foo {nested} zz}B}", false},
  };
  testsupport::TempDir dir;
  const std::string file = dir.file("f.rtf");
  const std::pair<const char*, const char*> templates[] = {{"Title", "$title$"},
                                                           {"Author", "$for(author)$$author$$endfor$"}};
  for (const auto& [tag, text] : templates) testsupport::WriteFileBytes(dir.file(std::string(tag) + ".tpl"), text);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Group);
    testsupport::WriteFileBytes(file, std::string("{\\rtf1\\ansi\\ansicpg1252{\\info") + c.Group + "}\\pard text}");
    TDocumentInfo info;
    ASSERT_TRUE(info.GetDocumentData(file)) << info.Error;
    for (const auto& [tag, text] : templates) {
      SCOPED_TRACE(tag);
      const std::string& value = std::string(tag) == "Title" ? info.MetaTitle : info.MetaAuthor;
      std::vector<std::string> commands = {"pandoc -f rtf -t plain --template=" +
                                           ShellQuote(dir.file(std::string(tag) + ".tpl")) + " " + ShellQuote(file)};
      if (c.Exiftool) commands.push_back(std::string("exiftool -s3 -") + tag + " " + ShellQuote(file));
      for (const std::string& command : commands) {
        const auto r = RunCommand(command);
        ASSERT_EQ(r.exitCode, 0) << command << "\n" << r.out;
        std::string expected = r.out;
        while (!expected.empty() && expected.back() == '\n') expected.pop_back();
        EXPECT_EQ(value, expected) << command;
      }
    }
  }
}
