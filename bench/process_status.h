// The drivers' view of their own memory, from /proc/self: a field of the
// status in KiB, and the resident high-water mark set back to what the
// process holds now, so that the next peak is the next step's. Plain C++ on
// the C library, so that a driver built against an earlier tree of the
// program can use it too.
//
// The kernel does not count a process's resident pages exactly: it keeps
// three counters (file, anonymous and shared-memory pages) in per-CPU parts
// and folds a CPU's part into the total only once it reaches a batch of
// max(32, 2 x the CPUs online) pages either way. The high-water mark (VmHWM,
// and getrusage's ru_maxrss) is taken from the total alone, so a peak reads
// short by what the CPUs the process ran on still held back, and on kernels
// before 6.16 VmRSS does too. A process that moves between busy CPUs reads
// hundreds of KiB short of a peak of 8 MiB. Runs that measure a peak stay on
// one CPU, which bounds the error by one CPU's batches whatever the machine.
#pragma once

#include <sched.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench_driver {

inline long StatusKiB(const char* field) {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  long value = 0;
  const size_t n = std::strlen(field);
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, field, n) == 0) value = std::atol(line + n);
  std::fclose(f);
  return value;
}

inline void ResetResidentPeak() {
  if (std::FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", refs);
    std::fclose(refs);
  }
}

// The CPU the calling thread runs on, or the first it may run on.
inline int CurrentCpu() {
  const int cpu = sched_getcpu();
  if (cpu >= 0) return cpu;
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
    for (int c = 0; c < CPU_SETSIZE; ++c)
      if (CPU_ISSET(c, &allowed)) return c;
  return 0;
}

// Keeps the calling thread, and the threads and processes it starts from
// now on, on the CPU it runs on. False when the system refused.
inline bool StayOnOneCpu() {
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(CurrentCpu(), &one);
  return sched_setaffinity(0, sizeof one, &one) == 0;
}

// Whether VmRSS is the exact sum of the counters' parts, as it is on kernels
// since 6.16; before, it is the total alone, like the high-water mark.
inline bool ResidentReadingIsExact() {
  utsname name{};
  if (uname(&name) != 0) return false;
  int major = 0, minor = 0;
  if (std::sscanf(name.release, "%d.%d", &major, &minor) != 2) return false;
  return major > 6 || (major == 6 && minor >= 16);
}

// The most by which a difference of two readings of the resident memory (a
// peak less what was resident before) can be off, in KiB, for a process that
// ran on that many CPUs. On each of them, each counter's part stays below one
// batch either way: it is folded into the total as soon as it reaches one.
// A peak is the total at one moment, so it is off by at most the parts of
// every counter on every CPU run on; all three count, not only the anonymous
// pages a work allocates, since what the file counter held back when the
// program was loaded stays held back (on 8 CPUs, a batch of 32 pages, peaks
// of 1 to 3000 anonymous pages on one CPU read up to 47 pages short). VmRSS
// before 6.16 is such a total too, and the two errors add up; since, it is
// exact, and only the peak's error is left. A kernel thread that reclaims
// the process's pages counts them on its own CPU; no benchmark runs so close
// to the machine's memory that the kernel reclaims.
inline long ResidentDifferenceErrorKiB(long cpusRunOn) {
  const long online = sysconf(_SC_NPROCESSORS_ONLN) > 0 ? sysconf(_SC_NPROCESSORS_ONLN) : 1;
  const long batchPages = online * 2 > 32 ? online * 2 : 32;
  const long pageKiB = sysconf(_SC_PAGESIZE) > 0 ? sysconf(_SC_PAGESIZE) / 1024 : 4;
  constexpr long kCounters = 3;
  const long readings = ResidentReadingIsExact() ? 1 : 2;
  return readings * kCounters * batchPages * cpusRunOn * pageKiB;
}

// The same for a process that may have run on every CPU online.
inline long ResidentDifferenceErrorKiBAnyCpu() {
  const long online = sysconf(_SC_NPROCESSORS_ONLN) > 0 ? sysconf(_SC_NPROCESSORS_ONLN) : 1;
  return ResidentDifferenceErrorKiB(online);
}

}  // namespace bench_driver
