#include "fileinfo/document_info.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "fileinfo/buffered_stream.h"
#include "fileinfo/markup_tree.h"
#include "fileinfo/pdf_info.h"
#include "fileinfo/reader_errors.h"
#include "fileinfo/zip_extractor.h"
#include "foundation/code_pages.h"
#include "foundation/number_format.h"
#include "foundation/paths.h"
#include "foundation/text_files.h"
#include "foundation/utf8.h"

namespace {

// How much of a document a reader scans between two looks at the stop request.
constexpr size_t kStopCheckPiece = size_t{4} << 20;

bool IsExistingFile(const std::string& name) {
  std::error_code ec;
  return !name.empty() && std::filesystem::exists(name, ec) && !std::filesystem::is_directory(name, ec);
}

std::string UpperASCII(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string Trimmed(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
  return std::string(s.substr(b, e - b));
}

// The text of the first element with that name, trimmed, its character
// references decoded and CDATA sections taken as written.
std::string ElementText(const TDocDOM& dom, std::string_view tag) {
  const TDOMNode* node = dom.GetFirstNodeWithTagName(tag);
  return node ? Trimmed(node->TextContent()) : std::string();
}

// A package part parsed for the few elements a reader takes from it: the
// rest of the part costs no nodes, however large or deeply nested it is.
void LoadPart(TDocDOM& dom, std::string_view text, std::vector<std::string> elements) {
  dom.KeptTagNames = std::move(elements);
  dom.LoadFromString(text);
}

// HTML's title: its text with runs of white space taken as one blank.
std::string CollapsedWhiteSpace(std::string_view text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

bool EqualsIgnoringASCIICase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && UpperASCII(std::string(a)) == UpperASCII(std::string(b));
}

// An RTF time group ("yr2024\mo5\dy17\hr9\min30"): its fields as the
// normalised date and time, "" when a field is out of range.
std::string RTFDateTime(std::string_view group) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  bool any = false;
  size_t i = 0;
  while (i < group.size()) {
    size_t j = i;
    while (j < group.size() && std::isalpha(static_cast<unsigned char>(group[j]))) ++j;
    const std::string_view word = group.substr(i, j - i);
    size_t k = j;
    if (k < group.size() && group[k] == '-') ++k;
    while (k < group.size() && std::isdigit(static_cast<unsigned char>(group[k]))) ++k;
    int32_t value = 0;
    if (k > j && TryStrToInt(group.substr(j, k - j), value)) {
      int* field = word == "yr"    ? &year
                   : word == "mo"  ? &month
                   : word == "dy"  ? &day
                   : word == "hr"  ? &hour
                   : word == "min" ? &minute
                   : word == "sec" ? &second
                                   : nullptr;
      if (field) {
        *field = value;
        any = true;
      }
    }
    i = std::max(k, j) + 1;
    while (i < group.size() && (group[i] == '\\' || group[i] == ' ')) ++i;
  }
  return any ? NormalDateTimeText(year, month, day, hour, minute, second) : std::string();
}

int32_t ElementNumber(const TDocDOM& dom, std::string_view tag) {
  return dom.GetInnerTextOfFirstNodeWithTagNameAsInt(tag, 0);
}

// The whole file as bytes, through the library's opener.
std::string LoadBytes(const std::string& fileName) { return ReadToEnd(*OpenStreamForReadingOrRaise(fileName)); }

int32_t EditingSeconds(int32_t minutes) {
  const int64_t s = int64_t{minutes} * 60;
  return s > INT32_MAX ? INT32_MAX : s < INT32_MIN ? INT32_MIN : static_cast<int32_t>(s);
}

// How many characters a reader without Unicode reads in place of each \uN
// (\ucN), scoped by groups as every RTF property is: a group starts with the
// value of the group around it, and its end restores that value.
class TRTFFallbackScope {
 public:
  explicit TRTFFallbackScope(int64_t length) : FOutermost(length) {}
  void Open() { ++FDepth; }
  // A group end may close groups opened before the text that was fed; their
  // values are not known, so the outermost one stands for them.
  void Close() {
    while (!FSet.empty() && FSet.back().first >= FDepth) FSet.pop_back();
    --FDepth;
  }
  void Set(int64_t length) {
    if (!FSet.empty() && FSet.back().first == FDepth)
      FSet.back().second = length;
    else
      FSet.emplace_back(FDepth, length);
  }
  int64_t Length() const { return FSet.empty() ? FOutermost : FSet.back().second; }
  // Follows the groups and \uc words of a piece of RTF.
  void Feed(std::string_view rtf);

 private:
  int64_t FOutermost;
  int64_t FDepth = 0;
  std::vector<std::pair<int64_t, int64_t>> FSet;  // depth and value, only where \uc stood
};

// A control word at text[i] ("\" and letters, then an optional signed number
// and a blank that belongs to it). Name stays empty for a control symbol.
struct TRTFControl {
  std::string_view Name;
  bool HasParameter = false;
  int64_t Parameter = 0;
  size_t End = 0;
};

TRTFControl RTFControlAt(std::string_view text, size_t i) {
  TRTFControl w;
  size_t j = i + 1;
  while (j < text.size() && std::isalpha(static_cast<unsigned char>(text[j]))) ++j;
  w.Name = text.substr(i + 1, j - i - 1);
  if (w.Name.empty()) {
    w.End = std::min(text.size(), i + 2);
    return w;
  }
  const bool negative = j + 1 < text.size() && text[j] == '-' && std::isdigit(static_cast<unsigned char>(text[j + 1]));
  if (negative) ++j;
  while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
    w.HasParameter = true;
    // Far beyond any value a word takes; the digits are passed over all the same.
    if (w.Parameter < 100000000) w.Parameter = w.Parameter * 10 + (text[j] - '0');
    ++j;
  }
  if (negative) w.Parameter = -w.Parameter;
  if (j < text.size() && text[j] == ' ') ++j;
  w.End = j;
  return w;
}

// The characters that RTF writes as control words of their own.
const char* RTFSpecialCharacter(std::string_view word) {
  static constexpr std::pair<std::string_view, const char*> kSpecials[] = {
      {"emdash", "\xE2\x80\x94"}, {"endash", "\xE2\x80\x93"},    {"lquote", "\xE2\x80\x98"},
      {"rquote", "\xE2\x80\x99"}, {"ldblquote", "\xE2\x80\x9C"}, {"rdblquote", "\xE2\x80\x9D"},
      {"bullet", "\xE2\x80\xA2"},
  };
  for (const auto& [name, text] : kSpecials)
    if (word == name) return text;
  return nullptr;
}

// The position after the closing brace of the group whose content begins at
// start, over the groups nested in it; escaped braces are text. The end of
// the text when the group is not closed.
size_t RTFGroupEnd(std::string_view text, size_t start) {
  int64_t depth = 1;
  for (size_t q = start; q < text.size(); ++q) {
    if (text[q] == '\\')
      ++q;
    else if (text[q] == '{')
      ++depth;
    else if (text[q] == '}' && --depth == 0)
      return q + 1;
  }
  return text.size();
}

void TRTFFallbackScope::Feed(std::string_view rtf) {
  size_t i = 0;
  while (i < rtf.size()) {
    const char c = rtf[i];
    if (c == '\\') {
      const TRTFControl w = RTFControlAt(rtf, i);
      if (w.Name == "uc" && w.HasParameter) Set(std::max<int64_t>(w.Parameter, 0));
      i = w.End;
      continue;
    }
    if (c == '{') Open();
    if (c == '}') Close();
    ++i;
  }
}

}  // namespace

std::string DecodeRTFText(const std::string& text, int32_t codePage, int64_t fallbackLength) {
  std::string out, pending;  // pending: \'hh bytes still to convert
  // The first half of a surrogate pair, and the length of out after it.
  char32_t highSurrogate = 0;
  size_t highSurrogateAt = 0;
  TRTFFallbackScope scope(fallbackLength);
  // Characters still to pass over after a \uN: a character, a \'hh and a
  // control word count one each; a group's start or end ends the fallback.
  int64_t skip = 0;
  auto flush = [&] {
    if (!pending.empty()) {
      out += CodePageBytesToUTF8(pending, codePage);
      pending.clear();
    }
  };
  auto emit = [&](std::string_view s) {
    if (skip > 0)
      --skip;
    else
      out += s;
  };
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c != '\\') {
      flush();
      if (c == '{' && text.compare(i, 3, "{\\*") == 0) {
        // A destination a reader may ignore ({\*\bkmkstart x}) is no text;
        // like any group, it ends the fallback.
        skip = 0;
        i = RTFGroupEnd(text, i + 1);
        continue;
      }
      if (c == '{' || c == '}') {
        skip = 0;
        if (c == '{')
          scope.Open();
        else
          scope.Close();
      } else if (c != '\r' && c != '\n') {
        emit(std::string_view(&c, 1));
      }
      ++i;
      continue;
    }
    if (i + 1 >= text.size()) break;
    const char e = text[i + 1];
    if (e == '\'' && i + 3 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 2])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 3]))) {
      if (skip > 0)
        --skip;
      else
        pending += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
      i += 4;
      continue;
    }
    flush();
    const TRTFControl w = RTFControlAt(text, i);
    i = w.End;
    if (w.Name.empty()) {
      // The symbols keep their characters in the field, as LibreOffice and
      // pandoc read them: the non-breaking space, the non-breaking hyphen and
      // the optional hyphen (a soft hyphen).
      if (e == '\\' || e == '{' || e == '}')
        emit(std::string_view(&e, 1));
      else if (e == '~')
        emit("\xC2\xA0");
      else if (e == '_')
        emit("\xE2\x80\x91");
      else if (e == '-')
        emit("\xC2\xAD");
      else
        emit("");
      continue;
    }
    if (skip > 0) {
      --skip;
      continue;
    }
    if (w.Name == "uc" && w.HasParameter) {
      scope.Set(std::max<int64_t>(w.Parameter, 0));
    } else if (w.Name == "u" && w.HasParameter) {
      // Writers put characters above U+7FFF as negative numbers.
      const int64_t v = w.Parameter < 0 ? w.Parameter + 65536 : w.Parameter;
      // A character beyond U+FFFF is written as two UTF-16 units in a row.
      if (v >= 0xD800 && v <= 0xDBFF) {
        highSurrogate = static_cast<char32_t>(v);
        highSurrogateAt = out.size();
      } else if (v >= 0xDC00 && v <= 0xDFFF) {
        if (highSurrogate != 0 && highSurrogateAt == out.size())
          UTF8Append(out, 0x10000 + ((highSurrogate - 0xD800) << 10) + (static_cast<char32_t>(v) - 0xDC00));
        highSurrogate = 0;
      } else if (v > 0 && v < 0x110000) {
        UTF8Append(out, static_cast<char32_t>(v));
      }
      skip = scope.Length();
    } else if (w.Name == "tab") {
      out += '\t';
    } else if (const char* special = RTFSpecialCharacter(w.Name)) {
      out += special;
    }
  }
  flush();
  return out;
}

TDocumentInfoFormat GuessDocumentInfoFormat(const std::string& FileName) {
  std::unique_ptr<TStream> s = OpenStreamForReadingOrRaise(FileName);
  if (s->GetSize() < 10) return difUnknow;
  char b[5] = {};
  s->Read(b, 5);
  if (b[0] == '%' && std::memcmp(b, "%PDF", 4) == 0) return difPDF;
  if (b[0] == '{' && std::memcmp(b, "{\\rtf", 5) == 0) return difRTF;
  return difUnknow;
}

TDocumentInfo::TDocumentInfo(const std::string& FileName) {
  Tag = 0;
  Reset();
  if (!FileName.empty()) GetDocumentData(FileName);
}

void TDocumentInfo::Reset() {
  Format = difUnknow;
  for (std::string* s :
       {&FileName, &MetaTitle, &MetaAuthor, &MetaSubject, &MetaDescription, &MetaKeywords, &MetaCreated, &MetaModified,
        &MetaPrinted, &MetaApplication, &MetaCreatedWith, &Language, &PDFVersion, &Error})
    s->clear();
  PageCount = ParagraphCount = WordCount = CharCountWithSpaces = CharCountWithoutSpaces = 0;
  EditingTime = Revision = 0;
}

bool TDocumentInfo::GetDocumentData(const std::string& fileName) {
  bool result = false;
  Reset();
  const std::string ext = UpperASCII(ExtractFileExtWithoutExtensionSeparator(fileName));
  if (!IsExistingFile(fileName)) return false;
  FileName = fileName;
  using TReader = bool (TDocumentInfo::*)(const std::string&);
  static const TReader kReaders[] = {nullptr,
                                     &TDocumentInfo::GetDocumentDataFromPDF,
                                     &TDocumentInfo::GetDocumentDataFromRTF,
                                     &TDocumentInfo::GetDocumentDataFromDOCX,
                                     &TDocumentInfo::GetDocumentDataFromODT,
                                     &TDocumentInfo::GetDocumentDataFromDOC,
                                     &TDocumentInfo::GetDocumentDataFromHTML,
                                     &TDocumentInfo::GetDocumentDataFromEPUB};
  try {
    struct TExt {
      const char* Ext;
      TDocumentInfoFormat Format;
    };
    // Workbooks carry the same document properties as texts of their
    // family, in the same package parts.
    static const TExt kByExtension[] = {{"PDF", difPDF},   {"RTF", difRTF},  {"DOCX", difDOCX}, {"ODT", difODT},
                                        {"DOC", difDOC},   {"HTM", difHTML}, {"HTML", difHTML}, {"EPUB", difEPUB},
                                        {"XLSX", difDOCX}, {"ODS", difODT}};
    for (const TExt& e : kByExtension)
      if (ext == e.Ext) {
        result = (this->*kReaders[e.Format])(fileName);
        if (result) Format = e.Format;
        break;
      }
    if (!result) {
      const TDocumentInfoFormat guess = GuessDocumentInfoFormat(fileName);
      if (guess != difUnknow) {
        result = (this->*kReaders[guess])(fileName);
        if (result) Format = guess;
      }
    }
  } catch (const std::exception& e) {
    Error = ReaderErrorText(e);
  }
  return result;
}

bool TDocumentInfo::GetDocumentDataFromPDF(const std::string& fileName) {
  if (!IsExistingFile(fileName)) return false;
  const int32_t tag = Tag;
  Reset();
  Tag = tag;
  FileName = fileName;
  auto pdf = std::make_unique<TDocumentInfoPDF>("", true);
  if (!pdf->ReadFromFile(fileName)) return false;
  PageCount = pdf->PageCount;
  MetaApplication = pdf->MetaApplication;
  MetaAuthor = pdf->MetaAuthor;
  MetaCreated = pdf->MetaCreated;
  MetaKeywords = pdf->MetaKeywords;
  MetaModified = pdf->MetaModified;
  MetaTitle = pdf->MetaTitle;
  MetaSubject = pdf->MetaSubject;
  MetaCreatedWith = pdf->MetaCreatedWith;
  PDFVersion = pdf->PDFVersion;
  Language.clear();
  return true;
}

bool TDocumentInfo::GetDocumentDataFromRTF(const std::string& fileName) {
  const std::string whole = LoadBytes(fileName);
  int32_t codePage = 1252;
  const size_t cpg = whole.find("\\ansicpg");
  if (cpg != std::string::npos && cpg < 4096) {
    int32_t v = 0;
    size_t j = cpg + 8;
    while (j < whole.size() && std::isdigit(static_cast<unsigned char>(whole[j])) && v < 100000)
      v = v * 10 + (whole[j++] - '0');
    if (v > 0) codePage = v;
  }
  // The info group ends at its own closing brace, counted over the groups
  // nested in it: LibreOffice wraps a title in {\upr{...}{\*\ud{...}}}, whose
  // "}}" is not the group's end. Escaped braces are text.
  std::string s;
  const size_t p = whole.find("{\\info");
  // The \uc in force where each group of the info group starts: set before
  // the info group, as a rule, in the document's own group.
  TRTFFallbackScope fallback(1);
  if (p != std::string::npos) {
    fallback.Feed(std::string_view(whole).substr(0, p));
    int64_t depth = 0;
    size_t q = p;
    size_t nextStopCheck = q + kStopCheckPiece;
    for (; q < whole.size(); ++q) {
      if (q >= nextStopCheck) {
        // A worker told to stop drops the result anyway.
        if (ReadStopRequestedOnThisThread()) return false;
        nextStopCheck = q + kStopCheckPiece;
      }
      if (whole[q] == '\\') {
        ++q;
      } else if (whole[q] == '{') {
        ++depth;
      } else if (whole[q] == '}' && --depth == 0) {
        break;
      }
    }
    s = whole.substr(p, q - p + 1);
  }

  // A piece without the backslash of its control word in front and without
  // the group ends behind it; an escaped brace or backslash at its end is text.
  auto trimRTF = [](std::string_view t) {
    size_t b = 0, e = t.size();
    while (b < e && (t[b] == ' ' || t[b] == '\\' || t[b] == '}')) ++b;
    while (e > b && (t[e - 1] == ' ' || t[e - 1] == '}')) {
      size_t backslashes = 0;
      while (e - 1 - backslashes > b && t[e - 2 - backslashes] == '\\') ++backslashes;
      if (backslashes % 2 != 0) break;
      --e;
    }
    return t.substr(b, e - b);
  };
  // Where the group whose content begins at start ends: at its own closing
  // brace, over the groups nested in it; escaped braces are text.
  auto groupEnd = [&s](size_t start) {
    int64_t depth = 1;
    for (size_t q = start; q < s.size(); ++q) {
      if (s[q] == '\\')
        ++q;
      else if (s[q] == '{')
        ++depth;
      else if (s[q] == '}' && --depth == 0)
        return q;
    }
    return s.size();
  };
  size_t start = 0;
  while (start <= s.size()) {
    // A text field's value is all of its group, groups nested in it too
    // ({\title a{b}c}), and may follow its word without a blank
    // ({\title\u1055\'3f}).
    if (start > 0 && start < s.size() && s[start] == '\\' && s[start - 1] == '{') {
      const TRTFControl word = RTFControlAt(s, start);
      std::string* const field = word.Name == "title"      ? &MetaTitle
                                 : word.Name == "author"   ? &MetaAuthor
                                 : word.Name == "subject"  ? &MetaSubject
                                 : word.Name == "keywords" ? &MetaKeywords
                                 : word.Name == "doccomm"  ? &MetaDescription
                                                           : nullptr;
      if (field && !word.HasParameter) {
        const size_t close = groupEnd(start);
        *field = Trimmed(DecodeRTFText(s.substr(word.End, close - word.End), codePage, fallback.Length()));
        fallback.Feed(std::string_view(s).substr(start, close + 1 - start));
        start = close + 1;
        continue;
      }
    }
    // The next group begins at a brace that no backslash escapes.
    size_t end = start;
    while (end < s.size() && s[end] != '{') end += s[end] == '\\' ? 2 : 1;
    end = std::min(end, s.size());
    const std::string_view t = trimRTF(std::string_view(s).substr(start, end - start));
    const int64_t fallbackLength = fallback.Length();
    fallback.Feed(std::string_view(s).substr(start, end + 1 - start));
    start = end + 1;
    if (t.empty()) continue;
    const size_t space = t.find(' ');
    if (space != std::string_view::npos) {
      // The field's word may have another word behind it (\title\uc0 ...).
      const size_t keyEnd = std::min(space, t.find('\\'));
      const std::string key = Trimmed(t.substr(0, keyEnd));
      const std::string_view text = t.substr(keyEnd == space ? space + 1 : keyEnd);
      const std::string value = Trimmed(DecodeRTFText(std::string(text), codePage, fallbackLength));
      if (key == "title")
        MetaTitle = value;
      else if (key == "author")
        MetaAuthor = value;
      else if (key == "subject")
        MetaSubject = value;
      else if (key == "keywords")
        MetaKeywords = value;
      else if (key == "doccomm")
        MetaDescription = value;
      continue;
    }
    const size_t bs = t.find('\\');
    if (bs != std::string_view::npos) {
      const std::string key = Trimmed(t.substr(0, bs));
      const std::string value = Trimmed(t.substr(bs + 1));
      if (key == "creatim")
        MetaCreated = RTFDateTime(value);
      else if (key == "revtim")
        MetaModified = RTFDateTime(value);
      else if (key == "printim")
        MetaPrinted = RTFDateTime(value);
      continue;
    }
    for (size_t i = 1; i < t.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(t[i]))) continue;
      const std::string key = Trimmed(t.substr(0, i));
      int32_t n = 0;
      if (!TryStrToInt(t.substr(i), n)) {
        size_t j = i;
        while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j]))) ++j;
        if (j == t.size() || !TryStrToInt(t.substr(i, j - i), n)) continue;
      }
      if (key == "nofpages")
        PageCount = n;
      else if (key == "nofwords")
        WordCount = n;
      else if (key == "nofchars")
        CharCountWithoutSpaces = n;  // RTF counts these without spaces
      else if (key == "nofcharsws")
        CharCountWithSpaces = n;
      else if (key == "version")
        Revision = n;
      else if (key == "edmins")
        EditingTime = EditingSeconds(n);
      break;
    }
  }
  return true;
}

bool TDocumentInfo::GetDocumentDataFromDOCX(const std::string& fileName) {
  bool result = false;
  {
    TZipFileExtractor zip(fileName);
    const std::string core = zip.GetFileFromZipAsString("docProps/core.xml");
    if (!core.empty()) {
      TDocDOM dom;
      LoadPart(dom, core,
               {"dc:title", "dc:creator", "dc:subject", "dc:description", "dcterms:created", "dcterms:modified",
                "cp:lastPrinted", "cp:keywords", "cp:revision"});
      MetaTitle = ElementText(dom, "dc:title");
      MetaAuthor = ElementText(dom, "dc:creator");
      MetaSubject = ElementText(dom, "dc:subject");
      MetaDescription = ElementText(dom, "dc:description");
      MetaCreated = ElementText(dom, "dcterms:created");
      MetaModified = ElementText(dom, "dcterms:modified");
      MetaPrinted = ElementText(dom, "cp:lastPrinted");
      MetaKeywords = ElementText(dom, "cp:keywords");
      Revision = ElementNumber(dom, "cp:revision");
      result = true;
    }
  }
  TZipFileExtractor zip(fileName);
  const std::string app = zip.GetFileFromZipAsString("docProps/app.xml");
  if (!app.empty()) {
    TDocDOM dom;
    LoadPart(dom, app,
             {"Application", "Pages", "Paragraphs", "Words", "CharactersWithSpaces", "Characters", "TotalTime"});
    MetaCreatedWith = MetaApplication = ElementText(dom, "Application");
    PageCount = ElementNumber(dom, "Pages");
    ParagraphCount = ElementNumber(dom, "Paragraphs");
    WordCount = ElementNumber(dom, "Words");
    CharCountWithSpaces = ElementNumber(dom, "CharactersWithSpaces");
    CharCountWithoutSpaces = ElementNumber(dom, "Characters");
    EditingTime = EditingSeconds(ElementNumber(dom, "TotalTime"));
    result = true;
  }
  return result;
}

bool TDocumentInfo::GetDocumentDataFromODT(const std::string& fileName) {
  TZipFileExtractor zip(fileName);
  const std::string meta = zip.GetFileFromZipAsString("meta.xml");
  if (meta.empty()) return false;
  TDocDOM dom;
  LoadPart(dom, meta,
           {"dc:title", "meta:keyword", "meta:creation-date", "dc:date", "meta:print-date", "dc:subject",
            "dc:description", "dc:creator", "meta:initial-creator", "meta:generator", "meta:editing-cycles",
            "dc:language", "meta:document-statistic"});
  MetaTitle = ElementText(dom, "dc:title");
  // Each keyword is an element of its own; joined as the PDF and RTF exports
  // of the same document join them.
  for (const TDOMNode* keyword : dom.GetAllNodesWithTagName("meta:keyword", false)) {
    const std::string k = Trimmed(keyword->TextContent());
    if (k.empty()) continue;
    if (!MetaKeywords.empty()) MetaKeywords += ", ";
    MetaKeywords += k;
  }
  MetaCreated = ElementText(dom, "meta:creation-date");
  MetaModified = ElementText(dom, "dc:date");
  MetaPrinted = ElementText(dom, "meta:print-date");
  MetaSubject = ElementText(dom, "dc:subject");
  MetaDescription = ElementText(dom, "dc:description");
  // The author is the initial creator; dc:creator names the last person who
  // saved, as the DOCX and PDF exports of the same document say.
  MetaAuthor = ElementText(dom, "meta:initial-creator");
  if (MetaAuthor.empty()) MetaAuthor = ElementText(dom, "dc:creator");
  MetaCreatedWith = MetaApplication = ElementText(dom, "meta:generator");
  Revision = ElementNumber(dom, "meta:editing-cycles");
  Language = ElementText(dom, "dc:language");
  if (const TDOMNode* n = dom.GetFirstNodeWithTagName("meta:document-statistic")) {
    PageCount = n->GetAttributeAsInt("meta:page-count", 0);
    ParagraphCount = n->GetAttributeAsInt("meta:paragraph-count", 0);
    WordCount = n->GetAttributeAsInt("meta:word-count", 0);
    CharCountWithSpaces = n->GetAttributeAsInt("meta:character-count", 0);
    CharCountWithoutSpaces = n->GetAttributeAsInt("meta:non-whitespace-character-count", 0);
  }
  return true;
}

bool TDocumentInfo::GetDocumentDataFromEPUB(const std::string& fileName) {
  TZipFileExtractor zip(fileName);
  const std::string container = zip.GetFileFromZipAsString("META-INF/container.xml");
  if (container.empty()) return false;
  TDocDOM dom;
  LoadPart(dom, container, {"rootfile"});
  std::string path = dom.GetValueOfAttributeOfFirstNodeMatchingCSSSelector("rootfile", "full-path", false, "");
  if (path.empty()) return false;
  for (char& c : path)
    if (c == '\\') c = '/';
  const std::string package = zip.GetFileFromZipAsString(path);
  if (package.empty()) return false;
  LoadPart(
      dom, package,
      {"metadata", "dc:title", "dc:creator", "dc:subject", "dc:description", "dc:language", "meta", "description"});
  if (!dom.GetFirstNodeWithTagName("metadata")) return false;
  MetaTitle = ElementText(dom, "dc:title");
  MetaAuthor = ElementText(dom, "dc:creator");
  MetaSubject = ElementText(dom, "dc:subject");
  MetaDescription = ElementText(dom, "dc:description");
  Language = ElementText(dom, "dc:language");
  PageCount = StrToIntDef(
      Trimmed(dom.GetInnerTextOfFirstNodeMatchingCSSSelector("meta[property=schema:numberOfPages]", true, "")), 0);
  if (MetaDescription.empty()) MetaDescription = ElementText(dom, "description");
  return true;
}

bool TDocumentInfo::GetDocumentDataFromHTML(const std::string& fileName) {
  TDocDOM dom;
  dom.ParseAsHTML = true;
  dom.KeptTagNames = {"html", "title", "meta"};
  int32_t codePage = 0;
  bool hasBOM = false;
  int32_t declared = 0;
  dom.LoadFromString(LoadTextForReading(
      fileName, codePage, hasBOM,
      [&dom, &declared](std::string_view head) { return declared = dom.DeclaredCodePageOfHead(head); }, cpWindows1252));
  // A <meta> that the prescan of the head did not find (it stands further
  // on) or one the parser meets before the prescan's has the page read again
  // as it says, as HTML's parser does once it meets it.
  const int32_t fromMeta = hasBOM ? -1 : dom.DeclaredCodePageOfMetas();
  if ((fromMeta > 0 && fromMeta != codePage) || (fromMeta == 0 && declared != 0))
    dom.LoadFromString(LoadTextForReading(
        fileName, codePage, hasBOM, [fromMeta](std::string_view) { return fromMeta; }, cpWindows1252));
  PageCount = 1;
  MetaTitle = CollapsedWhiteSpace(ElementText(dom, "title"));
  Language = dom.GetValueOfAttributeOfFirstNodeMatchingCSSSelector("html", "lang", true, "");
  // HTML compares metadata names without regard to case.
  for (const TDOMNode* meta : dom.GetAllNodesWithTagName("meta", true)) {
    const std::string name = meta->GetAttribute("name");
    const std::string content = meta->GetAttribute("content");
    if (name.empty() || content.empty()) continue;
    if (EqualsIgnoringASCIICase(name, "author"))
      MetaAuthor = content;
    else if (EqualsIgnoringASCIICase(name, "keywords"))
      MetaKeywords = content;
    else if (EqualsIgnoringASCIICase(name, "description"))
      MetaDescription = content;
    else if (EqualsIgnoringASCIICase(name, "last-modified"))
      MetaModified = content;
    else if (EqualsIgnoringASCIICase(name, "application-name"))
      MetaApplication = content;
    else if (EqualsIgnoringASCIICase(name, "dc.creator") && MetaAuthor.empty())
      MetaAuthor = content;
  }
  return true;
}

bool TDocumentInfo::GetDocumentDataFromDOC(const std::string&) { return true; }
