// The memory the process may still take: the room under its address-space
// limit, less the headroom a step must leave for the window's threads.
#include "foundation/available_memory.h"

#include <gtest/gtest.h>

#include <cstdint>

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

}  // namespace
