// Code-page detection and decoding on arbitrary bytes: the result is always
// valid UTF-8 for the Unicode and single-byte code pages, and text that came
// out of a Unicode decoder survives writing and reading again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/code_pages.h"
#include "foundation/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  bool hasBOM = false;
  DetectCodePage(bytes, hasBOM);

  // GB 18030, GBK and ICU's IBM pages are no choices of their own, but files
  // and pages declare them.
  TIntArray pages = CodePagesAvailable();
  pages.push_back(cpGB18030);
  pages.push_back(cpGBK);
  for (int32_t cp : {cpIBM5346, cpIBM5347, cpIBM5348, cpIBM5349}) pages.push_back(cp);
  for (int32_t cp : pages) {
    const std::string text = CodePageBytesToUTF8(bytes, cp);
    if (!UTF8IsValid(text)) std::abort();
    const std::string again = CodePageBytesToUTF8(UTF8ToCodePageBytes(text, cp), cp);
    // Unicode forms hold every character; single-byte pages may replace some.
    // A text that itself starts with U+FEFF reads back without it: the reader
    // takes it for a byte-order mark.
    const bool startsWithMark = text.rfind("\xEF\xBB\xBF", 0) == 0;
    if (!startsWithMark && (cp == 1200 || cp == 1201 || cp == 12000 || cp == 12001 || cp == 65001) && again != text)
      std::abort();
    // GB 18030 holds every character too, and its bytes read as GB 18030 even
    // where they are valid UTF-8; only bytes that begin as the UTF-8 mark do
    // not ("\u9518" and a character whose first byte is 0xBF).
    if (cp == cpGB18030 && !startsWithMark && UTF8ToCodePageBytes(text, cp).rfind("\xEF\xBB\xBF", 0) != 0 &&
        again != text)
      std::abort();
  }
  const std::u16string wide = UTF7ToWideString(bytes);
  if (UTF7ToWideString(WideStringToUTF7(wide)) != wide) std::abort();
  return 0;
}
