#include "foundation/code_pages.h"
#include "foundation/letter_case.h"
#include "foundation/str_transform.h"

namespace {

// --- Names ------------------------------------------------------------------

struct CodePageNames {
  int32_t id;
  const char* longName;
  const char* shortName;
  const char* strID;
  const char* isoName;
};

constexpr CodePageNames kNames[] = {
    {0, "ASCII (7 BIT)", "ASCII", "ascii", "US-ASCII"},
    {2, "Auto Detect", "AUTO", "auto", "AUTO"},
    {3, "Keep", "KEEP", "keep", "KEEP"},
    {5, "BINARY", "BINARY", "binary", "BINARY"},
    {100, "UTF-1", "UTF-1", "utf1", "UTF-1"},
    {101, "SCSU", "SCSU", "scsu", "SCSU"},
    {102, "BOCU-1", "BOCU-1", "bocu1", "BOCU-1"},
    {103, "UTF-EBCDIC", "UTF-EBCDIC", "utf-ebcdic", "UTF-EBCDIC"},
    {1200, "UTF-16 Little Endian", "UTF-16 LE", "utf16le", "UTF-16LE"},
    {1201, "UTF-16 Big Endian", "UTF-16 BE", "utf16be", "UTF-16BE"},
    {1250, "WINDOWS-1250 (Central European)", "WINDOWS-1250", "win1250", "WIN-1250"},
    {1251, "WINDOWS-1251 (Cyrillic)", "WINDOWS-1251", "win1251", "WIN-1251"},
    {1252, "WINDOWS-1252 (Western European)", "WINDOWS-1252", "win1252", "WIN-1252"},
    {1253, "WINDOWS-1253 (Greek)", "WINDOWS-1253", "win1253", "WIN-1253"},
    {12000, "UTF-32 Little Endian", "UTF-32 LE", "utf32le", "UTF-32LE"},
    {12001, "UTF-32 Big Endian", "UTF-32 BE", "utf32be", "UTF-32BE"},
    {54936, "GB-18030", "GB-18030", "gb18030", "GB-18030"},
    {64999, "UTF-7 ANSI", "UTF-7 ANSI", "utf7", "UTF-7"},
    {65000, "UTF-7", "UTF-7", "utf7", "UTF-7"},
    {65001, "UTF-8", "UTF-8", "utf8", "UTF-8"},
    {65002, "UTF-8 BOM", "UTF-8 BOM", "utf8", "UTF-8"},
    {88591, "LATIN-1 (ISO 8859-1)", "LATIN-1", "latin1", "ISO-8859-1"},
    {88592, "LATIN-2 (ISO 8859-2)", "LATIN-2", "latin2", "ISO-8859-2"},
};
constexpr CodePageNames kUnknown = {-1, "Unknown", "UNKOWN", "unknown", "UNKOWN"};

const CodePageNames& NamesOf(int32_t cp) {
  for (const auto& n : kNames)
    if (n.id == cp) return n;
  return kUnknown;
}

// The comparison forms of StrToCodePage; the first equal entry wins.
struct NameToId {
  const char* name;
  int32_t id;
};
constexpr NameToId kNameToId[] = {
    {"UTF8", 65001},
    {"ASCII", 0},
    {"ASCII7BIT", 0},
    {"USASCII", 0},
    {"LATIN1", 88591},
    {"LATIN2", 88592},
    {"LATIN1ISO88591", 88591},
    {"LATIN2ISO88592", 88592},
    {"WINDOWS1250", 1250},
    {"WINDOWS1251", 1251},
    {"WINDOWS1252", 1252},
    {"WINDOWS1253", 1253},
    {"WIN1250", 1250},
    {"WIN1251", 1251},
    {"WIN1252", 1252},
    {"WIN1253", 1253},
    {"ISO88591", 88591},
    {"ISO88592", 88592},
    {"UTF7", 65000},
    {"UTF16LE", 1200},
    {"UTF16BE", 1201},
    {"UTF32LE", 12000},
    {"UTF32BE", 12001},
    {"UTF16LITTLEENDIAN", 1200},
    {"UTF16BIGENDIAN", 1201},
    {"UTF32LITTLEENDIAN", 12000},
    {"UTF32BIGENDIAN", 12001},
    {"UTF7ANSI", 64999},
    {"UTF8BOM", 65002},
    {"WINDOWS1250CENTRALEUROPEAN", 1250},
    {"WINDOWS1251CYRILLIC", 1251},
    {"WINDOWS1252WESTERNEUROPEAN", 1252},
    {"WINDOWS1253GREEK", 1253},
    {"AUTODETECT", 2},
    {"AUTO", 2},
    {"KEEP", 3},
    {"BINARY", 5},
    {"UTF1", 100},
    {"SCSU", 101},
    {"BOCU1", 102},
    {"UTFEBCDIC", 103},
    {"GB18030", 54936},
};

// The labels of the WHATWG Encoding Standard for the encodings the program
// has, with the encoding each names there. The standard reads the Latin-1
// and ASCII labels as windows-1252 and decodes GBK with GB 18030's decoder;
// named keeps what the charset registry (and so XML's tools) reads those
// labels as: GBK's labels name GBK there, with its single byte 0x80, and the
// x-cp labels ICU's IBM pages of the Windows pages.
struct EncodingLabel {
  const char* label;
  int32_t id;
  int32_t named;
};
constexpr EncodingLabel kEncodingLabels[] = {
    {"unicode-1-1-utf-8", cpUTF8, cpUTF8},
    {"unicode11utf8", cpUTF8, cpUTF8},
    {"unicode20utf8", cpUTF8, cpUTF8},
    {"utf-8", cpUTF8, cpUTF8},
    {"utf8", cpUTF8, cpUTF8},
    {"x-unicode20utf8", cpUTF8, cpUTF8},
    {"csisolatin2", cpISO88592, cpISO88592},
    {"iso-8859-2", cpISO88592, cpISO88592},
    {"iso-ir-101", cpISO88592, cpISO88592},
    {"iso8859-2", cpISO88592, cpISO88592},
    {"iso88592", cpISO88592, cpISO88592},
    {"iso_8859-2", cpISO88592, cpISO88592},
    {"iso_8859-2:1987", cpISO88592, cpISO88592},
    {"l2", cpISO88592, cpISO88592},
    {"latin2", cpISO88592, cpISO88592},
    {"cp1250", cpWindows1250, cpWindows1250},
    {"windows-1250", cpWindows1250, cpWindows1250},
    {"x-cp1250", cpWindows1250, cpIBM5346},
    {"cp1251", cpWindows1251, cpWindows1251},
    {"windows-1251", cpWindows1251, cpWindows1251},
    {"x-cp1251", cpWindows1251, cpIBM5347},
    {"ansi_x3.4-1968", cpWindows1252, cpASCII},
    {"ascii", cpWindows1252, cpASCII},
    {"cp1252", cpWindows1252, cpWindows1252},
    {"cp819", cpWindows1252, cpISO88591},
    {"csisolatin1", cpWindows1252, cpISO88591},
    {"ibm819", cpWindows1252, cpISO88591},
    {"iso-8859-1", cpWindows1252, cpISO88591},
    {"iso-ir-100", cpWindows1252, cpISO88591},
    {"iso8859-1", cpWindows1252, cpISO88591},
    {"iso88591", cpWindows1252, cpISO88591},
    {"iso_8859-1", cpWindows1252, cpISO88591},
    {"iso_8859-1:1987", cpWindows1252, cpISO88591},
    {"l1", cpWindows1252, cpISO88591},
    {"latin1", cpWindows1252, cpISO88591},
    {"us-ascii", cpWindows1252, cpASCII},
    {"windows-1252", cpWindows1252, cpWindows1252},
    {"x-cp1252", cpWindows1252, cpIBM5348},
    {"cp1253", cpWindows1253, cpWindows1253},
    {"windows-1253", cpWindows1253, cpWindows1253},
    {"x-cp1253", cpWindows1253, cpIBM5349},
    {"chinese", cpGB18030, cpGB18030},
    {"csgb2312", cpGB18030, cpGB18030},
    {"csiso58gb231280", cpGB18030, cpGB18030},
    {"gb2312", cpGB18030, cpGB18030},
    {"gb_2312", cpGB18030, cpGB18030},
    {"gb_2312-80", cpGB18030, cpGB18030},
    {"gbk", cpGB18030, cpGBK},
    {"iso-ir-58", cpGB18030, cpGB18030},
    {"x-gbk", cpGB18030, cpGBK},
    {"gb18030", cpGB18030, cpGB18030},
    {"unicodefffe", cpUTF16BE, cpUTF16BE},
    {"utf-16be", cpUTF16BE, cpUTF16BE},
    {"csunicode", cpUTF16LE, cpUTF16LE},
    {"iso-10646-ucs-2", cpUTF16LE, cpUTF16LE},
    {"ucs-2", cpUTF16LE, cpUTF16LE},
    {"unicode", cpUTF16LE, cpUTF16LE},
    {"unicodefeff", cpUTF16LE, cpUTF16LE},
    {"utf-16", cpUTF16LE, cpUTF16LE},
    {"utf-16le", cpUTF16LE, cpUTF16LE},
};

// Names that XML's tools read beside those labels, for the code pages the
// program has: iconv's names (the Windows pages, ISO-8859-2's IBM and OSF
// names, GBK's), ICU's (its IBM numbers of the pages with the euro sign,
// windows-28592, windows-54936, …) and libxml2's own names of Latin-1 and
// Latin-2. ICU's names of the Windows pages (ibm-5346 to ibm-5349, ANSI1251
// and the x-cp labels above) and iconv's IBM5347 (CP5347, CSIBM5347) read
// the bytes the Windows page leaves undefined as the characters of the same
// number, where iconv's names of the Windows pages themselves fail. The
// program's own short names (LATIN-2, GB-18030) differ from labels only in
// their separators, which do not count for these tools. GB2312's names stay
// with GB 18030's decoder, which reads GB2312's bytes. ICU's IBM pages
// without the euro sign (ibm-1250, ibm-1252, …) are no program's page, and
// so are the ICU names of GB2312 whose bytes 0x80 and 0x81 stand for
// themselves (ibm-1383, hp15CN, …).
struct XMLEncodingName {
  const char* name;
  int32_t id;
};
constexpr XMLEncodingName kXMLEncodingNames[] = {
    {"ms-ansi", cpWindows1252},
    {"ibm-5348", cpIBM5348},
    {"ibm-5348_p100-1997", cpIBM5348},
    {"ms-cyrl", cpWindows1251},
    {"ibm-5347", cpIBM5347},
    {"ibm-5347_p100-1998", cpIBM5347},
    {"cp5347", cpIBM5347},
    {"csibm5347", cpIBM5347},
    {"ansi1251", cpIBM5347},
    {"ms-ee", cpWindows1250},
    {"ibm-5346", cpIBM5346},
    {"ibm-5346_p100-1998", cpIBM5346},
    {"ms-greek", cpWindows1253},
    {"ibm-5349", cpIBM5349},
    {"ibm-5349_p100-1998", cpIBM5349},
    {"iso-latin-1", cpISO88591},
    {"osf00010001", cpISO88591},
    {"iso-latin-2", cpISO88592},
    {"ibm912", cpISO88592},
    {"cp912", cpISO88592},
    {"ibm-912_p100-1995", cpISO88592},
    {"osf00010002", cpISO88592},
    {"windows-28592", cpISO88592},
    {"cp936", cpGBK},
    {"ms936", cpGBK},
    {"windows-936", cpGBK},
    {"windows-936-2000", cpGBK},
    {"gb13000", cpGBK},
    {"ibm-1386", cpGBK},
    {"ibm-1386_p100-2001", cpGBK},
    {"cp1386", cpGBK},
    {"ibm-1392", cpGB18030},
    {"windows-54936", cpGB18030},
    {"euc-cn", cpGB18030},
    {"cn-gb", cpGB18030},
};

// A name as ICU compares it: ASCII letters lower-cased, the separators "-",
// "_" and "." left out, and a 0 left out where a digit follows it and none
// stands right before it ("cp0912" is "cp912", "iso-8859-02" "iso-8859-2").
std::string NameComparisonKey(std::string_view name) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::string key;
  key.reserve(name.size());
  bool afterDigit = false;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '-' || c == '_' || c == '.') {
      afterDigit = false;
      continue;
    }
    if (c == '0' && !afterDigit && i + 1 < name.size() && isDigit(name[i + 1])) continue;
    if (isDigit(c)) {
      afterDigit = afterDigit || c != '0';
    } else {
      afterDigit = false;
    }
    key.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return key;
}

// The label with ASCII white space cut off both ends; false for none left.
bool TrimmedLabel(std::string_view label, std::string_view& trimmed) {
  constexpr std::string_view kBlanks = "\t\n\f\r ";
  const size_t first = label.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return false;
  trimmed = label.substr(first, label.find_last_not_of(kBlanks) - first + 1);
  return true;
}

}  // namespace

std::string CodePageToStr(int32_t codePage, bool longForm) {
  const auto& n = NamesOf(codePage);
  return longForm ? n.longName : n.shortName;
}

std::string CodePageToStrID(int32_t codePage) { return NamesOf(codePage).strID; }

std::string CodePageToISOStr(int32_t codePage, bool upperCase, bool hyphens) {
  std::string out;
  for (const char* p = NamesOf(codePage).isoName; *p; ++p) {
    char c = *p;
    if (!hyphens && c == '-') continue;
    if (!upperCase && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    out.push_back(c);
  }
  return out;
}

int32_t StrToCodePage(std::string_view name) {
  std::string key;
  for (char c : Trim(name)) {
    if (c == ' ' || c == '-' || c == '_' || c == '(' || c == ')') continue;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    key.push_back(c);
  }
  for (const auto& e : kNameToId)
    if (key == e.name) return e.id;
  return cpUTF8;
}

TIntArray CodePagesAvailable() {
  return {cpASCII, cpISO88591, cpISO88592, cpWindows1250, cpWindows1251, cpWindows1252, cpWindows1253,
          cpUTF7,  cpUTF8,     cpUTF16LE,  cpUTF16BE,     cpUTF32LE,     cpUTF32BE};
}

int32_t CodePageOfEncodingLabel(std::string_view label, bool latin1AsWindows1252) {
  std::string_view trimmed;
  if (!TrimmedLabel(label, trimmed)) return -1;
  const std::string key = ASCIILowerCase(trimmed);
  for (const auto& e : kEncodingLabels)
    if (key == e.label) return latin1AsWindows1252 ? e.id : e.named;
  return -1;
}

int32_t CodePageOfXMLEncodingLabel(std::string_view label) {
  std::string_view trimmed;
  if (!TrimmedLabel(label, trimmed)) return -1;
  const std::string key = NameComparisonKey(trimmed);
  if (key.empty()) return -1;
  for (const auto& e : kEncodingLabels)
    if (key == NameComparisonKey(e.label)) return e.named;
  for (const auto& e : kXMLEncodingNames)
    if (key == NameComparisonKey(e.name)) return e.id;
  return -1;
}
