// The memory the process may still take, for steps that make or hand on a
// large text (a whole list as text, a text view, the clipboard): they ask
// first and refuse with a message, instead of running out halfway, where an
// allocation that fails inside the GUI toolkit can leave it broken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// "MemAvailable" of a /proc/meminfo text in bytes; UINT64_MAX when it is missing.
uint64_t MemAvailableOf(std::string_view meminfo);
// The address space the process may still take under its limit (RLIMIT_AS);
// UINT64_MAX without a limit.
uint64_t AddressSpaceLeft();
// The memory the machine has available ("MemAvailable"); UINT64_MAX when
// there is no figure.
uint64_t MachineMemoryAvailable();
// The smaller of the two; UINT64_MAX when neither is known.
uint64_t MemoryAvailable();
// MachineMemoryAvailable() for a check that must cost next to nothing, as
// one made before each key typed: the figure takes up to a tenth of a
// millisecond to read, as long as the key itself. It is the figure read at
// most kRecentMachineMemoryMs ago here; a check of a step that may take much
// memory (MachineMemoryAvailable, MemoryAvailable, MemoryAvailableFor) has
// the next one read it anew. For steps whose own memory is small: a step
// that made a large text before it asks reads the figure anew.
inline constexpr int64_t kRecentMachineMemoryMs = 100;
uint64_t MachineMemoryAvailableRecently();

// What a step leaves free beyond what it takes. The GUI toolkit starts worker
// threads while it paints, one per processor, each with a stack of the
// process's stack size (8 MB unless set otherwise) in address space, and
// waits for them without end when one cannot start: a step that would leave
// less than their stacks and 32 MB for painting is refused, so that the
// window can still paint and say why.
uint64_t MemoryHeadroom();
// True when bytes can be taken now with MemoryHeadroom() left over.
bool MemoryAvailableFor(uint64_t bytes);

// Called once at the start of the program, before any thread starts: every
// thread takes its memory from the one heap. glibc would otherwise give each
// new thread a heap of its own, reserving 64 MB of address space for it
// (128 MB for a moment): under an address-space limit the toolkit's painting
// threads took hundreds of megabytes that no headroom holds, and a thread
// that could not start then left the painting waiting without end. Small
// blocks still come from each thread's own cache without a lock.
void ShareOneHeapAmongThreads();

// Keeps MemoryHeadroom() of address space back while a change whose size is
// not known beforehand runs (a sort, a list turned into rows): the change
// runs out of memory, and fails as it does then, before it takes the room
// the window needs afterwards, which is free again once the reserve goes.
// Making one throws std::bad_alloc when not even the headroom is left.
class TMemoryReserve {
 public:
  TMemoryReserve();
  ~TMemoryReserve();
  TMemoryReserve(const TMemoryReserve&) = delete;
  TMemoryReserve& operator=(const TMemoryReserve&) = delete;

 private:
  void* FBase = nullptr;
  size_t FSize = 0;
};
