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
      {"1.5 x", Joined("1.5") + " x"},
      {"", ""},
      {".", "."},
  };
  for (const auto& c : kCases) EXPECT_EQ(JoinWebAddresses(c.Text, always), c.Shown) << c.Text;
  // An address wider than a line is left to break.
  EXPECT_EQ(JoinWebAddresses("see a.example/x and www.pellwick.example/long/path",
                             [](std::string_view a) { return a.size() <= 11; }),
            "see " + Joined("a.example/x") + " and www.pellwick.example/long/path");
}

}  // namespace
