#include "foundation/available_memory.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <limits>
#include <mutex>
#include <new>
#include <thread>

namespace {

constexpr uint64_t kUnknown = std::numeric_limits<uint64_t>::max();
constexpr uint64_t kPaintingRoom = uint64_t{32} << 20;
// What glibc gives a thread when the stack size has no limit.
constexpr uint64_t kUnlimitedThreadStack = uint64_t{32} << 20;

uint64_t SaturatedSum(uint64_t a, uint64_t b) { return a > kUnknown - b ? kUnknown : a + b; }

uint64_t SaturatedProduct(uint64_t a, uint64_t b) { return b != 0 && a > kUnknown / b ? kUnknown : a * b; }

// Reads a small file of /proc into buffer without taking heap memory, which
// may be what is short when this is asked; the bytes read.
size_t ReadProcFile(const char* path, char* buffer, size_t size) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  size_t used = 0;
  while (used < size) {
    const ssize_t got = ::read(fd, buffer + used, size - used);
    if (got <= 0) break;
    used += static_cast<size_t>(got);
  }
  ::close(fd);
  return used;
}

// The address space the process takes now, from /proc/self/statm.
uint64_t AddressSpaceUsed() {
  char buffer[128];
  const size_t size = ReadProcFile("/proc/self/statm", buffer, sizeof buffer);
  uint64_t pages = 0;
  std::from_chars(buffer, buffer + size, pages);
  return SaturatedProduct(pages, static_cast<uint64_t>(::sysconf(_SC_PAGESIZE)));
}

// The machine's figure as read last for MachineMemoryAvailableRecently.
struct TRecentReading {
  uint64_t Figure = kUnknown;
  std::chrono::steady_clock::time_point At;
  bool Made = false;
};
std::mutex gRecentLock;
TRecentReading gRecent;

uint64_t ReadMachineMemoryAvailable() {
  char meminfo[8192];
  const size_t size = ReadProcFile("/proc/meminfo", meminfo, sizeof meminfo);
  return MemAvailableOf(std::string_view(meminfo, size));
}

}  // namespace

uint64_t MemAvailableOf(std::string_view meminfo) {
  constexpr std::string_view kKey = "MemAvailable:";
  size_t pos = 0;
  while (pos < meminfo.size()) {
    const size_t end = std::min(meminfo.find('\n', pos), meminfo.size());
    std::string_view line = meminfo.substr(pos, end - pos);
    pos = end + 1;
    if (!line.starts_with(kKey)) continue;
    line.remove_prefix(kKey.size());
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    uint64_t kilobytes = 0;
    size_t digits = 0;
    for (; digits < line.size() && line[digits] >= '0' && line[digits] <= '9'; ++digits)
      kilobytes = SaturatedSum(SaturatedProduct(kilobytes, 10), static_cast<uint64_t>(line[digits] - '0'));
    if (digits == 0) return kUnknown;
    return SaturatedProduct(kilobytes, 1024);
  }
  return kUnknown;
}

uint64_t AddressSpaceLeft() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kUnknown;
  const uint64_t used = AddressSpaceUsed();
  const auto allowed = static_cast<uint64_t>(limit.rlim_cur);
  return allowed > used ? allowed - used : 0;
}

uint64_t MachineMemoryAvailable() {
  // A check that reads the figure anew comes before a step that may take
  // much memory: the next quick check reads it anew too.
  {
    const std::lock_guard<std::mutex> lock(gRecentLock);
    gRecent.Made = false;
  }
  return ReadMachineMemoryAvailable();
}

uint64_t MachineMemoryAvailableRecently() {
  const auto now = std::chrono::steady_clock::now();
  {
    const std::lock_guard<std::mutex> lock(gRecentLock);
    if (gRecent.Made && now - gRecent.At <= std::chrono::milliseconds(kRecentMachineMemoryMs)) return gRecent.Figure;
  }
  const uint64_t figure = ReadMachineMemoryAvailable();
  const std::lock_guard<std::mutex> lock(gRecentLock);
  gRecent = {figure, now, true};
  return figure;
}

uint64_t MemoryAvailable() { return std::min(AddressSpaceLeft(), MachineMemoryAvailable()); }

uint64_t MemoryHeadroom() {
  uint64_t stack = kUnlimitedThreadStack;
  rlimit limit{};
  if (::getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    stack = static_cast<uint64_t>(limit.rlim_cur);
  const uint64_t threads = std::max(1u, std::thread::hardware_concurrency());
  return SaturatedSum(kPaintingRoom, SaturatedProduct(threads, stack));
}

bool MemoryAvailableFor(uint64_t bytes) { return SaturatedSum(bytes, MemoryHeadroom()) <= MemoryAvailable(); }

void ShareOneHeapAmongThreads() {
#if defined(M_ARENA_MAX)
  ::mallopt(M_ARENA_MAX, 1);
#endif
}

TMemoryReserve::TMemoryReserve() : FSize(static_cast<size_t>(MemoryHeadroom())) {
  // Address space without pages behind it: it counts against the process's
  // limit and costs no memory.
  FBase = ::mmap(nullptr, FSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (FBase == MAP_FAILED) throw std::bad_alloc();
}

TMemoryReserve::~TMemoryReserve() { ::munmap(FBase, FSize); }
