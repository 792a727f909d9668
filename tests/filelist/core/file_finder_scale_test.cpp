// The finder on trees larger than one reader handles alone: a folder whose
// files' sizes and dates are read by several readers at once, and more
// folders than the readers may read ahead, taken by the walk in batches.
// Also built into the ThreadSanitizer test.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "filelist/core/file_finder.h"
#include "finder_tree.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr int kBigFolderFiles = 3000;

// A file of its own size and modification time.
void WriteDatedFile(const std::string& path, size_t size, int64_t time) {
  testsupport::WriteFileBytes(path, std::string(size, 'x'));
  const timespec times[2] = {{time, 0}, {time, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

struct TFound {
  std::string Path;
  int64_t Size = 0;
  int64_t Time = 0;
};

std::vector<TFound> FindWithRecords(TFileFinderObj& f) {
  std::vector<TFound> found;
  f.CollectPaths = false;
  f.OnFoundWithSearchRec = [&found](TFileFinderObj*, const std::string& path, const TFileSearchRec& rec, int64_t,
                                    int32_t, int32_t, int32_t, int32_t, bool) {
    found.push_back({path, rec.Size, rec.Time});
  };
  EXPECT_TRUE(f.Execute());
  return found;
}

// Every file of one large folder, each of another size and date, some behind
// links, with and without a filter that leaves half the files unread.
TEST(FileFinderScale, LargeFolderGivesEveryFilesOwnSizeAndDate) {
  testsupport::TempDir dir;
  const std::string big = dir.str() + "/big/";
  fs::create_directory(big);
  for (int i = 0; i < kBigFolderFiles; ++i) {
    const std::string name = big + "f" + std::to_string(i) + (i % 2 == 0 ? ".txt" : ".dat");
    WriteDatedFile(name, static_cast<size_t>(i % 97), 1'500'000'000 + 3600 * int64_t{i});
  }
  // Links give what they lead to.
  for (int i = 0; i < 40; ++i)
    fs::create_symlink("f" + std::to_string(i * 7) + (i * 7 % 2 == 0 ? ".txt" : ".dat"),
                       big + "link" + std::to_string(i) + ".txt");
  struct TCase {
    const char* Filter;
    size_t Files;
  };
  for (const TCase& c : {TCase{"", kBigFolderFiles + 40u}, TCase{"txt", kBigFolderFiles / 2 + 40u}}) {
    SCOPED_TRACE(c.Filter);
    TFileFinderObj f(dir.str(), true);
    if (*c.Filter != '\0') f.ExtensionFilter.SetFilter(c.Filter, "", "");
    const std::vector<TFound> found = FindWithRecords(f);
    ASSERT_EQ(found.size(), c.Files);
    size_t wrong = 0;
    for (const TFound& file : found) {
      struct stat st {};
      ASSERT_EQ(::stat(file.Path.c_str(), &st), 0) << file.Path;
      if (file.Size != st.st_size || file.Time != st.st_mtime) {
        ADD_FAILURE() << file.Path << ": " << file.Size << " bytes at " << file.Time << ", stat " << st.st_size
                      << " at " << st.st_mtime;
        if (++wrong == 5) break;
      }
    }
  }
}

// 5,000 folders of one file each, more than the readers read ahead, walked
// while the walk stops a while at its first file, so that the readers fill
// their budget and wait for the walk: every file in the walk's order.
TEST(FileFinderScale, MoreFoldersThanTheReadAheadHoldsAreWalkedInOrder) {
  testsupport::TempDir dir;
  const std::string root = dir.str() + "/";
  for (int a = 0; a < 50; ++a) {
    for (int b = 0; b < 100; ++b) {
      const std::string folder = root + "a" + std::to_string(a) + "/b" + std::to_string(b) + "/";
      fs::create_directories(folder);
      testsupport::WriteFileBytes(folder + "x.txt", std::to_string(a * 100 + b));
    }
  }
  for (const bool pause : {false, true}) {
    SCOPED_TRACE(pause ? "the walk pauses at its first file" : "no pause");
    TFileFinderObj f(root, true);
    f.OnFound = [pause](TFileFinderObj*, const std::string&, int32_t found, int32_t, int32_t, int32_t, bool) {
      if (pause && found == 1) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    };
    ASSERT_TRUE(f.Execute());
    EXPECT_EQ(f.FileList, ReferenceWalk(root, false, false));
    EXPECT_EQ(f.FilesFound(), 5000);
    EXPECT_EQ(f.FoldersSearched(), 5050);
  }
}

// Names beyond ASCII, composed and decomposed, in many folders, found
// through a name filter: the readers compare the composed form of every name
// at once on their threads, and in a process where no name has needed the
// normaliser before (ASCII names never do), the first of them sets it up.
TEST(FileFinderScale, NameFilterOverNamesBeyondASCIIOnTheReaderThreads) {
  testsupport::TempDir dir;
  const std::string root = dir.str() + "/";
  const std::string composed = "Caf\xC3\xA9";
  const std::string decomposed = "Cafe\xCC\x81";
  int cafes = 0;
  for (int a = 0; a < 40; ++a) {
    const std::string folder = root + "d" + std::to_string(a) + "/";
    fs::create_directory(folder);
    for (int i = 0; i < 30; ++i) {
      const std::string name = i % 3 == 0   ? composed + " " + std::to_string(i)
                               : i % 3 == 1 ? decomposed + " " + std::to_string(i)
                                            : "Th\xC3\xA9 " + std::to_string(i);
      testsupport::WriteFileBytes(folder + name + ".txt", "x");
      if (i % 3 != 2) ++cafes;
    }
  }
  // An ASCII filter needs no normaliser of its own: the names are the first
  // to need it. Then the filter beyond ASCII in either form.
  struct TCase {
    std::string Filter;
    bool MatchCase;
  };
  const TCase cases[] = {{"Caf", true}, {"CAF", false}, {composed, true}, {decomposed, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Filter);
    TFileFinderObj f(root, true);
    f.NameFilter.SetFilter(c.Filter, false, c.MatchCase);
    ASSERT_TRUE(f.Execute());
    EXPECT_EQ(f.FilesFound(), cafes);
  }
}

}  // namespace
