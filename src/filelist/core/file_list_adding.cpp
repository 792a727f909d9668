// Admitting files and folders, their information records, the duplicate
// index and the steps that end an adding run.
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <limits>

#include "filelist/core/file_list_view_core.h"
#include "filelist/core/folder_reader.h"
#include "filelist/core/nfc_key.h"
#include "foundation/file_functions.h"
#include "foundation/file_types.h"
#include "foundation/letter_case.h"
#include "foundation/paths.h"
#include "foundation/text_files.h"
#include "foundation/utf8.h"

namespace {

using InfoKind = TFileListViewInfoKind;

// Extensions are stored upper-case and without the dot, matching the form of extU in AdmitEntry.
// An audio-typed file gets a record only when its extension is listed here; any other audio-typed
// file gets kInfoNone.
constexpr std::array<std::string_view, 20> kAudioExtensions = {"MP3",  "FLAC", "OGG", "OGA",   "WMA", "WAV", "WAVE",
                                                               "OPUS", "AAC",  "SPX", "SPEEX", "APE", "WV",  "BWF",
                                                               "MP2",  "M4A",  "M4B", "MKA",   "AC3", "RA"};
constexpr std::array<std::string_view, 22> kVideoExtensions = {
    "MP4", "AVI", "WEBM", "MKV", "OGV", "MPG",  "MPEG", "WMV", "M4V",  "MP4V", "FLV",
    "F4V", "3GP", "3GPP", "3GV", "3G2", "DIVX", "RM",   "RV",  "RMVB", "MOV",  "QT"};

// The comparison is byte for byte, so the caller must pass an upper-cased extension: "MP3" is
// found, "mp3" is not.
template <size_t N>
bool InList(const std::array<std::string_view, N>& list, std::string_view extU) {
  return std::find(list.begin(), list.end(), extU) != list.end();
}

// Drops trailing slashes, then keeps what follows the last remaining one. "/a/b/" gives "b" and
// "name" gives "name". "/" gives an empty string, because the slash at position 0 is kept and
// nothing follows it.
std::string NameOf(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  const size_t slash = p.rfind('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

// The order in which an adding run starts the readers.
constexpr InfoKind kAddingDoneOrder[] = {InfoKind::Audio, InfoKind::Video,    InfoKind::Text,      InfoKind::CheckSum,
                                         InfoKind::Image, InfoKind::Document, InfoKind::Attribute, InfoKind::Volume};

}  // namespace

TFileListViewCore::TFileListViewCore() = default;

TFileListViewCore::~TFileListViewCore() = default;

// --- Admission ------------------------------------------------------------------------------

int64_t TFileListViewCore::AdmitEntry(const TFileListViewCandidate& c) {
  // The checks run in a fixed order: the host veto, list import, the limit, duplicates, then name,
  // hidden and text (only with ApplyFilterForSingleFiles), and last the extension. The first
  // refusal returns -1. Only the limit, duplicate, name and format refusals are counted; hidden
  // and text refusals are not.
  const std::string& path = c.FileName;
  if (OnCanAdd) {
    bool canAdd = true;
    // The handler receives the current count, which is the index the entry would get. canAdd
    // starts true, so a handler that leaves it alone admits the entry.
    OnCanAdd(FSender, path, GetFileCount(), c.IsFolder, canAdd);
    if (!canAdd) return -1;
  }
  // A list file is imported and then goes on through the checks as an entry of its own. The import
  // happens even if that entry is refused below.
  if (AllowFileListImport && !c.IsFolder && FileHasExtension(path, FileListExportExt)) {
    FileListImportFromFile(path, false);
  }
  // A FileLimit of zero or less means no limit. With FileLimit 3 and three items, RemoveFile(0)
  // drops the oldest and the new entry takes index 2. Otherwise the entry is refused and counted.
  if (FileLimit > 0 && GetFileCount() >= FileLimit) {
    if (RemoveFilesToEnsureFileLimit) {
      RemoveFile(0);
    } else {
      ++CountNotAddedLimit;
      return -1;
    }
  }
  if (!AllowDublicates && ContainsFile(path)) {
    ++CountNotAddedDuplicate;
    return -1;
  }
  if (ApplyFilterForSingleFiles) {
    if (!FileNameFilter->AllowAllNames && !FileNameFilter->NameAllowed(path)) {
      ++CountNotAddedName;
      return -1;
    }
    if (!AddHiddenFiles && c.Hidden) return -1;
    // Folder searches set SkipTextFileCheck (see AddFilesAndFoldersFromFolder), because the finder
    // has already applied OnlyTextFiles. Each file is then not read a second time here.
    if (AddOnlyTextFiles && !SkipTextFileCheck && !c.IsFolder && IsBinaryFile(path)) return -1;
  }
  std::string extU;
  if (!c.IsFolder) {
    // extU is the upper-cased extension without its separator: "song.Mp3" gives "MP3". Folders
    // keep an empty extU.
    extU = UTF8UpperCase(ExtractFileExtWithoutExtensionSeparator(path));
    // The extension filter applies whether or not ApplyFilterForSingleFiles is set; that flag only
    // decides the second argument.
    if (!FileExtensionFilter->AllowAll() && !FileExtensionFilter->ExtensionAllowedU(extU, !ApplyFilterForSingleFiles)) {
      ++CountNotAddedFormat;
      return -1;
    }
  }

  // Read after any removal at the limit check, so it is the count before AppendItem. This index is
  // returned and recorded in RecentlyAddedItems.
  const int32_t index = GetFileCount();
  TFileListViewItem item;
  // NextAutoItemID advances only for admitted entries, because every refusal returns above. With
  // AutoItemIDs off, the ID is 0.
  item.ID = AutoItemIDs ? NextAutoItemID++ : 0;
  item.Name = NameOf(path);
  item.FileName = path;
  item.Status = kFileStatusNew;
  item.PathLength = static_cast<int32_t>(UTF8Length(path));
  item.FolderLevel = GetFolderLevel(path);
  item.Size = c.Size;
  item.IsFolder = c.IsFolder;
  item.IconIndex = PlatformIconIndex(path, c.IsFolder);
  item.Ext = c.IsFolder ? "DIR" : extU;
  item.FileType = c.IsFolder ? ftFolder : GetFileTypeFromFileExtension(extU);
  // 0 seconds is a time like any other (1970-01-01 00:00:00 UTC), as the
  // finder reports it.
  item.Date = NSDateToDateTime(static_cast<double>(c.Time));
  item.Hidden = c.Hidden;
  // During a folder search CurrentBaseDir holds the searched folder. For a single AddFile it holds
  // whatever was last set.
  item.BaseDir = SaveBaseDir ? CurrentBaseDir : std::string();
  // The vectors are sized before the host fills them, so the handler can index every custom
  // column. It receives the index the item is about to take.
  item.CustomStrValues.resize(static_cast<size_t>(CustomStrColumnCount()));
  item.CustomIntValues.resize(static_cast<size_t>(CustomIntColumnCount()));
  if ((CustomStrColumnCount() > 0 || CustomIntColumnCount() > 0) && OnFetchCustomColumnContent) {
    OnFetchCustomColumnContent(FSender, index, path, item.ID, item.CustomStrValues, item.CustomIntValues);
  }

  // Information records, read at once or left for the readers.
  item.FolderInfoIndex = kInfoNone;
  // A folder whose statistics succeed gets its info index and the total size of its subtree in
  // place of the candidate's size. If they fail, it keeps kInfoNotRequested and the candidate's
  // size.
  if (c.IsFolder) {
    item.FolderInfoIndex = kInfoNotRequested;
    if (ReadOutFolderInfo()) {
      int32_t infoIndex = kInfoNotRequested;
      int64_t total = 0;
      if (FolderStatistics(path, infoIndex, total)) {
        item.FolderInfoIndex = infoIndex;
        item.Size = total;
      }
    }
  }
  const int32_t type = item.FileType;
  // Three outcomes: kInfoNone for other types, kInfoNotRequested when audio reading is off, and
  // otherwise a record only when the extension is in kAudioExtensions. An audio-typed file with an
  // unlisted extension gets kInfoNone.
  item.AudioInfoIndex = type != ftAudio                  ? kInfoNone
                        : !ReadOutAudioInfo()            ? kInfoNotRequested
                        : InList(kAudioExtensions, extU) ? AddAudioInfo(path, -1)
                                                         : kInfoNone;
  item.VideoInfoIndex = type != ftVideo                  ? kInfoNone
                        : !ReadOutVideoInfo()            ? kInfoNotRequested
                        : InList(kVideoExtensions, extU) ? AddVideoInfo(path, -1)
                                                         : kInfoNone;
  // Image and document records have no extension list. Documents cover both ftDocument and
  // ftWebsite.
  item.ImageInfoIndex = type != ftImage ? kInfoNone : !ReadOutImageInfo() ? kInfoNotRequested : AddImageInfo(path, -1);
  item.DocumentInfoIndex = type != ftDocument && type != ftWebsite ? kInfoNone
                           : !ReadOutDocumentInfo()                ? kInfoNotRequested
                                                                   : AddDocumentInfo(path, -1);
  // A folder is never read as text.
  item.TextInfoIndex = ReadOutTextInfo() && !c.IsFolder ? AddTextInfo(path, -1) : kInfoNone;
  // Attribute and volume records are made for every entry, folders included, whenever their
  // reading is enabled.
  item.AttributeInfoIndex = ReadOutAttributes() ? AddAttributesInfo(path, -1) : kInfoNone;
  item.VolumeInfoIndex = ReadOutVolumeInfo() ? AddVolumeInfo(path, -1) : kInfoNone;
  // Check sums are never made on admission; AddingDoneInternal starts their reader.
  item.CheckSumInfoIndex = kInfoNone;

  // The item must be appended before the key is hashed: a rebuild in AddToBloomFilter rehashes
  // Items() and must include this entry.
  AppendItem(item);
  RecentlyAddedItems.push_back(index);
  AddToBloomFilter(NFCKey(path));
  return index;
}

// stat follows symbolic links, so a link to a folder is treated as a folder. An empty or
// unreadable path returns -1, but Finish still runs. For a folder, the result is its own index, or
// -1 when folders are not added, even if its contents were added.
int64_t TFileListViewCore::AddFile(const std::string& FileName, bool Finish) {
  int64_t result = -1;
  struct stat st {};
  if (!FileName.empty() && ::stat(FileName.c_str(), &st) == 0) {
    TFileListViewCandidate c;
    c.FileName = FileName;
    c.IsFolder = S_ISDIR(st.st_mode);
    c.Size = c.IsFolder ? 0 : static_cast<int64_t>(st.st_size);
    c.Time = static_cast<int64_t>(st.st_mtime);
    c.Hidden = IsHiddenFolderEntryName(NameOf(FileName));
    if (c.IsFolder) {
      if (AddFolders) result = AdmitEntry(c);
      // Finish is false here so the run is ended once, at the end of this method.
      if (AddFilesFromFolders) AddFilesAndFoldersFromFolder(FileName, SearchSubDirectories, false);
    } else if (AddFiles) {
      result = AdmitEntry(c);
    }
  }
  if (Finish) RefreshItemCountAndInitAddingDoneIfNotInUpdateState();
  return result;
}

// An empty list returns before the Finish step, so nothing is refreshed. Otherwise each line goes
// through AddFile without finishing, and one finishing step follows.
void TFileListViewCore::AddFilesFromStringList(const TStrArray& List, bool Finish) {
  if (List.empty()) return;
  BeginUpdateBracket();
  // Room for the whole list at once, not a copy of the entries each time
  // they outgrow it.
  MutableItems().ReserveMore(List.size());
  for (const std::string& line : List) AddFile(line, false);
  if (Finish) RefreshItemCountAndInitAddingDoneIfNotInUpdateState();
  EndUpdateBracket();
}

// With threads off, AddInfo reads each enabled record at once, and AddingDoneInternal only
// computes check sums.
void TFileListViewCore::StartBatchMode() { UseThreads = false; }

// --- The duplicate index ------------------------------------------------------------------------

void TFileListViewCore::AddToBloomFilter(const std::string& key) {
  // Once more keys are added than FBloomFilterLimit allows, the filter is rebuilt larger from
  // every item's key. Below 5000 bits it jumps to 64937, otherwise to old*3+13 (64937 becomes
  // 194824). The new limit is 80% of the size: 64937 gives 51949.
  FBloomFilter.AddStringHash(key);
  if (FBloomFilter.CountItemsAdded() <= FBloomFilterLimit) return;
  const uint32_t old = FBloomFilter.FilterSize();
  const uint32_t size = old < 5000 ? 64937u : old * 3 + 13;
  FBloomFilter = TBloomFilter(size);
  const TFileListViewItemStore& items = Items();
  for (size_t i = 0; i < items.size(); ++i) FBloomFilter.AddStringHash(NFCKey(items.FileName(i)));
  FBloomFilterLimit = static_cast<int32_t>(static_cast<double>(size) * 0.8);
}

// A miss in the Bloom filter proves the path is absent. A hit may be false, so it is confirmed by
// a linear scan that compares bytes first and NFC keys second.
bool TFileListViewCore::ContainsFile(const std::string& FileName) const {
  // Paths stay as found on disk; two spellings of one name (composed or
  // not) count as the same entry.
  const std::string key = NFCKey(FileName);
  if (!FBloomFilter.ContainsStringHash(key)) return false;
  const TFileListViewItemStore& items = Items();
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string_view name = items.FileName(i);
    if (name == FileName || NFCKey(name) == key) return true;
  }
  return false;
}

// --- Information records ------------------------------------------------------------------------

TFileListViewAudioInfo TFileListViewCore::ProvisionalAudioInfo(const std::string& FileName) {
  // Guesses artist and title from a name like "Queen - Bohemian Rhapsody", split at the first " -
  // " and trimmed of spaces and tabs. "A - B - C" gives artist "A" and title "B - C". A purely
  // numeric prefix such as "01 - Intro" is taken as a track number, so the whole name stays the
  // title.
  TFileListViewAudioInfo r;
  r.FileName = FileName;
  const std::string name = ExtractFileNameWithoutPathAndExt(FileName);
  const size_t dash = name.find(" - ");
  r.Title = name;
  if (dash != std::string::npos) {
    auto trim = [](std::string s) {
      const size_t b = s.find_first_not_of(" \t");
      if (b == std::string::npos) return std::string();
      const size_t e = s.find_last_not_of(" \t");
      return s.substr(b, e - b + 1);
    };
    const std::string before = trim(name.substr(0, dash));
    const bool number = !before.empty() && std::all_of(before.begin(), before.end(),
                                                       [](unsigned char ch) { return ch >= '0' && ch <= '9'; });
    if (!number) {
      r.Artist = before;
      r.Title = trim(name.substr(dash + 3));
    }
  }
  return r;
}

// A record is read at once only when its kind is enabled and threads are off. Otherwise a
// placeholder with Read false and the file name is stored for the readers to fill later. Audio
// placeholders carry the guessed name, and image placeholders carry "Unknown" and one image.
int32_t TFileListViewCore::AddInfo(TFileListViewInfoKind kind, const std::string& fileName, int32_t index) {
  TFileListViewInfoRecord record;
  if (ReadOut(kind) && !UseThreads) {
    record = ReadFileListViewInfo(kind, TFileListViewReadJob{fileName, index, {}}, {});
  } else {
    switch (kind) {
      case InfoKind::Audio: record = ProvisionalAudioInfo(fileName); break;
      case InfoKind::Image: {
        TFileListViewImageInfo r;
        r.ColorSpace = "Unknown";
        r.ImageCount = 1;
        record = r;
        break;
      }
      default: record = EmptyFileListViewInfo(kind); break;
    }
    std::visit(
        [&fileName](auto& r) {
          // Only record types with a Read member are marked unread; the others stay as built.
          if constexpr (requires { r.Read; }) {
            r.Read = false;
            r.FileName = fileName;
          }
        },
        record);
  }
  // Dispatches on the variant's alternative to its container's Put and returns Put's result. An
  // alternative with no container here gives kInfoNone.
  return std::visit(
      [&](auto& r) -> int32_t {
        using R = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<R, TFileListViewAudioInfo>)
          return AudioInfos.Put(index, r);
        else if constexpr (std::is_same_v<R, TFileListViewVideoInfo>)
          return VideoInfos.Put(index, r);
        else if constexpr (std::is_same_v<R, TFileListViewImageInfo>)
          return ImageInfos.Put(index, r);
        else if constexpr (std::is_same_v<R, TFileListViewDocumentInfo>)
          return DocumentInfos.Put(index, r);
        else if constexpr (std::is_same_v<R, TFileListViewTextInfo>)
          return TextInfos.Put(index, r);
        else if constexpr (std::is_same_v<R, TFileListViewAttributeInfo>)
          return AttributeInfos.Put(index, r);
        else if constexpr (std::is_same_v<R, TFileListViewVolumeInfo>)
          return VolumeInfos.Put(index, r);
        else
          return kInfoNone;
      },
      record);
}

int32_t TFileListViewCore::AddAudioInfo(const std::string& FileName, int32_t Index) {
  return AddInfo(InfoKind::Audio, FileName, Index);
}
int32_t TFileListViewCore::AddVideoInfo(const std::string& FileName, int32_t Index) {
  return AddInfo(InfoKind::Video, FileName, Index);
}
int32_t TFileListViewCore::AddImageInfo(const std::string& FileName, int32_t Index) {
  return AddInfo(InfoKind::Image, FileName, Index);
}
int32_t TFileListViewCore::AddDocumentInfo(const std::string& FileName, int32_t Index) {
  return AddInfo(InfoKind::Document, FileName, Index);
}
int32_t TFileListViewCore::AddAttributesInfo(const std::string& FileName, int32_t Index) {
  return AddInfo(InfoKind::Attribute, FileName, Index);
}
int32_t TFileListViewCore::AddTextInfo(const std::string& FileName, int32_t Index) {
  return AddInfo(InfoKind::Text, FileName, Index);
}
int32_t TFileListViewCore::AddVolumeInfo(const std::string& FileName, int32_t Index) {
  return AddInfo(InfoKind::Volume, FileName, Index);
}

// The returned index is the new record's position in FolderInfos.
int32_t TFileListViewCore::AddFolderInfo(int32_t FileCountAll, int32_t FileCountDirect, int32_t FolderCountAll,
                                         int32_t FolderCountDirect, int32_t Deepness, int64_t SizeDirect) {
  return static_cast<int32_t>(FolderInfos.Append(
      TFileListViewFolderInfo{FileCountAll, FileCountDirect, FolderCountAll, FolderCountDirect, Deepness, SizeDirect}));
}

// On failure nothing is appended and both outputs are left untouched. The record keeps only the
// top-level size, while totalSize returns the whole subtree's size.
bool TFileListViewCore::FolderStatistics(const std::string& folder, int32_t& infoIndex, int64_t& totalSize) {
  // The scan counts links to folders but never enters them, so no link
  // leads it round in a loop; hidden entries are never counted.
  int32_t filesTotal = 0, filesTop = 0, foldersTotal = 0, foldersTop = 0, depth = 0;
  int64_t sizeTotal = 0, sizeTop = 0;
  if (!FileSizeAndNumberOfFilesInDirectorySubfolderSeparatedWithDeepness(
          folder, filesTotal, filesTop, foldersTotal, foldersTop, sizeTotal, sizeTop, depth, false)) {
    return false;
  }
  infoIndex = AddFolderInfo(filesTotal, filesTop, foldersTotal, foldersTop, depth, sizeTop);
  totalSize = sizeTotal;
  return true;
}

// --- Folder search ---------------------------------------------------------------------------------

void TFileListViewCore::AddFilesAndFoldersFromFolder(const std::string& Folder) {
  // Uses the SearchSubDirectories setting and ends the adding run afterwards.
  AddFilesAndFoldersFromFolder(Folder, SearchSubDirectories, true);
}

void TFileListViewCore::AddFilesAndFoldersFromFolder(const std::string& Folder, bool Recursive, bool Finish) {
  // Returns before any window or state change when neither files nor folders are wanted, and also
  // when a progress window was already canceled.
  if (!AddFiles && !AddFolders) return;
  const bool progress = ShowFileSearchProgressDialog;
  if (progress) {
    if (ProgressWindowCanceled()) return;
    ProgressWindowShow(AddFolders ? StrRes.StrSearchFolder : StrRes.StrAddFiles);
  }
  // A list file found during a search may name folders: the inner search
  // leaves the window, the bracket and the outer search's state alone.
  const bool outer = FSearchDepth++ == 0;
  // Between FileFinderProgressDialogBeginAdding and FileFinderProgressDialogEndAdding, that pair
  // owns the bracket and the window, so this search takes neither.
  const bool ownsBracket = outer && !FileSearchProgressAdding;
  // SkipTextFileCheck and CurrentBaseDir are saved here and restored after Execute, so a nested
  // search hands them back unchanged.
  const bool savedSkip = SkipTextFileCheck;
  const std::string savedBaseDir = CurrentBaseDir;
  SkipTextFileCheck = true;
  if (ownsBracket) BeginUpdateBracket();
  CurrentBaseDir = Folder;
  {
    // The scope ends the finder before the state is restored. With CollectPaths off the finder
    // stores nothing, and every entry goes straight through OnFoundWithSearchRec into AdmitEntry.
    TFileFinderObj finder(Folder, Recursive);
    finder.CollectPaths = false;
    finder.FindFiles = AddFiles;
    finder.FindFolders = AddFolders;
    finder.IncludeHidden = AddHiddenFiles;
    finder.OnlyTextFiles = AddOnlyTextFiles;
    // The finder gets copies of the view's own filters, so it skips entries AdmitEntry would
    // refuse by name or extension before any record is made for them.
    finder.ExtensionFilter.ApplyFilter(*FileExtensionFilter);
    finder.NameFilter.ApplyFilter(*FileNameFilter);
    finder.OnFoundWithSearchRec = [this](TFileFinderObj* sender, const std::string& fileName,
                                         const TFileSearchRec& entry, int64_t totalSize, int32_t filesFound,
                                         int32_t filesSearched, int32_t foldersFound, int32_t foldersSearched,
                                         bool isFolder) {
      FileFinderFileFoundNotificationProcInternal(sender, fileName, entry, totalSize, filesFound, filesSearched,
                                                  foldersFound, foldersSearched, isFolder);
    };
    if (progress) {
      finder.OnEnterNewDir = [this](TFileFinderObj* sender, const std::string& folder, int32_t filesFound,
                                    int32_t filesSearched, int32_t foldersFound, int32_t foldersSearched) {
        FileFinderEnterNewDirNotificationProcInternal(sender, folder, filesFound, filesSearched, foldersFound,
                                                      foldersSearched);
      };
      // A slow folder keeps the window alive and its Cancel button working.
      finder.OnWaiting = [this](TFileFinderObj* sender) {
        // A true result from ProgressWindowReport is taken as a cancel, the same as in the found
        // and enter-folder handlers.
        if (ProgressWindowReport(nullptr, nullptr, -1, -1)) sender->AbortSearch = true;
      };
    }
    // The result is not checked; a missing folder simply adds nothing.
    finder.Execute();
  }
  CurrentBaseDir = savedBaseDir;
  if (ownsBracket) EndUpdateBracket();
  SkipTextFileCheck = savedSkip;
  --FSearchDepth;
  // The window is freed only by a search that showed progress and owned the bracket. Otherwise
  // FileFinderProgressDialogEndAdding or the outer search frees it.
  if (progress && ownsBracket) ProgressWindowFree();
  if (!FolderSearchRunning()) FolderSearchEnded();
  if (Finish) RefreshItemCountAndInitAddingDoneIfNotInUpdateState();
}

void TFileListViewCore::FileFinderFileFoundNotificationProcInternal(TFileFinderObj* Sender, const std::string& FileName,
                                                                    const TFileSearchRec& Entry, int64_t TotalSize,
                                                                    int32_t FilesFound, int32_t FilesSearched,
                                                                    int32_t FoldersFound, int32_t FoldersSearched,
                                                                    bool IsFolder) {
  TFileListViewCandidate c;
  c.FileName = FileName;
  c.IsFolder = IsFolder;
  // A folder's own size is not its content's; one that could not be read
  // has none at all.
  c.Size = IsFolder && Entry.Size != kUnknownFileSize ? 0 : Entry.Size;
  c.Time = Entry.Time;
  // The hidden flag comes from the faHidden attribute bit, not from the name as in AddFile.
  c.Hidden = (Entry.Attr & faHidden) != 0;
  // The index is not needed here; a refusal is only counted inside AdmitEntry.
  AdmitEntry(c);
  // The progress window gets the searched counts. A true result stops the finder through Sender.
  if (ShowFileSearchProgressDialog && ProgressWindowReport(&FileName, nullptr, FilesSearched, FoldersSearched) &&
      Sender) {
    Sender->AbortSearch = true;
  }
}

void TFileListViewCore::FileFinderEnterNewDirNotificationProcInternal(TFileFinderObj* Sender, const std::string& Folder,
                                                                      int32_t FilesFound, int32_t FilesSearched,
                                                                      int32_t FoldersFound, int32_t FoldersSearched) {
  if (ShowFileSearchProgressDialog && ProgressWindowReport(nullptr, &Folder, FilesSearched, FoldersSearched) &&
      Sender) {
    Sender->AbortSearch = true;
  }
}

// Opens the bracket and marks the adding so that folder searches until the matching end neither
// open a bracket nor free the window.
void TFileListViewCore::FileFinderProgressDialogBeginAdding() {
  BeginUpdateBracket();
  FileSearchProgressAdding = true;
}

// Closes what FileFinderProgressDialogBeginAdding opened and frees the window the folder searches
// left open.
void TFileListViewCore::FileFinderProgressDialogEndAdding() {
  EndUpdateBracket();
  FileSearchProgressAdding = false;
  ProgressWindowFree();
  if (!FolderSearchRunning()) FolderSearchEnded();
}

// --- The ends of a run -------------------------------------------------------------------------------

void TFileListViewCore::RefreshItemCountAndInitAddingDoneIfNotInUpdateState() {
  // Nothing is refreshed and no readers are started while in an update state.
  if (InUpdateState) return;
  RefreshItemCount();
  AddingDoneInternal();
}

// Sorts first, then hands the recently added indexes to the host and clears them. It then walks
// kAddingDoneOrder, starting a reader for each enabled kind. orderChanged tells the readers
// whether the sort ran.
void TFileListViewCore::AddingDoneInternal() {
  bool orderChanged = false;
  if (AutoSortColumn != flvColNone) {
    SortAccordingToAutoSortSettings();
    orderChanged = true;
  }
  if (OnAddingDone) OnAddingDone(FSender, RecentlyAddedItems);
  RecentlyAddedItems.clear();
  for (InfoKind kind : kAddingDoneOrder) {
    if (!ReadOut(kind)) continue;
    // Without threads the other kinds were read as they were added; check
    // sums are computed here then, since nothing else would.
    if (UseThreads || kind == InfoKind::CheckSum) ReadOutMissing(kind, orderChanged);
  }
}

void TFileListViewCore::ReadingOutDoneInternal() {
  // Does nothing while any reader is still busy. It re-sorts only when the auto-sort column lies
  // outside flvColName..flvColNumbering and flvColPathLength..flvColVolumeName.
  if (!GetReadingOutDone()) return;
  const TFileListViewColumnType c = AutoSortColumn;
  const bool readColumn = c != flvColNone && !(c >= flvColName && c <= flvColNumbering) &&
                          !(c >= flvColPathLength && c <= flvColVolumeName);
  if (readColumn) SortAccordingToAutoSortSettings();
  Fire(OnReadingOutDone);
  PlatformRepaint();
}

// Sums the busy readers with one-based positions. An audio reader at FileCurrent 4 of 10 and a
// text reader at 0 of 3 give current 5+1=6 of count 13. No event fires when no reader is busy or
// the total count is 0.
void TFileListViewCore::ReadingOutStatusInternal() {
  if (!OnReadingOutStatus) return;
  const std::pair<InfoKind, const std::string*> kinds[] = {
      {InfoKind::Audio, &StrRes.StrAudioFiles},   {InfoKind::Video, &StrRes.StrVideos},
      {InfoKind::Image, &StrRes.StrImages},       {InfoKind::Text, &StrRes.StrTextFiles},
      {InfoKind::Document, &StrRes.StrDocuments}, {InfoKind::Attribute, &StrRes.StrAttributes},
      {InfoKind::Volume, &StrRes.StrDataMedium},  {InfoKind::CheckSum, &StrRes.StrCheckSums}};
  TFileListViewReadingOutStatusInfoArray list;
  int32_t current = 0;
  int32_t count = 0;
  for (const auto& [kind, caption] : kinds) {
    const TFileListViewReaderState& st = ReaderState(kind);
    if (!st.ReadingOut) continue;
    list.push_back({*caption, st.ReadingOutStatus.FileCurrent + 1, st.ReadingOutStatus.FileCount});
    current += st.ReadingOutStatus.FileCurrent + 1;
    count += st.ReadingOutStatus.FileCount;
  }
  if (!list.empty() && count > 0) OnReadingOutStatus(FSender, current, count, list);
}

// --- Queries ------------------------------------------------------------------------------------------

bool TFileListViewCore::GetReadingOutDone() const {
  // True as well when FReaders is empty.
  for (const TFileListViewReaderState& st : FReaders) {
    if (st.ReadingOut) return false;
  }
  return true;
}

void TFileListViewCore::ShiftItem(int32_t FromIndex, int32_t ToIndex) {
  // Equal indexes and any index outside 0..count-1 are ignored without error.
  if (FromIndex == ToIndex) return;
  const int32_t n = GetFileCount();
  if (FromIndex < 0 || ToIndex < 0 || FromIndex >= n || ToIndex >= n) return;
  MutableItems().CopyItem(static_cast<size_t>(FromIndex), static_cast<size_t>(ToIndex));
}

// Counts up to four restrictions: a non-empty name filter string, a narrowed extension set, a
// narrowed set of file types, and text-only when that option is shown and is on against a default
// of off.
int32_t TFileListViewCore::GetFilterCount() const {
  int32_t count = 0;
  if (!FileNameFilter->FilterStr.empty()) ++count;
  const TFileExtensionFilterObj& ext = *FileExtensionFilter;
  if (!ext.AllowAllExtensions) {
    if (!ext.ContainsGeneralAllowedExtensions() || !ext.AllGeneralAllowedExtensionsAreCurrentlyAllowed()) ++count;
  }
  if (!ext.AllowAllFileTypes()) ++count;
  if (ShowFilterOptOnlyTextFiles && AddOnlyTextFiles && !AddOnlyTextFilesDefault) ++count;
  return count;
}

void TFileListViewCore::FilterChangeInternal() {
  if (OnFilterChange) OnFilterChange(FSender, GetFilterCount());
}

// Rechecks an existing item against the current settings. Out-of-range indexes give false. Hidden
// comes from the attribute record when there is a valid one, otherwise from the item's own flag.
// With text-only on, every file is read again; folders pass.
bool TFileListViewCore::FileMatchesCurrentFileFilter(int32_t Index) {
  if (Index < 0 || Index >= GetFileCount()) return false;
  const TFileListViewItemStore& items = Items();
  const auto i = static_cast<size_t>(Index);
  const bool folder = items.IsFolder(i);
  if ((folder && !AddFolders) || (!folder && !AddFiles)) return false;
  const std::string fileName(items.FileName(i));
  if (!FileNameFilter->AllowAllNames && !FileNameFilter->NameAllowed(fileName)) return false;
  if (!folder && !FileExtensionFilter->AllowAll() &&
      !FileExtensionFilter->ExtensionAllowedU(UTF8UpperCase(ExtractFileExtWithoutExtensionSeparator(fileName)),
                                              false)) {
    return false;
  }
  if (!AddHiddenFiles) {
    const int32_t a = items.InfoIndex(i, InfoKind::Attribute);
    const bool hidden = a >= 0 && static_cast<size_t>(a) < AttributeInfos.size()
                            ? AttributeInfos[static_cast<size_t>(a)].Hidden
                            : items.Hidden(i);
    if (hidden) return false;
  }
  if (AddOnlyTextFiles) return folder || !IsBinaryFile(fileName);
  return true;
}

// Stops at the first mismatch. Each item checked may cost a file read through the text test.
bool TFileListViewCore::ContainsFilesNotMatchingCurrentFileFilter() {
  for (int32_t i = 0; i < GetFileCount(); ++i) {
    if (!FileMatchesCurrentFileFilter(i)) return true;
  }
  return false;
}
