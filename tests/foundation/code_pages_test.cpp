#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/code_pages.h"
#include "foundation/utf8.h"

// The tests below name code pages by their constants; these are the numbers
// that settings files store for them.
static_assert(cpASCII == 0 && cpAutoDetect == 2 && cpKeep == 3 && cpBinary == 5 && cpUTF1 == 100 && cpSCSU == 101 &&
              cpBOCU1 == 102 && cpUTFEBCDIC == 103 && cpUTF16LE == 1200 && cpUTF16BE == 1201 && cpWindows1250 == 1250 &&
              cpWindows1251 == 1251 && cpWindows1252 == 1252 && cpWindows1253 == 1253 && cpUTF32LE == 12000 &&
              cpUTF32BE == 12001 && cpGB18030 == 54936 && cpUTF7ANSI == 64999 && cpUTF7 == 65000 && cpUTF8 == 65001 &&
              cpUTF8BOM == 65002 && cpISO88591 == 88591 && cpISO88592 == 88592);

namespace {

struct NameRow {
  int32_t id;
  const char* longName;
  const char* shortName;
  const char* strID;
  const char* isoName;
};

const NameRow kTable[] = {
    {cpASCII, "ASCII (7 BIT)", "ASCII", "ascii", "US-ASCII"},
    {cpAutoDetect, "Auto Detect", "AUTO", "auto", "AUTO"},
    {cpKeep, "Keep", "KEEP", "keep", "KEEP"},
    {cpBinary, "BINARY", "BINARY", "binary", "BINARY"},
    {cpUTF1, "UTF-1", "UTF-1", "utf1", "UTF-1"},
    {cpSCSU, "SCSU", "SCSU", "scsu", "SCSU"},
    {cpBOCU1, "BOCU-1", "BOCU-1", "bocu1", "BOCU-1"},
    {cpUTFEBCDIC, "UTF-EBCDIC", "UTF-EBCDIC", "utf-ebcdic", "UTF-EBCDIC"},
    {cpUTF16LE, "UTF-16 Little Endian", "UTF-16 LE", "utf16le", "UTF-16LE"},
    {cpUTF16BE, "UTF-16 Big Endian", "UTF-16 BE", "utf16be", "UTF-16BE"},
    {cpWindows1250, "WINDOWS-1250 (Central European)", "WINDOWS-1250", "win1250", "WIN-1250"},
    {cpWindows1251, "WINDOWS-1251 (Cyrillic)", "WINDOWS-1251", "win1251", "WIN-1251"},
    {cpWindows1252, "WINDOWS-1252 (Western European)", "WINDOWS-1252", "win1252", "WIN-1252"},
    {cpWindows1253, "WINDOWS-1253 (Greek)", "WINDOWS-1253", "win1253", "WIN-1253"},
    {cpUTF32LE, "UTF-32 Little Endian", "UTF-32 LE", "utf32le", "UTF-32LE"},
    {cpUTF32BE, "UTF-32 Big Endian", "UTF-32 BE", "utf32be", "UTF-32BE"},
    {cpGB18030, "GB-18030", "GB-18030", "gb18030", "GB-18030"},
    {cpUTF7ANSI, "UTF-7 ANSI", "UTF-7 ANSI", "utf7", "UTF-7"},
    {cpUTF7, "UTF-7", "UTF-7", "utf7", "UTF-7"},
    {cpUTF8, "UTF-8", "UTF-8", "utf8", "UTF-8"},
    {cpUTF8BOM, "UTF-8 BOM", "UTF-8 BOM", "utf8", "UTF-8"},
    {cpISO88591, "LATIN-1 (ISO 8859-1)", "LATIN-1", "latin1", "ISO-8859-1"},
    {cpISO88592, "LATIN-2 (ISO 8859-2)", "LATIN-2", "latin2", "ISO-8859-2"},
};

std::string UTF7(const std::string& utf8) { return WideStringToUTF7(UTF8ToUTF16(utf8)); }
std::string FromUTF7(const std::string& utf7) { return UTF16ToUTF8(UTF7ToWideString(utf7)); }

}  // namespace

TEST(CodePageNames, EveryFormOfTheTable) {
  for (const auto& r : kTable) {
    EXPECT_EQ(CodePageToStr(r.id, true), r.longName) << r.id;
    EXPECT_EQ(CodePageToStr(r.id, false), r.shortName) << r.id;
    EXPECT_EQ(CodePageToStrID(r.id), r.strID) << r.id;
    EXPECT_EQ(CodePageToISOStr(r.id, true, true), r.isoName) << r.id;
  }
  for (int32_t unknown : {-1, 1, 4, 6, 1254, 65003, 165001}) {
    EXPECT_EQ(CodePageToStr(unknown, true), "Unknown");
    EXPECT_EQ(CodePageToStr(unknown, false), "UNKOWN");
    EXPECT_EQ(CodePageToStrID(unknown), "unknown");
    EXPECT_EQ(CodePageToISOStr(unknown, true, true), "UNKOWN");
  }
  EXPECT_EQ(CodePageToISOStr(cpWindows1252, false, false), "win1252");
  EXPECT_EQ(CodePageToISOStr(cpISO88591, false, true), "iso-8859-1");
  EXPECT_EQ(CodePageToISOStr(cpUTF16LE, true, false), "UTF16LE");
}

TEST(CodePageNames, StrToCodePageMapsEveryNameFormBack) {
  for (const auto& r : kTable) {
    for (const char* form : {r.longName, r.shortName, r.strID, r.isoName}) {
      int32_t expected = r.id;
      // The shared string id and ISO name belong to the plain variant.
      if (r.id == cpUTF7ANSI && (form == r.strID || form == r.isoName)) expected = cpUTF7;
      if (r.id == cpUTF8BOM && (form == r.strID || form == r.isoName)) expected = cpUTF8;
      EXPECT_EQ(StrToCodePage(form), expected) << form;
    }
  }
}

TEST(CodePageNames, StrToCodePageCleansTheInput) {
  struct Case {
    const char* text;
    int32_t id;
  } cases[] = {
      {"  WINDOWS-1252 (Western European)  ", cpWindows1252},
      {"\twin_1251\n", cpWindows1251},
      {"wInDoWs-1253 (gReEk)", cpWindows1253},
      {"Latin 2", cpISO88592},
      {"iso_8859-1", cpISO88591},
      {"utf-16-be", cpUTF16BE},
      {"Utf 32 Little Endian", cpUTF32LE},
      {"AUTO-DETECT", cpAutoDetect},
      {"", cpUTF8},
      {"klingon", cpUTF8},
      {"WINDOWS-1254", cpUTF8},
      {"UTF-7 ANSI", cpUTF7ANSI},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToCodePage(c.text), c.id) << c.text;
}

// The label table of the WHATWG Encoding Standard for every encoding the
// program has (the standard has none for UTF-32, UTF-7 and the other Unicode
// forms). The labels are its own; ISO-8859-1 and ASCII have no entry of their
// own there, their labels being windows-1252's.
TEST(CodePageNames, EncodingLabelsAreTheEncodingStandards) {
  struct Encoding {
    int32_t id;
    std::vector<const char*> labels;
  };
  const Encoding standard[] = {
      {cpUTF8, {"unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "utf-8", "utf8", "x-unicode20utf8"}},
      {cpISO88592,
       {"csisolatin2", "iso-8859-2", "iso-ir-101", "iso8859-2", "iso88592", "iso_8859-2", "iso_8859-2:1987", "l2",
        "latin2"}},
      {cpWindows1250, {"cp1250", "windows-1250", "x-cp1250"}},
      {cpWindows1251, {"cp1251", "windows-1251", "x-cp1251"}},
      {cpWindows1252,
       {"ansi_x3.4-1968", "ascii", "cp1252", "cp819", "csisolatin1", "ibm819", "iso-8859-1", "iso-ir-100", "iso8859-1",
        "iso88591", "iso_8859-1", "iso_8859-1:1987", "l1", "latin1", "us-ascii", "windows-1252", "x-cp1252"}},
      {cpWindows1253, {"cp1253", "windows-1253", "x-cp1253"}},
      // GBK: decoded with GB 18030's decoder, which reads GBK's bytes alike.
      {cpGB18030,
       {"chinese", "csgb2312", "csiso58gb231280", "gb2312", "gb_2312", "gb_2312-80", "gbk", "iso-ir-58", "x-gbk"}},
      {cpGB18030, {"gb18030"}},
      {cpUTF16BE, {"unicodefffe", "utf-16be"}},
      {cpUTF16LE, {"csunicode", "iso-10646-ucs-2", "ucs-2", "unicode", "unicodefeff", "utf-16", "utf-16le"}},
  };
  // What the charset registry, and so XML's tools, read these labels as.
  const std::set<std::string> latin1 = {"cp819",           "csisolatin1", "ibm819",   "iso-8859-1",
                                        "iso-ir-100",      "iso8859-1",   "iso88591", "iso_8859-1",
                                        "iso_8859-1:1987", "l1",          "latin1"};
  const std::set<std::string> ascii = {"ansi_x3.4-1968", "ascii", "us-ascii"};
  // GBK's own labels name GBK there, whose single byte 0x80 is the euro sign,
  // and the x-cp labels ICU's IBM pages, which read the bytes the Windows
  // page leaves undefined as the characters of the same number.
  const std::set<std::string> gbk = {"gbk", "x-gbk"};
  const std::map<std::string, int32_t> ibm = {
      {"x-cp1250", cpIBM5346}, {"x-cp1251", cpIBM5347}, {"x-cp1252", cpIBM5348}, {"x-cp1253", cpIBM5349}};
  for (const Encoding& e : standard) {
    for (const char* label : e.labels) {
      EXPECT_EQ(CodePageOfEncodingLabel(label, true), e.id) << label;
      const int32_t named = latin1.count(label)  ? cpISO88591
                            : ascii.count(label) ? cpASCII
                            : gbk.count(label)   ? cpGBK
                            : ibm.count(label)   ? ibm.at(label)
                                                 : e.id;
      EXPECT_EQ(CodePageOfEncodingLabel(label, false), named) << label;
      // Labels are compared after ASCII white space is cut off both ends and
      // ASCII letters are lower-cased.
      std::string upper = label;
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      EXPECT_EQ(CodePageOfEncodingLabel(" \t\n\f\r" + upper + "\r\n ", true), e.id) << label;
    }
  }
  // Names of the program's other code pages, of encodings it does not have,
  // its own name forms and near misses are no labels.
  for (const char* other : {"",
                            " ",
                            "utf-32",
                            "utf-32le",
                            "utf-32be",
                            "utf-7",
                            "utf-1",
                            "scsu",
                            "bocu-1",
                            "utf-ebcdic",
                            "iso-8859-15",
                            "windows-1254",
                            "cp1254",
                            "shift_jis",
                            "big5",
                            "x-user-defined",
                            "replacement",
                            "win1252",
                            "windows1252",
                            "latin-1",
                            "iso-8859-2:1987",
                            "cp 1252",
                            "\vcp1252",
                            "utf-8\v",
                            "gb-18030",
                            "auto",
                            "binary",
                            "keep"}) {
    EXPECT_EQ(CodePageOfEncodingLabel(other, true), -1) << other;
    EXPECT_EQ(CodePageOfEncodingLabel(other, false), -1) << other;
  }
}

// An XML declaration's name as xmllint reads it through iconv and ICU: every
// label of the table above in its named sense, whatever its case, its
// separators "-", "_" and "." and the zeros ICU passes over, and the other
// names iconv, ICU and libxml2 give the program's code pages, its own short
// names among them.
TEST(CodePageNames, XmlEncodingNamesAreReadAsXmllintReadsThem) {
  const std::pair<const char*, int32_t> named[] = {
      {"windows-1252", cpWindows1252},
      {"windows1252", cpWindows1252},
      {"windows_1252", cpWindows1252},
      {"WINDOWS.1252", cpWindows1252},
      {"MS-ANSI", cpWindows1252},
      {"ms_ansi", cpWindows1252},
      {"CP-1250", cpWindows1250},
      {"MS-EE", cpWindows1250},
      {"MS-CYRL", cpWindows1251},
      {"MS-GREEK", cpWindows1253},
      {"latin1", cpISO88591},
      {"LATIN-1", cpISO88591},
      {"ISO_8859_1", cpISO88591},
      {"us_ascii", cpASCII},
      {"ISO8859_2", cpISO88592},
      {"LATIN-2", cpISO88592},
      {"ISO-LATIN-2", cpISO88592},
      {" iso-latin-2\t", cpISO88592},
      {"GB-18030", cpGB18030},
      {"gb_18030", cpGB18030},
      {"EUC-CN", cpGB18030},
      {"EUCCN", cpGB18030},
      {"CN-GB", cpGB18030},
      {"ibm-1392", cpGB18030},
      {"windows-54936", cpGB18030},
      {"UTF_8", cpUTF8},
      // iconv's and ICU's names of GBK, which reads a single byte 0x80 as €.
      {"GBK", cpGBK},
      {"x-gbk", cpGBK},
      {"CP936", cpGBK},
      {"MS936", cpGBK},
      {"WINDOWS-936", cpGBK},
      {"GB13000", cpGBK},
      {"windows-936-2000", cpGBK},
      {"ibm-1386", cpGBK},
      {"ibm-1386_P100-2001", cpGBK},
      {"cp1386", cpGBK},
      // iconv's IBM and OSF names of the ISO pages, ICU's and libxml2's.
      {"CP912", cpISO88592},
      {"IBM912", cpISO88592},
      {"ibm-912", cpISO88592},
      {"ibm-912_P100-1995", cpISO88592},
      {"windows-28592", cpISO88592},
      {"OSF00010002", cpISO88592},
      {"OSF00010001", cpISO88591},
      {"ISO-LATIN-1", cpISO88591},
      {"ibm-819", cpISO88591},
      // ICU's IBM pages of the Windows pages with the euro sign, under ICU's
      // names and iconv's, and the x-cp labels, which ICU reads.
      {"ibm-5346", cpIBM5346},
      {"ibm-5346_P100-1998", cpIBM5346},
      {"x-cp1250", cpIBM5346},
      {"ibm-5347", cpIBM5347},
      {"IBM-5347", cpIBM5347},
      {"ibm-5347_P100-1998", cpIBM5347},
      {"CP5347", cpIBM5347},
      {"CSIBM5347", cpIBM5347},
      {"IBM5347", cpIBM5347},
      {"ANSI1251", cpIBM5347},
      {"x-cp1251", cpIBM5347},
      {"ibm-5348_P100-1997", cpIBM5348},
      {"X-CP1252", cpIBM5348},
      {"ibm-5349", cpIBM5349},
      {"x-cp1253", cpIBM5349},
      // iconv's own names of the Windows pages stay those pages.
      {"CP1251", cpWindows1251},
      {"windows-1251", cpWindows1251},
      // ICU passes over a 0 before a digit where no digit stands before it.
      {"cp0912", cpISO88592},
      {"cp00819", cpISO88591},
      {"iso-8859-02", cpISO88592},
      {"latin02", cpISO88592},
      {"cp01252", cpWindows1252},
      {"cp0936", cpGBK},
  };
  for (const auto& [label, id] : named) EXPECT_EQ(CodePageOfXMLEncodingLabel(label), id) << label;
  // The program's own short name of each page it can write with a
  // declaration names that page.
  for (int32_t cp : {cpISO88591, cpISO88592, cpWindows1250, cpWindows1251, cpWindows1252, cpWindows1253, cpGB18030})
    EXPECT_EQ(CodePageOfXMLEncodingLabel(CodePageToStr(cp, false)), cp) << cp;
  // Names with a blank, names of pages the program does not have, and the
  // settings' own forms, which iconv does not know, name nothing.
  for (const char* other : {"", " ", "-", "WINDOWS 1252", "WIN1252", "win-1250", "latin 2", "windows-1254",
                            "iso-8859-15", "x-user-defined", "utf8bom", "auto"})
    EXPECT_EQ(CodePageOfXMLEncodingLabel(other), -1) << other;
  // ICU's IBM pages without the euro sign and its GB2312 that keeps 0x80 and
  // 0x81 as they are are other pages; a 0 after a digit, or at the end,
  // counts.
  for (const char* other : {"ibm-1250", "ibm-1252_P100-2000", "ibm-1383", "hp15CN", "cp9120", "cp9012", "latin20",
                            "iso-8859-20", "windows-9360"})
    EXPECT_EQ(CodePageOfXMLEncodingLabel(other), -1) << other;
}

TEST(CodePageNames, AvailableList) {
  EXPECT_EQ(CodePagesAvailable(),
            (TIntArray{cpASCII, cpISO88591, cpISO88592, cpWindows1250, cpWindows1251, cpWindows1252, cpWindows1253,
                       cpUTF7, cpUTF8, cpUTF16LE, cpUTF16BE, cpUTF32LE, cpUTF32BE}));
}

TEST(UTF7, RFCVectors) {
  struct Case {
    const char* text;
    const char* utf7;
  } cases[] = {
      {"A\u2262\u0391.", "A+ImIDkQ."},
      {"Hi Mom -\u263A-!", "Hi Mom -+Jjo--!"},
      {"\u65E5\u672C\u8A9E", "+ZeVnLIqe"},
      {"a+b", "a+-b"},
      {"+", "+-"},
      {"", ""},
      {"Item 3 is \u00A31.", "Item 3 is +AKM-1."},
      {"a\u00E9", "a+AOk"},    // a run at the end stays open
      {"\u00E9-", "+AOk--"},   // "-" after a run needs the closing "-"
      {"\u00E9 x", "+AOk x"},  // a blank ends the run by itself
      {"~\\", "+AH4AXA"},      // neither is in the direct sets
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UTF7(c.text), c.utf7) << c.text;
    EXPECT_EQ(FromUTF7(c.utf7), c.text) << c.utf7;
  }
}

TEST(UTF7, DecoderIsLenient) {
  EXPECT_EQ(FromUTF7("+-"), "+");
  EXPECT_EQ(FromUTF7("a+-b+-"), "a+b+");
  EXPECT_EQ(FromUTF7("+"), "");
  EXPECT_EQ(FromUTF7("x+-"), "x+");
  EXPECT_EQ(FromUTF7("+ZeVnLIqe-x"), "\u65E5\u672C\u8A9Ex");
  EXPECT_EQ(FromUTF7("+A-b"), "b");  // too few bits for a unit: nothing
  EXPECT_EQ(FromUTF7("+AOk.x"), "\u00E9.x");
  // Bytes that UTF-7 never holds do not pass through as broken UTF-8.
  EXPECT_EQ(FromUTF7("a\xE9z"), "a\uFFFDz");
}

TEST(UTF7, CharactersBeyondTheBMPRoundTrip) {
  for (const char* text : {"\U0001F60A", "x\U0001D11Ey", "\U0010FFFF\U00010000\U00010001"}) {
    std::string encoded = UTF7(text);
    EXPECT_EQ(FromUTF7(encoded), text);
    EXPECT_EQ(UTF8ToCodePageBytes(text, cpUTF7), encoded);
    EXPECT_EQ(CodePageBytesToUTF8(encoded, cpUTF7), text);
  }
  EXPECT_EQ(UTF7("\U0001F600"), "+2D3eAA");
}

TEST(UTF7, EverySixteenBitUnitRoundTrips) {
  std::u16string all;
  for (char32_t u = 0; u < 0x10000; ++u) all.push_back(static_cast<char16_t>(u));
  EXPECT_EQ(UTF7ToWideString(WideStringToUTF7(all)), all);
}

TEST(CodePageHelpers, SmallConversions) {
  EXPECT_EQ(Latin1BytesToUTF8(std::string("\x80\x41\x00", 3)), "\u20ACA");
  EXPECT_EQ(Latin1BytesToUTF8("\x81\x8D\x8F\x90\x9D"), "\u0081\u008D\u008F\u0090\u009D");
  EXPECT_EQ(Latin1BytesToUTF8("\x9F\xA0\xFF"), "\u0178\u00A0\u00FF");
  EXPECT_EQ(ConvertFromUTF32(0x110000), u"?");
  EXPECT_EQ(ConvertFromUTF32(0xD800), u"?");
  EXPECT_EQ(ConvertFromUTF32(0xDFFF), u"?");
  EXPECT_EQ(ConvertFromUTF32(0x41), u"A");
  EXPECT_EQ(ConvertFromUTF32(0x1F60A), u"\U0001F60A");
  EXPECT_EQ(HiByte(0x12AB), 0x12);
  EXPECT_EQ(LoByte(0x12AB), 0xAB);
  std::u16string units{u'A', 0, 0x1234};
  StrSwapByteOrder(units);
  EXPECT_EQ(units, (std::u16string{0x4100, 0, 0x3412}));
}

TEST(CodePageConversion, NulInsideUTF16AndUTF32TextIsKept) {
  const std::string text("a\0b\0", 4);
  struct Case {
    int32_t cp;
    std::string bytes;
  } cases[] = {
      {cpUTF16LE, std::string("a\0\0\0b\0\0\0", 8)},
      {cpUTF16BE, std::string("\0a\0\0\0b\0\0", 8)},
      {cpUTF32LE, std::string("a\0\0\0\0\0\0\0b\0\0\0\0\0\0\0", 16)},
      {cpUTF32BE, std::string("\0\0\0a\0\0\0\0\0\0\0b\0\0\0\0", 16)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UTF8ToCodePageBytes(text, c.cp), c.bytes) << c.cp;
    EXPECT_EQ(CodePageBytesToUTF8(c.bytes, c.cp), text) << c.cp;
  }
}

TEST(CodePageConversion, AsciiWritesOneQuestionMarkPerCharacter) {
  EXPECT_EQ(UTF8ToCodePageBytes("Gr\u00FC\u00DFe", cpASCII), "Gr??e");
  EXPECT_EQ(UTF8ToCodePageBytes("\u65E5\U0001F60A!", cpASCII),
            "?"
            "?!");
  EXPECT_EQ(UTF8ToCodePageBytes("Gr\u00FC\u00DFe \u20AC", cpWindows1252),
            "Gr\xFC\xDF"
            "e \x80");
  EXPECT_EQ(UTF8ToCodePageBytes("\u65E5x\U0001F60A", cpWindows1252), "?x?");
}

// The count of characters a save writes as "?" agrees with the "?" the
// conversion writes, for every kind of code page.
TEST(CodePageConversion, CountsTheCharactersTheCodePageCannotHold) {
  const struct {
    const char* Text;
    int32_t CodePage;
    int64_t NotHeld;
  } kCases[] = {
      {"k\u00E4\u65E5\u672Cm\u00FC", cpISO88591, 2},
      {"k\u00E4\u65E5\u672Cm\u00FC", cpASCII, 4},
      {"k\u00E4\u65E5\u672Cm\u00FC", cpUTF8, 0},
      {"k\u00E4\u65E5\u672Cm\u00FC", cpUTF16LE, 0},
      {"k\u00E4\u65E5\u672Cm\u00FC", cpUTF7, 0},
      {"Gr\u00FC\u00DFe \u20AC\U0001F60A", cpWindows1252, 1},
      {"Gr\u00FC\u00DFe \u20AC\U0001F60A", cpISO88591, 2},
      {"\u0416\u00E4", cpWindows1251, 1},
      {"a?b", cpISO88591, 0},
      {"", cpASCII, 0},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(CharsNotInCodePage(c.Text, c.CodePage), c.NotHeld) << c.Text << " in " << c.CodePage;
    if (c.CodePage == cpASCII || c.CodePage == cpISO88591 || c.CodePage == cpWindows1251 ||
        c.CodePage == cpWindows1252) {
      const std::string bytes = UTF8ToCodePageBytes(c.Text, c.CodePage);
      const std::string_view original(c.Text);
      const auto marks =
          std::count(bytes.begin(), bytes.end(), '?') - std::count(original.begin(), original.end(), '?');
      EXPECT_EQ(marks, c.NotHeld) << c.Text << " in " << c.CodePage;
    }
  }
}

TEST(CodePageConversion, InvalidBytesNeverReachTheProgram) {
  // Text read as UTF-8 is repaired; undefined bytes of a code page read as U+FFFD.
  EXPECT_EQ(CodePageBytesToUTF8("\xEF\xBB\xBF"
                                "a\xE9z",
                                cpUTF8),
            "a\uFFFDz");
  EXPECT_EQ(CodePageBytesToUTF8("a\xC3\xA9", cpUTF8BOM), "a\u00E9");
  EXPECT_EQ(CodePageBytesToUTF8("\x81\x80", cpWindows1252), "\uFFFD\u20AC");
  EXPECT_TRUE(UTF8IsValid(CodePageBytesToUTF8("\xD8\x00\x41\x00", cpUTF16LE)));
  EXPECT_EQ(CodePageBytesToUTF8(std::string("\x00\xD8\x41\x00", 4), cpUTF16LE), "\uFFFDA");
  EXPECT_EQ(CodePageBytesToUTF8(std::string("\x00\x00\x11\x00\x41\x00\x00\x00", 8), cpUTF32LE), "?A");
  // An id without a conversion hands the bytes over unchanged.
  EXPECT_EQ(CodePageBytesToUTF8("a\xE9z", 6), "a\xE9z");
  EXPECT_EQ(UTF8ToCodePageBytes("a\xE9z", cpBinary), "a\xE9z");
}

TEST(CodePageConversion, GB18030IsDecodedThroughIconvWhenMarked) {
  EXPECT_EQ(CodePageBytesToUTF8("\x84\x31\x95\x33"
                                "\xD6\xD0\xCE\xC4"
                                "A",
                                cpGB18030),
            "\u4E2D\u6587A");
  EXPECT_EQ(CodePageBytesToUTF8("\x84\x31\x95\x33"
                                "\xD6",
                                cpGB18030),
            "\uFFFD");
  EXPECT_EQ(CodePageBytesToUTF8("\xD6\xD0\xCE\xC4"
                                "A",
                                cpGB18030),
            "\u4E2D\u6587A");
}

// Without a mark the bytes are GB 18030 wherever GB 18030 reads them, also
// where they happen to be UTF-8 too. Earlier versions wrote this id as UTF-8:
// such a text is taken as it stands where GB 18030 cannot read it, or after
// the UTF-8 mark.
TEST(CodePageConversion, GB18030WithoutMarkIsGB18030WhereverItReads) {
  const struct {
    const char* Bytes;
    const char* Text;
  } kCases[] = {
      // GB 18030 that is valid UTF-8 as well ("һ", "Ϊʲô", "涓枃A").
      {"\xD2\xBB", "\u4E00"},
      {"\xCE\xAA\xCA\xB2\xC3\xB4", "\u4E3A\u4EC0\u4E48"},
      {"\xE4\xB8\xAD\xE6\x96\x87"
       "A",
       "\u6D93\uE15F\u6783A"},
      // UTF-8 that GB 18030 cannot read: a lone last byte, a 0x80 lead byte,
      // a trail byte below 0x30.
      {"\u4E2D", "\u4E2D"},
      {"\u4E00\u4E8C\u4E09 caf\u00E9", "\u4E00\u4E8C\u4E09 caf\u00E9"},
      {"\u4E2D caf\u00E9", "\u4E2D caf\u00E9"},
      // The UTF-8 mark, and the GB 18030 one before a text that is UTF-8 too.
      {"\xEF\xBB\xBF\u4E2D\u6587A", "\u4E2D\u6587A"},
      {"\x84\x31\x95\x33\xD2\xBB", "\u4E00"},
      // Bytes that are neither: GB 18030 with its replacement character.
      {"a\xFF", "a\uFFFD"},
      {"plain ASCII\r\n", "plain ASCII\r\n"},
      {"", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(CodePageBytesToUTF8(c.Bytes, cpGB18030), c.Text) << c.Bytes;
}

// GBK, which XML declarations name, reads as GB 18030 but for its single
// byte 0x80, the euro sign, as iconv's GBK reads it; GB 18030 itself has no
// character there.
TEST(CodePageConversion, GBKReadsItsSingleByte0x80AsTheEuroSign) {
  const struct {
    const char* Bytes;
    const char* GBK;
    const char* GB18030;
  } kCases[] = {
      {"a\x80"
       "b",
       "a\u20AC"
       "b",
       "a\uFFFD"
       "b"},
      {"\x80\xD6\xD0\x80", "\u20AC\u4E2D\u20AC", "\uFFFD\u4E2D\uFFFD"},
      // A trail byte 0x80 belongs to its character.
      {"\x81\x80", "\u4E90", "\u4E90"},
      {"\xD6\xD0\xCE\xC4\xB2\xE2\xCA\xD4", "\u4E2D\u6587\u6D4B\u8BD5", "\u4E2D\u6587\u6D4B\u8BD5"},
      {"\xA2\xE3", "\u20AC", "\u20AC"},
      {"\x94\x39\xFC\x36", "\U0001F600", "\U0001F600"},
      {"a\xFF", "a\uFFFD", "a\uFFFD"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(CodePageBytesToUTF8(c.Bytes, cpGBK), c.GBK) << c.Bytes;
    EXPECT_EQ(CodePageBytesToUTF8(c.Bytes, cpGB18030), c.GB18030) << c.Bytes;
  }
}

// ICU's IBM pages of the Windows pages read the bytes the Windows page leaves
// undefined as the characters of the same number, as xmllint reads them under
// those pages' names; every other byte as the Windows page, which itself
// keeps U+FFFD there. The Greek page's 0xD2 and 0xFF stay undefined in both.
TEST(CodePageConversion, IBMPagesReadTheWindowsPagesUndefinedBytesAsTheirNumbers) {
  const struct {
    int32_t IBM, Windows;
    std::string Bytes;
    const char *AsIBM, *AsWindows;
  } kCases[] = {
      {cpIBM5346, cpWindows1250, "\x81\x83\x88\x90\x98 \x80\x8A\xB9",
       "\u0081\u0083\u0088\u0090\u0098 \u20AC\u0160\u0105", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD \u20AC\u0160\u0105"},
      {cpIBM5347, cpWindows1251, "\x98 \xCF\xF0\x88\x80", "\u0098 \u041F\u0440\u20AC\u0402",
       "\uFFFD \u041F\u0440\u20AC\u0402"},
      {cpIBM5348, cpWindows1252, "\x81\x8D\x8F\x90\x9D \x93\x80\xFF",
       "\u0081\u008D\u008F\u0090\u009D \u201C\u20AC\u00FF", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD \u201C\u20AC\u00FF"},
      {cpIBM5349, cpWindows1253, "\x81\x9F\xAA \xC1\xD2\xFF", "\u0081\u009F\u00AA \u0391\uFFFD\uFFFD",
       "\uFFFD\uFFFD\uFFFD \u0391\uFFFD\uFFFD"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.IBM);
    EXPECT_EQ(CodePageBytesToUTF8(c.Bytes, c.IBM), c.AsIBM);
    EXPECT_EQ(CodePageBytesToUTF8(c.Bytes, c.Windows), c.AsWindows);
    // A large file is read in pieces, byte by byte alike.
    ASSERT_TRUE(TCodePageDecoder::DecodesInPieces(c.IBM));
    TCodePageDecoder decoder(c.IBM);
    std::string pieces;
    for (char b : c.Bytes) decoder.Feed(std::string_view(&b, 1), pieces);
    decoder.Finish(pieces);
    EXPECT_EQ(pieces, c.AsIBM);
  }
}

// Writing converts every character, those beyond U+FFFF included; a byte
// that is no UTF-8 stands for U+FFFD.
TEST(CodePageConversion, GB18030IsWrittenAsGB18030) {
  EXPECT_EQ(UTF8ToCodePageBytes("\u4E2D\u6587A", cpGB18030),
            "\xD6\xD0\xCE\xC4"
            "A");
  EXPECT_EQ(UTF8ToCodePageBytes("\u00E9\U0001F600", cpGB18030), "\xA8\xA6\x94\x39\xFC\x36");
  EXPECT_EQ(UTF8ToCodePageBytes("a\xFF", cpGB18030), "a\x84\x31\xA4\x37");
  EXPECT_EQ(CodePageBOM(cpGB18030), "\x84\x31\x95\x33");
  EXPECT_EQ(CharsNotInCodePage("\U0001F600", cpGB18030), 0);
}

TEST(UTF7, EndsInRun) {
  struct Case {
    const char* text;
    bool inRun;
  } cases[] = {
      {"", false},     {"abc", false}, {"+AOk", true},   {"+AOk-", false},   {"+AOk x", false}, {"a+-", false},
      {"a+-b", false}, {"+", true},    {"+-+AOk", true}, {"+AOk+AOk", true}, {"+AOk.", false},  {"x+ZeVnLIqe", true},
  };
  for (const auto& c : cases) EXPECT_EQ(UTF7EndsInRun(c.text), c.inRun) << c.text;
}

TEST(CodePageConversion, SingleByteTables) {
  struct Case {
    int32_t cp;
    std::string text, bytes;
  } cases[] = {
      {cpISO88591, "\u00E9\u00FF\u0080", "\xE9\xFF\x80"},    {cpISO88592, "\u0105\u0142\u017C", "\xB1\xB3\xBF"},
      {cpWindows1250, "\u0161\u20AC\u0105", "\x9A\x80\xB9"}, {cpWindows1251, "\u0416\u0451", "\xC6\xB8"},
      {cpWindows1252, "\u0153\u2122\u00FF", "\x9C\x99\xFF"}, {cpWindows1253, "\u03A9\u03AC", "\xD9\xDC"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UTF8ToCodePageBytes(c.text, c.cp), c.bytes) << c.cp;
    EXPECT_EQ(CodePageBytesToUTF8(c.bytes, c.cp), c.text) << c.cp;
  }
}

TEST(CodePageConversion, UnicodeDecoderTakesAnySplit) {
  const std::string text = "a\U0001F60A\u00E9\u65E5z";
  for (int32_t cp : {cpUTF16LE, cpUTF16BE, cpUTF32LE, cpUTF32BE}) {
    // A stray odd byte at the end is not part of the text.
    const std::string bytes = UTF8ToCodePageBytes(text, cp) + "\x01";
    for (size_t cut1 = 0; cut1 <= bytes.size(); ++cut1) {
      for (size_t cut2 = cut1; cut2 <= bytes.size(); ++cut2) {
        TCodePageDecoder d(cp);
        std::string out;
        d.Feed(std::string_view(bytes).substr(0, cut1), out);
        d.Feed(std::string_view(bytes).substr(cut1, cut2 - cut1), out);
        d.Feed(std::string_view(bytes).substr(cut2), out);
        d.Finish(out);
        ASSERT_EQ(out, text) << cp << " " << cut1 << " " << cut2;
        ASSERT_LE(out.size(), d.MaxOutputSize(bytes.size()));
      }
    }
  }
  // A high surrogate with nothing after it.
  TCodePageDecoder d(cpUTF16LE);
  std::string out;
  d.Feed(std::string("A\0\x3D\xD8", 4), out);
  d.Finish(out);
  EXPECT_EQ(out, "A\uFFFD");
}

TEST(CodePageDetection, PiecesGiveTheSameResultAsTheWhole) {
  std::string late(760, 'a');
  late[751] = '\xE9';
  std::string lateUTF8(760, 'a');
  lateUTF8.replace(752, 3, "\xE2\x82\xAC");
  const std::string samples[] = {
      "",
      "\xFF",
      "\xFF\xFE",
      std::string("\xFF\xFE\x00\x00", 4),
      "+/v8-",
      "caf\xC3\xA9!",
      "caf\xC3",
      "caf\xE9",
      "x\xF0\x9F\x98\x8A",
      std::string("H\0i\0", 4),
      std::string("\0\0\0H", 4),
      late,
      lateUTF8,
      late + std::string("b\0c\0", 4),
      "\xEF\xBB\xBFz",
      "a\xF8z",
      "12345678\xC3\xA9"
      "12345678",
  };
  for (const auto& bytes : samples) {
    bool wholeBOM = false;
    const int32_t whole = DetectCodePage(bytes, wholeBOM);
    for (size_t cut = 0; cut <= bytes.size(); ++cut) {
      TCodePageDetector d;
      d.Feed(std::string_view(bytes).substr(0, cut));
      const bool decidedEarly = d.Decided();
      bool earlyBOM = false;
      const int32_t early = d.Result(earlyBOM);
      d.Feed(std::string_view(bytes).substr(cut));
      bool bom = false;
      EXPECT_EQ(d.Result(bom), whole) << cut;
      EXPECT_EQ(bom, wholeBOM) << cut;
      if (decidedEarly) {
        EXPECT_EQ(early, whole) << cut;
      }
    }
  }
}
