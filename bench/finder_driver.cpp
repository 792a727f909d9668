// The file finder as one process, for bench_finder: searches a folder as the
// file list does when a folder is added to it (subfolders searched, hidden
// files included, the found entries handed over one by one with their size
// and date, no paths collected) and writes a line for each found file, as
// `find -printf '%s %T@ %p\n'` would: its size in bytes, its modification
// time in seconds since 1970, and its path.
//
//   finder_driver <folder> [<extensions, ";" between them>]
//
// Exit status 0 when the folder was searched and every line written.
#include <cinttypes>
#include <cstdio>
#include <string>

#include "filelist/core/file_finder.h"
#include "foundation/code_pages.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: finder_driver <folder> [<extensions>]\n");
    return 2;
  }
  // The program's own start.
  KeepMemoryForLargeTexts();
  // One write for many lines, not one a line.
  static char buffer[1 << 16];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  TFileFinderObj finder(argv[1], true);
  finder.CollectPaths = false;
  finder.IncludeHidden = true;
  if (argc == 3) finder.ExtensionFilter.SetFilter(argv[2], "", "");
  bool written = true;
  finder.OnFoundWithSearchRec = [&written](TFileFinderObj*, const std::string& fileName, const TFileSearchRec& entry,
                                           int64_t, int32_t, int32_t, int32_t, int32_t, bool) {
    written = std::printf("%" PRId64 " %" PRId64 " %s\n", entry.Size, entry.Time, fileName.c_str()) > 0 && written;
  };
  if (!finder.Execute()) return 1;
  return written && std::fflush(stdout) == 0 ? 0 : 1;
}
