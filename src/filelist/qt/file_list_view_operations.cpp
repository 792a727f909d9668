// The view's reader threads, search progress window, dialogs and desktop
// operations.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>

#include "controls/dialogs.h"
#include "controls/directory_chooser.h"
#include "controls/directory_tree.h"
#include "controls/progress_dialog.h"
#include "filelist/qt/file_filter_options_dialog.h"
#include "filelist/qt/file_list_reader_threads.h"
#include "filelist/qt/file_list_view.h"
#include "foundation/file_functions.h"
#include "foundation/file_types.h"
#include "foundation/paths.h"
#include "foundation/qt/desktop.h"
#include "foundation/qt/file_filters.h"
#include "foundation/qt/qt_strings.h"
#include "text/caption_grammar.h"
#include "text/text_store.h"

// --- Reader threads ----------------------------------------------------------------------

void TFileListView::StartReaderThread(TFileListViewInfoKind Kind, TFileListViewReadJobs&& Jobs,
                                      const TFileListViewHashRequests& Hashes, uint64_t Epoch) {
  // Each info kind has one slot in FReaders, indexed by the kind's value. The thread is made the
  // first time its kind runs and is reused for every later run.
  std::unique_ptr<TFileListViewReaderThread>& thread = FReaders[static_cast<size_t>(Kind)];
  if (!thread) {
    // "TakeReaderBatches" names this class's own method of that name, which FolderSearchEnded also
    // invokes by name. Renaming the method means renaming both strings.
    thread = std::make_unique<TFileListViewReaderThread>(Kind, this, "TakeReaderBatches");
    // The test reader is installed only when the thread is first made. A thread that already
    // exists keeps whatever reader it had.
    if (FTestReader) {
      auto reader = FTestReader;
      // The lambda holds its own copy of the reader and the kind, not this, and forwards every job
      // with its kind.
      thread->SetReader([reader, Kind](const TFileListViewReadJob& job) { return reader(Kind, job); });
    }
  }
  // Jobs are moved into the thread, so the caller's container must not be used afterwards. The
  // hash requests and Epoch are passed on unchanged.
  thread->StartRun(std::move(Jobs), Hashes, Epoch);
}

void TFileListView::TakeReaderBatches() {
  // The search progress window lets events through; results wait until the
  // search has ended, so that no sort or host event runs in the middle of it.
  if (FolderSearchRunning()) {
    // The flag records that batches were held back. FolderSearchEnded checks it to fetch them once
    // the search is over.
    FBatchesWaiting = true;
    return;
  }
  // Clearing the flag before taking batches means a delivery deferred earlier is not fetched
  // twice.
  FBatchesWaiting = false;
  // Every kind's thread is drained in index order, and each batch is handed to TransferInfo. Kinds
  // that never started a thread are skipped.
  for (size_t k = 0; k < kFileListViewInfoKindCount; ++k) {
    if (!FReaders[k]) continue;
    for (TFileListViewReadBatch& batch : FReaders[k]->TakeBatches()) TransferInfo(std::move(batch));
  }
}

void TFileListView::FolderSearchEnded() {
  // The queued call runs after control returns to the event loop, not inside the caller's stack.
  // It is posted only when a delivery was actually deferred.
  if (FBatchesWaiting) QMetaObject::invokeMethod(this, "TakeReaderBatches", Qt::QueuedConnection);
}

void TFileListView::StopReaderThread(TFileListViewInfoKind Kind) {
  // This only asks the thread to stop and does not wait for it. The thread object stays in
  // FReaders and can be started again.
  if (const auto& thread = FReaders[static_cast<size_t>(Kind)]) thread->RequestStop();
}

void TFileListView::StopAndJoinReaders() {
  // Every worker is asked first, so that they end side by side.
  for (const auto& thread : FReaders) {
    if (thread) thread->RequestStop();
  }
  // The second pass waits for each thread in turn. Because all were asked to stop in the first
  // pass, none is still running while an earlier one is being joined. The reset frees the slot, so
  // the next StartReaderThread makes a new thread.
  for (auto& thread : FReaders) {
    if (thread) thread->StopAndJoin();
    thread.reset();
  }
}

// --- Search progress window -----------------------------------------------------------------

bool TFileListView::ProgressWindowCanceled() const { return FFileSearchProgress && FFileSearchProgress->Canceled; }

void TFileListView::ProgressWindowShow(const std::string& Caption) {
  // The window object is made once and kept until ProgressWindowFree. A second show reuses it and
  // only rewrites its texts.
  if (!FFileSearchProgress) FFileSearchProgress = std::make_unique<TFileSearchProgressObj>(nullptr);
  TFileSearchProgressObj& p = *FFileSearchProgress;
  p.StrCaption = Caption;
  // The store language is read once and used for all five labels.
  const uint32_t language = SprStoreLanguage();
  p.StrStatus = SprLabelCaption(StrRes.StrFound, language);
  p.StrCurrentFile = SprLabelCaption(StrRes.StrLastFound, language);
  p.StrCurrentFolder = SprLabelCaption(StrRes.StrCurrentFolder, language);
  p.StrSearchedFiles = SprLabelCaption(StrRes.StrSearchedFiles, language);
  p.StrSearchedFolders = SprLabelCaption(StrRes.StrSearchedFolders, language);
  p.StrTargetFile = SprLabelCaption(StrRes.StrTargetFile, language);
  p.StrCancel = StrRes.StrCancel;
  // With automatic refresh off, the setters called by ProgressWindowReport do not repaint one by
  // one. That method calls RefreshGUI once after all of them.
  p.AutoRefreshGUIOnValueChange = false;
  p.Show();
}

bool TFileListView::ProgressWindowReport(const std::string* CurrentFile, const std::string* CurrentFolder,
                                         int32_t SearchedFiles, int32_t SearchedFolders) {
  // Without a window there is nothing to update, and the result is "not canceled".
  if (!FFileSearchProgress) return false;
  TFileSearchProgressObj& p = *FFileSearchProgress;
  // A null pointer or a negative count leaves that field unchanged. For example, Report(nullptr,
  // &dir, -1, 12) updates only the current folder and the folder count.
  if (CurrentFile) p.SetCurrentFile(*CurrentFile);
  if (CurrentFolder) p.SetCurrentFolder(*CurrentFolder);
  if (SearchedFiles >= 0) p.SetSearchedFiles(SearchedFiles);
  if (SearchedFolders >= 0) p.SetSearchedFolders(SearchedFolders);
  p.RefreshGUI();
  // The caller learns of a cancel through the return value of each report.
  return p.Canceled;
}

// Once the window is freed, ProgressWindowCanceled returns false and reports return false.
void TFileListView::ProgressWindowFree() { FFileSearchProgress.reset(); }

int32_t TFileListView::PlatformIconIndex(const std::string& FileName, bool IsFolder) {
  return IsFolder ? FSysIcons->GetIndexForFolder(FileName) : FSysIcons->GetIndexForFile(FileName);
}

void TFileListView::PlatformBeginUpdate() {
  // FUpdateDepth makes the calls nest. Only the outermost Begin turns painting off: with Begin,
  // Begin, End, End, painting stops at the first Begin and resumes at the last End.
  if (FUpdateDepth++ == 0) viewport()->setUpdatesEnabled(false);
}

void TFileListView::PlatformEndUpdate() {
  // The depth check keeps an End without a matching Begin from driving the counter below zero. The
  // last End turns painting back on and asks for one repaint of the viewport.
  if (FUpdateDepth > 0 && --FUpdateDepth == 0) {
    viewport()->setUpdatesEnabled(true);
    viewport()->update();
  }
}

// --- Dialogs ---------------------------------------------------------------------------------

namespace {

// The texts and the filter state the folder search and the filter dialog share.
template <typename Dialog>
void GiveFilterDialogTexts(Dialog& d, const TFileListViewStrRes& s) {
  // Any dialog type passed here must have all these text fields; only the field names differ
  // between the two sides.
  d.StrOk = s.StrOK;
  d.StrCancel = s.StrCancel;
  d.StrName = s.StrName;
  d.StrInterpretAsRegex = s.StrInterpretAsRegex;
  d.StrExtension = s.StrFileExtension;
  d.StrExtensionFilterDesc = s.StrFilterHint;
  d.StrOptionen = s.StrOptions;
  d.StrSearchSubDirs = s.StrSearchSubfolders;
  d.StrIncludeHiddenFilesAndFolders = s.StrIncludeHidden;
  d.StrFormat = s.StrFormat;
  d.StrMatchCase = s.StrMatchCase;
  d.StrOnlyTextFiles = s.StrOnlyTextFiles;
  d.StrFileType = s.StrFileType;
  d.StrActivateAll = s.StrActivateAll;
  d.StrDeactivateAll = s.StrDeactivateAll;
}

template <typename Dialog>
void GiveFilterState(Dialog& d, const TFileListViewCore& v) {
  // Both filter objects are dereferenced, so FileNameFilter and FileExtensionFilter must be set
  // before either dialog opens.
  const TFileNameFilterObj& names = *v.FileNameFilter;
  const TFileExtensionFilterObj& exts = *v.FileExtensionFilter;
  d.SearchSubDirs = v.SearchSubDirectories;
  d.AddHiddenFiles = v.AddHiddenFiles;
  d.AddOnlyTextFiles = v.AddOnlyTextFiles;
  d.ShowOptionOnlyTextFiles = v.ShowFilterOptOnlyTextFiles;
  d.ShowFilterFileType = v.ShowFilterFileType;
  d.FilterNameStr = names.FilterStr;
  d.FilterNameIsRegEx = names.FilterStrIsRegex;
  d.FilterNameMatchCase = names.FilterStrMatchCase;
  // Both extension sets go to the dialog as comma-separated text.
  d.FilterExtensionCurrent = exts.GetCurrentExtensionsAsCSVString(",");
  d.FilterExtensionGeneral = exts.GetGeneralExtensionsAsCSVString(",");
  d.FilterFileType = exts.FilterFileType();
}

// What both dialogs give back on OK; the filter-change event follows.
template <typename Dialog>
void TakeFilterState(const Dialog& d, TFileListViewCore& v) {
  // This is the reverse of GiveFilterState, except for the two display switches and the general
  // extensions, which only go to the dialog and are never read back.
  v.SearchSubDirectories = d.SearchSubDirs;
  v.AddHiddenFiles = d.AddHiddenFiles;
  v.AddOnlyTextFiles = d.AddOnlyTextFiles;
  v.FileNameFilter->SetFilter(d.FilterNameStr, d.FilterNameIsRegEx, d.FilterNameMatchCase);
  v.FileExtensionFilter->SetCurrentExtensionsFromCSVString(d.FilterExtensionCurrent);
  // The file type chosen in the dialog is taken only when its control was shown. Otherwise the
  // filter's current type stays.
  if (v.ShowFilterFileType) v.FileExtensionFilter->SetFilterFileType(d.FilterFileType);
}

template <typename Dialog>
void GiveFileKindTexts(Dialog& d, const TFileExtensionFilterObj& f) {
  d.StrDocuments = f.StrDocuments;
  d.StrFonts = f.StrFonts;
  d.StrImages = f.StrImages;
  d.StrVideos = f.StrVideos;
  d.StrTextFiles = f.StrTextFiles;
  d.StrAudioFiles = f.StrAudioFiles;
  d.StrArchives = f.StrArchives;
  d.StrOthers = f.StrOthers;
}

// The file types the extension filter has no texts of, named as the list
// names them, so that both dialogs speak the interface's language.
template <typename Dialog>
void GiveFileTypeNames(Dialog& d, const TFileListView& v) {
  // Each entry pairs the dialog field to fill with the file type code whose name it gets.
  const std::pair<std::string*, int32_t> typeNames[] = {{&d.StrExecutables, ftExecutable},
                                                        {&d.StrSpreadsheets, ftSpreadsheet},
                                                        {&d.StrWebsites, ftWebsite},
                                                        {&d.StrSourceCodes, ftSourceCode},
                                                        {&d.StrPlaylists, ftPlaylist}};
  for (const auto& [text, type] : typeNames) {
    const std::string name = v.GetFileTypeStr(type, true);
    // When the list has no name for a type, the dialog keeps its own text for it.
    if (!name.empty()) *text = name;
  }
}

}  // namespace

void TFileListView::ExecuteDirSelectDialogInternal(bool FileSearchDialog) {
  TDirSelectDialog dialog(FileSearchDialog);
  GiveFilterDialogTexts(dialog, StrRes);
  dialog.StrFilter = StrRes.StrFilter;
  GiveFileKindTexts(dialog, *FileExtensionFilter);
  GiveFileTypeNames(dialog, *this);
  dialog.InitialDir = LastDir;
  GiveFilterState(dialog, *this);
  // Multi-select fills SelectedDirs, which the search below walks through; SelectedDir is the
  // single folder checked and remembered.
  dialog.MultiSelect = true;
  dialog.BiDiMode = layoutDirection();
  dialog.NumberOfFilters = GetFilterCount();
  // Outside the search the caption is fixed. For a search, a configured title wins; without one, a
  // list that adds files but not folders gets the "add files from folder" text, and every other
  // case gets the "search folder" text.
  if (!FileSearchDialog) {
    dialog.StrCaption = "Add Drive or Folder";
  } else if (!StrRes.StrFolderDialogTitle.empty()) {
    dialog.StrCaption = StrRes.StrFolderDialogTitle;
  } else {
    dialog.StrCaption = AddFiles && !AddFolders ? StrRes.StrAddFilesFromFolder : StrRes.StrSearchFolder;
  }
  // On cancel, or with no folder chosen, nothing changes, LastDir included.
  if (!dialog.Execute() || dialog.SelectedDir.empty()) return;
  // LastDir and the filter settings are taken before the existence check, so they stick even when
  // the folder turns out to be missing.
  LastDir = dialog.SelectedDir;
  TakeFilterState(dialog, *this);
  FilterChangeInternal();
  // Only SelectedDir is checked for existence; the other entries of SelectedDirs are handed on as
  // they are.
  if (!IsFolderAndExists(dialog.SelectedDir)) {
    NotificationDialog(StrRes.StrError, StrRes.StrDirectoryNotFound, StrRes.StrOK);
    return;
  }
  // Outside the search, the dialog's only effect is the folder memory and the filter change above.
  if (!FileSearchDialog) return;
  // One begin/end pair brackets all the selected folders, rather than one pair per folder.
  FileFinderProgressDialogBeginAdding();
  for (const std::string& folder : dialog.SelectedDirs) AddFilesAndFoldersFromFolder(folder);
  FileFinderProgressDialogEndAdding();
}

void TFileListView::ExecuteOpenDialog() {
  QFileDialog dialog(this, ToQString(StrRes.StrAddFilesDialogTitle),
                     LastDir.empty() ? QDir::currentPath() : ToQString(LastDir));
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setViewMode(QFileDialog::Detail);
  dialog.setNameFilters(QtFileFilters(FileExtensionFilter->GetFilterStringForOpenAndSaveDialogs()));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  // LastDir becomes the folder the dialog ended in, taken as an absolute path.
  LastDir = FromQString(dialog.directory().absolutePath());
  TStrArray files;
  for (const QString& f : dialog.selectedFiles()) files.push_back(FromQString(f));
  AddFilesFromStringList(files, true);
}

void TFileListView::ShowFileFilterOptionsDialog() {
  TFileFilterOptionsDialog dialog;
  GiveFilterDialogTexts(dialog, StrRes);
  dialog.StrCaption = StrRes.StrFilter;
  dialog.StrApplyFilterOnlyForFolderSearch = StrRes.StrApplyFilterOnlyWhenSearchingFolders;
  dialog.StrApplyFilterAlsoForSingleFiles = StrRes.StrApplyFilterForSingleFiles;
  dialog.StrUpdateFileListAfterFilterChange = StrRes.StrUpdateAfterFilterChange;
  dialog.StrAlways = StrRes.StrAlways;
  dialog.StrAsk = StrRes.StrAsk;
  dialog.StrNever = StrRes.StrNever;
  dialog.StrSettings = StrRes.StrSettings;
  dialog.StrUpdateN = StrRes.StrUpdate;
  dialog.StrApplicationApply = StrRes.StrApplication;
  GiveFileKindTexts(dialog, *FileExtensionFilter);
  GiveFileTypeNames(dialog, *this);
  GiveFilterState(dialog, *this);
  dialog.ApplyFilterForSingleFiles = ApplyFilterForSingleFiles;
  dialog.UpdateFileListAfterFilterChange = UpdateFileListAfterFilterChange;
  dialog.BidiMode = layoutDirection();
  // Any result other than OK leaves every setting as it was.
  if (dialog.ShowModal() != kModalResultOK) return;
  TakeFilterState(dialog, *this);
  ApplyFilterForSingleFiles = dialog.ApplyFilterForSingleFiles;
  UpdateFileListAfterFilterChange = dialog.UpdateFileListAfterFilterChange;
  // The filter change is applied before the switch, so the match check below already uses the new
  // filter.
  FilterChangeInternal();
  // "Always" removes non-matching files without asking, "Ask" shows the confirmation, and any
  // other value keeps the list as it is.
  switch (UpdateFileListAfterFilterChange) {
    case anaOptAlways:
      if (ContainsFilesNotMatchingCurrentFileFilter()) RemoveFilesNotMatchingCurrentFileFilter();
      break;
    case anaOptAsk: ShowFilesNotMatchingAnymoreDialogIfContainsFilesNotMatchingCurrentFileFilter(); break;
    default: break;
  }
}

void TFileListView::ShowFilesNotMatchingAnymoreDialogIfContainsFilesNotMatchingCurrentFileFilter() {
  // No question is asked when every file still matches.
  if (!ContainsFilesNotMatchingCurrentFileFilter()) return;
  if (ConfirmationDialogSystem(StrRes.StrNote, StrRes.StrFilesNotMatchingFilter + "\n\n" + StrRes.StrRemoveThoseFiles,
                               StrRes.StrYes, StrRes.StrNo, std::string(1, '\0')) == kModalResultYes) {
    RemoveFilesNotMatchingCurrentFileFilter();
  }
}

// --- The desktop ------------------------------------------------------------------------------

void TFileListView::OpenSelected() {
  for (int32_t i : GetSelectedItemIndexes()) {
    const auto k = static_cast<size_t>(i);
    const std::string name(Items().FileName(k));
    // Entries gone from the disk are passed over without a word.
    if (Items().IsFolder(k) ? IsFolderAndExists(name) : QFileInfo::exists(ToQString(name))) OpenDirectory(name);
  }
}

void TFileListView::OpenContainingFolderOfSelected() {
  // The names already opened are kept so that a folder holding several selected files opens only
  // once. An empty folder name is skipped.
  TStrArray opened;
  for (int32_t i : GetSelectedItemIndexes()) {
    const std::string folder = GetContainingFolderOfFile(i);
    if (folder.empty() || std::find(opened.begin(), opened.end(), folder) != opened.end()) continue;
    OpenDirectory(folder);
    opened.push_back(folder);
  }
}

void TFileListView::CopyToClipboardSelected_Files() {
  const TStrArray files = GetFilePathAndNameOfSelectedFiles();
  // With nothing selected the clipboard is left untouched.
  if (!files.empty()) CopyFilesToClipboard(files, TClipboardDropEffect::Copy);
}

void TFileListView::CopyToClipboardSelected_Paths() {
  std::string text;
  // The paths are joined by newlines with no trailing one. With nothing selected the clipboard's
  // text becomes empty.
  for (const std::string& f : GetFilePathAndNameOfSelectedFiles()) {
    if (!text.empty()) text += '\n';
    text += f;
  }
  QApplication::clipboard()->setText(ToQString(text));
}

void TFileListView::ShowSystemPropertiesDialogOfFile(int32_t Index) {
  // An index outside 0 to GetFileCount()-1 is ignored.
  if (Index < 0 || Index >= GetFileCount()) return;
  ShowSystemFilePropertyDialog(std::string(Items().FileName(static_cast<size_t>(Index))));
}

void TFileListView::ShowSystemPropertiesDialogOfSelected() {
  // One properties dialog opens per selected entry.
  for (int32_t i : GetSelectedItemIndexes()) ShowSystemPropertiesDialogOfFile(i);
}
