// The memory the process may still take: the room under its address-space
// limit, less the headroom a step must leave for the window's threads.
#include "foundation/available_memory.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "test_support.h"

namespace {

// Under a limit, a step is allowed what the limit leaves less the headroom:
// each check answers with its own code.
TEST(AvailableMemory, AStepMayTakeWhatTheLimitLeavesLessTheHeadroom) {
  const uint64_t headroom = MemoryHeadroom();
  constexpr uint64_t kRoom = uint64_t{512} << 20;
  const int code = testsupport::ExitCodeUnderMemoryLimit(kRoom, [headroom]() -> int {
    const uint64_t available = MemoryAvailable();
    // The limit leaves the room asked for, less what the child took since.
    if (available > kRoom || available < kRoom - (uint64_t{16} << 20)) return 10;
    if (!MemoryAvailableFor(0)) return 11;
    if (!MemoryAvailableFor(available - headroom - (uint64_t{1} << 20))) return 12;
    if (MemoryAvailableFor(available - headroom + (uint64_t{1} << 20))) return 13;
    if (MemoryAvailableFor(UINT64_MAX)) return 14;
    return 0;
  });
  EXPECT_EQ(code, 0);
}

// The machine's figure for a quick check is the one read last, for a tenth
// of a second: memory the process takes meanwhile does not change it, but a
// check that reads the figure anew (before a step that may take much) has
// the next quick one read it anew as well, and so does the time passing.
TEST(AvailableMemory, AQuickCheckTakesTheFigureReadLastUntilAFreshOne) {
  if (MachineMemoryAvailable() == UINT64_MAX) GTEST_SKIP() << "the machine gives no figure";
  constexpr size_t kTaken = size_t{64} << 20;
  const auto start = std::chrono::steady_clock::now();
  const uint64_t first = MachineMemoryAvailableRecently();
  std::unique_ptr<char[]> taken(new char[kTaken]);
  std::memset(taken.get(), 1, kTaken);
  const uint64_t again = MachineMemoryAvailableRecently();
  // A machine too busy to take the memory within the time reads anew.
  if (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(kRecentMachineMemoryMs)) {
    EXPECT_EQ(again, first);
  }
  MachineMemoryAvailable();
  const auto read = std::chrono::steady_clock::now();
  const uint64_t anew = MachineMemoryAvailableRecently();
  // The memory taken since the first reading shows in the reading made anew.
  EXPECT_NE(anew, first);
  if (std::chrono::steady_clock::now() - read < std::chrono::milliseconds(kRecentMachineMemoryMs)) {
    EXPECT_EQ(MachineMemoryAvailableRecently(), anew);
  }
  EXPECT_EQ(taken[kTaken - 1], 1);
}

// The heaps the allocator holds, by its own report.
size_t MallocHeaps() {
  char* text = nullptr;
  size_t size = 0;
  FILE* report = open_memstream(&text, &size);
  if (report == nullptr) return 0;
  malloc_info(0, report);
  std::fclose(report);
  const std::string info(text, size);
  std::free(text);
  size_t heaps = 0;
  for (size_t at = info.find("<heap nr="); at != std::string::npos; at = info.find("<heap nr=", at + 1)) ++heaps;
  return heaps;
}

// Threads that allocate at the same time, each holding its blocks until all
// hold theirs, take no heap of their own.
TEST(AvailableMemory, ThreadsShareTheProgramsOneHeap) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizer's allocator stands in for glibc's";
#endif
  const int code = testsupport::ExitCodeUnderMemoryLimit(size_t{4} << 30, [] {
    ShareOneHeapAmongThreads();
    const size_t before = MallocHeaps();
    if (before == 0) return 10;
    constexpr int kThreads = 8;
    std::latch allHold(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
      threads.emplace_back([&allHold] {
        std::vector<std::unique_ptr<char[]>> blocks;
        for (int k = 0; k < 64; ++k) blocks.push_back(std::make_unique<char[]>(1024));
        allHold.arrive_and_wait();
      });
    for (std::thread& t : threads) t.join();
    return MallocHeaps() == before ? 0 : 11;
  });
  EXPECT_EQ(code, 0);
}

}  // namespace
