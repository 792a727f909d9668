// Web addresses inside running text, which a line must not split.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The web addresses of a text as [begin, end) byte ranges: runs of visible
// ASCII characters that hold a "/" or a "." between two letters or digits
// ("www.pellwick.example/questions", "x.example"). Ideographs, other non-ASCII
// characters and blanks end an address, so the text around it still breaks.
std::vector<std::pair<size_t, size_t>> WebAddressRuns(std::string_view text);

// The text with U+2060 WORD JOINER between the characters of each web address
// that fits on a line (fits says so of the address's text), for a text layout
// that breaks lines by the Unicode rules and would break an address after "/"
// or "-". An address wider than a line is left to break. The joiner is not drawn.
std::string JoinWebAddresses(std::string_view text, const std::function<bool(std::string_view)>& fits);
