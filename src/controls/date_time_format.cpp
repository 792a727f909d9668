/*
 * Derives the date-time edit's format from the system's short date and long time patterns, and
 * from that format two input masks. BuildDateTimeEditFormat converts each pattern with
 * LocalePatternToDateFormat and widens every field run to a fixed digit count. The two mask
 * builders then turn each field letter into the digit place "9". For "dd.mm.yyyy hh:nn:ss",
 * DateTimeEditMask gives "!99.99.9999 99:99:99;1;_".
 */
#include "controls/date_time_format.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsFieldLetter(char c) { return c == 'd' || c == 'm' || c == 'y' || c == 'h' || c == 'n' || c == 's'; }

// Widens every run of the letter to at least two (the year to four) letters.
std::string WidenRuns(const std::string& text, char letter, size_t width) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (text[i] != letter) {
      out += text[i++];
      continue;
    }
    size_t run = 0;
    while (i < text.size() && text[i] == letter) ++i, ++run;
    // Longer runs keep their length: "y" becomes "yyyy", but "yyyyy" stays five letters.
    out.append(std::max(run, width), letter);
  }
  return out;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string BuildDateTimeEditFormat(const std::string& shortDateFormat, const std::string& longTimeFormat) {
  // Every field is typed into a fixed number of places.
  const std::string date =
      WidenRuns(WidenRuns(WidenRuns(LocalePatternToDateFormat(shortDateFormat, false), 'd', 2), 'm', 2), 'y', 4);
  const std::string time =
      WidenRuns(WidenRuns(WidenRuns(LocalePatternToDateFormat(longTimeFormat, true), 'h', 2), 'n', 2), 's', 2);
  // An empty part also drops the blank that would join them.
  if (date.empty()) return time;
  if (time.empty()) return date;
  return date + " " + time;
}

std::string DateTimeEditMask(const std::string& format) {
  std::string mask = "!";
  // Lowering lets upper-case field letters such as "M" or "H" match IsFieldLetter.
  for (char c : Lower(format)) mask += IsFieldLetter(c) ? '9' : c;
  return mask + ";1;_";
}

std::string DateTimeEditQtInputMask(const std::string& format) {
  // Literals that Qt reads as mask characters get a backslash. For "dd.mm.yyyy hh:nn:ss", dots,
  // the blank and the colons need none, giving "99.99.9999 99:99:99;_".
  static const std::string kSpecial = "AaNnXx90Dd#HhBb><!^[]{}\\";
  std::string mask;
  for (char c : Lower(format)) {
    if (IsFieldLetter(c)) {
      mask += '9';
    } else {
      if (kSpecial.find(c) != std::string::npos) mask += '\\';
      mask += c;
    }
  }
  // ";_" makes "_" the character shown in places not yet filled.
  return mask + ";_";
}
