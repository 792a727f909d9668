#include "foundation/web_addresses.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kJoiner = "\xE2\x81\xA0";

std::string Joined(const std::string& address) {
  std::string out;
  for (size_t i = 0; i < address.size(); ++i) out += (i > 0 ? kJoiner : "") + std::string(1, address[i]);
  return out;
}

TEST(WebAddresses, AddressesAreJoinedWhereTheyFitAndNothingElse) {
  const auto always = [](std::string_view) { return true; };
  const struct {
    std::string Text;
    std::string Shown;
  } kCases[] = {
      {"Mehr Informationen: www.pellwick.example/de/syllabrix",
       "Mehr Informationen: " + Joined("www.pellwick.example/de/syllabrix")},
      // Ideographs and full-width punctuation end the address.
      {"詳しい情報：www.pellwick.example/syllabrix/syllable-lists。",
       "詳しい情報：" + Joined("www.pellwick.example/syllabrix/syllable-lists") + "。"},
      {"/tmp/a b.txt", Joined("/tmp/a") + " " + Joined("b.txt")},
      // A sentence's full stop, a lone slash and words without "/" or "." are no addresses.
      {"One. Two and/ or three-four.", "One. Two " + Joined("and/") + " or three-four."},
      // Numbers grouped or with decimals by a point are no addresses, also in brackets.
      {"1.5 x", "1.5 x"},
      {"Text mit 213.900.000 Byte", "Text mit 213.900.000 Byte"},
      {"(величина у бајтовима: 213.900.000)", "(величина у бајтовима: 213.900.000)"},
      {"x2.5 v2.txt 10.a", "x2.5 " + Joined("v2.txt") + " " + Joined("10.a")},
      {"", ""},
      {".", "."},
  };
  for (const auto& c : kCases) EXPECT_EQ(JoinWebAddresses(c.Text, always), c.Shown) << c.Text;
  // An address wider than a line is left to break.
  EXPECT_EQ(JoinWebAddresses("see a.example/x and www.pellwick.example/long/path",
                             [](std::string_view a) { return a.size() <= 11; }),
            "see " + Joined("a.example/x") + " and www.pellwick.example/long/path");
}

// A right-to-left paragraph keeps each address and each path on a line of its
// own in its order; the sentence around it, and its closing full stop, stay outside.
TEST(WebAddresses, AddressesAndPathLinesAreIsolatedLeftToRight) {
  const std::string lri = "\xE2\x81\xA6", pdi = "\xE2\x81\xA9";
  const auto isolated = [&](const std::string& s) { return lri + s + pdi; };
  const struct {
    std::string Text;
    std::string Shown;
  } kCases[] = {
      {"تعذر إنشاء الملف.\n\n/home/user/x.csv\nلا يوجد ملف أو مجلد بهذا الاسم",
       "تعذر إنشاء الملف.\n\n" + isolated("/home/user/x.csv") + "\nلا يوجد ملف أو مجلد بهذا الاسم"},
      // A path line holds blanks and any letter, up to its line break.
      {"/home/user/ملفات قديمة/x.csv\r\nok", isolated("/home/user/ملفات قديمة/x.csv") + "\r\nok"},
      {"القوائم في المجلد /usr/share/syllabrix.", "القوائم في المجلد " + isolated("/usr/share/syllabrix") + "."},
      {"راجع www.pellwick.example/syllabrix، ثم", "راجع " + isolated("www.pellwick.example/syllabrix") + "، ثم"},
      {"1.5 and/or x", "1.5 " + isolated("and/or") + " x"},
      {"213.900.000 بايت", "213.900.000 بايت"},
      {"no address.", "no address."},
      {"", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(IsolateWebAddresses(c.Text), c.Shown) << c.Text;
}

}  // namespace
