/*
 * Converts between calendar dates, TDateTime values and text. A TDateTime counts days from kEpoch,
 * and its fraction is the time of day; below zero that fraction is subtracted, so ComposeDateTime
 * and DecodeDateTime work with its magnitude. DaysFromCivil and CivilFromDays carry all calendar
 * arithmetic for years 1 to 9999, and every encoder validates through TryEncodeDate and
 * TryEncodeTime. Around them sit parsers for compact 14-digit, separated and format-driven texts,
 * formatters driven by format letters or by locale patterns, and duration texts built from a count
 * of seconds.
 */
#include "foundation/dates.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <vector>

#include "foundation/number_format.h"
#include "foundation/str_transform.h"

namespace {

constexpr int64_t kMSecsPerDay = 86400000;

// Days since 1 March of year 0 in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Moving January and February to the end of the previous year puts the leap day last, so every
  // 400-year era has the same 146097 days; era uses floor division for negative years. For the
  // first of March of year 400, y is 400, era 1, yoe 0 and doy 0, giving 146097.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // (153 * months since March + 2) / 5 is the number of days before that month in a March-based
  // year: April gives 31, May 61.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  // This is the inverse of DaysFromCivil: 146097 gives era 1, doe 0 and thus day 1 of month 3 in
  // year 400. Months 1 and 2 belong to the following civil year, hence the final + (month <= 2).
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// With kEpoch subtracted, TDateTime 0 is 30 December 1899 and 1 is the day after; kFirstDay and
// kLastDay bound what DecodeDateTime accepts.
const int64_t kEpoch = DaysFromCivil(1899, 12, 30);
const int64_t kFirstDay = DaysFromCivil(1, 1, 1) - kEpoch;      // -693593
const int64_t kLastDay = DaysFromCivil(9999, 12, 31) - kEpoch;  // 2958465

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // kDays is indexed by m - 1, so m must be 1..12; TryEncodeDate checks the month before calling
  // this.
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Zeros in front up to the width; a minus sign stays in front of them.
std::string Pad(int64_t value, size_t width) {
  // Pad(-5, 3) gives "-005" and Pad(1234, 2) leaves "1234": the width is a minimum.
  std::string digits = IntToStr(value);
  bool negative = !digits.empty() && digits[0] == '-';
  if (negative) digits.erase(0, 1);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return negative ? "-" + digits : digits;
}

// Truncation toward zero that stays defined for NaN and huge values.
int64_t TruncToInt64(double v) {
  if (std::isnan(v)) return 0;
  // 9.2e18 lies just inside the int64 range of about 9.22e18, so the cast below never overflows.
  if (v >= 9.2e18) return std::numeric_limits<int64_t>::max();
  if (v <= -9.2e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(v);
}

// Callers check beforehand that both characters are digits.
int TwoDigits(const std::string& s, size_t pos) { return (s[pos] - '0') * 10 + (s[pos + 1] - '0'); }

// The 14-digit form after padding, or "" when the text cannot be one.
std::string Padded14(const std::string& text) {
  // Short text gains zeros on the right: eight digits read as midnight of that day, while six
  // leave day 00, which TryEncodeDate later rejects.
  if (text.size() > 14) return std::string();
  std::string s = text;
  s.append(14 - s.size(), '0');
  for (char c : s)
    if (!IsDigit(c)) return std::string();
  return s;
}

bool TryWhole(const std::string& s, size_t pos, size_t len, int32_t& v) {
  return TryStrToInt(std::string_view(s).substr(pos, len), v);
}

}  // namespace

// The result is a whole day count from kEpoch. Days past the month's end, 29 February outside leap
// years included, fail, as does year 0.
bool TryEncodeDate(int year, int month, int day, TDateTime& date) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
  date = static_cast<TDateTime>(DaysFromCivil(year, month, day) - kEpoch);
  return true;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& time) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999)
    return false;
  // Noon is 43200000 ms, which divided by kMSecsPerDay gives 0.5.
  int64_t ms = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
  time = static_cast<TDateTime>(ms) / kMSecsPerDay;
  return true;
}

// Date -2 with time 0.25 gives -2.25, which DecodeDateTime splits back into day -2 and 06:00
// through trunc and fabs.
TDateTime ComposeDateTime(TDateTime date, TDateTime time) {
  // Before the epoch the fraction counts away from zero, so the time of day
  // is subtracted to move forward within the day.
  return date < 0 ? date - time : date + time;
}

bool DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& minute, int& second,
                    int& millisecond) {
  if (!std::isfinite(value)) return false;
  // trunc moves toward zero, so -1.25 keeps day -1 and 0.25 as its time of day.
  double whole = std::trunc(value);
  if (whole < static_cast<double>(kFirstDay) || whole > static_cast<double>(kLastDay)) return false;
  int64_t days = static_cast<int64_t>(whole);
  int64_t ms = static_cast<int64_t>(std::nearbyint(std::fabs(value - whole) * kMSecsPerDay));
  // Rounding to the nearest millisecond can reach a whole day, as with a fraction of 0.9999999999;
  // that day is carried into the count, and the check after it keeps the result within kLastDay.
  if (ms >= kMSecsPerDay) {
    ms -= kMSecsPerDay;
    ++days;
    if (days > kLastDay) return false;
  }
  CivilFromDays(days + kEpoch, year, month, day);
  hour = static_cast<int>(ms / 3600000);
  minute = static_cast<int>(ms / 60000 % 60);
  second = static_cast<int>(ms / 1000 % 60);
  millisecond = static_cast<int>(ms % 1000);
  return true;
}

std::string DateTimeToYYYYMMDDHHMMSSStringWithoutSeparator(TDateTime value) {
  int y, mo, d, h, mi, s, ms;
  // Values out of range or not finite give ""; 0.5 gives "18991230120000".
  if (!DecodeDateTime(value, y, mo, d, h, mi, s, ms)) return std::string();
  return Pad(y, 4) + Pad(mo, 2) + Pad(d, 2) + Pad(h, 2) + Pad(mi, 2) + Pad(s, 2);
}

TDateTime YYYYMMDDHHMMSSStringWithoutSeparatorToDateTime(const std::string& text, TDateTime def) {
  // Non-digits, more than 14 characters, or an impossible date or time all return def.
  std::string s = Padded14(text);
  if (s.empty()) return def;
  int year = (s[0] - '0') * 1000 + (s[1] - '0') * 100 + TwoDigits(s, 2);
  TDateTime date, time;
  if (!TryEncodeDate(year, TwoDigits(s, 4), TwoDigits(s, 6), date)) return def;
  if (!TryEncodeTime(TwoDigits(s, 8), TwoDigits(s, 10), TwoDigits(s, 12), 0, time)) return def;
  return ComposeDateTime(date, time);
}

std::string YYYYMMDDHHMMSSStringWithoutSeparatorToStrWithSeparators(const std::string& text) {
  std::string s = Padded14(text);
  // The digits are only regrouped, not checked: "99999999" gives "9999-99-99 00:00:00".
  if (s.empty()) return std::string();
  return s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2) + " " + s.substr(8, 2) + ":" + s.substr(10, 2) +
         ":" + s.substr(12, 2);
}

TDateTime YYYYxMMxDDxHHxMMxSSToDateTime(const std::string& text) {
  std::string s = Trim(text);
  // Positions 4 and 7 (and 10, 13 and 16) may hold any separator, as they are never read. Texts of
  // 10 to 18 characters yield only the date, and only exactly 19 characters add the time.
  if (s.size() <= 9) return 0;
  int32_t y, mo, d;
  if (!TryWhole(s, 0, 4, y) || !TryWhole(s, 5, 2, mo) || !TryWhole(s, 8, 2, d)) return 0;
  TDateTime result = 0;
  if (y < 10000 && mo < 13 && d < 60) {
    TDateTime date;
    if (TryEncodeDate(y, mo, d, date)) result = date;
  }
  if (s.size() == 19) {
    int32_t h, mi, sec;
    if (!TryWhole(s, 11, 2, h) || !TryWhole(s, 14, 2, mi) || !TryWhole(s, 17, 2, sec)) return result;
    TDateTime time;
    // A valid time is composed even when the date failed and result stayed 0, giving that time on
    // the epoch day.
    if (h < 24 && mi < 60 && sec < 60 && TryEncodeTime(h, mi, sec, 0, time)) result = ComposeDateTime(result, time);
  }
  return result;
}

TDateTime StrToDateTimeFormatDef(const std::string& text, const std::string& format, TDateTime def) {
  if (text.empty() || format.empty()) return def;
  // Consecutive repeats of a field letter collapse, so "dd.mm.yyyy hh:nn" gives "dmyhn". Other
  // characters are ignored, and a letter that recurs after another stays twice: "d/m/d" gives
  // "dmd".
  std::string fields;
  for (char c : format) {
    if (c != 'y' && c != 'm' && c != 'd' && c != 'h' && c != 'n' && c != 's') continue;
    if (fields.empty() || fields.back() != c) fields.push_back(c);
  }
  std::vector<int32_t> runs;
  // Each maximal run of digits in the text is one value, whatever separates the runs: "a1b22c333"
  // gives 1, 22 and 333.
  for (size_t i = 0; i < text.size();) {
    if (!IsDigit(text[i])) {
      ++i;
      continue;
    }
    // Runs too long for any field saturate; they can never form a valid date.
    int64_t v = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) v = std::min<int64_t>(v * 10 + (text[i] - '0'), 1000000000);
    runs.push_back(static_cast<int32_t>(v));
    if (runs.size() > fields.size()) return def;
  }
  if (runs.size() != fields.size()) return def;
  // Fields the format leaves out stay 0: a missing hour or minute means midnight, but a missing
  // day, month or year makes TryEncodeDate fail.
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
  for (size_t k = 0; k < fields.size(); ++k) {
    switch (fields[k]) {
      case 'y': y = runs[k]; break;
      case 'm': mo = runs[k]; break;
      case 'd': d = runs[k]; break;
      case 'h': h = runs[k]; break;
      case 'n': mi = runs[k]; break;
      case 's': sec = runs[k]; break;
    }
  }
  TDateTime date, time;
  if (!TryEncodeDate(y, mo, d, date) || !TryEncodeTime(h, mi, sec, 0, time)) return def;
  return ComposeDateTime(date, time);
}

bool IsYYYYMMDDDate(const std::string& text, char separator) {
  // The shape is checked first, so TwoDigits only ever reads digits; then the calendar decides,
  // rejecting month 13 or day 31 in a 30-day month.
  if (text.size() != 10 || text[4] != separator || text[7] != separator) return false;
  for (size_t i = 0; i < 10; ++i)
    if (i != 4 && i != 7 && !IsDigit(text[i])) return false;
  int year = (text[0] - '0') * 1000 + (text[1] - '0') * 100 + TwoDigits(text, 2);
  TDateTime date;
  return TryEncodeDate(year, TwoDigits(text, 5), TwoDigits(text, 8), date);
}

namespace {

struct DurationToken {
  char cls;  // 'D', 'H', 'M', 'S', 'V' or 'L' for literal text
  std::string text;
};

// 'V' is the millisecond field.
char TokenClass(char c) {
  switch (c) {
    case 'D':
    case 'd': return 'D';
    case 'H':
    case 'h': return 'H';
    case 'M':
    case 'm': return 'M';
    case 'S':
    case 's': return 'S';
    case 'V':
    case 'v': return 'V';
    default: return 'L';
  }
}

// Literal text stands between apostrophes; '' is one apostrophe, inside or
// outside such a run.
std::vector<DurationToken> TokenizeDurationFormat(const std::string& format) {
  // Adjacent characters of one class merge into one token: "hh'h 'mm" gives H "hh", L "h " and M
  // "mm". A letter outside the five classes is literal too.
  std::vector<DurationToken> tokens;
  bool quoted = false;
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    char cls;
    if (c == '\'') {
      // '' pushes a single apostrophe and leaves quoting as it was.
      if (i + 1 < format.size() && format[i + 1] == '\'') {
        ++i;
        cls = 'L';
      } else {
        quoted = !quoted;
        continue;
      }
    } else {
      cls = quoted ? 'L' : TokenClass(c);
    }
    if (tokens.empty() || tokens.back().cls != cls) tokens.push_back({cls, std::string()});
    tokens.back().text.push_back(c);
  }
  return tokens;
}

std::string GeneralDuration(double seconds, int64_t t, const std::string& format) {
  std::vector<DurationToken> tokens = TokenizeDurationFormat(format);
  bool hasD = false, hasH = false, hasM = false, hasS = false;
  for (const auto& tk : tokens) {
    hasD |= tk.cls == 'D';
    hasH |= tk.cls == 'H';
    hasM |= tk.cls == 'M';
    hasS |= tk.cls == 'S';
  }
  int64_t days = 0, hours = 0, minutes = 0, secs = 0;
  // Only the units the format shows take their share, largest first, and the rest falls through:
  // with "h:mm", 3725 seconds give 1 hour and 2 minutes and leave 5 seconds.
  if (hasD) {
    days = t / 86400;
    t %= 86400;
  }
  if (hasH) {
    hours = t / 3600;
    t %= 3600;
  }
  if (hasM) {
    minutes = t / 60;
    t %= 60;
  }
  if (hasS) {
    secs = t;
    t = 0;
  }
  double fraction = std::isfinite(seconds) ? seconds - std::trunc(seconds) : 0.0;
  // Seconds that no field took, plus the fraction, become milliseconds: 5 seconds left and a
  // fraction of 0.25 give 5250.
  int64_t millis = TruncToInt64(std::nearbyint((static_cast<double>(t) + fraction) * 1000.0));

  std::string out;
  bool skip = false;
  for (const auto& tk : tokens) {
    if (tk.cls == 'L') {
      if (!skip) out += tk.text;
      skip = false;
      continue;
    }
    int64_t value = tk.cls == 'D'   ? days
                    : tk.cls == 'H' ? hours
                    : tk.cls == 'M' ? minutes
                    : tk.cls == 'S' ? secs
                                    : millis;
    size_t width = tk.text.size();
    // While nothing has been written, only small letters count toward the width, so a leading
    // capital field is unpadded, and a zero there is dropped together with the literal after it.
    // With "H:mm", 300 seconds give "05" and 3900 give "1:05".
    if (out.empty()) {
      width = 0;
      for (char c : tk.text)
        if (c >= 'a' && c <= 'z') ++width;
    }
    if (width > 0)
      out += Pad(value, width);
    else if (value != 0)
      out += IntToStr(value);
    else
      skip = true;
  }
  return out;
}

}  // namespace

std::string SecondsToTime(double seconds, const std::string& format) {
  // Seconds truncate toward zero, and milliseconds come from the truncated fraction: 125.5 gives
  // "2:05" with "m:ss" and "2:05:500" with "m:ss:vvv".
  const int64_t t = TruncToInt64(seconds);
  const int64_t h = t / 3600, mi = t % 3600 / 60, s = t % 60;
  const int64_t ms = std::isfinite(seconds) ? TruncToInt64((seconds - std::trunc(seconds)) * 1000.0) : 0;
  if (format == "m:ss") return IntToStr(t / 60) + ":" + Pad(t % 60, 2);
  if (format == "mm:ss") return Pad(t / 60, 2) + ":" + Pad(t % 60, 2);
  if (format == "h:mm") return IntToStr(h) + ":" + Pad(mi, 2);
  if (format == "h:mm:ss") return IntToStr(h) + ":" + Pad(mi, 2) + ":" + Pad(s, 2);
  if (format == "hh:mm:ss") return Pad(h, 2) + ":" + Pad(mi, 2) + ":" + Pad(s, 2);
  // "H:Mm:ss" drops the hours when they are zero and leaves the minutes unpadded: 65 gives "1:05",
  // 3665 gives "1:01:05".
  if (format == "H:Mm:ss") return (h > 0 ? IntToStr(h) + ":" + Pad(mi, 2) : IntToStr(mi)) + ":" + Pad(s, 2);
  if (format == "H:mm:ss") return (h > 0 ? IntToStr(h) + ":" : std::string()) + Pad(mi, 2) + ":" + Pad(s, 2);
  if (format == "m:ss:vvv") return IntToStr(t / 60) + ":" + Pad(t % 60, 2) + ":" + Pad(ms, 3);
  if (format == "mm:ss:vvv") return Pad(t / 60, 2) + ":" + Pad(t % 60, 2) + ":" + Pad(ms, 3);
  if (format == "s") return IntToStr(t);
  if (format == "v") return IntToStr(TruncToInt64(seconds * 1000.0));
  if (format == "m") return IntToStr(t / 60);
  return GeneralDuration(seconds, t, format);
}

std::string SecondsToHHxMMxSSTime(int64_t seconds, const std::string& separator) {
  // Hours are padded to two digits but not cut, so 360000 gives "100:00:00".
  return Pad(seconds / 3600, 2) + separator + Pad(seconds % 3600 / 60, 2) + separator + Pad(seconds % 60, 2);
}

std::string SecondsToMMxSSorHHxMMxSSTime(int64_t seconds, const std::string& separator) {
  // Below an hour only minutes and seconds show, so 3599 gives "59:59" and 3600 gives "01:00:00".
  if (seconds < 3600) return Pad(seconds / 60, 2) + separator + Pad(seconds % 60, 2);
  return SecondsToHHxMMxSSTime(seconds, separator);
}

namespace {

bool IsFormatLetter(char c) { return c == 'd' || c == 'm' || c == 'y' || c == 'h' || c == 'n' || c == 's'; }

std::string PadNumber(int value, size_t width) {
  std::string s = std::to_string(value);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

size_t RunLength(const std::string& pattern, size_t pos) {
  size_t n = 1;
  while (pos + n < pattern.size() && pattern[pos + n] == pattern[pos]) ++n;
  return n;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether the pattern shows AM/PM (AP, A, ap or a outside literal text), so
// that h counts the hours of a half day.
bool HasDayHalf(const std::string& pattern) {
  bool quoted = false;
  for (char c : pattern) {
    if (c == '\'') quoted = !quoted;
    if (!quoted && (c == 'A' || c == 'a')) return true;
  }
  return false;
}

}  // namespace

std::string FormatDateTimeWith(const std::string& format, TDateTime value) {
  int year, month, day, hour, minute, second, millisecond;
  if (!DecodeDateTime(value, year, month, day, hour, minute, second, millisecond)) return "";
  std::string out;
  // Only d, m, y, h, n and s are fields, each run padded to its length; everything else,
  // apostrophes and capitals included, is copied as it stands. y or yy shows the year modulo 100,
  // and three or more y show the full year.
  for (size_t i = 0; i < format.size();) {
    char c = format[i];
    if (!IsFormatLetter(c)) {
      out += format[i++];
      continue;
    }
    size_t run = 0;
    while (i < format.size() && format[i] == c) ++i, ++run;
    int v = 0;
    switch (c) {
      case 'y': v = run <= 2 ? year % 100 : year; break;
      case 'm': v = month; break;
      case 'd': v = day; break;
      case 'h': v = hour; break;
      case 'n': v = minute; break;
      case 's': v = second; break;
    }
    std::string digits = std::to_string(v);
    if (digits.size() < run) digits.insert(0, run - digits.size(), '0');
    out += digits;
  }
  return out;
}

std::string FormatDateTimePattern(const std::string& pattern, int year, int month, int day, int hour, int minute,
                                  int second) {
  // A small h counts a half day only when the pattern shows AM/PM; H, and an h without it, count 0
  // to 23.
  const bool twelveHours = HasDayHalf(pattern);
  std::string out;
  size_t pos = 0;
  while (pos < pattern.size()) {
    const char c = pattern[pos];
    if (c == '\'') {
      // An apostrophe right after an apostrophe writes one apostrophe. Otherwise the text up to
      // the next apostrophe, or to the end when none follows, is copied without the apostrophes.
      const size_t end = pattern.find('\'', pos + 1);
      if (end == pos + 1) {
        out += '\'';
        pos += 2;
        continue;
      }
      const size_t stop = end == std::string::npos ? pattern.size() : end;
      out += pattern.substr(pos + 1, stop - pos - 1);
      pos = stop == pattern.size() ? stop : stop + 1;
      continue;
    }
    const size_t n = RunLength(pattern, pos);
    // Fields show one or two digits however long their run; only a run of four or more y shows the
    // full year.
    const size_t width = n >= 2 ? 2 : 1;
    switch (c) {
      case 'd': out += PadNumber(day, width); break;
      case 'M': out += PadNumber(month, width); break;
      case 'y': out += n >= 4 ? PadNumber(year, 4) : PadNumber(year % 100, 2); break;
      case 'h':
      case 'H': {
        int h = hour;
        // With the half day, hour 0 shows 12 and hour 13 shows 1.
        if (c == 'h' && twelveHours) h = hour % 12 == 0 ? 12 : hour % 12;
        out += PadNumber(h, width);
        break;
      }
      case 'm': out += PadNumber(minute, width); break;
      case 's': out += PadNumber(second, width); break;
      case 'A':
      case 'a':
        out += c == 'A' ? (hour < 12 ? "AM" : "PM") : (hour < 12 ? "am" : "pm");
        // The A or a takes a following P or p with it, so "AP" and "a" each print one marker.
        pos += pos + 1 < pattern.size() && (pattern[pos + 1] == 'P' || pattern[pos + 1] == 'p') ? 2 : 1;
        continue;
      default:
        // A letter the locale's pattern names a field by (time zone, day
        // period) that a list cell does not show.
        if (!IsAsciiLetter(c)) out.append(n, c);
        break;
    }
    pos += n;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  // The trailing blanks trimmed just above are those that a dropped last field, such as a time
  // zone, leaves behind.
  return out;
}

// Translates a locale pattern into the letters that FormatDateTimeWith and StrToDateTimeFormatDef
// read: M becomes m (at most two), m becomes n, H and h become h, a day run longer than two is
// dropped, and other letters go. Quoted letters go while quoted other characters stay, and then
// non-letters are trimmed from both ends: "HH:mm 'h'" gives "hh:nn".
std::string LocalePatternToDateFormat(const std::string& pattern, bool isTime) {
  std::string out;
  bool quoted = false;
  for (size_t pos = 0; pos < pattern.size();) {
    const char c = pattern[pos];
    if (c == '\'') {
      quoted = !quoted;
      ++pos;
      continue;
    }
    if (!IsAsciiLetter(c)) {
      out += c;
      ++pos;
      continue;
    }
    // Letters in literal text would read as fields.
    const size_t n = quoted ? 1 : RunLength(pattern, pos);
    pos += n;
    if (quoted) continue;
    if (!isTime) {
      if (c == 'd' && n <= 2) out.append(n, 'd');
      if (c == 'y') out.append(n, 'y');
      if (c == 'M') out.append(n <= 2 ? n : 2, 'm');
    } else {
      if (c == 'h' || c == 'H') out.append(n, 'h');
      if (c == 'm') out.append(n, 'n');
      if (c == 's') out.append(n, 's');
    }
  }
  while (!out.empty() && !IsAsciiLetter(out.back())) out.pop_back();
  while (!out.empty() && !IsAsciiLetter(out.front())) out.erase(out.begin());
  return out;
}

std::string FormatDateAndTime(TDateTime value, const std::string& datePattern, const std::string& timePattern) {
  int year, month, day, hour, minute, second, millisecond;
  if (!DecodeDateTime(value, year, month, day, hour, minute, second, millisecond)) return "";
  std::string text = FormatDateTimePattern(datePattern, year, month, day, hour, minute, second);
  // The time is added only when it is not exactly midnight to the second; milliseconds are
  // ignored, so 00:00:00.400 shows the date alone.
  if (hour != 0 || minute != 0 || second != 0) {
    text += ' ';
    text += FormatDateTimePattern(timePattern, year, month, day, hour, minute, second);
  }
  return text;
}

bool UnixTimeToLocalDateTime(int64_t seconds, TDateTime& value) {
  const auto t = static_cast<time_t>(seconds);
  std::tm parts{};
  // localtime_r applies the local time zone; a year outside 1..9999 then fails TryEncodeDate.
  if (localtime_r(&t, &parts) == nullptr) return false;
  TDateTime date = 0;
  TDateTime time = 0;
  if (!TryEncodeDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, date) ||
      !TryEncodeTime(parts.tm_hour, parts.tm_min, std::min(parts.tm_sec, 59), 0, time)) {
    return false;
  }
  value = ComposeDateTime(date, time);
  return true;
}
