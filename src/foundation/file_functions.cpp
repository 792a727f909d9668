/*
 * Lists folders, copies files and gathers folder statistics using std::filesystem and POSIX calls,
 * and turns file times into local date-times. ListFolder reads one folder's entries in full, and
 * Walk recurses over them, adding counts into Stats records that the two public statistics
 * functions clamp into their outputs. The copy opens the source and streams it into a temporary
 * file beside the target. It then checks the source's length and only after that renames the
 * temporary file over the target, with TempFile removing it on every earlier exit.
 * NSDateToDateTime takes the offset in force at each instant from GetTimeZoneDifferenceAt.
 */
#include "foundation/file_functions.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <thread>

#include "foundation/doc_ini.h"
#include "foundation/posix_files.h"

namespace fs = std::filesystem;

namespace {

// Only the first character counts, and an empty name is never hidden. directory_iterator never
// yields "." or "..", so they never reach this test from a listing.
bool IsHiddenName(const std::string& name) { return !name.empty() && name[0] == '.'; }

// One entry of a folder, read before anything below it is visited so that a
// deep walk keeps only one folder open at a time.
struct Entry {
  std::string name;
  fs::path path;
  bool isFolder = false;  // a folder, or a link to one
  bool isLink = false;
  // Stays 0 for folders, dangling links, anything that is no regular file, and whenever file_size
  // fails.
  int64_t size = 0;
};

// False only when the folder cannot be opened. An error later in the listing ends it early but
// keeps the entries already read and still returns true. Hidden names are dropped before any
// status call.
bool ListFolder(const fs::path& folder, bool includeHidden, std::vector<Entry>& entries) {
  std::error_code ec;
  fs::directory_iterator it(folder, fs::directory_options::none, ec);
  if (ec) return false;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    Entry e;
    e.path = it->path();
    e.name = e.path.filename().string();
    if (!includeHidden && IsHiddenName(e.name)) continue;
    std::error_code sec;
    // is_symlink looks at the entry itself, while status below follows the link, so a link to a
    // folder gets both isLink and isFolder set.
    e.isLink = it->is_symlink(sec);
    fs::file_status st = it->status(sec);  // follows links
    if (sec) {
      // A dangling link: a file of its own with nothing to count.
      entries.push_back(std::move(e));
      continue;
    }
    e.isFolder = fs::is_directory(st);
    if (!e.isFolder && fs::is_regular_file(st)) {
      // file_size follows links as well, so a link to a file reports the size of its target.
      auto n = fs::file_size(e.path, sec);
      if (!sec) e.size = static_cast<int64_t>(n);
    }
    entries.push_back(std::move(e));
  }
  return true;
}

// Counts add up over a whole walk; depth is the number of folder levels below the walked folder.
struct Stats {
  int64_t files = 0;
  int64_t folders = 0;
  int64_t size = 0;
  int32_t depth = 0;
};

// direct, when given, receives the counts of the folder's own entries alone.
bool Walk(const fs::path& folder, bool recursive, bool includeHidden, Stats& out, Stats* direct = nullptr) {
  // False only when this folder cannot be listed. A sub-folder that cannot be listed is still
  // counted as a folder, with nothing inside it and depth 1.
  std::vector<Entry> entries;
  if (!ListFolder(folder, includeHidden, entries)) return false;
  for (const auto& e : entries) {
    if (!e.isFolder) {
      ++out.files;
      out.size += e.size;
      if (direct) {
        ++direct->files;
        direct->size += e.size;
      }
      continue;
    }
    ++out.folders;
    if (direct) ++direct->folders;
    // Each folder entry raises depth to at least 1, and a walked one to one more than its own
    // depth. For A holding B holding an empty C, C gives 0, B gives 1 and A gives 2. Links that
    // are not entered and non-recursive walks leave subDepth at 0.
    int32_t subDepth = 0;
    if (recursive && !e.isLink) {
      Stats sub;
      // The nested walk gets no direct record, so only the top folder's own entries reach it.
      if (Walk(e.path, recursive, includeHidden, sub)) {
        out.files += sub.files;
        out.folders += sub.folders;
        out.size += sub.size;
        subDepth = sub.depth;
      }
    }
    out.depth = std::max(out.depth, subDepth + 1);
  }
  return true;
}

// Counts are never negative, so only the upper bound needs capping; the 64-bit size is passed on
// as it is.
int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::min<int64_t>(v, std::numeric_limits<int32_t>::max())); }

[[noreturn]] void Raise(const char* what, const std::string& path) {
  throw std::runtime_error(std::string(what) + " \"" + path + "\"");
}

// Removes the temporary copy unless it was renamed into place.
class TempFile {
 public:
  explicit TempFile(std::string path) : FPath(std::move(path)) {}
  // Runs on every return and exception after construction, so a failed copy leaves no temporary
  // file behind.
  ~TempFile() {
    if (!FPath.empty()) ::unlink(FPath.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const std::string& path() const { return FPath; }
  // Called after the rename, when the path names the new target; clearing it keeps the destructor
  // from unlinking that file.
  void Release() { FPath.clear(); }

 private:
  std::string FPath;
};

}  // namespace

// Links to folders count, since is_directory follows them. An entry whose status cannot be read
// does not count. An error while iterating gives false even if a later entry would have matched.
bool DirHasSubDirs(const std::string& folder) {
  std::error_code ec;
  fs::directory_iterator it(folder, fs::directory_options::none, ec);
  if (ec) return false;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return false;
    if (IsHiddenName(it->path().filename().string())) continue;
    std::error_code sec;
    if (it->is_directory(sec)) return true;
  }
  return false;
}

// Each result costs one more listing, through DirHasSubDirs. Links to folders are included, since
// ListFolder follows them.
TDirInfoRecArr FindAllSubDirectoriesLevel1(const std::string& folder) {
  TDirInfoRecArr result;
  std::vector<Entry> entries;
  if (!ListFolder(folder, false, entries)) return result;
  for (const auto& e : entries) {
    if (!e.isFolder) continue;
    std::string path = e.path.string();
    result.push_back({e.name, path, DirHasSubDirs(path)});
  }
  return result;
}

bool CopyFileShareDenyNone(const std::string& source, const std::string& target, bool raiseErrors,
                           TCopyFileFlags flags) {
  struct stat srcInfo {};
  // stat follows links, so a source that is a link to a regular file is copied from its referent.
  // These early failures never throw, whatever raiseErrors says.
  if (source.empty() || target.empty() || ::stat(source.c_str(), &srcInfo) != 0 || !S_ISREG(srcInfo.st_mode))
    return false;

  // A link as target keeps being a link: its referent is what gets replaced.
  std::error_code ec;
  fs::path targetPath(target);
  struct stat dstInfo {};
  if (::lstat(targetPath.c_str(), &dstInfo) == 0 && S_ISLNK(dstInfo.st_mode)) {
    // weakly_canonical resolves the link chain, so the temporary file and the rename below act on
    // the referent's folder and name.
    targetPath = fs::weakly_canonical(targetPath, ec);
    if (ec) return false;
  }
  bool targetExists = ::stat(targetPath.c_str(), &dstInfo) == 0;
  if (targetExists) {
    // A refused overwrite returns false without throwing, like the checks above.
    if (!(flags & cffOverwriteFile)) return false;
    // Copying a file onto itself would destroy it.
    if (dstInfo.st_dev == srcInfo.st_dev && dstInfo.st_ino == srcInfo.st_ino) return false;
    // A folder, pipe or device cannot take the content; renaming over it
    // would remove it instead.
    if (!S_ISREG(dstInfo.st_mode)) {
      if (raiseErrors) Raise("Unable to create file", target);
      return false;
    }
  }

  fs::path folder = targetPath.parent_path();
  // A bare name such as "out.txt" has an empty parent, which would leave the temporary file no
  // folder to go in.
  if (folder.empty()) folder = ".";
  // Without the flag a missing folder is not created, and creating the temporary file below fails
  // instead.
  if ((flags & cffCreateTargetFolder) && !fs::is_directory(folder, ec)) {
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) return false;
  }

  TFileDescriptor in;
  // Three tries, with a 10 ms pause before the second and third, so at most about 20 ms are spent
  // waiting.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // O_NONBLOCK keeps the open from hanging if a pipe has taken the path's place since the stat
    // above. The fstat below checks what was really opened.
    int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) {
      in.Reset(fd);
      break;
    }
  }
  struct stat openedInfo {};
  if (in.get() < 0 || ::fstat(in.get(), &openedInfo) != 0 || !S_ISREG(openedInfo.st_mode)) {
    if (raiseErrors) Raise("Unable to open file", source);
    return false;
  }
  // Not blocking mattered only while the source might have been a pipe.
  int inFlags = ::fcntl(in.get(), F_GETFL);
  if (inFlags >= 0) ::fcntl(in.get(), F_SETFL, inFlags & ~O_NONBLOCK);

  std::string tempName;
  // The temporary file sits in the target's folder, so the final rename stays within one file
  // system.
  TFileDescriptor out(CreateTempFileBeside(folder, targetPath.filename().string(), tempName));
  if (!out.valid()) {
    if (raiseErrors) Raise("Unable to create file", target);
    return false;
  }
  // From here on, every return and exception removes the temporary file.
  TempFile temp(tempName);

  std::vector<char> block(65536);
  int64_t copied = 0;
  for (;;) {
    ssize_t r = ::read(in.get(), block.data(), block.size());
    // A read interrupted by a signal is retried rather than taken for an error.
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      // A read failure is reported with the same message as a failure to open the source.
      if (raiseErrors) Raise("Unable to open file", source);
      return false;
    }
    if (r == 0) break;
    if (!WriteAllToFd(out.get(), std::string_view(block.data(), static_cast<size_t>(r)))) {
      if (raiseErrors) Raise("Unable to write to file", target);
      return false;
    }
    // copied is compared with the source's size after writing, so a source that changed length
    // during the copy is caught.
    copied += r;
  }

  if (targetExists) {
    // Best effort: the replacement keeps the old target's permissions and owner.
    // (Owner first: a change of owner clears set-user-ID bits.)
    [[maybe_unused]] int ignored = ::fchown(out.get(), dstInfo.st_uid, dstInfo.st_gid);
    ::fchmod(out.get(), dstInfo.st_mode & 07777);
  }
  if (flags & cffPreserveTime) {
    // Index 0 is the access time, left alone by UTIME_OMIT; index 1 takes the source's
    // modification time, nanoseconds included.
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1] = openedInfo.st_mtim;
    ::futimens(out.get(), times);
  }
  // A failure to finish the temporary file counts as a write error and leaves the target
  // untouched.
  if (!out.SyncAndClose()) {
    if (raiseErrors) Raise("Unable to write to file", target);
    return false;
  }

  // Only a complete copy replaces the target.
  struct stat endInfo {};
  // Example: 100000 bytes copied while the source grew to 120000 gives false. It throws nothing
  // even with raiseErrors, and the old target stays as it was.
  if (::fstat(in.get(), &endInfo) != 0 || endInfo.st_size != copied) return false;
  in.Close();
  // rename replaces an existing target in one step, so readers see either the old file or the
  // whole new one.
  if (::rename(temp.path().c_str(), targetPath.c_str()) != 0) {
    if (raiseErrors) Raise("Unable to create file", target);
    return false;
  }
  temp.Release();
  return true;
}

bool FileSizeAndNumberOfFilesInDirectoryWithDeepness(const std::string& folder, int32_t& files, int32_t& folders,
                                                     int64_t& size, int32_t& depth, bool recursive,
                                                     bool includeHidden) {
  // Outputs are zeroed first, so every false return leaves them at 0.
  files = folders = depth = 0;
  size = 0;
  std::error_code ec;
  // is_directory follows links, so a link to a folder given as folder is itself walked.
  if (folder.empty() || !fs::is_directory(folder, ec)) return false;
  Stats s;
  if (!Walk(folder, recursive, includeHidden, s)) return false;
  files = Clamp32(s.files);
  folders = Clamp32(s.folders);
  size = s.size;
  depth = s.depth;
  return true;
}

bool FileSizeAndNumberOfFilesInDirectorySubfolderSeparatedWithDeepness(const std::string& folder, int32_t& filesTotal,
                                                                       int32_t& filesTop, int32_t& foldersTotal,
                                                                       int32_t& foldersTop, int64_t& sizeTotal,
                                                                       int64_t& sizeTop, int32_t& depth,
                                                                       bool includeHidden) {
  filesTotal = filesTop = foldersTotal = foldersTop = depth = 0;
  sizeTotal = sizeTop = 0;
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return false;
  Stats top, total;
  // Passing top makes Walk fill it with the folder's own entries while total gathers everything.
  if (!Walk(folder, true, includeHidden, total, &top)) return false;
  filesTop = Clamp32(top.files);
  foldersTop = Clamp32(top.folders);
  sizeTop = top.size;
  filesTotal = Clamp32(total.files);
  foldersTotal = Clamp32(total.folders);
  sizeTotal = total.size;
  depth = total.depth;
  return true;
}

TMacFileAttributes MacGetFileAttributes(const std::string& path) {
  TMacFileAttributes a;
  if (path.empty()) return a;
  struct statx sx {};
  // AT_SYMLINK_NOFOLLOW describes a link itself. The birth time is used only when the file system
  // reports it in stx_mask; otherwise CreationDate stays 0.
  if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_BTIME, &sx) != 0) return a;
  if (sx.stx_mask & STATX_BTIME)
    a.CreationDate = NSDateToDateTime(static_cast<double>(sx.stx_btime.tv_sec) + sx.stx_btime.tv_nsec / 1e9);
  // Only regular files and folders are opened, so reading the flags never opens a device or pipe.
  // O_NOFOLLOW refuses a link that has taken the path's place since statx.
  if (S_ISREG(sx.stx_mode) || S_ISDIR(sx.stx_mode)) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    if (fd >= 0) {
      int attrs = 0;
      // When the flags call fails, for example on a file system without such flags, Immutable
      // stays false.
      if (::ioctl(fd, FS_IOC_GETFLAGS, &attrs) == 0) a.Immutable = (attrs & FS_IMMUTABLE_FL) != 0;
      ::close(fd);
    }
  }
  // Trailing slashes are stripped so that "/home/.cache/" yields ".cache" and counts as hidden; a
  // lone "/" is kept.
  std::string name = path;
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  a.Hidden = IsHiddenName(fs::path(name).filename().string());
  return a;
}

// tm_gmtoff is the offset east of UTC in seconds, with daylight saving included. If localtime_r
// fails, the offset is 0 and the instant is treated as UTC.
int32_t GetTimeZoneDifferenceAt(int64_t secondsSince1970) {
  auto t = static_cast<time_t>(secondsSince1970);
  struct tm local {};
  if (!::localtime_r(&t, &local)) return 0;
  return static_cast<int32_t>(local.tm_gmtoff);
}

int32_t GetNSTimeZoneDifference() { return GetTimeZoneDifferenceAt(static_cast<int64_t>(::time(nullptr))); }

TDateTime NSDateToDateTime(std::optional<double> secondsSince1970) {
  // The first and the last second a date-time holds, 0001-01-01 00:00:00 and
  // 9999-12-31 23:59:59, counted in local seconds since 1970. No zone lies a
  // day or more from UTC, so an instant beyond that margin is out of range
  // whatever its offset; within it the local time decides.
  constexpr double kFirst = -62135596800.0;
  constexpr double kEnd = 253402300800.0;  // 10000-01-01 00:00:00
  constexpr double kDay = 86400.0;
  // The one-day margin is checked first so that the cast to int64_t below stays in range. NaN and
  // infinities are refused for the same reason.
  if (!secondsSince1970 || !std::isfinite(*secondsSince1970) || *secondsSince1970 < kFirst - kDay ||
      *secondsSince1970 >= kEnd + kDay)
    return 0;
  const double secs = *secondsSince1970;
  // Whole milliseconds, as a date-time keeps them: a time rounded up to the
  // next second could leave the last day.
  const double local =
      std::floor((secs + GetTimeZoneDifferenceAt(static_cast<int64_t>(std::floor(secs)))) * 1000.0) / 1000.0;
  // With the offset applied, the local time itself must fall inside the date-time range.
  if (local < kFirst || local >= kEnd) return 0;
  // floor keeps days and time of day consistent before 1970: secs -1 at UTC gives days -1 and time
  // of day 86399/86400.
  const double days = std::floor(local / kDay);
  const double timeOfDay = (local - days * kDay) / kDay;
  constexpr double kUnixEpochDay = 25569.0;  // 1970-01-01 as a date-time
  // Example: secs 0 at UTC+1 gives local 3600, so day 25569 and time of day 1/24.
  return ComposeDateTime(days + kUnixEpochDay, timeOfDay);
}

std::string GetSpecialFolderPath(TSpecialFolderType) { return ""; }
void CopyFilesToClipboard(const TStrArray&, TClipboardDropEffect) {}
std::string GetVolumeName(char drive) { return std::string(1, drive); }
std::string GetLinkedFileOfShortcut(const std::string&) { return ""; }
bool IsProgramRunningAsAdmin() { return false; }
void RestartProgramAsAdmin(const std::string&) {}

std::string GetLinkedURLOfURLFile(const std::string& path) {
  std::error_code ec;
  // is_regular_file follows links, so a link to a shortcut file is read through.
  if (path.empty() || !fs::is_regular_file(path, ec)) return "";
  TDocINI ini;
  // A file that fails to load yields "", like one without the key.
  if (!ini.LoadFromFile(path)) return "";
  return ini.ReadString("InternetShortcut", "URL", "");
}
