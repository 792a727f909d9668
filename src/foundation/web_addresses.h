// Web addresses and paths inside running text, which a line must not split
// and a right-to-left paragraph must not reorder.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The web addresses of a text as [begin, end) byte ranges: runs of visible
// ASCII characters that hold a "/" or a "." between two letters or digits, a
// letter at least on one side ("www.pellwick.example/questions", "x.example",
// "v2.txt"; not a number such as "213.900.000" or "1.5"). Ideographs, other
// non-ASCII characters and blanks end an address, so the text around it
// still breaks.
std::vector<std::pair<size_t, size_t>> WebAddressRuns(std::string_view text);

// The text with U+2060 WORD JOINER between the characters of each web address
// that fits on a line (fits says so of the address's text), for a text layout
// that breaks lines by the Unicode rules and would break an address after "/"
// or "-". An address wider than a line is left to break. The joiner is not drawn.
std::string JoinWebAddresses(std::string_view text, const std::function<bool(std::string_view)>& fits);

// The text with each web address, and each line that is a path (one that
// begins with "/"), set apart as a left-to-right isolate (U+2066 ... U+2069):
// a right-to-left paragraph would otherwise move the "/" or "." at an end of
// the address to its other side ("home/user/x.csv/"). A sentence's closing
// punctuation after an address stays outside it. The marks are not drawn.
std::string IsolateWebAddresses(std::string_view text);
