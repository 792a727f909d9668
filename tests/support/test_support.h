// Helpers shared by the test binaries: temporary folders, files, and running
// outside tools for the checks against them.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace testsupport {

// Whether this build runs under AddressSanitizer or ThreadSanitizer, which
// make the code several times slower: bounds of time widen with it.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif

// The CPU time the calling thread has used. A bound on a step's CPU time
// tells a loop that runs away from a machine that is only busy: other
// processes lengthen the wall clock, not this.
std::chrono::nanoseconds ThreadCpuTime();

// A fresh folder under the system's temporary folder, or under base,
// removed on destruction.
class TempDir {
 public:
  TempDir();
  explicit TempDir(const std::filesystem::path& base);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A folder on a tmpfs, which keeps every file time a 64-bit count of
// seconds holds (ext4 stops in 2446), or "" when the system has none that
// the process may write into.
std::string TmpfsFolder();

// The time zone of TZ for the object's lifetime, as the C library reads it.
class TimeZone {
 public:
  explicit TimeZone(const char* tz);
  ~TimeZone();
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

 private:
  bool FHad = false;
  std::string FOld;
};

void WriteFileBytes(const std::string& path, const std::string& bytes);
// A file of the given size whose bytes all read as zero, made without writing
// them (a sparse file: it takes next to no room on disk). False on failure.
bool WriteSparseFile(const std::string& path, uint64_t size);
std::string ReadFileBytes(const std::string& path);

struct CommandResult {
  int exitCode = -1;
  std::string out;
};
// Runs a shell command line (our own fixed test commands only) and captures stdout.
CommandResult RunCommand(const std::string& commandLine);

// Quotes a path for the fixed test command lines above.
std::string ShellQuote(const std::string& s);

// Lets this process's address space (RLIMIT_AS) grow by room beyond what it
// uses now, and no further; false when the limit could not be set.
bool LimitAddressSpace(size_t room);
// Runs body in a child process whose address space (RLIMIT_AS) may grow by
// room beyond what it uses now; the child's exit code, or -1 when it did not
// exit by itself (a signal, an abort) within two minutes. The fork waits
// until the calling thread is the process's only one: a thread still ending
// may hold a lock of a library (glib's, while its thread data goes) that
// the child would then wait for without end. When other threads are still
// there after 30 s, nothing is forked and the result is kThreadsStayed.
// Window tests call ExitCodeOfWindowsUnderMemoryLimit, which first ends the
// toolkit's idle painting threads.
// A body that throws ends the child with kBodyThrew.
constexpr int kThreadsStayed = -4;
constexpr int kBodyThrew = 91;
int ExitCodeUnderMemoryLimit(size_t room, const std::function<int()>& body);

// Runs the current test anew in a fresh process of this test program (a
// fork would inherit locks that the parent's threads, Qt's painting pool
// among them, may hold), there alone; its exit code (0 when the test
// passed there), -1 when it did not exit by itself, or kChildTimedOut when it
// was still running after seconds and was killed: a test that would hang
// fails instead. Within that process, InTestChild() holds.
constexpr int kChildTimedOut = -3;
int RunCurrentTestInChild(int seconds);
bool InTestChild();

// The Debian python3, which has the standard modules the checks use.
std::string Python3();

// Every section and key of an INI file as python's configparser reads it,
// one "section|key=value" line each, in file order.
CommandResult ReadWithConfigParser(const std::string& path);

}  // namespace testsupport
