// What the finder found against what a peer listed: the same files, and the
// same size and modification time of each as far as the peer prints them.
// A peer that printed a size of 0 or a date of its own for every file did
// not read what we read, and its time is no measure of ours.
//
// Our side's lines are those of `find -printf '%s %T@ %p\n'`, the time in
// whole seconds. The peers print the fields of a symbolic link itself
// (neither find nor ls follows one), where our finder reports what the link
// leads to, as the file list shows it; a link's fields are compared with the
// link's own, read here.
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "output_checks.h"
#include "paired_runs.h"

namespace bench {

// How a peer's output lines are read.
enum class TFinderListing {
  Names,       // one path a line (fdfind, find -name)
  FindPrintf,  // find -printf '%s %T@ %p\n': size in bytes, seconds since 1970 with a fraction, path
  // ls -l -h -d, as `fdfind -l` runs it, in the C locale: the size rounded
  // up in the largest unit of 1024 below it ("1.5K", "20K", "123"), the
  // local date as "Dec 12 09:16" or, outside the last six months, "Mar  4  2001".
  LsLong,
};

struct TListedFile {
  std::string Path;
  std::string Size;  // as printed ("" where the listing has none)
  std::vector<std::string> Date;
};

namespace detail {

// The fields of a line split at runs of blanks, the first count of them,
// and the rest of the line after the blanks that follow them.
inline bool SplitFields(const std::string& line, size_t count, std::vector<std::string>& fields, std::string& rest) {
  fields.clear();
  size_t p = 0;
  while (fields.size() < count) {
    p = line.find_first_not_of(' ', p);
    if (p == std::string::npos) return false;
    const size_t end = line.find(' ', p);
    if (end == std::string::npos) return false;
    fields.push_back(line.substr(p, end - p));
    p = end;
  }
  p = line.find_first_not_of(' ', p);
  if (p == std::string::npos) return false;
  rest = line.substr(p);
  return true;
}

inline bool ParseListedLine(const std::string& line, TFinderListing format, TListedFile& file) {
  std::vector<std::string> fields;
  switch (format) {
    case TFinderListing::Names: file.Path = line; return !line.empty();
    case TFinderListing::FindPrintf:
      if (!SplitFields(line, 2, fields, file.Path)) return false;
      file.Size = fields[0];
      file.Date = {fields[1]};
      return true;
    case TFinderListing::LsLong:
      // Mode, links, owner, group, size, month, day, time or year, path.
      if (!SplitFields(line, 8, fields, file.Path)) return false;
      if (line[0] == 'l') file.Path = file.Path.substr(0, file.Path.find(" -> "));
      file.Size = fields[4];
      file.Date = {fields[5], fields[6], fields[7]};
      return true;
  }
  return false;
}

// Whether text is a whole number, with its value.
inline bool WholeNumber(const std::string& text, int64_t& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtoll(text.c_str(), &end, 10);
  return *end == '\0';
}

// Seconds since 1970 of find's "%T@" ("1700000000.1234567890") rounded
// down to whole seconds, as ours are.
inline bool WholeSeconds(const std::string& text, int64_t& seconds) {
  const size_t dot = text.find('.');
  if (!WholeNumber(text.substr(0, dot), seconds)) return false;
  if (dot == std::string::npos) return true;
  const std::string fraction = text.substr(dot + 1);
  if (fraction.empty() || fraction.find_first_not_of("0123456789") != std::string::npos) return false;
  if (text[0] == '-' && fraction.find_first_not_of('0') != std::string::npos) --seconds;
  return true;
}

// Whether size bytes print as ls -h's text: a whole number of bytes below
// 1 KiB; above, a number with one decimal below 10 or none, rounded up, and
// the unit's letter, so that the size lies within one printed step below it.
inline bool SizeShownAs(int64_t size, const std::string& shown) {
  int64_t bytes = 0;
  if (WholeNumber(shown, bytes)) return bytes == size;
  static const std::string kUnits = "KMGTPE";
  const size_t unit = shown.empty() ? std::string::npos : kUnits.find(shown.back());
  if (unit == std::string::npos) return false;
  const std::string number = shown.substr(0, shown.size() - 1);
  const size_t dot = number.find('.');
  const bool tenths = dot != std::string::npos;
  int64_t steps = 0;  // the printed number in its last digit's steps
  if (!WholeNumber(tenths ? number.substr(0, dot) + number.substr(dot + 1) : number, steps)) return false;
  if (tenths && number.size() - dot != 2) return false;
  long double step = tenths ? 0.1L : 1.0L;
  for (size_t k = 0; k <= unit; ++k) step *= 1024;
  return static_cast<long double>(steps - 1) * step < size && size <= static_cast<long double>(steps) * step;
}

// Whether a time prints as ls's date fields in the C locale, to the minute
// or to the day with the year.
inline bool DateShownAs(int64_t seconds, const std::vector<std::string>& shown) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const time_t t = static_cast<time_t>(seconds);
  struct tm local {};
  if (shown.size() != 3 || ::localtime_r(&t, &local) == nullptr) return false;
  if (shown[0] != kMonths[local.tm_mon] || shown[1] != std::to_string(local.tm_mday)) return false;
  char clock[16];
  std::snprintf(clock, sizeof clock, "%02d:%02d", local.tm_hour, local.tm_min);
  return shown[2] == clock || shown[2] == std::to_string(local.tm_year + 1900);
}

inline std::string JoinedDate(const std::vector<std::string>& date) {
  std::string s;
  for (const std::string& d : date) s += (s.empty() ? "" : " ") + d;
  return s;
}

}  // namespace detail

// The lines of a listing file, sorted by path; false when a line is not of
// the format (its text in badLine).
inline bool ReadListedFiles(const std::string& file, TFinderListing format, std::vector<TListedFile>& files,
                            std::string& badLine) {
  files.clear();
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    TListedFile f;
    if (!detail::ParseListedLine(line, format, f)) {
      badLine = line;
      return false;
    }
    files.push_back(std::move(f));
  }
  std::sort(files.begin(), files.end(), [](const TListedFile& a, const TListedFile& b) { return a.Path < b.Path; });
  return true;
}

// "" when the peer listed the files of our listing (find -printf's lines,
// oursFile) and, where its format has them, their sizes and dates; else
// how they differ.
inline std::string FinderListingsDiffer(const std::string& oursFile, const std::string& peerFile, TFinderListing format,
                                        const std::string& peerName) {
  std::vector<TListedFile> ours, peer;
  std::string badLine;
  if (!ReadListedFiles(oursFile, TFinderListing::FindPrintf, ours, badLine))
    return "our listing has a line of another form: " + detail::Shown(badLine);
  if (ours.empty()) return "we found no files";
  if (!ReadListedFiles(peerFile, format, peer, badLine))
    return peerName + " printed a line of another form: " + detail::Shown(badLine);
  size_t same = 0;
  while (same < ours.size() && same < peer.size() && ours[same].Path == peer[same].Path) ++same;
  if (same < ours.size() || same < peer.size())
    return peerName + " found " + std::to_string(peer.size()) + " files, we " + std::to_string(ours.size()) +
           "; first other path: " + (same < peer.size() ? peer[same].Path : ours[same].Path);
  if (format == TFinderListing::Names) return {};
  size_t sizes = 0, dates = 0;
  std::string first;
  for (size_t i = 0; i < ours.size(); ++i) {
    const TListedFile& o = ours[i];
    const TListedFile& p = peer[i];
    int64_t size = 0, time = 0;
    if (!detail::WholeNumber(o.Size, size) || !detail::WholeSeconds(o.Date[0], time))
      return "our listing has a line of another form: " + detail::Shown(o.Path);
    struct stat link {};
    if (::lstat(o.Path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      size = static_cast<int64_t>(link.st_size);
      time = static_cast<int64_t>(link.st_mtime);
    }
    bool sizeSame = false, dateSame = false;
    if (format == TFinderListing::FindPrintf) {
      int64_t peerSize = 0, peerTime = 0;
      sizeSame = detail::WholeNumber(p.Size, peerSize) && peerSize == size;
      dateSame = detail::WholeSeconds(p.Date[0], peerTime) && peerTime == time;
    } else {
      sizeSame = detail::SizeShownAs(size, p.Size);
      dateSame = detail::DateShownAs(time, p.Date);
    }
    sizes += !sizeSame;
    dates += !dateSame;
    if ((!sizeSame || !dateSame) && first.empty())
      first = o.Path + ": ours " + std::to_string(size) + " bytes at " + std::to_string(time) + ", " + peerName + " " +
              detail::Shown(p.Size) + " at " + detail::Shown(detail::JoinedDate(p.Date));
  }
  if (sizes == 0 && dates == 0) return {};
  return peerName + " printed other sizes for " + std::to_string(sizes) + " and other dates for " +
         std::to_string(dates) + " of " + std::to_string(ours.size()) + " files (first: " + first + ")";
}

// The peers on the files of a tree (links included, folders not), each
// printing into the file out.
inline std::string FindPrintfCommand(const std::string& tree, const std::string& out) {
  return "find " + ShellQuote(tree) + " ! -type d -printf '%s %T@ %p\\n' > " + ShellQuote(out);
}

inline std::string FdNamesCommand(const std::string& tree, unsigned threads, const std::string& out) {
  return "fdfind -u -j " + std::to_string(threads) + " -t f -t l . " + ShellQuote(tree) + " > " + ShellQuote(out) +
         " 2> /dev/null";
}

// The ls that fdfind -l runs prints in the C locale's default forms.
inline std::string FdDetailsCommand(const std::string& tree, unsigned threads, const std::string& out) {
  return "unset TIME_STYLE QUOTING_STYLE; LC_ALL=C fdfind -u -j " + std::to_string(threads) + " -t f -t l -l . " +
         ShellQuote(tree) + " > " + ShellQuote(out) + " 2> /dev/null";
}

// After the timed runs, which print to /dev/null: the peer once more into
// peerFile, compared with our listing.
inline std::string PeerListingDiffers(const std::string& oursFile, const std::string& peerFile,
                                      const std::string& peerCommand, TFinderListing format,
                                      const std::string& peerName) {
  if (TimeCommand(peerCommand, {peerFile}) < 0) return peerName + " failed";
  return FinderListingsDiffer(oursFile, peerFile, format, peerName);
}

}  // namespace bench
