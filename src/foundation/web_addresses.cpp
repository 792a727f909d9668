/*
 * Finds runs of visible ASCII that look like web addresses or paths and rewrites the text around
 * them. JoinWebAddresses puts a word joiner between the characters of each run that the caller's
 * fits accepts, so no line break falls inside it. IsolateWebAddresses wraps each run in
 * left-to-right isolate and pop directional isolate marks, so it reads left to right within other
 * text. Both rely on WebAddressRuns giving half-open byte ranges in text order.
 */
#include "foundation/web_addresses.h"

namespace {

// Space, control bytes, DEL and every byte of a multi-byte UTF-8 character are excluded, so runs
// end at blanks and at non-ASCII letters.
bool IsVisibleASCII(char c) { return static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7F; }

bool IsASCIIDigit(char c) { return c >= '0' && c <= '9'; }

bool IsASCIIAlnum(char c) { return IsASCIIDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

constexpr std::string_view kWordJoiner = "\xE2\x81\xA0";             // U+2060
constexpr std::string_view kLeftToRightIsolate = "\xE2\x81\xA6";     // U+2066
constexpr std::string_view kPopDirectionalIsolate = "\xE2\x81\xA9";  // U+2069

bool IsClosingPunctuation(char c) { return c == '.' || c == ',' || c == ';' || c == ':' || c == '!' || c == '?'; }

}  // namespace

std::vector<std::pair<size_t, size_t>> WebAddressRuns(std::string_view text) {
  std::vector<std::pair<size_t, size_t>> runs;
  size_t i = 0;
  while (i < text.size()) {
    if (!IsVisibleASCII(text[i])) {
      ++i;
      continue;
    }
    const size_t begin = i;
    bool address = false;
    for (; i < text.size() && IsVisibleASCII(text[i]); ++i) {
      if (text[i] == '/') address = true;
      // A point between two digits groups a number ("213.900.000") or
      // separates its decimals: a number is no address.
      if (text[i] == '.' && i > begin && i + 1 < text.size() && IsASCIIAlnum(text[i - 1]) &&
          IsASCIIAlnum(text[i + 1]) && !(IsASCIIDigit(text[i - 1]) && IsASCIIDigit(text[i + 1])))
        address = true;
    }
    // A run of one byte, such as a lone "/", is not reported.
    if (address && i - begin > 1) runs.emplace_back(begin, i);
  }
  return runs;
}

std::string JoinWebAddresses(std::string_view text, const std::function<bool(std::string_view)>& fits) {
  const std::vector<std::pair<size_t, size_t>> runs = WebAddressRuns(text);
  if (runs.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size() + 3 * text.size() / 2);
  size_t done = 0;
  for (const auto& [begin, end] : runs) {
    // A run that fits refuses stays as it is and is copied later with the text before the next
    // accepted run.
    if (!fits(text.substr(begin, end - begin))) continue;
    out.append(text.substr(done, begin - done));
    // Addresses are ASCII: every byte is a character.
    for (size_t i = begin; i < end; ++i) {
      // "a/b" becomes a, U+2060, /, U+2060, b: joiners go only between characters.
      if (i > begin) out += kWordJoiner;
      out += text[i];
    }
    done = end;
  }
  out.append(text.substr(done));
  return out;
}

std::string IsolateWebAddresses(std::string_view text) {
  std::vector<std::pair<size_t, size_t>> runs;
  // The <= lets the line after a final newline be examined; lineEnd + 1 then passes the size and
  // ends the loop.
  for (size_t lineStart = 0; lineStart <= text.size();) {
    size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
    // Lines are split on '\n' only, so a CRLF line still ends in '\r', which the trimming below
    // drops.
    if (line.starts_with('/')) {
      // A path on a line of its own may hold blanks and any letter.
      size_t end = line.size();
      while (end > 0 && (line[end - 1] == '\r' || line[end - 1] == ' ')) --end;
      runs.emplace_back(lineStart, lineStart + end);
    } else {
      for (auto [begin, end] : WebAddressRuns(line)) {
        while (end > begin + 1 && IsClosingPunctuation(line[end - 1])) --end;
        runs.emplace_back(lineStart + begin, lineStart + end);
      }
    }
    lineStart = lineEnd + 1;
  }
  std::string out;
  out.reserve(text.size() + runs.size() * (kLeftToRightIsolate.size() + kPopDirectionalIsolate.size()));
  size_t done = 0;
  for (const auto& [begin, end] : runs) {
    out.append(text.substr(done, begin - done));
    out.append(kLeftToRightIsolate);
    out.append(text.substr(begin, end - begin));
    out.append(kPopDirectionalIsolate);
    done = end;
  }
  out.append(text.substr(done));
  return out;
}
