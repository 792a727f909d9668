// Admitting files and folders into the file list: single files, folders and
// folder searches over a temporary tree, limits, duplicates, hidden entries,
// links and filters, the information records made on the way, and the
// duplicate index.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <utility>

#include "filelist/core/file_finder.h"
#include "filelist/core/file_list_view_core.h"
#include "finder_tree.h"
#include "foundation/dates.h"
#include "foundation/file_functions.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

// The two constants differ byte for byte, so BuildTree writes two separate files; the duplicate
// case below still expects the list to treat them as one entry and keep whichever spelling was
// added first.
const std::string kCafeComposed = "Caf\xC3\xA9.txt";
const std::string kCafeDecomposed = "Cafe\xCC\x81.txt";

// root/ a.txt(3)  b.jpg(4)  .hidden.txt  bin.dat (binary)  Café.txt twice
//       sub/ Artist - Title.mp3(10)  deeper/ d.txt(7)  .h/ x.txt
//       link.txt -> a.txt   linkdir -> sub   sub/up -> .. (a loop)
void BuildTree(const std::string& root) {
  // The sizes written here feed later expectations: the files under sub hold 10 and 7 bytes, so a
  // count of sub comes to 17, while x.txt's 2 bytes sit under the hidden folder .h and stay out of
  // that sum.
  WriteFileBytes(root + "/a.txt", "aaa");
  WriteFileBytes(root + "/b.jpg", "bbbb");
  WriteFileBytes(root + "/.hidden.txt", "h");
  WriteFileBytes(root + "/bin.dat", std::string("\x00\x01\x02\x03", 4));
  WriteFileBytes(root + "/" + kCafeComposed, "c");
  WriteFileBytes(root + "/" + kCafeDecomposed, "d");
  fs::create_directories(root + "/sub/deeper");
  fs::create_directories(root + "/sub/.h");
  WriteFileBytes(root + "/sub/Artist - Title.mp3", "0123456789");
  WriteFileBytes(root + "/sub/deeper/d.txt", "1234567");
  WriteFileBytes(root + "/sub/.h/x.txt", "xx");
  // link.txt and linkdir point at absolute paths, but sub/up holds the relative "..", which
  // resolves to root from inside sub. Following it would lead back into the tree and reach sub a
  // second time.
  fs::create_symlink(root + "/a.txt", root + "/link.txt");
  fs::create_directory_symlink(root + "/sub", root + "/linkdir");
  fs::create_directory_symlink("..", root + "/sub/up");
}

// Collects the list's file names in list order and strips the root and its slash, so expectations
// can be written as paths below the root; names outside the root stay whole. Sorting is optional
// so that cases whose order depends on directory enumeration can be compared sorted.
TStrArray Relative(const TFileListViewCore& view, const std::string& root, bool sorted) {
  TStrArray names;
  for (size_t i = 0; i < view.Items().size(); ++i) {
    std::string n(view.Items().FileName(i));
    // rfind starting at position 0 can only match at the beginning, so this is a prefix test. With
    // root "/tmp/x", the name "/tmp/x/sub/d.txt" becomes "sub/d.txt".
    names.push_back(n.rfind(root + "/", 0) == 0 ? n.substr(root.size() + 1) : n);
  }
  if (sorted) std::sort(names.begin(), names.end());
  return names;
}

// One admission scenario. Setup adjusts a fresh view, Adds are fed in order, and the four counters
// give how many attempts were refused for the limit, as duplicates, by name and by format.
// Trailing fields left out of a case's initializer stay false or zero.
struct TAdmissionCase {
  const char* Name;
  std::function<void(TFileListViewCore&)> Setup;
  // Paths below the root; "search:" runs a folder search there.
  TStrArray Adds;
  TStrArray Expected;  // in list order, or sorted when Sorted
  bool Sorted = false;
  // Cases set these positionally after Sorted; for example, {..., false, 0, 1} leaves Limit at 0
  // and sets Duplicate to 1.
  int32_t Limit = 0, Duplicate = 0, NameRefused = 0, Format = 0;
};

// Each case runs against a new view over the same tree, so options and counters from one case
// never carry into the next.
TEST(FileListAdmission, CasesOverATemporaryTree) {
  TempDir dir;
  const std::string root = dir.str();
  BuildTree(root);
  // Setup for cases that run on the view's default options.
  auto none = [](TFileListViewCore&) {};
  const std::vector<TAdmissionCase> cases = {
      {"single file", none, {"a.txt"}, {"a.txt"}},
      {"missing file adds nothing", none, {"nothing.txt"}, {}},
      {"duplicate refused and counted",
       [](TFileListViewCore& v) { v.AllowDublicates = false; },
       {"a.txt", "b.jpg", "a.txt"},
       {"a.txt", "b.jpg"},
       false,
       0,
       1},
      {"duplicates allowed", none, {"a.txt", "a.txt"}, {"a.txt", "a.txt"}},
      // Both spellings exist on disk; the second is the same name composed.
      {"composed and decomposed name are one entry, kept as found on disk",
       [](TFileListViewCore& v) { v.AllowDublicates = false; },
       {kCafeDecomposed, kCafeComposed},
       {kCafeDecomposed},
       false,
       0,
       1},
      {"file limit refuses",
       [](TFileListViewCore& v) { v.FileLimit = 2; },
       {"a.txt", "b.jpg", "bin.dat"},
       {"a.txt", "b.jpg"},
       false,
       1},
      {"file limit makes room",
       [](TFileListViewCore& v) {
         v.FileLimit = 2;
         // With room-making on, adding bin.dat beyond the limit of 2 pushes out the earliest
         // entry, a.txt, instead of refusing, so the limit counter stays 0.
         v.RemoveFilesToEnsureFileLimit = true;
       },
       {"a.txt", "b.jpg", "bin.dat"},
       {"b.jpg", "bin.dat"}},
      // The link sub/up is found as a file and never entered.
      {"folder: its files, subfolders searched, hidden ones not",
       none,
       {"sub"},
       {"sub/Artist - Title.mp3", "sub/deeper/d.txt", "sub/up"},
       true},
      {"folder without subfolders",
       [](TFileListViewCore& v) { v.SearchSubDirectories = false; },
       {"sub"},
       {"sub/Artist - Title.mp3", "sub/up"},
       true},
      {"folder with folders on: folder entries too",
       [](TFileListViewCore& v) { v.AddFolders = true; },
       {"sub"},
       {"sub", "sub/Artist - Title.mp3", "sub/deeper", "sub/deeper/d.txt", "sub/up"},
       true},
      {"folder without adding its files",
       [](TFileListViewCore& v) {
         v.AddFolders = true;
         // With folder files off, only the folder's own entry enters, even though AddFolders is
         // on.
         v.AddFilesFromFolders = false;
       },
       {"sub"},
       {"sub"}},
      {"hidden files found with the option",
       [](TFileListViewCore& v) { v.AddHiddenFiles = true; },
       {"sub"},
       {"sub/.h/x.txt", "sub/Artist - Title.mp3", "sub/deeper/d.txt", "sub/up"},
       true},
      // Links are found as files and never entered: sub is reached once.
      {"search: links found, never entered",
       none,
       {"search:"},
       {"a.txt", "b.jpg", "bin.dat", kCafeComposed, kCafeDecomposed, "link.txt", "linkdir", "sub/Artist - Title.mp3",
        "sub/deeper/d.txt", "sub/up"},
       true},
      {"single hidden file without the filter for single files", none, {".hidden.txt"}, {".hidden.txt"}},
      {"single hidden file refused with the filter for single files",
       [](TFileListViewCore& v) { v.ApplyFilterForSingleFiles = true; },
       {".hidden.txt", "a.txt"},
       {"a.txt"}},
      {"binary file refused with only text files",
       [](TFileListViewCore& v) {
         v.ApplyFilterForSingleFiles = true;
         // Both switches are set because, as the hidden-file cases show, single files pass the
         // filters unless ApplyFilterForSingleFiles is on.
         v.AddOnlyTextFiles = true;
       },
       {"bin.dat", "a.txt"},
       {"a.txt"}},
      {"name filter for single files",
       [](TFileListViewCore& v) {
         v.ApplyFilterForSingleFiles = true;
         // With this name filter set, a.txt is refused and counted as a name refusal while b.jpg
         // passes.
         v.FileNameFilter->SetFilter("b", false, true);
       },
       {"a.txt", "b.jpg"},
       {"b.jpg"},
       false,
       0,
       0,
       1},
      {"current extension list: a search takes only it",
       [](TFileListViewCore& v) {
         v.FileExtensionFilter->SetFilter("TXT", "", "");
         // Hidden files are let in so that sub/.h/x.txt appearing shows it is the extension list,
         // not hidden-file handling, that keeps the mp3 out.
         v.AddHiddenFiles = true;
       },
       {"search:sub"},
       {"sub/.h/x.txt", "sub/deeper/d.txt"},
       true},
      {"current extension list: a single file passes without the filter for single files",
       [](TFileListViewCore& v) { v.FileExtensionFilter->SetFilter("TXT", "", ""); },
       {"b.jpg"},
       {"b.jpg"}},
      {"current extension list: a single file refused with the filter for single files",
       [](TFileListViewCore& v) {
         v.FileExtensionFilter->SetFilter("TXT", "", "");
         // A refusal by extension is counted under Format, not Name, as the case's last field
         // shows.
         v.ApplyFilterForSingleFiles = true;
       },
       {"b.jpg", "a.txt"},
       {"a.txt"},
       false,
       0,
       0,
       0,
       1},
      {"blacklist refuses single files too",
       [](TFileListViewCore& v) { v.FileExtensionFilter->SetFilter("", "", "JPG"); },
       {"b.jpg", "a.txt"},
       {"a.txt"},
       false,
       0,
       0,
       0,
       1},
      {"host veto",
       [](TFileListViewCore& v) {
         v.OnCanAdd = [](TFileListView*, const std::string& name, int32_t, bool, bool& can) {
           // The host callback sets can to false for any name containing b.jpg; a veto of this
           // kind moves none of the four counters.
           can = name.find("b.jpg") == std::string::npos;
         };
       },
       {"a.txt", "b.jpg"},
       {"a.txt"}},
  };
  for (const TAdmissionCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new view per case; the progress dialog is switched off so that searches do not open it.
    TFileListViewCore view;
    view.ShowFileSearchProgressDialog = false;
    c.Setup(view);
    for (const std::string& add : c.Adds) {
      // An add starting with "search:" drops that 7-character prefix. An empty rest searches the
      // root itself, and anything else searches the named folder below it. All other adds go
      // through AddFile, which also accepts folders.
      if (add.rfind("search:", 0) == 0) {
        const std::string sub = add.substr(7);
        view.AddFilesAndFoldersFromFolder(sub.empty() ? root : root + "/" + sub);
      } else {
        view.AddFile(root + "/" + add);
      }
    }
    TStrArray expected = c.Expected;
    if (c.Sorted) std::sort(expected.begin(), expected.end());
    // Both sides are sorted only when the case asks, so order-sensitive cases, such as the limit
    // that drops a.txt first, stay strict.
    EXPECT_EQ(Relative(view, root, c.Sorted), expected);
    EXPECT_EQ(view.CountNotAddedLimit, c.Limit);
    EXPECT_EQ(view.CountNotAddedDuplicate, c.Duplicate);
    EXPECT_EQ(view.CountNotAddedName, c.NameRefused);
    EXPECT_EQ(view.CountNotAddedFormat, c.Format);
    // No view filter is set here, so every held entry must show as a row.
    EXPECT_EQ(view.RowCount(), view.GetFileCount());
  }
}

TEST(FileListAdmission, ItemFieldsAndRecordsOfAnAddedFileAndFolder) {
  TempDir dir;
  const std::string root = dir.str();
  BuildTree(root);
  TFileListViewCore view;
  view.ShowFileSearchProgressDialog = false;
  // With automatic IDs, the first entry gets ID 1, as the folder check below expects.
  view.AutoItemIDs = true;
  view.SaveBaseDir = true;
  view.AddFolders = true;
  // Folder and audio reading are on before the add, so their records are made while the entries
  // are admitted.
  view.SetReadOutFolderInfo(true);
  view.SetReadOutAudioInfo(true);
  int addingDone = 0;
  TIntArray recent;
  view.OnAddingDone = [&](TFileListView*, const TIntArray& added) {
    ++addingDone;
    recent = added;
  };
  // AddFile returns the index of the first entry it added, here 0, and the whole folder arrives in
  // one batch reported once through OnAddingDone.
  EXPECT_EQ(view.AddFile(root + "/sub"), 0);
  EXPECT_EQ(addingDone, 1);
  // The folder, its file, its subfolder with a file, and the link sub/up.
  EXPECT_EQ(recent, (TIntArray{0, 1, 2, 3, 4}));
  // The recent list is empty again once it has been handed to the callback.
  EXPECT_TRUE(view.RecentlyAddedItems.empty());
  const TFileListViewItem folder = view.GetItem(0);
  EXPECT_TRUE(folder.IsFolder);
  EXPECT_EQ(folder.Ext, "DIR");
  EXPECT_EQ(folder.ID, 1);
  // Hidden entries never count; the folder's size is all files below it.
  EXPECT_EQ(folder.Size, 17);
  ASSERT_GE(folder.FolderInfoIndex, 0);
  const TFileListViewFolderInfo stats = view.FolderInfos.Get(static_cast<size_t>(folder.FolderInfoIndex));
  // FileCountAll counts the mp3 and d.txt, FileCountDirect only the mp3, and SizeDirect is the
  // mp3's 10 bytes.
  EXPECT_EQ(stats.FileCountAll, 2);
  EXPECT_EQ(stats.FileCountDirect, 1);
  EXPECT_EQ(stats.SizeDirect, 10);
  EXPECT_EQ(stats.Deepness, 1);
  TFileListViewItem mp3;
  // Found by extension, since the mp3's position among the search results is not fixed.
  for (int32_t i = 0; i < view.GetFileCount(); ++i) {
    if (view.GetItem(i).Ext == "MP3") mp3 = view.GetItem(i);
  }
  EXPECT_EQ(mp3.Name, "Artist - Title.mp3");
  EXPECT_EQ(mp3.BaseDir, root + "/sub");
  EXPECT_EQ(mp3.Size, 10);
  EXPECT_NE(mp3.Date, 0);
  ASSERT_GE(mp3.AudioInfoIndex, 0);
  // Headless, the readers ran in place: the record is read (the file holds
  // no audio, so the name's guess is gone).
  EXPECT_TRUE(view.AudioInfos.Get(static_cast<size_t>(mp3.AudioInfoIndex)).Read);
  // Reading counts as done after the add because the readers already ran.
  EXPECT_TRUE(view.GetReadingOutDone());
}

// A file dated 1970-01-01 00:00:00 UTC, 0 seconds, shows that date as any
// other, added alone or by a folder search, as the finder reports it.
TEST(FileListAdmission, FileOfTheFirstSecondOf1970ShowsItsDate) {
  TempDir dir;
  const std::string root = dir.str();
  WriteFileBytes(root + "/epoch.txt", "x");
  // Both access and modification time are set to second 0, nanosecond 0; with AT_FDCWD and an
  // absolute path, utimensat acts on that path directly.
  const timespec times[2] = {{0, 0}, {0, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (root + "/epoch.txt").c_str(), times, 0), 0);
  // What the finder reports for it.
  TFileFinderObj finder(root, false);
  int64_t foundTime = -1;
  // Records the time the finder reports. Starting at -1 tells "never called" apart from a reported
  // 0.
  finder.OnFoundWithSearchRec = [&foundTime](TFileFinderObj*, const std::string&, const TFileSearchRec& rec, int64_t,
                                             int32_t, int32_t, int32_t, int32_t, bool) { foundTime = rec.Time; };
  ASSERT_TRUE(finder.Execute());
  ASSERT_EQ(foundTime, 0);
  // The converted first second of 1970 must not be zero, because zero is what the list stores for
  // "no date", as the range test below expects.
  const TDateTime epoch = NSDateToDateTime(static_cast<double>(foundTime));
  ASSERT_NE(epoch, 0);
  const std::string shown = FormatDateTimeWith("yyyy-mm-dd hh:nn:ss", epoch);
  // 1970-01-01 in the time zones west of Greenwich too.
  ASSERT_TRUE(shown.starts_with("1970-01-01") || shown.starts_with("1969-12-31")) << shown;
  const std::pair<const char*, std::function<void(TFileListViewCore&)>> ways[] = {
      {"alone", [&](TFileListViewCore& view) { view.AddFile(root + "/epoch.txt"); }},
      {"search", [&](TFileListViewCore& view) { view.AddFilesAndFoldersFromFolder(root); }},
  };
  for (const auto& [name, add] : ways) {
    SCOPED_TRACE(name);
    TFileListViewCore view;
    view.ShowFileSearchProgressDialog = false;
    view.DateFormat = "yyyy-mm-dd hh:nn:ss";
    add(view);
    ASSERT_EQ(view.GetFileCount(), 1);
    // The item's date equals the finder's converted value exactly, whichever way the file was
    // added.
    EXPECT_EQ(view.Items().Date(0), epoch);
    EXPECT_EQ(view.GetCellContentAsString(0, flvColDate, 0),
              FormatDateAndTime(epoch, view.Locale.ShortDateFormat, view.Locale.LongTimeFormat));
    // Scans the first eight display positions for the formatted date, because the test does not
    // fix where the default layout puts the date.
    int32_t datePosition = -1;
    for (int32_t p = 0; p < 8; ++p)
      if (view.GetCellDisplayText(0, p) == shown) datePosition = p;
    EXPECT_GE(datePosition, 0) << "no cell shows " << shown;
  }
}

// Files dated at the ends of what the list's date type holds show those
// dates; files dated beyond them show no date, as the finder and a single
// added file report them. A tmpfs keeps every such time (ext4 stops in 2446).
TEST(FileListAdmission, DatesAtAndBeyondTheEndsOfTheDateRange) {
  // An empty result means no tmpfs was found, and the test is skipped.
  const std::string tmpfs = testsupport::TmpfsFolder();
  if (tmpfs.empty()) GTEST_SKIP() << "no tmpfs to keep file times beyond the year 2446";
  TempDir dir{fs::path(tmpfs)};
  const std::string root = dir.str();
  // UTC is set so that each expected string is the UTC date of its second count.
  testsupport::TimeZone utc("UTC0");
  struct TCase {
    const char* Name;
    int64_t Seconds;
    const char* Shown;  // " " for no date
  };
  // 253402300799 is 9999-12-31 23:59:59 UTC and -62135596800 is 0001-01-01 00:00:00 UTC. The next
  // two cases lie one second outside those ends; adding 86400 * 180 seconds (180 days) past the
  // end lands in the year 10000.
  const TCase cases[] = {
      {"last.txt", 253402300799, "9999-12-31 23:59:59"},
      {"first.txt", -62135596800, "0001-01-01 00:00:00"},
      {"after-last.txt", 253402300800, " "},
      {"before-first.txt", -62135596801, " "},
      {"year-10000.txt", 253402300800 + 86400 * 180, " "},
      {"ten-to-the-twelve.txt", 1000000000000, " "},
  };
  for (const TCase& c : cases) {
    WriteFileBytes(root + "/" + c.Name, "xy");
    const timespec times[2] = {{c.Seconds, 0}, {c.Seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (root + "/" + c.Name).c_str(), times, 0), 0) << c.Name;
    // Reading the time back makes sure the file system stored the exact second, so a failure below
    // is the list's and not the disk's.
    struct stat st {};
    ASSERT_EQ(::stat((root + "/" + c.Name).c_str(), &st), 0);
    ASSERT_EQ(st.st_mtime, c.Seconds) << c.Name << ": the file system did not keep the time";
  }
  const std::pair<const char*, std::function<void(TFileListViewCore&)>> ways[] = {
      {"alone",
       [&](TFileListViewCore& view) {
         for (const TCase& c : cases) view.AddFile(root + "/" + c.Name);
       }},
      {"search", [&](TFileListViewCore& view) { view.AddFilesAndFoldersFromFolder(root); }},
  };
  for (const auto& [way, add] : ways) {
    TFileListViewCore view;
    view.ShowFileSearchProgressDialog = false;
    view.DateFormat = "yyyy-mm-dd hh:nn:ss";
    // Name, size and date become display positions 0, 1 and 2, which the loop reads.
    view.SetColumns(flvColName, flvColSize, flvColDate);
    add(view);
    ASSERT_EQ(view.GetFileCount(), static_cast<int32_t>(std::size(cases))) << way;
    for (int32_t row = 0; row < view.GetFileCount(); ++row) {
      const std::string name = view.GetCellDisplayText(row, 0);
      SCOPED_TRACE(std::string(way) + " " + name);
      // Rows may come in any order, so each row is matched to its case by the shown name.
      const auto c = std::find_if(std::begin(cases), std::end(cases), [&](const TCase& k) { return name == k.Name; });
      ASSERT_NE(c, std::end(cases));
      EXPECT_EQ(view.GetCellDisplayText(row, 2), c->Shown);
      // Each file holds 2 bytes, so the size cell starts with "2" whatever unit follows.
      EXPECT_TRUE(view.GetCellDisplayText(row, 1).starts_with("2")) << view.GetCellDisplayText(row, 1);
      // A single space marks no date: then the stored date must be 0 and the content string empty.
      if (*c->Shown == ' ') {
        EXPECT_EQ(view.Items().Date(static_cast<size_t>(row)), 0);
        EXPECT_EQ(view.GetCellContentAsString(row, flvColDate, 0), "");
      } else {
        EXPECT_EQ(view.GetCellContentAsString(row, flvColDate, 0),
                  FormatDateAndTime(view.Items().Date(static_cast<size_t>(row)), view.Locale.ShortDateFormat,
                                    view.Locale.LongTimeFormat));
      }
    }
  }
}

// The entries of a folder that may be listed but not entered (mode 0444)
// are found by name, but their size and date cannot be read: the list shows
// neither, and counts no size for them, where it used to show 0 bytes of
// 1970-01-01. Root reads such entries all the same, so the test takes that
// right away from itself.
TEST(FileListAdmission, EntriesWhoseDetailsCannotBeReadShowNoSizeAndNoDate) {
  TempDir dir;
  const std::string root = dir.str();
  // locked holds in.txt and the folder sub; open.txt sits beside it, outside.
  const std::string locked = root + "/locked";
  fs::create_directories(locked + "/sub");
  WriteFileBytes(locked + "/in.txt", "12345");
  WriteFileBytes(root + "/open.txt", "123");
  ::chmod(locked.c_str(), 0444);
  {
    TNoPermissionOverride guard;
    struct stat st {};
    // If in.txt can still be stat'ed, the 0444 mode does not block reading details here, so the
    // mode is put back and the test skipped.
    if (::stat((locked + "/in.txt").c_str(), &st) == 0) {
      ::chmod(locked.c_str(), 0755);
      GTEST_SKIP() << "permissions cannot be taken away here";
    }
    // What the finder reports for them.
    TFileFinderObj finder(root, true);
    // Folder entries are reported too, not only files.
    finder.FindFolders = true;
    ASSERT_TRUE(finder.Execute());
    // The total is 3, the bytes of open.txt alone; in.txt's 5 bytes cannot be read and add
    // nothing.
    EXPECT_EQ(finder.TotalSize, 3);
    for (const TAdvandedFileRec& r : finder.FilesAdvanced) {
      SCOPED_TRACE(r.FileName);
      // Among the reported records, only in.txt carries the unknown size and a zero date.
      EXPECT_EQ(r.Size, r.FileName == locked + "/in.txt" ? kUnknownFileSize : 3);
      EXPECT_EQ(r.Date == 0, r.FileName == locked + "/in.txt");
    }

    TFileListViewCore view;
    view.ShowFileSearchProgressDialog = false;
    view.AddFolders = true;
    view.DateFormat = "yyyy-mm-dd hh:nn:ss";
    view.SetColumns(flvColPath, flvColSize, flvColDate);
    view.AddFilesAndFoldersFromFolder(root);
    TStrArray rows;
    for (int32_t row = 0; row < view.GetFileCount(); ++row) {
      const std::string path = view.GetCellDisplayText(row, 0);
      SCOPED_TRACE(path);
      rows.push_back(path);
      // Entries below locked show a blank size and date; for the size content, folders are blank
      // as well.
      const bool unread = path.starts_with(locked + "/");
      EXPECT_EQ(view.GetCellDisplayText(row, 2) == " ", unread) << view.GetCellDisplayText(row, 2);
      EXPECT_EQ(view.GetCellDisplayText(row, 1) == " ", unread) << view.GetCellDisplayText(row, 1);
      EXPECT_EQ(view.GetCellContentAsString(row, flvColDate, 0).empty(), unread);
      EXPECT_EQ(view.GetCellContentAsString(row, flvColSize, 0) == " ",
                unread || view.Items().IsFolder(static_cast<size_t>(row)));
    }
    std::sort(rows.begin(), rows.end());
    // All four entries are still listed, found by name even where their details were unreadable.
    EXPECT_EQ(rows, (TStrArray{locked, locked + "/in.txt", locked + "/sub", root + "/open.txt"}));
  }
  ::chmod(locked.c_str(), 0755);
}

TEST(FileListAdmission, ProvisionalAudioRecordGuessesFromTheName) {
  struct TCase {
    std::string File, Artist, Title;
  };
  // The artist is taken from before the first " - " and the title from the rest, with spaces
  // trimmed, so " A  -  B - C .ogg" gives A and "B - C". For "01 - Song" no artist is taken and
  // the whole name is the title; the extension is always dropped.
  for (const TCase& c : {TCase{"/m/Artist - Title.mp3", "Artist", "Title"}, TCase{"/m/01 - Song.mp3", "", "01 - Song"},
                         TCase{"/m/Plain.mp3", "", "Plain"}, TCase{"/m/ A  -  B - C .ogg", "A", "B - C"}}) {
    const TFileListViewAudioInfo a = TFileListViewCore::ProvisionalAudioInfo(c.File);
    EXPECT_EQ(a.Artist, c.Artist) << c.File;
    EXPECT_EQ(a.Title, c.Title) << c.File;
    // Read stays false: these records are guesses from the name, not read from the file.
    EXPECT_FALSE(a.Read);
  }
}

TEST(FileListAdmission, RecordsLeftForTheReadersOrNotRequested) {
  TempDir dir;
  WriteFileBytes(dir.file("song.mp3"), "x");
  WriteFileBytes(dir.file("tune.mid"), "x");
  WriteFileBytes(dir.file("pic.png"), "x");
  // Overrides the reader start to record the kind and job count instead of reading, so the test
  // sees what would have been read.
  struct TRecorder : TFileListViewCore {
    std::vector<std::pair<TFileListViewInfoKind, size_t>> Started;
    void StartReaderThread(TFileListViewInfoKind kind, TFileListViewReadJobs&& jobs, const TFileListViewHashRequests&,
                           uint64_t) override {
      Started.emplace_back(kind, jobs.size());
    }
  } view;
  view.ShowFileSearchProgressDialog = false;
  view.SetReadOutAudioInfo(true);
  // The readers are checked only after the explicit refresh below, which starts them for the
  // records still pending.
  view.AddFile(dir.file("song.mp3"), false);
  view.AddFile(dir.file("tune.mid"), false);
  view.AddFile(dir.file("pic.png"), false);
  // An audio file outside the audio list gets no record; an image with its
  // switch off is marked not requested.
  EXPECT_GE(view.GetItem(0).AudioInfoIndex, 0);
  EXPECT_EQ(view.GetItem(1).AudioInfoIndex, kInfoNone);
  EXPECT_EQ(view.GetItem(2).ImageInfoIndex, kInfoNotRequested);
  EXPECT_FALSE(view.AudioInfos.Get(0).Read);
  // The pending record already holds the name's guess: "song" with its extension dropped.
  EXPECT_EQ(view.AudioInfos.Get(0).Title, "song");
  view.RefreshItemCountAndInitAddingDoneIfNotInUpdateState();
  ASSERT_EQ(view.Started.size(), 1u);
  // One audio job for the mp3; the mid file got no record to read.
  EXPECT_EQ(view.Started[0], std::make_pair(TFileListViewInfoKind::Audio, size_t{1}));
  EXPECT_TRUE(view.ReaderState(TFileListViewInfoKind::Audio).ReadingOut);
  // Switching images on collects the one image from the start.
  view.SetReadOutImageInfo(true);
  ASSERT_EQ(view.Started.size(), 2u);
  EXPECT_EQ(view.Started[1], std::make_pair(TFileListViewInfoKind::Image, size_t{1}));
  EXPECT_GE(view.GetItem(2).ImageInfoIndex, 0);
}

TEST(FileListAdmission, DuplicateIndexGrowsAndStillFindsEveryName) {
  TempDir dir;
  // "last" is written but never added, so the index must not claim it.
  WriteFileBytes(dir.file("last"), "");
  TFileListViewCore grown;
  grown.ShowFileSearchProgressDialog = false;
  grown.AllowDublicates = false;
  for (int i = 0; i < 3501; ++i) WriteFileBytes(dir.file(std::to_string(i)), "");
  for (int i = 0; i < 3501; ++i) grown.AddFile(dir.file(std::to_string(i)), false);
  // After 3501 adds the index has grown, and its limit of 51949 is 80% of 64937 rounded down
  // (64937 * 0.8 = 51949.6).
  EXPECT_EQ(grown.BloomFilter().FilterSize(), 64937u);
  EXPECT_EQ(grown.BloomFilterLimit(), 51949);
  // Checks every 97th name, so the growth must have kept the earlier names findable.
  for (int i = 0; i < 3501; i += 97) EXPECT_TRUE(grown.ContainsFile(dir.file(std::to_string(i)))) << i;
  EXPECT_FALSE(grown.ContainsFile(dir.file("last")));
  grown.AddFile(dir.file("0"), false);
  EXPECT_EQ(grown.CountNotAddedDuplicate, 1);
  // Emptying the list clears the index: the same name enters again.
  grown.RemoveAll();
  EXPECT_FALSE(grown.ContainsFile(dir.file("0")));
  EXPECT_EQ(grown.AddFile(dir.file("0")), 0);
}

TEST(FileListAdmission, BatchModeReadsEverythingAtOnceChecksumsIncluded) {
  TempDir dir;
  WriteFileBytes(dir.file("a.txt"), "abc");
  fs::create_directory(dir.file("folder"));
  TFileListViewCore view;
  view.ShowFileSearchProgressDialog = false;
  view.AddFolders = true;
  view.AddFilesFromFolders = false;
  // In batch mode the readers run during AddFile itself, so the records are read by the time
  // AddFile returns.
  view.StartBatchMode();
  view.SetColumns(flvColName, flvColCheckSumMD5, flvColCheckSumSHA2_256, flvColTextWordCount);
  // The visible columns decide what is read: word counts for text, and MD5 and SHA-256 among the
  // check sums.
  view.RefreshReadOutPropertiesBasedOnColumnsCurrentlyVisible();
  view.AddFile(dir.file("a.txt"));
  view.AddFile(dir.file("folder"));
  const TFileListViewItem a = view.GetItem(0);
  ASSERT_GE(a.TextInfoIndex, 0);
  EXPECT_TRUE(view.TextInfos.Get(static_cast<size_t>(a.TextInfoIndex)).Read);
  // "abc" is one word.
  EXPECT_EQ(view.TextInfos.Get(static_cast<size_t>(a.TextInfoIndex)).Words, 1);
  ASSERT_GE(a.CheckSumInfoIndex, 0);
  const TFileListViewCheckSumInfo sums = view.CheckSumInfos.Get(static_cast<size_t>(a.CheckSumInfoIndex));
  // These are the standard MD5 and SHA-256 digests of "abc", in slots 0 and 5; slot 3 stays empty
  // because its column is not shown.
  EXPECT_EQ(sums[0], "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(sums[5], "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
  EXPECT_EQ(sums[3], "");
  // A folder is neither read as text nor hashed.
  const TFileListViewItem folder = view.GetItem(1);
  EXPECT_EQ(folder.TextInfoIndex, kInfoNone);
  EXPECT_EQ(folder.CheckSumInfoIndex, kInfoNone);
}

TEST(FileListAdmission, FolderStatisticsReadLaterAndNeverFollowLinkLoops) {
  TempDir dir;
  const std::string root = dir.str();
  BuildTree(root);
  TFileListViewCore view;
  view.ShowFileSearchProgressDialog = false;
  view.AddFolders = true;
  view.AddFilesFromFolders = false;
  // With folder reading off at add time, the folder is marked not requested and keeps size 0.
  view.SetReadOutFolderInfo(false);
  view.AddFile(root + "/sub");
  EXPECT_EQ(view.GetItem(0).FolderInfoIndex, kInfoNotRequested);
  EXPECT_EQ(view.GetItem(0).Size, 0);
  // sub/up points back at the root: counted as a folder, never entered.
  view.SetReadOutFolderInfo(true);
  ASSERT_EQ(view.GetItem(0).FolderInfoIndex, 0);
  EXPECT_EQ(view.GetItem(0).Size, 17);
  EXPECT_EQ(view.FolderInfos.Get(0).FolderCountDirect, 2);
}

TEST(FileListAdmission, FoundListFileIsImportedAndAddedToo) {
  TempDir dir;
  WriteFileBytes(dir.file("a.txt"), "a");
  WriteFileBytes(dir.file("my.filelist"), dir.file("a.txt") + "\n");
  // Records the list file's name instead of importing it, so the import adds no entries of its
  // own.
  struct TImporting : TFileListViewCore {
    TStrArray Imported;
    bool FileListImportFromFile(const std::string& name, bool) override {
      Imported.push_back(name);
      return true;
    }
  } view;
  view.ShowFileSearchProgressDialog = false;
  view.AddFilesAndFoldersFromFolder(dir.str());
  EXPECT_EQ(view.Imported, (TStrArray{dir.file("my.filelist")}));
  // Two entries: a.txt and my.filelist itself, which is imported and also added.
  EXPECT_EQ(view.GetFileCount(), 2);
  view.AllowFileListImport = false;
  view.AddFile(dir.file("my.filelist"));
  // With import switched off, adding the list file again leaves the importer uncalled.
  EXPECT_EQ(view.Imported.size(), 1u);
}

}  // namespace
