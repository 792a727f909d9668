/*
 * Gives the test programs shared process-level tools. These cover a thread's CPU time, temporary
 * folders removed on destruction, a tmpfs probe and a scoped TZ. They also cover raw file reads
 * and writes, shell commands with captured output, and a check through python's configparser. Two
 * helpers run work in a child. ExitCodeUnderMemoryLimit forks once no other thread is left and
 * caps the child's address space. RunCurrentTestInChild re-executes this program for the current
 * test alone and marks it with an environment variable. Both share WaitForChild, which polls the
 * child and kills it after a bound of seconds.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/resource.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace testsupport {

std::chrono::nanoseconds ThreadCpuTime() {
  timespec t{};
  // If the call fails, t keeps its zero fields and the result is zero.
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

TempDir::TempDir() : TempDir(std::filesystem::temp_directory_path()) {}

TempDir::TempDir(const std::filesystem::path& base) {
  std::random_device rd;
  // Up to 100 names are tried; the pid keeps parallel test processes apart and rd() varies the
  // rest.
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = base / ("syllabrix-test-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
    std::error_code ec;
    // create_directory is true only when it made the folder, so an existing folder, or an error
    // held in ec, just moves on to the next try.
    if (std::filesystem::create_directory(candidate, ec)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

std::string TmpfsFolder() {
  struct statfs fs {};
  const char* folder = "/dev/shm";
  // Any failed check gives the empty string: statfs failing, a file system other than tmpfs, or no
  // write and search access.
  if (::statfs(folder, &fs) != 0 || fs.f_type != TMPFS_MAGIC || ::access(folder, W_OK | X_OK) != 0) return "";
  return folder;
}

TimeZone::TimeZone(const char* tz) {
  const char* old = std::getenv("TZ");
  FHad = old != nullptr;
  // The text is copied, since setenv below may replace the storage getenv pointed to.
  if (FHad) FOld = old;
  ::setenv("TZ", tz, 1);
  ::tzset();
}

TimeZone::~TimeZone() {
  // Restores the earlier TZ, or removes it when there was none; tzset then makes the C library
  // read it again.
  if (FHad) {
    ::setenv("TZ", FOld.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool WriteSparseFile(const std::string& path, uint64_t size) {
  const int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // ftruncate lengthens the new empty file to size without writing data, which leaves the
  // zero-filled hole.
  const bool sized = ::ftruncate(fd, static_cast<off_t>(size)) == 0;
  // close runs whatever ftruncate did, and both must succeed for true.
  return ::close(fd) == 0 && sized;
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

CommandResult RunCommand(const std::string& commandLine) {
  CommandResult r;
  FILE* p = popen(commandLine.c_str(), "r");
  // When popen fails, r keeps exitCode -1 and empty output.
  if (!p) return r;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int status = pclose(p);
  // A command ended by a signal gives -1 rather than a status.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Wraps s in single quotes and turns each quote inside into '\'' (close, escaped quote, reopen),
// so it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'')
      out += "'\\''";
    else
      out.push_back(c);
  }
  return out + "'";
}

std::string Python3() { return "/usr/bin/python3"; }

CommandResult ReadWithConfigParser(const std::string& path) {
  // interpolation=None leaves % signs as they are, delimiters take only '=', and optionxform=str
  // keeps the keys' case, so keys and values come out as written.
  const std::string script =
      "import configparser,sys\n"
      "c=configparser.ConfigParser(interpolation=None,delimiters=('=',))\n"
      "c.optionxform=str\n"
      "c.read(sys.argv[1],encoding='utf-8')\n"
      "for s in c.sections():\n"
      "  for k,v in c.items(s):\n"
      "    sys.stdout.write(s+'|'+k+'='+v+'\\n')\n";
  return RunCommand(Python3() + " -c " + ShellQuote(script) + " " + ShellQuote(path));
}

namespace {

// Waits for the child; killed once seconds have passed, it gives timedOut.
int WaitForChild(pid_t child, int seconds, int timedOut) {
  // -2 stands for a fork that failed.
  if (child < 0) return -2;
  int status = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  // Polls every 20 ms without blocking; after a kill, a blocking waitpid reaps the child.
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      std::fprintf(stderr, "the child was killed after %d s\n", seconds);
      return timedOut;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (WIFSIGNALED(status)) std::fprintf(stderr, "the child ended by signal %d\n", WTERMSIG(status));
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

namespace {

// The names of the process's threads other than the calling one, once they
// are all gone or after seconds.
std::vector<std::string> OtherThreadsAfter(int seconds) {
  // gettid gives the kernel's thread id, which is the name of this thread's entry under
  // /proc/self/task.
  const std::string self = std::to_string(::gettid());
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    std::vector<std::string> others;
    std::error_code error;
    // If the folder cannot be read, error is set, the loop sees no entries and the empty list
    // comes back at once.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
      if (task.path().filename() == self) continue;
      std::ifstream comm(task.path() / "comm");
      std::string name;
      std::getline(comm, name);
      // A thread whose comm is empty is named by its id.
      others.push_back(name.empty() ? task.path().filename().string() : name);
    }
    if (others.empty() || std::chrono::steady_clock::now() > end) return others;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

bool LimitAddressSpace(size_t room) {
  size_t used = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    unsigned long pages = 0;
    // The first field of statm is the total size in pages. For example, 50000 pages of 4096 bytes
    // give 204800000 used, and a room of 100000000 makes the limit 304800000.
    if (std::fscanf(f, "%lu", &pages) == 1) used = pages * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    std::fclose(f);
  }
  // Soft and hard limits are equal, so the process cannot raise its own limit later.
  const rlimit limit{used + room, used + room};
  // used is zero when statm could not be read; then setrlimit is never called and the result is
  // false.
  return used != 0 && ::setrlimit(RLIMIT_AS, &limit) == 0;
}

int ExitCodeUnderMemoryLimit(size_t room, const std::function<int()>& body) {
  const std::vector<std::string> others = OtherThreadsAfter(30);
  if (!others.empty()) {
    std::string names;
    for (const std::string& name : others) names += " \"" + name + "\"";
    std::fprintf(stderr, "%zu other threads did not end before the fork:%s\n", others.size(), names.c_str());
    return kThreadsStayed;
  }
  // Flushing before the fork keeps buffered output from being written by both processes.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    // Exit code 90 marks a limit that could not be set.
    if (!LimitAddressSpace(room)) std::_Exit(90);
    // An exception must not leave the body: the child would go on with the
    // rest of the test program as if it were the parent.
    int code = kBodyThrew;
    try {
      code = body();
    } catch (...) {
    }
    // _Exit ends the child without running atexit handlers or the static destructors of the copied
    // parent state.
    std::_Exit(code);
  }
  // The child gets two minutes; a timeout also gives -1.
  return WaitForChild(child, 120, -1);
}

namespace {

constexpr const char* kTestChildVariable = "SYLLABRIX_TEST_CHILD";

}  // namespace

// Only the variable's presence is checked; any value counts.
bool InTestChild() { return std::getenv(kTestChildVariable) != nullptr; }

int RunCurrentTestInChild(int seconds) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // Outside a running test there is nothing to rerun, so the result is -2.
  if (test == nullptr) return -2;
  // Everything the child needs is made before the fork: between the fork
  // and the program's start it may only call what needs no lock.
  std::string self = "/proc/self/exe";
  // The filter names this test alone, so the child runs nothing else.
  std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  // /proc/self/exe is the file of this very program.
  char* argv[] = {self.data(), filter.data(), nullptr};
  std::vector<std::string> variables;
  for (char** variable = environ; *variable != nullptr; ++variable) variables.emplace_back(*variable);
  // The parent's environment passes on whole, with the marker added last.
  variables.push_back(std::string(kTestChildVariable) + "=1");
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::execve(argv[0], argv, envp.data());
    // 127 reports an execve that failed.
    std::_Exit(127);
  }
  return WaitForChild(child, seconds, kChildTimedOut);
}

}  // namespace testsupport
