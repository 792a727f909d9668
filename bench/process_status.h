// The drivers' view of their own memory, from /proc/self: a field of the
// status in KiB, and the resident high-water mark set back to what the
// process holds now, so that the next peak is the next step's. Plain C++ on
// the C library, so that a driver built against an earlier tree of the
// program can use it too.
#pragma once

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

}  // namespace bench_driver
