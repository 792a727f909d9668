// The file list's reader threads with the real readers over files of every
// kind: every cell filled, no result in another entry's record while entries
// are removed and re-sorted during reading, and a view destroyed mid-read
// that returns at once, also while one large file is being read. Also built
// alone with ThreadSanitizer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "filelist/mixed_files.h"
#include "filelist/qt/file_list_view.h"
#include "filelist_qt_test_app.h"
#include "foundation/file_types.h"
#include "hashes/hash_facade.h"
#include "test_support.h"

namespace {

using IK = TFileListViewInfoKind;
constexpr int kFiles = 2000;

bool RunUntil(const std::function<bool()>& done, int seconds) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > seconds * 1000) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// CPU time in ms, of every thread of the process or of the calling one. A
// busy machine stretches the wall-clock time of a step, not the CPU time its
// work takes: a reader that goes on to the end of a large file spends what
// that file costs whatever the load.
int64_t CpuMs(clockid_t clock) {
  timespec ts{};
  ::clock_gettime(clock, &ts);
  return int64_t{ts.tv_sec} * 1000 + ts.tv_nsec / 1000000;
}

// What the threads other than this one (the view's readers) have spent.
int64_t ReadersCpuMs() { return CpuMs(CLOCK_PROCESS_CPUTIME_ID) - CpuMs(CLOCK_THREAD_CPUTIME_ID); }

// Deletes the view; returns the CPU time the process spent until the
// destructor returned, and the wall-clock time, for the message.
std::pair<int64_t, qint64> DeleteView(TFileListView* view) {
  QElapsedTimer t;
  t.start();
  const int64_t cpu = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
  delete view;
  return {CpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpu, t.elapsed()};
}

void ShowEveryKind(TFileListView& view) {
  view.SetColumns(TFileListViewColumnTypeArr{flvColName, flvColTextWordCount, flvColImageWidth, flvColAudioSampleRate,
                                             flvColVideoWidth, flvColDocumentTitle, flvColAttributeHidden,
                                             flvColVolumeName, flvColCheckSumMD5, flvColCheckSumSHA2_256});
  view.RefreshReadOutPropertiesBasedOnColumnsCurrentlyVisible();
}

int WordsOf(const std::string& path) {
  const size_t f = path.rfind("/f");
  return std::stoi(path.substr(f + 2)) % 7 + 1;
}

// Every record an entry points to describes that entry's file, and every kind
// the entry needs is read.
void CheckEveryCell(const TFileListView& view) {
  const TFileListViewItemStore& items = view.Items();
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(std::string(items.FileName(i)));
    const std::string name(items.FileName(i));
    const int32_t type = items.FileType(i);
    auto index = [&](IK k) { return items.InfoIndex(i, k); };
    auto check = [&](const auto& array, IK k) {
      const int32_t p = index(k);
      ASSERT_GE(p, 0);
      const auto r = array.Get(static_cast<size_t>(p));
      EXPECT_TRUE(r.Read);
      EXPECT_EQ(r.FileName, name);
    };
    check(view.AttributeInfos, IK::Attribute);
    check(view.VolumeInfos, IK::Volume);
    if (items.IsFolder(i)) {
      EXPECT_EQ(index(IK::Text), kInfoNone);
      EXPECT_EQ(index(IK::CheckSum), kInfoNone);
      continue;
    }
    check(view.TextInfos, IK::Text);
    if (type == ftText) {
      EXPECT_EQ(view.TextInfos.Get(static_cast<size_t>(index(IK::Text))).Words, WordsOf(name));
    }
    if (type == ftImage) check(view.ImageInfos, IK::Image);
    if (type == ftAudio) check(view.AudioInfos, IK::Audio);
    if (type == ftVideo) check(view.VideoInfos, IK::Video);
    if (type == ftDocument || type == ftWebsite) check(view.DocumentInfos, IK::Document);
    ASSERT_GE(index(IK::CheckSum), 0);
    const TFileListViewCheckSumInfo sums = view.CheckSumInfos.Get(static_cast<size_t>(index(IK::CheckSum)));
    EXPECT_EQ(sums[0].size(), 32u);
    EXPECT_EQ(sums[5].size(), 64u);
  }
}

TEST(FileListReaderThreads, EveryCellFilledWhileEntriesAreRemovedAndSorted) {
  FileListQtTestApp();
  testsupport::TempDir dir;
  const std::vector<std::string> files = mixedfiles::Generate(dir.str(), kFiles);
  TFileListView view;
  view.ShowFileSearchProgressDialog = false;
  view.AddFolders = true;
  view.AddFilesFromFolders = false;
  ShowEveryKind(view);
  int doneEvents = 0;
  view.OnReadingOutDone = [&](TFileListView*) { ++doneEvents; };
  view.AddFilesFromStringList(files, true);
  EXPECT_EQ(view.GetFileCount(), kFiles);
  EXPECT_FALSE(view.GetReadingOutDone());
  // While the readers run: sort, remove some, sort the other way.
  for (int round = 0; round < 5 && !view.GetReadingOutDone(); ++round) {
    QApplication::processEvents();
    view.SortInternal(round % 2 ? flvColName : flvColSize, 0, round % 2 == 0);
    view.SetSelectedRows({round, round + 10, round + 100});
    view.RemoveSelected();
  }
  ASSERT_TRUE(RunUntil([&] { return view.GetReadingOutDone(); }, 300));
  EXPECT_GE(doneEvents, 1);
  EXPECT_LT(view.GetFileCount(), kFiles);
  CheckEveryCell(view);
}

TEST(FileListReaderThreads, DestroyingTheViewMidReadReturnsPromptly) {
  FileListQtTestApp();
  testsupport::TempDir dir;
  const std::vector<std::string> files = mixedfiles::Generate(dir.str(), 400);
  auto* view = new TFileListView;
  view->ShowFileSearchProgressDialog = false;
  // A slow reader, held mid-read after its first jobs until the view is
  // deleted. The jobs started from then on are counted and take long, so that
  // a reader held up by a busy machine between that moment and the stop has
  // started few of them, while a wait for the end of the run starts every job
  // left: the attribute reader alone has one for each of the 400 files.
  constexpr int kFirstJobs = 20;
  std::atomic<bool> deleting{false};
  std::atomic<int> started{0};
  std::atomic<int> startedWhileDeleting{0};
  view->SetReaderForTests([&](IK kind, const TFileListViewReadJob& job) {
    if (deleting.load()) {
      ++startedWhileDeleting;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    } else if (++started > kFirstJobs) {
      while (!deleting.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ReadFileListViewInfo(kind, job, {{5003, 0}});
  });
  ShowEveryKind(*view);
  view->AddFilesFromStringList(files, true);
  const bool held = RunUntil([&] { return started.load() > kFirstJobs; }, 60);
  deleting.store(true);
  QElapsedTimer t;
  t.start();
  delete view;
  EXPECT_TRUE(held);
  // Each reader ends the job under way and starts at most one more before it
  // sees the stop, two should this thread be held up for over 200 ms before
  // it asks; a wait for the end of the run starts hundreds.
  EXPECT_LE(startedWhileDeleting.load(), 2 * kFileListViewInfoKindCount)
      << "the destructor returned after " << t.elapsed() << " ms";
  // Batches queued for the view before it went are dropped with it.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Within a second of CPU time, which a busy machine does not stretch; the
// sanitizers make the large allocations of the readers that hold a whole file
// many times slower.
constexpr int64_t kPromptCpuMs = testsupport::kSanitizedBuild ? 3000 : 1000;
// The real texts below, in MiB. ThreadSanitizer reads and counts a text many
// times slower than the other builds: there a smaller text still takes
// seconds, which is all the moments below need.
#if defined(__SANITIZE_THREAD__)
constexpr int kRealTextMiB = 32;
#else
constexpr int kRealTextMiB = 256;
#endif

TEST(FileListReaderThreads, DestroyingTheViewWhileALargeFileIsReadReturnsWithinASecond) {
  FileListQtTestApp();
  testsupport::TempDir dir;
  constexpr uint64_t kBig = uint64_t{8} << 30;
  // Hashing the whole file would take far longer than the bound below: what
  // 64 MiB cost, 128 times over.
  {
    const std::string sample = dir.file("sample.bin");
    ASSERT_TRUE(testsupport::WriteSparseFile(sample, kBig / 128));
    const int64_t cpu = CpuMs(CLOCK_THREAD_CPUTIME_ID);
    EXPECT_EQ(HashFile(sample, 5003, 16).size(), 32u);
    EXPECT_EQ(HashFile(sample, 7003, 16).size(), 64u);
    EXPECT_GT((CpuMs(CLOCK_THREAD_CPUTIME_ID) - cpu) * 128, 5 * kPromptCpuMs);
    ::unlink(sample.c_str());
  }
  struct TCase {
    const char* Name;
    TFileListViewColumnTypeArr Columns;
  };
  const TCase cases[] = {{"big.bin", {flvColName, flvColCheckSumMD5, flvColCheckSumSHA2_256}},
                         {"big.txt", {flvColName, flvColTextWordCount}},
                         {"big.html", {flvColName, flvColDocumentTitle}}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = dir.file(c.Name);
    ASSERT_TRUE(testsupport::WriteSparseFile(path, kBig));
    auto* view = new TFileListView;
    view->ShowFileSearchProgressDialog = false;
    view->SetColumns(c.Columns);
    view->RefreshReadOutPropertiesBasedOnColumnsCurrentlyVisible();
    const int64_t cpu = ReadersCpuMs();
    view->AddFilesFromStringList({path}, true);
    // Well inside the file, and still reading: the readers have spent 300 ms
    // on it, however long a busy machine took to give them that.
    EXPECT_TRUE(RunUntil([&] { return view->GetReadingOutDone() || ReadersCpuMs() - cpu >= 300; }, 120));
    EXPECT_FALSE(view->GetReadingOutDone());
    const auto [deleteCpu, deleteMs] = DeleteView(view);
    EXPECT_LT(deleteCpu, kPromptCpuMs) << "the destructor returned after " << deleteMs << " ms";
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    ::unlink(path.c_str());
  }
}

// A real text is read whole, converted, scanned and counted: deleting the
// view returns as promptly as for the sparse files at any moment of that.
// The moments are shares of the CPU time the readers spend on the whole
// file here, which a busy machine changes no more than the CPU time the
// destructor waits for; the texts are in UTF-8 and in Latin-1, which is
// converted.
TEST(FileListReaderThreads, DestroyingTheViewWhileALargeRealTextIsCountedReturnsWithinASecond) {
  FileListQtTestApp();
  testsupport::TempDir dir;
  struct TCase {
    const char* Name;
    const char* Line;
  };
  const TCase cases[] = {{"utf8.txt", "L\xC3\xB6rem ipsum dolor sit amet, line "},
                         {"latin1.txt", "L\xF6rem ipsum dolor sit amet, line "}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = dir.file(c.Name);
    {
      std::string block;
      for (int line = 0; block.size() < (size_t{1} << 20); ++line)
        block += c.Line + std::to_string(line) + ". Consectetur adipiscing elit?\n";
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ASSERT_GE(fd, 0);
      for (int i = 0; i < kRealTextMiB; ++i)
        ASSERT_EQ(::write(fd, block.data(), block.size()), static_cast<ssize_t>(block.size()));
      ::close(fd);
    }
    auto makeView = [&path] {
      auto* view = new TFileListView;
      view->ShowFileSearchProgressDialog = false;
      view->SetColumns({flvColName, flvColTextWordCount, flvColTextLineCount});
      view->RefreshReadOutPropertiesBasedOnColumnsCurrentlyVisible();
      view->AddFilesFromStringList({path}, true);
      return view;
    };
    int64_t wholeCpu = 0;
    {
      const int64_t cpu = ReadersCpuMs();
      auto* view = makeView();
      ASSERT_TRUE(RunUntil([view] { return view->GetReadingOutDone(); }, 600));
      wholeCpu = ReadersCpuMs() - cpu;
      delete view;
    }
    int stillReading = 0;
    for (const double part : {0.25, 0.5, 0.75, 0.9}) {
      SCOPED_TRACE(part);
      const int64_t cpu = ReadersCpuMs();
      auto* view = makeView();
      EXPECT_TRUE(RunUntil(
          [&] {
            return view->GetReadingOutDone() ||
                   static_cast<double>(ReadersCpuMs() - cpu) >= part * static_cast<double>(wholeCpu);
          },
          600));
      if (view->GetReadingOutDone()) {
        // The file took less than the run measured above: the later moments
        // are shares of what it took now.
        wholeCpu = std::min(wholeCpu, ReadersCpuMs() - cpu);
      } else {
        ++stillReading;
      }
      const auto [deleteCpu, deleteMs] = DeleteView(view);
      EXPECT_LT(deleteCpu, kPromptCpuMs) << "the destructor returned after " << deleteMs << " ms; the whole file took "
                                         << wholeCpu << " ms of CPU";
      for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    EXPECT_GE(stillReading, 2);
    ::unlink(path.c_str());
  }
}

}  // namespace
